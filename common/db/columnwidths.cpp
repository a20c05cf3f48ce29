#include "db/columnwidths.h"

#include "db/schema.h"

#include <QHash>
#include <QVector>

#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>

namespace lumora::db {

namespace {

// A text column's name as the schema spells it and its width in characters.
struct Width {
    QString column;
    int characters = 0; // 0: nothing to check
};

// The text columns of every table of the schema, history twins included, by lower-case names.
using TableWidths = QHash<QString, Width>;

const QHash<QString, TableWidths> &schemaWidths() {
    static const QHash<QString, TableWidths> widths = [] {
        QHash<QString, TableWidths> out;
        for (const Table &table : SuiteTables()) {
            TableWidths &columns = out[table.name.toLower()];
            for (const Column &c : table.columns)
                if (c.type == QLatin1String("text"))
                    columns.insert(c.name.toLower(), Width{c.name, c.size});
        }
        return out;
    }();
    return widths;
}

struct Token {
    enum Kind { Word, Placeholder, Punctuation, Literal } kind;
    QString text; // a word in lower case, a punctuation character
};

bool wordStart(QChar c) {
    return c.isLetter() || c == '_';
}

bool wordPart(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// The statement's tokens as far as matching "?" to columns needs them: words, "?", punctuation and
// literals (quoted texts and numbers; a "?" inside a quoted text is none). A back-quoted name is a word.
QVector<Token> tokens(const QString &sql) {
    QVector<Token> out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '\'' || c == '"' || c == '`') {
            qsizetype j = i + 1;
            QString text;
            while (j < n) {
                if (sql[j] == '\\' && c != '`' && j + 1 < n) {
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
            out.append(c == '`' ? Token{Token::Word, text.toLower()} : Token{Token::Literal, {}});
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
class Matcher {
public:
    explicit Matcher(QVector<Token> tokens) : t_(std::move(tokens)) {}

    // Every "?" of the statement with its width, or nullopt for a statement of another form.
    std::optional<QVector<Width>> match() {
        if (word(QStringLiteral("insert")))
            return insert() ? std::optional(slots_) : std::nullopt;
        if (word(QStringLiteral("update")))
            return update() ? std::optional(slots_) : std::nullopt;
        return std::nullopt;
    }

private:
    bool atEnd() const { return i_ >= t_.size(); }

    bool isWord(const QString &w) const { return !atEnd() && t_[i_].kind == Token::Word && t_[i_].text == w; }

    bool word(const QString &w) {
        if (!isWord(w))
            return false;
        ++i_;
        return true;
    }

    bool isPunctuation(char p) const {
        return !atEnd() && t_[i_].kind == Token::Punctuation && t_[i_].text == QLatin1Char(p);
    }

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

    // A table, "T" or "database.T"; its text columns become the ones "?" are matched to.
    bool table() {
        QString t;
        if (!name(&t))
            return false;
        if (punctuation('.') && !name(&t))
            return false;
        columns_ = schemaWidths().value(t);
        return true;
    }

    Width widthOf(const QString &column) const { return columns_.value(column); }

    // One expression, up to a comma or a closing parenthesis at its own level (with stopAtClauses
    // also up to "where", "order" or "limit"), which is left for the caller. A lone "?" gets the
    // column's width, every other "?" in it none.
    void expression(const Width &lone, bool stopAtClauses) {
        const qsizetype start = i_;
        int depth = 0;
        while (!atEnd()) {
            const Token &k = t_[i_];
            if (depth == 0 && k.kind == Token::Punctuation &&
                (k.text == QLatin1Char(',') || k.text == QLatin1Char(')')))
                break;
            if (depth == 0 && stopAtClauses && k.kind == Token::Word &&
                (k.text == QLatin1String("where") || k.text == QLatin1String("order") ||
                 k.text == QLatin1String("limit")))
                break;
            if (k.kind == Token::Punctuation && k.text == QLatin1Char('('))
                ++depth;
            else if (k.kind == Token::Punctuation && k.text == QLatin1Char(')'))
                --depth;
            ++i_;
        }
        if (i_ - start == 1 && t_[start].kind == Token::Placeholder) {
            slots_.append(lone);
            return;
        }
        for (qsizetype j = start; j < i_; ++j)
            if (t_[j].kind == Token::Placeholder)
                slots_.append(Width{});
    }

    // Whatever follows the part that names columns: its "?" are held to nothing.
    void rest() {
        for (; !atEnd(); ++i_)
            if (t_[i_].kind == Token::Placeholder)
                slots_.append(Width{});
    }

    bool insert() {
        word(QStringLiteral("ignore"));
        if (!word(QStringLiteral("into")) || !table() || !punctuation('('))
            return false;
        QStringList names;
        do {
            QString column;
            if (!name(&column))
                return false;
            names << column;
        } while (punctuation(','));
        if (!punctuation(')') || !word(QStringLiteral("values")))
            return false;
        do {
            if (!punctuation('('))
                return false;
            for (qsizetype c = 0; c < names.size(); ++c) {
                if (c > 0 && !punctuation(','))
                    return false;
                expression(widthOf(names[c]), false);
            }
            if (!punctuation(')'))
                return false;
        } while (punctuation(','));
        rest();
        return true;
    }

    bool update() {
        word(QStringLiteral("low_priority"));
        word(QStringLiteral("ignore"));
        if (!table())
            return false;
        if (!word(QStringLiteral("set"))) {
            QString alias;
            if (!name(&alias) || !word(QStringLiteral("set")))
                return false;
        }
        do {
            QString column;
            if (!name(&column))
                return false;
            if (punctuation('.') && !name(&column))
                return false;
            if (!punctuation('='))
                return false;
            expression(widthOf(column), true);
        } while (punctuation(','));
        rest();
        return true;
    }

    QVector<Token> t_;
    qsizetype i_ = 0;
    TableWidths columns_;
    QVector<Width> slots_;
};

// The widths of a statement's "?" in order; empty when nothing of it is checked.
using Plan = QVector<Width>;

Plan planFor(const QString &statement) {
    const std::optional<Plan> matched = Matcher(tokens(statement)).match();
    if (!matched)
        return {};
    for (const Width &w : *matched)
        if (w.characters > 0)
            return *matched;
    return {};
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

// Whether the statement begins with "insert" or "update", in any case.
bool writesRows(const QString &statement) {
    qsizetype i = 0;
    while (i < statement.size() && statement[i].isSpace())
        ++i;
    const QStringView head = QStringView(statement).mid(i, 6);
    return head.compare(QLatin1String("insert"), Qt::CaseInsensitive) == 0 ||
           head.compare(QLatin1String("update"), Qt::CaseInsensitive) == 0;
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

QString TextTooLong(const QString &statement, const QVariantList &values) {
    if (values.isEmpty() || !writesRows(statement))
        return {};
    const std::shared_ptr<const Plan> plan = cachedPlan(statement);
    if (plan->size() != values.size())
        return {};
    for (qsizetype i = 0; i < values.size(); ++i) {
        const Width &w = plan->at(i);
        const QVariant &v = values[i];
        if (w.characters == 0 || v.metaType().id() != QMetaType::QString)
            continue;
        const QString text = v.toString();
        if (text.size() > w.characters && characters(text) > w.characters)
            return QStringLiteral("“%1”最多 %2 个字符！").arg(w.column).arg(w.characters);
    }
    return {};
}

} // namespace lumora::db
