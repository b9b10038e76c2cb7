/*
 * Checks the text that tells who occupies or has reserved a bed, first through BedLookupText
 * directly and then through clicks in the map window. Both routes read the one room, enquiry and
 * resident inserted by SetUp. The window test acts from script.onModal while the dialog is up,
 * then checks what was recorded once the menu command has returned.
 */
#include "residents/cwzl.h"

#include "common/roommap.h"
#include "mainwin/main.h"
#include "platform/widgets/dbgrid.h"
#include "tests/common/recordlist_fixture.h"

#include <QAction>
#include <QPushButton>

namespace {

class BedLookup : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        database.exec(QStringLiteral("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('01','一号楼')"));
        // The [合同N] column means different things by state: the reserved bed 2 holds enquiry
        // number 7, bed 4 holds contract number 010001, and bed 3 is in use with nobody written.
        database.exec(QStringLiteral(
            "insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[2床],[3床],[4床],[合同1],[合同2],[合同3],[合同4],[床位数])"
            " values ('01','一层','101','空闲','预约','使用','请假','','7','','010001',4)"));
        database.exec(
            QStringLiteral("insert into [咨询接待] ([编号],[老人],[性别],[年龄],[成分]) values (7,'钱七','女','78','干部')"));
        database.exec(QStringLiteral("insert into [老人信息] ([合同号],[姓名],[性别],[出生日期],[民族],[成分],[护理员]) "
                                     "values ('010001','张三','男','1942-06-01','汉族','工人','王芳')"));
    }
    QString lookup(int bed, const QString& state, const QString& occupant, const QDate& today)
    {
        return BedLookupText(wexarDMForm->mainADOC, QStringLiteral("101"), bed, state, occupant, today);
    }
};

TEST_F(BedLookup, TellsWhoLiesInABedOrReservedIt)
{
    const QDate today(2023, 6, 1);
    EXPECT_EQ(lookup(1, QStringLiteral("空闲"), QString(), today), QString());
    EXPECT_EQ(lookup(2, QStringLiteral("预约"), QStringLiteral("7"), today),
              QStringLiteral("床位号：101-2  预约\n钱七,女,78,干部"));
    // No enquiry 99 is stored, so the heading stays and the four joined fields come out empty,
    // leaving three commas.
    EXPECT_EQ(lookup(2, QStringLiteral("预约"), QStringLiteral("99"), today), QStringLiteral("床位号：101-2  预约\n,,,"));
    EXPECT_EQ(lookup(3, QStringLiteral("使用"), QString(), today), QStringLiteral("床位号：101-3  使用"));
    EXPECT_EQ(lookup(4, QStringLiteral("请假"), QStringLiteral("010001"), today),
              QStringLiteral("床位号：101-4  请假\n张三,男,80岁,汉族,工人\n护理员：王芳"));
    // Born on 1942-06-01, he is still 80 on 2023-06-01 and turns 81 in this text one day later.
    EXPECT_TRUE(
        lookup(4, QStringLiteral("使用"), QStringLiteral("010001"), QDate(2023, 6, 2)).contains(QStringLiteral(",81岁,")));
}

TEST_F(BedLookup, TheMenuCommandShowsTheMapAndABedClickTellsIt)
{
    bool shown = false;
    script.onModal = [&](QDialog* dialog) {
        shown = dialog == cwzlForm;
        EXPECT_EQ(wexarDMForm->ADODS_fjxx.recordCount(), 1);
        cwzlForm->DBGrid1CellClick(0, kRoomMapBedColumn1);     // free: nothing
        cwzlForm->DBGrid1CellClick(0, kRoomMapBedColumn1 + 2); // bed 3 in use, no contract
        cwzlForm->DBGrid1CellClick(0, 1);                      // not a bed
        cwzlForm->BitBtn1->click();
        return dialog->result();
    };
    mainForm->MenuItem(QStringLiteral("N13"))->trigger();
    EXPECT_TRUE(shown);
    // Exactly one message for three clicks shows that the free bed and column 1 stayed silent.
    EXPECT_EQ(script.texts(), QStringList{"床位号：101-3  使用"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_FALSE(wexarDMForm->ADODS_fjxx.isOpen()) << "关闭 closes the room list";
}

TEST_F(BedLookup, WithoutThePermissionNothingOpens)
{
    logInWith(QStringLiteral("乙"), {});
    mainForm->MenuItem(QStringLiteral("N13"))->trigger();
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行床位查询操作！"});
    EXPECT_TRUE(script.shown.isEmpty());
}

} // namespace
