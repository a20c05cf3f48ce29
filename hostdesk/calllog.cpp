/*
 * Turns an incoming call into a row of kovarin_ldjl, and lists or deletes those rows. LogCall
 * cleans the number, puts the line in front of it and inserts the row in one transaction, with a
 * matching member's data if there is one. A null ljhgrfnbr marks a call without a member, which is
 * what ListCalls filters on. Failures come back as a status text, results through pointers.
 */
#include "hostdesk/calllog.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/texthelpers.h"
#include "hostdesk/callerid.h"

#include <QDateTime>

namespace lumora::hostdesk {

using db::kOk;

namespace {

const db::KeyFormat kCallKey{
    QStringLiteral("kovarin_ldjl"), QStringLiteral("ljrfnbr"), QStringLiteral("lj"), 8, {}};

// The first characters of text, never splitting a character made of two halves.
QString CutToCharacters(const QString &text, int width) {
    // i steps through UTF-16 units while count counts characters: a surrogate pair moves i by two
    // but uses up one of width.
    QString out;
    int count = 0;
    for (qsizetype i = 0; i < text.size() && count < width; ++count) {
        const qsizetype step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        out += text.mid(i, step);
        i += step;
    }
    return out;
}

int CharacterCount(const QString &text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ++i;
    return count;
}

} // namespace

QString LinePrefix(int line) {
    // The blank stands where a minus sign would, so 1 gives "线 1:" and -1 gives "线-1:", both four
    // characters long. NumberOfLoggedCall relies on that length, which holds for one-digit lines.
    return QStringLiteral("线") + (line < 0 ? QString() : QStringLiteral(" ")) + QString::number(line) +
           QLatin1Char(':');
}

QString LoggedNumber(int line, const QString &number) {
    // The prefix counts towards the width, so an overlong number loses its last characters, not
    // its first.
    return CutToCharacters(LinePrefix(line) + CleanNumber(number), kLoggedNumberWidth);
}

QString NumberOfLoggedCall(const QString &loggedNumber) {
    return loggedNumber.trimmed().mid(4);
}

QString LogCall(int line, const QString &number, QString *key) {
    const QString cleaned = CleanNumber(number);
    const QString logged = LoggedNumber(line, cleaned);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // A short number would turn up inside many unrelated telephones, and an empty one would give
    // the pattern "%%", which fits any text. The length is taken before the prefix is added.
    const bool lookUp = CharacterCount(cleaned) > kShortestMemberNumber;
    const QString pattern = QLatin1Char('%') + db::LikeLiteral(cleaned) + QLatin1Char('%');
    QString drawn;
    const QString status = db::RunTransaction([&]() -> QString {
        QString status = db::DrawKey(kCallKey, &drawn);
        if (!db::IsOk(status))
            return status;
        // Without a match min() yields null, the select gives no row and nothing is inserted, so
        // control falls through to the plain insert with the same drawn key.
        if (lookUp) {
            // The member with the lowest key whose telephone or mobile holds the number, copied as it
            // stands now, its category's name beside it.
            const db::Outcome copied = db::Write(
                QStringLiteral(
                    "insert into kovarin_ldjl (ljrfnbr, ljtel, ljtime, ljhgrfnbr, ljhgname, ljhgtel, "
                    "ljhgaddress, ljhgdate, ljhgdesc, ljhgmobile, ljhglink, ljhgjsrid, ljhgjsr, "
                    "ljhgbirthday, "
                    "ljhgemail, ljhghtnbr, ljhghtname, ljhghknbr, ljhghkname, ljhgmany, ljhgjifen, ljhgzkl, "
                    "ljhgjfbz, ljhggz) "
                    "select ?, ?, ?, hg.hgrfnbr, hg.hgname, hg.hgtel, hg.hgaddress, hg.hgdate, hg.hgdesc, "
                    "hg.hgmobile, hg.hglink, hg.hgjsrid, hg.hgjsr, hg.hgbirthday, hg.hgemail, hg.hghtnbr, "
                    "ht.htname, hg.hghknbr, hg.hghkname, hg.hgmany, hg.hgjifen, hg.hgzkl, hg.hgjfbz, hg.hggz "
                    "from kovarin_hygl hg left join kovarin_hytype ht on ht.htrfnbr = hg.hghtnbr "
                    "where hg.hgrfnbr = (select min(m.hgrfnbr) from kovarin_hygl m "
                    "where m.hgtel like ? escape '!' or m.hgmobile like ? escape '!')"),
                {drawn, logged, now, pattern, pattern});
            if (!copied.ok())
                return copied.status;
            if (copied.rows == 1)
                return kOk;
        }
        const db::Outcome plain =
            db::Write(QStringLiteral("insert into kovarin_ldjl (ljrfnbr, ljtel, ljtime) values (?, ?, ?)"),
                      {drawn, logged, now});
        return plain.status;
    });
    // The caller's key is set only after the transaction succeeded; on failure it keeps its old
    // value.
    if (db::IsOk(status) && key)
        *key = drawn;
    return status;
}

QString ListCalls(const QString &filter, std::shared_ptr<db::RecordSet> *rows) {
    // Any other filter text leaves the condition empty and lists all calls.
    QString condition;
    if (filter == kNonMemberCalls)
        condition = QStringLiteral(" where ljhgrfnbr is null");
    else if (filter == kMemberCalls)
        condition = QStringLiteral(" where ljhgrfnbr is not null");
    QString status;
    // Times are stored to the second, so the key settles the order of calls logged within the same
    // one.
    auto found = db::QueryRows(
        QStringLiteral("select ljrfnbr, ljhgrfnbr, ljtel, ljtime, ljhgname, ljhglink, ljhgtel, ljhgmobile, "
                       "ljhgaddress, ljhgbirthday, ljhgemail, ljhgdate, ljhgdesc from kovarin_ldjl") +
            condition + QStringLiteral(" order by ljtime desc, ljrfnbr desc"),
        {}, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

QString DeleteCall(const QString &key, qint64 *deleted) {
    const db::Outcome out =
        db::Write(QStringLiteral("delete from kovarin_ldjl where ljrfnbr = ?"), {key.trimmed()});
    if (deleted)
        *deleted = out.rows;
    return out.status;
}

QString ClearCalls() {
    return db::Write(QStringLiteral("delete from kovarin_ldjl")).status;
}

} // namespace lumora::hostdesk
