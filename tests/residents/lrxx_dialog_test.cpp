/*
 * Drives the resident record dialog from opening to save against a test database, with messages,
 * questions and further windows handled by a script. A test stores its lambda in onShow under a
 * window's name and then calls OpenResidentEditor; the lambda works the form while it is shown, so
 * it must be in place before that call. What the user would see is read from the script's lists,
 * and what was stored is read back by SQL. Form, data module and database are shared by the
 * helpers and the lambdas, so a loop that opens the dialog repeatedly must remove the rows of its
 * previous round.
 */
#include "common/roommap.h"
#include "homedata/session.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "tests/residents/lrxx_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Adds the lists and tariffs the dialog offers, and helpers that work its windows the way a user
// would. The expected texts, counts and fees in the tests below come from the rows in SetUp, so
// changing a row here changes those expectations.
class ResidentDialogTest : public ResidentWindowsTest {
protected:
    void SetUp() override
    {
        ResidentWindowsTest::SetUp();
        addRooms();
        // Bed fee 500 and total 1000 for 一级 are the source of the two fee fields and of the day
        // rate: 1000 / 30 gives 33.33.
        database.exec("insert into [护理级别信息] ([护理级别],[床位费],[合计]) values ('一级',500,1000)");
        database.exec("insert into [护理级别信息] ([护理级别],[床位费],[合计]) values ('二级',600,2000)");
        database.exec("insert into [初始费用信息] ([编码],[项目],[出院退款],[金额]) values ('01','押金',1,2000)");
        database.exec("insert into [初始费用信息] ([编码],[项目],[出院退款],[金额]) values ('02','床上用品',0,300)");
        database.exec("insert into [民族] ([内容]) values ('汉族')");
        database.exec("insert into [民族] ([内容]) values ('回族')");
        database.exec("insert into [与老人关系] ([内容]) values ('子女')");
        // Three employment states, of which the carer list is expected to leave out 离职. That makes
        // 陈护工 a name that a stored record can hold but the list cannot offer.
        database.exec("insert into [员工信息] ([状态],[姓名]) values ('在职','刘护工')");
        database.exec("insert into [员工信息] ([状态],[姓名]) values ('离职','陈护工')");
        database.exec("insert into [员工信息] ([状态],[姓名]) values ('试用','周护工')");
    }

    // Adds a relative through the relative editor.
    void addRelative(const QString& name, const QString& phone)
    {
        // Name and phone are captured by value because the entry lives in the script's map and can
        // outlast this call. A later call replaces it.
        onShow["qsxxForm"] = [=] {
            qsxxForm->Edit1->setText(name);
            qsxxForm->Edit2->setText(phone);
            qsxxForm->BitBtn1Click();
        };
        lrxxForm->BitBtn4Click();
    }
    // Row 0 with column 5 is room 101 bed 1, and row 1 with column 5 is room 102 bed 1. The
    // handler for the picker has to be stored before BitBtn2Click shows it.
    void pickBed(int row, int column)
    {
        onShow["xzfjForm"] = [=] { xzfjForm->DBGrid1CellClick(row, column); };
        lrxxForm->BitBtn2Click();
    }
    // Fills what an admission needs: name, care level, two relatives, room 101 bed 1.
    void fillAdmission()
    {
        // Tests that want one particular refusal start from this complete form and spoil a single
        // value, so no other check can stop the save first.
        lrxxForm->Edit2->setText("王大爷");
        lrxxForm->ComboBox9->setCurrentIndex(0);
        lrxxForm->ComboBox9Change();
        addRelative("张一", "139");
        addRelative("李二", "138");
        pickBed(0, 5);
    }
    // The column name goes into the SQL text because an identifier cannot be bound as a parameter;
    // the contract number is bound. 010001 is the number the first admission into an empty
    // database gets.
    QVariant resident(const QString& column, const QString& contract = "010001")
    {
        return database.scalar(QString("select [%1] from [老人信息] where [合同号]=:hth").arg(column), {{"hth", contract}});
    }
    // A stored resident in a state, in room 101 bed 1, with one relative and one fee item.
    void storeResident(const QString& state, bool initialFeesPaid = false)
    {
        // Sex is left empty, and 满族 and 陈护工 are values the dialog's lists do not offer, so loading
        // has to cope with all three. The contract number is fixed, which is why loops delete the
        // old record before storing again.
        database.exec("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[入住日期],[楼宇],[房间],[床位],[月费用],"
                      "[床位费],[民族],[护理级别],[护理员],[初始费],[最后缴费时间],[顺序]) values ('010001',:zt,'王大爷',"
                      "'',  '2024-01-02','东楼','101','1',1000,500,'满族','一级','陈护工',:csf,'2024-02-01',2)",
                      {{"zt", state}, {"csf", initialFeesPaid ? 1 : 0}});
        database.exec("insert into [老人亲属] ([合同号],[姓名],[关系],[联系电话]) values ('010001','张一','子女','139')");
        database.exec("insert into [老人初始费] ([合同号],[编码],[项目],[出院退款],[金额],[有效]) "
                      "values ('010001','01','押金',1,2000,1)");
        database.exec("insert into [老人缴费明细] ([合同号],[日期],[类型]) values ('010001','2024-01-02','初始费用')");
        // The slot is marked in use for 010001 whatever state was passed in. Tests that need
        // another slot state overwrite it afterwards.
        database.exec("update [房间信息] set [1床]='使用',[合同1]='010001' where [房间]='101'");
    }
};

TEST_F(ResidentDialogTest, AnAdmissionOpensWithTheNextNumberTheTariffAndEmptyHistories)
{
    // The next number follows the highest stored one and keeps its six digits: 010099 leads to
    // 010100.
    database.exec("insert into [老人信息] ([合同号]) values ('010099')");
    onShow["lrxxForm"] = [] {
        EXPECT_EQ(lrxxForm->Edit1->text(), "010100");
        EXPECT_EQ(lrxxForm->Edit24->text(), "试住");
        EXPECT_EQ(lrxxForm->Edit19->text(), "超级用户");
        EXPECT_EQ(lrxxForm->DateEdit1->text(), "2024-03-15");
        EXPECT_TRUE(lrxxForm->RadioButton1->isChecked());
        EXPECT_EQ(lrxxForm->ComboBox3->text(), "汉族");
        // The nation is preselected but the care level is not, so an admission cannot be saved
        // until the user has chosen a level.
        EXPECT_EQ(lrxxForm->ComboBox9->currentIndex(), -1);
        EXPECT_EQ(lrxxForm->ComboBox10->count(), 2); // serving and probationary staff only
        EXPECT_EQ(lrxxForm->PageControl1->currentIndex(), 0);
        EXPECT_TRUE(lrxxForm->BitBtn1->isEnabled());
        EXPECT_TRUE(lrxxForm->BitBtn2->isEnabled());
        // The working fee table is filled from the tariff when the dialog opens, with both items
        // marked valid. Edits go there and reach the resident's own fee table with the save.
        const db::Dataset& fees = wexarDMForm->ADODS_tmpcsf;
        ASSERT_EQ(fees.recordCount(), 2);
        EXPECT_EQ(fees.valueAt(1, "项目").toString(), "床上用品");
        EXPECT_EQ(fees.valueAt(0, "有效").toInt(), 1);
        EXPECT_EQ(fees.valueAt(1, "有效").toInt(), 1);
        EXPECT_EQ(wexarDMForm->ADODS_tmplrqs.recordCount(), 0);
        // A new resident has no payments yet, but the query must still be open, as an empty
        // history and not as one that was never loaded.
        EXPECT_TRUE(wexarDMForm->ADOQ_lrjfmx.isOpen());
        EXPECT_EQ(wexarDMForm->ADOQ_lrjfmx.recordCount(), 0);
        EXPECT_EQ(wexarDMForm->ADOQ_lrhl.recordCount(), 0);
    };
    OpenResidentEditor(true, kFromMainWindow);
    EXPECT_EQ(script.shown, QStringList{"lrxxForm"});
}

TEST_F(ResidentDialogTest, TheFirstAdmissionFromTheMainWindowAdmitsIntoTheBedAndWritesThePageBack)
{
    std::vector<ResidentSaved> saved;
    // The connection has to exist before the dialog opens, because the signal is sent during the
    // save. The form is also the context object, so the connection ends with it.
    QObject::connect(lrxxForm, &TlrxxForm::RecordSaved, lrxxForm, [&](const ResidentSaved& s) {
        if (s.callerCode == kFromMainWindow)
            saved.push_back(s);
    });
    onShow["lrxxForm"] = [this] {
        fillAdmission();
        EXPECT_EQ(lrxxForm->CurrencyEdit1->money(), Money::fromYuan(500));
        EXPECT_EQ(lrxxForm->CurrencyEdit2->money(), Money::fromYuan(1000));
        lrxxForm->BitBtn1Click();
    };
    OpenResidentEditor(true, kFromMainWindow);

    // An admission without problems shows no message at all. If one appears, its text is printed
    // with the failure.
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(resident("状态").toString(), "试住");
    EXPECT_EQ(resident("顺序").toInt(), 1);
    EXPECT_EQ(resident("最后缴费时间").toString(), "2024-03-15");
    EXPECT_EQ(resident("入住日期").toString(), "2024-03-15");
    EXPECT_EQ(resident("日费用").toDouble(), 33.33);
    // Each name is followed by a space, the last one included, so the trailing blank belongs to
    // the expected value.
    EXPECT_EQ(resident("老人亲属").toString(), "张一 李二 ");
    EXPECT_EQ(resident("办理人").toString(), "超级用户");
    EXPECT_TRUE(resident("出院日期").isNull());
    // The slot reads as state/contract: the bed takes over the resident's state, here 试住.
    EXPECT_EQ(bed("101", 1), "试住/010001");
    EXPECT_EQ(database.count("[老人初始费]"), 2);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].added);
    EXPECT_EQ(saved[0].contract, "010001");
    EXPECT_EQ(saved[0].state, "试住");
    // The working table of relatives is closed once the dialog is done, so nothing of this
    // resident is left open for the next one.
    EXPECT_FALSE(wexarDMForm->ADODS_tmplrqs.isOpen());
}

// Each step mends what the previous save complained about, so the next save gets exactly one check
// further. Reordering the checks in the dialog breaks this test.
TEST_F(ResidentDialogTest, TheChecksStopTheSaveInOrder)
{
    onShow["lrxxForm"] = [this] {
        // Starting on the third page makes the jump visible: the refusal for the name must bring
        // the user back to the first page.
        lrxxForm->PageControl1->setCurrentIndex(2);
        lrxxForm->BitBtn1Click();
        EXPECT_EQ(script.lastText(), "老人姓名不能为空！");
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
        EXPECT_EQ(lrxxForm->PageControl1->currentIndex(), 0);

        lrxxForm->Edit2->setText("  王大爷 ");
        lrxxForm->BitBtn1Click();
        EXPECT_EQ(script.lastText(), "护理级别不能为空！");

        lrxxForm->ComboBox9->setCurrentIndex(1);
        lrxxForm->BitBtn1Click();
        // A missing bed is a warning, not an error, and the save opens the bed picker by itself.
        // No handler is stored for the picker yet, so nothing is chosen there and pickBed is still
        // needed below.
        EXPECT_EQ(script.lastText(), "请选择房间床位！");
        EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
        EXPECT_EQ(script.shown.last(), "xzfjForm");

        pickBed(0, 5);
        lrxxForm->BitBtn1Click();
        EXPECT_EQ(script.lastText(), "至少要有一位亲属！");
        // Relatives are on the second page, so this refusal leads there and not to the first.
        EXPECT_EQ(lrxxForm->PageControl1->currentIndex(), 1);
    };
    OpenResidentEditor(true, kFromMainWindow);
    EXPECT_EQ(database.count("[老人信息]"), 0);
    EXPECT_EQ(bed("101", 1), "空闲/");
}

TEST_F(ResidentDialogTest, ABedTakenMeanwhileIsRefusedAndTheDialogStays)
{
    onShow["lrxxForm"] = [this] {
        fillAdmission();
        // The bed was free when it was picked and is taken only now, by contract 010007. The save
        // must therefore look at the slot again and not rely on what the picker showed.
        database.exec("update [房间信息] set [1床]='使用',[合同1]='010007' where [房间]='101'");
        lrxxForm->BitBtn1Click();
        EXPECT_EQ(script.lastText(), "该房间床位已被其它老人使用，请选择其它！");
        // The dialog keeps what was typed, so the user has only to choose another bed.
        EXPECT_EQ(lrxxForm->Edit2->text(), "王大爷");
    };
    OpenResidentEditor(true, kFromMainWindow);
    EXPECT_EQ(database.count("[老人信息]"), 0);
    EXPECT_EQ(database.count("[老人亲属]"), 0);
}

TEST_F(ResidentDialogTest, AFailingSaveShowsTheDatabaseMessageAndLeavesNothing)
{
    // Temporary triggers belong to the connection that creates them: the program's own.
    wexarDMForm->mainADOC.execute(
        "create temp trigger fail_bed before update on [房间信息] begin select raise(abort,'床位写入失败'); end");
    // The trigger fires on updates of the room table, so filling the form still works and the
    // failure comes during the save.
    onShow["lrxxForm"] = [this] {
        fillAdmission();
        lrxxForm->BitBtn1Click();
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
        // Only part of the text is compared, since the database layer may add words of its own
        // around the trigger's message.
        EXPECT_TRUE(script.lastText().contains("床位写入失败")) << script.lastText().toStdString();
    };
    OpenResidentEditor(true, kFromMainWindow);
    // Record, relatives, fees and bed belong to one transaction: whatever was inserted before the
    // bed update failed must be gone again.
    EXPECT_EQ(database.count("[老人信息]"), 0);
    EXPECT_EQ(database.count("[老人亲属]"), 0);
    EXPECT_EQ(database.count("[老人初始费]"), 0);
    EXPECT_EQ(bed("101", 1), "空闲/");
}

TEST_F(ResidentDialogTest, ConvertingAnEnquiryFillsFromItAndAdmitsIntoItsReservedBed)
{
    // With two channels in the list, finding 电视 selected shows that the enquiry's value was looked
    // up and not just the first entry taken.
    database.exec("insert into [媒介渠道] ([内容]) values ('报纸')");
    database.exec("insert into [媒介渠道] ([内容]) values ('电视')");
    database.exec("insert into [咨询接待] ([编号],[状态],[咨询日期],[咨询人],[关系],[老人],[性别],[媒介渠道],"
                  "[预约房间],[床号],[联系方式],[备注],[楼宇]) values (5,'咨询','2024-03-01','张一','子女','李奶奶',"
                  "'女','电视','101','2','13911112222','怕冷','东楼')");
    // A reserved slot holds the enquiry number as text in the column that otherwise holds the
    // contract number, here 5 for the second bed.
    database.exec("update [房间信息] set [2床]='预约',[合同2]='5' where [房间]='101'");
    // The conversion takes its data from the current row of this dataset, so it has to be open
    // before the editor is called.
    wexarDMForm->ADODS_zxjd.open();
    onShow["lrxxForm"] = [this] {
        EXPECT_EQ(lrxxForm->Edit2->text(), "李奶奶");
        EXPECT_TRUE(lrxxForm->RadioButton2->isChecked());
        EXPECT_EQ(lrxxForm->ComboBox1->text(), "电视");
        // Building 东楼, room 101 and bed 2 read together as one text.
        EXPECT_EQ(lrxxForm->Edit20->text() + lrxxForm->Edit21->text() + lrxxForm->Edit22->text(), "东楼1012");
        EXPECT_EQ(lrxxForm->Edit23->text(), "怕冷");
        const db::Dataset& relatives = wexarDMForm->ADODS_tmplrqs;
        ASSERT_EQ(relatives.recordCount(), 1);
        EXPECT_EQ(relatives.text("姓名") + relatives.text("关系") + relatives.text("联系电话"), "张一子女13911112222");
        // The care level is all that is missing: name, bed and one relative come from the enquiry.
        lrxxForm->ComboBox9->setCurrentIndex(0);
        lrxxForm->BitBtn1Click();
    };
    OpenResidentEditor(true, kFromEnquiryList);

    // Saving into a reserved bed asks first, naming the person and the date without leading zeros:
    // 2024-03-01 becomes 2024年3月1日. No answer is scripted here, and the save goes on as after a
    // yes.
    EXPECT_EQ(script.questions, QStringList{"床位已被老人“李奶奶”于2024年3月1日预订，是否撤销？"});
    EXPECT_EQ(resident("姓名").toString(), "李奶奶");
    EXPECT_EQ(resident("性别").toString(), "女");
    EXPECT_EQ(bed("101", 2), "试住/010001");
    // State, admission day and the revoked flag are joined by the query: 入住, 2024-03-15 and 1.
    EXPECT_EQ(database.scalar("select [状态]||[入住登记]||[预约撤销] from [咨询接待] where [编号]=5").toString(),
              "入住2024-03-151");
    // The open enquiry list must show the new state too, not just the table behind it.
    EXPECT_EQ(wexarDMForm->ADODS_zxjd.text("状态"), "入住");
}

TEST_F(ResidentDialogTest, AnEnquiryAlreadyAdmittedIsRefused)
{
    database.exec("insert into [咨询接待] ([编号],[状态],[老人]) values (5,'入住','李奶奶')");
    wexarDMForm->ADODS_zxjd.open();
    OpenResidentEditor(true, kFromEnquiryList);
    EXPECT_EQ(script.texts(), QStringList{"该老人已经入住！"});
    // The refusal comes before the dialog is shown, so no number is taken and no working table is
    // offered for editing.
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(ResidentDialogTest, ModifyingLoadsTheRecordAndKeepsValuesMissingFromTheLists)
{
    storeResident("入住");
    onShow["lrxxForm"] = [] {
        EXPECT_EQ(lrxxForm->Edit1->text(), "010001");
        EXPECT_TRUE(lrxxForm->RadioButton2->isChecked()); // an empty sex shows "女"
        // Nation and carer are shown although their lists lack them. If the boxes came up blank,
        // saving an unrelated change would wipe both from the record.
        EXPECT_EQ(lrxxForm->ComboBox3->text(), "满族");
        EXPECT_EQ(lrxxForm->ComboBox10->text(), "陈护工");
        EXPECT_EQ(lrxxForm->DateEdit1->text(), "2024-01-02");
        // Room 101 and bed 1 as the record was opened. The save compares them with the chosen bed
        // to tell staying from moving.
        EXPECT_EQ(lrxxForm->OldRoom + lrxxForm->OldBed, "1011");
        EXPECT_EQ(wexarDMForm->ADOQ_lrjfmx.recordCount(), 1);
        EXPECT_EQ(wexarDMForm->ADODS_tmplrqs.text("姓名"), "张一");
        EXPECT_EQ(wexarDMForm->ADODS_tmpcsf.recordCount(), 1);
        lrxxForm->Edit5->setText("13800000000");
        lrxxForm->BitBtn1Click();
    };
    OpenResidentEditor(false, kFromMainWindow, "010001");

    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(resident("手机").toString(), "13800000000");
    EXPECT_EQ(resident("民族").toString(), "满族");
    EXPECT_EQ(resident("护理员").toString(), "陈护工");
    // The last payment date stays as stored; an admission sets it, a modification must not.
    EXPECT_EQ(resident("最后缴费时间").toString(), "2024-02-01");
    EXPECT_EQ(bed("101", 1), "使用/010001");
    // Relatives are replaced by the working table's rows, not added to them, so one remains one.
    EXPECT_EQ(database.count("[老人亲属]"), 1);
}

TEST_F(ResidentDialogTest, MovingToAnotherBedFreesTheOldOne)
{
    storeResident("入住");
    onShow["lrxxForm"] = [this] {
        // Row 1 is room 102, whose only bed is free.
        pickBed(1, 5);
        lrxxForm->BitBtn1Click();
    };
    OpenResidentEditor(false, kFromMainWindow, "010001");
    EXPECT_EQ(bed("101", 1), "空闲/");
    EXPECT_EQ(bed("102", 1), "使用/010001");
}

// Old records can disagree with the room table. Changing a phone number must still be possible for
// them, without a refusal and without marking a bed that the record does not name.
TEST_F(ResidentDialogTest, ARecordWithImperfectBedDataIsSavedAgain)
{
    struct Case {
        const char* bedColumn; // [床位] of the record
        const char* slot;      // 101 bed 1 before: state/occupant
        const char* slotAfter;
    };
    const Case cases[] = {
        {"1", "使用/", "使用/010001"}, // in use with no occupant written: his own
        {"", "空闲/", "空闲/"},        // no bed in the record: none marked
    };
    for (const Case& c : cases) {
        database.exec("delete from [老人信息]");
        database.exec("delete from [老人亲属]");
        database.exec("delete from [老人初始费]");
        storeResident("入住");
        database.exec("update [老人信息] set [床位]=:cw", {{"cw", QString(c.bedColumn)}});
        // Splitting "使用/" gives the state and an empty second part, so slot[1] exists even when no
        // occupant is given.
        const QStringList slot = QString(c.slot).split('/');
        database.exec("update [房间信息] set [1床]=:zt,[合同1]=:ht where [房间]='101'", {{"zt", slot[0]}, {"ht", slot[1]}});
        // Messages pile up in the script across rounds, so they are cleared to judge each case by
        // its own.
        script.messages.clear();
        onShow["lrxxForm"] = [this] {
            lrxxForm->Edit5->setText("13900001111");
            lrxxForm->BitBtn1Click();
        };
        OpenResidentEditor(false, kFromMainWindow, "010001");
        EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
        EXPECT_EQ(resident("手机").toString(), "13900001111") << c.slot;
        EXPECT_EQ(bed("101", 1), c.slotAfter) << c.slot;
    }
}

TEST_F(ResidentDialogTest, TheButtonsFollowTheStoredState)
{
    struct Case {
        const char* state;
        bool save;
        bool pickBed;
    };
    // Three groups: residents who can be saved and moved, 结算 whose data can be saved but whose bed
    // is settled, and the closed states where neither is allowed.
    const Case cases[] = {{"试住", true, true},   {"入住", true, true},   {"请假", true, true},
                          {"休假", true, true},   {"结算", true, false},  {"退住", false, false},
                          {"转院", false, false}, {"死亡", false, false}, {"作废", false, false}};
    for (const Case& c : cases) {
        database.exec("delete from [老人信息]");
        storeResident(c.state);
        onShow["lrxxForm"] = [&] {
            EXPECT_EQ(lrxxForm->BitBtn1->isEnabled(), c.save) << c.state;
            EXPECT_EQ(lrxxForm->BitBtn2->isEnabled(), c.pickBed) << c.state;
        };
        OpenResidentEditor(false, kFromMainWindow, "010001");
    }
}

TEST_F(ResidentDialogTest, CollectedInitialFeesCannotBeChanged)
{
    for (bool paid : {false, true}) {
        database.exec("delete from [老人信息]");
        // The fees go as well as the record; otherwise the second round would find two rows for
        // the same contract.
        database.exec("delete from [老人初始费]");
        storeResident("试住", paid);
        onShow["lrxxForm"] = [&] {
            ui::DBGrid* grid = lrxxForm->DBGrid2;
            const db::Dataset& fees = wexarDMForm->ADODS_tmpcsf;
            // A click in column 4 flips the valid mark. It starts at 1, so it turns to 0 while the
            // fees are unpaid and stays 1 once they are collected.
            emit grid->clicked(grid->model()->index(0, 4));
            EXPECT_EQ(fees.value("有效").toInt(), paid ? 1 : 0) << paid;
            for (int column : {3, 4, 5})
                EXPECT_EQ(grid->datasetModel()->canEdit(column), !paid) << column;
            // Column 2 is closed to editing whether or not the fees are paid.
            EXPECT_FALSE(grid->datasetModel()->canEdit(2));
        };
        OpenResidentEditor(false, kFromMainWindow, "010001");
    }
}

TEST_F(ResidentDialogTest, ANonNumericAmountIsRefusedAndTheOldOneKept)
{
    onShow["lrxxForm"] = [] {
        ui::DBGrid* grid = lrxxForm->DBGrid2;
        EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 3), "12a", Qt::EditRole));
        EXPECT_EQ(wexarDMForm->ADODS_tmpcsf.valueAt(0, "金额").toDouble(), 2000.0);
        // The refusal does not block the cell: a proper amount is accepted right afterwards, which
        // is why just one message is expected at the end.
        EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, 3), "1500.5", Qt::EditRole));
        EXPECT_EQ(wexarDMForm->ADODS_tmpcsf.valueAt(0, "金额").toDouble(), 1500.5);
    };
    OpenResidentEditor(true, kFromMainWindow);
    EXPECT_EQ(script.texts(), QStringList{"当前输入内容不是金额，请重新输入！"});
}

TEST_F(ResidentDialogTest, AmountsBeyondMoneyAreRefusedInTheGridAndTheFees)
{
    const QString notANumber = "当前输入内容不是金额，请重新输入！";
    const QString outOfRange = "金额超出范围：绝对值不能超过 1000000000000.00 元，请重新输入！";
    // The seventeen nines read as a number but exceed the limit of 1000000000000.00, so they get
    // the range message. The other three are forms that number parsers often accept and must count
    // as no amount here.
    const std::pair<QString, QString> inputs[] = {
        {"99999999999999999", outOfRange}, {"1e20", notANumber}, {"nan", notANumber}, {"inf", notANumber}};
    onShow["lrxxForm"] = [&] {
        ui::DBGrid* grid = lrxxForm->DBGrid2;
        for (const auto& [text, message] : inputs) {
            script.messages.clear();
            EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 3), text, Qt::EditRole)) << text.toStdString();
            EXPECT_EQ(wexarDMForm->ADODS_tmpcsf.valueAt(0, "金额").toDouble(), 2000.0);
            EXPECT_EQ(script.texts(), QStringList{message});
            for (ui::CurrencyEdit* fee : {lrxxForm->CurrencyEdit1, lrxxForm->CurrencyEdit2}) {
                script.messages.clear();
                fee->setText(text);
                // The form is otherwise empty, yet the amount message is the single one expected:
                // the fee fields are checked before the name.
                lrxxForm->BitBtn1->click();
                EXPECT_EQ(script.texts(), QStringList{message}) << text.toStdString();
                EXPECT_EQ(database.count("[老人信息]"), 0);
                // Back to zero, so that the next round finds just one bad field and the message
                // can be tied to it.
                fee->setMoney(Money());
            }
        }
    };
    OpenResidentEditor(true, kFromMainWindow);
    EXPECT_EQ(database.count("[老人初始费]"), 0);
}

TEST_F(ResidentDialogTest, RelativesAreEditedInTheWorkingTableOnlyUntilTheSave)
{
    storeResident("入住");
    onShow["lrxxForm"] = [this] {
        addRelative("赵三", "137");
        // Answers are used in order: the first deletion is declined and keeps both relatives, the
        // second is confirmed and leaves one.
        script.answers = {false, true};
        lrxxForm->BitBtn6Click();
        EXPECT_EQ(wexarDMForm->ADODS_tmplrqs.recordCount(), 2);
        lrxxForm->BitBtn6Click();
        EXPECT_EQ(wexarDMForm->ADODS_tmplrqs.recordCount(), 1);
        EXPECT_EQ(script.questions, QStringList(2, "确定删除该人员吗？"));
        // Leaving without saving drops the added relative and the deletion alike, so the stored
        // table still holds 张一 alone.
        lrxxForm->BitBtn3Click();
    };
    OpenResidentEditor(false, kFromMainWindow, "010001");
    EXPECT_EQ(database.scalar("select group_concat([姓名]) from [老人亲属]").toString(), "张一");
}

TEST_F(ResidentDialogTest, ModifyingNeedsASelectedExistingResident)
{
    OpenResidentEditor(false, kFromMainWindow, "");
    EXPECT_EQ(script.texts(), QStringList{"请首先选择老人！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    // An unknown number and a resident list without a row end quietly. Only the empty number is
    // reported, hence one message for three calls.
    OpenResidentEditor(false, kFromMainWindow, "019999");
    OpenResidentEditor(false, kFromResidentList);
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(ResidentDialogTest, PermissionsAreCheckedForOperatorsButNotForTheConversion)
{
    // Replaces the operator set by the base fixture, 超级用户, with one who has no rights recorded.
    session::SetCurrentOperator("小李");
    database.exec("insert into [咨询接待] ([编号],[状态],[老人]) values (5,'咨询','李奶奶')");
    wexarDMForm->ADODS_zxjd.open();
    OpenResidentEditor(true, kFromMainWindow);
    // No record 010001 exists, but the permission message comes all the same, so the right is
    // checked before the resident is looked up.
    OpenResidentEditor(false, kFromMainWindow, "010001");
    // Turning an enquiry into an admission is not held back by the right to add residents, so this
    // is the one call that shows the dialog.
    OpenResidentEditor(true, kFromEnquiryList);
    EXPECT_EQ(script.texts(), (QStringList{"对不起，您无权进行增加老人信息！", "对不起，您无权进行修改老人信息！"}));
    EXPECT_EQ(script.shown, QStringList{"lrxxForm"});
}

TEST_F(ResidentDialogTest, SavingFromTheResidentListReopensItOnTheSameRow)
{
    storeResident("入住");
    database.exec("insert into [老人信息] ([合同号],[状态],[姓名],[顺序]) values ('010002','入住','李奶奶',2)");
    db::Dataset& list = wexarDMForm->ADODS_lrxx;
    list.open();
    // Row 0 is resident 010001. No contract number is passed below, so the editor takes the
    // resident from the list's current row.
    list.seek(0);
    int calls = 0;
    QObject::connect(lrxxForm, &TlrxxForm::RecordSaved, lrxxForm, [&](const ResidentSaved& s) {
        if (s.callerCode != kFromResidentList)
            return;
        ++calls;
        EXPECT_FALSE(s.added);
    });
    onShow["lrxxForm"] = [] {
        lrxxForm->Edit2->setText("王老先生");
        lrxxForm->BitBtn1Click();
    };
    OpenResidentEditor(false, kFromResidentList);
    EXPECT_EQ(calls, 1);
    // Reading the new name through the list shows both that it was loaded again and that it still
    // stands on the edited resident.
    EXPECT_EQ(list.text("姓名"), "王老先生");
}

TEST_F(ResidentDialogTest, ATypedDateThatIsNoDateIsRefusedAndNothingWritten)
{
    struct Case {
        // A pointer to member names the field before the form is involved; it is applied to
        // lrxxForm inside the lambda.
        ui::DateEdit* TlrxxForm::*edit;
        const char* text;
        const char* message;
    };
    // Month 13 does not exist, 2024-3-5 lacks the leading zeros, and 19401 is a date broken off
    // while typing. The message names the field concerned.
    const Case cases[] = {{&TlrxxForm::DateEdit1, "2024-13-01", "入住日期不正确！"},
                          {&TlrxxForm::DateEdit1, "2024-3-5", "入住日期不正确！"},
                          {&TlrxxForm::DateEdit2, "19401", "出生日期不正确！"}};
    for (const Case& c : cases) {
        onShow["lrxxForm"] = [&] {
            fillAdmission();
            ui::DateEdit* edit = lrxxForm->*c.edit;
            edit->setText(c.text);
            // Leaves the page with the dates, so that the return to page 0 can be seen.
            lrxxForm->PageControl1->setCurrentIndex(1);
            lrxxForm->BitBtn1Click();
            EXPECT_EQ(script.lastText(), c.message);
            EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
            EXPECT_EQ(lrxxForm->PageControl1->currentIndex(), 0);
        };
        OpenResidentEditor(true, kFromMainWindow);
        EXPECT_EQ(database.count("[老人信息]"), 0) << c.text;
    }
}

TEST_F(ResidentDialogTest, AFailingCareLevelLookUpShowsTheDatabaseMessage)
{
    // The dialog is not opened in this test, so the list gets its one entry by hand and the change
    // handler is called directly.
    lrxxForm->ComboBox9->fill({}, {"一级"});
    lrxxForm->ComboBox9->setCurrentIndex(0);
    wexarDMForm->mainADOC.execute("drop table [护理级别信息]");
    lrxxForm->ComboBox9Change();
    // The handler must catch the database error itself and show it, leaving its query closed
    // instead of half open.
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_FALSE(script.lastText().isEmpty());
    EXPECT_FALSE(wexarDMForm->ADOQ_hljbxx.isOpen());
}

} // namespace
