/*
 * Reads and writes symbol list files. Read hands the raw bytes to Parse, which decodes them by
 * their mark and filters line by line; Write produces little-endian UTF-16 that Parse can read
 * back.
 */
#include "controls/SymbolListFile.h"

#include <QFile>
#include <QStringDecoder>

#include "core/global/OrderEntryWindowOps.h"

namespace SymbolListFile {

QStringList Parse(const QByteArray& bytes, const std::function<bool(const QString&)>& isSpread)
{
    QString text;
    // The two mark bytes choose the byte order and are then cut off, so they do not end up in the
    // first symbol.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decode(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decode(bytes.mid(2));
    } else {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    QStringList out;
    for (QString line : text.split(u'\n')) {
        // The cut comes before the carriage return is removed: a line of 255 characters plus the
        // return loses just the return here.
        line = line.left(MaxLine);
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line == QLatin1String("~~~") || line.startsWith(u'*')) continue;
        if (isSpread && isSpread(line)) continue;
        QString root, shareClass;
        // A line that does not split is kept whole as its own root.
        if (!COrderEntryWindowOps::SplitShareClass(line, root, shareClass)) root = line;
        if (!root.isEmpty()) out << root;
    }
    return out;
}

bool Read(const QString& path, QStringList& symbols, const std::function<bool(const QString&)>& isSpread)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // symbol lists are small; a larger file is read no further than this
    symbols = Parse(file.read(4 * 1024 * 1024), isSpread);
    return true;
}

bool Write(const QString& path, const QStringList& symbols)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QString text;
    for (const QString& s : symbols)
        if (!s.isEmpty()) text += s + u'\n';
    QByteArray bytes("\xFF\xFE", 2);
    // Low byte first, to match the mark: "A" (0x0041) is written as 41 00.
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    // A short write, as on a full disk, also counts as a failure.
    return file.write(bytes) == bytes.size();
}

} // namespace SymbolListFile
