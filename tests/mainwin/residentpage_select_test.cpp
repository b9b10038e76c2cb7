/*
 * Covers what the resident page shows once a resident is selected: the labels, the remarks, the
 * buttons his state allows and the records on each tab. It also covers the page with nobody
 * selected, at the start and after clearing. Two suites are parameterised, one over states and one
 * over tab layouts, so a new state or a changed column is a matter of one more or one altered
 * case. Label, button and column numbers are part of what is tested, because the tests find the
 * widgets by those names and positions.
 */
#include "tests/mainwin/residentpage_fixture.h"

#include <QTabWidget>

namespace {

using ResidentSelection = ResidentPageTest;

TEST_F(ResidentSelection, TheParticularsFillTheLabelsAndTheRemarksTheMemo)
{
    addResident("010001", "入住",
                {{"姓名", "王大爷"},
                 {"出生日期", "1940-05-06"},
                 {"手机", "139"},
                 {"入住日期", "2024-01-02"},
                 {"身份证号", "110"},
                 {"户籍", "北京"},
                 {"自理情况", "自理"},
                 {"脉搏", "72"},
                 {"血压", "120/80"},
                 {"过敏药物", "青霉素"},
                 {"主要疾病", "高血压"},
                 {"主治医师", "李医生"},
                 {"现在病史", "无"},
                 {"医院电话", "120"},
                 {"饮食特点", "清淡"},
                 {"特殊要求", "安静"},
                 {"异常表现", "夜醒"},
                 {"护理级别", "一级"},
                 {"护理员", "刘护工"},
                 {"楼宇", "东楼"},
                 {"房间", "101"},
                 {"床位", "2"},
                 {"说明", "长住"},
                 {"备注", "爱下棋"},
                 {"最后缴费时间", "2024-04-01"}});
    select("010001");

    // Entry i belongs to Label25 + i, so the order matters: the 23 values fill Label25 to Label47.
    // The place in Label46 is put together from building, room and bed.
    const QStringList expected{"010001", "王大爷", "1940-05-06", "入住",   "139",    "2024-01-02",   "110", "北京",
                               "自理",   "72",     "120/80",     "青霉素", "高血压", "李医生",       "无",  "120",
                               "清淡",   "安静",   "夜醒",       "一级",   "刘护工", "东楼 101-2床", "长住"};
    for (int i = 0; i < expected.size(); ++i) {
        const QString name = QStringLiteral("Label%1").arg(25 + i);
        EXPECT_EQ(page->findChild<QLabel*>(name)->text(), expected[i]) << name.toStdString();
    }
    EXPECT_EQ(page->Memo1->toPlainText(), "爱下棋");
    // Label36 holds the drug allergy, entry 11 above, and stands out in red; Label26 is the name.
    EXPECT_TRUE(page->Label36->styleSheet().contains("red"));
    EXPECT_TRUE(page->Label26->styleSheet().contains("blue"));
}

TEST_F(ResidentSelection, AResidentWithoutABuildingOrDatesShowsThemEmpty)
{
    addResident("010001", "休假", {{"房间", "101"}, {"床位", "1"}});
    select("010001");

    // Without a building the whole place stays empty, although room and bed are set; a bare 101-1床
    // would not say where it is.
    EXPECT_EQ(page->Label46->text(), "");
    EXPECT_EQ(page->Label27->text(), "");
    EXPECT_EQ(page->Label30->text(), "");
}

// One state and the buttons it leaves enabled. The list must be in the order of kSwitched, as
// enabledAmong() keeps that order and the comparison is sensitive to it.
struct StateCase {
    const char* state;
    bool initialFeesPaid;
    QList<int> enabled;
};

class ResidentStateButtons : public ResidentPageTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ResidentStateButtons, TheStateEnablesExactlyItsButtons)
{
    const StateCase& c = GetParam();
    addResident("010001", c.state, {{"初始费", c.initialFeesPaid ? 1 : 0}});
    select("010001");

    // Compares the complete list, so a button that is wrongly on fails the test just as one that
    // is wrongly off.
    EXPECT_EQ(enabledAmong(kSwitched), c.enabled);
    // The print buttons of the fees-due and bank tabs and the bank button are never switched.
    EXPECT_EQ(enabledAmong({4, 7, 19}), (QList<int>{4, 7, 19}));
}

// The tab buttons shared by 试住 and the states in the home, without the leave buttons 8 to 11: a
// resident on trial cannot go on leave.
const QList<int> kRecordTabsButLeave{34, 35, 36, 37, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25};

// For 试住 the initial fees decide about button 1, which is on while they are unpaid. 请假 loses 5 and
// 8 compared with 入住. 结算 leaves just button 6, and 死亡, 休假 and 作废 leave none.
INSTANTIATE_TEST_SUITE_P(States, ResidentStateButtons,
                         ::testing::Values(StateCase{"试住", false, QList<int>{1, 2, 5} + kRecordTabsButLeave},
                                           StateCase{"试住", true, QList<int>{2, 5} + kRecordTabsButLeave},
                                           StateCase{"入住", false, {3,  5,  34, 35, 36, 37, 8,  9,  10, 11, 12,
                                                                     13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25}},
                                           StateCase{"请假", true, {3,  34, 35, 36, 37, 9,  10, 11, 12, 13,
                                                                    14, 15, 16, 17, 20, 21, 22, 23, 24, 25}},
                                           StateCase{"结算", true, {6}}, StateCase{"死亡", false, {}},
                                           StateCase{"休假", false, {}}, StateCase{"作废", false, {}}));

TEST_F(ResidentSelection, EveryRecordTabShowsTheResidentsRecordsNewestFirst)
{
    addResident("010001", "入住");
    addResident("010002", "入住");
    // Both residents get the same records, so a tab that forgot to filter by contract number would
    // show too many rows.
    for (const char* contract : {"010001", "010002"}) {
        const db::Params p{{"hth", QString(contract)}};
        database.exec("insert into [老人特殊服务] ([合同号],[服务日期],[服务项目]) values (:hth,'2024-03-01','理发')", p);
        database.exec("insert into [老人请假] ([合同号],[报假日期]) values (:hth,'2024-02-01')", p);
        database.exec("insert into [老人护理] ([合同号],[日期]) values (:hth,'2024-03-02')", p);
        database.exec("insert into [老人事故] ([合同号],[时间]) values (:hth,'2024-03-03 08:00:00')", p);
        database.exec("insert into [老人现金记账] ([合同号],[类型],[收款日期]) values (:hth,'现金记账','2024-03-04')", p);
        database.exec("insert into [老人初始费] ([合同号],[编码],[项目],[有效]) values (:hth,'01','押金',1)", p);
        database.exec("insert into [老人缴费明细] ([合同号],[日期]) values (:hth,'2024-03-05')", p);
        database.exec("insert into [老人亲属] ([合同号],[姓名]) values (:hth,'张一')", p);
        database.exec("insert into [老人银行明细] ([合同号],[操作时间]) values (:hth,'2024-03-06 09:00:00')", p);
    }
    // Added last but dated later than the 理发 entry, so it has to come first when the newest record
    // leads.
    database.exec("insert into [老人特殊服务] ([合同号],[服务日期],[服务项目]) values ('010001','2024-03-10','洗澡')");
    // Only the cash book's own entries show on its tab.
    database.exec("insert into [老人现金记账] ([合同号],[类型],[收款日期]) values ('010001','月结缴费','2024-03-04')");
    select("010001");

    for (ResidentTab tab : kRecordTabs) {
        // Special services has two records for 010001. The other tabs have one, including the cash
        // book, where the 月结缴费 entry is left out.
        const int expected = tab == ResidentTab::SpecialServices ? 2 : 1;
        EXPECT_EQ(page->TabGrid(tab)->model()->rowCount(), expected) << residentTabLayout(tab).caption;
    }
    EXPECT_EQ(wexarDMForm->ADOQ_maintsfw.valueAt(0, "服务项目").toString(), "洗澡");
}

// Expected layout of one tab. The hidden columns are listed completely, the widths only as
// samples; columns count from zero.
struct LayoutCase {
    ResidentTab tab;
    const char* grid;
    QList<int> hidden;
    QList<std::pair<int, int>> widths; // column, width
};

class ResidentTabLayouts : public ResidentPageTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ResidentTabLayouts, ColumnsArePlacedByPosition)
{
    const LayoutCase& c = GetParam();
    addResident("010001", "入住");
    select("010001");

    ui::DBGrid* grid = page->findChild<ui::DBGrid*>(c.grid);
    // The grid found by name must be the one the page assigns to the tab. The assertion ends the
    // test before a wrong or missing grid is used.
    ASSERT_EQ(grid, page->TabGrid(c.tab));
    QList<int> hidden;
    // The tabs have no records here, but their open queries still supply the columns, so the
    // layout can be checked without any data.
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        if (grid->isColumnHidden(column))
            hidden.append(column);
    EXPECT_EQ(hidden, c.hidden);
    for (const auto& [column, width] : c.widths)
        EXPECT_EQ(grid->columnWidth(column), width) << column;
}

// The numbers are positions in each tab's query. Adding or moving a column there shifts them, and
// the layout in the page has to change along with these cases.
INSTANTIATE_TEST_SUITE_P(
    Tabs, ResidentTabLayouts,
    ::testing::Values(LayoutCase{ResidentTab::SpecialServices, "DBGrid3", {0, 1}, {{2, 70}, {5, 120}, {11, 70}}},
                      LayoutCase{ResidentTab::Leave, "DBGrid4", {0, 1, 4, 5, 9}, {{2, 70}, {10, 180}, {14, 70}}},
                      LayoutCase{ResidentTab::Nursing, "DBGrid5", {0, 1}, {{2, 90}, {5, 386}}},
                      LayoutCase{ResidentTab::Incidents, "DBGrid6", {0, 1}, {{4, 125}, {6, 400}}},
                      LayoutCase{ResidentTab::CashBook,
                                 "DBGrid11",
                                 {0, 1, 2, 3, 5, 9, 10, 12, 13, 14, 15},
                                 {{4, 90}, {8, 134}, {11, 90}, {16, 300}}},
                      LayoutCase{ResidentTab::InitialFees, "DBGrid7", {0}, {{1, 90}, {2, 130}, {6, 324}}},
                      LayoutCase{ResidentTab::Payments, "DBGrid8", {0, 1, 10}, {{2, 70}, {8, 65}, {9, 317}}},
                      LayoutCase{ResidentTab::Relatives, "DBGrid9", {0, 1}, {{2, 80}, {8, 153}}},
                      LayoutCase{ResidentTab::Bank, "DBGrid10", {0, 1}, {{3, 75}, {11, 125}}}));

TEST_F(ResidentSelection, TheInitialFeeGridDrawsItsYesNoColumnsAsCheckBoxes)
{
    addResident("010001", "入住");
    select("010001");
    const ui::DatasetModel* model = page->DBGrid7->datasetModel();
    EXPECT_TRUE(model->isYesNo(3));
    EXPECT_TRUE(model->isYesNo(5));
    // Column 4 lies between the two yes/no columns and stays ordinary, and another tab's grid is
    // not affected by the setting.
    EXPECT_FALSE(model->isYesNo(4));
    EXPECT_FALSE(page->DBGrid3->datasetModel()->isYesNo(4));
}

TEST_F(ResidentSelection, TheTabsComeInTheirOrder)
{
    QStringList captions;
    for (int i = 0; i < page->PageControl1->count(); ++i)
        captions.append(page->PageControl1->tabText(i));
    EXPECT_EQ(captions, (QStringList{"待收费用", "特殊服务", "请假管理", "护理记录", "事故记录", "现金记账", "入住初始费",
                                     "缴费情况", "亲属信息", "老人银行", "备注信息"}));
    EXPECT_EQ(page->PageControl1->currentIndex(), 0);
}

TEST_F(ResidentSelection, ClearingEmptiesThePageAndEnablesEveryButton)
{
    // 结算 enables one button only, so the check for all buttons below proves that clearing switches
    // the others back on.
    addResident("010001", "结算", {{"姓名", "王大爷"}, {"备注", "x"}, {"出院日期", "2024-03-10"}});
    database.exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001','张一')");
    select("010001");
    // Makes sure there is a record to clear; otherwise the empty grid below would prove nothing.
    ASSERT_EQ(page->DBGrid9->model()->rowCount(), 1);

    page->BitBtn4->click();

    for (int n = 25; n <= 47; ++n)
        EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("Label%1").arg(n))->text().isEmpty()) << n;
    EXPECT_TRUE(page->Label50->text().isEmpty());
    EXPECT_TRUE(page->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(enabledAmong(kSwitched), kSwitched);
    EXPECT_EQ(database.count("[临时缴费明细1]"), 0);
    // Clearing removes the rows but keeps the columns, so the grids still show their headings.
    for (ResidentTab tab : kRecordTabs) {
        EXPECT_EQ(page->TabGrid(tab)->model()->rowCount(), 0);
        EXPECT_GT(page->TabGrid(tab)->model()->columnCount(), 0);
    }
    EXPECT_EQ(page->DBGrid2->model()->rowCount(), 0);
    EXPECT_EQ(page->DBGrid2->model()->columnCount(), 7);

    // With nobody selected there is no contract number to save the remarks under, so the button,
    // which is never disabled, has to refuse by itself.
    page->SpeedButton18->click();
    EXPECT_EQ(script.lastText(), "请首先选择老人！");
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
}

TEST_F(ResidentSelection, TheWindowStartsWithAnEmptyPage)
{
    EXPECT_TRUE(page->Panel3->isHidden());
    EXPECT_EQ(enabledAmong(kSwitched), kSwitched);
    for (ResidentTab tab : kRecordTabs) {
        // The queries are already open at the start, without rows, as after clearing.
        EXPECT_TRUE(residentTabQuery(tab).isOpen());
        EXPECT_EQ(page->TabGrid(tab)->model()->rowCount(), 0);
    }
}

TEST_F(ResidentSelection, RemarksAreSavedWithoutTheirBlanks)
{
    addResident("010001", "入住", {{"备注", "旧"}});
    select("010001");
    // Blanks and the line break at both ends are removed before saving; the text between them is
    // kept.
    page->Memo1->setPlainText("  喜欢安静 \n");

    page->SpeedButton18->click();

    EXPECT_EQ(database.scalar("select [备注] from [老人信息]").toString(), "喜欢安静");
    EXPECT_EQ(script.texts(), QStringList{"老人备注信息保存成功！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
}

TEST_F(ResidentSelection, RemarksOfAResidentNoLongerStoredAreNotReportedAsSaved)
{
    addResident("010001", "入住");
    select("010001");
    // The page still shows the resident, but the update now finds no row. Success may be reported
    // only when a row was changed, so no message is expected.
    database.exec("delete from [老人信息]");

    page->SpeedButton18->click();

    EXPECT_TRUE(script.messages.isEmpty());
}

} // namespace
