/*
 * Drives the stock movement query window through the running program and checks its in and out
 * lists, the goods filter and the printed sheets. The fixture adds dated movements, triggers the
 * menu command and runs the test body while the window is on show. Results are read from the
 * datasets on wexarDMForm after a click on the query button, and printed sheets from the preview
 * text, which is taken before the previews are closed.
 */
#include "staff/spjthcx.h"

#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/widgets/dateedit.h"
#include "staff/spjthreport.h"
#include "tests/staff/stock_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

class StockStatistics : public StoreTest {
protected:
    void SetUp() override
    {
        // The movements below include 2024-04-30 and 2024-05-18, each one day outside the range
        // from the first of the month to today, so a bound that is off by a day shows up. 进退单 is 1
        // for goods in and 0 for goods out.
        StoreTest::SetUp();
        // Today is 2024-05-17.
        database.exec(
            QStringLiteral("insert into [商品进退单] ([开单日期],[商品编号],[商品名称],[单价],[数量],[总金额],[进退单]) values"
                           " ('2024-04-30','A01','毛巾',2.5,1,2.5,1), ('2024-05-01','A01','毛巾',2.5,2,5,1),"
                           " ('2024-05-17','B12','牙刷',1,0.1,0.1,1), ('2024-05-17','B12','牙刷',1,0.2,0.2,1),"
                           " ('2024-05-03','A01','毛巾',4,1,4,0), ('2024-05-16','C03','O''Neil皂',4.5,2,9,0),"
                           " ('2024-05-18','C03','香皂',4.5,9,40.5,0)"));
    }
    void open(std::function<void()> whileShown)
    {
        // The handler must be in place before the menu command is triggered, because the window is
        // shown from within that call. Any other dialog is left alone and just hands back its own
        // result.
        script.onModal = [whileShown](QDialog* dialog) {
            if (dialog == spjthcxForm)
                whileShown();
            return dialog->result();
        };
        mainForm->MenuItem(QStringLiteral("N37"))->trigger();
    }
    static QStringList codes(db::Dataset& list)
    {
        QStringList out;
        for (int row = 0; row < list.recordCount(); ++row)
            out.append(list.valueAt(row, QStringLiteral("开单日期")).toString() + QLatin1Char(' ')
                       + list.valueAt(row, QStringLiteral("商品编号")).toString());
        return out;
    }
};

TEST_F(StockStatistics, OpensOnTheMonthSoFarWithInAndOutOnTheirTabs)
{
    open([&] {
        EXPECT_EQ(spjthcxForm->DateEdit1->text(), QStringLiteral("2024-05-01"));
        EXPECT_EQ(spjthcxForm->DateEdit2->text(), QStringLiteral("2024-05-17"));
        EXPECT_EQ(spjthcxForm->PageControl1->tabText(0), QStringLiteral("入库货品"));
        EXPECT_EQ(spjthcxForm->PageControl1->currentIndex(), 0);
        // The two B12 receipts of the same day stay two rows; the list does not merge them.
        EXPECT_EQ(codes(wexarDMForm->ADOQ_spjk), (QStringList{"2024-05-01 A01", "2024-05-17 B12", "2024-05-17 B12"}));
        EXPECT_EQ(codes(wexarDMForm->ADOQ_spck), (QStringList{"2024-05-03 A01", "2024-05-16 C03"}));
    });
}

TEST_F(StockStatistics, TheGoodsTextNarrowsBothTabsByCodeOrName)
{
    open([&] {
        struct Case {
            const char* typed;
            QStringList in;
            QStringList out;
        };
        // The text may match part of the code or the name, case is ignored and a quote is an
        // ordinary character: 01 finds A01, and o'neil finds O'Neil皂.
        const Case cases[] = {
            {"01", {"2024-05-01 A01"}, {"2024-05-03 A01"}},
            {"牙刷", {"2024-05-17 B12", "2024-05-17 B12"}, {}},
            {"o'neil", {}, {"2024-05-16 C03"}},
            {"", {"2024-05-01 A01", "2024-05-17 B12", "2024-05-17 B12"}, {"2024-05-03 A01", "2024-05-16 C03"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            spjthcxForm->FilterEdit(QStringLiteral("Edit1"))->setText(QString::fromUtf8(c.typed));
            spjthcxForm->QueryButton->click();
            EXPECT_EQ(codes(wexarDMForm->ADOQ_spjk), c.in);
            EXPECT_EQ(codes(wexarDMForm->ADOQ_spck), c.out);
        }
    });
}

TEST_F(StockStatistics, PrintsTheTabOnShowWithItsTitleAndSums)
{
    open([&] {
        spjthcxForm->PageControl1->setCurrentIndex(1);
        spjthcxForm->NamedButton(QStringLiteral("SpeedButton1"))->click();
        EXPECT_EQ(spjthreportForm->QRLabel1->text(), QStringLiteral("货品出库情况"));
        EXPECT_EQ(spjthreportForm->QRLabel3->text(), QStringLiteral("打印时间：2024-05-17 09:30:00    "));
        const QString out = previewedText();
        closePreviews();
        EXPECT_TRUE(out.contains(QStringLiteral("统计日期：2024-05-01 至 2024-05-17")));
        EXPECT_TRUE(out.contains(QStringLiteral("记录数：2")));
        // Quantities 1 + 2 give 3 and amounts 4 + 9 give 13. The dot does not match a line break,
        // so the count and both sums must stand on one line, and the blanks around 3 keep it from
        // matching inside 13.
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("记录数：2.*\\s3\\s.*\\s13\\s")))) << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("牙刷")));

        spjthcxForm->PageControl1->setCurrentIndex(0);
        spjthcxForm->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("B12"));
        spjthcxForm->QueryButton->click();
        spjthcxForm->NamedButton(QStringLiteral("SpeedButton1"))->click();
        EXPECT_EQ(spjthreportForm->QRLabel1->text(), QStringLiteral("货品进库情况"));
        const QString in = previewedText();
        closePreviews();
        EXPECT_TRUE(in.contains(QStringLiteral("记录数：2")));
        // In doubles 0.1 + 0.2 is 0.30000000000000004; the blank required after 0.3 makes the test
        // fail if such a tail is printed.
        EXPECT_TRUE(in.contains(QRegularExpression(QStringLiteral("记录数：2.*\\s0\\.3\\s")))) << in.toStdString();
    });
}

// No movement falls in January 2023, so the report has to cope with a dataset without rows and
// still print its title and column heads.
TEST_F(StockStatistics, AnEmptyRangePrintsTheHeaderAndACountOfNought)
{
    open([&] {
        spjthcxForm->DateEdit1->setText(QStringLiteral("2023-01-01"));
        spjthcxForm->DateEdit2->setText(QStringLiteral("2023-01-31"));
        spjthcxForm->QueryButton->click();
        spjthcxForm->NamedButton(QStringLiteral("SpeedButton1"))->click();
        const QString text = previewedText();
        closePreviews();
        EXPECT_TRUE(text.contains(QStringLiteral("货品进库情况")));
        EXPECT_TRUE(text.contains(QStringLiteral("商品名称")));
        EXPECT_TRUE(text.contains(QStringLiteral("记录数：0")));
    });
}

} // namespace
