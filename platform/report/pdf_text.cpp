/*
 * Corrects which characters a finished PDF reports for its glyphs, without touching the drawing.
 * It works out from the fonts which names stand in for printed characters, then rewrites the
 * ToUnicode maps that hold such names. A rewritten map changes length, so the objects behind it
 * move and the cross-reference table is rebuilt with their new offsets. Parsing is strict: a
 * layout that does not match leads to the bytes being returned as they came, and the file is then
 * not written at all.
 */
#include "platform/report/pdf_text.h"

#include <QFile>
#include <QRawFont>
#include <QSaveFile>
#include <map>
#include <vector>

namespace rep {
namespace {

// For every glyph of the font, the lowest code point that the font maps to it:
// the character Qt's writer names the glyph by.
QHash<quint32, char16_t> namesOfGlyphs(const QFont& font)
{
    // A table covers 63,487 code points, so it is built once per family and weight and kept for
    // the life of the process. Size is left out of the key.
    static QHash<QString, QHash<quint32, char16_t>> cache;
    const QString key = font.family() + (font.bold() ? QStringLiteral("|bold") : QString());
    if (auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QString every;
    // Surrogates are left out because a pair would become one glyph, and the glyph list would no
    // longer line up with the string index by index.
    for (char16_t uc = 1; uc < 0xD800; ++uc)
        every.append(QChar(uc));
    // The counter wraps from 0xFFFF to 0, which ends the loop.
    for (char16_t uc = 0xE000; uc != 0; ++uc)
        every.append(QChar(uc));
    const QList<quint32> glyphs = QRawFont::fromFont(font).glyphIndexesForString(every);
    QHash<quint32, char16_t> names;
    // The string ascends, so the first code point to reach a glyph is the lowest and later ones
    // are ignored. Glyph 0 means the font lacks the character.
    for (qsizetype i = 0; i < glyphs.size() && i < every.size(); ++i)
        if (glyphs[i] != 0 && !names.contains(glyphs[i]))
            names.insert(glyphs[i], every[i].unicode());
    cache.insert(key, names);
    return names;
}

// Each UTF-16 unit becomes four upper-case digits, so 一 (U+4E00) gives <4E00> and a surrogate pair
// gives eight digits.
QByteArray hex(const QString& units)
{
    QByteArray out = "<";
    for (QChar unit : units)
        out += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + ">";
}

// Reverses hex() for digits without their angle brackets: 4E002F00 gives two units. A remainder
// shorter than four digits is dropped.
QString fromHex(const QByteArray& digits)
{
    QString out;
    for (qsizetype at = 0; at + 4 <= digits.size(); at += 4)
        out.append(QChar(char16_t(digits.mid(at, 4).toUInt(nullptr, 16))));
    return out;
}

// The `<…>` and bracket tokens of a CMap section.
std::vector<QByteArray> tokens(const QByteArray& text)
{
    // Hex strings are stored without their angle brackets, while [ and ] become tokens of their
    // own. That lets readMap tell a list of targets from a single one. An unclosed < ends the scan
    // with the tokens found so far.
    std::vector<QByteArray> out;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '[' || c == ']') {
            out.emplace_back(1, c);
        } else if (c == '<') {
            const qsizetype end = text.indexOf('>', at);
            if (end < 0)
                break;
            out.push_back(text.mid(at + 1, end - at - 1));
            at = end;
        }
    }
    return out;
}

// The glyph-to-text entries of a ToUnicode map; false when it is not as Qt writes it.
bool readMap(const QByteArray& cmap, std::map<uint, QString>& entries)
{
    for (const char* kind : {"bfrange", "bfchar"}) {
        const QByteArray begin = QByteArray("begin") + kind, end = QByteArray("end") + kind;
        for (qsizetype at = cmap.indexOf(begin); at >= 0; at = cmap.indexOf(begin, at + 1)) {
            const qsizetype stop = cmap.indexOf(end, at);
            if (stop < 0)
                return false;
            const std::vector<QByteArray> t = tokens(cmap.mid(at + begin.size(), stop - at - begin.size()));
            const bool single = QByteArrayView(kind) == "bfchar";
            size_t i = 0;
            while (i < t.size()) {
                if (single) {
                    if (i + 1 >= t.size())
                        return false;
                    // A bfchar entry is a pair: <0003> <4E00> maps code 3 to 一.
                    entries[t[i].toUInt(nullptr, 16)] = fromHex(t[i + 1]);
                    i += 2;
                    continue;
                }
                if (i + 2 >= t.size())
                    return false;
                const uint low = t[i].toUInt(nullptr, 16), high = t[i + 1].toUInt(nullptr, 16);
                if (high < low)
                    return false;
                // The list form names a target for each code: <0001> <0003> [<4E00> <4E8C> <4E09>]
                // fills codes 1, 2 and 3. A list shorter or longer than the range makes the whole
                // map unreadable.
                if (t[i + 2] == "[") {
                    i += 3;
                    for (uint code = low; code <= high; ++code, ++i) {
                        if (i >= t.size() || t[i] == "]")
                            return false;
                        entries[code] = fromHex(t[i]);
                    }
                    if (i >= t.size() || t[i] != "]")
                        return false;
                    ++i;
                } else {
                    QString text = fromHex(t[i + 2]);
                    // The single form counts upwards from its target in the last unit: <0005>
                    // <0007> <0041> gives A, B and C. An empty target has no last unit to raise,
                    // so it is refused first.
                    if (text.isEmpty())
                        return false;
                    for (uint code = low; code <= high; ++code) {
                        entries[code] = text;
                        text.back() = QChar(char16_t(text.back().unicode() + 1));
                    }
                    i += 3;
                }
            }
        }
    }
    return true;
}

// The ToUnicode map with its entries written one by one; empty when nothing changes.
QByteArray mendedMap(const QByteArray& cmap, const QHash<char16_t, char16_t>& standIns)
{
    std::map<uint, QString> entries;
    if (!readMap(cmap, entries))
        return {};
    bool changed = false;
    for (auto& [code, text] : entries) {
        if (text.size() != 1)
            continue;
        if (auto printed = standIns.constFind(text.front().unicode()); printed != standIns.constEnd()) {
            text = QString(QChar(*printed));
            changed = true;
        }
    }
    // Everything from the line of the first section to the line of the last end mark is replaced.
    // The cut goes back to the line start because the entry count stands before "beginbf".
    const qsizetype first = cmap.indexOf(" beginbf");
    const qsizetype last = qMax(cmap.lastIndexOf("endbfrange"), cmap.lastIndexOf("endbfchar"));
    if (!changed || first < 0 || last < 0)
        return {};
    QByteArray out = cmap.left(cmap.lastIndexOf('\n', first) + 1);
    // A map section holds at most 100 entries.
    for (auto entry = entries.begin(); entry != entries.end();) {
        QByteArray section;
        int count = 0;
        // With 250 entries this writes sections of 100, 100 and 50. The count is known only after
        // the entries are gathered, so the section is built before its header.
        for (; entry != entries.end() && count < 100; ++entry, ++count)
            section += hex(QString(QChar(char16_t(entry->first)))) + ' ' + hex(entry->second) + '\n';
        out += QByteArray::number(count) + " beginbfchar\n" + section + "endbfchar\n";
    }
    return out + cmap.mid(cmap.indexOf('\n', last) + 1);
}

// Reads the decimal number at `at`, skipping spaces and line breaks before it. Gives -1 when no
// digit follows, which callers treat as an unknown layout.
qsizetype numberAfter(const QByteArray& pdf, qsizetype at)
{
    while (at < pdf.size() && (pdf[at] == ' ' || pdf[at] == '\r' || pdf[at] == '\n'))
        ++at;
    qsizetype end = at;
    while (end < pdf.size() && pdf[end] >= '0' && pdf[end] <= '9')
        ++end;
    return end > at ? pdf.mid(at, end - at).toLongLong() : -1;
}

} // namespace

QHash<char16_t, char16_t> printedStandIns(const QList<QFont>& fonts, const QString& printed)
{
    std::vector<bool> seen(0x10000);
    QString distinct;
    for (QChar ch : printed) {
        // Each character is looked up once however long the report is. Surrogates are dropped for
        // the same index-by-index match as in namesOfGlyphs.
        if (!ch.isSurrogate() && !seen[ch.unicode()]) {
            seen[ch.unicode()] = true;
            distinct.append(ch);
        }
    }
    QHash<char16_t, char16_t> out;
    for (const QFont& font : fonts) {
        const QHash<quint32, char16_t> names = namesOfGlyphs(font);
        const QList<quint32> glyphs = QRawFont::fromFont(font).glyphIndexesForString(distinct);
        for (qsizetype i = 0; i < glyphs.size() && i < distinct.size(); ++i) {
            const char16_t name = names.value(glyphs[i]);
            // If a font draws U+2F00 and U+4E00 with one glyph, its name is U+2F00; printing 一
            // then records 2F00 to 4E00. A character that is itself the lowest needs no entry. The
            // first character found for a name keeps it, since one table serves the maps of all
            // fonts.
            if (glyphs[i] != 0 && name != 0 && name != distinct[i].unicode() && !out.contains(name))
                out.insert(name, distinct[i].unicode());
        }
    }
    return out;
}

QByteArray withPrintedText(const QByteArray& pdf, const QHash<char16_t, char16_t>& standIns)
{
    // The one cross-reference table that Qt writes: "xref", "0 <count>", 20-byte entries.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype xref = startxref < 0 ? -1 : numberAfter(pdf, startxref + 9);
    if (standIns.isEmpty() || xref < 0 || !pdf.mid(xref).startsWith("xref"))
        return pdf;
    const qsizetype countLine = pdf.indexOf('\n', xref) + 1;
    const qsizetype count = numberAfter(pdf, pdf.indexOf(' ', countLine));
    const qsizetype entriesAt = pdf.indexOf('\n', countLine) + 1;
    // The fixed entry size gives the table's end: 12 objects take 240 bytes. Finding "trailer"
    // exactly there confirms both the count and the layout.
    const qsizetype trailer = entriesAt + count * 20;
    if (countLine <= 0 || count <= 0 || entriesAt <= 0 || !pdf.mid(trailer).startsWith("trailer"))
        return pdf;
    std::vector<qsizetype> offsets;
    // The table starts at object 0, so the index in this list is the object number.
    for (qsizetype i = 0; i < count; ++i)
        offsets.push_back(pdf.mid(entriesAt + i * 20, 10).toLongLong());

    struct Edit {
        qsizetype from, to;
        QByteArray text;
    };
    std::vector<Edit> edits;
    for (qsizetype at = pdf.indexOf("/ToUnicode "); at >= 0 && at < xref; at = pdf.indexOf("/ToUnicode ", at + 1)) {
        const qsizetype object = numberAfter(pdf, at + 11);
        // Object 0 heads the list of free entries and can never be a map.
        if (object <= 0 || object >= count)
            return pdf;
        const qsizetype dictionary = pdf.indexOf("<<", offsets[size_t(object)]);
        // A failed search gives -1 + 7 = 6, which the test for less than 7 below catches.
        const qsizetype data = pdf.indexOf("stream\n", dictionary) + 7;
        const qsizetype end = pdf.indexOf("endstream", data);
        if (dictionary < 0 || data < 7 || end < 0)
            return pdf;
        const QByteArray mended = mendedMap(pdf.mid(data, end - data), standIns);
        // The edit spans the dictionary and the data up to "endstream", because the stated length
        // has to match the new map. An empty result means that this map stays as it is.
        if (!mended.isEmpty())
            edits.push_back({dictionary, end, "<< /Length " + QByteArray::number(mended.size()) + " >>\nstream\n" + mended});
    }
    if (edits.empty())
        return pdf;
    // References to maps need not follow the order of the objects in the file, while the copying
    // below runs once from front to back.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.from < b.from; });

    QByteArray out;
    qsizetype copied = 0;
    for (const Edit& edit : edits) {
        out += pdf.mid(copied, edit.from - copied) + edit.text;
        copied = edit.to;
    }
    out += pdf.mid(copied, xref - copied);
    // An offset shifts by the growth of every edit in front of it: a 200-byte span replaced by 260
    // bytes moves later objects by 60. An edited object begins before its own dictionary, so its
    // own edit does not move it.
    auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const Edit& edit : edits)
            if (edit.from < offset)
                shift += edit.text.size() - (edit.to - edit.from);
        return offset + shift;
    };
    const qsizetype newXref = out.size();
    out += pdf.mid(xref, entriesAt - xref);
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray entry = pdf.mid(entriesAt + i * 20, 20);
        // Byte 17 of an entry is its kind. Only entries in use ('n') hold a file position; those
        // of free objects are copied unchanged.
        out += (entry[17] == 'n' ? QByteArray::number(moved(offsets[size_t(i)])).rightJustified(10, '0') : entry.left(10))
               + entry.mid(10);
    }
    out += pdf.mid(trailer, startxref - trailer) + "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    return out;
}

bool mendTextLayer(const QString& path, const QList<QFont>& fonts, const QString& printed)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = in.readAll();
    in.close();
    const QByteArray mended = withPrintedText(pdf, printedStandIns(fonts, printed));
    // Nothing to mend counts as success, and the file is left untouched.
    if (mended == pdf)
        return true;
    // The new content replaces the file only on commit, so a failed write leaves the earlier PDF
    // in place.
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(mended) == mended.size() && out.commit();
}

} // namespace rep
