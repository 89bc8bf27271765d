#pragma once
// Windows-1252 <-> UTF-16 conversion with our own table.
//
// Every byte maps to one UTF-16 unit; the five bytes that the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control with the same
// value, so any byte string survives a round trip. A character with no byte in
// the code page becomes '?'.
#include <QByteArray>
#include <QString>

namespace Cp1252 {

// UTF-16 unit of one byte.
char16_t ToUnicode(unsigned char byte);
// Byte of one UTF-16 unit, '?' when the code page has none.
unsigned char FromUnicode(char16_t ch);

QString Decode(const char* data, qsizetype len);
// Writes the len units of data's text to dst.
void DecodeInto(char16_t* dst, const char* data, qsizetype len);
inline QString Decode(const QByteArray& bytes) { return Decode(bytes.constData(), bytes.size()); }

QByteArray Encode(const QString& text);
// Appends the converted text to out; returns the number of bytes appended.
qsizetype AppendEncoded(QByteArray& out, const QString& text);

} // namespace Cp1252
