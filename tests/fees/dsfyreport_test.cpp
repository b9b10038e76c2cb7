/*
 * Runs a report of one resident's outstanding charges into a preview and reads the result back as
 * text. Rows go in through addLine(), the dataset is opened, printFor() fills the labels and opens
 * the preview, and previewedText() turns that preview into a PDF and then into text. The dataset
 * can be given to the constructor or to setDataset(); a report made without an argument still
 * finds the lines of dm, which SetUp() puts behind wexarDMForm.
 */
#include "fees/dsfyreport.h"
#include "homedata/wexardm.h"
#include "platform/db/dataset.h"
#include "platform/report/pdf.h"
#include "platform/report/preview_control.h"
#include "platform/system/clock.h"
#include "tests/platform/report_pdftext.h"
#include "tests/residents/report_fixture.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"
#include "tests/support/window_globals.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DsfyReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys::setFixedNow(QDateTime(QDate(2024, 5, 6), QTime(8, 9, 10)));
        dm.mainADOC.open(database.path(), TestDatabase::kKey);
        windows.point(wexarDMForm, &dm);
    }
    void TearDown() override
    {
        // TearDown() runs before the members are destroyed, so neither an open preview nor the
        // global window pointer is left referring to a dead dm.
        closePreviews();
        windows.clear();
        sys::setFixedNow(QDateTime());
    }

    // The name column gets a marker text that the report must not print; the first test searches
    // for it.
    void addLine(int number, const QString& kind, double amount, const QString& text)
    {
        database.exec(QStringLiteral("insert into [临时缴费明细1] values (:xh,:lx,'交款',:je,:sm,0,:fymc)"),
                      {{"xh", number}, {"lx", kind}, {"je", amount}, {"sm", text}, {"fymc", QStringLiteral("名称不印")}});
    }

    // The previewed report as pdftotext reads it.
    QString previewedText()
    {
        const auto previews = openPreviews();
        // With no preview or more than one, the empty text makes the caller's content checks fail.
        if (previews.size() != 1)
            return QString();
        const QString file = dir.path() + QStringLiteral("/dsfy.pdf");
        rep::writePdf(*previews.first()->QRPreview1->pages(), file);
        return pdfText(file);
    }

    TestDatabase database;
    TwexarDMForm dm;
    WindowGlobals windows;
    // Refers into dm and so has to be declared after it. dm in turn follows database, and is thus
    // destroyed before the database it has open.
    db::Dataset& lines = dm.ADODS_tmpjfmx1;
    ScriptedInteraction script;
    QTemporaryDir dir;
};

TEST_F(DsfyReportTest, PrintsTheResidentsLinesWithCountAndSum)
{
    addLine(1, QStringLiteral("入住费"), 1800, QStringLiteral("2024年5月份入住费"));
    addLine(2, QStringLiteral("特殊服务费"), 35.5, QStringLiteral("理发 每月一次"));
    addLine(3, QStringLiteral("请假退款"), -120, QStringLiteral("请假退入住费(2024.04.01 - 2024.04.10)"));
    lines.open();
    TdsfyreportForm report;
    EXPECT_EQ(report.objectName(), QStringLiteral("dsfyreportForm"));
    EXPECT_EQ(report.caption(), QStringLiteral("待收费用报表"));

    report.printFor(QStringLiteral("010001"), QStringLiteral("张三"));

    EXPECT_EQ(report.QRLabel2->text(), QStringLiteral("合同号：010001  老人：张三"));
    EXPECT_EQ(report.QRLabel3->text(), QStringLiteral("打印时间：2024-05-06 08:09"));
    EXPECT_EQ(report.QRLabel9->text(), QStringLiteral("记录数：3"));
    EXPECT_EQ(script.waited, QStringList{"QuixPreview"});
    const QString text = previewedText();
    EXPECT_TRUE(text.contains(QStringLiteral("老人待收费用表")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("合同号：010001\\s+老人：张三"))));
    for (const char* caption : {"序号", "类型", "状态", "金额", "说", "2024年5月份入住费", "1800.00", "-120.00", "记录数：3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // 1800 + 35.5 - 120 = 1715.50, so a refund lowers the sum. The gap is matched as any
    // whitespace because the text extraction decides on the spacing.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("金额合计：\\s*1715\\.50"))));
    EXPECT_FALSE(text.contains(QStringLiteral("名称不印")));
    // pdftotext ends each page with a form feed, so a single one means a single page.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
}

// An empty dataset is not refused: it still prints one page with headings and totals.
TEST_F(DsfyReportTest, NoLinesPrintHeadingsACountOfZeroAndASumOfZero)
{
    lines.open();
    TdsfyreportForm report(&lines);
    report.printFor(QStringLiteral("010002"), QStringLiteral("李四"));
    EXPECT_EQ(report.QRLabel9->text(), QStringLiteral("记录数：0"));
    const QString text = previewedText();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("老人待收费用表")));
    EXPECT_TRUE(text.contains(QStringLiteral("序号")));
    EXPECT_TRUE(text.contains(QStringLiteral("记录数：0")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("金额合计：\\s*0\\.00"))));
}

TEST_F(DsfyReportTest, WithoutASelectedResidentNothingIsPreviewed)
{
    lines.open();
    TdsfyreportForm report(&lines);
    // An empty contract number and name stand for no selection, which ends in a warning before any
    // preview opens.
    report.printFor(QString(), QString());
    EXPECT_EQ(script.texts(), QStringList{"请首先选择老人！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(script.waited.isEmpty());
    EXPECT_TRUE(openPreviews().isEmpty());
}

TEST_F(DsfyReportTest, TheDatasetCanBeBoundAfterTheReportIsMade)
{
    TdsfyreportForm report(nullptr);
    addLine(1, QStringLiteral("入住费"), 900, QStringLiteral("2024年6月份入住费"));
    lines.open();
    // The report was made with a null dataset, so the binding has to come before printFor().
    report.setDataset(&lines);
    report.printFor(QStringLiteral("010003"), QStringLiteral("王五"));
    EXPECT_EQ(report.QRLabel9->text(), QStringLiteral("记录数：1"));
    EXPECT_TRUE(previewedText().contains(QStringLiteral("2024年6月份入住费")));
}

} // namespace
