/*
 * Tests the payment detail query window on eight ledger lines: the default period, the filters,
 * the printed report and the marking of rows in the grid. The window is modal, so a test hands its
 * steps to open, which triggers the menu command; the hook set in SetUp runs them while the window
 * is up and then ends it. Results are read from the dataset behind the grid, from the text of a
 * PDF made from the print preview, or from the pixels of the grid.
 */
#include "fees/jfmxcx.h"

#include "admin/login.h"
#include "fees/jfmxcxreport.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/report/pdf.h"
#include "platform/report/preview_control.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "tests/admin/program_fixture.h"
#include "tests/fees/fee_fixtures.h"
#include "tests/platform/report_pdftext.h"
#include "tests/residents/report_fixture.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace feefixtures;

namespace {

struct Line {
    const char* receipt;
    const char* date;
    const char* kind;
    const char* state;
    const char* resident;
    double amount;
    const char* operatorName;
};

// Today is 2024-05-17: the last line lies before the month, the one before it after today.
const Line kLines[] = {
    {"2405100002", "2024-05-10", "入住费", "交款", "张三", 1000, "王会计"},
    {"2405020001", "2024-05-02", "初始费用", "交款", "O'Brien", 500, "超级用户"},
    {"2405100001", "2024-05-10", "特殊服务费", "挂账", "张三", 30, "王会计"},
    {"2405110001", "2024-05-11", "阶段性费用", "挂账", "李四", 40.5, "超级用户"},
    {"2405120001", "2024-05-12", "请假退款", "免除", "李四", -20, "王会计"},
    {"2405170001", "2024-05-17", "入住费", "交款", "李四", 800, "王会计"},
    {"2405180001", "2024-05-18", "入住费", "交款", "张三", 7, "王会计"},
    {"2404300001", "2024-04-30", "入住费", "交款", "张三", 9, "王会计"},
};

class PaymentDetailQuery : public ProgramTest {
protected:
    // The operator and the ledger lines are stored before start, so they are there when the
    // program comes up. The current operator is set after it.
    void SetUp() override
    {
        database.exec(QStringLiteral("insert into [操作人员] ([操作人员]) values ('王会计')"));
        for (const Line& l : kLines)
            database.exec(QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],"
                                         "[操作员]) values ('010001',:dh,:rq,:lx,:zt,:lr,:je,:czy)"),
                          {{QStringLiteral("dh"), QString::fromUtf8(l.receipt)},
                           {QStringLiteral("rq"), QString::fromUtf8(l.date)},
                           {QStringLiteral("lx"), QString::fromUtf8(l.kind)},
                           {QStringLiteral("zt"), QString::fromUtf8(l.state)},
                           {QStringLiteral("lr"), QString::fromUtf8(l.resident)},
                           {QStringLiteral("je"), l.amount},
                           {QStringLiteral("czy"), QString::fromUtf8(l.operatorName)}});
        start();
        session::SetCurrentOperator(QStringLiteral("超级用户"));
        // Stands in for the user at modal dialogs. Only the query window runs the test's steps;
        // any other dialog is just rejected.
        script.onModal = [this](QDialog* dialog) {
            if (dialog == jfmxcxForm)
                onShown();
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        // Previews a test may have left open are closed while the program still exists, before the
        // base class takes it down.
        closePreviews();
        ProgramTest::TearDown();
    }

    // Runs the menu command; `whileShown` acts on the window while it is on show.
    void open(std::function<void()> whileShown)
    {
        // The steps may capture local variables of the test by reference, since they run inside
        // trigger, before open returns.
        onShown = std::move(whileShown);
        mainForm->MenuItem(QStringLiteral("N28"))->trigger();
    }

    // Reads the rows in dataset order, so comparing the result checks the sorting as well as the
    // selection.
    QStringList shownReceipts() const
    {
        QStringList out;
        db::Dataset& list = wexarDMForm->ADOQ_jfmxcx;
        for (int row = 0; row < list.recordCount(); ++row)
            out.append(list.valueAt(row, QStringLiteral("缴费单号")).toString());
        return out;
    }

    void choose(const char* control, const char* item)
    {
        ui::PickList* list = jfmxcxForm->FilterList(QString::fromLatin1(control));
        list->setCurrentIndex(list->findText(QString::fromUtf8(item)));
    }

    // Prints the current list and returns the text of the report. Unless exactly one preview is
    // open the result is empty, which makes the checks for expected text fail. The pages are
    // written out before the preview that holds them is closed.
    QString printedText()
    {
        jfmxcxForm->NamedButton("SpeedButton1")->click();
        const auto previews = openPreviews();
        if (previews.size() != 1)
            return QString();
        const QString file = dir.path() + QStringLiteral("/jfmxcx.pdf");
        rep::writePdf(*previews.first()->QRPreview1->pages(), file);
        closePreviews();
        return pdfText(file);
    }

    // A member, so the date is fixed before SetUp starts the program and stays fixed for the whole
    // test.
    FixedToday today{"2024-05-17"};
    std::function<void()> onShown = [] {};
    QTemporaryDir dir;
};

TEST_F(PaymentDetailQuery, OpensOnTheMonthSoFarInReceiptOrder)
{
    // The checks sit in a callback. If the window did not come up they would be skipped and the
    // test would pass, so the flag is checked at the end.
    bool shown = false;
    open([&] {
        shown = true;
        EXPECT_EQ(jfmxcxForm->windowTitle(), QStringLiteral("缴费明细查询"));
        EXPECT_EQ(jfmxcxForm->DateEdit1->text(), QStringLiteral("2024-05-01"));
        EXPECT_EQ(jfmxcxForm->DateEdit2->text(), QStringLiteral("2024-05-17"));
        // The period runs from the first of the month to today, both included: the line of 04-30
        // and the one of 05-18 are missing, the one of 05-17 is there.
        EXPECT_EQ(shownReceipts(),
                  (QStringList{"2405020001", "2405100001", "2405100002", "2405110001", "2405120001", "2405170001"}));
        ui::PickList* operators = jfmxcxForm->FilterList(QStringLiteral("ComboBox3"));
        QStringList items;
        for (int i = 0; i < operators->count(); ++i)
            items.append(operators->itemText(i));
        EXPECT_EQ(items.first(), QStringLiteral("所有人员"));
        EXPECT_TRUE(items.contains(QStringLiteral("王会计")));
        // A null pointer here means that the window has no such button.
        EXPECT_EQ(jfmxcxForm->NamedButton("SpeedButton4"), nullptr);
        EXPECT_EQ(jfmxcxForm->NamedButton("SpeedButton5"), nullptr);
        EXPECT_EQ(jfmxcxForm->NamedButton("SpeedButton6"), nullptr);
        QList<int> widths;
        for (int c = 0; c < jfmxcxForm->DBGrid1->model()->columnCount(); ++c)
            widths.append(jfmxcxForm->DBGrid1->isColumnHidden(c) ? 0 : 1);
        // 1 is a visible column, 0 a hidden one: the first two and the last of the eleven are
        // hidden.
        EXPECT_EQ(widths, (QList<int>{0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
        EXPECT_EQ(jfmxcxForm->DBGrid1->datasetModel()->displayText(3, 7), QStringLiteral("40.50"));
        // Comes last because it closes the dataset that the checks above read from.
        jfmxcxForm->NamedButton("SpeedButton3")->click();
        EXPECT_FALSE(wexarDMForm->ADOQ_jfmxcx.isOpen()) << "退出 closes the list";
    });
    EXPECT_TRUE(shown);
}

TEST_F(PaymentDetailQuery, TheConditionsNarrowTheListLiterally)
{
    struct Case {
        const char* name;
        const char* kind;
        const char* state;
        const char* operatorName;
        QStringList receipts;
    };
    // The name is trimmed and compared without regard to case, and a percent sign is plain text
    // that matches nobody. The conditions are combined: 李四 has three lines in the period, but one
    // of type 入住费.
    const Case cases[] = {
        {"", "所有类型", "挂账", "王会计", {"2405100001"}},
        {"", "所有类型", "挂账", "所有人员", {"2405100001", "2405110001"}},
        {"o'brien", "所有类型", "所有", "所有人员", {"2405020001"}},
        {" 李四 ", "入住费", "所有", "所有人员", {"2405170001"}},
        {"%", "所有类型", "所有", "所有人员", {}},
        {"", "请假退款", "免除", "王会计", {"2405120001"}},
    };
    open([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + std::string("/") + c.state);
            // All four conditions are set anew in each round, so nothing carries over from the
            // previous case.
            jfmxcxForm->FilterEdit(QStringLiteral("Edit1"))->setText(QString::fromUtf8(c.name));
            choose("ComboBox1", c.kind);
            choose("ComboBox2", c.state);
            choose("ComboBox3", c.operatorName);
            jfmxcxForm->QueryButton->click();
            EXPECT_EQ(shownReceipts(), c.receipts);
        }
    });
}

TEST_F(PaymentDetailQuery, ThePrintCountsTheShownRowsAndTotalsTheWholePeriodPerState)
{
    open([&] {
        // Narrows the rows but not the totals. 张三 has two lines in the period, while the totals
        // cover all residents: 1000 + 500 + 800 = 2300.00 paid, 30 + 40.50 = 70.50 on account and
        // -20.00 waived.
        jfmxcxForm->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("张三"));
        jfmxcxForm->QueryButton->click();
        const QString text = printedText();
        // The text has one form feed per page, so this asks for a report of a single page.
        EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
        EXPECT_TRUE(text.contains(QStringLiteral("老人缴费明细查询报表")));
        EXPECT_TRUE(text.contains(QStringLiteral("统计日期：2024-05-01 至 2024-05-17")));
        EXPECT_TRUE(text.contains(QStringLiteral("记录数：2"))) << text.toStdString();
        EXPECT_TRUE(
            text.contains(QRegularExpression(QStringLiteral("交款合计：2300\\.00\\s+挂账合计：70\\.50\\s+免除合计：-20\\.00"))))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("李四")));

        // A period without any lines still has to print, with a count of 0 and totals of 0.00
        // instead of blanks.
        jfmxcxForm->DateEdit1->setText(QStringLiteral("2024-06-01"));
        jfmxcxForm->DateEdit2->setText(QStringLiteral("2024-06-30"));
        jfmxcxForm->QueryButton->click();
        const QString empty = printedText();
        EXPECT_TRUE(empty.contains(QStringLiteral("记录数：0")));
        EXPECT_TRUE(
            empty.contains(QRegularExpression(QStringLiteral("交款合计：0\\.00\\s+挂账合计：0\\.00\\s+免除合计：0\\.00"))))
            << empty.toStdString();
    });
}

// The longest run of pixels in one row of the rectangle that are close to `colour`.
int longestRun(const QImage& image, const QRect& cell, const std::function<bool(QColor)>& matches)
{
    int best = 0;
    // The bounds are inclusive because QRect's bottom and right are the last pixels inside. The
    // run starts again in each pixel row, so a vertical stroke adds nothing to the length.
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        int run = 0;
        for (int x = cell.left(); x <= cell.right(); ++x) {
            run = matches(image.pixelColor(x, y)) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

TEST_F(PaymentDetailQuery, LinesOnAccountAndWaivedAreMarkedInTheGrid)
{
    open([&] {
        jfmxcxForm->resize(jfmxcxForm->size());
        jfmxcxForm->show();
        ui::DBGrid* grid = jfmxcxForm->DBGrid1;
        // The current row is painted green: put it on a line that is not looked at.
        wexarDMForm->ADOQ_jfmxcx.first();
        const QImage image = grid->viewport()->grab().toImage();
        // Gives the cell's area in viewport coordinates, the same as in the grabbed image. It is
        // made slightly smaller so that grid lines and neighbouring cells do not count.
        auto cell = [&](int row, int column) {
            return grid->visualRect(grid->model()->index(row, column)).adjusted(1, 1, -2, -2);
        };
        // The colour tests use wide limits, since smoothed text edges mix the text colour with the
        // background.
        auto blue = [](QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; };
        auto red = [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
        auto dark = [](QColor c) { return c.lightness() < 100; };
        // Rows: 1 挂账 30.00, 2 交款 1000.00, 3 挂账 40.50, 4 免除 -20.00, 5 交款 800.00.
        EXPECT_GT(longestRun(image, cell(1, 5), blue), 1);
        EXPECT_EQ(longestRun(image, cell(1, 5), red), 0);
        EXPECT_GT(longestRun(image, cell(4, 5), red), 1);
        EXPECT_EQ(longestRun(image, cell(2, 5), blue) + longestRun(image, cell(2, 5), red), 0);
        // A struck-out amount has a line through the whole text: a longer dark run than any digit.
        const int plain = longestRun(image, cell(5, 7), dark);
        EXPECT_GT(longestRun(image, cell(3, 7), dark), 2 * plain);
        EXPECT_GT(longestRun(image, cell(4, 7), dark), 2 * plain);
        jfmxcxForm->hide();
    });
}

} // namespace
