/*
 * Checks how a permission row decides whether the current operator may run a command, first on
 * CheckPermission() alone and then through the main window's menu items and buttons. actAs()
 * switches the operator in the session without a log-in, and script records the messages and the
 * windows shown. A refusal shows the text the caller passed in and opens nothing. 超级用户 is let
 * through without a look at the table, and some commands ask for no permission at all.
 */
#include "common/permissions.h"

#include "admin/login.h"
#include "admin/userinfo.h"
#include "homedata/session.h"
#include "mainwin/main.h"
#include "tests/admin/program_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace {

class Permissions : public ProgramTest {
protected:
    void SetUp() override
    {
        addPlainOperator(QStringLiteral("张三"), QStringLiteral("1"));
        start();
    }
    void actAs(const QString& name) { session::SetCurrentOperator(name); }
};

TEST_F(Permissions, SuperUserPassesEveryCheckWithoutRows)
{
    database.exec(QStringLiteral("delete from [工作人员操作权限]"));
    // SQLite looks up an unqualified name among temporary objects first, so on the program's
    // connection this view hides the real table. It has only the column x, and a query for the
    // permission columns therefore fails.
    failOn(QStringLiteral("create temp view [工作人员操作权限] as select 1 as x")); // any read would now fail
    actAs(QStringLiteral("超级用户"));
    EXPECT_TRUE(CheckPermission(QStringLiteral("咨询接待"), QStringLiteral("对不起，您无权进行咨询接待操作！")));
    EXPECT_TRUE(CheckPermission(QStringLiteral("删除现金记账"), QStringLiteral("对不起，您无权进行删除现金记账！")));
    EXPECT_TRUE(script.messages.isEmpty());

    actAs(QStringLiteral("张三")); // proves the view stops every read
    EXPECT_FALSE(CheckPermission(QStringLiteral("咨询接待"), QStringLiteral("对不起")));
    ASSERT_EQ(script.messages.size(), 1);
    // A failed read counts as a refusal, but the operator sees a different message from the
    // caller's text. That difference shows that the table was really queried here.
    EXPECT_NE(script.lastText(), QStringLiteral("对不起"));
}

TEST_F(Permissions, MissingOrRefusedRowShowsTheCallersText)
{
    setPermission(QStringLiteral("张三"), QStringLiteral("修改老人信息"), false);
    setPermission(QStringLiteral("张三"), QStringLiteral("增加老人信息"), true);
    actAs(QStringLiteral("张三"));
    struct Case {
        const char* function;
        const char* refusal;
        bool granted;
    };
    // The first function has a row with 1 and the second a row with 0, while the last two have no
    // row, which counts as refused. The last text says 费用结算 where the function is 费用结算及续费, so the
    // message comes from the caller and is not built from the function name.
    const Case cases[] = {
        {"增加老人信息", "对不起，您无权进行增加老人信息！", true},
        {"修改老人信息", "对不起，您无权进行修改老人信息！", false},
        {"删除老人信息", "对不起，您无权进行删除老人信息！", false},
        {"费用结算及续费", "对不起，您无权进行费用结算！", false},
    };
    for (const Case& c : cases) {
        script.messages.clear();
        EXPECT_EQ(CheckPermission(QString::fromUtf8(c.function), QString::fromUtf8(c.refusal)), c.granted) << c.function;
        EXPECT_EQ(script.texts(), c.granted ? QStringList() : QStringList{QString::fromUtf8(c.refusal)}) << c.function;
        if (!c.granted) {
            EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
        }
    }
}

TEST_F(Permissions, OperatorWithoutRightsIsRefusedEveryCommand)
{
    actAs(QStringLiteral("张三"));
    struct Case {
        const char* item;
        const char* refusal;
    };
    const Case menu[] = {
        {"N10", "对不起，您无权进行咨询接待操作！"},       {"N11", "对不起，您无权进行来访登记操作！"},
        {"N13", "对不起，您无权进行床位查询操作！"},       {"N14", "对不起，您无权进行老人查询操作！"},
        {"N16", "对不起，您无权进行入住管理操作！"},       {"N17", "对不起，您无权进行请假管理操作！"},
        {"N18", "对不起，您无权进行特殊服务操作！"},       {"N19", "对不起，您无权进行办理退住操作！"},
        {"N20", "对不起，您无权进行护理记录操作！"},       {"N21", "对不起，您无权进行事故记录操作！"},
        {"N6", "对不起，您无权进行生日提醒操作！"},        {"N15", "对不起，您无权进行媒介渠道对比操作！"},
        {"N22", "对不起，您无权进行费用结算及续费操作！"}, {"N23", "对不起，您无权进行备用金缴费操作！"},
        {"N24", "对不起，您无权进行入住缴费操作！"},       {"N25", "对不起，您无权进行退住结款操作！"},
        {"N26", "对不起，您无权进行现金记账操作！"},       {"N27", "对不起，您无权进行老人银行清单操作！"},
        {"N28", "对不起，您无权进行缴费明细查询操作！"},   {"N29", "对不起，您无权进行老人欠费清单操作！"},
        {"N30", "对不起，您无权进行员工管理操作！"},       {"N31", "对不起，您无权进行员工请假操作！"},
        {"N32", "对不起，您无权进行员工奖惩操作！"},       {"N33", "对不起，您无权进行生日提醒操作！"},
        {"N34", "对不起，您无权进行货品档案操作！"},       {"N35", "对不起，您无权进行入库管理操作！"},
        {"N36", "对不起，您无权进行出库管理操作！"},       {"N37", "对不起，您无权进行出入库统计操作！"},
        {"N45", "对不起，您无权进行操作权限设置！"},       {"N46", "对不起，您无权进行数据备份操作！"},
        {"N47", "对不起，您无权进行数据恢复操作！"},       {"N48", "对不起，您无权进行数据压缩操作！"},
        {"N49", "对不起，您无权进行数据清理操作！"},
    };
    for (const Case& c : menu) {
        script.messages.clear();
        QAction* item = mainForm->MenuItem(QLatin1String(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        // Triggering the action itself covers its connection to the command as well as the check.
        // N6 and N33 expect the same text, so a text alone does not identify the item.
        item->trigger();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.refusal)}) << c.item;
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error) << c.item;
    }
    // The list of shown windows is not cleared inside the loop, so this one check covers all the
    // menu items above.
    EXPECT_TRUE(script.shown.isEmpty());

    const Case buttons[] = {
        {"SpeedButton26", "对不起，您无权进行生日提醒操作！"},       {"SpeedButton27", "对不起，您无权进行老人银行操作！"},
        {"SpeedButton28", "对不起，您无权进行费用结算及续费操作！"}, {"SpeedButton30", "对不起，您无权进行系统设置操作！"},
        {"SpeedButton46", "对不起，您无权进行办理退住操作！"},       {"SpeedButton62", "对不起，您无权进行生日提醒操作！"},
        {"SpeedButton66", "对不起，您无权进行出入库统计操作！"},
    };
    for (const Case& c : buttons) {
        script.messages.clear();
        auto* button = mainForm->findChild<QToolButton*>(QLatin1String(c.item));
        ASSERT_NE(button, nullptr) << c.item;
        button->click();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.refusal)}) << c.item;
    }
}

TEST_F(Permissions, GrantedCommandOpensItsWindow)
{
    // The row is named 操作权限, while the refusal of N45 speaks of 操作权限设置. A row under the longer
    // name would not open the window.
    setPermission(QStringLiteral("张三"), QStringLiteral("操作权限"), true);
    actAs(QStringLiteral("张三"));
    mainForm->MenuItem(QStringLiteral("N45"))->trigger();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(script.shown, QStringList{QStringLiteral("czszForm")});
}

TEST_F(Permissions, UncheckedCommandsNeedNoRow)
{
    actAs(QStringLiteral("张三"));
    mainForm->MenuItem(QStringLiteral("N52"))->trigger();
    mainForm->MenuItem(QStringLiteral("N9"))->trigger();
    mainForm->SpeedButton31->click();
    mainForm->SpeedButton33->click();
    EXPECT_TRUE(script.messages.isEmpty());
    // Windows are recorded in the order they are shown, so the list follows the four commands
    // above one for one.
    EXPECT_EQ(script.shown, (QStringList{QStringLiteral("xtjsForm"), QStringLiteral("srfForm"), QStringLiteral("changemmForm"),
                                         QStringLiteral("reloginForm")}));
}

TEST_F(Permissions, CareHomeDetailsAreForTheSuperUserOnly)
{
    // Even a granted row does not help here: the command tests for 超级用户 itself and answers with a
    // fixed text of its own.
    setPermission(QStringLiteral("张三"), QStringLiteral("用户信息"), true);
    actAs(QStringLiteral("张三"));
    mainForm->SpeedButton32->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("对不起，只有超级用户可以进行此操作！")});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(script.shown.isEmpty());

    script.messages.clear();
    // Runs after start(), when the window object already exists, so the new values can appear only
    // if the window reads them when it is opened. There is no where clause, so the update applies
    // to whatever row the table holds.
    database.exec(QStringLiteral("update [用户信息] set [用户名称]='松鹤园',[联系电话]='0571-1234',[联系地址]='湖滨路1号'"));
    actAs(QStringLiteral("超级用户"));
    mainForm->SpeedButton32->click();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(script.shown, QStringList{QStringLiteral("userinfoForm")});
    EXPECT_EQ(userinfoForm->Edit1->text(), QStringLiteral("松鹤园"));
    EXPECT_EQ(userinfoForm->Edit2->text(), QStringLiteral("0571-1234"));
    EXPECT_EQ(userinfoForm->Edit3->text(), QString());
    EXPECT_EQ(userinfoForm->Edit5->text(), QStringLiteral("湖滨路1号"));
}

} // namespace
