#pragma once
// The pass choice: which departments and item categories the pass handles, kept in kovarin_hc (one
// row per chosen department or category, shared by every pass on the database). A department or
// category is chosen at most once, whatever its kind.
#include "db/connection.h"
#include "db/keycodes.h"

#include <QString>
#include <QVector>

namespace lumora::passdesk {

enum class ChoiceKind { Department, Category };

// "库房" or "商品类", as kovarin_hc.hctype holds it.
QString ChoiceType(ChoiceKind kind);

// The keys of kovarin_hc: "hc" and 6 digits.
const db::KeyFormat &ChoiceKeyFormat();

// An entry of a list: the shown name (trimmed) and the key it stands for: the department's or
// category's key in a candidate list, the kovarin_hc row's key in a chosen list.
struct ChoiceEntry {
    QString key;
    QString name;
};

// Every department, or every item category ("商品类"), in the order of their keys.
QString ReadCandidates(ChoiceKind kind, QVector<ChoiceEntry> *entries);

// The chosen rows of a kind, in the order of their keys.
QString ReadChosen(ChoiceKind kind, QVector<ChoiceEntry> *entries);

// Chooses the candidates (department or category keys with their names) in one transaction, in the
// order given, each under a new key; one already chosen is passed over. *added, when given, gets the
// number of rows written. The ones not chosen yet are held against their delete at another station
// meanwhile (db::Reference): one that is gone refuses the whole choice.
QString AddChosen(ChoiceKind kind, const QVector<ChoiceEntry> &candidates, int *added = nullptr);

inline const QString kStoreroomGone = QStringLiteral("所选的库房已被删除！");
inline const QString kCategoryGone = QStringLiteral("所选的商品类已被删除！");

// Takes the chosen rows (keys of kovarin_hc) out of the choice, in one transaction.
QString RemoveChosen(const QStringList &choiceKeys);

} // namespace lumora::passdesk
