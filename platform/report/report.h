#pragma once

#include "platform/db/dataset.h"
#include "platform/report/font.h"
#include "platform/report/page_store.h"
#include "platform/report/printing.h"

#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace rep {

// How a value of the dataset prints: as the data layer gives it, or as money "0.00".
enum class Format { AsStored, Money };

QString formatValue(const QVariant& value, Format format);

class TextWidths;

// What an element needs while it is placed: the dataset and the row of a detail
// band, and the widths of the layout's texts measured so far (the layout's own).
struct PlaceContext {
    const db::Dataset* dataset = nullptr;
    int row = -1;
    int rowCount = 0;
    TextWidths* widths = nullptr;
};

// An element of a band; its rectangle is in millimetres from the band's top left.
class Element {
public:
    explicit Element(const QRectF& rect) : rect(rect) {}
    virtual ~Element() = default;
    virtual void place(const PlaceContext& context, QPointF origin, Page& page) const = 0;

    QRectF rect;
};

// A text set at design time or by the caller before a preview (`QRLabel2`).
class Label final : public Element {
public:
    Label(const QString& name, const QString& text, const QRectF& rect, const Font& font, Align align)
        : Element(rect), font(font), align(align), name_(name), text_(text)
    {}
    const QString& name() const { return name_; }
    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    void place(const PlaceContext& context, QPointF origin, Page& page) const override;

    Font font;
    Align align;
    Overflow overflow = Overflow::RunOver;

private:
    QString name_;
    QString text_;
};

// The value of a column in the current row, kept inside its rectangle.
class DataField final : public Element {
public:
    DataField(const QString& field, const QRectF& rect, const Font& font, Align align, Format format)
        : Element(rect), field(field), font(font), align(align), format(format)
    {}
    void place(const PlaceContext& context, QPointF origin, Page& page) const override;

    QString field;
    Font font;
    Align align;
    Format format;
};

// A drawn rectangle (the boxes of the rows).
class Frame final : public Element {
public:
    using Element::Element;
    void place(const PlaceContext& context, QPointF origin, Page& page) const override;
};

// The sum of a column over every row printed.
class Sum final : public Element {
public:
    Sum(const QString& field, const QRectF& rect, const Font& font, Align align, Format format)
        : Element(rect), field(field), font(font), align(align), format(format)
    {}
    void place(const PlaceContext& context, QPointF origin, Page& page) const override;
    QString text(const db::Dataset* dataset, int rowCount) const;

    QString field;
    Font font;
    Align align;
    Format format;
};

enum class BandKind {
    PageHeader,   // top of every page
    Title,        // first page only
    ColumnHeader, // every page, under the page header (and the title)
    Detail,       // one per row of the dataset
    Summary,      // once, after the last row
    PageFooter,   // bottom of every page
};

class Band {
public:
    Band(BandKind kind, qreal height) : height(height), kind_(kind) {}
    BandKind kind() const { return kind_; }

    Label* addLabel(const QString& name, const QString& text, const QRectF& rect, const Font& font = {},
                    Align align = Align::Left);
    DataField* addField(const QString& field, const QRectF& rect, const Font& font = {}, Align align = Align::Left,
                        Format format = Format::AsStored);
    Frame* addFrame(const QRectF& rect);
    Sum* addSum(const QString& field, const QRectF& rect, const Font& font = {}, Align align = Align::Left,
                Format format = Format::Money);

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

    qreal height; // millimetres

private:
    BandKind kind_;
    std::vector<std::unique_ptr<Element>> elements_;
};

// Paper and margins in millimetres, portrait as laid out.
struct PageSetup {
    QSizeF paper{210, 297};
    QMarginsF margins{10, 10, 10, 10};

    static PageSetup a4(const QMarginsF& margins = {10, 10, 10, 10}) { return {{210, 297}, margins}; }
    static PageSetup custom(qreal widthMm, qreal heightMm, const QMarginsF& margins) { return {{widthMm, heightMm}, margins}; }
    qreal contentWidth() const { return paper.width() - margins.left() - margins.right(); }
};

// A banded report over one dataset. It lays itself out into a page store for
// each preview; the preview window is opened by the handler the report form gives.
class Report {
public:
    using PreviewHandler =
        std::function<QWidget*(std::shared_ptr<const PageStore> pages, std::shared_ptr<PrintSettings> settings)>;

    explicit Report(const PageSetup& page = {});
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const PageSetup& page() const { return page_; }
    void setPage(const PageSetup& page) { page_ = page; }

    // The band of that kind, created with the height on first use.
    Band& band(BandKind kind, qreal height);
    Band* findBand(BandKind kind) const;

    // The rows printed are those the dataset shows: its order and its filter.
    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return dataset_; }

    // The label of that name; nullptr for none (and for an empty name: unnamed captions).
    Label* label(const QString& name) const;

    // Throws db::DbError when a field is missing from the dataset.
    std::shared_ptr<const PageStore> layout() const;

    void setPreviewHandler(PreviewHandler handler) { previewHandler_ = std::move(handler); }
    // Lays the pages out and opens the preview; returns when the preview window
    // is closed. Does nothing while this report's preview is still open.
    void preview();
    bool previewOpen() const;

    // Printer, copies, orientation and page range, kept for the report's next print.
    const std::shared_ptr<PrintSettings>& printSettings() const { return printSettings_; }

private:
    PageSetup page_;
    std::vector<std::unique_ptr<Band>> bands_;
    QPointer<db::Dataset> dataset_;
    PreviewHandler previewHandler_;
    QPointer<QWidget> previewWindow_;
    std::shared_ptr<PrintSettings> printSettings_;
};

} // namespace rep
