#include "admin/login.h"

#include "admin/userinfo.h"
#include "app/passwords.h"
#include "app/splash.h"
#include "app/wexardm.h"
#include "mainwin/main.h"
#include "platform/db/error.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/interaction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TLoginForm* LoginForm = nullptr;

namespace {

// The hourglass while the housekeeping runs, back to normal however it ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString facilityName()
{
    db::Dataset& list = wexarDMForm->ADODS_list;
    list.setSql(QStringLiteral("select * from [用户信息]"));
    list.open();
    const QString name = list.isEmpty() ? QString() : list.text(QStringLiteral("用户名称"));
    list.close();
    return name;
}

// nullopt when there is no such operator.
std::optional<PasswordCheck> comparePassword(const QString& operatorName, const QString& typed)
{
    const std::optional<QString> stored = StoredPassword(operatorName);
    if (!stored)
        return std::nullopt;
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

std::optional<QString> StoredPassword(const QString& operatorName)
{
    db::Dataset& query = wexarDMForm->ADOQ_change;
    query.setSql(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
    query.setParam(QStringLiteral("czry"), operatorName);
    query.open();
    std::optional<QString> stored;
    if (!query.isEmpty())
        stored = query.text(QStringLiteral("操作密码"));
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
    if (check && check->matches && check->wasPlain)
        StoreOperatorPassword(operatorName, typed);
    return outcome(check);
}

void StoreOperatorPassword(const QString& operatorName, const QString& password)
{
    db::Dataset& query = wexarDMForm->ADOQ_change;
    query.setSql(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"));
    query.setParam(QStringLiteral("czmm"), HashPassword(password));
    query.setParam(QStringLiteral("czry"), operatorName);
    query.execute();
}

QGridLayout* CreateOperatorFields(QWidget* parent, QComboBox*& operators, QLineEdit*& password,
                                  const QString& operatorCaption, const QString& passwordCaption)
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

bool AcceptOperatorPassword(const QString& operatorName, QComboBox* operators, QLineEdit* password,
                            const QString& wrongText, ui::Icon wrongIcon)
{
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
    if (typed.isEmpty()) {
        ui::showError(QStringLiteral("操作密码不能为空！"));
        password->setFocus();
        return std::nullopt;
    }
    if (typed != confirmation->text().trimmed()) {
        ui::showWarning(QStringLiteral("两次密码不同，请重新输入！"));
        password->clear();
        confirmation->clear();
        password->setFocus();
        return std::nullopt;
    }
    return typed;
}

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("欢迎使用澄岳养老院管理系统"));

    QGridLayout* fields =
        CreateOperatorFields(this, ComboBox1, Edit1, QStringLiteral("操作人员"), QStringLiteral("用户密码"));
    BitBtn1 = ui::createButton(QStringLiteral("用户登录"), QStringLiteral("BitBtn1"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = ui::createButton(QStringLiteral("关闭系统"), QStringLiteral("BitBtn2"), this);
    BitBtn2->setAutoDefault(false);
    ui::stackFieldsAndButtons(this, fields, ui::createButtonRow({BitBtn1, BitBtn2}, ui::RowAlign::Right));

    connect(ComboBox1, &QComboBox::activated, this, &TLoginForm::ComboBox1Select);
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    ComboBox1->addItems(OperatorNames());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    CurrentOperator = ComboBox1->currentText();
    if (ComboBox1->currentIndex() >= 0)
        Edit1->setFocus(); // typing starts with the chosen operator's password
}

void TLoginForm::ComboBox1Select(int index)
{
    CurrentOperator = ComboBox1->itemText(index);
    Edit1->setFocus();
}

void TLoginForm::BitBtn1Click()
try {
    if (!AcceptOperatorPassword(CurrentOperator, ComboBox1, Edit1, QStringLiteral("您输入的密码不对，不能登录！"),
                                ui::Icon::Error))
        return;

    FreeSplash();
    hide();
    const QString name = facilityName();
    mainForm->ShowFacilityName(name);
    TuserinfoForm::FacilityName = name;
    mainForm->ShowOperator(CurrentOperator);
    mainForm->show();

    db::Dataset& parameters = wexarDMForm->ADODS_xtcs;
    parameters.open();
    bool dailyReminder = false;
    int refundDays = 0;
    if (!parameters.isEmpty()) {
        mainForm->MaxBedsPerRoom = parameters.value(QStringLiteral("最多床位")).toInt();
        dailyReminder = parameters.value(QStringLiteral("每日提醒")).toBool();
        refundDays = parameters.value(QStringLiteral("退费天数")).toInt();
    }
    parameters.close();

    WaitCursor hourglass;
    if (LoginHousekeeping)
        LoginHousekeeping(dailyReminder, refundDays);
    mainForm->PlacePictureButtons();
} catch (const db::DbError& e) {
    ui::showError(e.message());
}

void TLoginForm::BitBtn2Click() { close(); }

void TLoginForm::closeEvent(QCloseEvent* event)
{
    wexarDMForm->mainADOC.close();
    event->accept();
}

// Esc does not end the program; only the close button or the close box does.
void TLoginForm::reject() {}
