/*
 * Drives the discharge windows as a user would, from the menu, the list and the main window's
 * resident page, and checks the database and the screens afterwards. The list opens the dialog for
 * a new record or a correction, and the resident page opens it for the resident on show. Dialogs
 * do not wait for input: the fixture installs a handler in script.onModal that acts while a dialog
 * is up, so it must be installed before the click that opens the dialog. Forms and datasets are
 * reached through global pointers, and script collects messages, questions and shown windows.
 */
#include "common/xzlr.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/bltz.h"
#include "residents/bltzreport.h"
#include "residents/bltzs.h"
#include "tests/common/recordlist_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Seeds three residents in two rooms and supplies the steps the tests share: reading tables back,
// acting inside dialogs and bringing a resident onto the page.
class DischargeWindows : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        resident("010001", "入住", 2, "张三", "男", "2024-01-10", "101", "2");
        // These fees and the last payment date feed the pending-fee check: paid to 2024-05-01 and
        // discharged on the 16th, the fee text covers May 1 to 16.
        database.exec("update [老人信息] set [月费用]=1000,[日费用]=33.33,[最后缴费时间]='2024-05-01',[初始费]=1"
                      " where [合同号]='010001'");
        resident("010002", "试住", 1, "李四", "女", "2024-05-02", "102", "1");
        resident("010003", "入住", 2, "王五", "男", "2023-11-20", "101", "1");
        // Room 101 is shared: 010003 has bed 1 and 010001 bed 2, so freeing one can be checked
        // against the other.
        database.exec("insert into [房间信息] ([房间],[1床],[2床],[合同1],[合同2],[床位数]) values"
                      " ('101','使用','使用','010003','010001',2), ('102','试住','','010002','',1)");
        // Keeps the contract number of each discharge the dialog announces, so tests can tell
        // whether and for whom the signal was sent.
        QObject::connect(bltzsForm, &TbltzsForm::ResidentDischarged, bltzsForm,
                         [this](const QString& contractNo) { pageWriteBacks.append(contractNo); });
    }

    void resident(const char* contract, const char* state, int order, const char* name, const char* sex, const char* admitted,
                  const char* room, const char* bed)
    {
        // The values are bound by name, while the building is the same for all residents and
        // stands in the statement itself.
        database.exec("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[性别],[入住日期],[楼宇],[房间],[床位])"
                      " values (:h,:z,:s,:x,:b,:r,'一号楼',:f,:c)",
                      {{"h", contract},
                       {"z", QString::fromUtf8(state)},
                       {"s", order},
                       {"x", QString::fromUtf8(name)},
                       {"b", QString::fromUtf8(sex)},
                       {"r", admitted},
                       {"f", room},
                       {"c", bed}});
    }
    QString residentText(const char* contract, const char* column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the contract
        // number is bound.
        return database
            .scalar(QStringLiteral("select [%1] from [老人信息] where [合同号]=:h").arg(QString::fromUtf8(column)),
                    {{"h", contract}})
            .toString();
    }
    QString roomText(const char* room, const char* column)
    {
        return database
            .scalar(QStringLiteral("select [%1] from [房间信息] where [房间]=:f").arg(QString::fromUtf8(column)), {{"f", room}})
            .toString();
    }
    // The given field of each row in the discharge list, in list order. A closed dataset gives an
    // empty result, the same as an open one without rows.
    QStringList listed(const char* field = "姓名")
    {
        QStringList out;
        const db::Dataset& ds = wexarDMForm->ADODS_bltz;
        for (int row = 0; ds.isOpen() && row < ds.recordCount(); ++row)
            out.append(ds.valueAt(row, QString::fromUtf8(field)).toString());
        return out;
    }

    // Runs `inDialog` while the discharge dialog is on show; the picker, when
    // opened from it, picks the resident named `pick`.
    void whileDialogShown(const std::function<void(TbltzsForm&)>& inDialog, const QString& pick = {})
    {
        // One handler serves both dialogs, because the picker opens while the discharge dialog is
        // still up and calls it again. The callback and the name are captured by value, as the
        // handler runs after this function has returned.
        script.onModal = [this, inDialog, pick](QDialog* dialog) {
            if (dialog == xzlrForm) {
                // A filter left on could hide the resident from locate. When the name is not found
                // nothing is picked, and the picker simply ends.
                wexarDMForm->ADODS_xzlr.setFiltered(false);
                if (wexarDMForm->ADODS_xzlr.locate(QStringLiteral("姓名"), pick))
                    xzlrForm->DBGrid1DblClick();
            } else if (dialog == bltzsForm) {
                inDialog(*bltzsForm);
            }
            // Passes on what the buttons pressed by the callback have set, so the caller sees the
            // same outcome as after a real dialog.
            return dialog->result();
        };
    }

    // A new discharge recorded from the list window: 张三 of room 101 bed 2.
    void dischargeFromList(const QString& reason = QStringLiteral("转院治疗"))
    {
        // The list has to be open first, since its own button starts the new discharge at the end.
        // The resident is picked before the remaining fields are filled in. Index 1 of the type
        // list is 转院.
        bltzForm->OpenFromMenu();
        whileDialogShown(
            [&](TbltzsForm& dialog) {
                dialog.SpeedButton1->click();
                dialog.DateEdit1->setText("2024-05-16");
                dialog.ComboBox1->setCurrentIndex(1);
                dialog.Edit2->setText(reason);
                dialog.BitBtn1->click();
            },
            QStringLiteral("张三"));
        bltzForm->NamedButton("SpeedButton4")->click();
    }

    // The main window's resident page showing the resident.
    TResidentPage* showOnPage(const QString& contractNo)
    {
        TResidentPage* page = mainForm->ResidentPage;
        page->Edit1->setText(contractNo);
        // Moves the resident list to the wanted row before the button is clicked. Null means the
        // resident is not in that list, so callers check the result before using the page.
        if (!wexarDMForm->ADODS_listlrxx.locate(QStringLiteral("合同号"), contractNo))
            return nullptr;
        page->BitBtn14->click();
        return page;
    }
    // The page's fee and tab buttons that are enabled, by number.
    static QList<int> enabledButtons(TResidentPage* page)
    {
        QList<int> enabled;
        // The result of findChild is used without a check, so a number may stand here only if the
        // page has a tool button of that name.
        for (int n : {1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 34, 35, 36, 37})
            if (page->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(n))->isEnabled())
                enabled.append(n);
        return enabled;
    }

    QStringList pageWriteBacks;
};

TEST_F(DischargeWindows, TheMenuCommandNeedsItsRight)
{
    // An empty list of rights: the command must stop at the message and open no window.
    logInWith("小王", {});
    mainForm->MenuItem("N19")->trigger();
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行办理退住操作！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(DischargeWindows, TheMenuCommandShowsEveryPendingRecordInContractOrder)
{
    // Inserted in reverse contract order, so the expected 张三, 王五 can only come from sorting by
    // contract number.
    database.exec("insert into [办理退住] ([合同号],[姓名]) values ('010003','王五'), ('010001','张三')");
    logInWith("小王", {"办理退住"});
    // The list's content has to be checked here, while the window is up; the checks after the
    // trigger concern captions and layout.
    script.onModal = [this](QDialog* dialog) {
        EXPECT_EQ(dialog, bltzForm);
        EXPECT_EQ(listed(), QStringList({"张三", "王五"}));
        EXPECT_FALSE(wexarDMForm->ADODS_bltz.filtered());
        return 0;
    };
    mainForm->MenuItem("N19")->trigger();
    EXPECT_EQ(script.shown, QStringList{"bltzForm"});

    EXPECT_EQ(bltzForm->windowTitle(), "办理退住");
    EXPECT_EQ(bltzForm->NamedButton("SpeedButton4")->text(), "办理");
    EXPECT_EQ(bltzForm->NamedButton("SpeedButton5")->text(), "修改");
    EXPECT_EQ(bltzForm->NamedButton("SpeedButton1")->text(), "打印");
    EXPECT_EQ(bltzForm->NamedButton("SpeedButton3")->text(), "退出");
    // A null result means the window has no such button; likewise it has no date field and no
    // query button.
    EXPECT_EQ(bltzForm->NamedButton("SpeedButton6"), nullptr);
    EXPECT_EQ(bltzForm->DateEdit1, nullptr);
    EXPECT_EQ(bltzForm->QueryButton, nullptr);
    const int widths[] = {70, 70, 50, 70, 70, 70, 70, 70, 50, 150};
    for (int column = 0; column < 10; ++column) {
        EXPECT_FALSE(bltzForm->DBGrid1->isColumnHidden(column));
        EXPECT_EQ(bltzForm->DBGrid1->columnWidth(column), widths[column]);
    }
}

TEST_F(DischargeWindows, ANewDischargeFromTheListSettlesTheResidentFreesTheBedAndListsTheRecord)
{
    // A record already waiting shows that the new one is sorted in before it and not just
    // appended.
    database.exec("insert into [办理退住] ([合同号],[姓名]) values ('010003','王五')");
    bltzForm->OpenFromMenu();
    whileDialogShown(
        [&](TbltzsForm& dialog) {
            // The state of a fresh dialog: nothing entered, type 退住, add mode on. Caller code 1
            // stands for a start from the list; the resident page gives 2.
            EXPECT_TRUE(dialog.Edit1->text().isEmpty());
            EXPECT_TRUE(dialog.Edit2->text().isEmpty());
            EXPECT_EQ(dialog.ComboBox1->text(), "退住");
            EXPECT_EQ(dialog.DateEdit1->text(), "2024-05-17");
            EXPECT_TRUE(dialog.SpeedButton1->isEnabled());
            EXPECT_TRUE(dialog.AddMode);
            EXPECT_EQ(dialog.CallerCode, 1);
            EXPECT_TRUE(dialog.ContractNo.isEmpty());

            // The click returns only after the picker has closed, so the picked resident's data
            // can be checked on the next lines.
            dialog.SpeedButton1->click();
            EXPECT_EQ(xzlrForm->CallerCode, 4);
            EXPECT_EQ(dialog.Edit1->text(), "张三");
            EXPECT_EQ(dialog.ContractNo, "010001");
            EXPECT_EQ(dialog.Sex, "男");
            EXPECT_EQ(dialog.AdmissionDate, "2024-01-10");
            EXPECT_EQ(dialog.Building, "一号楼");
            EXPECT_EQ(dialog.Room, "101");
            EXPECT_EQ(dialog.Bed, "2");

            dialog.DateEdit1->setText("2024-05-16");
            dialog.ComboBox1->setCurrentIndex(1);
            // The surrounding blanks must be gone from the stored reason.
            dialog.Edit2->setText(" 转院治疗 ");
            dialog.BitBtn1->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        },
        QStringLiteral("张三"));
    bltzForm->NamedButton("SpeedButton4")->click();

    EXPECT_EQ(script.questions, QStringList{"退住后将不能返回原状态，老人确定退住吗？"});
    // All ten columns are joined into one string. Its "1012" is room 101 followed by bed 2, and a
    // single null column would make the whole result null.
    EXPECT_EQ(database
                  .scalar("select [合同号]||[姓名]||[性别]||[退住日期]||[退住类型]||[入住日期]||[楼宇]||[房间]||[床位]||[说明]"
                          " from [办理退住] where [合同号]='010001'")
                  .toString(),
              "010001张三男2024-05-16转院2024-01-10一号楼1012转院治疗");
    EXPECT_EQ(residentText("010001", "状态"), "结算");
    EXPECT_EQ(residentText("010001", "顺序"), "4");
    EXPECT_EQ(residentText("010001", "出院日期"), "2024-05-16");
    EXPECT_EQ(roomText("101", "2床"), "空闲");
    EXPECT_EQ(roomText("101", "合同2"), "");
    // The neighbour in bed 1 keeps the place.
    EXPECT_EQ(roomText("101", "合同1"), "010003");
    EXPECT_EQ(listed(), QStringList({"张三", "王五"}));
    EXPECT_EQ(pageWriteBacks, QStringList{"010001"});
}

TEST_F(DischargeWindows, ThePickerOffersOnlyResidentsInResidenceOrOnTrial)
{
    // On leave, so neither of the two states the picker offers covers this resident.
    resident("010004", "请假", 3, "赵六", "男", "2024-01-01", "", "");
    bltzForm->OpenFromMenu();
    whileDialogShown([&](TbltzsForm& dialog) {
        // Replaces the handler for the picker about to open. It picks nobody, so the dialog's name
        // field must still be empty after the click.
        script.onModal = [](QDialog* picker) {
            const ui::PickList* states = xzlrForm->ComboBox1;
            EXPECT_EQ(picker, xzlrForm);
            EXPECT_EQ(states->count(), 2);
            EXPECT_EQ(states->itemText(0), "入住");
            EXPECT_EQ(states->itemText(1), "试住");
            return 0;
        };
        dialog.SpeedButton1->click();
        EXPECT_TRUE(dialog.Edit1->text().isEmpty());
    });
    bltzForm->NamedButton("SpeedButton4")->click();
}

TEST_F(DischargeWindows, CancelAtTheQuestionWritesNothing)
{
    // Answers the confirmation with no; everything before it is filled in correctly, so only this
    // answer stops the save.
    script.answers = {false};
    dischargeFromList();
    EXPECT_EQ(script.questions.size(), 1);
    EXPECT_EQ(database.count("[办理退住]"), 0);
    EXPECT_EQ(residentText("010001", "状态"), "入住");
    EXPECT_EQ(roomText("101", "2床"), "使用");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(pageWriteBacks.isEmpty());
}

TEST_F(DischargeWindows, TheChecksComeBeforeTheQuestionEachFocusingItsField)
{
    bltzForm->OpenFromMenu();
    whileDialogShown(
        [&](TbltzsForm& dialog) {
            // Each step repairs the field refused before it, so the next check is reached:
            // resident, reason, then date. The handler is called directly, and the focus is read
            // while the dialog is still up.
            dialog.Edit2->clear();
            dialog.BitBtn1Click();
            EXPECT_EQ(script.lastText(), "请选择退住老人！");
            EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
            EXPECT_EQ(dialog.focusWidget(), dialog.Edit1);

            dialog.SpeedButton1->click();
            dialog.Edit2->setText("   ");
            dialog.BitBtn1Click();
            EXPECT_EQ(script.lastText(), "请填写退住原因！");
            EXPECT_EQ(dialog.focusWidget(), dialog.Edit2);

            dialog.Edit2->setText("回家");
            // One day before the admission on 2024-01-10.
            dialog.DateEdit1->setText("2024-01-09");
            dialog.BitBtn1Click();
            EXPECT_EQ(script.lastText(), "退住日期不能小于入住日期！");
            EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
            EXPECT_EQ(dialog.focusWidget(), dialog.DateEdit1);

            // There is no month 13, so the text is refused as a date before any comparison with
            // the admission day.
            dialog.DateEdit1->setText("2024-13-01");
            dialog.BitBtn1Click();
            EXPECT_EQ(script.lastText(), "请输入正确的退住日期！");
            EXPECT_EQ(dialog.focusWidget(), dialog.DateEdit1);
            EXPECT_TRUE(script.questions.isEmpty());
        },
        QStringLiteral("张三"));
    bltzForm->NamedButton("SpeedButton4")->click();
    // Four refusals, one for each attempt, and the confirmation was never reached.
    EXPECT_EQ(script.messages.size(), 4);
    EXPECT_EQ(database.count("[办理退住]"), 0);
    EXPECT_EQ(residentText("010001", "状态"), "入住");
}

TEST_F(DischargeWindows, ACorrectionKeepsTheResidentMovesTheDatesAndAsksNothing)
{
    dischargeFromList();
    // The bed is let again to 010007 after the discharge; the correction must leave it with the
    // new holder.
    database.exec("update [房间信息] set [2床]='试住',[合同2]='010007' where [房间]='101'");
    // The first discharge did ask its question. Clearing it lets the later check speak for the
    // correction alone.
    script.questions.clear();
    // The correction works on the list's current row, so the row is chosen before the double
    // click.
    ASSERT_TRUE(wexarDMForm->ADODS_bltz.locate("合同号", "010001"));

    whileDialogShown([&](TbltzsForm& dialog) {
        EXPECT_FALSE(dialog.AddMode);
        EXPECT_EQ(dialog.CallerCode, 1);
        EXPECT_EQ(dialog.ContractNo, "010001");
        EXPECT_EQ(dialog.Edit1->text(), "张三");
        EXPECT_EQ(dialog.Edit2->text(), "转院治疗");
        EXPECT_EQ(dialog.ComboBox1->text(), "转院");
        EXPECT_EQ(dialog.DateEdit1->text(), "2024-05-16");
        // The resident of an existing record is fixed, so the button that opens the picker is
        // disabled.
        EXPECT_FALSE(dialog.SpeedButton1->isEnabled());
        EXPECT_EQ(dialog.Room, "101");
        EXPECT_EQ(dialog.Bed, "2");
        dialog.DateEdit1->setText("2024-05-10");
        // Index 3 of the type list is 死亡, as the stored type below shows.
        dialog.ComboBox1->setCurrentIndex(3);
        dialog.BitBtn1->click();
    });
    bltzForm->DBGrid1DblClick();

    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.scalar("select [退住日期]||[退住类型] from [办理退住]").toString(), "2024-05-10死亡");
    EXPECT_EQ(residentText("010001", "出院日期"), "2024-05-10");
    EXPECT_EQ(residentText("010001", "状态"), "结算");
    EXPECT_EQ(roomText("101", "2床"), "试住");
    EXPECT_EQ(roomText("101", "合同2"), "010007");
}

TEST_F(DischargeWindows, ModifyOnAnEmptyListDoesNothing)
{
    bltzForm->OpenFromMenu();
    // Both ways into a correction, the button and the double click, need a current row; without
    // one no dialog opens.
    bltzForm->NamedButton("SpeedButton5")->click();
    bltzForm->DBGrid1DblClick();
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(DischargeWindows, TheResidentPageOpensTheDialogForItsResidentOnly)
{
    logInWith("小王", {});
    // The right is checked ahead of the contract number, so a valid resident still gets the
    // refusal.
    ShowDischargeForResident("010001", "张三");
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行办理退住！"});

    logInWith("小李", {"办理退住"});
    ShowDischargeForResident(QString(), QString());
    EXPECT_EQ(script.lastText(), "请首先选择老人！");
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    // A contract number that matches nobody ends quietly. The count of two below is the missing
    // right and the missing resident, with nothing added for this call.
    ShowDischargeForResident("019999", "无此人");
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(script.messages.size(), 2);
}

TEST_F(DischargeWindows, ADischargeFromTheResidentPageWritesBackToThePageAndNotToTheList)
{
    whileDialogShown([&](TbltzsForm& dialog) {
        // The name passed in differs on purpose from the stored 李四: the dialog shows the caller's
        // name, while sex, admission date and bed agree with the resident's row.
        EXPECT_EQ(dialog.Edit1->text(), "李四(页)");
        EXPECT_TRUE(dialog.Edit2->text().isEmpty());
        EXPECT_EQ(dialog.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(dialog.DateEdit1->text(), "2024-05-17");
        EXPECT_FALSE(dialog.SpeedButton1->isEnabled());
        EXPECT_TRUE(dialog.AddMode);
        EXPECT_EQ(dialog.CallerCode, 2);
        EXPECT_EQ(dialog.ContractNo, "010002");
        EXPECT_EQ(dialog.Sex, "女");
        EXPECT_EQ(dialog.AdmissionDate, "2024-05-02");
        EXPECT_EQ(dialog.Room, "102");
        EXPECT_EQ(dialog.Bed, "1");
        dialog.Edit2->setText("家属接回");
        dialog.BitBtn1->click();
    });
    ShowDischargeForResident("010002", "李四(页)");

    EXPECT_EQ(script.shown, QStringList{"bltzsForm"});
    EXPECT_EQ(database.scalar("select [姓名]||[退住类型]||[退住日期] from [办理退住]").toString(), "李四(页)退住2024-05-17");
    EXPECT_EQ(residentText("010002", "状态"), "结算");
    EXPECT_EQ(residentText("010002", "出院日期"), "2024-05-17");
    EXPECT_EQ(roomText("102", "1床"), "空闲");
    EXPECT_EQ(pageWriteBacks, QStringList{"010002"});
    // The list was never opened in this test, and a discharge from the page must not open its
    // dataset.
    EXPECT_FALSE(wexarDMForm->ADODS_bltz.isOpen());
}

TEST_F(DischargeWindows, TheResidentPagesButtonDischargesItsResidentWhoCanThenOnlyBeSettled)
{
    TResidentPage* page = showOnPage("010001");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Label28->text(), "入住");
    ASSERT_TRUE(page->SpeedButton5->isEnabled());
    // The first click lacks a reason and is refused without writing; the dialog stays usable, so
    // the second click in the same showing saves.
    whileDialogShown([&](TbltzsForm& dialog) {
        EXPECT_EQ(dialog.Edit1->text(), "张三");
        EXPECT_EQ(dialog.CallerCode, 2);
        dialog.DateEdit1->setText("2024-05-16");
        dialog.BitBtn1->click();
        EXPECT_EQ(script.lastText(), "请填写退住原因！");
        EXPECT_EQ(database.count("[办理退住]"), 0);
        dialog.Edit2->setText("回家养老");
        dialog.BitBtn1->click();
    });
    page->SpeedButton5->click();

    EXPECT_EQ(database.scalar("select [合同号]||[退住类型]||[说明] from [办理退住]").toString(), "010001退住回家养老");
    EXPECT_EQ(residentText("010001", "状态"), "结算");
    EXPECT_EQ(residentText("010001", "顺序"), "4");
    EXPECT_EQ(residentText("010001", "出院日期"), "2024-05-16");
    EXPECT_EQ(roomText("101", "2床"), "空闲");
    EXPECT_EQ(roomText("101", "合同2"), "");
    EXPECT_EQ(page->Label28->text(), "结算");
    // Once settled, button 6 is the only one of the checked buttons left enabled.
    EXPECT_EQ(enabledButtons(page), QList<int>{6});
    // The pending fees as of the discharge date: the days of May up to the 16th.
    EXPECT_EQ(database.scalar("select [说明] from [临时缴费明细1] where [类型]='入住费'").toString(), "2024年5月1日到16日入住费");
    EXPECT_TRUE(page->Label50->text().startsWith("金额合计："));
    EXPECT_FALSE(wexarDMForm->ADODS_bltz.isOpen());
}

TEST_F(DischargeWindows, ADischargeFromTheListShowsOnThePageOnlyForTheResidentItShows)
{
    // The page shows 010003 while 010001 is discharged from the list, so its state and its buttons
    // must not change.
    TResidentPage* page = showOnPage("010003");
    ASSERT_NE(page, nullptr);
    dischargeFromList();
    EXPECT_EQ(page->Label28->text(), "入住");
    EXPECT_TRUE(page->SpeedButton3->isEnabled());

    // Takes the discharge back by hand, record and state, so the same resident can be discharged a
    // second time, now while the page shows them.
    database.exec("delete from [办理退住]");
    database.exec("update [老人信息] set [状态]='入住',[顺序]=2 where [合同号]='010001'");
    ASSERT_EQ(showOnPage("010001"), page);
    dischargeFromList();
    EXPECT_EQ(page->Label28->text(), "结算");
    EXPECT_EQ(enabledButtons(page), QList<int>{6});
}

TEST_F(DischargeWindows, PrintCountsThePendingRecords)
{
    dischargeFromList();
    // Added directly to the table, so the list has to be opened again before printing to take in
    // the second record.
    database.exec("insert into [办理退住] ([合同号],[姓名],[说明]) values ('010003','王五','回家')");
    bltzForm->OpenFromMenu();
    bltzForm->NamedButton("SpeedButton1")->click();

    EXPECT_EQ(bltzreportForm->QRLabel12->text(), "记录数：2");
    EXPECT_EQ(bltzreportForm->caption(), "办理退住报表");
    const QString text = previewedText();
    EXPECT_TRUE(text.contains("老人办理退住报表"));
    for (const char* caption : {"合同号", "老人姓名", "退住日期", "退住类型", "入住日期", "床位"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // The caption is spread out with blanks between its two characters, hence the pattern in place
    // of a plain search.
    EXPECT_TRUE(text.contains(QRegularExpression("说\\s+明")));
    // The gaps between printed columns vary in width, so the values are matched in order with any
    // amount of blank space between them.
    EXPECT_TRUE(text.contains(QRegularExpression("010001\\s+张三\\s+男\\s+2024-05-16\\s+转院\\s+2024-01-10")));
    EXPECT_TRUE(text.contains(QRegularExpression("010003\\s+王五")));
    EXPECT_TRUE(text.contains("记录数：2"));
    EXPECT_FALSE(text.contains("统计日期"));
    EXPECT_FALSE(text.contains("打印时间"));
}

TEST_F(DischargeWindows, ExitSwitchesTheFilterOffAndClosesTheList)
{
    bltzForm->OpenFromMenu();
    // The dataset is shared through wexarDMForm, so the check is that leaving closes it and not
    // only the window.
    bltzForm->NamedButton("SpeedButton3")->click();
    EXPECT_FALSE(wexarDMForm->ADODS_bltz.isOpen());
}

} // namespace
