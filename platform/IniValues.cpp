#include "platform/IniValues.h"

#include "platform/IniFile.h"
#include "platform/WireFormat.h"

namespace {

QString DoubleText(double v)
{
    if (v > 0) v += 1e-15;
    else if (v < 0) v -= 1e-15;
    return Wire::FormatDoubleText(v, 10, 'g');
}

// Up to max integers as sscanf reads them with "%d" joined by sep (' ' matches
// any run of blanks, another separator itself); returns how many were read.
int ScanInts(const QString& text, QChar sep, int* out, int max)
{
    const QByteArray b = text.toLatin1();
    const char* p = b.constData();
    const char* end = p + b.size();
    int n = 0;
    while (n < max) {
        if (n > 0) {
            if (sep == u' ') {
                while (p < end && isspace(uchar(*p))) ++p;
            } else {
                if (p >= end || *p != char(sep.unicode())) break;
                ++p;
            }
        }
        const char* start = p;
        while (p < end && isspace(uchar(*p))) ++p;
        if (p < end && (*p == '-' || *p == '+')) ++p;
        if (p >= end || !isdigit(uchar(*p))) break;
        while (p < end && isdigit(uchar(*p))) ++p;
        out[n++] = Wire::ToInt(start, p - start);
    }
    return n;
}

COLORREF ColorOf(const int* c) { return RGB(c[0], c[1], c[2]); }

QString ColorText(COLORREF c)
{
    return QStringLiteral("%1 %2 %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

} // namespace

bool ReadIniBool(const QString& section, const QString& key, int def, const QString& file)
{
    return Ini::ReadInt(section, key, def, file) != 0;
}

bool WriteIniInt(const QString& section, const QString& key, int value, const QString& file)
{
    return Ini::WriteString(section, key, QString::number(value), file);
}

double ReadIniDouble(const QString& section, const QString& key, double def, const QString& file)
{
    return Wire::ToDouble(Ini::ReadString(section, key, DoubleText(def), file));
}

bool WriteIniDouble(const QString& section, const QString& key, double value, const QString& file)
{
    return Ini::WriteString(section, key, DoubleText(value), file);
}

COLORREF ReadIniColor(const QString& section, const QString& key, const QString& defText, const QString& file)
{
    const QString text = Ini::ReadString(section, key, defText, file);
    int c[3] = {0, 0, 0};
    if (text.isEmpty()) return 0;
    ScanInts(text, u' ', c, 3);
    return ColorOf(c);
}

COLORREF ReadIniColorDefault(const QString& section, const QString& key, COLORREF def, const QString& file)
{
    return ReadIniColor(section, key, ColorText(def), file);
}

bool WriteIniColor(const QString& section, const QString& key, COLORREF color, const QString& file)
{
    return Ini::WriteString(section, key, ColorText(color), file);
}

void ReadIniColorPair(const QString& section, const QString& key, const QString& defText, const QString& file,
                      COLORREF& first, COLORREF& second)
{
    const QString text = Ini::ReadString(section, key, defText, file);
    int c[6] = {0, 0, 0, 0, 0, 0};
    if (!text.isEmpty()) ScanInts(text, u',', c, 6);
    first = ColorOf(c);
    second = ColorOf(c + 3);
}

bool WriteIniColorPair(const QString& section, const QString& key, COLORREF first, COLORREF second,
                       const QString& file)
{
    const QString text = QStringLiteral("%1,%2,%3,%4,%5,%6")
                             .arg(GetRValue(first))
                             .arg(GetGValue(first))
                             .arg(GetBValue(first))
                             .arg(GetRValue(second))
                             .arg(GetGValue(second))
                             .arg(GetBValue(second));
    return Ini::WriteString(section, key, text, file);
}
