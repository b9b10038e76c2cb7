/*
 * Drives the resident list window against a small seeded database. A menu command opens lrzlForm
 * modally, the test's callback clicks its buttons while it is up, and the script object collects
 * the messages, questions and window names. The rows come from the dataset
 * wexarDMForm->ADODS_lrxx, whose current row is the resident the buttons act on, so a contract is
 * selected before each click that needs one. What was written is then checked with direct queries
 * once the window has closed.
 */
#include "residents/lrzl.h"

#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "platform/widgets/picklist.h"
#include "residents/lrxxreport.h"
#include "tests/common/recordlist_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture whose five residents cover the cases the buttons tell apart: 010002 is a trial without
// an initial fee, 010005 a trial that has paid, 010001 is admitted, and 010003 and 010004 are
// already void. The name O'Brien_% holds a quote and both SQL wildcards for the filter test.
class ResidentList : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        resident("010001", "入住", 2, "张三", "男", "101", "1", 1);
        resident("010002", "试住", 1, "李四", "女", "101", "2", 0);
        resident("010003", "作废", 9, "王五", "女", "", "", 0);
        resident("010004", "作废", 9, "赵六", "男", "", "", 0);
        resident("010005", "试住", 1, "O'Brien_%", "女", "102", "1", 1);
        // Room 101 agrees with its residents. Room 102 does not: 010005's own row names bed 1
        // there, but the room gives that bed to 099999. The delete test depends on this mismatch,
        // so keep it when changing the seed.
        database.exec(QStringLiteral("insert into [房间信息] ([房间],[1床],[2床],[合同1],[合同2],[床位数]) values"
                                     " ('101','使用','试住','010001','010002',2), ('102','使用','','099999','',1)"));
    }
    // Values are bound as parameters, so O'Brien_% needs no escaping. State, name and sex go
    // through fromUtf8 because they hold Chinese text; the remaining strings are plain ASCII.
    void resident(const char* contract, const char* state, int order, const char* name, const char* sex, const char* room,
                  const char* bed, int initialFee)
    {
        database.exec(QStringLiteral("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[性别],[房间],[床位],[初始费]) "
                                     "values (:h,:z,:s,:x,:b,:f,:c,:csf)"),
                      {{QStringLiteral("h"), QString::fromLatin1(contract)},
                       {QStringLiteral("z"), QString::fromUtf8(state)},
                       {QStringLiteral("s"), order},
                       {QStringLiteral("x"), QString::fromUtf8(name)},
                       {QStringLiteral("b"), QString::fromUtf8(sex)},
                       {QStringLiteral("f"), QString::fromLatin1(room)},
                       {QStringLiteral("c"), QString::fromLatin1(bed)},
                       {QStringLiteral("csf"), initialFee}});
    }
    // Opens the window by its menu command and runs whileShown while it is up. An ASSERT failing
    // inside whileShown leaves just that callback, so the code after open() still runs.
    void open(const char* command, std::function<void()> whileShown)
    {
        // Set before the trigger, because the dialog runs inside it. Other dialogs skip the
        // callback and return their current result. The handler stays installed until the next
        // open() replaces it.
        script.onModal = [whileShown](QDialog* dialog) {
            if (dialog == lrzlForm)
                whileShown();
            return dialog->result();
        };
        mainForm->MenuItem(QString::fromLatin1(command))->trigger();
    }
    // Contract numbers in list order, read by row index through a const reference, so the selected
    // resident stays selected.
    QStringList shown() const
    {
        QStringList out;
        const db::Dataset& list = wexarDMForm->ADODS_lrxx;
        for (int row = 0; row < list.recordCount(); ++row)
            out.append(list.valueAt(row, QStringLiteral("合同号")).toString());
        return out;
    }
    // Makes the contract the current row. A failed ASSERT_TRUE returns from this helper alone: the
    // test is marked failed, but the caller goes on to click with the wrong row selected.
    void selectContract(const char* contract)
    {
        ASSERT_TRUE(wexarDMForm->ADODS_lrxx.locate(QStringLiteral("合同号"), QString::fromLatin1(contract)));
    }
    QAbstractButton* button(const char* name) { return lrzlForm->NamedButton(QString::fromLatin1(name)); }
    QString value(const QString& sql) { return database.scalar(sql).toString(); }
};

TEST_F(ResidentList, LookingOnlyDisablesTheFourEditingButtonsAndTheDoubleClick)
{
    open("N14", [&] {
        for (const char* name : {"SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7"})
            EXPECT_FALSE(button(name)->isEnabled()) << name;
        EXPECT_TRUE(button("SpeedButton1")->isEnabled());
        // The double click is called directly. If it opened an editor, a second name would follow
        // lrzlForm in script.shown.
        lrzlForm->DBGrid1DblClick();
        EXPECT_EQ(script.shown, QStringList{"lrzlForm"});
        // The rows follow 顺序 and then the contract: the trials (1), the admitted resident (2), the
        // voided ones (9).
        EXPECT_EQ(shown(), (QStringList{"010002", "010005", "010001", "010003", "010004"}));
        EXPECT_TRUE(lrzlForm->Label1->text().contains(QStringLiteral("状态说明：试住=观察期未交费")));
    });
    // The second command must leave the four buttons enabled although N14 has just disabled them.
    open("N16", [&] {
        for (const char* name : {"SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7"})
            EXPECT_TRUE(button(name)->isEnabled()) << name;
    });
}

TEST_F(ResidentList, ModifyingWithoutTheRightIsRefusedBeforeTheRowTest)
{
    logInWith(QStringLiteral("小王"), {QStringLiteral("入住管理")});
    // The second round empties the table. If the row test ran first, the empty list would give a
    // different outcome; the same refusal in both rounds shows that the right is tested first.
    for (const bool empty : {false, true}) {
        if (empty)
            database.exec(QStringLiteral("delete from [老人信息]"));
        // texts() is compared as a whole list, so the first round's message has to go.
        script.messages.clear();
        open("N16", [&] {
            ASSERT_EQ(wexarDMForm->ADODS_lrxx.isEmpty(), empty);
            button("SpeedButton5")->click();
        });
        EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行修改老人信息！"}) << (empty ? "empty" : "with rows");
        EXPECT_FALSE(script.shown.contains(QStringLiteral("lrxxForm")));
    }
}

TEST_F(ResidentList, TheConditionsFilterOnlyThroughTheQueryButtonAndLiterally)
{
    open("N16", [&] {
        // 010003 is the one row that is both 作废 and 女: 010004 is void but male, while 010002 and
        // 010005 are female but on trial.
        lrzlForm->FilterList(QStringLiteral("ComboBox1"))->selectText(QStringLiteral("作废"));
        lrzlForm->FilterList(QStringLiteral("ComboBox2"))->selectText(QStringLiteral("女"));
        lrzlForm->QueryButton->click();
        EXPECT_EQ(shown(), QStringList{"010003"});
        lrzlForm->ClearButton->click();
        EXPECT_EQ(shown(), QStringList{"010003"}) << "清除条件 alone keeps the filter";
        lrzlForm->QueryButton->click();
        EXPECT_EQ(shown().size(), 5);
        // Each text occurs in the name O'Brien_% alone. Read as a wildcard, % or _ would match all
        // five residents, and a quote pasted into the condition would break it. The last text also
        // shows that case is ignored.
        for (const char* typed : {"'", "%", "_", "o'brien_%"}) {
            lrzlForm->FilterEdit(QStringLiteral("Edit1"))->setText(QString::fromUtf8(typed));
            lrzlForm->QueryButton->click();
            EXPECT_EQ(shown(), QStringList{"010005"}) << typed;
        }
    });
}

TEST_F(ResidentList, VoidingIsForUnpaidTrialsAndFreesTheirBed)
{
    struct Case {
        const char* contract;
        const char* refusal;
    };
    // 010001 fails on its state. 010005 passes the state test but has 初始费 set to 1, so it gets the
    // second refusal.
    const Case refused[] = {{"010001", "只有为试住状态的老人信息才能作废！"}, {"010005", "老人已交过保证金，请办理退住！"}};
    open("N16", [&] {
        for (const Case& c : refused) {
            script.messages.clear();
            selectContract(c.contract);
            button("SpeedButton6")->click();
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.refusal)});
        }
        // A refused resident must not reach the confirmation question.
        EXPECT_TRUE(script.questions.isEmpty());
        selectContract("010002");
        // No answer is queued, yet the row is voided below, so an unscripted question counts as
        // accepted.
        button("SpeedButton6")->click();
        EXPECT_EQ(script.questions, QStringList{"确定将该老人信息作废吗？"});
        const db::Dataset& list = wexarDMForm->ADODS_lrxx;
        EXPECT_EQ(list.text(QStringLiteral("状态")), QStringLiteral("作废"));
        const int row = list.recNo();
        EXPECT_FALSE(lrzlForm->DBGrid1->cellStyle(row, 0)) << "no green once voided";
    });
    // 顺序 has to change along with the state; 9 is what the seeded voided rows carry and what sorts
    // them last.
    EXPECT_EQ(value(QStringLiteral("select [状态]||[顺序] from [老人信息] where [合同号]='010002'")), QStringLiteral("作废9"));
    // Bed 2 is free with an empty contract, and bed 1 keeps its state. In SQLite, || with a NULL
    // yields NULL, so this also proves that the contract was emptied to '' and not set to NULL.
    EXPECT_EQ(value(QStringLiteral("select [2床]||'|'||[合同2]||'|'||[1床] from [房间信息] where [房间]='101'")),
              QStringLiteral("空闲||使用"));
}

TEST_F(ResidentList, DeletingTakesTheElevenTablesButLeavesEnquiriesReceiptsAndOthersBeds)
{
    static const char* const kTables[] = {"办理退住", "来访登记", "老人初始费",   "老人护理",     "老人缴费明细", "老人亲属",
                                          "老人请假", "老人事故", "老人特殊服务", "老人现金记账", "老人银行明细"};
    // Each table gets a row for the deleted resident and one for 010001, so a delete that ignores
    // the contract would show.
    for (const char* table : kTables)
        database.exec(QStringLiteral("insert into [%1] ([合同号]) values ('010005'), ('010001')").arg(QString::fromUtf8(table)));
    database.exec(QStringLiteral("insert into [咨询接待] ([老人],[入住登记]) values ('O''Brien_%','2024-05-01')"));
    database.exec(QStringLiteral("insert into [缴费单号] ([日期],[缴费单号]) values ('2024-05-01','2405010001')"));
    open("N16", [&] {
        selectContract("010005");
        // Declines the first question, after which all five rows must remain. The second click has
        // no queued answer and goes through.
        script.answers = {false};
        button("SpeedButton7")->click();
        EXPECT_EQ(script.questions, QStringList{"删除该老人其相关信息将一起删除！真的要删除吗？"});
        EXPECT_EQ(shown().size(), 5);
        selectContract("010005");
        button("SpeedButton7")->click();
        EXPECT_EQ(shown().size(), 4);
    });
    // group_concat gives 010001 alone when just the other resident's row is left; an untouched
    // table would give both contracts, an emptied one no text.
    for (const char* table : kTables)
        EXPECT_EQ(value(QStringLiteral("select group_concat([合同号]) from [%1]").arg(QString::fromUtf8(table))),
                  QStringLiteral("010001"))
            << table;
    EXPECT_EQ(value(QStringLiteral("select count(*) from [老人信息] where [合同号]='010005'")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from [咨询接待]")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from [缴费单号]")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select [1床]||'|'||[合同1] from [房间信息] where [房间]='102'")),
              QStringLiteral("使用|099999"))
        << "the bed holds another contract now";
}

TEST_F(ResidentList, AFailedDeleteLeavesEverything)
{
    database.exec(QStringLiteral("insert into [老人请假] ([合同号]) values ('010002')"));
    open("N16", [&] {
        // A temp trigger belongs to the connection that creates it, so it is made on mainADOC,
        // where the resident's delete has to fail.
        wexarDMForm->mainADOC.execute(
            QStringLiteral("create temp trigger fail before delete on [老人信息] begin select raise(abort, '删除失败'); end"));
        selectContract("010002");
        button("SpeedButton7")->click();
        EXPECT_EQ(script.lastText(), QStringLiteral("删除失败"));
    });
    // The leave row and the bed must both survive, so a failure on [老人信息] may not leave the
    // related changes behind.
    EXPECT_EQ(value(QStringLiteral("select count(*) from [老人请假] where [合同号]='010002'")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select [2床]||[合同2] from [房间信息] where [房间]='101'")), QStringLiteral("试住010002"));
}

TEST_F(ResidentList, ThePageLetsAVoidedResidentGo)
{
    mainForm->ResidentPage->Edit1->setText(QStringLiteral("010002"));
    ASSERT_TRUE(wexarDMForm->ADODS_listlrxx.locate(QStringLiteral("合同号"), QStringLiteral("010002")));
    mainForm->ResidentPage->BitBtn14->click();
    // Guards the final check: if the page had never taken up the resident, an empty Label25 would
    // prove nothing.
    ASSERT_EQ(mainForm->ResidentPage->Label25->text(), QStringLiteral("010002"));
    open("N16", [&] {
        selectContract("010002");
        button("SpeedButton6")->click();
    });
    EXPECT_TRUE(mainForm->ResidentPage->Label25->text().isEmpty());
}

TEST_F(ResidentList, ThePrintShowsTheShownRowsWithTheirCount)
{
    open("N14", [&] {
        // Two residents are on trial, 010002 (李四) and 010005, hence the count of 2. 张三 is admitted
        // and must be missing from the print.
        lrzlForm->FilterList(QStringLiteral("ComboBox1"))->selectText(QStringLiteral("试住"));
        lrzlForm->QueryButton->click();
        button("SpeedButton1")->click();
        EXPECT_EQ(lrxxreportForm->QRLabel13->text(), QStringLiteral("记录数：2"));
        // The text is taken before the previews are closed.
        const QString text = previewedText();
        closePreviews();
        EXPECT_TRUE(text.contains(QStringLiteral("老人基本信息")));
        EXPECT_TRUE(text.contains(QStringLiteral("李四")));
        EXPECT_FALSE(text.contains(QStringLiteral("张三")));
    });
}

} // namespace
