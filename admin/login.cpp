/*
 * Lets an operator into the program and starts the work that follows. The chosen name is kept in
 * the session, and the login slot checks the password against that name. After that the slot reads
 * the facility name, hides the window and emits OperatorLoggedIn, then reads the system parameters
 * and emits LoggedIn with them. Closing the window closes the database connection.
 */
#include "admin/login.h"

#include "admin/operators.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/interaction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

WindowInstance<TLoginForm> LoginForm;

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

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("欢迎使用澄岳养老院管理系统"));

    QGridLayout* fields = CreateOperatorFields(this, ComboBox1, Edit1, QStringLiteral("操作人员"), QStringLiteral("用户密码"));
    BitBtn1 = ui::createButton(QStringLiteral("用户登录"), QStringLiteral("BitBtn1"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = ui::createButton(QStringLiteral("关闭系统"), QStringLiteral("BitBtn2"), this);
    // Keeps this button from becoming the default when it has the focus, so Enter does not close
    // the program by accident.
    BitBtn2->setAutoDefault(false);
    ui::stackFieldsAndButtons(this, fields, ui::createButtonRow({BitBtn1, BitBtn2}, ui::RowAlign::Right));

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so the
    // constructor sets the session's operator itself further down.
    connect(ComboBox1, &QComboBox::activated, this, &TLoginForm::ComboBox1Select);
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    ComboBox1->addItems(OperatorNames());
    // With no operators the index is -1 and the session receives an empty name.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    session::SetCurrentOperator(ComboBox1->currentText());
    if (ComboBox1->currentIndex() >= 0)
        Edit1->setFocus(); // typing starts with the chosen operator's password
}

void TLoginForm::ComboBox1Select(int index)
{
    session::SetCurrentOperator(ComboBox1->itemText(index));
    Edit1->setFocus();
}

void TLoginForm::BitBtn1Click()
try {
    const QString operatorName = session::CurrentOperator();
    if (!AcceptOperatorPassword(operatorName, ComboBox1, Edit1, QStringLiteral("您输入的密码不对，不能登录！"), ui::Icon::Error))
        return;

    // Read before the window goes: a failed read leaves the log-in window to try again.
    session::SetFacilityName(facilityName());
    hide();
    emit OperatorLoggedIn();

    db::Dataset& parameters = wexarDMForm->ADODS_xtcs;
    parameters.open();
    // These values stand if the parameter table is empty: no reminder and a threshold of 0 days.
    bool dailyReminder = false;
    int refundDays = 0;
    if (!parameters.isEmpty()) {
        session::SetMaxBedsPerRoom(parameters.value(QStringLiteral("最多床位")).toInt());
        dailyReminder = parameters.value(QStringLiteral("每日提醒")).toBool();
        refundDays = parameters.value(QStringLiteral("退费天数")).toInt();
    }
    parameters.close();

    // Created just before the signal, so it covers the work of the receivers. If they throw, it is
    // destroyed before the handler below runs, and the error box appears with the normal cursor.
    WaitCursor hourglass;
    emit LoggedIn(dailyReminder, refundDays);
} catch (const db::DbError& e) {
    ui::showError(e.message());
}

void TLoginForm::BitBtn2Click() { close(); }

void TLoginForm::closeEvent(QCloseEvent* event)
{
    // The close button also ends up here through close(), so the connection is shut the same way
    // on both paths.
    wexarDMForm->mainADOC.close();
    event->accept();
}

// Esc does not end the program; only the close button or the close box does.
void TLoginForm::reject() {}
