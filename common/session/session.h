#pragma once
// The signed-in user of the program's run: set by the sign-in, read by the rights check and by every
// form that stamps the operator on what it writes or prints.
#include <QString>

namespace lumora::session {

struct User {
    QString key;  // usrfnbr, without blanks around it
    QString name; // usname, without blanks around it
};

const User &CurrentUser();
void SetCurrentUser(const User &user);
void ClearCurrentUser();

} // namespace lumora::session
