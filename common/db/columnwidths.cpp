#include "db/columnwidths.h"

#include "db/decimal.h"
#include "db/schema.h"
#include "db/status.h"

#include <QHash>
#include <QRegularExpression>
#include <QVector>

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>

namespace lumora::db {

namespace {

// What a bound value is held to: for a text or memo column of the schema, the field as a refusal
// names it (the column's caption, else its name), its width in characters and its kind; for a decimal
// column, the field and its range (RangeOf).
struct Width {
    QString field;
    int characters = 0;                         // 0: any length (a memo, or no text column)
    TextColumnKind kind = TextColumnKind::None; // None, Data: any character
    FigureRange range;                          // limit 0: no decimal column

    bool checksCharacters() const { return kind == TextColumnKind::Short || kind == TextColumnKind::Free; }
    bool checksFigure() const { return range.limit > 0; }
    bool checked() const { return characters > 0 || checksCharacters() || checksFigure(); }
};

// The columns of a table: the text columns with something to check and the decimal columns by
// lower-case name, and every column in the schema's order (the order a statement without a column list
// gives its values in).
struct TableWidths {
    QHash<QString, Width> text;
    QHash<QString, Width> figures;
    QVector<Width> ordered;

    Width of(const QString &column) const {
        const auto t = text.constFind(column);
        return t != text.cend() ? *t : figures.value(column);
    }
};

// Every table of the schema, history twins included, by lower-case name.
const QHash<QString, TableWidths> &schemaWidths() {
    static const QHash<QString, TableWidths> widths = [] {
        QHash<QString, TableWidths> out;
        for (const Table &table : SuiteTables()) {
            TableWidths &columns = out[table.name.toLower()];
            for (const Column &c : table.columns) {
                Width w;
                if (c.type == QLatin1String("text") || c.type == QLatin1String("memo")) {
                    w = Width{c.field(), c.type == QLatin1String("text") ? c.size : 0, c.kind, {}};
                } else if (c.type == QLatin1String("decimal")) {
                    w.field = c.field();
                    w.range = RangeOf(c);
                }
                columns.ordered.append(w);
                if (w.checksFigure())
                    columns.figures.insert(c.name.toLower(), w);
                else if (w.checked())
                    columns.text.insert(c.name.toLower(), w);
            }
        }
        return out;
    }();
    return widths;
}

// The refusal of a value bound to a decimal column that the column cannot hold, rounded to the
// column's scale as the engines store it; "" for one it holds, for NULL and for a value that is no
// figure (which the engine refuses, or stores as the text it is). No text is parsed but a text bound
// to a decimal column, which the suite does not bind.
QString figureRefusal(const Width &w, const QVariant &v) {
    const FigureRange &range = w.range;
    __int128 units = 0;
    const int type = v.metaType().id();
    if (v.isNull()) {
        return {};
    } else if (v.metaType() == QMetaType::fromType<decimal::BoundDecimal>()) {
        const auto d = v.value<decimal::BoundDecimal>();
        units = d.scale <= range.scale
                    ? static_cast<__int128>(d.units) * decimal::Pow10(range.scale - d.scale)
                    : decimal::RoundedQuotient(d.units, decimal::Pow10(d.scale - range.scale),
                                               RoundMode::HalfAwayFromZero);
    } else if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::fabs(d * static_cast<double>(decimal::Pow10(range.scale))) <
            static_cast<double>(range.limit) - 0.5)
            return {};
        units = d < 0 ? -range.limit : range.limit;
    } else if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt) {
        units = static_cast<__int128>(v.toLongLong()) * decimal::Pow10(range.scale);
    } else if (type == QMetaType::ULongLong) {
        units = static_cast<__int128>(v.toULongLong()) * decimal::Pow10(range.scale);
    } else if (type == QMetaType::QString) {
        const auto parsed = decimal::ParseUnits(v.toString(), range.scale, 18 - range.scale);
        if (!parsed)
            return {};
        units = *parsed;
    } else {
        return {};
    }
    if (units < range.limit && units > -range.limit)
        return {};
    return decimal::RangeRefusal(w.field, range.largest(), units < 0);
}

struct Token {
    enum Kind { Word, Placeholder, Punctuation, Literal } kind;
    QString text;        // a word in lower case, a punctuation character
    bool quoted = false; // a back-quoted name: never a keyword
};

bool wordStart(QChar c) {
    return c.isLetter() || c == '_';
}

bool wordPart(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// A comment that starts at i: its end, or i where none starts. Both engines read "/* ... */" and "--"
// before a blank (or the text's end) to the line's end alike. The others they read apart, and
// *apart tells: MariaDB runs what "/*! ... */" and "/*M! ... */" hold, where SQLite skips it; MariaDB
// takes "#" to the line's end for a comment, which SQLite does not; SQLite takes "--" before anything
// else for a comment, MariaDB for two minus signs. Such a text may hide a statement, a column or a "?" from
// the engine that reads it otherwise than the layer.
qsizetype commentEnd(const QString &sql, qsizetype i, bool *apart) {
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
        const QStringView body = QStringView(sql).mid(i + 2);
        if (body.startsWith(u'!') || body.startsWith(QLatin1String("m!"), Qt::CaseInsensitive))
            *apart = true;
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    const bool dashes = c == '-' && i + 1 < n && sql[i + 1] == '-';
    if (!dashes && c != '#')
        return i;
    if (c == '#' || (i + 2 < n && sql[i + 2].unicode() > ' '))
        *apart = true;
    const qsizetype end = sql.indexOf(u'\n', i);
    return end < 0 ? n : end;
}

// The statement's tokens as far as matching "?" to columns needs them: words, "?", punctuation and
// literals (quoted texts and numbers; a "?" inside a quoted text is none). A back-quoted name is a word.
// A comment is left out, as the engines leave it out: a "?" in it binds no value. *apart tells a
// text the engines read apart: a comment of that kind (commentEnd), or a backslash in a quoted text,
// which MariaDB takes for an escape and SQLite for itself.
QVector<Token> tokens(const QString &sql, bool *apart) {
    QVector<Token> out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (const qsizetype end = commentEnd(sql, i, apart); end != i) {
            i = end;
        } else if (c == '\'' || c == '"' || c == '`') {
            qsizetype j = i + 1;
            QString text;
            while (j < n) {
                if (sql[j] == '\\' && c != '`' && j + 1 < n) {
                    *apart = true;
                    text += sql[j + 1];
                    j += 2;
                } else if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        text += c;
                        j += 2;
                    } else {
                        ++j;
                        break;
                    }
                } else {
                    text += sql[j++];
                }
            }
            out.append(c == '`' ? Token{Token::Word, text.toLower(), true} : Token{Token::Literal, {}});
            i = j;
        } else if (c == '?') {
            out.append(Token{Token::Placeholder, {}});
            ++i;
        } else if (wordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && wordPart(sql[j]))
                ++j;
            out.append(Token{Token::Word, sql.mid(i, j - i).toLower()});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '.'))
                ++j;
            out.append(Token{Token::Literal, {}});
            i = j;
        } else {
            out.append(Token{Token::Punctuation, QString(c)});
            ++i;
        }
    }
    return out;
}

// Walks the tokens of one statement and records, for every "?" in order, the width it is held to.
// The forms read:
//   insert|replace [ignore] into T [(c, ...)] values (e, ...)[, (e, ...)]
//   insert|replace [ignore] into T [(c, ...)] select e, ... [from ...] [union [all] select ...]
//   update [low_priority] [ignore] T [[as] a] set [a.]c = e, ... [where ...]
// A column list left out stands for every column of T in the schema's order (the order the tables
// are created in). An e that is a lone "?" (in a select also "? a" and "? as a") is held to its
// column; every other "?" is held to nothing.
class Matcher {
public:
    explicit Matcher(QVector<Token> tokens) : t_(std::move(tokens)) {}

    // Every "?" of the statement with its width, or nullopt for a statement of another form.
    std::optional<QVector<Width>> match() {
        // Empty statements before it and after it are blanks.
        while (punctuation(';')) {
        }
        bool read = false;
        if (word(QStringLiteral("insert")) || word(QStringLiteral("replace")))
            read = insert();
        else if (word(QStringLiteral("update")))
            read = update();
        // One statement, its end marked or not: the "?" of a second one would be held to nothing.
        if (read) {
            while (punctuation(';')) {
            }
            read = atEnd();
        }
        return read ? std::optional(slots_) : std::nullopt;
    }

    // Whether a statement led by "with" writes rows: SQLite lets common table expressions lead an
    // insert, a replace or an update. Their bodies stand in parentheses; the statement they lead is
    // the rest, where "insert (" and "replace (" are MariaDB's functions and "for update" a select's
    // lock.
    bool ledWriteBehindWith() const {
        int depth = 0;
        for (qsizetype at = 0; at < t_.size(); ++at) {
            if (isPunctuationAt(at, '('))
                ++depth;
            else if (isPunctuationAt(at, ')'))
                --depth;
            else if (depth == 0 &&
                     (isWordAt(at, QStringLiteral("insert")) || isWordAt(at, QStringLiteral("replace"))) &&
                     !isPunctuationAt(at + 1, '('))
                return true;
            else if (depth == 0 && isWordAt(at, QStringLiteral("update")) &&
                     !(at > 0 && isWordAt(at - 1, QStringLiteral("for"))))
                return true;
        }
        return false;
    }

    bool ledByWith() const { return isWordAt(firstWord(), QStringLiteral("with")); }

    // The table of the schema with text columns to check that the statement writes: the one it was
    // read to write, or, when the reading stopped before one, the first it names. Empty when there is
    // none.
    QString writtenTexts() const {
        if (targetRead_)
            return target_.text.isEmpty() ? QString() : targetName_;
        for (const Token &k : t_)
            if (k.kind == Token::Word && !schemaWidths().value(k.text).text.isEmpty())
                return k.text;
        return {};
    }

private:
    bool atEnd() const { return i_ >= t_.size(); }

    qsizetype firstWord() const {
        qsizetype at = 0;
        while (isPunctuationAt(at, ';'))
            ++at;
        return at;
    }

    bool isWordAt(qsizetype at, const QString &w) const {
        return at < t_.size() && t_[at].kind == Token::Word && !t_[at].quoted && t_[at].text == w;
    }

    bool isWord(const QString &w) const { return isWordAt(i_, w); }

    bool word(const QString &w) {
        if (!isWord(w))
            return false;
        ++i_;
        return true;
    }

    bool isPunctuationAt(qsizetype at, char p) const {
        return at < t_.size() && t_[at].kind == Token::Punctuation && t_[at].text == QLatin1Char(p);
    }

    bool isPunctuation(char p) const { return isPunctuationAt(i_, p); }

    bool punctuation(char p) {
        if (!isPunctuation(p))
            return false;
        ++i_;
        return true;
    }

    bool name(QString *out) {
        if (atEnd() || t_[i_].kind != Token::Word)
            return false;
        *out = t_[i_++].text;
        return true;
    }

    // The table written, "T" or "database.T", with the columns the schema gives it (none for a
    // table it does not define).
    bool table() {
        if (!name(&targetName_))
            return false;
        if (punctuation('.') && !name(&targetName_))
            return false;
        target_ = schemaWidths().value(targetName_);
        targetRead_ = true;
        return true;
    }

    bool atStop(const QStringList &stops) const {
        return !atEnd() && t_[i_].kind == Token::Word && !t_[i_].quoted && stops.contains(t_[i_].text);
    }

    // One expression, up to a comma, a closing parenthesis or a word of stops at its own level, which
    // is left for the caller. A lone "?", also in parentheses (withAlias: also "? a" and "? as a"),
    // gets the column's width and kind. Every other "?" in it may reach the column as a part of what
    // the expression makes of it (concat(?, ...), case ... then ? ..., coalesce(?, ...)): it is held
    // to the column's kind, not its width.
    void expression(const Width &lone, const QStringList &stops, bool withAlias = false) {
        const qsizetype start = i_;
        int depth = 0;
        while (!atEnd()) {
            const Token &k = t_[i_];
            if (depth == 0 && k.kind == Token::Punctuation &&
                (k.text == QLatin1Char(',') || k.text == QLatin1Char(')')))
                break;
            if (depth == 0 && (atStop(stops) || isPunctuation(';') || atDuplicateKeyUpdate()))
                break;
            if (k.kind == Token::Punctuation && k.text == QLatin1Char('('))
                ++depth;
            else if (k.kind == Token::Punctuation && k.text == QLatin1Char(')'))
                --depth;
            ++i_;
        }
        // The expression without a select item's alias and without parentheses around it all.
        qsizetype first = start, last = i_;
        if (withAlias && last - first >= 2 && t_[last - 1].kind == Token::Word) {
            --last;
            if (last - first >= 2 && isWordAt(last - 1, QStringLiteral("as")))
                --last;
        }
        while (last - first >= 3 && isPunctuationAt(first, '(') && isPunctuationAt(last - 1, ')')) {
            ++first;
            --last;
        }
        if (last - first == 1 && t_[first].kind == Token::Placeholder) {
            slots_.append(lone);
            return;
        }
        const Width part = lone.checksCharacters() ? Width{lone.field, 0, lone.kind, {}} : Width{};
        for (qsizetype j = start; j < i_; ++j)
            if (t_[j].kind == Token::Placeholder)
                slots_.append(part);
    }

    // The tokens up to a word of stops (or an "on duplicate key update", or the statement's end ";")
    // at the outermost level, or to the end: their "?" are held to nothing.
    void skipTo(const QStringList &stops) {
        int depth = 0;
        for (; !atEnd(); ++i_) {
            const Token &k = t_[i_];
            if (depth == 0 && (atStop(stops) || atDuplicateKeyUpdate() || isPunctuation(';')))
                return;
            if (k.kind == Token::Punctuation && k.text == QLatin1Char('('))
                ++depth;
            else if (k.kind == Token::Punctuation && k.text == QLatin1Char(')'))
                --depth;
            else if (k.kind == Token::Placeholder)
                slots_.append(Width{});
        }
    }

    // "select e, ..." with one e for each column, up to the next select of a union, as often as the
    // union has them.
    bool select(const QVector<Width> &columns) {
        static const QStringList itemEnds{QStringLiteral("from"),  QStringLiteral("where"),
                                          QStringLiteral("group"), QStringLiteral("having"),
                                          QStringLiteral("order"), QStringLiteral("limit"),
                                          QStringLiteral("union")};
        static const QStringList unionStop{QStringLiteral("union")};
        for (;;) {
            if (!word(QStringLiteral("select")))
                return false;
            if (!word(QStringLiteral("distinct")))
                word(QStringLiteral("all"));
            if (punctuation('*')) {
                // The rows of another table copied whole: nothing of them is bound.
            } else {
                qsizetype c = 0;
                do {
                    if (c >= columns.size())
                        return false;
                    expression(columns[c++], itemEnds, true);
                } while (punctuation(','));
                if (c != columns.size())
                    return false;
            }
            if (word(QStringLiteral("from")) && !rowsRead())
                return false;
            skipTo(unionStop);
            // "on duplicate key update" writes texts the select does not name: a form not read.
            if (atDuplicateKeyUpdate())
                return false;
            if (!word(QStringLiteral("union")))
                return true;
            if (!word(QStringLiteral("all")))
                word(QStringLiteral("distinct"));
        }
    }

    bool atDuplicateKeyUpdate() const {
        return isWord(QStringLiteral("on")) && isWordAt(i_ + 1, QStringLiteral("duplicate"));
    }

    // The from clause of an insert's select, up to its where, group, having, order, limit or union.
    // A "?" in the select list of a derived table there gives a value the inserted row may take under
    // a name no column list shows: false, a form not read. Every other "?" (a join's condition, a
    // derived table's own condition) is held to nothing.
    bool rowsRead() {
        static const QStringList ends{QStringLiteral("where"),  QStringLiteral("group"),
                                      QStringLiteral("having"), QStringLiteral("order"),
                                      QStringLiteral("limit"),  QStringLiteral("union")};
        struct Group {
            bool select = false;   // a parenthesised select
            bool pastList = false; // past that select's own from
        };
        QVector<Group> open;
        for (; !atEnd(); ++i_) {
            const Token &k = t_[i_];
            if (open.isEmpty() && (atStop(ends) || atDuplicateKeyUpdate() || isPunctuation(';')))
                return true;
            if (k.kind == Token::Punctuation && k.text == QLatin1Char('(')) {
                open.append(Group{isWordAt(i_ + 1, QStringLiteral("select")), false});
            } else if (k.kind == Token::Punctuation && k.text == QLatin1Char(')')) {
                if (!open.isEmpty())
                    open.removeLast();
            } else if (!open.isEmpty() && open.last().select && isWordAt(i_, QStringLiteral("from"))) {
                open.last().pastList = true;
            } else if (!open.isEmpty() && open.last().select && isWordAt(i_, QStringLiteral("select"))) {
                open.last().pastList = false; // the next select of a union
            } else if (k.kind == Token::Placeholder) {
                for (qsizetype g = open.size() - 1; g >= 0; --g)
                    if (open[g].select) {
                        if (!open[g].pastList)
                            return false;
                        break;
                    }
                slots_.append(Width{});
            }
        }
        return true;
    }

    bool insert() {
        word(QStringLiteral("ignore"));
        if (!word(QStringLiteral("into")) || !table())
            return false;
        QVector<Width> columns = target_.ordered;
        if (isPunctuation('(') && !isWordAt(i_ + 1, QStringLiteral("select"))) {
            ++i_;
            columns.clear();
            do {
                QString column;
                if (!name(&column))
                    return false;
                columns << target_.of(column);
            } while (punctuation(','));
            if (!punctuation(')'))
                return false;
        }
        if (isWord(QStringLiteral("select")))
            return select(columns);
        if (!word(QStringLiteral("values")))
            return false;
        do {
            if (!punctuation('('))
                return false;
            for (qsizetype c = 0; c < columns.size(); ++c) {
                if (c > 0 && !punctuation(','))
                    return false;
                expression(columns[c], {});
            }
            if (!punctuation(')'))
                return false;
        } while (punctuation(','));
        return true;
    }

    bool update() {
        static const QStringList assignmentEnds{QStringLiteral("where"), QStringLiteral("order"),
                                                QStringLiteral("limit")};
        word(QStringLiteral("low_priority"));
        word(QStringLiteral("ignore"));
        if (!table())
            return false;
        QString alias = targetName_;
        if (word(QStringLiteral("as"))) {
            if (!name(&alias))
                return false;
        } else if (!isWord(QStringLiteral("set")) && !name(&alias)) {
            return false;
        }
        if (!word(QStringLiteral("set")))
            return false;
        do {
            QString column;
            if (!name(&column))
                return false;
            if (punctuation('.')) {
                // Qualified by the table's alias or its name; any other qualifier is no column here.
                const QString qualifier = column;
                if (!name(&column) || (qualifier != alias && qualifier != targetName_))
                    return false;
            }
            if (!punctuation('='))
                return false;
            expression(target_.of(column), assignmentEnds);
        } while (punctuation(','));
        skipTo({});
        return true;
    }

    QVector<Token> t_;
    qsizetype i_ = 0;
    QString targetName_;
    TableWidths target_;
    bool targetRead_ = false;
    QVector<Width> slots_;
};

// What each of a statement's "?" is held to, in order (empty when nothing of it is checked), or, for
// a statement of a form the matcher does not read, the table of the schema with text columns to check
// that it writes (empty when it writes none). placeholders counts the statement's "?", written names
// the table with text columns to check that it writes (empty when none), and apart tells a text the
// engines read apart (tokens), which the layer cannot place at all.
struct Plan {
    QVector<Width> widths;
    QString unread;
    qsizetype placeholders = 0;
    QString written;
    bool apart = false;
};

Plan planFor(const QString &statement) {
    Plan plan;
    const QVector<Token> tokenised = tokens(statement, &plan.apart);
    for (const Token &k : tokenised)
        if (k.kind == Token::Placeholder)
            ++plan.placeholders;
    Matcher matcher(tokenised);
    const std::optional<QVector<Width>> matched = matcher.match();
    plan.written = matcher.writtenTexts();
    if (!matched) {
        // A select led by common table expressions writes nothing.
        if (!matcher.ledByWith() || matcher.ledWriteBehindWith())
            plan.unread = plan.written;
        return plan;
    }
    for (const Width &w : *matched)
        if (w.checked()) {
            plan.widths = *matched;
            break;
        }
    return plan;
}

// Plans by statement text, shared by every thread. Statements are few and fixed texts; one made
// with a varying text (a list of n "?") is one of few too, and a cache that grew past its bound
// starts again.
constexpr qsizetype kPlanLimit = 4096;

struct Plans {
    std::shared_mutex mutex;
    QHash<QString, std::shared_ptr<const Plan>> byStatement;
};

Plans &plans() {
    static Plans p;
    return p;
}

std::shared_ptr<const Plan> cachedPlan(const QString &statement) {
    Plans &p = plans();
    {
        std::shared_lock lock(p.mutex);
        if (const auto found = p.byStatement.constFind(statement); found != p.byStatement.cend())
            return *found;
    }
    std::unique_lock lock(p.mutex);
    if (const auto found = p.byStatement.constFind(statement); found != p.byStatement.cend())
        return *found;
    if (p.byStatement.size() >= kPlanLimit)
        p.byStatement.clear();
    auto plan = std::make_shared<const Plan>(planFor(statement));
    p.byStatement.insert(statement, plan);
    return plan;
}

// Whether the statement may write rows: past blanks, comments and empty statements (";") it begins
// with "insert", "replace", "update" or "with" (which SQLite lets lead a write), in any case; or a
// comment the engines read apart stands before, which may hide any of them from the layer. Anything
// else (a select, a delete) binds no text to a column.
bool writesRows(const QString &statement) {
    const qsizetype n = statement.size();
    bool apart = false;
    qsizetype i = 0;
    while (i < n) {
        if (statement[i].isSpace() || statement[i] == ';') {
            ++i;
        } else if (const qsizetype end = commentEnd(statement, i, &apart); end != i) {
            i = end;
        } else {
            break;
        }
    }
    if (apart)
        return true;
    const QStringView rest = QStringView(statement).mid(i);
    for (const QLatin1String verb :
         {QLatin1String("insert"), QLatin1String("replace"), QLatin1String("update"), QLatin1String("with")})
        if (rest.startsWith(verb, Qt::CaseInsensitive))
            return true;
    return false;
}

bool bindsText(const QVariantList &values) {
    for (const QVariant &v : values)
        if (v.metaType().id() == QMetaType::QString)
            return true;
    return false;
}

// A write whose texts the layer cannot hold to their columns, of the table given where it is known.
QString notChecked(const QString &table) {
    return StatusText(err::InvalidArgument,
                      table.isEmpty()
                          ? QStringLiteral("内部错误：无法核对语句写入的文字，语句未执行")
                          : QStringLiteral("内部错误：无法核对写入 %1 的文字，语句未执行").arg(table));
}

// Characters as the engines count them: a character outside the basic plane is one.
qsizetype characters(const QString &text) {
    qsizetype n = text.size();
    for (const QChar c : text)
        if (c.isLowSurrogate())
            --n;
    return n;
}

} // namespace

QString BoundValueRefusal(const QString &statement, const QVariantList &values) {
    if (values.isEmpty() || !writesRows(statement))
        return {};
    const std::shared_ptr<const Plan> plan = cachedPlan(statement);
    // A text the engines read apart may write any table with texts the layer never saw.
    if (plan->apart)
        return bindsText(values) ? notChecked(plan->written) : QString();
    // A form not read, or values that are not the statement's "?" (named ones, say, which SQLite
    // binds in their order): a text could reach a column unchecked.
    const QString unchecked = !plan->unread.isEmpty()               ? plan->unread
                              : plan->placeholders != values.size() ? plan->written
                                                                    : QString();
    if (!unchecked.isEmpty())
        return bindsText(values) ? notChecked(unchecked) : QString();
    if (plan->widths.size() != values.size())
        return {};
    for (qsizetype i = 0; i < values.size(); ++i) {
        const Width &w = plan->widths.at(i);
        const QVariant &v = values[i];
        if (w.checksFigure()) {
            if (QString refusal = figureRefusal(w, v); !refusal.isEmpty())
                return refusal;
            continue;
        }
        if (!w.checked() || v.metaType().id() != QMetaType::QString)
            continue;
        const QString text = v.toString();
        if (w.characters > 0 && text.size() > w.characters && characters(text) > w.characters)
            return QStringLiteral("“%1”最多 %2 个字符！").arg(w.field).arg(w.characters);
        if (HoldsRefusedCharacter(text, w.kind))
            return w.field + QStringLiteral("不能含有控制字符！");
    }
    return {};
}

QString OutOfRangeText(const QString &engineText) {
    // 1264 names the column, 4025 the guard of a column declared wider than its range.
    static const QRegularExpression named(QStringLiteral("column '([^']+)'|`lumora_range_([^`]+)`"));
    const QRegularExpressionMatch match = named.match(engineText);
    const QString column = (match.hasCaptured(1) ? match.captured(1) : match.captured(2)).toLower();
    // Same-named decimal columns of the schema share their precision and caption.
    for (const TableWidths &table : schemaWidths())
        if (const auto w = table.figures.constFind(column); w != table.figures.cend())
            return decimal::RangeRefusal(w->field, w->range.largest(), false);
    return QStringLiteral("“%1”超出范围！").arg(column.isEmpty() ? QStringLiteral("数值") : column);
}

bool HoldsRefusedCharacter(const QString &text, TextColumnKind kind) {
    if (kind != TextColumnKind::Short && kind != TextColumnKind::Free)
        return false;
    const bool free = kind == TextColumnKind::Free;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20) {
            if (!free || (c != '\t' && c != '\n' && c != '\r'))
                return true;
        } else if (c == 0x7F || c == 0x2028 || c == 0x2029) {
            return true;
        }
    }
    return false;
}

int TextColumnWidth(const QString &table, const QString &column) {
    return schemaWidths().value(table.toLower()).text.value(column.toLower()).characters;
}

bool FitsTextColumn(const QString &table, const QString &column, const QString &text) {
    const int width = TextColumnWidth(table, column);
    return width == 0 || characters(text) <= width;
}

} // namespace lumora::db
