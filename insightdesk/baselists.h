#pragma once
// The three base-data lists of insightdesk, each a report form without a time window that prints
// its grid as a workbook through the form's export (filled and written off the interface thread): the menu
// items by category (商品列表), the menu categories (商品类列表) and the cooking methods (制作方法,
// "做法列表"). Each form is built by its constructor and filled by load(), which the constructor calls last;
// the statements are in baseliststatements.h.
#include "report/reportform.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace lumora::insightdesk {

// The menu's factories: a fresh form each time.
QWidget *MakeItemListForm();
QWidget *MakeCategoryListForm();
QWidget *MakeMethodListForm();

// Items of the ticked categories, by type ("正式菜"/"临时菜"), visibility ("可见"/"隐藏") and a
// search over name, pinyin code and number code. Loading fills the categories and ticks them all;
// it does not query.
class ItemListForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit ItemListForm(QWidget *parent = nullptr);
    void load();

    report::TickList *categories() const { return categories_; }
    QComboBox *typeBox() const { return type_; }

private:
    // The workbook of the grid as shown, filled and written off the interface thread.
    QString exportGrid(const report::ReportFilters &filters, report::WorkbookFill *fill) const;
    QComboBox *type_;
    QComboBox *visibility_;
    QLineEdit *search_;
    report::TickList *categories_;
};

// Every menu category with its display order and quantity-change setting; queried on opening.
class CategoryListForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit CategoryListForm(QWidget *parent = nullptr);
    void load();

private:
    QString exportGrid(report::WorkbookFill *fill) const;
};

// The cooking methods by code and name; queried on opening with both boxes empty.
class MethodListForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit MethodListForm(QWidget *parent = nullptr);
    void load();

    QLineEdit *codeBox() const { return code_; }

private:
    // The workbook of the grid as shown, filled and written off the interface thread.
    QString exportGrid(const report::ReportFilters &filters, report::WorkbookFill *fill) const;
    QLineEdit *code_;
    QLineEdit *name_;
};

} // namespace lumora::insightdesk
