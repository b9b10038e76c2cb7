/*
 * Describes a report as bands of elements and turns it into stored pages for the preview. During
 * layout each element places itself: it shifts its rectangle by the origin it is given, takes its
 * text from a constant, a dataset row or a total, and appends an item to the page. Text passes
 * through one fitting step before it is stored. The preview lays the report out first and hands
 * the finished pages to a handler that supplies the window.
 */
#include "platform/report/report.h"

#include "platform/db/error.h"
#include "platform/report/engine.h"
#include "platform/report/textfit.h"
#include "platform/system/money.h"
#include "platform/widgets/interaction.h"

#include <QWidget>

namespace rep {
namespace {

QRectF moved(const QRectF& rect, QPointF origin) { return rect.translated(origin); }

void addText(const PlaceContext& context, Page& page, TextItem item)
{
    fitText(item, *context.widths);
    page.items.push_back(std::move(item));
}

QVariant fieldValue(const PlaceContext& context, const QString& field)
{
    // Without a current row the value is null, which formatValue prints as blank.
    if (!context.dataset || context.row < 0)
        return QVariant();
    return context.dataset->valueAt(context.row, field);
}

// The general number format of the old reports: up to 15 significant digits, no exponent for amounts.
QString numberText(double value) { return QString::number(value, 'g', 15); }

} // namespace

QString formatValue(const QVariant& value, Format format)
{
    // Tested before the format, so a missing amount prints as blank and not as zero.
    if (value.isNull())
        return QString();
    if (format == Format::Money)
        return Money::fromVariant(value).text();
    if (value.typeId() == QMetaType::Double)
        return numberText(value.toDouble());
    return value.toString();
}

void Label::place(const PlaceContext& context, QPointF origin, Page& page) const
{
    addText(context, page, TextItem{moved(rect, origin), text_, font, align, overflow});
}

void DataField::place(const PlaceContext& context, QPointF origin, Page& page) const
{
    addText(context, page,
            TextItem{moved(rect, origin), formatValue(fieldValue(context, field), format), font, align, Overflow::Shrink});
}

void Frame::place(const PlaceContext&, QPointF origin, Page& page) const { page.items.push_back(FrameItem{moved(rect, origin)}); }

// Adds up rows 0 to rowCount - 1. The dataset may be null only when rowCount is 0, and the result
// is then the text of a zero total.
QString Sum::text(const db::Dataset* dataset, int rowCount) const
{
    if (format == Format::Money) {
        Money total;
        for (int row = 0; row < rowCount; ++row)
            total += Money::fromVariant(dataset->valueAt(row, field));
        return total.text();
    }
    double total = 0;
    for (int row = 0; row < rowCount; ++row)
        total += dataset->valueAt(row, field).toDouble();
    // Fifteen digits hide the binary remainder of the addition: 0.1 + 0.2 prints as 0.3.
    return numberText(total);
}

void Sum::place(const PlaceContext& context, QPointF origin, Page& page) const
{
    addText(context, page, TextItem{moved(rect, origin), text(context.dataset, context.rowCount), font, align, Overflow::Shrink});
}

// The band owns the new element; the returned pointer is for further settings and must not be
// deleted. The other add methods work the same way.
Label* Band::addLabel(const QString& name, const QString& text, const QRectF& rect, const Font& font, Align align)
{
    auto* label = new Label(name, text, rect, font, align);
    elements_.emplace_back(label);
    return label;
}

DataField* Band::addField(const QString& field, const QRectF& rect, const Font& font, Align align, Format format)
{
    auto* element = new DataField(field, rect, font, align, format);
    elements_.emplace_back(element);
    return element;
}

Frame* Band::addFrame(const QRectF& rect)
{
    auto* frame = new Frame(rect);
    elements_.emplace_back(frame);
    return frame;
}

Sum* Band::addSum(const QString& field, const QRectF& rect, const Font& font, Align align, Format format)
{
    auto* sum = new Sum(field, rect, font, align, format);
    elements_.emplace_back(sum);
    return sum;
}

Report::Report(const PageSetup& page) : page_(page), printSettings_(std::make_shared<PrintSettings>()) {}

Band& Report::band(BandKind kind, qreal height)
{
    // A report holds one band of each kind. Asking again changes the height and keeps the elements
    // already added.
    if (Band* existing = findBand(kind)) {
        existing->height = height;
        return *existing;
    }
    // Bands are allocated one by one, so references handed out earlier stay valid when the list
    // grows.
    bands_.push_back(std::make_unique<Band>(kind, height));
    return *bands_.back();
}

Band* Report::findBand(BandKind kind) const
{
    for (const auto& band : bands_)
        if (band->kind() == kind)
            return band.get();
    return nullptr;
}

void Report::setDataset(db::Dataset* dataset) { dataset_ = dataset; }

Label* Report::label(const QString& name) const
{
    // An empty name finds nothing, even if some label has one. Otherwise the first match in band
    // order is returned.
    if (name.isEmpty())
        return nullptr;
    for (const auto& band : bands_)
        for (const auto& element : band->elements())
            if (auto* label = dynamic_cast<Label*>(element.get()); label && label->name() == name)
                return label;
    return nullptr;
}

std::shared_ptr<const PageStore> Report::layout() const { return layoutReport(*this); }

bool Report::previewOpen() const { return previewWindow_ && previewWindow_->isVisible(); }

void Report::preview()
{
    // A second call while the window is visible does nothing, nor does a call before a handler is
    // set.
    if (previewOpen() || !previewHandler_)
        return;
    std::shared_ptr<const PageStore> pages;
    try {
        // A database error is shown to the operator before any window exists, and the print
        // choices stay as they were.
        pages = layout();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    // Each preview starts with all pages chosen; printer, copies and orientation stay.
    printSettings_->chooseAllPages();
    QWidget* window = previewHandler_(pages, printSettings_);
    if (!window)
        return;
    // Stored before the wait, so that previewOpen answers true while the window is showing.
    previewWindow_ = window;
    ui::interaction().waitUntilClosed(window);
}

} // namespace rep
