#include "platform/report/printing.h"

#include "platform/report/page_store.h"
#include "platform/report/painter.h"
#include "platform/report/pdf.h"
#include "platform/widgets/interaction.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace rep {

PrintSettings::PrintSettings() = default;
PrintSettings::~PrintSettings() = default;

QPrinter& PrintSettings::printer(const QSizeF& paperMm)
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The paper is the report's whatever an earlier set-up left: a receipt is never printed on Letter.
    printer_->setFullPage(true);
    printer_->setPageLayout(QPageLayout(QPageSize(paperMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                        QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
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
    QPrintDialog dialog(&settings.printer(pages.paperSize()), parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, pages.pageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile
                      | QAbstractPrintDialog::PrintCollateCopies);
    if (ui::showModal(&dialog) != QDialog::Accepted)
        return false;
    // The dialog itself asked before it let an existing file be chosen.
    settings.confirmedFile_ = dialog.printer()->outputFileName();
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
    // Where the printer cannot make copies itself, the job repeats the pages.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());

    QPainter painter;
    if (!painter.begin(&printer)) {
        ui::showError(QStringLiteral("打印机无法开始打印，请检查打印机设置。"));
        return false;
    }
    // Full-page printing: device coordinates start at the paper's corner.
    const QRectF target = fitPaper(pages, QRectF(0, 0, printer.width(), printer.height()));
    bool firstSheet = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int index = first - 1; index < last; ++index) {
            if (!firstSheet)
                printer.newPage();
            paintPage(painter, pages, index, target);
            firstSheet = false;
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
