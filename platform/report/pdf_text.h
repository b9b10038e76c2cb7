#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>

namespace rep {

// Qt's PDF writer names each drawn glyph, for search and copy, by the lowest code
// point that the font maps to it. The CJK fonts share glyphs: 一 with the radical
// ⼀, 胶 with an ideograph of the extension block, the space with the tab, so the
// text layer held the radical, the other ideograph or the tab. For each such name
// of a glyph of `printed` in `fonts`, the character printed.
QHash<char16_t, char16_t> printedStandIns(const QList<QFont>& fonts, const QString& printed);

// `pdf` as written by Qt with each ToUnicode map naming the printed character in
// place of its stand-in; the file unchanged when it holds no stand-in or is not
// laid out as Qt writes it.
QByteArray withPrintedText(const QByteArray& pdf, const QHash<char16_t, char16_t>& standIns);

// Both on a PDF file that holds `printed` in `fonts`; false when the file cannot be rewritten.
bool mendTextLayer(const QString& path, const QList<QFont>& fonts, const QString& printed);

} // namespace rep
