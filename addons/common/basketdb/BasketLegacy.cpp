/*
 * Turns the bytes of the old text files into decoded lines, then one line at a time into a record,
 * with an empty result and failed left false for a wrong field count, and an empty result and
 * failed set for a bad number.
 */
#include "addons/common/basketdb/BasketLegacy.h"

#include "addons/common/util/AddonNumbers.h"
#include "platform/Cp1252.h"

namespace BasketLegacy {
QStringList Lines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    // A break at the very end adds no empty line: "a\nb\n" gives "a" and "b", while "a\n\nb" keeps
    // the empty one between them.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        qsizetype cut = end;
        if (cut > start && bytes[cut - 1] == '\r') --cut;
        lines.append(Cp1252::Decode(bytes.constData() + start, cut - start));
        start = end + 1;
    }
    return lines;
}

std::optional<BasketLine> ParseBasketLine(const QString& line, bool* failed)
{
    *failed = false;
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() != 4) return std::nullopt;
    double flag = 0;
    qint32 whole = 0;
    // The order counts: ToLong needs the parsed flag, and the range is tested last so that the
    // qint16 cast below cannot wrap.
    if (!AddonNumbers::StrictNumber(f[3], &flag, QLocale::c()) || !AddonNumbers::ToLong(flag, &whole) ||
        whole < -32768 || whole > 32767) {
        *failed = true;
        return std::nullopt;
    }
    return BasketLine{f[0], f[1], f[2], qint16(whole)};
}

std::optional<StockLine> ParseStockLine(const QString& line, bool* failed)
{
    *failed = false;
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() != 3) return std::nullopt;
    double quantity = 0;
    if (!AddonNumbers::StrictNumber(f[1], &quantity, QLocale::c())) {
        *failed = true;
        return std::nullopt;
    }
    return StockLine{f[0], quantity, f[2]};
}

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c == QLatin1Char(':')) return false;
    return true;
}
} // namespace BasketLegacy
