/*
 * Runs the bank list dialog inside the whole program and checks which movements it lists and what
 * its print adds up. SetUp seeds five movements, starts the program and hooks the modal handler. A
 * test stores its checks in body, and open() triggers the menu entry that shows the dialog and so
 * runs them. The date is pinned to 17 May 2024, which makes the default range 1 to 17 May.
 */
#include "fees/lryhqd.h"

#include "fees/lryhqdreport.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/report/preview_control.h"
#include "platform/system/money.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "tests/admin/program_fixture.h"
#include "tests/fees/fee_fixtures.h"
#include "tests/residents/report_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class BankList : public ProgramTest {
protected:
    void SetUp() override
    {
        database.exec("insert into [操作人员] ([操作人员]) values ('王会计')");
        // Recorded today (2024-05-17), one of them dated the month before.
        const char* rows[][6] = {
            {"010001", "张三", "存款", "100", "2024-04-20", "2024-05-17 08:00:00"},
            {"010002", "李四", "存款", "50.5", "2024-05-16", "2024-05-16 10:00:00"},
            {"010001", "张三", "取款", "30", "2024-05-10", "2024-05-10 12:00:00"},
            {"010002", "李四", "消费", "20", "2024-05-02", "2024-05-02 09:00:00"},
            {"010001", "张三", "存款", "7", "2024-04-30", "2024-04-30 23:59:59"},
        };
        for (const auto& r : rows)
            database.exec("insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[存取日期],[操作员],[操作时间]) "
                          "values (:h,:l,:t,:a,:d,'王会计',:s)",
                          {{"h", r[0]},
                           {"l", QString::fromUtf8(r[1])},
                           {"t", QString::fromUtf8(r[2])},
                           {"a", QString::fromUtf8(r[3]).toDouble()},
                           {"d", r[4]},
                           {"s", r[5]}});
        start();
        session::SetCurrentOperator("超级用户");
        // Acts for the user while a dialog is modal: body runs for the bank list, and every dialog
        // is answered with Rejected, so no test waits for input. body is read at call time, so a
        // test may assign it after SetUp.
        script.onModal = [this](QDialog* dialog) {
            if (dialog == lryhqdForm) {
                ran = true;
                body();
            }
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        closePreviews();
        ProgramTest::TearDown();
    }
    void open()
    {
        mainForm->MenuItem("N27")->trigger();
        // The checks sit in body, so a dialog that did not open would otherwise leave them unrun
        // and the test green.
        EXPECT_TRUE(ran);
    }
    QStringList shownAmounts() const
    {
        QStringList out;
        const db::Dataset& list = wexarDMForm->ADOQ_lryhqd;
        for (int r = 0; r < list.recordCount(); ++r)
            out.append(Money::fromVariant(list.valueAt(r, "发生金额")).text());
        return out;
    }
    QStringList printed()
    {
        lryhqdForm->NamedButton("SpeedButton1")->click();
        const auto previews = openPreviews();
        // Without exactly one preview the empty list makes the contains checks of the callers
        // fail.
        if (previews.size() != 1)
            return {};
        const QStringList texts = previews.first()->QRPreview1->pages()->page(0).texts();
        closePreviews();
        return texts;
    }

    feefixtures::FixedToday today{"2024-05-17"};
    bool ran = false;
    std::function<void()> body = [] {};
};

TEST_F(BankList, ListsByTheMomentOfRecordingAndOnlyReads)
{
    body = [&] {
        EXPECT_EQ(lryhqdForm->windowTitle(), "老人银行清单");
        // In order of recording: 2, 10, 16 and 17 May. The 7.00 recorded on 30 April at 23:59:59
        // misses the range by one second.
        EXPECT_EQ(shownAmounts(), (QStringList{"20.00", "30.00", "50.50", "100.00"}));
        for (const char* name : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
            EXPECT_EQ(lryhqdForm->NamedButton(QString::fromLatin1(name)), nullptr);
        EXPECT_TRUE(lryhqdForm->DBGrid1->isColumnHidden(0));
        EXPECT_TRUE(lryhqdForm->DBGrid1->isColumnHidden(1));
        EXPECT_EQ(lryhqdForm->DBGrid1->columnWidth(11), 122);
        EXPECT_EQ(lryhqdForm->FilterList("ComboBox2")->itemText(0), "所有人员");

        // Only the start moves, so the range is the single day 17 May. The 100.00 row carries 20
        // April as its own date, and a filter on that date would list nothing here.
        lryhqdForm->DateEdit1->setText("2024-05-17");
        lryhqdForm->QueryButton->click();
        EXPECT_EQ(shownAmounts(), QStringList{"100.00"}) << "dated in April, recorded today";
        lryhqdForm->DBGrid1DblClick();
    };
    open();
    EXPECT_EQ(script.shown, QStringList{"lryhqdForm"});
}

TEST_F(BankList, ThePrintTotalsEveryResidentOfTheRangeWhateverTheConditions)
{
    body = [&] {
        lryhqdForm->FilterEdit("Edit1")->setText("张三");
        ui::PickList* kinds = lryhqdForm->FilterList("ComboBox1");
        kinds->setCurrentIndex(kinds->findText("存款"));
        lryhqdForm->QueryButton->click();
        EXPECT_EQ(shownAmounts(), QStringList{"100.00"});
        const QStringList texts = printed();
        EXPECT_TRUE(texts.contains("老人银行清单报表"));
        EXPECT_TRUE(texts.contains("统计日期：2024-05-01 至 2024-05-17"));
        EXPECT_TRUE(texts.contains("记录数：1"));
        // The sums ignore name and kind but keep the range: deposits are 100 + 50.50, without the
        // 7.00 of April. The record count and the printed rows follow the filtered list, so 李四
        // adds to the sum without being named.
        EXPECT_TRUE(texts.contains("存款合计：150.50    取款合计：30.00    消费合计：20.00"));
        EXPECT_FALSE(texts.contains("李四"));

        lryhqdForm->DateEdit1->setText("2024-06-01");
        lryhqdForm->DateEdit2->setText("2024-06-30");
        lryhqdForm->QueryButton->click();
        const QStringList empty = printed();
        // No movement was recorded in June, and the sums still print as 0.00.
        EXPECT_TRUE(empty.contains("记录数：0"));
        EXPECT_TRUE(empty.contains("存款合计：0.00    取款合计：0.00    消费合计：0.00"));
    };
    open();
}

TEST_F(BankList, ThePictureButtonsOpenTheCashBookAndTheBankList)
{
    // Replaces the fixture's handler, so body and ran play no part here.
    script.onModal = [](QDialog*) { return int(QDialog::Rejected); };
    for (const char* name : {"SpeedButton55", "SpeedButton56"})
        mainForm->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    EXPECT_EQ(script.shown, (QStringList{"xjjzForm", "lryhqdForm"}));
}

} // namespace
