/*
 * Keeps one process-wide user, trimmed when set, with empty key and name before a sign-in and
 * after clearing.
 */
#include "session/session.h"

namespace lumora::session {

namespace {
User &current() {
    static User user;
    return user;
}
} // namespace

const User &CurrentUser() {
    return current();
}
void SetCurrentUser(const User &user) {
    current() = {user.key.trimmed(), user.name.trimmed()};
}
void ClearCurrentUser() {
    current() = {};
}

} // namespace lumora::session
