#pragma once
// 关于: the cash desk's about box. Its three labels show the keys 产品名称, 版本号 and 发布日期 of
// config.ini's section 设置 exactly as they stand; "确认" (Command1) closes it. The main window
// offers it on F1.
#include <QDialog>

namespace lumora::frontcounter {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);
};

void RunAboutBox(QWidget *parent);

} // namespace lumora::frontcounter
