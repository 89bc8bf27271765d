#pragma once
// The record form of the cache's data files: a record is a run of "tag=value~" fields on
// one line; the files are UTF-16 text with a byte-order mark and CR LF line ends. Numbers
// are written and read locale-free (platform/WireFormat.h).
//
// Also the small records that the cache keeps in that form: listing-exchange defaults,
// an account's day peaks, master groups and the per-symbol settings.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

#include "platform/RegularFile.h"

namespace RecordForm {

// The longest value that a reader takes.
constexpr int MaxValue = 1024;

// A text is written when not empty; '~' and line breaks are left out, so that every
// record reads back as written.
void AppendText(QString& out, int tag, QStringView value);
// The same with the whole field at most maxField characters: a longer text is cut, and
// the field is left out when not one character of it fits. Returns the field's length.
qsizetype AppendText(QString& out, int tag, QStringView value, qsizetype maxField);
// One character, written when not zero.
void AppendChar(QString& out, int tag, char16_t value);
void AppendInt(QString& out, int tag, qint64 value);
// "%.2lf" of the value nudged by 1e-15 (2.675 -> "2.68"); zero is "0.00".
void AppendReal2(QString& out, int tag, double value);
// "%.10lg" (the alert values).
void AppendReal(QString& out, int tag, double value);
// "%.6lf" of the value nudged by 1e-15 (0.0000005 -> "0.000001"); zero is "0.000000".
void AppendReal6(QString& out, int tag, double value);
// Cuts a record to at most maxChars characters at the end of a field, so that what is
// left reads back as the fields that fit.
void CutRecord(QString& record, int maxChars);

// Reads every field of the record, in any order: field(tag, value) for each. True when the
// whole text was read, false when it stopped at a malformed field.
bool ReadFields(QStringView text, const std::function<void(int tag, const QString& value)>& field);

// Field values: integers by their leading digits with an optional sign (anything else 0),
// reals as the C library reads them.
int ToInt(const QString& value);
double ToReal(const QString& value);

} // namespace RecordForm

// The cache's data files: whole-file reads and atomic rewrites.
namespace DataFile {

// The file's lines: UTF-16 little-endian unless a byte-order mark says UTF-8 (or UTF-16);
// CR LF ends a line like LF, and no CR ends a line's text. Blanks at the start of a line and empty lines are dropped; a
// line longer than maxLine characters is dropped whole (never cut into two records).
QStringList DecodeLines(const QByteArray& bytes, int maxLine);
// The largest data file read: far above a full symbol or spread list, and small enough to be
// read at start-up in well under a second.
constexpr qint64 MaxFileBytes = qint64(64) << 20;
using ReadResult = RegularFile::ReadResult;
// The whole file, when it is a regular file of at most maxBytes (else bytes stays empty).
ReadResult ReadBytes(const QString& path, QByteArray& bytes, qint64 maxBytes = MaxFileBytes);
// The same, true when read; a file refused for its kind or size is named in the log.
bool ReadBytesLogged(const QString& path, QByteArray& bytes, qint64 maxBytes = MaxFileBytes);
// The file's lines as DecodeLines reads them; false when it is missing, does not open or is
// refused as ReadBytesLogged refuses it (the list is then empty).
bool ReadLines(const QString& path, int maxLine, QStringList& lines);

// UTF-16 little-endian with a byte-order mark, each line followed by CR LF (a line break
// inside a line is left out).
QByteArray EncodeLines(const QStringList& lines);
// Replaces the file at once (a temporary file renamed over it, its write and flush
// checked); false when nothing was written.
bool WriteLines(const QString& path, const QStringList& lines);
// Appends raw bytes at the file's end (made when missing); false on any failure.
bool AppendBytes(const QString& path, const QByteArray& bytes);
bool WriteBytes(const QString& path, const QByteArray& bytes);
// Replaces to by a copy of from at once: the copy is written to a temporary file beside to and
// renamed over it, so that to is at every moment either the old file or the whole new one.
// False (to as it was) when from is missing or anything fails; true when both name one file.
bool CopyOver(const QString& from, const QString& to);

// path when it names a regular file inside the program folder (the working folder), whatever
// links lead there, or no file yet at a place inside it; else empty, and the refusal is named
// in the log. For paths that settings
// files carry (a window's start-up filter): such a file may come from elsewhere, and a pipe or
// a device would hold its reader for as long as it likes.
QString ProgramFile(const QString& path);

// A name that is safe as part of a file name: not empty, no path separator, no "..", no
// control character, no drive or stream colon.
bool IsPlainName(const QString& name);

} // namespace DataFile

// Default destinations of one listing exchange and instrument (".\$JuxListExchInfo.dat").
class CListExchInfo {
public:
    CListExchInfo() = default;
    CListExchInfo(const CListExchInfo& other) = default;
    CListExchInfo& operator=(const CListExchInfo& other) = default;
    void CopyFrom(const CListExchInfo& other) { *this = other; }
    void Reset() { *this = CListExchInfo(); }
    bool ParseText(QStringView text);
    QString FormatText() const;
    // "%s_%c": the key of the cache's listing-exchange map.
    QString Key() const;

    QString m_ListExch;
    char16_t m_Inst = 0;
    QString m_Dest;
    QString m_CoverDest;
};

// One account's high-water marks of the day (".\$JuxLocal.dat").
class CLocalAcctInfo {
public:
    void Reset() { *this = CLocalAcctInfo(); }
    bool ParseText(QStringView text);
    QString FormatText() const;

    QString m_Acct;
    double m_PeakA = 0;
    double m_PeakB = 0;
    double m_PeakC = 0;
};

class CItemInfo;

// A named group of account groups with four limits (".\$JuxMasterGroups.dat").
class CMasterGroup {
public:
    // The longest record that is written: what the reader takes as a line.
    static constexpr int MaxRecord = 1023;

    CMasterGroup() { Reset(); }
    // The state that is not stored: counters, the flag, the sums and the member aggregates.
    void Reset();
    bool ParseText(QStringView text);
    // Members that would make the line longer than a reader takes are left out.
    QString FormatText() const;

    QString m_Name;
    qint32 m_MemberKind = 0; // 0: members are GroupIds; 1: BoGroupIds
    QStringList m_Members;
    double m_Limit[4] = {0, 0, 0, 0};
    double m_Peak[4] = {0, 0, 0, 0};

    int m_count1 = 0;
    int m_count2 = 0;
    bool m_flag = true;
    // What the four limits measure (CBaseCache::RecalcMasterGroup): the total, execution and
    // open-order exposure and the buying power the members use.
    enum Sum { TotalExposure = 0, ExecExposure = 1, OrderExposure = 2, BpUsed = 3 };
    double m_sum[4] = {0, 0, 0, 0};
    double m_pct[4] = {0, 0, 0, 0};
    // The members' aggregate totals, in their accounts' currencies.
    double m_realized = 0;
    double m_unrealized = 0;
    double m_totalPnl = 0;
    double m_marketValue = 0;
    QList<CItemInfo*> m_memberTotals; // not owned
};

// The per-symbol settings of ".\$JuxSymInfo.dat": the last order quantity sent.
class CSymInfoItem {
public:
    // Empty symbol, value 0.
    void Clear() { *this = CSymInfoItem(); }
    // Field 1 the symbol, field 2 the value; other fields skipped. False when the line
    // stopped at a malformed field.
    bool Parse(QStringView text);
    // "1=symbol~" when there is a symbol, then "2=value~".
    QString Format() const;

    QString m_Sym;
    qint32 m_LastQty = 0;
};
