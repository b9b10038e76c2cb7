/*
 * Follows a special service from entry to settlement: the list and its filters, the editor with
 * its priced items, the rights, the report and a save the database refuses. Services are put into
 * the table directly or saved through the editor, and the outcome is read from the list, from the
 * table and once from the pending fee lines built out of it. The list is opened before its buttons
 * are used, and the dialog script is set before the click that opens an editor. A service's state
 * decides what may still be done: 新增 can be changed and deleted, 已结算 can be looked at.
 */
#include "fees/pendingfees.h"
#include "mainwin/main.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/tsfw.h"
#include "residents/tsfwreport.h"
#include "residents/tsfws.h"
#include "tests/residents/records_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

class SpecialServices : public RecordWindowsTest {
protected:
    void SetUp() override
    {
        RecordWindowsTest::SetUp();
        // Code 02 goes in before 01, so a list in code order (理发 first) differs from one in
        // insertion order.
        database.exec("insert into [特殊费用信息] ([编码],[项目],[价格],[说明]) values"
                      " ('02','洗衣',15,'每次'), ('01','理发',30,'x')");
    }

    // Stores a fixed operator, 小王, and recording day, 2024-05-01, both unlike the session's own,
    // so a test can see whether an edit keeps them. The payment date is not given and stays null.
    void addService(const char* contract, const char* name, const char* day, const char* item, double amount,
                    const char* state = "新增")
    {
        database.exec("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明],[操作员],"
                      "[操作日期],[缴款单号]) values (:h,:d,:x,:z,:i,:j,'','小王','2024-05-01','')",
                      {{"h", contract},
                       {"d", day},
                       {"x", QString::fromUtf8(name)},
                       {"z", QString::fromUtf8(state)},
                       {"i", QString::fromUtf8(item)},
                       {"j", amount}});
    }
    QStringList listedNames() { return listed(wexarDMForm->ADOQ_lrtsfw, "老人"); }
    void chooseItem(const QString& item)
    {
        tsfwsForm->ComboBox1->setCurrentIndex(tsfwsForm->ComboBox1->findText(item));
        // The editor fills in price and remark in answer to this signal, so it is emitted as a
        // user's pick would. An item not in the list gives index -1.
        emit tsfwsForm->ComboBox1->activated(tsfwsForm->ComboBox1->currentIndex());
    }
};

TEST_F(SpecialServices, TheMenuCommandOpensTheMonthUnfiltered)
{
    // The last day of April lies just outside the range from the first of the month to today and
    // must not be listed.
    addService("010001", "张三", "2024-04-30", "理发", 30);
    addService("010001", "张三", "2024-05-01", "理发", 30);
    addService("010002", "李四", "2024-05-17", "洗衣", 15);
    // Leaves date, name and state set from an earlier use. Opening by the menu has to reset all
    // three, or the two names expected below would not both appear.
    tsfwForm->DateEdit1->setText("2023-01-01");
    tsfwForm->FilterEdit("Edit1")->setText("张");
    tsfwForm->FilterList("ComboBox1")->setCurrentIndex(2);
    logInWith("小王", {"特殊服务"});
    // The rows are checked from inside the handler, that is, at the moment the user would first
    // see the list.
    script.onModal = [this](QDialog* dialog) {
        EXPECT_EQ(dialog, tsfwForm);
        EXPECT_EQ(listedNames(), QStringList({"张三", "李四"}));
        EXPECT_FALSE(wexarDMForm->ADOQ_lrtsfw.filtered());
        return 0;
    };
    mainForm->MenuItem("N18")->trigger();

    EXPECT_EQ(script.shown, QStringList{"tsfwForm"});
    EXPECT_EQ(tsfwForm->DateEdit1->text(), "2024-05-01");
    EXPECT_EQ(tsfwForm->DateEdit2->text(), "2024-05-17");
    EXPECT_TRUE(tsfwForm->FilterEdit("Edit1")->text().isEmpty());
    ui::PickList* states = tsfwForm->FilterList("ComboBox1");
    EXPECT_EQ(states->currentIndex(), 0);
    QStringList items;
    for (int i = 0; i < states->count(); ++i)
        items.append(states->itemText(i));
    EXPECT_EQ(items, QStringList({"所有状态", "新增", "已结算"}));
    EXPECT_EQ(tsfwForm->NamedButton("SpeedButton4")->text(), "服务");
    // Zero marks a hidden column here; its width is not compared.
    const int widths[] = {0, 0, 70, 70, 50, 118, 60, 150, 70, 70, 70, 70};
    for (int column = 0; column < 12; ++column) {
        EXPECT_EQ(tsfwForm->DBGrid1->isColumnHidden(column), widths[column] == 0) << column;
        if (widths[column]) {
            EXPECT_EQ(tsfwForm->DBGrid1->columnWidth(column), widths[column]) << column;
        }
    }
}

TEST_F(SpecialServices, TheMenuCommandAndItsPictureButtonNeedTheirRight)
{
    logInWith("小王", {});
    mainForm->MenuItem("N18")->trigger();
    mainForm->PictureButton(45)->click();
    // Menu item and picture button are each refused with the same text, so both ways in ask for
    // the right.
    EXPECT_EQ(script.texts(), QStringList({"对不起，您无权进行特殊服务操作！", "对不起，您无权进行特殊服务操作！"}));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(script.shown.isEmpty());

    logInWith("小李", {"特殊服务"});
    mainForm->PictureButton(45)->click();
    EXPECT_EQ(script.shown, QStringList{"tsfwForm"});
}

TEST_F(SpecialServices, ANewServiceTakesThePricedItemAndWaitsForItsSettlement)
{
    tsfwForm->OpenFromMenu();
    whileShown(
        tsfwsForm,
        [&] {
            EXPECT_TRUE(tsfwsForm->Edit1->text().isEmpty());
            EXPECT_EQ(tsfwsForm->DateEdit1->text(), "2024-05-17");
            EXPECT_EQ(tsfwsForm->ComboBox1->currentIndex(), -1);
            EXPECT_EQ(tsfwsForm->ComboBox1->count(), 2);
            EXPECT_EQ(tsfwsForm->ComboBox1->itemText(0), "理发"); // code order
            EXPECT_EQ(tsfwsForm->CurrencyEdit1->text(), "0.00");
            EXPECT_TRUE(tsfwsForm->SpeedButton1->isEnabled());
            // The same editor serves adding and modifying, and AddMode tells them apart; it is
            // false when a stored row is opened.
            EXPECT_TRUE(tsfwsForm->AddMode);
            EXPECT_EQ(tsfwsForm->CallerCode, 1);

            // Opens the picker as a nested dialog. The handler picks 张三 there, and by the next
            // line both name and contract number are filled in.
            tsfwsForm->SpeedButton1->click();
            EXPECT_EQ(xzlrForm->CallerCode, 1);
            EXPECT_EQ(tsfwsForm->Edit1->text(), "张三");
            EXPECT_EQ(tsfwsForm->ContractNo, "010001");
            chooseItem("理发");
            // Price and remark come from the seeded price list entry for 理发: 30 and x.
            EXPECT_EQ(tsfwsForm->CurrencyEdit1->text(), "30.00");
            EXPECT_EQ(tsfwsForm->Edit2->text(), "x");
            tsfwsForm->BitBtn1->click();
            EXPECT_EQ(tsfwsForm->result(), QDialog::Accepted);
        },
        "张三");
    tsfwForm->NamedButton("SpeedButton4")->click();

    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(rows("select [合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明],[操作员],[操作日期],[缴款日期],"
                   "[缴款单号] from [老人特殊服务]"),
              QStringList{"010001|2024-05-17|张三|新增|理发|30.00|x|超级用户|2024-05-17|<null>|"});
    EXPECT_EQ(listedNames(), QStringList{"张三"});

    // The saved service must be found when the resident's pending fees are rebuilt. Its line joins
    // item and remark with a blank: 理发 and x give "理发 x".
    fees::RebuildPendingFeeLines(wexarDMForm->mainADOC, "010001", "入住");
    EXPECT_EQ(rows("select [类型],[金额],[说明] from [临时缴费明细1] where [类型]='特殊服务费'"),
              QStringList{"特殊服务费|30.00|理发 x"});
}

TEST_F(SpecialServices, TheOperatorMayChangeTheProposedAmountAndRemarkAndZeroIsAccepted)
{
    tsfwForm->OpenFromMenu();
    whileShown(
        tsfwsForm,
        [&] {
            tsfwsForm->SpeedButton1->click();
            // Has to come before the typed values, because picking an item fills in 15.00 and 每次
            // and would overwrite them.
            chooseItem("洗衣");
            tsfwsForm->CurrencyEdit1->setValue(0);
            // The blanks around the remark are cut on saving.
            tsfwsForm->Edit2->setText(" 免费一次 ");
            tsfwsForm->BitBtn1->click();
        },
        "李四");
    tsfwForm->NamedButton("SpeedButton4")->click();

    EXPECT_EQ(rows("select [合同号],[服务项目],[金额],[说明] from [老人特殊服务]"), QStringList{"010002|洗衣|0.00|免费一次"});
}

TEST_F(SpecialServices, TheChecksComeInOrderEachFocusingItsFieldAndWriteNothing)
{
    struct Case {
        const char* name;
        const char* item;
        const char* day;
        const char* message;
        const char* focus;
    };
    // The second case lacks both item and date, yet the item is what gets reported, so that check
    // runs first. 2024-02-30 is well formed but not a day of the calendar, and it is refused like
    // an empty date.
    const Case cases[] = {
        {"", "理发", "2024-05-17", "请选择服务老人！", "Edit1"},
        {"张三", "", "", "请选择服务项目！", "ComboBox1"},
        {"张三", "理发", "", "请输入正确的服务日期！", "DateEdit1"},
        {"张三", "理发", "2024-02-30", "请输入正确的服务日期！", "DateEdit1"},
    };
    for (const Case& c : cases) {
        script.messages.clear();
        tsfwsForm->OpenForAdd(c.name[0] ? "010001" : "", QString::fromUtf8(c.name), RecordEditor::FromList);
        tsfwsForm->show();
        // Without an active window Qt would report no focus widget, and the focus comparison below
        // could not hold.
        QApplication::setActiveWindow(tsfwsForm);
        // For the empty item no choice is made at all, which leaves the list as opening set it.
        if (c.item[0])
            chooseItem(QString::fromUtf8(c.item));
        tsfwsForm->DateEdit1->setText(c.day);
        tsfwsForm->BitBtn1->click();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus) << c.message;
        // A failed check must leave the editor open for correction; the test hides it itself
        // before the next case.
        EXPECT_TRUE(tsfwsForm->isVisible());
        tsfwsForm->hide();
    }
    EXPECT_EQ(database.count("[老人特殊服务]"), 0);
}

TEST_F(SpecialServices, ModifyingKeepsStateOperatorAndRecordingDayAndMayMoveTheService)
{
    addService("010001", "张三", "2024-05-10", "理发", 30);
    tsfwForm->OpenFromMenu();
    whileShown(
        tsfwsForm,
        [&] {
            EXPECT_FALSE(tsfwsForm->AddMode);
            EXPECT_EQ(tsfwsForm->ContractNo, "010001");
            EXPECT_EQ(tsfwsForm->ComboBox1->text(), "理发");
            EXPECT_EQ(tsfwsForm->CurrencyEdit1->text(), "30.00");
            EXPECT_EQ(tsfwsForm->DateEdit1->text(), "2024-05-10");
            EXPECT_TRUE(tsfwsForm->BitBtn1->isEnabled());
            // A stored service may still go to another resident while it is 新增, so the picker
            // stays available.
            EXPECT_TRUE(tsfwsForm->SpeedButton1->isEnabled());
            tsfwsForm->SpeedButton1->click();
            tsfwsForm->CurrencyEdit1->setValue(45.5);
            tsfwsForm->DateEdit1->setText("2024-05-11");
            tsfwsForm->BitBtn1->click();
        },
        "李四");
    tsfwForm->DBGrid1DblClick();

    // Contract number and name move together to 李四, while state, operator and recording day stay
    // as stored, although the edit is made by another user on 2024-05-17.
    EXPECT_EQ(rows("select [合同号],[服务日期],[老人],[状态],[金额],[操作员],[操作日期],[缴款日期] from [老人特殊服务]"),
              QStringList{"010002|2024-05-11|李四|新增|45.50|小王|2024-05-01|<null>"});
    EXPECT_EQ(listedNames(), QStringList{"李四"});
}

TEST_F(SpecialServices, AServiceWhoseItemLeftThePriceListMustChooseACurrentOne)
{
    // 按摩 is missing from the price list, so the editor cannot select it but still shows the stored
    // 50.00.
    addService("010001", "张三", "2024-05-10", "按摩", 50);
    tsfwForm->OpenFromMenu();
    whileShown(tsfwsForm, [&] {
        EXPECT_EQ(tsfwsForm->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(tsfwsForm->CurrencyEdit1->text(), "50.00");
        tsfwsForm->BitBtn1->click();
        EXPECT_EQ(script.texts(), QStringList{"请选择服务项目！"});
        // Picking a current item replaces the old amount and remark with that item's, so 50.00
        // becomes 15.00 and the remark 每次.
        chooseItem("洗衣");
        tsfwsForm->BitBtn1->click();
    });
    tsfwForm->NamedButton("SpeedButton5")->click();

    EXPECT_EQ(rows("select [服务项目],[金额],[说明] from [老人特殊服务]"), QStringList{"洗衣|15.00|每次"});
}

TEST_F(SpecialServices, ASettledServiceCanOnlyBeViewedAndIsNeverDeleted)
{
    addService("010001", "张三", "2024-05-10", "理发", 30, "已结算");
    tsfwForm->OpenFromMenu();
    whileShown(tsfwsForm, [&] {
        EXPECT_EQ(tsfwsForm->ComboBox1->text(), "理发");
        // Settled services open in the same editor with its save button disabled.
        EXPECT_FALSE(tsfwsForm->BitBtn1->isEnabled());
    });
    tsfwForm->NamedButton("SpeedButton5")->click();
    EXPECT_EQ(script.shown, QStringList{"tsfwsForm"});

    tsfwForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.texts(), QStringList{"已结算的服务记录不允许删除！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    // The refusal comes before the confirmation, so the user is not asked about a deletion that
    // cannot happen.
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count("[老人特殊服务]"), 1);
}

TEST_F(SpecialServices, DeleteAsksForTheServiceRecord)
{
    addService("010001", "张三", "2024-05-10", "理发", 30);
    tsfwForm->OpenFromMenu();
    // The answers are used up in order, one for each click: the first keeps the row, the second
    // removes it.
    script.answers = {false, true};
    tsfwForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(database.count("[老人特殊服务]"), 1);
    tsfwForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.questions, QStringList({"确定删除该服务记录吗？", "确定删除该服务记录吗？"}));
    EXPECT_EQ(database.count("[老人特殊服务]"), 0);
    EXPECT_TRUE(listedNames().isEmpty());
}

TEST_F(SpecialServices, TheListsRightsAreThoseOfSpecialServices)
{
    addService("010001", "张三", "2024-05-10", "理发", 30);
    logInWith("小王", {});
    // Called directly, this passes by the menu's own check, so a user without rights has the list
    // open and the buttons' checks can be tried.
    tsfwForm->OpenFromMenu();
    tsfwForm->NamedButton("SpeedButton4")->click();
    tsfwForm->NamedButton("SpeedButton5")->click();
    tsfwForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.texts(), QStringList({"对不起，您无权进行增加特殊服务！", "对不起，您无权进行修改特殊服务！",
                                           "对不起，您无权进行删除特殊服务！"}));
    // Adding and modifying were stopped before their editor opened, not while saving.
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(SpecialServices, TheStateListFiltersAtOnceAndDropsTheName)
{
    addService("010001", "张三", "2024-05-10", "理发", 30);
    addService("010002", "李四", "2024-05-11", "理发", 30, "已结算");
    addService("010001", "张三", "2024-05-12", "洗衣", 15, "已结算");
    tsfwForm->OpenFromMenu();
    tsfwForm->FilterEdit("Edit1")->setText("李");
    tsfwForm->QueryButton->click();
    EXPECT_EQ(listedNames(), QStringList{"李四"});

    ui::PickList* states = tsfwForm->FilterList("ComboBox1");
    // Index 2 is 已结算. Setting it does not stand for a pick, so the signal is emitted next.
    states->setCurrentIndex(2);
    emit states->activated(2);
    // 张三's settled service of 2024-05-12 is listed although the name edit still holds 李.
    EXPECT_EQ(listed(wexarDMForm->ADOQ_lrtsfw, "服务日期"), QStringList({"2024-05-11", "2024-05-12"}));
}

TEST_F(SpecialServices, TheReportTotalsTheShownRows)
{
    addService("010001", "张三", "2024-05-02", "理发", 10);
    addService("010001", "张三", "2024-05-03", "理发", 20);
    // The row the name filter must keep out: with its 99 the total would be 159.50 instead of 10 +
    // 20 + 30.5 = 60.50.
    addService("010002", "李四", "2024-05-04", "洗衣", 99);
    addService("010001", "张三", "2024-05-05", "洗衣", 30.5);
    tsfwForm->OpenFromMenu();
    tsfwForm->FilterEdit("Edit1")->setText("张三");
    // The report takes the rows the list shows, so the filter has to be applied before printing.
    tsfwForm->QueryButton->click();
    tsfwForm->NamedButton("SpeedButton1")->click();

    EXPECT_EQ(tsfwreportForm->caption(), "特殊服务报表");
    EXPECT_EQ(tsfwreportForm->QRLabel12->text(), "记录数：3");
    const QString text = previewedText();
    EXPECT_TRUE(text.contains("老人特殊服务报表"));
    EXPECT_TRUE(text.contains("统计日期：2024-05-01 至 2024-05-17"));
    EXPECT_TRUE(text.contains("打印时间：2024-05-17 09:30"));
    for (const char* caption : {"服务日期", "老人姓名", "状态", "服务项目", "金额", "操作员", "操作日期"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_TRUE(text.contains(QRegularExpression("说\\s+明")));
    EXPECT_TRUE(text.contains(QRegularExpression("2024-05-05\\s+张三\\s+新增\\s+洗衣\\s+30.50")));
    EXPECT_FALSE(text.contains("李四"));
    EXPECT_TRUE(text.contains("记录数：3"));
    EXPECT_TRUE(text.contains(QRegularExpression("金额合计：\\s*60.50")));
}

TEST_F(SpecialServices, AFailedSaveShowsTheDatabasesMessageAndKeepsTheEditorOpen)
{
    // A temporary SQLite trigger belongs to the connection that made it, so it is created on the
    // one the program saves through. raise(abort) fails the insert, undoes it and hands its text
    // back as the error.
    wexarDMForm->mainADOC.execute("create temp trigger [拒绝] before insert on [老人特殊服务] begin"
                                  " select raise(abort, '磁盘已满'); end");
    tsfwForm->OpenFromMenu();
    whileShown(
        tsfwsForm,
        [&] {
            tsfwsForm->SpeedButton1->click();
            chooseItem("理发");
            tsfwsForm->BitBtn1->click();
            // After the failure the editor has not been accepted and keeps its entries, so the
            // user could try again without typing them anew.
            EXPECT_NE(tsfwsForm->result(), QDialog::Accepted);
            EXPECT_EQ(tsfwsForm->Edit1->text(), "张三");
        },
        "张三");
    tsfwForm->NamedButton("SpeedButton4")->click();

    // One message alone is expected, holding the database's own text; the assertion stops the test
    // if none came, before the last one is read.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.lastText().contains("磁盘已满"));
    EXPECT_EQ(database.count("[老人特殊服务]"), 0);
}

} // namespace
