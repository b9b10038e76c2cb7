#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

// The pages of a PDF file in millimetres, one entry a page, as pdfinfo (poppler-utils) reads their boxes.
inline QList<QSizeF> pdfPagesMm(const QString& file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99999"), file});
    if (!info.waitForFinished(60000))
        return {};
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    QList<QSizeF> pages;
    const qreal mmPerPoint = 25.4 / 72;
    auto it = QRegularExpression(QStringLiteral(R"(Page +\d+ size:\s+([\d.]+) x ([\d.]+) pts)")).globalMatch(out);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pages.append({m.captured(1).toDouble() * mmPerPoint, m.captured(2).toDouble() * mmPerPoint});
    }
    return pages;
}
