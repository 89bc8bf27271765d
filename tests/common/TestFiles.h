#pragma once
// A file's bytes, as a test writes them and reads them back, and the UTF-16 of the workstation's Unicode
// files.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The file's bytes: empty when it cannot be read.
inline QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of a file the test expects to be there: one that cannot be read fails the test at the caller's
// line, and reads empty.
inline QByteArray ExpectFileBytes(const QString& path, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE_AT(file, line) << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

// The file written over with the bytes; a file that cannot be opened or written whole fails the test.
inline void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), qint64(bytes.size())) << path.toStdString();
    ASSERT_TRUE(f.flush()) << path.toStdString();
}

// The text in UTF-16 (little-endian) after its byte-order mark, as a Unicode file holds it.
inline QByteArray Utf16FileBytes(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// The file written over with the text as a Unicode file holds it.
inline void WriteUtf16File(const QString& path, const QString& text)
{
    WriteFileBytes(path, Utf16FileBytes(text));
}

// The text of a Unicode file's bytes, its byte-order mark left out (empty without one).
inline QString Utf16FileText(const QByteArray& bytes)
{
    if (bytes.size() < 2) return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}
