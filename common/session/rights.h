#pragma once
// The rights check every menu item asks: does the user hold the right? A user holds right X when a
// grant row names X or a right above it in the rights tree (below the root "rt00"), for the user
// or for one of the user's groups or any group below one of those. Computed afresh from the
// database at every call; a statement that fails counts as the right not held.
#include <QString>

namespace lumora::session {

bool HasRight(const QString &userKey, const QString &rightCode);

} // namespace lumora::session
