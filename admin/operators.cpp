/*
 * Reads operators and their passwords from the database and holds the password checks and fields
 * that windows share. A typed password goes from AcceptOperatorPassword() through
 * CheckOperatorPassword() to the stored value, and a match against plain text is written back as a
 * hash. Lookup and update use the same dataset, ADOQ_change, so each query must be finished before
 * the next one sets its SQL.
 */
#include "admin/operators.h"

#include "homedata/passwords.h"
#include "homedata/wexardm.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/interaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// nullopt when there is no such operator.
std::optional<PasswordCheck> comparePassword(const QString& operatorName, const QString& typed)
{
    const std::optional<QString> stored = StoredPassword(operatorName);
    if (!stored)
        return std::nullopt;
    // The result also tells whether the stored value was plain, which CheckOperatorPassword()
    // needs and outcome() drops.
    return VerifyPassword(*stored, typed);
}

OperatorPassword outcome(const std::optional<PasswordCheck>& check)
{
    if (!check)
        return OperatorPassword::NoSuchOperator;
    return check->matches ? OperatorPassword::Accepted : OperatorPassword::Wrong;
}

} // namespace

QStringList OperatorNames()
{
    db::Dataset& list = wexarDMForm->ADODS_list;
    list.setSql(QStringLiteral("select [操作人员] from [操作人员]"));
    list.open();
    QStringList names;
    for (int row = 0; row < list.recordCount(); ++row)
        names.append(list.valueAt(row, 0).toString());
    list.close();
    return names;
}

// An operator whose password is empty gives an empty string, not nullopt, so the two cases stay
// apart for the callers.
std::optional<QString> StoredPassword(const QString& operatorName)
{
    db::Dataset& query = wexarDMForm->ADOQ_change;
    query.setSql(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
    query.setParam(QStringLiteral("czry"), operatorName);
    query.open();
    std::optional<QString> stored;
    if (!query.isEmpty())
        stored = query.text(QStringLiteral("操作密码"));
    // Closed before returning, because CheckOperatorPassword() may go straight on to an update
    // through this dataset.
    query.close();
    return stored;
}

OperatorPassword MatchOperatorPassword(const QString& operatorName, const QString& typed)
{
    return outcome(comparePassword(operatorName, typed));
}

OperatorPassword CheckOperatorPassword(const QString& operatorName, const QString& typed)
{
    const std::optional<PasswordCheck> check = comparePassword(operatorName, typed);
    // Only a proven match may be written back: storing after a mismatch would make the wrong entry
    // the new password. A stored hash that matches is left as it is.
    if (check && check->matches && check->wasPlain)
        StoreOperatorPassword(operatorName, typed);
    return outcome(check);
}

// Takes the password in plain text and hashes it here; passing a hash would store the hash of a
// hash.
void StoreOperatorPassword(const QString& operatorName, const QString& password)
{
    db::Dataset& query = wexarDMForm->ADOQ_change;
    query.setSql(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"));
    query.setParam(QStringLiteral("czmm"), HashPassword(password));
    query.setParam(QStringLiteral("czry"), operatorName);
    query.execute();
}

// Both widget pointers are set for the caller. The operator list comes back empty for the caller
// to fill, and the grid still has to be placed in a layout of the window.
QGridLayout* CreateOperatorFields(QWidget* parent, QComboBox*& operators, QLineEdit*& password, const QString& operatorCaption,
                                  const QString& passwordCaption)
{
    operators = new QComboBox(parent);
    operators->setObjectName(QStringLiteral("ComboBox1"));
    operators->setMinimumWidth(180);
    password = ui::createPasswordEdit(QStringLiteral("Edit1"), parent);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(operatorCaption, parent), 0, 0);
    fields->addWidget(operators, 0, 1);
    fields->addWidget(new QLabel(passwordCaption, parent), 1, 0);
    fields->addWidget(password, 1, 1);
    return fields;
}

bool AcceptOperatorPassword(const QString& operatorName, QComboBox* operators, QLineEdit* password, const QString& wrongText,
                            ui::Icon wrongIcon)
{
    // The text goes in untrimmed, whereas ConfirmedNewPassword() trims, so blanks typed around a
    // password count here.
    switch (CheckOperatorPassword(operatorName, password->text())) {
    case OperatorPassword::NoSuchOperator:
        ui::showError(QStringLiteral("查无此人！"));
        operators->setCurrentIndex(-1);
        operators->setFocus();
        return false;
    case OperatorPassword::Wrong:
        ui::interaction().message(wrongText, wrongIcon);
        password->clear();
        password->setFocus();
        return false;
    case OperatorPassword::Accepted:
        break;
    }
    return true;
}

std::optional<QString> ConfirmedNewPassword(QLineEdit* password, QLineEdit* confirmation)
{
    const QString typed = password->text().trimmed();
    // Tested before the comparison, since two blank entries would otherwise agree and pass as a
    // new password.
    if (typed.isEmpty()) {
        ui::showError(QStringLiteral("操作密码不能为空！"));
        password->setFocus();
        return std::nullopt;
    }
    // Both sides are trimmed, so " 12" and "12 " agree and "12" is returned.
    if (typed != confirmation->text().trimmed()) {
        ui::showWarning(QStringLiteral("两次密码不同，请重新输入！"));
        password->clear();
        confirmation->clear();
        password->setFocus();
        return std::nullopt;
    }
    return typed;
}
