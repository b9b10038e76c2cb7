#include "platform/report/textfit.h"

#include <QFontMetricsF>
#include <algorithm>
#include <memory>
#include <vector>

namespace rep {
namespace {

// Outline metrics free of hinting scale with the size; at this one they are
// exact to a ten-thousandth of the size and still quick to take.
constexpr int kMeasurePixels = 100;
// Room kept at the right edge for the hinting of a small device.
constexpr qreal kRoom = 0.97;
// A line of a broken text takes this part of the font size in height.
constexpr qreal kLinePitch = 1.2;

struct Measure {
    QString family;
    bool bold;
    QFontMetricsF metrics;
};

// The few report fonts, measured once each; kept to the program's end, as Qt
// keeps its fonts, so that none is released after the application.
const Measure& measure(const Font& font)
{
    static auto& known = *new std::vector<std::unique_ptr<Measure>>;
    for (const auto& m : known)
        if (m->bold == font.bold && m->family == font.family)
            return *m;
    QFont qt(installedFamily(font.family));
    qt.setBold(font.bold);
    qt.setPixelSize(kMeasurePixels);
    qt.setHintingPreference(QFont::PreferNoHinting);
    qt.setStyleStrategy(QFont::PreferOutline);
    known.push_back(std::make_unique<Measure>(Measure{font.family, font.bold, QFontMetricsF(qt)}));
    return *known.back();
}

// Latin letters, digits and their marks hold together ("123456789.12", "￥12");
// an opening bracket stays with what follows it and a closing mark with what
// precedes it. Between any other two characters a line may break.
bool holdsTogether(QChar c) { return c.unicode() < 0x3000 || c == QChar(0xFFE5); }
bool opens(QChar c) { return QStringLiteral("（《“‘【").contains(c); }
bool closes(QChar c) { return QStringLiteral("）》”’】，。、：；！？").contains(c); }
bool mayBreakAt(const QString& text, qsizetype at)
{
    const QChar before = text.at(at - 1);
    const QChar after = text.at(at);
    if (opens(before) || closes(after))
        return false;
    return !(holdsTogether(before) && holdsTogether(after));
}

qreal pointsForMm(qreal mm) { return mm * 72.0 / 25.4; }

qreal advance(const Font& font, const QString& text) { return measure(font).metrics.horizontalAdvance(text); }

qreal widthMm(const Font& font, qreal advance) { return advance * font.heightMm() / kMeasurePixels; }

} // namespace

qreal textWidthMm(const Font& font, const QString& text) { return widthMm(font, advance(font, text)); }

qreal TextWidths::mm(const Font& font, const QString& text)
{
    const QString key = QLatin1Char(font.bold ? 'b' : 'r') + font.family + QChar() + text;
    auto known = advances_.constFind(key);
    if (known == advances_.cend())
        known = advances_.insert(key, advance(font, text));
    return widthMm(font, *known);
}

void fitText(TextItem& item, TextWidths& widths)
{
    if (item.overflow == Overflow::RunOver || item.text.isEmpty())
        return;
    const qreal room = item.rect.width() * kRoom;
    const qreal full = item.font.pointSize;
    const qreal width = widths.mm(item.font, item.text);
    const qreal oneLine = width <= room ? full : full * room / width;
    item.font.pointSize = oneLine;
    if (item.overflow == Overflow::Shrink || oneLine >= kLegiblePointSize)
        return;

    // The break whose longer line is the shortest.
    qsizetype bestAt = -1;
    qreal bestWidth = width;
    for (qsizetype at = 1; at < item.text.size(); ++at) {
        if (!mayBreakAt(item.text, at))
            continue;
        const Font sized{item.font.family, full, item.font.bold};
        const qreal longer = std::max(widths.mm(sized, item.text.left(at)), widths.mm(sized, item.text.mid(at)));
        if (longer < bestWidth) {
            bestWidth = longer;
            bestAt = at;
        }
    }
    if (bestAt < 0)
        return;
    const qreal byHeight = pointsForMm(item.rect.height() / (2 * kLinePitch));
    const qreal twoLines = std::min({full, full * room / bestWidth, byHeight});
    if (twoLines <= oneLine)
        return;
    item.font.pointSize = twoLines;
    item.lines = {item.text.left(bestAt), item.text.mid(bestAt)};
}

} // namespace rep
