#pragma once
// Locale-free numbers of the wire and the files.
//
// The writers give exactly what the C library's "%d", "%u", "%ld", "%0Nd",
// "%.Nlg" and "%.Nlf" give under the "C" locale; the readers read exactly as
// atoi, strtoul and atof do under it. Nothing here touches the process or thread
// locale, so they are safe on any thread whatever the user's locale.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace Wire {

void AppendInt(QByteArray& out, qint64 value);               // "%d", "%ld", "%lld"
void AppendUInt(QByteArray& out, quint64 value);             // "%u"
void AppendZeroPadded(QByteArray& out, qint64 value, int width); // "%0*d"
// "%.*lg" (format 'g'), "%.*lf" ('f') or "%.*le" ('e').
void AppendDouble(QByteArray& out, double value, int precision, char format = 'g');

QByteArray FormatInt(qint64 value);
QByteArray FormatDouble(double value, int precision, char format = 'g');
QString FormatDoubleText(double value, int precision, char format = 'g');

// atoi: leading white space, an optional sign, decimal digits up to the first
// other byte; 0 when there are none. A value beyond the 32-bit range gives
// INT_MAX (or INT_MIN), as the platform's C library did.
qint32 ToInt(const char* text, qsizetype len);
// strtoul into 32 bits: as ToInt, a '-' negates modulo 2^32, overflow gives UINT_MAX.
quint32 ToUInt(const char* text, qsizetype len);
// atof: strtod's syntax (decimal, exponent, hexadecimal, inf, nan), 0 when nothing reads.
double ToDouble(const char* text, qsizetype len);

inline qint32 ToInt(const QByteArray& s) { return ToInt(s.constData(), s.size()); }
inline quint32 ToUInt(const QByteArray& s) { return ToUInt(s.constData(), s.size()); }
inline double ToDouble(const QByteArray& s) { return ToDouble(s.constData(), s.size()); }
qint32 ToInt(const QString& s);
double ToDouble(const QString& s);

} // namespace Wire
