#pragma once

#include <QSizeF>
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace rep {

class PageStore;

// The report's printer settings (printer, copies, page range): a printer object
// of the report, kept between its prints and made on first use. The paper is
// always the report's own, portrait, without margins.
class PrintSettings {
public:
    PrintSettings();
    ~PrintSettings();
    PrintSettings(const PrintSettings&) = delete;
    PrintSettings& operator=(const PrintSettings&) = delete;

    // The default printer at first, set to the paper of the report.
    QPrinter& printer(const QSizeF& paperMm);
    // Every preview starts with all pages chosen.
    void chooseAllPages();

private:
    friend bool setupPrinter(PrintSettings&, const PageStore&, QWidget*);
    friend bool printPages(const PageStore&, PrintSettings&);

    std::unique_ptr<QPrinter> printer_;
    QString confirmedFile_; // chosen in the set-up, which asked about replacing it
};

// The print dialog: printer, copies and a page range within the report's pages,
// shown through the interaction seam on a copy of the kept choices. OK keeps the
// choices for the next print (a page size or orientation chosen in the printer's
// properties is not kept); Cancel changes nothing. Returns whether OK was chosen.
bool setupPrinter(PrintSettings& settings, const PageStore& pages, QWidget* parent);

// Prints the chosen range in the chosen copies as one job on the report's paper:
// a print server makes the copies of a job sent to it, a print into a file
// repeats the pages.
// Printing into a file that exists asks the operator first (unless the set-up
// just chose it); no means nothing is printed. A printer that cannot start is
// reported to the operator.
bool printPages(const PageStore& pages, PrintSettings& settings);

} // namespace rep
