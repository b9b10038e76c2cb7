#pragma once

#include <QString>

// The built-in operator: passes every check and is never listed for deletion.
inline const QString kSuperUser = QStringLiteral("超级用户");

// The check every guarded command runs first. The super user passes without a
// read; anyone else needs a granted [操作权限] row for the function. A missing or
// refused row shows the caller's refusal text (error icon) and gives false; so
// does a failed read, with the database's message.
bool CheckPermission(const QString& functionName, const QString& refusalText);
