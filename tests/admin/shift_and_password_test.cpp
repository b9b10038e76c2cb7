/*
 * Drives the shift-change and password-change dialogs from the main form's tool-bar handlers and
 * checks the stored password, the session's operator and the messages shown. Both fixtures add 张三
 * with a plain-text password and then call start(). Each test puts a handler in script.onModal
 * before the click; it runs while the dialog is open, fills the edits, calls BitBtn1Click() and
 * hands a result back. What has to be seen at opening time is copied into fixture members there
 * and checked after the click returns.
 */
#include "admin/changemm.h"
#include "admin/login.h"
#include "admin/relogin.h"
#include "homedata/passwords.h"
#include "homedata/session.h"
#include "mainwin/main.h"
#include "tests/admin/program_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// After start() the session belongs to 超级用户, so 张三 is the one who takes over; a refused change is
// recognised by 超级用户 still being current.
class ShiftChange : public ProgramTest {
protected:
    void SetUp() override
    {
        addPlainOperator(QStringLiteral("张三"), QStringLiteral("123"));
        start();
    }
    // Opens the dialog from the tool bar and, while it is shown, picks the name
    // and presses "登录" with the password.
    void changeTo(const QString& name, const QString& password)
    {
        // Captures by reference, so the handler is usable only while changeTo runs; the click that
        // triggers it therefore has to stay inside this method.
        script.onModal = [&](QDialog*) {
            listed = {};
            for (int i = 0; i < reloginForm->ComboBox1->count(); ++i)
                listed.append(reloginForm->ComboBox1->itemText(i));
            // Read before the password is typed below, otherwise it would report the test's own
            // input and not the state in which the dialog opened.
            passwordWasEmpty = reloginForm->Edit1->text().isEmpty();
            // findText gives -1 for a name that is not in the list, which leaves nothing selected.
            reloginForm->ComboBox1->setCurrentIndex(reloginForm->ComboBox1->findText(name));
            reloginForm->Edit1->setText(password);
            reloginForm->BitBtn1Click();
            return reloginForm->result();
        };
        mainForm->SpeedButton33Click();
    }
    QStringList listed;
    bool passwordWasEmpty = false;
};

// A successful change is silent. It moves the session to the new operator and renews the status
// panel, and the list offers 超级用户 first and the added operator second.
TEST_F(ShiftChange, ListsEveryOperatorAndHandsTheProgramOver)
{
    changeTo(QStringLiteral("张三"), QStringLiteral("123"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("超级用户"), QStringLiteral("张三")}));
    EXPECT_TRUE(passwordWasEmpty);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(session::CurrentOperator(), QStringLiteral("张三"));
    EXPECT_EQ(mainForm->StatusPanels[1]->text(), QStringLiteral(" 操作人员：张三"));
    // The row was inserted as plain "123". That it still matches but is no longer plain shows that
    // a successful login replaces a plain value with its hash.
    EXPECT_TRUE(VerifyPassword(storedPassword(QStringLiteral("张三")), QStringLiteral("123")).matches);
    EXPECT_FALSE(VerifyPassword(storedPassword(QStringLiteral("张三")), QStringLiteral("123")).wasPlain);
}

// "124" differs from the stored "123" in one character. The refusal empties the password edit and
// leaves the session alone.
TEST_F(ShiftChange, WrongPasswordKeepsTheOperator)
{
    changeTo(QStringLiteral("张三"), QStringLiteral("124"));
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("您输入的密码不正确，不能换班登录！")});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(reloginForm->Edit1->text().isEmpty());
    EXPECT_EQ(session::CurrentOperator(), QStringLiteral("超级用户"));
    // Still the plain text: a failed attempt must not convert the stored value to a hash.
    EXPECT_EQ(storedPassword(QStringLiteral("张三")), QStringLiteral("123"));
}

// The row is deleted while the dialog is open, after the list was filled, so the name can still be
// picked but the lookup on confirming finds nothing.
TEST_F(ShiftChange, OperatorGoneMeanwhileIsNotFound)
{
    script.onModal = [&](QDialog*) {
        database.exec(QStringLiteral("delete from [操作人员] where [操作人员]='张三'"));
        // Index 0 is 超级用户 and index 1 is 张三, whose row has just gone.
        reloginForm->ComboBox1->setCurrentIndex(1);
        reloginForm->Edit1->setText(QStringLiteral("123"));
        reloginForm->BitBtn1Click();
        return 0;
    };
    mainForm->SpeedButton33Click();
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("查无此人！")});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    // The stale choice is dropped along with the refusal; -1 means that no entry is selected.
    EXPECT_EQ(reloginForm->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(session::CurrentOperator(), QStringLiteral("超级用户"));
}

// Works on the operator of the session, which is why SetUp makes 张三 current after start(); no name
// is entered in this dialog.
class PasswordChange : public ProgramTest {
protected:
    void SetUp() override
    {
        addPlainOperator(QStringLiteral("张三"), QStringLiteral("old"));
        start();
        session::SetCurrentOperator(QStringLiteral("张三"));
    }
    void change(const QString& oldPassword, const QString& newPassword, const QString& confirmation)
    {
        // Copies the three strings, so this handler, unlike one that captures by reference, does
        // not depend on the arguments of change() staying alive.
        script.onModal = [=, this](QDialog*) {
            // Has to come before the setText calls below, which would hide whatever the dialog
            // opened with.
            openedEmpty = changemmForm->Edit1->text().isEmpty() && changemmForm->Edit2->text().isEmpty()
                          && changemmForm->Edit3->text().isEmpty();
            changemmForm->Edit1->setText(oldPassword);
            changemmForm->Edit2->setText(newPassword);
            changemmForm->Edit3->setText(confirmation);
            changemmForm->BitBtn1Click();
            return changemmForm->result();
        };
        // Plants text before the dialog opens; without it openedEmpty could be true merely because
        // nobody had typed anything yet.
        changemmForm->Edit1->setText(QStringLiteral("left over"));
        mainForm->SpeedButton31Click();
    }
    bool openedEmpty = false;
};

// " new " and "new" count as equal because both are trimmed before they are compared, and the hash
// is made from the trimmed text: "new" verifies afterwards and " new " does not.
TEST_F(PasswordChange, StoresTheTrimmedNewPasswordAsAHash)
{
    change(QStringLiteral("old"), QStringLiteral(" new "), QStringLiteral("new"));
    EXPECT_TRUE(openedEmpty);
    EXPECT_EQ(changemmForm->OperatorName, QStringLiteral("张三"));
    EXPECT_TRUE(script.messages.isEmpty());
    const QString stored = storedPassword(QStringLiteral("张三"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(VerifyPassword(stored, QStringLiteral("new")).matches);
    EXPECT_FALSE(VerifyPassword(stored, QStringLiteral(" new ")).matches);
    EXPECT_EQ(changemmForm->result(), QDialog::Accepted);
}

// Nothing demands that the new password differ from the old one.
TEST_F(PasswordChange, SamePasswordAgainIsAccepted)
{
    change(QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"));
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_TRUE(VerifyPassword(storedPassword(QStringLiteral("张三")), QStringLiteral("old")).matches);
}

TEST_F(PasswordChange, RefusalsWriteNothing)
{
    // The two flags tell which edits a refusal clears: oldEmptied is for Edit1, newEmptied is for
    // Edit2 and Edit3 together.
    struct Case {
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        const char* message;
        ui::Icon icon;
        bool oldEmptied;
        bool newEmptied;
    };
    // "old " fails because the old password is compared untrimmed. Two blanks trim to an empty
    // password, which gets its own message and not the one for a mismatch. "new" against "new2"
    // clears both new edits but keeps the old password.
    const Case cases[] = {
        {"old ", "new", "new", "原密码不正确，不能更改密码！", ui::Icon::Error, true, false},
        {"old", "  ", "", "操作密码不能为空！", ui::Icon::Error, false, false},
        {"old", "new", "new2", "两次密码不同，请重新输入！", ui::Icon::Warning, false, true},
    };
    for (const Case& c : cases) {
        // texts() returns everything recorded so far, so the message of the previous case has to
        // go first.
        script.messages.clear();
        change(QString::fromUtf8(c.oldPassword), QString::fromUtf8(c.newPassword), QString::fromUtf8(c.confirmation));
        ASSERT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(script.lastIcon(), c.icon) << c.message;
        EXPECT_EQ(changemmForm->Edit1->text().isEmpty(), c.oldEmptied) << c.message;
        // In the blank case Edit3 is empty from the start, so the expected false rests on Edit2
        // keeping its two blanks.
        EXPECT_EQ(changemmForm->Edit2->text().isEmpty() && changemmForm->Edit3->text().isEmpty(), c.newEmptied) << c.message;
        // Also holds where the old password was right: checking it alone does not turn the plain
        // value into a hash.
        EXPECT_EQ(storedPassword(QStringLiteral("张三")), QStringLiteral("old")) << c.message;
    }
}

// A missing row is reported just like a wrong old password, with no message of its own.
TEST_F(PasswordChange, OperatorWhoseRowIsGoneHasAWrongOldPassword)
{
    database.exec(QStringLiteral("delete from [操作人员] where [操作人员]='张三'"));
    change(QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("new"));
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("原密码不正确，不能更改密码！")});
    // Only 超级用户 is left, so the refused change did not insert the deleted operator again.
    EXPECT_EQ(database.count(QStringLiteral("[操作人员]")), 1);
}

} // namespace
