/*
 * Drives the log-in window as a user would and checks what it leaves behind: messages, the stored
 * password, the session and the main window. Rows that the window reads when it opens must be
 * written before start(); changes made after it simulate a database that has moved on or fails.
 * The current operator is set by choosing a name, but the main window appears only once the
 * password is accepted and the home's data have been read.
 */
#include "admin/login.h"

#include "admin/operators.h"
#include "admin/userinfo.h"
#include "app/splash.h"
#include "homedata/passwords.h"
#include "homedata/session.h"
#include "mainwin/main.h"
#include "tests/admin/program_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Shares one way of logging in, so the tests differ only in the data and the password.
class LogIn : public ProgramTest {
protected:
    void logIn(const QString& name, const QString& password)
    {
        const int index = LoginForm->ComboBox1->findText(name);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_GE(index, 0) << name.toStdString();
        LoginForm->ComboBox1->setCurrentIndex(index);
        // Setting the index from code does not emit the combo box's activated signal, so the
        // handler of a user's choice is called by hand.
        LoginForm->ComboBox1Select(index);
        LoginForm->Edit1->setText(password);
        LoginForm->BitBtn1Click();
    }
};

TEST_F(LogIn, ListsEveryOperatorAndStartsWithTheFirst)
{
    addPlainOperator(QStringLiteral("张三"), QStringLiteral("1"));
    addPlainOperator(QStringLiteral("李四"), QStringLiteral("2"));
    start();
    // Two operators were added; the third entry is the super user, who is there from the beginning
    // and comes first.
    ASSERT_EQ(LoginForm->ComboBox1->count(), 3);
    EXPECT_EQ(LoginForm->ComboBox1->itemText(0), QStringLiteral("超级用户"));
    EXPECT_EQ(LoginForm->ComboBox1->itemText(2), QStringLiteral("李四"));
    EXPECT_EQ(LoginForm->ComboBox1->currentIndex(), 0);
    // The first entry is already the current operator before anything is chosen.
    EXPECT_EQ(session::CurrentOperator(), QStringLiteral("超级用户"));
    EXPECT_TRUE(LoginForm->Edit1->text().isEmpty());
}

TEST_F(LogIn, UnknownOperatorIsRefused)
{
    addPlainOperator(QStringLiteral("张三"), QStringLiteral("123"));
    start();
    // Deleted after the list was filled, so the name can still be chosen although its row is gone.
    database.exec(QStringLiteral("delete from [操作人员] where [操作人员]='张三'"));
    logIn(QStringLiteral("张三"), QStringLiteral("123"));
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("查无此人！")});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    // The refused name is deselected in the list, but the session keeps it: the choice set it, and
    // the refusal does not take it back.
    EXPECT_EQ(LoginForm->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(session::CurrentOperator(), QStringLiteral("张三"));
    EXPECT_FALSE(mainForm->isVisible());
}

TEST_F(LogIn, WrongPasswordIsRefusedAndEmptied)
{
    start();
    logIn(QStringLiteral("超级用户"), QStringLiteral("wrong"));
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("您输入的密码不对，不能登录！")});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(LoginForm->Edit1->text().isEmpty());
    EXPECT_FALSE(mainForm->isVisible());
}

TEST_F(LogIn, PlainPasswordLogsInOnceAndIsThenAHash)
{
    addPlainOperator(QStringLiteral("张三"), QStringLiteral("123"));
    start();
    // The trailing blank must count as part of the password. The refused attempt also leaves the
    // plain text in the table as it was.
    logIn(QStringLiteral("张三"), QStringLiteral("123 "));
    EXPECT_EQ(script.lastText(), QStringLiteral("您输入的密码不对，不能登录！"));
    EXPECT_EQ(storedPassword(QStringLiteral("张三")), QStringLiteral("123"));

    logIn(QStringLiteral("张三"), QStringLiteral("123"));
    // The one message is the refusal from the first attempt; the second attempt adds none.
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(mainForm->isVisible());
    const QString stored = storedPassword(QStringLiteral("张三"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(VerifyPassword(stored, QStringLiteral("123")).matches);
    // This check runs against the hash. Argon2 salts its hashes, so hashing again would give a
    // different text; the equal text below shows that a password already hashed is not rewritten.
    EXPECT_EQ(CheckOperatorPassword(QStringLiteral("张三"), QStringLiteral("123")), OperatorPassword::Accepted);
    EXPECT_EQ(storedPassword(QStringLiteral("张三")), stored);
}

TEST_F(LogIn, ShowsTheMainWindowWithTheHomeAndTheOperator)
{
    database.exec(QStringLiteral("update [用户信息] set [用户名称]='松鹤园'"));
    database.exec(QStringLiteral("update [系统参数] set [最多床位]=6,[每日提醒]=0,[退费天数]=7"));
    start();
    ShowSplash();
    QList<std::pair<bool, int>> housekeeping;
    // Records each emission with its values, so the comparison below proves both that the signal
    // came once and that it carried the reminder switch and the refund days from the parameters.
    QObject::connect(LoginForm, &TLoginForm::LoggedIn, LoginForm, [&](bool dailyReminder, int refundDays) {
        housekeeping.append({dailyReminder, refundDays});
    });

    logIn(QStringLiteral("超级用户"), TestDatabase::kSuperUserPassword);

    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(splashForm, nullptr);
    EXPECT_FALSE(LoginForm->isVisible());
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_EQ(mainForm->windowTitle(), QStringLiteral("澄岳养老院管理系统5.5版     用户名称：松鹤园"));
    EXPECT_EQ(mainForm->StatusPanels[1]->text(), QStringLiteral(" 操作人员：超级用户"));
    EXPECT_EQ(mainForm->StatusPanels[2]->text(), QStringLiteral(" 本软件使用单位：松鹤园"));
    EXPECT_EQ(session::FacilityName(), QStringLiteral("松鹤园"));
    EXPECT_EQ(session::MaxBedsPerRoom(), 6);
    EXPECT_EQ(housekeeping, (QList<std::pair<bool, int>>{{false, 7}}));

    // Three columns of 162 pixels are centred in the panel. At a width of 1000 the margin is (1000
    // - 486) / 2 = 257, so the first column starts at 257 and the third at 257 + 324 = 581.
    const int left = (mainForm->Panel14->width() - 3 * 162) / 2;
    EXPECT_EQ(mainForm->PictureButton(39)->x(), left);
    EXPECT_EQ(mainForm->PictureButton(65)->x(), left);
    EXPECT_EQ(mainForm->PictureButton(40)->x(), left + 2 * 162);
    EXPECT_EQ(mainForm->PictureButton(66)->x(), left + 2 * 162);
}

TEST_F(LogIn, BeforeTheLogInTheMainWindowShowsDefaults)
{
    start();
    // Until someone has logged in the session holds its default of 4 beds, and the title and
    // status bar name no home or operator.
    EXPECT_EQ(session::MaxBedsPerRoom(), 4);
    EXPECT_EQ(mainForm->windowTitle(), QStringLiteral("澄岳养老院管理系统"));
    EXPECT_EQ(mainForm->StatusPanels[1]->text(), QStringLiteral(" 操作人员："));
    EXPECT_EQ(mainForm->StatusPanels[2]->text(), QStringLiteral("本软件使用单位："));
}

TEST_F(LogIn, DatabaseFailureIsShownAndTheWindowStays)
{
    start();
    // SQLite looks up an unqualified name among temporary objects first, so the view hides the
    // real table. It has only a column x, and reading an operator's columns fails.
    failOn(QStringLiteral("create temp view [操作人员] as select 1 as x"));
    logIn(QStringLiteral("超级用户"), TestDatabase::kSuperUserPassword);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_FALSE(mainForm->isVisible());

    script.messages.clear();
    mainForm->SpeedButton33->click(); // the shift change reads the same table
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(LogIn, AFailedReadOfTheHomeKeepsTheLogInWindowAndTheSplash)
{
    start();
    ShowSplash();
    // Shown explicitly, so that its being visible at the end means the failed log-in did not close
    // it.
    LoginForm->show();
    // Here the operator and password are fine and the failure comes later, when the home's data
    // are read. Splash and log-in window must therefore not be closed before that read has
    // succeeded.
    failOn(QStringLiteral("create temp view [用户信息] as select 1 as x"));
    logIn(QStringLiteral("超级用户"), TestDatabase::kSuperUserPassword);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(LoginForm->isVisible());
    EXPECT_NE(splashForm, nullptr);
    EXPECT_FALSE(mainForm->isVisible());
}

TEST_F(LogIn, ClosingTheLogInWindowDisconnects)
{
    start();
    // Leaving by the second button ends the program's connection to the database.
    LoginForm->BitBtn2Click();
    EXPECT_FALSE(wexarDMForm->mainADOC.isOpen());
}

} // namespace
