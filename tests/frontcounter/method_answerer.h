#pragma once
// Answers every cooking-method dialog ("做法") that opens while it lives: picks the method named, if
// any, and confirms, and counts the dialogs. The bill window's tests and the reception bill's use it.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>

namespace lumora::testing {

class MethodAnswerer {
public:
    explicit MethodAnswerer(QString pick = QString()) : pick_(std::move(pick)) { watch(); }
    ~MethodAnswerer() { *alive_ = false; }
    int shown = 0;
    QString boxOnOpen; // the search box as the last dialog opened

private:
    void watch() {
        QTimer::singleShot(5, [this, alive = alive_] {
            if (!*alive)
                return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "做法" && w->isVisible()) {
                    ++shown;
                    if (auto *box = w->findChild<QLineEdit *>("Text1"))
                        boxOnOpen = box->text();
                    if (!pick_.isEmpty()) {
                        auto *list = w->findChild<QListWidget *>("ListView2");
                        const auto found = list->findItems(pick_, Qt::MatchExactly);
                        if (!found.isEmpty())
                            emit list->itemDoubleClicked(found.first());
                    }
                    w->findChild<QPushButton *>("Command5")->click();
                }
            watch();
        });
    }
    QString pick_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumora::testing
