#include "platform/report/page_store.h"
#include "platform/report/printing.h"
#include "tests/platform/report_pdftext.h"
#include "tests/support/scripted_interaction.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three A4 pages reading "第1页" to "第3页".
std::shared_ptr<rep::PageStore> threePages()
{
    auto pages = std::make_shared<rep::PageStore>(QSizeF(210, 297));
    for (int i = 1; i <= 3; ++i)
        pages->addPage().items.push_back(rep::TextItem{{20, 20, 60, 8}, QStringLiteral("第%1页").arg(i), rep::Font{}});
    return pages;
}

QStringList printedPages(const QString& file)
{
    QStringList out;
    for (const QString& page : pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        if (!page.trimmed().isEmpty())
            out.append(page.trimmed());
    return out;
}

class ReportPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.path() + QStringLiteral("/out.pdf");
        settings.printer(pages->paperSize()).setOutputFileName(file);
    }
    QTemporaryDir dir;
    QString file;
    ScriptedInteraction script;
    std::shared_ptr<rep::PageStore> pages = threePages();
    rep::PrintSettings settings;
};

TEST_F(ReportPrintTest, PrintsEveryPageOnceByDefault)
{
    ASSERT_TRUE(rep::printPages(*pages, settings));
    EXPECT_EQ(printedPages(file), (QStringList{"第1页", "第2页", "第3页"}));
}

TEST_F(ReportPrintTest, SetupChoosesTheRangeAndCopiesForTheNextPrints)
{
    script.onModal = [](QDialog* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        EXPECT_NE(print, nullptr);
        EXPECT_EQ(print->minPage(), 1);
        EXPECT_EQ(print->maxPage(), 3);
        print->printer()->setPrintRange(QPrinter::PageRange);
        print->printer()->setFromTo(2, 3);
        print->printer()->setCopyCount(2);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(rep::setupPrinter(settings, *pages, nullptr));
    EXPECT_EQ(script.shown, QStringList{"PrintDialog"});
    ASSERT_TRUE(rep::printPages(*pages, settings));
    EXPECT_EQ(printedPages(file), (QStringList{"第2页", "第3页", "第2页", "第3页"}));

    // A new preview starts with all pages again; the copies stay.
    settings.chooseAllPages();
    ASSERT_TRUE(rep::printPages(*pages, settings));
    EXPECT_EQ(printedPages(file).size(), 6);
}

TEST_F(ReportPrintTest, CancelledSetupChangesNothing)
{
    script.onModal = [](QDialog*) { return int(QDialog::Rejected); };
    EXPECT_FALSE(rep::setupPrinter(settings, *pages, nullptr));
    ASSERT_TRUE(rep::printPages(*pages, settings));
    EXPECT_EQ(printedPages(file), (QStringList{"第1页", "第2页", "第3页"}));
}

TEST_F(ReportPrintTest, ARangeBeyondTheLastPageIsCutToThePages)
{
    QPrinter& printer = settings.printer(pages->paperSize());
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(3, 9);
    ASSERT_TRUE(rep::printPages(*pages, settings));
    EXPECT_EQ(printedPages(file), QStringList{"第3页"});
}

TEST_F(ReportPrintTest, APrinterThatCannotStartIsReported)
{
    settings.printer(pages->paperSize()).setOutputFileName(dir.path() + QStringLiteral("/missing/folder/out.pdf"));
    EXPECT_FALSE(rep::printPages(*pages, settings));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_EQ(script.lastText(), QStringLiteral("打印机无法开始打印，请检查打印机设置。"));
}

} // namespace
