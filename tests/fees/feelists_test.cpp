/*
 * Drives the four fee list windows as a user would and checks their look, their permissions and
 * the settlements started from them. The tests insert residents, open a list with OpenFromMenu,
 * press its pay button and then look at what the dialog held, at the residents still listed and at
 * the tables. whenDialogShows decides beforehand whether the dialog is saved or abandoned, so it
 * must be called before the button is pressed. Today is 15 March 2024 throughout, and the expected
 * dates and amounts depend on it.
 */
#include "fees/byjjf.h"
#include "fees/fyjs.h"
#include "fees/rzjf.h"
#include "fees/tzjk.h"
#include "tests/fees/feelist_fixtures.h"

#include <QAction>
#include <QPushButton>

namespace {

// What one window is expected to look like. `green` tells whether columns 0 and 2 are drawn with
// green text.
struct ListLook {
    const char* name;
    const char* caption;
    QSize size;
    const char* payButton;
    const char* payCaption;
    const char* closeButton;
    bool green;
};

// The order matters: the layout test reads its expected contracts by the same index.
const ListLook kLists[] = {
    {"byjjfForm", "入住初始费用", {792, 486}, "BitBtn1", "缴费", "BitBtn2", true},
    {"rzjfForm", "入住缴费", {792, 486}, "BitBtn1", "缴费", "BitBtn2", true},
    {"fyjsForm", "费用结算及续费", {852, 566}, "BitBtn3", "月结", "BitBtn4", true},
    {"tzjkForm", "退住结款", {792, 486}, "BitBtn1", "结算", "BitBtn2", false},
};

// The created windows in the order of kLists.
RecordListForm* window(const ListLook& look)
{
    // The forms are looked up when a test runs, because they don't exist yet when kLists is
    // initialised. The names must match the object names, or the result is null.
    for (RecordListForm* list : std::initializer_list<RecordListForm*>{byjjfForm, rzjfForm, fyjsForm, tzjkForm})
        if (list->objectName() == QLatin1String(look.name))
            return list;
    return nullptr;
}

TEST_F(FeeListTest, EachListShowsItsResidentsWithTheResidentLayout)
{
    addFeeResident("010001", "试住");
    addFeeResident("010002", "入住");
    addFeeResident("010003", "结算", {{"出院日期", "2024-03-10"}});
    // The trial resident belongs to the first two lists, since both initial fees and the admission
    // payment concern him. The others appear in one list each.
    const QStringList expected[] = {{"010001"}, {"010001"}, {"010002"}, {"010003"}};
    for (int i = 0; i < 4; ++i) {
        const ListLook& look = kLists[i];
        RecordListForm* list = window(look);
        list->OpenFromMenu();
        EXPECT_EQ(list->objectName(), look.name);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(look.caption));
        EXPECT_EQ(list->size(), look.size) << look.name;
        EXPECT_EQ(list->NamedButton(QLatin1String(look.payButton))->text(), QString::fromUtf8(look.payCaption));
        EXPECT_EQ(list->NamedButton(QLatin1String(look.closeButton))->text(), "关闭");
        EXPECT_EQ(listed(list), expected[i]) << look.name;
        // The first 24 columns of [老人信息]; the rest stay readable.
        EXPECT_EQ(list->DBGrid1->columnWidth(21), 150) << look.name;
        // Columns count from 0, so 24 is the twenty-fifth and the first one hidden.
        EXPECT_TRUE(list->DBGrid1->isColumnHidden(24)) << look.name;
        // Columns 10 and 11 hold the monthly fee and the day rate; both must show two decimals,
        // even for a round 1000.
        EXPECT_EQ(list->DBGrid1->model()->index(0, 10).data().toString(), "1000.00") << look.name;
        EXPECT_EQ(list->DBGrid1->model()->index(0, 11).data().toString(), "33.33") << look.name;
        for (int column : {0, 2}) {
            // An unstyled cell gives an empty optional, so its presence alone is compared with
            // `green` before the colour is looked at.
            const std::optional<ui::CellStyle> style = list->DBGrid1->cellStyle(0, column);
            EXPECT_EQ(style.has_value(), look.green) << look.name;
            if (style) {
                EXPECT_EQ(style->text, QColor(0, 128, 0));
            }
        }
        EXPECT_FALSE(list->DBGrid1->cellStyle(0, 3).has_value());
        press(list, look.closeButton);
        // Closing the window must also close its data, so that the next opening reads the
        // residents afresh.
        EXPECT_FALSE(list->Dataset().isOpen()) << look.name;
    }
}

TEST_F(FeeListTest, TheMenuCommandsTheirPicturesAndTheToolBarCheckThePermission)
{
    struct Case {
        const char* item;
        int picture;
        const char* function;
        const char* window;
    };
    // The permission isn't always named like the window: the initial fee list has the caption
    // 入住初始费用 but is guarded by 备用金缴费.
    const Case cases[] = {
        {"N22", 51, "费用结算及续费", "fyjsForm"},
        {"N23", 52, "备用金缴费", "byjjfForm"},
        {"N24", 53, "入住缴费", "rzjfForm"},
        {"N25", 54, "退住结款", "tzjkForm"},
    };
    // The super user of the fixture is replaced by an operator who must be given each permission
    // first.
    session::SetCurrentOperator(QStringLiteral("王会计"));
    for (const Case& c : cases) {
        // Both logs keep growing from one step to the next, so they are emptied before each count.
        script.messages.clear();
        script.shown.clear();
        mainForm->MenuItem(QLatin1String(c.item))->trigger();
        mainForm->PictureButton(c.picture)->click();
        const QString refusal = QStringLiteral("对不起，您无权进行%1操作！").arg(QString::fromUtf8(c.function));
        // One refusal comes from the menu item and one from the picture button, so each way in
        // does its own check.
        EXPECT_EQ(script.texts(), QStringList({refusal, refusal}));
        EXPECT_TRUE(script.shown.isEmpty()) << c.item;

        // The right is granted for this one function, and the same two commands must now open the
        // window without a message.
        setPermission(QStringLiteral("王会计"), QString::fromUtf8(c.function), true);
        script.messages.clear();
        mainForm->MenuItem(QLatin1String(c.item))->trigger();
        mainForm->PictureButton(c.picture)->click();
        EXPECT_TRUE(script.messages.isEmpty()) << c.item;
        EXPECT_EQ(script.shown, QStringList({QLatin1String(c.window), QLatin1String(c.window)}));
    }
    script.shown.clear();
    // The tool bar button opens the settlement list, which is allowed because the first pass of
    // the loop granted that right.
    mainForm->SpeedButton28->click();
    EXPECT_EQ(script.shown, QStringList{"fyjsForm"});
}

TEST_F(FeeListTest, OnAnEmptyListNeitherTheButtonNorADoubleClickSettles)
{
    // No dialog is expected. If one did appear, this would record it and close it, and the last
    // check would fail.
    whenDialogShows(false);
    for (const ListLook& look : kLists) {
        RecordListForm* list = window(look);
        list->OpenFromMenu();
        press(list, look.payButton);
        // The handler is called directly, since an empty grid has no row to double-click.
        list->DBGrid1DblClick();
    }
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_FALSE(shown.has_value());
}

TEST_F(FeeListTest, InitialFeesArePaidOnceWithTheirValidItems)
{
    // Admission on the 10th and today on the 15th make it visible which of the two each expected
    // date comes from.
    addFeeResident("010001", "试住", {{"姓名", "王五"}, {"入住日期", "2024-03-10"}, {"最后缴费时间", "2024-03-10"}});
    database.exec("insert into [老人初始费] values ('010001','01','押金',1,2000,1,'')");
    database.exec("insert into [老人初始费] values ('010001','02','床位押金',0,500,0,'')");
    database.exec("insert into [老人初始费] values ('010001','03','医疗备用金',0,800,1,'')");
    byjjfForm->OpenFromMenu();
    whenDialogShows(true);

    press(byjjfForm, "BitBtn1");

    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->caption, "入住初始费用");
    EXPECT_EQ(shown->lines, (QStringList{"初始费用|交款|2000.00|押金|押金", "初始费用|交款|800.00|医疗备用金|医疗备用金"}));
    // 2000 and 800 are valid; the 500 of the second item is not charged.
    EXPECT_EQ(shown->due, "2800.00");
    // The day before admission, while the paid-up date below is today.
    EXPECT_EQ(shown->settleDate, "2024-03-09");
    EXPECT_EQ(shown->lastPayTime, "2024-03-15");
    EXPECT_EQ(shown->states, (QStringList{"交款", "挂账", "免除"}));
    EXPECT_FALSE(shown->detailTabs);
    EXPECT_FALSE(shown->addMonths);
    // Saving sets the initial fee flag and the paid-up date but leaves the state at 试住. The flag
    // is what blocks a second payment.
    EXPECT_EQ(rows("select [状态],[初始费],[最后缴费时间] from [老人信息]"), QStringList{"试住|1|2024-03-15"});
    EXPECT_EQ(rows("select [类型],[项目],[应收金额],[结算日期] from [老人现金记账]"),
              QStringList{"入住缴费|入住缴费|2800.00|2024-03-09"});
    // Still on trial stay, so still listed, and now refused.
    EXPECT_EQ(listed(byjjfForm), QStringList{"010001"});
    // Cleared so that the check further down can tell a refused attempt from the dialog shown
    // earlier.
    shown.reset();
    byjjfForm->DBGrid1DblClick();
    EXPECT_EQ(script.texts(), QStringList{"老人“王五”已缴入住初始费用！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_FALSE(shown.has_value());
    // Still one cash book row, the one from the first payment.
    EXPECT_EQ(database.count("[老人现金记账]"), 1);
}

TEST_F(FeeListTest, AResidentWhoseInitialFeesArePaidIsRefusedWithoutADialog)
{
    addFeeResident("010001", "试住", {{"初始费", 1}});
    // This old row must still be there at the end: the refusal comes before the working table is
    // touched.
    database.exec("insert into [临时缴费明细] values (1,'入住费','交款',10,'旧行',0,'入住费')");
    byjjfForm->OpenFromMenu();
    press(byjjfForm, "BitBtn1");
    EXPECT_EQ(script.texts(), QStringList{"老人“张三”已缴入住初始费用！"});
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(rows("select [说明] from [临时缴费明细]"), QStringList{"旧行"});
}

TEST_F(FeeListTest, TheAdmissionPaymentChargesTheRestOfTheAdmissionMonth)
{
    struct Case {
        const char* admission;
        const char* line;
        const char* settleDate;
    };
    // Days are charged from the admission day to the end of its month, both included, and the
    // fraction is dropped. On 29 February one day at 33.33 gives 33.00. From 1 March 31 days give
    // 1033.23, so 1033.00, which is more than the monthly fee, because a whole first month is
    // charged by the day too.
    const Case cases[] = {
        {"2024-02-29", "入住费|交款|33.00|2024年2月份剩余1天入住费|入住费", "2024-02-29"},
        {"2024-03-01", "入住费|交款|1033.00|2024年3月份剩余31天入住费|入住费", "2024-03-31"},
    };
    whenDialogShows(false);
    for (const Case& c : cases) {
        // Both cases use the same contract number, so the earlier resident has to go first.
        database.exec("delete from [老人信息]");
        addFeeResident("010001", "试住", {{"入住日期", c.admission}, {"最后缴费时间", c.admission}, {"初始费", 1}});
        rzjfForm->OpenFromMenu();
        shown.reset();
        press(rzjfForm, "BitBtn1");
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->caption, "入住交款");
        EXPECT_EQ(shown->lines, QStringList{QString::fromUtf8(c.line)});
        EXPECT_EQ(shown->settleDate, c.settleDate);
        // While the dialog shows, the paid-up date is still the admission day.
        EXPECT_EQ(shown->lastPayTime, c.admission);
        EXPECT_TRUE(shown->addMonths);
        EXPECT_FALSE(shown->detailTabs);
    }
}

TEST_F(FeeListTest, AnAbandonedAdmissionPaymentKeepsTheResidentAndASavedOneMovesHimIn)
{
    addFeeResident("010001", "试住", {{"入住日期", "2024-03-10"}, {"最后缴费时间", "2024-03-10"}});
    addFeeResident("010002", "试住", {{"姓名", "李四"}, {"床位", "2"}, {"入住日期", "2024-03-12"}});
    database.exec("insert into [老人初始费] values ('010001','01','押金',1,2000,1,'')");
    database.exec("insert into [房间信息] ([房间],[1床],[合同1],[2床],[合同2]) values ('101','试住','010001','试住','010002')");
    rzjfForm->OpenFromMenu();
    whenDialogShows(false);
    press(rzjfForm, "BitBtn1");
    ASSERT_TRUE(shown.has_value());
    const Shown first = *shown;
    // From the 10th to the 31st are 22 days: 733.26, cut to 733. With the deposit of 2000 that
    // makes the 2733.00 due below.
    EXPECT_EQ(first.lines, (QStringList{"初始费用|交款|2000.00|押金|押金", "入住费|交款|733.00|2024年3月份剩余22天入住费|入住费"}));
    EXPECT_EQ(listed(rzjfForm), (QStringList{"010001", "010002"}));

    whenDialogShows(true);
    press(rzjfForm, "BitBtn1");
    // The same lines again, neither doubled nor missing, show that the abandoned attempt left
    // nothing behind that counts.
    EXPECT_EQ(shown->lines, first.lines);
    EXPECT_EQ(shown->due, "2733.00");
    EXPECT_EQ(listed(rzjfForm), QStringList{"010002"});
    // Saving moves him to 入住, sets the initial fee flag and puts the paid-up date on the first of
    // the next month, as March is now paid.
    EXPECT_EQ(rows("select [状态],[顺序],[初始费],[最后缴费时间] from [老人信息] where [合同号]='010001'"),
              QStringList{"入住|2|1|2024-04-01"});
    // Just the bed of the resident who paid becomes 使用; his neighbour is still on trial.
    EXPECT_EQ(rows("select [1床],[2床] from [房间信息]"), QStringList{"使用|试住"});
    // The list was read again after saving, and the column widths must outlast that.
    EXPECT_EQ(rzjfForm->DBGrid1->columnWidth(21), 150);
}

TEST_F(FeeListTest, PaidUpToTheDischargeDayTheSettlementChargesNoLodging)
{
    // The paid-up date is the first unpaid day, so 2024-03-11 means paid through the 10th, the day
    // of discharge. Nothing is owed and nothing comes back.
    addFeeResident("010001", "结算", {{"出院日期", "2024-03-10"}, {"最后缴费时间", "2024-03-11"}});
    tzjkForm->OpenFromMenu();
    whenDialogShows(false);
    press(tzjkForm, "BitBtn1");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->caption, "退住结款");
    EXPECT_TRUE(shown->lines.isEmpty());
    EXPECT_EQ(shown->due, "0.00");
    EXPECT_EQ(shown->lastPayTime, "2024-03-11");
    EXPECT_EQ(shown->settleDate, "2024-03-10");
    // Putting a charge on account isn't offered in a discharge settlement, unlike in the initial
    // fee dialog.
    EXPECT_EQ(shown->states, (QStringList{"交款", "免除"}));
    EXPECT_TRUE(shown->detailTabs);
    EXPECT_FALSE(shown->addMonths);
    EXPECT_EQ(listed(tzjkForm), QStringList{"010001"});
}

// Paid two or more days beyond the discharge: one refund line, and the paid-up
// date moves to the month after the last one paid, as on the resident page.
TEST_F(FeeListTest, PaidBeyondTheDischargeTheLodgingIsRefunded)
{
    addFeeResident("010001", "结算", {{"出院日期", "2024-03-10"}, {"最后缴费时间", "2024-04-01"}});
    tzjkForm->OpenFromMenu();
    whenDialogShows(false);
    press(tzjkForm, "BitBtn1");
    ASSERT_TRUE(shown.has_value());
    // Paid through 31 March but gone on the 10th, so the 11th to the 31st are given back: 21 days
    // at 33.33 are 699.93, and the fraction is dropped here as well.
    EXPECT_EQ(shown->lines, QStringList{"入住费|交款|-699.00|退回21天入住费|退回21天入住费"});
    EXPECT_EQ(shown->due, "-699.00");
    EXPECT_EQ(shown->lastPayTime, "2024-05-01");
    EXPECT_EQ(shown->settleDate, "2024-04-30");
}

TEST_F(FeeListTest, ASettledDischargeLeavesTheListInItsFinalState)
{
    addFeeResident("010001", "结算", {{"出院日期", "2024-03-10"}, {"最后缴费时间", "2024-03-01"}, {"初始费", 1}});
    addFeeResident("010002", "结算", {{"姓名", "李四"}, {"出院日期", "2024-03-12"}});
    // The kind of leaving recorded here becomes the resident's final state when the settlement is
    // saved.
    database.exec("insert into [办理退住] ([合同号],[姓名],[退住类型]) values ('010001','张三','死亡')");
    database.exec("insert into [老人初始费] values ('010001','01','押金',1,2000,1,'')");
    tzjkForm->OpenFromMenu();
    whenDialogShows(true);
    press(tzjkForm, "BitBtn1");
    ASSERT_TRUE(shown.has_value());
    // The refundable deposit comes back as a negative line with 退 before its name. The stay from
    // the 1st to the 10th is 10 days, 333.30 cut to 333.
    EXPECT_EQ(shown->lines, (QStringList{"初始费用|交款|-2000.00|退押金|退押金",
                                         "入住费|交款|333.00|2024年3月1日到10日入住费|入住费"}));
    EXPECT_EQ(listed(tzjkForm), QStringList{"010002"});
    // Discharge and paid-up date lie in the same month, so the paid-up date doesn't move.
    EXPECT_EQ(rows("select [状态],[顺序],[最后缴费时间] from [老人信息] where [合同号]='010001'"),
              QStringList{"死亡|8|2024-03-01"});
    // The request to leave is removed once it has been settled.
    EXPECT_EQ(database.count("[办理退住]"), 0);
    // 333 owed less 2000 given back makes -1667, booked for the day before the paid-up date, which
    // is 29 February in a leap year.
    EXPECT_EQ(rows("select [类型],[应收金额],[结算日期] from [老人现金记账]"), QStringList{"出院结算|-1667.00|2024-02-29"});
}

} // namespace
