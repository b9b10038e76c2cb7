/*
 * Works the building, floor and room pages of the settings window and checks tables, lists, tree
 * and messages together. The helpers press an add button, fill the editor and confirm; an accepted
 * entry becomes a row, a refused one leaves its message in script. Buildings must exist before
 * floors and floors before rooms, which is the order standardHome() follows. Bed states are
 * written by SQL, as these pages only lay beds out, and the tree filter decides which rooms the
 * list shows.
 */
#include "admin/facility.h"
#include "homedata/session.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "tests/admin/settings_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class FacilitySettings : public SettingsWindowTest {
protected:
    void addBuilding(const QString& code, const QString& name)
    {
        xtszForm->BitBtn1Click();
        lyszForm->Edit1->setText(code);
        lyszForm->Edit2->setText(name);
        lyszForm->BitBtn1Click();
    }
    void addFloor(int building, const QString& code, const QString& name)
    {
        xtszForm->BitBtn4Click();
        // building is the position in the combo box, not the code, so two buildings of the same
        // name can still be told apart.
        lcszForm->ComboBox1->setCurrentIndex(building);
        lcszForm->Edit1->setText(code);
        lcszForm->Edit2->setText(name);
        lcszForm->BitBtn1Click();
    }
    // Opens the room editor for adding in the first building and floor.
    void addRoom(const QString& room, const QString& beds, bool keepOpen = false)
    {
        xtszForm->BitBtn8Click();
        // The box decides whether a successful add closes the editor or leaves it ready for
        // another room. It is set on each call, so the outcome does not depend on the state the
        // editor opens with.
        fjszForm->CheckBox1->setChecked(keepOpen);
        fjszForm->Edit1->setText(room);
        fjszForm->Edit2->setText(beds);
        fjszForm->BitBtn1Click();
    }
    void setBed(const QString& room, int bed, const QString& state)
    {
        // A column name cannot be bound as a parameter, so the bed number is put into the text:
        // bed 7 gives [7床]. State and room are bound as values.
        database.exec(QStringLiteral("update [房间信息] set [%1床]=:zt where [房间]=:fj").arg(bed),
                      {{"zt", state}, {"fj", room}});
    }
    QStringList roomsShown()
    {
        // Reads the dataset behind the grid, so a filter set through the tree shortens the result
        // and the order is that of the list.
        QStringList rooms;
        const db::Dataset& list = wexarDMForm->ADODS_fjxx;
        for (int row = 0; row < list.recordCount(); ++row)
            rooms.append(list.valueAt(row, QStringLiteral("房间")).toString());
        return rooms;
    }
    int bedColumnsShown()
    {
        // Looks at all kBedSlots bed columns and counts those not hidden, so the result follows
        // the limit of beds per room and not the beds of one room.
        int shown = 0;
        for (int column = kFirstBedColumn; column < kFirstBedColumn + kBedSlots; ++column)
            shown += xtszForm->DBGrid3->isColumnHidden(column) ? 0 : 1;
        return shown;
    }
    void clickTree(QTreeWidgetItem* node)
    {
        // The filter handler reads the tree's selection, so the current item has to be set before
        // the call.
        xtszForm->TreeView1->setCurrentItem(node);
        xtszForm->FilterRoomsByTree();
    }
    // Two buildings with a floor each, room 101 of 4 beds in 东楼/一层.
    void standardHome()
    {
        open();
        addBuilding("A", "东楼");
        addBuilding("B", "西楼");
        addFloor(0, "A1", "一层");
        addFloor(1, "B1", "一层");
        addRoom("101", "4");
        // Cleared so that a test can compare the whole message list with what its own steps
        // produced.
        script.messages.clear();
    }
};

TEST_F(FacilitySettings, BuildingNeedsCodeAndNameAndAFreshCode)
{
    open();
    const struct {
        QString code, name, message;
    } cases[] = {
        {"  ", "东楼", "楼宇编号不能为空！"},
        {"A", " ", "楼宇名称不能为空！"},
    };
    for (const auto& c : cases) {
        xtszForm->BitBtn1Click();
        lyszForm->Edit1->setText(c.code);
        lyszForm->Edit2->setText(c.name);
        lyszForm->BitBtn1Click();
        EXPECT_EQ(script.lastText(), c.message);
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    }
    // The blanks are trimmed before storing, which is why the plain "A" further down is a repeat
    // of this code.
    addBuilding(" A ", "东楼");
    EXPECT_EQ(database.scalar("select [楼宇编号] from [楼宇信息]").toString(), "A");
    EXPECT_EQ(wexarDMForm->ADODS_lyxx.recordCount(), 1);
    EXPECT_EQ(xtszForm->TreeView1->topLevelItemCount(), 1);

    script.messages.clear();
    // Counting starts after the successful add above, so zero means that the refused entry left
    // the editor open.
    const auto closed = closings(lyszForm);
    addBuilding("A", "西楼");
    EXPECT_EQ(script.texts(), QStringList({"楼宇编号不能重复！"}));
    EXPECT_EQ(database.count("[楼宇信息]"), 1);
    EXPECT_EQ(*closed, 0);
}

TEST_F(FacilitySettings, ModifiedBuildingNameShowsInFloorAndRoomLists)
{
    standardHome();
    wexarDMForm->ADODS_lyxx.first();
    xtszForm->BitBtn2Click();
    // The code is locked while modifying, because floors and rooms carry it to name their
    // building.
    EXPECT_FALSE(lyszForm->Edit1->isEnabled());
    lyszForm->Edit2->setText("新东楼");
    lyszForm->BitBtn1Click();

    // Only the building was edited, yet the floor list, the room list and the tree must all show
    // the new name without a further open().
    EXPECT_EQ(wexarDMForm->ADODS_lcxx.valueAt(0, "楼宇名称").toString(), "新东楼");
    EXPECT_EQ(wexarDMForm->ADODS_fjxx.valueAt(0, "楼宇").toString(), "新东楼");
    EXPECT_EQ(xtszForm->TreeView1->topLevelItem(0)->text(0), "新东楼");
}

TEST_F(FacilitySettings, FloorCodesAreUniqueAcrossBuildings)
{
    standardHome();
    // A1 belongs to the first building, and neither another building nor another floor name makes
    // it free again.
    addFloor(1, "A1", "二层");
    EXPECT_EQ(script.texts(), QStringList({"楼层编号不能重复！"}));
    EXPECT_EQ(database.count("[楼层信息]"), 2);
}

TEST_F(FacilitySettings, ARepeatedBuildingNamePutsFloorsAndRoomsIntoTheChosenBuilding)
{
    open();
    addBuilding("A", "东楼");
    addBuilding("B", "东楼");
    // Both buildings are called 东楼, so a lookup by name would find A; position 1 must store B.
    addFloor(1, "B1", "一层");
    EXPECT_EQ(database.scalar("select [楼宇编号] from [楼层信息]").toString(), "B");

    xtszForm->BitBtn8Click();
    fjszForm->ComboBox1->setCurrentIndex(1);
    // Called by hand after the index is set, to refill the floor list for the chosen building.
    // Building A has no floor, so 一层 can only come from B.
    fjszForm->ComboBox1Change();
    EXPECT_EQ(fjszForm->ComboBox2->text(), "一层");
    fjszForm->CheckBox1->setChecked(false);
    fjszForm->Edit1->setText("201");
    fjszForm->BitBtn1Click();
    EXPECT_EQ(database.scalar("select [楼宇编号] from [房间信息]").toString(), "B");

    // Modifying shows the stored building, not the first of that name.
    wexarDMForm->ADODS_lcxx.first();
    xtszForm->BitBtn5Click();
    EXPECT_EQ(lcszForm->ComboBox1->currentIndex(), 1);
    wexarDMForm->ADODS_fjxx.first();
    xtszForm->BitBtn9Click();
    EXPECT_EQ(fjszForm->ComboBox1->currentIndex(), 1);
}

TEST_F(FacilitySettings, RoomEditorChecksItsFieldsInOrder)
{
    open();
    xtszForm->BitBtn8Click();
    // Without buildings there is nothing to choose, and both lists stand at -1. The room number is
    // filled in below, so the message is about the building alone.
    EXPECT_EQ(fjszForm->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(fjszForm->ComboBox2->currentIndex(), -1);
    fjszForm->Edit1->setText("101");
    fjszForm->BitBtn1Click();
    EXPECT_EQ(script.lastText(), "所属楼宇不能为空！");

    addBuilding("A", "东楼");
    // The editor is opened again so that its list takes in the new building, which still has no
    // floor.
    xtszForm->BitBtn8Click();
    fjszForm->BitBtn1Click();
    EXPECT_EQ(script.lastText(), "所属楼层不能为空！");

    addFloor(0, "A1", "一层");
    // 0 and 9 lie just outside the range of 1 to 8. Too few beds is reported as an error, too many
    // as a warning.
    const struct {
        QString room, beds, message;
        ui::Icon icon;
    } cases[] = {
        {" ", "2", "房间号不能为空！", ui::Icon::Error},
        {"101", "0", "房间床位数最少是1！", ui::Icon::Error},
        {"101", "9", "房间床位数最多是8，如有特殊需求请和开发商联系！", ui::Icon::Warning},
    };
    for (const auto& c : cases) {
        addRoom(c.room, c.beds);
        EXPECT_EQ(script.lastText(), c.message);
        EXPECT_EQ(script.lastIcon(), c.icon);
    }
    EXPECT_EQ(database.count("[房间信息]"), 0);

    // An empty bed count is accepted and stored as 1, unlike a typed 0.
    addRoom("101", "");
    EXPECT_EQ(database.scalar("select [床位数] from [房间信息]").toInt(), 1);
    script.messages.clear();
    // A different bed count does not make it a different room; the number alone decides.
    addRoom("101", "2");
    EXPECT_EQ(script.texts(), QStringList({"房间号不能重复！"}));
    EXPECT_EQ(database.count("[房间信息]"), 1);
}

TEST_F(FacilitySettings, RoomNumbersAreUniqueAcrossBuildings)
{
    standardHome();
    xtszForm->BitBtn8Click();
    fjszForm->ComboBox1->setCurrentIndex(1);
    // The floor list must follow the second building, or the floor check could answer before the
    // repeated number is noticed.
    fjszForm->ComboBox1Change();
    fjszForm->Edit1->setText("101");
    fjszForm->BitBtn1Click();
    EXPECT_EQ(script.texts(), QStringList({"房间号不能重复！"}));
}

TEST_F(FacilitySettings, KeepAddingLeavesTheEditorOpenForTheNextRoom)
{
    standardHome();
    database.exec("insert into [房间类型] ([内容]) values ('单人间'),('双人间')");
    xtszForm->BitBtn8Click();
    // Connected after the editor was opened; opening returns at once and does not count as a
    // closing.
    const auto closed = closings(fjszForm);
    fjszForm->ComboBox3->setCurrentIndex(1);
    fjszForm->CheckBox1->setChecked(true);
    fjszForm->Edit1->setText("102");
    fjszForm->Edit2->setText("3");
    fjszForm->Edit3->setText("朝南");
    fjszForm->BitBtn1Click();

    EXPECT_EQ(script.texts(), QStringList({"房间号：102已添加成功！"}));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    // Only the number is emptied for the next room; type, beds and note stay as typed.
    EXPECT_TRUE(fjszForm->Edit1->text().isEmpty());
    EXPECT_EQ(*closed, 0);
    EXPECT_EQ(fjszForm->ComboBox3->text(), "双人间");
    EXPECT_EQ(fjszForm->Edit2->text(), "3");
    EXPECT_EQ(fjszForm->Edit3->text(), "朝南");
    EXPECT_EQ(roomsShown(), QStringList({"101", "102"}));

    fjszForm->CheckBox1->setChecked(false);
    fjszForm->Edit1->setText("103");
    fjszForm->BitBtn1Click();
    EXPECT_EQ(*closed, 1);
    // group_concat skips nulls, so the leading comma shows that room 101 holds an empty type and
    // not null. Room 103 took over the type kept from 102.
    EXPECT_EQ(joined("select [类型] as v from [房间信息] order by [房间]"), ",双人间,双人间");
}

TEST_F(FacilitySettings, MoreBedsThanTheLimitRaiseItAndTheGridShowsThem)
{
    standardHome();
    EXPECT_EQ(bedColumnsShown(), 4);

    // Six beds exceed the limit of 4, so the session value, the stored parameter and the visible
    // columns must all rise to 6.
    addRoom("102", "6");
    EXPECT_EQ(session::MaxBedsPerRoom(), 6);
    EXPECT_EQ(database.scalar("select [最多床位] from [系统参数]").toInt(), 6);
    EXPECT_EQ(bedColumnsShown(), 6);

    // A smaller room leaves the limit alone; it only grows when rooms are added.
    addRoom("103", "2");
    EXPECT_EQ(session::MaxBedsPerRoom(), 6);
    EXPECT_EQ(database.scalar("select [最多床位] from [系统参数]").toInt(), 6);
}

TEST_F(FacilitySettings, ModifyingARoomRelaysItsBeds)
{
    standardHome();
    database.exec("insert into [房间类型] ([内容]) values ('单人间')");
    // 套间 is missing from the type dictionary, so the editor cannot select it, and saving replaces
    // it with an empty type.
    database.exec("update [房间信息] set [类型]='套间'");
    wexarDMForm->ADODS_fjxx.first();
    xtszForm->BitBtn9Click();
    EXPECT_FALSE(fjszForm->Edit1->isEnabled());
    EXPECT_TRUE(fjszForm->CheckBox1->isHidden());
    EXPECT_EQ(fjszForm->Edit2->text(), "4");
    EXPECT_EQ(fjszForm->ComboBox2->text(), "一层");
    EXPECT_EQ(fjszForm->ComboBox3->currentIndex(), -1); // a type no longer in the dictionary

    fjszForm->Edit2->setText("2");
    fjszForm->BitBtn1Click();
    // Two beds are laid out as 空闲; beds 3 and 4 and the type are empty strings, which leaves the
    // three slashes at the end. A single null would turn the whole value into null.
    EXPECT_EQ(joined("select [1床]||'/'||[2床]||'/'||[3床]||'/'||[4床]||'/'||[类型] as v from [房间信息]"), "空闲/空闲///");
    EXPECT_EQ(fjszForm->result(), QDialog::Accepted);
}

TEST_F(FacilitySettings, ARoomWithAnyBedInUseCanNeitherBeModifiedNorDeleted)
{
    standardHome();
    addRoom("102", "8");
    // The limit drops back to 4 while room 102 keeps 8 beds. Bed 7 then lies beyond the limit, but
    // being in use it must still block both buttons.
    session::SetMaxBedsPerRoom(4);
    setBed("102", 7, "请假");
    xtszForm->LoadRoomGrid();
    // Placed after the reload, so that the buttons act on room 102.
    wexarDMForm->ADODS_fjxx.locate("房间", "102");

    // Emptied beforehand: if it is still empty after the click, the editor was not filled for the
    // refused room.
    fjszForm->Edit1->clear();
    xtszForm->BitBtn9Click();
    EXPECT_EQ(script.texts(), QStringList({"该房间有床位正在使用，不能修改！"}));
    EXPECT_EQ(fjszForm->Edit1->text(), "");
    xtszForm->BitBtn10Click();
    EXPECT_EQ(script.lastText(), "该房间有床位正在使用，不能删除！");
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count("[房间信息]"), 2);

    wexarDMForm->ADODS_fjxx.locate("房间", "101");
    // The free room can go, but only the second click is confirmed.
    script.answers = {false, true};
    xtszForm->BitBtn10Click();
    EXPECT_EQ(database.count("[房间信息]"), 2);
    xtszForm->BitBtn10Click();
    EXPECT_EQ(script.questions, QStringList({"确定删除该房间吗？", "确定删除该房间吗？"}));
    EXPECT_EQ(roomsShown(), QStringList({"102"}));
}

TEST_F(FacilitySettings, ABuildingWithABedInUseCannotBeDeleted)
{
    standardHome();
    addRoom("102", "4");
    // Both rooms have a bed taken, and the message names 102, whose bed 2 comes before bed 3 of
    // room 101. A reservation blocks the building just as a bed in use does.
    setBed("102", 2, "预约");
    setBed("101", 3, "使用");
    wexarDMForm->ADODS_lyxx.first();

    xtszForm->BitBtn3Click();
    EXPECT_EQ(script.texts(), QStringList({"该楼宇中有房间“102”正在使用，不能删除！"}));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count("[楼宇信息]"), 2);
}

TEST_F(FacilitySettings, DeletingAFreeBuildingAsksAndTakesItsFloorsAndRooms)
{
    standardHome();
    wexarDMForm->ADODS_lyxx.first();

    // One answer is scripted. The second click finds none left, and the question then counts as
    // confirmed.
    script.answers = {false};
    xtszForm->BitBtn3Click();
    EXPECT_EQ(script.questions, QStringList({"此楼宇所属的楼层及房间信息将一起删除！真的要删除吗？"}));
    EXPECT_EQ(database.count("[楼宇信息]"), 2);
    EXPECT_EQ(database.count("[房间信息]"), 1);

    xtszForm->BitBtn3Click();
    // Building B and its floor must survive; the datasets are compared too, since the lists have
    // to follow the tables.
    EXPECT_EQ(joined("select [楼宇编号] as v from [楼宇信息]"), "B");
    EXPECT_EQ(joined("select [楼层编号] as v from [楼层信息]"), "B1");
    EXPECT_EQ(database.count("[房间信息]"), 0);
    EXPECT_EQ(wexarDMForm->ADODS_lyxx.recordCount(), 1);
    EXPECT_EQ(wexarDMForm->ADODS_lcxx.recordCount(), 1);
    EXPECT_EQ(wexarDMForm->ADODS_fjxx.recordCount(), 0);
}

TEST_F(FacilitySettings, DeletingAFloorKeepsItsRooms)
{
    standardHome();
    wexarDMForm->ADODS_lcxx.first();
    xtszForm->BitBtn6Click();
    EXPECT_EQ(script.questions, QStringList({"确定删除该楼层吗？"}));
    EXPECT_EQ(joined("select [楼层编号] as v from [楼层信息]"), "B1");
    // Unlike a building, a floor goes alone: room 101 stays and still carries the floor's name.
    EXPECT_EQ(joined("select [楼层] as v from [房间信息]"), "一层");
    EXPECT_EQ(wexarDMForm->ADODS_lcxx.recordCount(), 1);
}

TEST_F(FacilitySettings, TheTreeFiltersTheRoomsAndTheFilterOutlivesReloads)
{
    standardHome();
    addFloor(0, "A2", "二层");
    xtszForm->BitBtn8Click();
    // The editor opens on the first building, so its second floor can be chosen without refilling
    // the list.
    fjszForm->ComboBox2->setCurrentIndex(1);
    fjszForm->CheckBox1->setChecked(false);
    fjszForm->Edit1->setText("121");
    fjszForm->BitBtn1Click();
    xtszForm->BitBtn8Click();
    fjszForm->ComboBox1->setCurrentIndex(1);
    fjszForm->ComboBox1Change();
    fjszForm->Edit1->setText("201");
    fjszForm->BitBtn1Click();

    QTreeWidgetItem* east = xtszForm->TreeView1->topLevelItem(0);
    ASSERT_EQ(east->childCount(), 2);
    // A floor node narrows the list to that floor, a building node to all floors of the building;
    // 201 in the other building stays out of both.
    clickTree(east->child(1));
    EXPECT_EQ(roomsShown(), QStringList({"121"}));
    clickTree(east);
    EXPECT_EQ(roomsShown(), QStringList({"101", "121"}));

    // Adding reloads the list. 111 appears in number order and 201 is still missing, so the
    // building filter was kept.
    addRoom("111", "2");
    EXPECT_EQ(roomsShown(), QStringList({"101", "111", "121"}));
}

TEST_F(FacilitySettings, NamesWithQuotesFilterAsTheyStand)
{
    open();
    // The apostrophes would end a quoted text early if the names went into a filter expression
    // unescaped.
    addBuilding("A", "O'Neil楼");
    addFloor(0, "A1", "1'层");
    addRoom("101", "1");
    addBuilding("B", "西楼");

    clickTree(xtszForm->TreeView1->topLevelItem(0)->child(0));
    EXPECT_EQ(roomsShown(), QStringList({"101"}));
    // The second building has no rooms, which shows that the filter compares names and does not
    // simply let everything through.
    clickTree(xtszForm->TreeView1->topLevelItem(1));
    EXPECT_TRUE(roomsShown().isEmpty());
}

TEST_F(FacilitySettings, BedCellsTakeTheColourOfTheirState)
{
    standardHome();
    setBed("101", 1, "使用");
    setBed("101", 2, "预约");
    setBed("101", 3, "请假");
    xtszForm->LoadRoomGrid();

    // In bed order: red for 使用, blue for 预约, purple for 请假, and green for bed 4, which was left
    // free.
    const QColor expected[] = {{255, 0, 0}, {0, 0, 255}, {128, 0, 128}, {0, 128, 0}};
    for (int bed = 0; bed < 4; ++bed) {
        const std::optional<ui::CellStyle> style = xtszForm->DBGrid3->cellStyle(0, kFirstBedColumn + bed);
        // Asserted, as reading an empty optional below would be undefined.
        ASSERT_TRUE(style.has_value());
        EXPECT_EQ(style->background, expected[bed]);
        EXPECT_EQ(style->text, QColor(Qt::white));
    }
    EXPECT_FALSE(xtszForm->DBGrid3->cellStyle(0, 2).has_value());
}

TEST_F(FacilitySettings, ClosingSwitchesTheRoomFilterOffForTheNextVisit)
{
    standardHome();
    // The filter on the empty building hides the only room. If it outlived closing, the next visit
    // would start with an empty list.
    clickTree(xtszForm->TreeView1->topLevelItem(1));
    EXPECT_TRUE(roomsShown().isEmpty());
    xtszForm->BitBtn12Click();
    EXPECT_FALSE(wexarDMForm->ADODS_fjxx.isOpen());
    EXPECT_FALSE(wexarDMForm->ADODS_fjxx.filtered());

    open();
    EXPECT_EQ(roomsShown(), QStringList({"101"}));
}

} // namespace
