#include "fees/capitals.h"

#include "platform/widgets/interaction.h"

#include <QLocale>
#include <cmath>

namespace {

QString digitWord(int digit)
{
    static const QString words = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    return words.at(digit);
}

// The words of a group of at most four digits, with one 零 for a gap inside it.
QString groupWords(int group)
{
    const int d1 = group / 1000, d2 = group / 100 % 10, d3 = group / 10 % 10, d4 = group % 10;
    QString words;
    if (d1 != 0)
        words += digitWord(d1) + QStringLiteral("仟");
    if (group % 1000 == 0)
        return words;
    if (d2 != 0)
        words += digitWord(d2) + QStringLiteral("佰");
    else if (d1 != 0)
        words += QStringLiteral("零");
    if (group % 100 == 0)
        return words;
    if (d3 == 0 && d2 != 0)
        words += QStringLiteral("零");
    else if (d3 != 0)
        words += (d1 == 0 && d2 == 0 && d3 == 1) ? QStringLiteral("拾") : digitWord(d3) + QStringLiteral("拾");
    if (d4 != 0)
        words += digitWord(d4);
    return words;
}

QString wholeWords(qint64 whole);

// A group that follows a higher part: a leading 零 when it has fewer than four digits.
QString lowerGroupWords(qint64 group)
{
    if (group == 0)
        return QString();
    return group < 1000 ? QStringLiteral("零") + wholeWords(group) : wholeWords(group);
}

QString wholeWords(qint64 whole)
{
    if (whole == 0)
        return QStringLiteral("零");
    if (whole >= 100000000) {
        const qint64 middle = whole / 10000 % 10000;
        const qint64 low = whole % 10000;
        const QString middleWords = middle == 0 ? (low >= 1000 ? QStringLiteral("零") : QString())
                                                : lowerGroupWords(middle) + QStringLiteral("万");
        return wholeWords(whole / 100000000) + QStringLiteral("亿") + middleWords + lowerGroupWords(low);
    }
    if (whole >= 10000)
        return wholeWords(whole / 10000) + QStringLiteral("万") + lowerGroupWords(whole % 10000);
    return groupWords(int(whole));
}

// The value as a plain decimal text of up to 15 significant digits, without
// trailing zeros or an exponent.
QString decimalText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    const int exponent = int(std::floor(std::log10(value)));
    QString text = QLocale::c().toString(value, 'f', std::max(0, 14 - exponent));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// Money keeps two decimals, rounded on the decimal text (halves away from zero),
// so that a value like 12.345 rounds as it is written, not as it is stored.
QString roundedToCents(const QString& text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString fraction = text.mid(point + 1) + QStringLiteral("00");
    qint64 cents = text.left(point).toLongLong() * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= QLatin1Char('5'))
        ++cents;
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString refusedValue()
{
    ui::showInformation(QStringLiteral("参数错误：转换数值超出范围！"));
    return QString();
}

} // namespace

QString AmountInCapitals(int mode, double value)
{
    if (mode != 0 && mode != 1) {
        ui::showInformation(QStringLiteral("参数错误：选择转换类型参数值错误！"));
        return QString();
    }
    // Capitals never name another amount: what cannot be written exactly is refused.
    if (!std::isfinite(value))
        return refusedValue();
    QString text = decimalText(std::fabs(value));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (mode == 0 && point >= 0 && text.size() - point - 1 > 2)
        text = roundedToCents(text);

    const qsizetype at = text.indexOf(QLatin1Char('.'));
    const QString wholeDigits = at < 0 ? text : text.left(at);
    QString fraction = at < 0 ? QString() : text.mid(at + 1);
    if (fraction.count(QLatin1Char('0')) == fraction.size())
        fraction.clear();

    bool fits = false;
    const qint64 wholeValue = wholeDigits.toLongLong(&fits);
    if (!fits)
        return refusedValue();
    // The sign of what is written, so an amount rounded to nothing has none.
    const QString sign = value < 0 && (wholeValue != 0 || !fraction.isEmpty()) ? QStringLiteral("负") : QString();
    const QString whole = wholeWords(wholeValue);
    if (mode == 1) {
        if (fraction.isEmpty())
            return sign + whole;
        QString digits;
        for (QChar c : fraction)
            digits += digitWord(c.digitValue());
        return sign + whole + QStringLiteral("点") + digits;
    }

    if (fraction.isEmpty())
        return sign + whole + QStringLiteral("元整");
    if (fraction.size() == 1)
        fraction += QLatin1Char('0');
    const bool noYuan = whole == QStringLiteral("零");
    const int tenths = fraction.at(0).digitValue();
    const int hundredths = fraction.at(1).digitValue();
    QString words;
    if (tenths != 0)
        words += digitWord(tenths) + QStringLiteral("角");
    else if (!noYuan)
        words += QStringLiteral("零");
    if (hundredths != 0)
        words += digitWord(hundredths) + QStringLiteral("分");
    return noYuan ? sign + words : sign + whole + QStringLiteral("元") + words;
}
