#include "admin/login.h"
#include "admin/xtsz.h"
#include "app/registry.h"
#include "app/session.h"
#include "app/wexardm.h"
#include "mainwin/main.h"
#include "platform/db/dataset.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The tool-bar command in the running program: the permission first, then the window.
class SettingsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.exec("insert into [操作人员] ([操作人员],[操作密码]) values ('王芳','x'),('李明','x')");
        database.exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values "
                      "('王芳','系统维护','系统设置',1),('李明','系统维护','系统设置',0)");
        database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('A','东楼')");
    }

    TestDatabase database;
    ScriptedInteraction script;
};

TEST_F(SettingsCommand, OnlyAnOperatorWithThePermissionGetsTheWindow)
{
    ProgramObjects program(database.path(), TestDatabase::kKey);
    const struct {
        QString operatorName;
        bool shown;
    } cases[] = {{"李明", false}, {"赵强", false}, {"王芳", true}, {"超级用户", true}};
    for (const auto& c : cases) {
        script.messages.clear();
        script.shown.clear();
        session::SetCurrentOperator(c.operatorName);
        mainForm->SpeedButton30Click();
        EXPECT_EQ(script.shown, c.shown ? QStringList({"xtszForm"}) : QStringList()) << c.operatorName.toStdString();
        EXPECT_EQ(script.texts(), c.shown ? QStringList() : QStringList({"对不起，您无权进行系统设置操作！"}));
    }
    EXPECT_EQ(xtszForm->PageControl1->currentIndex(), 0);
    EXPECT_EQ(wexarDMForm->ADODS_lyxx.recordCount(), 1);
}

} // namespace
