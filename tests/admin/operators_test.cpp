/*
 * Drives the operator-rights window through czszForm's own handlers and checks the result in its
 * datasets, in the tables and in what script collected. open() loads the lists. Permission
 * switches stay in ADOQ_czqx until another operator is clicked, one is added or the window closes,
 * so a test must cause one of these before it looks for a switch in the table. The new-operator
 * dialog is modal, so addOperator() supplies its input through a callback.
 */
#include "admin/czsz.h"
#include "admin/gzrysingle.h"
#include "homedata/passwords.h"
#include "platform/widgets/dbgrid.h"
#include "tests/admin/program_fixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

class Operators : public ProgramTest {
protected:
    void SetUp() override
    {
        // 张三 gets three refused rows and 李四 one, so a record count tells whose rights are loaded
        // and a sum over 操作权限 starts at 0.
        addPlainOperator(QStringLiteral("张三"), QStringLiteral("1"));
        for (const char* function : {"咨询接待", "来访登记", "床位查询"})
            setPermission(QStringLiteral("张三"), QString::fromUtf8(function), false);
        addPlainOperator(QStringLiteral("李四"), QStringLiteral("2"));
        setPermission(QStringLiteral("李四"), QStringLiteral("咨询接待"), false);
        start();
    }
    void open() { czszForm->OpenOperators(); }
    // Fills the new-operator dialog as the operator would and presses "确定".
    void addOperator(const QString& name, const QString& password, const QString& confirmation)
    {
        // Set before the click below, because the dialog runs and ends within that click. The
        // lambda copies the three strings, so it stays usable while it remains installed in
        // script.
        script.onModal = [=](QDialog*) {
            gzrysingleForm->Edit1->setText(name);
            gzrysingleForm->Edit2->setText(password);
            gzrysingleForm->Edit3->setText(confirmation);
            gzrysingleForm->BitBtn1Click();
            return gzrysingleForm->result();
        };
        czszForm->BitBtn1Click();
    }
    QStringList listedOperators()
    {
        QStringList names;
        db::Dataset& list = wexarDMForm->ADODS_gzry;
        for (int row = 0; row < list.recordCount(); ++row)
            names.append(list.valueAt(row, 0).toString());
        return names;
    }
    // Asks the table and not the open dataset, so a switch that is not yet saved still reads as 0.
    int granted(const QString& name, const QString& function)
    {
        return database
            .scalar(QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:n and [系统功能名称]=:f"),
                    {{QStringLiteral("n"), name}, {QStringLiteral("f"), function}})
            .toInt();
    }
    int permissionRows(const QString& name)
    {
        return database
            .scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作人员]=:n"), {{QStringLiteral("n"), name}})
            .toInt();
    }
    // A click on the 操作权限 cell of the function's row in the permission grid.
    void switchPermission(const char* function)
    {
        db::Dataset& rights = wexarDMForm->ADOQ_czqx;
        for (int row = 0; row < rights.recordCount(); ++row)
            if (rights.valueAt(row, QStringLiteral("系统功能名称")).toString() == QString::fromUtf8(function))
                czszForm->DBGrid2CellClick(row, 3);
    }
    void clickOperator(int row)
    {
        // The click handler takes no row, so the dataset has to stand on the wanted operator
        // first. Rows count from 0, which makes 李四 row 1.
        wexarDMForm->ADODS_gzry.seek(row);
        czszForm->DBGrid1CellClick();
    }
};

TEST_F(Operators, OpensWithoutTheSuperUserOnTheFirstOperatorsRights)
{
    open();
    EXPECT_EQ(listedOperators(), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
    db::Dataset& rights = wexarDMForm->ADOQ_czqx;
    EXPECT_EQ(rights.recordCount(), 3);
    EXPECT_EQ(rights.valueAt(0, 0).toString(), QStringLiteral("张三"));
    EXPECT_TRUE(czszForm->DBGrid2->isColumnHidden(0));
    EXPECT_EQ(czszForm->DBGrid2->columnWidth(2), 150);
    EXPECT_EQ(czszForm->DBGrid1->columnWidth(0), 80);
}

// 超级用户 is kept out of the list, so an empty list goes with a table count of 1. The rights query
// must open even with no operator to select, and delete must return before it asks its question.
TEST_F(Operators, OnlyTheSuperUserLeavesEmptyListsAndDeleteDoesNothing)
{
    database.exec(QStringLiteral("delete from [操作人员] where [操作人员]<>'超级用户'"));
    open();
    EXPECT_TRUE(wexarDMForm->ADODS_gzry.isEmpty());
    EXPECT_TRUE(wexarDMForm->ADOQ_czqx.isOpen());
    EXPECT_TRUE(wexarDMForm->ADOQ_czqx.isEmpty());
    czszForm->BitBtn2Click();
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count(QStringLiteral("[操作人员]")), 1);
}

TEST_F(Operators, SwitchesAreSavedWhenAnotherOperatorIsClicked)
{
    open();
    switchPermission("咨询接待");
    switchPermission("床位查询");
    switchPermission("床位查询");
    EXPECT_EQ(granted(QStringLiteral("张三"), QStringLiteral("咨询接待")), 0); // held until the batch
    clickOperator(1);
    EXPECT_EQ(granted(QStringLiteral("张三"), QStringLiteral("咨询接待")), 1);
    EXPECT_EQ(granted(QStringLiteral("张三"), QStringLiteral("床位查询")), 0);
    EXPECT_EQ(wexarDMForm->ADOQ_czqx.valueAt(0, 0).toString(), QStringLiteral("李四"));
}

// The held switches live in ADOQ_czqx, so closing has to write them before it closes that dataset.
TEST_F(Operators, SwitchesAreSavedWhenTheWindowCloses)
{
    open();
    switchPermission("来访登记");
    czszForm->reject();
    EXPECT_EQ(granted(QStringLiteral("张三"), QStringLiteral("来访登记")), 1);
    EXPECT_FALSE(wexarDMForm->ADOQ_czqx.isOpen());
    EXPECT_FALSE(wexarDMForm->ADODS_gzry.isOpen());
}

TEST_F(Operators, AClickOnTheCheckBoxCellSwitchesIt)
{
    open();
    czszForm->show();
    // visualRect() needs a laid-out grid, so the window is shown and its pending events are
    // handled first.
    QCoreApplication::processEvents();
    db::Dataset& rights = wexarDMForm->ADOQ_czqx;
    const QModelIndex cell = czszForm->DBGrid2->model()->index(0, 3);
    const QPoint at = czszForm->DBGrid2->visualRect(cell).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, czszForm->DBGrid2->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(czszForm->DBGrid2->viewport(), &event);
    }
    // The dataset changes at once, the table only on reject(). The sum runs over all four seeded
    // rows, so 1 means that exactly one was switched.
    EXPECT_EQ(rights.valueAt(0, 3).toInt(), 1);
    czszForm->reject();
    EXPECT_EQ(database.scalar(QStringLiteral("select sum([操作权限]) from [工作人员操作权限]")).toInt(), 1);
}

TEST_F(Operators, ClicksOutsideThePermissionColumnChangeNothing)
{
    open();
    for (int column = 0; column < 3; ++column)
        czszForm->DBGrid2CellClick(0, column);
    // Closing saves whatever is held. Without it the sum would be 0 even if one of the clicks had
    // switched something.
    czszForm->reject();
    EXPECT_EQ(database.scalar(QStringLiteral("select sum([操作权限]) from [工作人员操作权限]")).toInt(), 0);
}

TEST_F(Operators, NewOperatorStartsWithEveryPermissionRefused)
{
    open();
    // Name and password are trimmed: " pw " agrees with the confirmation "pw", and the name is
    // stored as 王五.
    addOperator(QStringLiteral(" 王五 "), QStringLiteral(" pw "), QStringLiteral("pw"));
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(gzrysingleForm->result(), QDialog::Accepted);
    EXPECT_TRUE(listedOperators().contains(QStringLiteral("王五")));
    const QString stored = storedPassword(QStringLiteral("王五"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(VerifyPassword(stored, QStringLiteral("pw")).matches);
    EXPECT_EQ(permissionRows(QStringLiteral("王五")), database.count(QStringLiteral("[操作权限集合表]")));
    EXPECT_EQ(database
                  .scalar(QStringLiteral("select count(*) from [工作人员操作权限] p join [操作权限集合表] c "
                                         "on p.[系统功能名称]=c.[系统功能名称] and p.[系统功能类别]=c.[系统功能类别] "
                                         "where p.[操作人员]='王五' and p.[操作权限]=0"))
                  .toInt(),
              53);
}

TEST_F(Operators, AddingKeepsTheSwitchesMadeBefore)
{
    open();
    switchPermission("咨询接待");
    addOperator(QStringLiteral("王五"), QStringLiteral("pw"), QStringLiteral("pw"));
    EXPECT_EQ(granted(QStringLiteral("张三"), QStringLiteral("咨询接待")), 1);
}

TEST_F(Operators, NewOperatorRefusals)
{
    open();
    struct Case {
        const char* name;
        const char* password;
        const char* confirmation;
        const char* message;
        ui::Icon icon;
        bool nameEmptied;
        // True only when both fields are empty. The second case expects false: its confirmation is
        // empty from the start, but the single blank in the password field stays.
        bool passwordsEmptied;
    };
    // 超级用户 is refused as a duplicate although the list does not show it, and " 李四 " is refused
    // because the name is trimmed before it is compared. In the second case both passwords are
    // blank once trimmed, and the empty password is what gets reported.
    const Case cases[] = {
        {"  ", "pw", "pw", "操作人员不能为空！", ui::Icon::Error, false, false},
        {"王五", " ", "", "操作密码不能为空！", ui::Icon::Error, false, false},
        {"王五", "pw", "pw2", "两次密码不同，请重新输入！", ui::Icon::Warning, false, true},
        {"超级用户", "pw", "pw", "请输入不同的操作人员！", ui::Icon::Error, true, true},
        {"张三", "pw", "pw", "请输入不同的操作人员！", ui::Icon::Error, true, true},
        {" 李四 ", "pw", "pw", "请输入不同的操作人员！", ui::Icon::Error, true, true},
    };
    for (const Case& c : cases) {
        script.messages.clear();
        addOperator(QString::fromUtf8(c.name), QString::fromUtf8(c.password), QString::fromUtf8(c.confirmation));
        ASSERT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(script.lastIcon(), c.icon) << c.name;
        EXPECT_EQ(gzrysingleForm->Edit1->text().isEmpty(), c.nameEmptied) << c.name;
        EXPECT_EQ(gzrysingleForm->Edit2->text().isEmpty() && gzrysingleForm->Edit3->text().isEmpty(), c.passwordsEmptied)
            << c.name;
    }
    EXPECT_EQ(database.count(QStringLiteral("[操作人员]")), 3);
    EXPECT_EQ(permissionRows(QStringLiteral("王五")), 0);
}

TEST_F(Operators, FailedAddLeavesNothing)
{
    open();
    // A temporary trigger works only on the connection that creates it, hence failOn(). It stops
    // just the row for 删除现金记账, and raise(abort) undoes only the failing statement, so rows written
    // by earlier statements disappear only if the add is rolled back as a whole.
    failOn(QStringLiteral("create temp trigger fail_last after insert on [工作人员操作权限] "
                          "when new.[系统功能名称]='删除现金记账' begin select raise(abort,'磁盘已满'); end"));
    addOperator(QStringLiteral("王五"), QStringLiteral("pw"), QStringLiteral("pw"));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("磁盘已满")));
    EXPECT_NE(gzrysingleForm->result(), QDialog::Accepted);
    EXPECT_EQ(database.count(QStringLiteral("[操作人员]")), 3);
    EXPECT_EQ(permissionRows(QStringLiteral("王五")), 0);
    EXPECT_EQ(listedOperators(), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
}

TEST_F(Operators, DeletingAsksAndTakesThePermissionRowsAlong)
{
    open();
    switchPermission("咨询接待");
    // The one scripted answer declines the first press, and both operators stay. The second press
    // has no answer prepared and still deletes, so the script agrees once its list is used up.
    script.answers = {false};
    czszForm->BitBtn2Click();
    EXPECT_EQ(script.questions, QStringList{QStringLiteral("您确定删除本记录吗？")});
    EXPECT_EQ(script.questionTitles, QStringList{QStringLiteral("删除")});
    EXPECT_EQ(listedOperators().size(), 2);

    czszForm->BitBtn2Click();
    EXPECT_EQ(listedOperators(), QStringList{QStringLiteral("李四")});
    EXPECT_EQ(database.scalar(QStringLiteral("select count(*) from [操作人员] where [操作人员]='张三'")).toInt(), 0);
    EXPECT_EQ(permissionRows(QStringLiteral("张三")), 0);
    EXPECT_EQ(permissionRows(QStringLiteral("李四")), 1);
    EXPECT_EQ(wexarDMForm->ADOQ_czqx.valueAt(0, 0).toString(), QStringLiteral("李四"));
}

TEST_F(Operators, FailedDeleteLeavesTheOperator)
{
    open();
    // The operator row refuses to go, so 张三's three permission rows must still be there, whichever
    // of the two deletes runs first.
    failOn(QStringLiteral("create temp trigger fail_delete before delete on [操作人员] "
                          "begin select raise(abort,'被锁定'); end"));
    czszForm->BitBtn2Click();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(permissionRows(QStringLiteral("张三")), 3);
    EXPECT_EQ(listedOperators(), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
}

} // namespace
