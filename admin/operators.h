#pragma once

#include "platform/widgets/interaction.h"

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// Every operator name, in the order the table returns them, the super user included.
QStringList OperatorNames();

// The operator's stored password; nullopt when there is no such operator.
std::optional<QString> StoredPassword(const QString& operatorName);

enum class OperatorPassword { NoSuchOperator, Wrong, Accepted };
// Looks the operator up and compares the password exactly as typed; writes nothing.
OperatorPassword MatchOperatorPassword(const QString& operatorName, const QString& typed);
// The same, and a plain stored password that matches is replaced by its hash.
OperatorPassword CheckOperatorPassword(const QString& operatorName, const QString& typed);
// Stores the password's hash as the operator's password.
void StoreOperatorPassword(const QString& operatorName, const QString& password);

// The log-in and the shift change.

// The operator list and the masked password edit below it, captioned as the
// window has them.
QGridLayout* CreateOperatorFields(QWidget* parent, QComboBox*& operators, QLineEdit*& password,
                                  const QString& operatorCaption, const QString& passwordCaption);
// Checks the password typed for the operator (CheckOperatorPassword). A refusal
// is told and sends the focus back: "查无此人！" clears the choice of operator, a
// wrong password, told with the window's own text and icon, clears the edit.
bool AcceptOperatorPassword(const QString& operatorName, QComboBox* operators, QLineEdit* password,
                            const QString& wrongText, ui::Icon wrongIcon);

// The new password of the password change and of a new operator: trimmed, not
// blank, and repeated in the confirmation. A refusal is told, the focus goes to
// the new password, and nullopt comes back.
std::optional<QString> ConfirmedNewPassword(QLineEdit* password, QLineEdit* confirmation);
