#pragma once
// CBinCode: the codec of binary frames and binary bodies.
//
// Writers advance a cursor into a caller's area that is large enough. Readers
// advance a cursor and never read at or past end: a form that runs past it fails
// (false) and leaves the cursor where it was.
#include <QByteArray>
#include <QString>
#include <cstdint>

class CBinCode {
public:
    virtual ~CBinCode() = default;

    static void PutUInt(unsigned char*& p, quint32 value);
    static void PutInt(unsigned char*& p, qint32 value);
    static bool GetUInt(const unsigned char*& p, const unsigned char* end, quint32& value);
    static bool GetInt(const unsigned char*& p, const unsigned char* end, qint32& value);
    static int SizeOfUInt(quint32 value);
    static int SizeOfInt(qint32 value);

    // One length byte, then at most 255 bytes (a longer text is cut).
    static void PutShortString(unsigned char*& p, const QString& text);
    static bool GetShortString(const unsigned char*& p, const unsigned char* end, QString& text);
    // A 4-byte length, least significant byte first, then the bytes.
    static void PutLongString(unsigned char*& p, const QString& text);
    static bool GetLongString(const unsigned char*& p, const unsigned char* end, QString& text);
    // Two decimal digits per byte: "HHMMSS" in three bytes, "YYYYMMDD" in four.
    // Missing or non-digit characters count as 0. A byte above 99 does not read.
    static void PutSixDigits(unsigned char*& p, const QString& text);
    static bool GetSixDigits(const unsigned char*& p, const unsigned char* end, QString& text);
    static void PutEightDigits(unsigned char*& p, const QString& text);
    static bool GetEightDigits(const unsigned char*& p, const unsigned char* end, QString& text);
    // Bytes with bit 0x80 set on the last one (copied as they are).
    static void PutStopBitBytes(const unsigned char* bytes, int count, unsigned char*& p);

    // Little-endian fixed widths.
    static void PutInt32(unsigned char*& p, qint32 value);
    static bool GetInt32(const unsigned char*& p, const unsigned char* end, qint32& value)
    {
        if (end - p < 4) return false;
        value = qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        p += 4;
        return true;
    }
    static void PutByte(unsigned char*& p, unsigned char value) { *p++ = value; }
    static bool GetByte(const unsigned char*& p, const unsigned char* end, unsigned char& value);
};

// Stop-bit text: the 7-bit bytes, bit 0x80 set on the last; an empty text is 0x80.
// A character that is not 7-bit is written as '?'. Returns the bytes written.
int PutStopBitString(unsigned char*& p, const QString& text);
// Reads up to and including the byte with bit 0x80 (clearing it); returns the bytes
// read, -1 when no byte with bit 0x80 comes before end.
int GetStopBitString(const unsigned char*& p, const unsigned char* end, QString& text);
// Copies the bytes up to and including the one with bit 0x80 (at most size of them,
// bit 0x80 kept) and moves past all of them; the count copied, -1 when none ends
// before end.
int GetStopBitBytes(unsigned char* buffer, const unsigned char*& p, const unsigned char* end, int size);

// The head of a binary record that begins with its own length (lengthBytes 1, or 2
// least significant first; the length counts the whole record), followed by a presence
// map: a count byte, then that many presence bytes, least significant first.
struct BinRecordHead {
    const unsigned char* fields = nullptr; // the first field
    const unsigned char* end = nullptr;    // the end of the record
    quint32 presence = 0;                  // the first four presence bytes
    int length = 0;
};
// False when the record, or its presence map, does not lie within [p, end).
bool GetBinRecordHead(const unsigned char* p, const unsigned char* end, int lengthBytes, BinRecordHead& head);
