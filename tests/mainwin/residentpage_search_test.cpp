/*
 * Tests finding a resident on the resident page. Typing in Edit1 or pressing BitBtn1 opens the
 * list dataset and shows Panel3. Edit2 inside the panel searches again, and BitBtn14 or a double
 * click takes the current record, closes the list and fills the labels. Most checks read the list
 * through listedContracts(), because its order matters as well as its contents.
 */
#include "tests/mainwin/residentpage_fixture.h"

namespace {

class ResidentSearch : public ResidentPageTest {
protected:
    // Residents are added out of order on purpose, 035555 before 034444 for example, so that
    // insertion order cannot pass for the sorted one.
    void SetUp() override
    {
        ResidentPageTest::SetUp();
        // Each of the eight searched columns holds "01" once; the last two residents
        // hold it only in columns that are not searched.
        addResident("035555", "入住", {{"房间", "101"}});
        addResident("034444", "入住", {{"姓名", "王01"}});
        addResident("036666", "试住", {{"护理员", "护工01"}});
        addResident("037777", "退住", {{"楼宇", "01号楼"}});
        addResident("038888", "结算", {{"身份证号", "110101194001011234"}});
        addResident("039999", "请假", {{"户籍", "上海01区"}});
        addResident("042222", "试住", {{"手机", "13901234567"}});
        addResident("010001", "死亡");
        addResident("043333", "入住", {{"说明", "01"}, {"备注", "01"}});
        addResident("044444", "入住", {{"姓名", "O'Neil"}});
    }
};

TEST_F(ResidentSearch, TypingShowsTheResidentsWhoseSearchedColumnsContainTheTextInStateThenContractOrder)
{
    // The blanks around the text are dropped before the search, otherwise no column would match.
    page->Edit1->setText(" 01 ");

    EXPECT_FALSE(page->Panel3->isHidden());
    // States sort first: 试住, 入住, 请假, 结算, 退住, 死亡. Within a state the contract number decides, so
    // 034444 comes before 035555.
    EXPECT_EQ(listedContracts(), (QStringList{"036666", "042222", "034444", "035555", "039999", "038888", "037777", "010001"}));
    EXPECT_EQ(page->DBGrid1->model()->rowCount(), 8);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(ResidentSearch, AQuoteIsMatchedAsTyped)
{
    // Put into an SQL text unescaped, the quote would end the string and the query would fail with
    // a message.
    page->Edit1->setText("O'Neil");

    EXPECT_EQ(listedContracts(), QStringList{"044444"});
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(ResidentSearch, EmptyingTheBoxClosesTheListAndHidesThePanel)
{
    page->Edit1->setText("01");
    // Text made of blanks counts as empty.
    page->Edit1->setText("  ");

    EXPECT_TRUE(page->Panel3->isHidden());
    EXPECT_FALSE(wexarDMForm->ADODS_listlrxx.isOpen());
}

TEST_F(ResidentSearch, ThePanelsOwnBoxSearchesTheWholeOpenList)
{
    page->Edit1->setText("王01");
    ASSERT_EQ(listedContracts(), QStringList{"034444"});

    // The resident found is not among the results for 王01, so this box starts a new search over
    // everyone instead of narrowing the first.
    page->Edit2->setText("护工");
    EXPECT_EQ(listedContracts(), QStringList{"036666"});
    page->Edit2->clear();
    // Emptying this box lists all ten residents and keeps the panel open, whereas emptying Edit1
    // closes it.
    EXPECT_EQ(listedContracts().size(), 10);
    EXPECT_FALSE(page->Panel3->isHidden());

    // A new search in Edit1 also empties the panel's box, so the two never show conflicting texts.
    page->Edit1->setText("上海");
    EXPECT_TRUE(page->Edit2->text().isEmpty());
    EXPECT_EQ(listedContracts(), QStringList{"039999"});
}

TEST_F(ResidentSearch, BrowsingShowsEveryResidentAndCancelKeepsTheSelectedOne)
{
    select("035555");
    page->BitBtn1->click();
    EXPECT_FALSE(page->Panel3->isHidden());
    EXPECT_EQ(listedContracts().size(), 10);

    page->BitBtn20->click();
    EXPECT_TRUE(page->Panel3->isHidden());
    EXPECT_FALSE(wexarDMForm->ADODS_listlrxx.isOpen());
    EXPECT_EQ(page->Label25->text(), "035555");
}

TEST_F(ResidentSearch, TheListShowsItsColumnsAndColoursTheResidentsInTheHome)
{
    page->BitBtn1->click();
    ui::DBGrid* grid = page->DBGrid1;
    EXPECT_EQ(grid->columnWidth(0), 60);
    EXPECT_EQ(grid->columnWidth(1), 40);
    EXPECT_TRUE(grid->isColumnHidden(4)); // [媒介渠道]
    EXPECT_EQ(grid->columnWidth(19), 60); // [信仰]
    EXPECT_FALSE(grid->isColumnHidden(19));
    EXPECT_TRUE(grid->isColumnHidden(20)); // [身份证号] and every later column
    EXPECT_TRUE(grid->isColumnHidden(48));

    // Row 0 is on trial, the row of state order 5 has left.
    const QColor green(0, 128, 0);
    ASSERT_TRUE(grid->cellStyle(0, 2).has_value());
    EXPECT_EQ(grid->cellStyle(0, 2)->text, green);
    EXPECT_FALSE(grid->cellStyle(0, 3).has_value());
    // The row is looked up by contract number because its position depends on the sort order.
    const int left = listedContracts().indexOf("037777");
    EXPECT_FALSE(grid->cellStyle(left, 0).has_value());
}

TEST_F(ResidentSearch, ChoosingARowSelectsTheResidentAndClosesTheList)
{
    page->Edit1->setText("01");
    ASSERT_TRUE(wexarDMForm->ADODS_listlrxx.locate("合同号", "039999"));
    // The resident taken is the dataset's current record, set by locate(), not the row in the
    // signal: 039999 is in row 4 while the signal says 0.
    emit page->DBGrid1->cellDoubleClicked(0, 0);

    EXPECT_EQ(page->Label25->text(), "039999");
    EXPECT_EQ(page->Label28->text(), "请假");
    EXPECT_EQ(page->Label32->text(), "上海01区");
    EXPECT_TRUE(page->Edit1->text().isEmpty());
    EXPECT_TRUE(page->Panel3->isHidden());
    EXPECT_FALSE(wexarDMForm->ADODS_listlrxx.isOpen());
}

TEST_F(ResidentSearch, ChoosingFromAClosedOrEmptyListDoesNothing)
{
    // The first click meets a closed list, the second an open one without records. Neither may
    // select anyone, and the panel stays open for another try.
    page->BitBtn14->click();
    page->Edit1->setText("没有这个人");
    page->BitBtn14->click();

    EXPECT_TRUE(page->Label25->text().isEmpty());
    EXPECT_FALSE(page->Panel3->isHidden());
    EXPECT_TRUE(script.messages.isEmpty());
}

} // namespace
