#pragma once

#include "platform/report/font.h"

#include <QHash>
#include <QProcess>
#include <QRawFont>
#include <QString>
#include <QStringList>

namespace pdftext_detail {

// The CJK fonts draw many ideographs with the glyph of a radical (老 and ⽼, 页
// and ⻚), and the PDF's text map names the radical. The ideograph that shares a
// radical's glyph in the report fonts stands in for it again.
inline const QHash<char16_t, char16_t>& radicalIdeographs()
{
    static const QHash<char16_t, char16_t> map = [] {
        QHash<char16_t, char16_t> out;
        for (const QString& family :
             {rep::installedFamily(QStringLiteral("宋体")), rep::installedFamily(QStringLiteral("华文中宋"))}) {
            for (bool bold : {false, true}) {
                QFont font(family);
                font.setBold(bold);
                const QRawFont raw = QRawFont::fromFont(font);
                QHash<quint32, char16_t> ideographByGlyph;
                for (char16_t uc = 0x4E00; uc <= 0x9FFF; ++uc) {
                    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(uc)));
                    if (!glyphs.isEmpty() && glyphs.first() != 0 && !ideographByGlyph.contains(glyphs.first()))
                        ideographByGlyph.insert(glyphs.first(), uc);
                }
                for (char16_t uc = 0x2E80; uc <= 0x2FDF; ++uc) {
                    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(uc)));
                    if (!glyphs.isEmpty() && ideographByGlyph.contains(glyphs.first()) && !out.contains(uc))
                        out.insert(uc, ideographByGlyph.value(glyphs.first()));
                }
            }
        }
        return out;
    }();
    return map;
}

} // namespace pdftext_detail

// The text of a PDF file as pdftotext (poppler-utils) reads it; pages end with a form feed.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return QString();
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    const auto& radicals = pdftext_detail::radicalIdeographs();
    for (QChar& ch : text)
        if (auto found = radicals.constFind(ch.unicode()); found != radicals.constEnd())
            ch = QChar(*found);
    return text;
}
