/*
 * Reads separator-joined integers in one left-to-right pass, stopping at the first item that does
 * not fit and returning the count stored before it.
 */
#include "platform/TextScan.h"

#include <cctype>

#include "platform/WireFormat.h"

int ScanInts(const QString& text, char sep, int* out, int max)
{
    const QByteArray b = text.toLatin1();
    const char* p = b.constData();
    const char* end = p + b.size();
    int n = 0;
    while (n < max) {
        if (n > 0) {
            // The run of blanks may be empty: "12-5" yields 12 and -5.
            if (sep == ' ') {
                while (p < end && isspace(uchar(*p)))
                    ++p;
            } else {
                if (p >= end || *p != sep) break;
                ++p;
            }
        }
        const char* start = p;
        while (p < end && isspace(uchar(*p)))
            ++p;
        if (p < end && (*p == '-' || *p == '+')) ++p;
        // A sign without a digit ends the scan and stores nothing.
        if (p >= end || !isdigit(uchar(*p))) break;
        while (p < end && isdigit(uchar(*p)))
            ++p;
        out[n++] = Wire::ToInt(start, p - start);
    }
    return n;
}
