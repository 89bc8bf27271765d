/*
 * Turns symbol lists into file bytes and back, with the byte work kept apart from the file access.
 * On the way in, DecodeLines makes lines of the bytes and SymbolLines filters them; ReadSymbols
 * chains the two. On the way out, WriteSymbols drops empty entries and hands the bytes of
 * EncodeLines to RegularFile. No state is kept between calls.
 */
#include "core/trading/SymbolListFile.h"

#include <QFile>

#include "platform/RegularFile.h"

namespace SymbolListFile {

QStringList DecodeLines(const QByteArray& input, int maxLine, qsizetype maxBytes)
{
    const QByteArray bytes = input.left(maxBytes);
    QString text;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        const bool little = p[0] == 0xFF;
        text.reserve((n - 2) / 2);
        // Two bytes make one character, so FF FE 41 00 gives 0x0041, an 'A'; an odd last byte is
        // dropped.
        for (qsizetype i = 2; i + 1 < n; i += 2)
            text.append(QChar(little ? char16_t(p[i] | (p[i + 1] << 8)) : char16_t((p[i] << 8) | p[i + 1])));
    } else {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    QStringList lines;
    for (QStringView part : QStringView(text).split(QLatin1Char('\n'))) {
        // NULs carry nothing in a list line.
        QString line = part.toString();
        // Done before the CR loop, as a NUL behind a CR would hide that CR from endsWith.
        line.remove(QChar(0));
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line.truncate(maxLine);
        if (line.trimmed().isEmpty()) continue;
        lines << line;
    }
    return lines;
}

QStringList SymbolLines(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines) {
        const QString symbol = line.trimmed();
        if (!symbol.isEmpty() && symbol != QLatin1String(BlankLine) && !symbol.startsWith(QLatin1Char('*')))
            out << symbol;
    }
    return out;
}

bool ReadSymbols(const QString& path, QStringList& lines)
{
    // Cleared first, so that a failed open does not leave an earlier list in place.
    lines.clear();
    QFile file;
    if (RegularFile::OpenForReading(path, file) != RegularFile::Opened::Yes) return false;
    lines = SymbolLines(DecodeLines(file.read(MaxBytes), MaxLine));
    return true;
}

QByteArray EncodeLines(const QStringList& lines)
{
    QByteArray out;
    // Two bytes for the mark, then two for each character, CR and LF: the single line "IBM" makes
    // 2 + (3 + 2) * 2 = 12.
    qsizetype total = 2;
    for (const QString& l : lines)
        total += (l.size() + 2) * 2;
    out.reserve(total);
    out.append("\xFF\xFE", 2);
    const auto put = [&out](char16_t c) {
        out.append(char(c & 0xFF));
        out.append(char(c >> 8));
    };
    for (const QString& l : lines) {
        for (const QChar c : l)
            if (c != u'\r' && c != u'\n') put(c.unicode());
        put(u'\r');
        put(u'\n');
    }
    return out;
}

bool WriteSymbols(const QString& path, const QStringList& symbols)
{
    QStringList lines;
    for (const QString& s : symbols)
        if (!s.isEmpty()) lines << s;
    return RegularFile::WriteAll(path, EncodeLines(lines));
}

} // namespace SymbolListFile
