/*
 * Widens design pixel widths for fonts wider than the design font, measuring each font once and
 * keeping its ratio under the font's key.
 */
#include "platform/widgets/textwidth.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QtMath>

namespace ui {
namespace {

constexpr qreal kDesignDigit = 6;
constexpr qreal kDesignIdeograph = 12;
bool followFont = false;

} // namespace

qreal widthScale(const QFont& font)
{
    if (!followFont)
        return 1;
    static QHash<QString, qreal> known;
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const QFontMetricsF metrics(font);
    const qreal digit = metrics.horizontalAdvance(QStringLiteral("0123456789")) / 10;
    const qreal ideograph = metrics.horizontalAdvance(QStringLiteral("缴费日期")) / 4;
    // With digits 7 and ideographs 13 pixels wide the ratios are about 1.17 and 1.08; the larger
    // wins, and a design width of 100 becomes 117.
    const qreal scale = qMax<qreal>(1, qMax(digit / kDesignDigit, ideograph / kDesignIdeograph));
    known.insert(key, scale);
    return scale;
}

int scaledWidth(int designPixels, const QFont& font) { return qCeil(designPixels * widthScale(font)); }

void setWidthsFollowFont(bool on) { followFont = on; }

} // namespace ui
