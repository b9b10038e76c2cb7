#include "platform/report/printing.h"

#include "platform/report/page_store.h"
#include "platform/report/painter.h"
#include "platform/report/pdf.h"
#include "platform/widgets/interaction.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>

namespace rep {

PrintSettings::PrintSettings() = default;
PrintSettings::~PrintSettings() = default;

namespace {

// The paper is the report's whatever an earlier set-up left: a receipt is never printed on Letter.
void useReportPaper(QPrinter& printer, const QSizeF& paperMm)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(paperMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                      QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

// What the print dialog lets the operator choose and the report keeps: printer or
// file, copies, range and the printer's own options. Format and printer first: a
// change of them starts the printer over.
void copyChoices(const QPrinter& from, QPrinter& to)
{
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat)
        to.setPrinterName(from.printerName());
    to.setOutputFileName(from.outputFileName());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setPrintRange(from.printRange());
    to.setFromTo(from.fromPage(), from.toPage());
    to.setDuplex(from.duplex());
    to.setColorMode(from.colorMode());
    // The print server's job options (pages per sheet, order...), under Qt's own key for them.
    const auto serverOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    if (const QVariant options = from.printEngine()->property(serverOptions); options.isValid())
        to.printEngine()->setProperty(serverOptions, options);
}

} // namespace

QPrinter& PrintSettings::printer(const QSizeF& paperMm)
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    useReportPaper(*printer_, paperMm);
    return *printer_;
}

void PrintSettings::chooseAllPages()
{
    if (!printer_)
        return;
    printer_->setPrintRange(QPrinter::AllPages);
    printer_->setFromTo(0, 0);
}

bool setupPrinter(PrintSettings& settings, const PageStore& pages, QWidget* parent)
{
    // The dialog works on a copy: merely opening it picks a printer, and Cancel keeps what was chosen before.
    QPrinter& kept = settings.printer(pages.paperSize());
    QPrinter choice(QPrinter::HighResolution);
    copyChoices(kept, choice);
    useReportPaper(choice, pages.paperSize());
    QPrintDialog dialog(&choice, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, pages.pageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile
                      | QAbstractPrintDialog::PrintCollateCopies);
    if (ui::showModal(&dialog) != QDialog::Accepted)
        return false;
    copyChoices(choice, kept);
    // The dialog itself asked before it let an existing file be chosen.
    settings.confirmedFile_ = kept.outputFileName();
    return true;
}

namespace {

// A print into a file that already holds an earlier print asks first.
bool mayWriteTo(const QString& file, QString& confirmed)
{
    const bool askedInSetup = !file.isEmpty() && file == confirmed;
    confirmed.clear();
    if (file.isEmpty() || askedInSetup || !QFileInfo::exists(file))
        return true;
    return ui::ask(QStringLiteral("文件“%1”已经存在，确定要覆盖它吗？").arg(file));
}

} // namespace

bool printPages(const PageStore& pages, PrintSettings& settings)
{
    QPrinter& printer = settings.printer(pages.paperSize());
    if (!mayWriteTo(printer.outputFileName(), settings.confirmedFile_))
        return false;
    int first = 1;
    int last = pages.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qBound(1, printer.fromPage(), pages.pageCount());
        last = qBound(first, printer.toPage(), pages.pageCount());
    }
    // A print server makes the copies of a job sent to it (Qt passes the count on);
    // a print into a file never reaches one, so there the job repeats the pages.
    const bool printerCopies = printer.outputFileName().isEmpty() && printer.supportsMultipleCopies();
    const int copies = printerCopies ? 1 : qMax(1, printer.copyCount());
    const int perPage = printer.collateCopies() ? 1 : copies;
    const int perRange = printer.collateCopies() ? copies : 1;

    QPainter painter;
    if (!painter.begin(&printer)) {
        ui::showError(QStringLiteral("打印机无法开始打印，请检查打印机设置。"));
        return false;
    }
    // Full-page printing: device coordinates start at the paper's corner.
    PagePainter paper(painter, pages, fitPaper(pages, QRectF(0, 0, printer.width(), printer.height())));
    bool firstSheet = true;
    for (int range = 0; range < perRange; ++range) {
        for (int index = first - 1; index < last; ++index) {
            for (int copy = 0; copy < perPage; ++copy) {
                if (!firstSheet)
                    printer.newPage();
                paper.paint(index);
                firstSheet = false;
            }
        }
    }
    if (!painter.end())
        return false;
    // A print into a PDF file keeps the printed characters for search and copy, as the PDF export does.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return mendPdfText(pages, printer.outputFileName());
    return true;
}

} // namespace rep
