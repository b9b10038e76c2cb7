#include "platform/report/font.h"

#include <QFontDatabase>
#include <QHash>

namespace rep {

QString installedFamily(const QString& family)
{
    static QHash<QString, QString> resolved;
    auto found = resolved.constFind(family);
    if (found != resolved.constEnd())
        return *found;

    // Song-style families become the serif CJK face, the rest the sans face.
    static const QHash<QString, QStringList> substitutes = {
        {QStringLiteral("宋体"), {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("华文中宋"), {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("黑体"), {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")}},
    };
    QString result = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QStringList candidates = substitutes.value(family, {QStringLiteral("Noto Sans CJK SC")});
        for (const QString& candidate : candidates) {
            if (QFontDatabase::hasFamily(candidate)) {
                result = candidate;
                break;
            }
        }
    }
    resolved.insert(family, result);
    return result;
}

QFont qtFont(const Font& font, qreal pixelsPerMm, qreal deviceDpi)
{
    QFont out(installedFamily(font.family));
    out.setBold(font.bold);
    // The point size the device needs so that the text is as tall as on paper.
    out.setPointSizeF(qMax<qreal>(0.5, font.heightMm() * pixelsPerMm * 72.0 / deviceDpi));
    out.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return out;
}

} // namespace rep
