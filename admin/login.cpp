#include "admin/login.h"

#include "admin/userinfo.h"
#include "app/passwords.h"
#include "app/splash.h"
#include "app/wexardm.h"
#include "mainwin/main.h"
#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

OperatorPassword CheckOperatorPassword(const QString& operatorName, const QString& typed)
{
    const std::optional<QString> stored = StoredPassword(operatorName);
    if (!stored)
        return OperatorPassword::NoSuchOperator;
    const PasswordCheck check = VerifyPassword(*stored, typed);
    if (!check.matches)
        return OperatorPassword::Wrong;
    if (check.wasPlain)
        StoreOperatorPassword(operatorName, typed);
    return OperatorPassword::Accepted;
}

void StoreOperatorPassword(const QString& operatorName, const QString& password)
{
    db::Dataset& query = wexarDMForm->ADOQ_change;
    query.setSql(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"));
    query.setParam(QStringLiteral("czmm"), HashPassword(password));
    query.setParam(QStringLiteral("czry"), operatorName);
    query.execute();
}

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("欢迎使用澄岳养老院管理系统"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(180);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("用户登录"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("关闭系统"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("操作人员"), this), 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("用户密码"), this), 1, 0);
    fields->addWidget(Edit1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 18);
    layout->setSpacing(16);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComboBox1, &QComboBox::activated, this, &TLoginForm::ComboBox1Select);
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    ComboBox1->addItems(OperatorNames());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    CurrentOperator = ComboBox1->currentText();
}

void TLoginForm::ComboBox1Select(int index)
{
    CurrentOperator = ComboBox1->itemText(index);
    Edit1->setFocus();
}

void TLoginForm::BitBtn1Click()
try {
    switch (CheckOperatorPassword(CurrentOperator, Edit1->text())) {
    case OperatorPassword::NoSuchOperator:
        ui::showError(QStringLiteral("查无此人！"));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case OperatorPassword::Wrong:
        ui::showError(QStringLiteral("您输入的密码不对，不能登录！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    case OperatorPassword::Accepted:
        break;
    }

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
