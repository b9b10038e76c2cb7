#pragma once

#include <QSizeF>
#include <memory>

class QPrinter;
class QWidget;

namespace rep {

class PageStore;

// The report's printer settings (printer, copies, orientation, page range): a
// printer object of the report, kept between its prints and made on first use.
class PrintSettings {
public:
    PrintSettings();
    ~PrintSettings();
    PrintSettings(const PrintSettings&) = delete;
    PrintSettings& operator=(const PrintSettings&) = delete;

    // The default printer at first, with the paper of the report.
    QPrinter& printer(const QSizeF& paperMm);
    // Every preview starts with all pages chosen.
    void chooseAllPages();

private:
    std::unique_ptr<QPrinter> printer_;
};

// The print dialog: printer, copies, orientation and a page range within the
// report's pages, shown through the interaction seam. OK keeps the choices for
// the next print; Cancel changes nothing. Returns whether OK was chosen.
bool setupPrinter(PrintSettings& settings, const PageStore& pages, QWidget* parent);

// Prints the chosen range in the chosen copies as one job, each page scaled to
// the printer's page. A printer that cannot start is reported to the operator.
bool printPages(const PageStore& pages, PrintSettings& settings);

} // namespace rep
