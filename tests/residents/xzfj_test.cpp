/*
 * Drives the room picker against a test database, either through OpenRoomPicker or through the
 * resident record dialog. The picker is modal, so a test first stores a lambda in onShow under the
 * form's name; it runs while the form is up and plays the user. What the pick left behind in
 * lrxxForm, in the script's questions and messages and in the room table is then checked.
 */
#include "common/roommap.h"
#include "homedata/session.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/textwidth.h"
#include "tests/residents/lrxx_fixture.h"
#include "tests/support/fit_check.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class RoomPickerTest : public ResidentWindowsTest {
protected:
    void SetUp() override
    {
        ResidentWindowsTest::SetUp();
        addRooms();
    }
    // Opens the picker from the resident record dialog and clicks one cell.
    void pickFromRecordDialog(int row, int column)
    {
        // The lambda stays in onShow after this method returns, so row and column are captured by
        // value. It must be stored before the button click, which opens the picker.
        onShow["xzfjForm"] = [=] { xzfjForm->DBGrid1CellClick(row, column); };
        lrxxForm->BitBtn2Click();
    }
    // With all three fields empty this gives "||", so one comparison shows that nothing was
    // written.
    QString roomFields() const
    {
        return lrxxForm->Edit20->text() + "|" + lrxxForm->Edit21->text() + "|" + lrxxForm->Edit22->text();
    }
};

TEST_F(RoomPickerTest, ShowsOnlyTheBedColumnsOfTheLimit)
{
    // Bed n sits in column n + 4, so a limit of 2 leaves columns 5 and 6 visible and hides 7 to
    // 12.
    session::SetMaxBedsPerRoom(2);
    onShow["xzfjForm"] = [] {
        const ui::DBGrid* grid = xzfjForm->DBGrid1;
        ASSERT_EQ(grid->model()->columnCount(), 23);
        for (int c = 0; c < 23; ++c) {
            const bool shown = c <= 4 || c == 5 || c == 6 || c == 13;
            EXPECT_EQ(!grid->isColumnHidden(c), shown) << c;
        }
        // Wide enough for the header and every bed state, no wider than the layout's width in this
        // font (or the header's least section, which the style takes from the font's height).
        for (const auto& [column, design] : {std::pair{5, 35}, std::pair{6, 35}, std::pair{13, 150}}) {
            EXPECT_GE(grid->columnWidth(column), neededColumnWidth(grid, column, column != 13)) << column;
            EXPECT_LE(grid->columnWidth(column),
                      qMax(ui::scaledWidth(design, grid->font()), grid->horizontalHeader()->minimumSectionSize()))
                << column;
        }
        EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), "1床");
        EXPECT_EQ(xzfjForm->TreeView1->topLevelItemCount(), 1);
        EXPECT_EQ(xzfjForm->TreeView1->topLevelItem(0)->child(0)->text(0), "一层");
    };
    // The lambda clicks no cell, so the picker closes without a result.
    EXPECT_FALSE(OpenRoomPicker(1).has_value());
    EXPECT_EQ(script.shown, QStringList{"xzfjForm"});
    EXPECT_FALSE(wexarDMForm->ADODS_fjxx.isOpen());
}

TEST_F(RoomPickerTest, AFreeBedIsWrittenIntoTheRecordDialog)
{
    // A leftover number makes the later check for 0 meaningful: picking a free bed has to reset
    // it.
    lrxxForm->RevokeReservationId = 9;
    pickFromRecordDialog(0, 6);

    EXPECT_EQ(roomFields(), "东楼|101|2");
    EXPECT_EQ(lrxxForm->RevokeReservationId, 0);
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_FALSE(wexarDMForm->ADODS_fjxx.isOpen());
    // The pick only fills the dialog; the room table still has the bed as free.
    EXPECT_EQ(bed("101", 2), "空闲/");
}

TEST_F(RoomPickerTest, ClicksThatCannotPickChangeNothing)
{
    // Columns 0 and 2 lie before the bed columns and 13 after them; 6 is a bed column, but this
    // room lacks that bed.
    const int columns[] = {0, 2, 13, 6};
    for (int column : columns) {
        onShow["xzfjForm"] = [=] { xzfjForm->DBGrid1CellClick(1, column); }; // room 102 has no bed 2
        EXPECT_FALSE(OpenRoomPicker(1).has_value()) << column;
    }
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(roomFields(), "||");
}

TEST_F(RoomPickerTest, AReservedBedIsTakenOverOnlyAfterTheQuestion)
{
    database.exec("insert into [咨询接待] ([编号],[老人],[咨询日期]) values (12,'李奶奶','2024-03-05')");
    // For a reserved bed the contract column holds the number of the enquiry, here 12, which leads
    // to the name and date in the question.
    database.exec("update [房间信息] set [1床]='预约',[合同1]='12' where [房间]='101'");

    script.answers = {false};
    pickFromRecordDialog(0, 5);
    EXPECT_EQ(roomFields(), "||");
    EXPECT_EQ(lrxxForm->RevokeReservationId, 0);

    script.answers = {true};
    pickFromRecordDialog(0, 5);
    // Both attempts ask the same question, the refused one and the accepted one.
    EXPECT_EQ(script.questions, QStringList(2, "床位已被老人“李奶奶”于2024年3月5日预订，是否撤销？"));
    EXPECT_EQ(roomFields(), "东楼|101|1");
    EXPECT_EQ(lrxxForm->RevokeReservationId, 12);
}

TEST_F(RoomPickerTest, AReservationOfADeletedEnquiryAsksWithoutNameAndAFixedDate)
{
    // No enquiry 40 exists. No answer is scripted either, and the pick still goes through, so an
    // unscripted question counts as a yes.
    database.exec("update [房间信息] set [1床]='预约',[合同1]='40' where [房间]='102'");
    pickFromRecordDialog(1, 5);
    EXPECT_EQ(script.questions, QStringList{"床位已被老人“”于2010-01-01预订，是否撤销？"});
    EXPECT_EQ(lrxxForm->RevokeReservationId, 40);
}

TEST_F(RoomPickerTest, AnOccupiedBedOnlyTellsWhoLiesThere)
{
    database.exec("insert into [老人信息] ([合同号],[姓名],[性别],[出生日期],[民族],[成分]) "
                  "values ('010003','王大爷','男','1940-05-01','汉族','')");
    // Bed 1 names a contract and bed 2 has none, so the two clicks give a single message.
    database.exec("update [房间信息] set [1床]='请假',[合同1]='010003',[2床]='使用',[合同2]='' where [房间]='101'");
    pickFromRecordDialog(0, 5);
    pickFromRecordDialog(0, 6);
    EXPECT_EQ(script.texts(), QStringList{"王大爷,男,19400501,汉族,"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_EQ(roomFields(), "||");
}

TEST_F(RoomPickerTest, TheTreeFiltersByBuildingOrFloorAndTheNextOpeningShowsEveryRoom)
{
    // The apostrophe in the building's name would break a filter that put the name into its
    // condition unquoted.
    database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('02','O''Neil楼')");
    database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床]) values ('02','二层','201','空闲')");
    database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床]) values ('01','二层','103','空闲')");
    onShow["xzfjForm"] = [] {
        QTreeWidget* tree = xzfjForm->TreeView1;
        const db::Dataset& rooms = wexarDMForm->ADODS_fjxx;
        EXPECT_EQ(rooms.recordCount(), 4);
        tree->setCurrentItem(tree->topLevelItem(1));
        xzfjForm->TreeView1Click();
        EXPECT_EQ(rooms.recordCount(), 1);
        EXPECT_EQ(rooms.text("房间"), "201");
        // The first building's first floor holds 101 and 102; its room 103 is on the second floor
        // and drops out.
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        xzfjForm->TreeView1Click();
        EXPECT_EQ(rooms.recordCount(), 2);
    };
    OpenRoomPicker(2);
    EXPECT_EQ(xzfjForm->CallerCode, 2);

    onShow["xzfjForm"] = [] { EXPECT_EQ(wexarDMForm->ADODS_fjxx.recordCount(), 4); };
    OpenRoomPicker(1);
}

TEST_F(RoomPickerTest, DatabaseErrorsOfThePickerAreShownAndPickNothing)
{
    database.exec("update [房间信息] set [1床]='预约',[合同1]='12',[2床]='使用',[合同2]='010003' where [房间]='101'");
    for (int column : {5, 6}) {
        onShow["xzfjForm"] = [=] {
            // The table is renamed after the picker has loaded its rooms, so it is the lookup
            // behind the click that fails: enquiries for the reserved bed, residents for the
            // occupied one.
            wexarDMForm->mainADOC.execute(column == 5 ? "alter table [咨询接待] rename to [咨询接待x]"
                                                      : "alter table [老人信息] rename to [老人信息x]");
            xzfjForm->DBGrid1CellClick(0, column);
        };
        EXPECT_FALSE(OpenRoomPicker(1).has_value()) << column;
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error) << column;
    }
    EXPECT_TRUE(script.questions.isEmpty());

    script.messages.clear();
    // Now loading the rooms fails, and the form is not shown: the count stays at the two openings
    // of the loop.
    wexarDMForm->mainADOC.execute("alter table [房间信息] rename to [房间信息x]");
    EXPECT_FALSE(OpenRoomPicker(1).has_value());
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_EQ(script.shown.size(), 2);
    EXPECT_FALSE(wexarDMForm->ADODS_fjxx.isOpen());
}

} // namespace
