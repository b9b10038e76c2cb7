/*
 * Prints small page stores through rep::printPages into PDF files and reads the result back with
 * the pdftotext and pdfinfo programs, which must be on the search path. Most tests share a fixture
 * whose settings print to one file in a temporary folder. A ScriptedInteraction plays the
 * operator: onModal acts on the set-up dialog, answers reply to questions, and what was shown or
 * asked is recorded. The settings object carries range, copies and file name from setupPrinter, or
 * from direct calls on its printer, into the prints that follow.
 */
#include "platform/report/page_store.h"
#include "platform/report/printing.h"
#include "tests/platform/report_pdfpages.h"
#include "tests/platform/report_pdftext.h"
#include "tests/support/scripted_interaction.h"

#include <QFile>
#include <QPageLayout>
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

// Cuts the text at the form feed that ends a page and trims the padding of pdftotext's layout. A
// page without text is dropped, and a failed pdftotext gives an empty list.
QStringList printedPages(const QString& file)
{
    QStringList out;
    for (const QString& page : pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        if (!page.trimmed().isEmpty())
            out.append(page.trimmed());
    return out;
}

// The members are built before SetUp runs, so the pages exist when it asks for their paper size.
// The temporary folder goes away with the fixture, and the PDF with it.
class ReportPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.path() + QStringLiteral("/out.pdf");
        // The printer belongs to the settings, so the file name set here is the one printPages
        // uses later. With an output file name QPrinter writes a file and needs no device.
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
    // Runs in place of the operator while the dialog is open: the choices go to the dialog's
    // printer, and the return value is the dialog's result.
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
    // Two pages times two copies. Collating is not set here, and the copies come out set by set.
    EXPECT_EQ(printedPages(file), (QStringList{"第2页", "第3页", "第2页", "第3页"}));

    // A new preview starts with all pages again; the copies stay.
    settings.chooseAllPages();
    ASSERT_TRUE(rep::printPages(*pages, settings));
    // Three pages times the two copies still set.
    EXPECT_EQ(printedPages(file).size(), 6);
}

// Whether the copies come out page by page or set by set is the set-up's choice.
TEST_F(ReportPrintTest, CopiesComeOutCollatedOrPageByPageAsChosen)
{
    const struct {
        bool collate;
        QStringList printed;
    } cases[] = {{true, {"第1页", "第2页", "第1页", "第2页"}}, {false, {"第1页", "第1页", "第2页", "第2页"}}};
    for (const auto& c : cases) {
        script.onModal = [&c](QDialog* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            // Both rounds use the same settings, so each sets all its choices again and nothing is
            // left over from the round before.
            print->printer()->setPrintRange(QPrinter::PageRange);
            print->printer()->setFromTo(1, 2);
            print->printer()->setCopyCount(2);
            print->printer()->setCollateCopies(c.collate);
            return int(QDialog::Accepted);
        };
        // The second round prints into a file that exists by then. An accepted set-up before the
        // print keeps the overwrite question away.
        ASSERT_TRUE(rep::setupPrinter(settings, *pages, nullptr));
        ASSERT_TRUE(rep::printPages(*pages, settings));
        EXPECT_EQ(printedPages(file), c.printed) << c.collate;
    }
}

// Opening the set-up picks a printer of its own; Cancel leaves the earlier choices.
TEST_F(ReportPrintTest, ACancelledSetupKeepsTheCopiesAndRangeChosenBefore)
{
    script.onModal = [](QDialog* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        print->printer()->setPrintRange(QPrinter::PageRange);
        print->printer()->setFromTo(2, 3);
        print->printer()->setCopyCount(2);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(rep::setupPrinter(settings, *pages, nullptr));
    // This dialog makes no choice and is rejected, so pages 2 and 3 in two copies can only come
    // from the set-up accepted above.
    script.onModal = [](QDialog*) { return int(QDialog::Rejected); };
    EXPECT_FALSE(rep::setupPrinter(settings, *pages, nullptr));
    ASSERT_TRUE(rep::printPages(*pages, settings));
    EXPECT_EQ(printedPages(file), (QStringList{"第2页", "第3页", "第2页", "第3页"}));
}

TEST_F(ReportPrintTest, CancelledSetupChangesNothing)
{
    script.onModal = [](QDialog*) { return int(QDialog::Rejected); };
    EXPECT_FALSE(rep::setupPrinter(settings, *pages, nullptr));
    // No set-up was ever accepted, so the defaults apply: all pages, one copy.
    ASSERT_TRUE(rep::printPages(*pages, settings));
    EXPECT_EQ(printedPages(file), (QStringList{"第1页", "第2页", "第3页"}));
}

TEST_F(ReportPrintTest, ARangeBeyondTheLastPageIsCutToThePages)
{
    QPrinter& printer = settings.printer(pages->paperSize());
    printer.setPrintRange(QPrinter::PageRange);
    // Of the range 3 to 9 only page 3 exists, so the print runs from 3 to 3 and is not refused.
    printer.setFromTo(3, 9);
    ASSERT_TRUE(rep::printPages(*pages, settings));
    EXPECT_EQ(printedPages(file), QStringList{"第3页"});
}

TEST_F(ReportPrintTest, APrinterThatCannotStartIsReported)
{
    // The folder does not exist, so the file cannot be opened. The failure shows twice: in the
    // return value and in exactly one error message.
    settings.printer(pages->paperSize()).setOutputFileName(dir.path() + QStringLiteral("/missing/folder/out.pdf"));
    EXPECT_FALSE(rep::printPages(*pages, settings));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_EQ(script.lastText(), QStringLiteral("打印机无法开始打印，请检查打印机设置。"));
}

// The set-up dialog is accepted with its page set-up on Letter, landscape;
// every print still comes out on the report's own paper.
TEST(ReportPaper, EveryPrintIsOnTheReportsPaperWhateverTheSetUpLeft)
{
    const struct {
        const char* report;
        // Width by height in millimetres. None of them is near Letter, 216 by 279, either way
        // round, so a page set-up left over from the dialog would show in the measured size.
        QSizeF paper;
    } cases[] = {{"receipt", {210, 93}}, {"list", {210, 297}}, {"voucher", {58, 84.8}}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ScriptedInteraction script;
        rep::PageStore pages(c.paper);
        pages.addPage().items.push_back(rep::TextItem{{5, 5, 40, 6}, QStringLiteral("收费单据"), rep::Font{}});
        rep::PrintSettings settings;
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        settings.printer(pages.paperSize()).setOutputFileName(file);
        script.onModal = [&file](QDialog* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            // Accepting comes first because it can write the dialog's own fields into the printer;
            // the choices made after it stay.
            print->accept();
            // What the operator chose in it: print to a file, on Letter paper turned sideways.
            print->printer()->setOutputFileName(file);
            print->printer()->setPageSize(QPageSize(QPageSize::Letter));
            print->printer()->setPageOrientation(QPageLayout::Landscape);
            return print->result();
        };
        ASSERT_TRUE(rep::setupPrinter(settings, pages, nullptr)) << c.report;
        ASSERT_TRUE(rep::printPages(pages, settings)) << c.report;
        // If pdfinfo fails the list is empty, and value(0) gives the invalid size -1 by -1, which
        // fails the checks below.
        const QSizeF printed = pdfPagesMm(file).value(0);
        // A point is about 0.35 mm, so a size rounded to whole points is off by up to 0.18 mm. The
        // tolerance of 0.2 just covers that.
        EXPECT_NEAR(printed.width(), c.paper.width(), 0.2) << c.report;
        EXPECT_NEAR(printed.height(), c.paper.height(), 0.2) << c.report;
    }
}

TEST_F(ReportPrintTest, APrintIntoAnEarlierPrintsFileAsksFirst)
{
    ASSERT_TRUE(rep::printPages(*pages, settings));
    // The bytes are kept because both prints hold the same pages: comparing the text could not
    // tell an untouched file from a rewritten one.
    const QByteArray first = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    script.answers = {false};
    EXPECT_FALSE(rep::printPages(*pages, settings));
    EXPECT_EQ(script.questions, QStringList{QStringLiteral("文件“%1”已经存在，确定要覆盖它吗？").arg(file)});
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), first);

    script.answers = {true};
    EXPECT_TRUE(rep::printPages(*pages, settings));
    // The script keeps its earlier questions, so the second print brings the count to 2.
    EXPECT_EQ(script.questions.size(), 2);
}

TEST_F(ReportPrintTest, AFileTheSetUpChoseIsNotAskedAboutAgainOnTheNextPrint)
{
    ASSERT_TRUE(rep::printPages(*pages, settings));
    script.onModal = [](QDialog*) { return int(QDialog::Accepted); };
    // The file exists by now, so the next print would ask. Accepting the set-up lifts the question
    // for one print only.
    ASSERT_TRUE(rep::setupPrinter(settings, *pages, nullptr));
    EXPECT_TRUE(rep::printPages(*pages, settings));
    EXPECT_TRUE(script.questions.isEmpty());
    // The print after that one is a new print into the same file.
    EXPECT_TRUE(rep::printPages(*pages, settings));
    // No answer was scripted, yet the print above went through, so an unscripted question counts
    // as yes.
    EXPECT_EQ(script.questions.size(), 1);
}

} // namespace
