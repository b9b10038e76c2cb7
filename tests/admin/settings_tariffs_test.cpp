/*
 * Covers the price pages of the settings window: care levels with four fees and a total, and the
 * admission, special and stage fees. Tests press an add or modify button, fill the editor that it
 * prepares and confirm, then compare the table with the script's messages. The clock is fixed
 * before the window opens, because the stage fee editor takes its first dates from it. FeeItems
 * runs the checks shared by the three fee editors once for each of them.
 */
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "tests/admin/settings_fixture.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class TariffSettings : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        sys::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        open();
    }
    void TearDown() override
    {
        // The fixed time is not part of the fixture's own state, so it is taken back with a null
        // date here; otherwise it would carry over into later tests.
        sys::setFixedNow(QDateTime());
        SettingsWindowTest::TearDown();
    }
    void addCareLevel(const QString& name, double a, double b, double c, double d)
    {
        xtszForm->BitBtn13Click();
        hljbszForm->Edit1->setText(name);
        hljbszForm->CurrencyEdit1->setValue(a);
        hljbszForm->CurrencyEdit2->setValue(b);
        hljbszForm->CurrencyEdit3->setValue(c);
        hljbszForm->CurrencyEdit4->setValue(d);
        hljbszForm->BitBtn1Click();
    }
};

TEST_F(TariffSettings, CareLevelTotalIsTheSumOfItsFourFees)
{
    addCareLevel("一级", 300, 200, 400, 500);
    // In binary doubles 0.1 + 0.2 gives 0.30000000000000004. The exact comparison with 0.3 below
    // holds only if the total is not the raw sum.
    addCareLevel("二级", 0.1, 0.2, 0, 0);
    // Four zero fees are a valid care level and no missing input.
    addCareLevel("自理", 0, 0, 0, 0);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(database.scalar("select [合计] from [护理级别信息] where [护理级别]='一级'").toDouble(), 1400);
    EXPECT_EQ(database.scalar("select [合计] from [护理级别信息] where [护理级别]='二级'").toDouble(), 0.3);
    EXPECT_EQ(database.scalar("select [合计] from [护理级别信息] where [护理级别]='自理'").toDouble(), 0);
    EXPECT_EQ(wexarDMForm->ADODS_hljbxx.recordCount(), 3);

    wexarDMForm->ADODS_hljbxx.first();
    xtszForm->BitBtn14Click();
    // The name is locked while modifying, as it identifies the care level.
    EXPECT_FALSE(hljbszForm->Edit1->isEnabled());
    EXPECT_EQ(hljbszForm->CurrencyEdit3->value(), 400);
    // The total must be worked out anew: 300 + 200 + 400 + 600 = 1500, in the same row.
    hljbszForm->CurrencyEdit4->setValue(600);
    hljbszForm->BitBtn1Click();
    EXPECT_EQ(database.scalar("select [合计] from [护理级别信息] where [护理级别]='一级'").toDouble(), 1500);
    EXPECT_EQ(database.count("[护理级别信息]"), 3);
}

TEST_F(TariffSettings, CareLevelNeedsAFreshName)
{
    addCareLevel(" ", 1, 1, 1, 1);
    EXPECT_EQ(script.lastText(), "护理级别名称不能为空！");
    addCareLevel("一级", 1, 1, 1, 1);
    script.messages.clear();
    addCareLevel(" 一级 ", 2, 2, 2, 2);
    EXPECT_EQ(script.texts(), QStringList({"护理级别名称不能重复！"}));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    // 4 is the total of the first entry; 8 would mean that the refused one had overwritten it.
    EXPECT_EQ(database.scalar("select [合计] from [护理级别信息]").toDouble(), 4);
}

// The three fee editors share their checks; each case opens one for adding.
struct FeeEditorCase {
    const char* table;
    void (TxtszForm::*add)();
    // A function and not a pointer, because the cases are built before SetUp creates the editors.
    // Calling it inside the test yields the editor of that run.
    FeeItemEditor* (*editor)();
};

class FeeItems : public TariffSettings, public ::testing::WithParamInterface<FeeEditorCase> {
protected:
    void add(const QString& code, const QString& name)
    {
        (xtszForm->*GetParam().add)();
        // Fetched as the shared base type, which holds the code, the name and the confirm button
        // that all three editors have.
        FeeItemEditor* editor = GetParam().editor();
        editor->Edit1->setText(code);
        editor->Edit2->setText(name);
        editor->BitBtn1Click();
    }
    QString table() const { return QString::fromUtf8(GetParam().table); }
};

TEST_P(FeeItems, CodeAndNameAreNeededAndCodesAreUnique)
{
    add("  ", "床位押金");
    EXPECT_EQ(script.lastText(), "费用编码不能为空！");
    add("01", " ");
    EXPECT_EQ(script.lastText(), "费用名称不能为空！");
    EXPECT_EQ(database.count(table()), 0);

    add(" 01 ", " 床位押金 ");
    // The code is stored trimmed, and the note left blank is an empty string; a null would make
    // the joined text null.
    EXPECT_EQ(database.scalar("select [编码]||'/'||[说明] from " + table()).toString(), "01/");
    script.messages.clear();
    // The other name does not help, since the code alone must be unique within its table.
    add("01", "另一项");
    EXPECT_EQ(script.texts(), QStringList({"费用编码不能重复！"}));
    EXPECT_EQ(database.count(table()), 1);
}

// Table, add button and editor of a case must belong together, or a test would fill one editor and
// count the rows of another table.
INSTANTIATE_TEST_SUITE_P(Settings, FeeItems,
                         ::testing::Values(FeeEditorCase{"[初始费用信息]", &TxtszForm::BitBtn16Click,
                                                         [] { return static_cast<FeeItemEditor*>(csfyszForm); }},
                                           FeeEditorCase{"[特殊费用信息]", &TxtszForm::BitBtn19Click,
                                                         [] { return static_cast<FeeItemEditor*>(tsfyszForm); }},
                                           FeeEditorCase{"[阶段费用信息]", &TxtszForm::BitBtn22Click,
                                                         [] { return static_cast<FeeItemEditor*>(jdfyszForm); }}));

TEST_F(TariffSettings, AdmissionItemIsRefundableUnlessUnticked)
{
    xtszForm->BitBtn16Click();
    // New items start as refundable, so the operator has to untick the box to change that.
    EXPECT_TRUE(csfyszForm->CheckBox1->isChecked());
    csfyszForm->Edit1->setText("01");
    csfyszForm->Edit2->setText("押金");
    csfyszForm->CurrencyEdit1->setValue(2000);
    csfyszForm->BitBtn1Click();

    wexarDMForm->ADODS_csfyxx.first();
    xtszForm->BitBtn17Click();
    EXPECT_TRUE(csfyszForm->CheckBox1->isChecked());
    EXPECT_EQ(csfyszForm->CurrencyEdit1->value(), 2000);
    // Only the tick is changed; the amount of 2000 must come through the update untouched.
    csfyszForm->CheckBox1->setChecked(false);
    csfyszForm->BitBtn1Click();
    EXPECT_EQ(database.scalar("select [出院退款] from [初始费用信息]").toInt(), 0);
    EXPECT_EQ(database.scalar("select [金额] from [初始费用信息]").toDouble(), 2000);
}

TEST_F(TariffSettings, StagePeriodMayNotEndBeforeItStarts)
{
    xtszForm->BitBtn22Click();
    // Both dates start at the fixed day of the fixture.
    EXPECT_EQ(jdfyszForm->DateEdit1->text(), "2024-03-15");
    EXPECT_EQ(jdfyszForm->DateEdit2->text(), "2024-03-15");
    jdfyszForm->Edit1->setText("J1");
    jdfyszForm->Edit2->setText("取暖费");
    jdfyszForm->DateEdit1->setText("2024-11-15");
    // One day before the start, the smallest step that must be refused.
    jdfyszForm->DateEdit2->setText("2024-11-14");
    jdfyszForm->BitBtn1Click();
    EXPECT_EQ(script.texts(), QStringList({"截止日期不能小于起始日期！"}));
    EXPECT_EQ(database.count("[阶段费用信息]"), 0);

    // The refused editor keeps its entries, so only the end date is corrected. A period of a
    // single day is allowed.
    jdfyszForm->DateEdit2->setText("2024-11-15");
    jdfyszForm->CurrencyEdit1->setValue(450);
    jdfyszForm->BitBtn1Click();
    // The amount is stored as a floating point number, so SQLite writes 450 as "450.0" when
    // joining it to text.
    EXPECT_EQ(database.scalar("select [起始日期]||'/'||[截止日期]||'/'||[费用] from [阶段费用信息]").toString(),
              "2024-11-15/2024-11-15/450.0");

    wexarDMForm->ADODS_jdfyxx.first();
    xtszForm->BitBtn23Click();
    EXPECT_EQ(jdfyszForm->DateEdit1->text(), "2024-11-15");
    EXPECT_EQ(jdfyszForm->Edit2->text(), "取暖费");
}

TEST_F(TariffSettings, StagePeriodNeedsRealDates)
{
    xtszForm->BitBtn22Click();
    jdfyszForm->Edit1->setText("J1");
    jdfyszForm->Edit2->setText("取暖费");
    // 2024 is a leap year, but February still ends on the 29th. The end date keeps its valid
    // default, so only the start is reported.
    jdfyszForm->DateEdit1->setText("2024-02-30");
    jdfyszForm->BitBtn1Click();
    jdfyszForm->DateEdit1->setText("2024-02-01");
    // An empty end date is refused as well; it does not stand for an open period.
    jdfyszForm->DateEdit2->setText("");
    jdfyszForm->BitBtn1Click();
    EXPECT_EQ(script.texts(), QStringList({"起始日期不正确！", "截止日期不正确！"}));
    EXPECT_EQ(database.count("[阶段费用信息]"), 0);
}

TEST_F(TariffSettings, DeletesAskFirstAndCancelKeepsTheRow)
{
    database.exec("insert into [护理级别信息] ([护理级别]) values ('一级')");
    database.exec("insert into [初始费用信息] ([编码]) values ('01')");
    database.exec("insert into [特殊费用信息] ([编码]) values ('01')");
    database.exec("insert into [阶段费用信息] ([编码]) values ('01')");
    // The rows were inserted past the window, so it is opened again to load them.
    open();
    const struct {
        void (TxtszForm::*remove)();
        QString question;
        QString table;
    } cases[] = {
        {&TxtszForm::BitBtn15Click, "确定删除该收费标准吗？", "[护理级别信息]"},
        {&TxtszForm::BitBtn18Click, "确定删除该初始费用吗？", "[初始费用信息]"},
        {&TxtszForm::BitBtn21Click, "确定删除该特殊费用吗？", "[特殊费用信息]"},
        {&TxtszForm::BitBtn24Click, "确定删除该阶段费用吗？", "[阶段费用信息]"},
    };
    for (const auto& c : cases) {
        script.questions.clear();
        // One refusal is scripted: the first click keeps the row, and the second finds no answer
        // left and counts as confirmed.
        script.answers = {false};
        (xtszForm->*c.remove)();
        EXPECT_EQ(database.count(c.table), 1);
        (xtszForm->*c.remove)();
        EXPECT_EQ(script.questions, QStringList({c.question, c.question}));
        EXPECT_EQ(database.count(c.table), 0);
        // Nothing left to delete: no question.
        (xtszForm->*c.remove)();
        // The third click finds an empty list and must return before asking, so the count stays at
        // two.
        EXPECT_EQ(script.questions.size(), 2);
    }
}

TEST_F(TariffSettings, ADatabaseErrorIsShownAndTheEditorStays)
{
    // A temporary trigger lives on the program's own connection.
    wexarDMForm->mainADOC.execute(
        "create temp trigger fail before insert on [特殊费用信息] begin select raise(abort,'磁盘已满'); end");
    // Connected before the add button is pressed, so a closing caused by the failed insert would
    // be counted.
    const auto closed = closings(tsfyszForm);
    xtszForm->BitBtn19Click();
    tsfyszForm->Edit1->setText("01");
    tsfyszForm->Edit2->setText("理发");
    tsfyszForm->BitBtn1Click();
    // Asserted first, because the checks below read the last message.
    ASSERT_EQ(script.messages.size(), 1);
    // Only a part is compared, as the database layer may put its own words around the trigger's
    // text.
    EXPECT_TRUE(script.lastText().contains("磁盘已满"));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    // The editor stays open with its entries, so the operator can try again without typing them
    // anew.
    EXPECT_EQ(*closed, 0);
    EXPECT_EQ(tsfyszForm->Edit2->text(), "理发");
}

} // namespace
