/*
 * Builds the about box from the ini file and shows it modally. The constructor makes one label for
 * each key it reads, and RunAboutBox keeps the box on its stack until it is closed.
 */
#include "frontcounter/aboutbox.h"

#include "db/settings.h"
#include "platform/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

AboutBox::AboutBox(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("关于"));
    setWindowTitle(QStringLiteral("关于 frontcounter"));
    auto *layout = new QVBoxLayout(this);
    const char *keys[] = {"产品名称", "版本号", "发布日期"};
    for (int i = 0; i < 3; ++i) {
        // Declared inside the loop, so no label can show the previous key's text.
        QString value;
        db::ReadIni(db::kSectionSettings, QString::fromUtf8(keys[i]), value);
        layout->addWidget(platform::NamedLabel(QStringLiteral("Label%1").arg(i + 1), value, this));
    }
    QPushButton *ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("确认"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void RunAboutBox(QWidget *parent) {
    AboutBox box(parent);
    box.exec();
}

} // namespace lumora::frontcounter
