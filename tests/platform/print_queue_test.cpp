#include "platform/report/page_store.h"
#include "platform/report/printing.h"
#include "tests/platform/report_pdfpages.h"
#include "tests/support/scripted_interaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

// Prints through the program's own print path to the PDF queue of a print server
// that the run started (scripts/dev.sh ci): WEXAR_PDF_QUEUE names the queue, the
// server's default, WEXAR_PDF_QUEUE_OUT the folder its PDF files land in and
// WEXAR_PDF_QUEUE_SPOOL the folder where the server keeps the documents it was sent.

namespace {

bool queueIsEmpty(const QString& queue)
{
    QProcess status;
    status.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    status.waitForFinished();
    return status.exitCode() == 0 && status.readAllStandardOutput().trimmed().isEmpty();
}

class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = qEnvironmentVariable("WEXAR_PDF_QUEUE");
        out.setPath(qEnvironmentVariable("WEXAR_PDF_QUEUE_OUT"));
        spool.setPath(qEnvironmentVariable("WEXAR_PDF_QUEUE_SPOOL"));
        if (queue.isEmpty() || !out.isAbsolute() || !spool.isAbsolute())
            GTEST_SKIP() << "no PDF print queue was started for this run (scripts/dev.sh ci starts one where it can)";
        // Started for the run, so it must answer: a print server that does not is a failure here.
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), queue)
            << "the print server at CUPS_SERVER=" << qPrintable(qEnvironmentVariable("CUPS_SERVER"));
    }

    // The files of `folder` that are not in `before`, once the queue has no job left.
    QStringList newFiles(const QDir& folder, const QStringList& before) const
    {
        QElapsedTimer waited;
        waited.start();
        while (!queueIsEmpty(queue) && waited.elapsed() < 120000)
            QThread::msleep(100);
        QStringList added;
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            if (!before.contains(name))
                added.append(folder.filePath(name));
        return added;
    }

    QString queue;
    QDir out;
    QDir spool; // the server's d<job>-<document> files are the documents as sent
    ScriptedInteraction script;
};

// The three papers of the program, each 2 copies chosen in the set-up: one job
// each, the copies made by the print server, every sheet on the report's paper.
TEST_F(PrintQueueTest, TheReportsPapersPrintInTheChosenCopies)
{
    const struct {
        const char* report;
        QSizeF paper;
        int pages;
    } cases[] = {{"receipt", {210, 93}, 1}, {"voucher", {58, 84.8}, 1}, {"list", {210, 297}, 2}};
    for (const auto& c : cases) {
        rep::PageStore pages(c.paper);
        for (int i = 1; i <= c.pages; ++i)
            pages.addPage().items.push_back(rep::TextItem{{5, 5, 40, 8}, QStringLiteral("第%1页").arg(i), rep::Font{}});
        rep::PrintSettings settings;
        script.onModal = [](QDialog* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            EXPECT_NE(print, nullptr);
            print->printer()->setCopyCount(2);
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(rep::setupPrinter(settings, pages, nullptr)) << c.report;
        EXPECT_EQ(settings.printer(c.paper).printerName(), queue) << c.report;
        const QStringList writtenBefore = out.entryList(QDir::Files);
        const QStringList sentBefore = spool.entryList({QStringLiteral("d*")}, QDir::Files);
        ASSERT_TRUE(rep::printPages(pages, settings)) << c.report;

        // One job whose document holds each page once: the server makes the copies.
        const QStringList sent = newFiles(QDir(spool.path(), QStringLiteral("d*")), sentBefore);
        ASSERT_EQ(sent.size(), 1) << c.report;
        EXPECT_EQ(pdfPagesMm(sent.first()).size(), c.pages) << c.report;
        const QStringList written = newFiles(out, writtenBefore);
        ASSERT_EQ(written.size(), 1) << c.report;
        const QList<QSizeF> sheets = pdfPagesMm(written.first());
        ASSERT_EQ(sheets.size(), 2 * c.pages) << c.report;
        for (const QSizeF& sheet : sheets) {
            EXPECT_NEAR(sheet.width(), c.paper.width(), 0.5) << c.report;
            EXPECT_NEAR(sheet.height(), c.paper.height(), 0.5) << c.report;
        }
    }
}

} // namespace
