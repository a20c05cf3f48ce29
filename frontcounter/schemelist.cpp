/*
 * Clears both boxes before the read and refills them in one loop, so their lengths agree after
 * success and failure alike.
 */
#include "frontcounter/schemelist.h"

#include "db/status.h"
#include "dining/tablemap.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace lumora::frontcounter {

QString FillSchemeList(QComboBox *names, QComboBox *keys, const QString &chosenKey) {
    // The blockers last until the function returns, so no slot sees the boxes at different
    // positions.
    const QSignalBlocker quietNames(names), quietKeys(keys);
    names->clear();
    keys->clear();
    QVector<dining::SchemeEntry> schemes;
    const QString status = LoadSchemes(&schemes);
    if (!db::IsOk(status))
        return status;
    for (const dining::SchemeEntry &s : schemes) {
        names->addItem(s.name.trimmed());
        keys->addItem(s.key.trimmed());
    }
    // A blank key skips the search, and a key not found gives -1, which the next step turns into
    // entry 0.
    const int chosen = chosenKey.trimmed().isEmpty() ? -1 : keys->findText(chosenKey.trimmed());
    const int position = chosen >= 0 ? chosen : (schemes.isEmpty() ? -1 : 0);
    names->setCurrentIndex(position);
    keys->setCurrentIndex(position);
    return status;
}

} // namespace lumora::frontcounter
