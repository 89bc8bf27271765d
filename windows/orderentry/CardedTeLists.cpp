/*
 * Turns the symbol and contra list files into entries and back. Read hands at most MaxFileBytes to
 * Parse, which decodes them and keeps the lines that fit the format; Write passes the bytes from
 * Encode on in one piece. Encode shapes its lines to pass the checks in Parse.
 */
#include "windows/orderentry/CardedTeLists.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "platform/RegularFile.h"

namespace CardedTeLists {

QString FileOf(Kind kind)
{
    return kind == Contras ? QStringLiteral("./$JuxCteContra.dat") : QStringLiteral("./$JuxCteSym.dat");
}

namespace {
// "%d" after the comma: blanks, a sign, at least one digit; whatever follows is left.
bool CteReadNumber(QStringView text, int& value)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    qint64 v = 0;
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' gives wrong values,
    // hence the ASCII limit.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        // Capped at INT_MAX + 1 on each digit, so a long number cannot overflow v while INT_MIN
        // stays reachable: "-2147483648" is exact, "99999999999" ends as 2147483647.
        v = std::min<qint64>(v * 10 + (text[i].unicode() - u'0'), qint64(INT_MAX) + 1);
        ++i;
        ++digits;
    }
    if (digits == 0) return false;
    value = int(std::clamp<qint64>(negative ? -v : v, INT_MIN, INT_MAX));
    return true;
}

QString CteDecode(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(2);
    if (head == QByteArray("\xFF\xFE", 2) || head == QByteArray("\xFE\xFF", 2)) {
        QStringDecoder decoder(head[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder(bytes.mid(2));
    }
    return QString::fromUtf8(bytes);
}
} // namespace

QList<Entry> Parse(const QByteArray& bytes)
{
    QList<Entry> entries;
    const QString text = CteDecode(bytes.left(MaxFileBytes));
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.size() > MaxEntryLength) continue;
        const qsizetype comma = line.indexOf(u',');
        // -1 is a line without a comma, 0 one without text. "ABC,1,x" gives the text "ABC" and the
        // check 1.
        if (comma <= 0) continue;
        Entry e;
        if (!CteReadNumber(line.mid(comma + 1), e.check)) continue;
        e.text = line.left(comma).toString();
        entries.append(e);
    }
    return entries;
}

QByteArray Encode(const QList<Entry>& entries)
{
    QString text;
    for (const Entry& e : entries) {
        // The format holds no comma or line end in an entry, nor a line past its limit.
        QString entry = e.text;
        entry.remove(u',').remove(u'\n').remove(u'\r');
        // The 12 leave room for the comma and the longest number, "-2147483648": 499 + 1 + 11 is
        // 511, the most Parse accepts.
        entry.truncate(MaxEntryLength - 12);
        if (entry.isEmpty()) continue;
        text += entry + u',' + QString::number(e.check) + u'\n';
    }
    QByteArray bytes("\xFF\xFE", 2);
    // Low byte first, to match the FF FE mark, whatever the machine's byte order: 'A' becomes 41
    // 00.
    for (const QChar c : std::as_const(text)) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QList<Entry> Read(const QString& path)
{
    QFile f;
    if (RegularFile::OpenForReading(path, f) != RegularFile::Opened::Yes) return {};
    return Parse(f.read(MaxFileBytes));
}

bool Write(const QString& path, const QList<Entry>& entries)
{
    return RegularFile::WriteAll(path, Encode(entries));
}

void Sort(QList<Entry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.text.compare(b.text, Qt::CaseInsensitive) < 0; });
}

} // namespace CardedTeLists
