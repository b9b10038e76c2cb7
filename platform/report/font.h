#pragma once

#include <QFont>
#include <QString>

namespace rep {

// Report lengths are millimetres; layouts given in screen pixels of 96 dpi convert here.
constexpr qreal px(qreal pixels) { return pixels * 25.4 / 96.0; }

enum class Align { Left, Center, Right };

// A font as the reports name it: the Windows family names of the system
// (宋体, 华文中宋) are mapped to installed CJK fonts when drawn.
struct Font {
    QString family = QStringLiteral("宋体");
    qreal pointSize = 9;
    bool bold = false;

    // Sizes given in pixels of 96 dpi (12 px = 9 pt).
    static Font pixels(const QString& family, qreal pixelSize, bool bold = false)
    {
        return Font{family, pixelSize * 72.0 / 96.0, bold};
    }
    qreal heightMm() const { return pointSize * 25.4 / 72.0; }
    bool operator==(const Font&) const = default;
};

// The installed family that stands for a family name of the system.
QString installedFamily(const QString& family);

// A Qt font of the report font for a device drawing `pixelsPerMm` device pixels
// per millimetre at `deviceDpi` logical dots per inch.
QFont qtFont(const Font& font, qreal pixelsPerMm, qreal deviceDpi);

} // namespace rep
