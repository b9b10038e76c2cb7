/*
 * Turns a report's bands into pages by moving a vertical position down the paper, in millimetres.
 * layoutReport() opens the first page, sends each row's detail band and then the summary through
 * the paginator, and closes the last page. The paginator changes pages on its own when a band no
 * longer fits.
 */
#include "platform/report/engine.h"

#include "platform/report/report.h"
#include "platform/report/textfit.h"

namespace rep {
namespace {

class Paginator {
public:
    Paginator(const Report& report, PageStore& store, const PlaceContext& context)
        : report_(report), store_(store), context_(context), footer_(report.findBand(BandKind::PageFooter))
    {
        const PageSetup& setup = report.page();
        // The footer's height is kept free: on paper 297 high with a margin of 10 and a footer of
        // 8, the flow ends at 279.
        bottom_ = setup.paper.height() - setup.margins.bottom() - (footer_ ? footer_->height : 0);
    }

    // Places a band that belongs to the flow (title, details, summary), starting
    // a new page first when it does not fit on this one.
    void flow(BandKind kind, int row)
    {
        const Band* band = report_.findBand(kind);
        if (!band)
            return;
        // A band taller than a whole page still goes on a fresh page, cut at its foot.
        if (y_ + band->height > bottom_ + 1e-9 && !pageFresh_) {
            // The footer must go onto the old page before startPage() points page_ at the new one.
            finishPage();
            startPage();
        }
        place(*band, row);
        pageFresh_ = false;
    }

    // Resets y_ to the top margin; the first page's title goes between the page header and the
    // column header.
    void startPage()
    {
        page_ = &store_.addPage();
        y_ = report_.page().margins.top();
        if (const Band* header = report_.findBand(BandKind::PageHeader))
            place(*header, -1);
        if (store_.pageCount() == 1)
            if (const Band* title = report_.findBand(BandKind::Title))
                place(*title, -1);
        if (const Band* columns = report_.findBand(BandKind::ColumnHeader))
            place(*columns, -1);
        pageFresh_ = true;
    }

    // Leaves y_ past the flow area, so startPage() must come before more bands.
    void finishPage()
    {
        if (!footer_)
            return;
        y_ = bottom_;
        place(*footer_, -1);
    }

private:
    void place(const Band& band, int row)
    {
        // A copy, so the row set for one band does not carry over to the next.
        PlaceContext context = context_;
        context.row = row;
        const QPointF origin(report_.page().margins.left(), y_);
        for (const auto& element : band.elements())
            element->place(context, origin, *page_);
        y_ += band.height;
    }

    const Report& report_;
    PageStore& store_;
    PlaceContext context_;
    const Band* footer_;
    Page* page_ = nullptr;
    qreal y_ = 0;
    qreal bottom_ = 0;
    bool pageFresh_ = false;
};

} // namespace

std::shared_ptr<const PageStore> layoutReport(const Report& report)
{
    auto store = std::make_shared<PageStore>(report.page().paper);
    const db::Dataset* dataset = report.dataset();
    TextWidths widths;
    PlaceContext context;
    context.dataset = dataset;
    context.widths = &widths;
    // Without an open dataset there are no details, but the headers, summary and footer are still
    // laid out.
    context.rowCount = dataset && dataset->isOpen() ? dataset->recordCount() : 0;

    Paginator paginator(report, *store, context);
    paginator.startPage();
    for (int row = 0; row < context.rowCount; ++row)
        paginator.flow(BandKind::Detail, row);
    paginator.flow(BandKind::Summary, -1);
    paginator.finishPage();
    return store;
}

} // namespace rep
