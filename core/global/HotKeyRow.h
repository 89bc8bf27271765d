#pragma once
// CHotKeyRow: one hot key as the hot-key file keeps it, and the hot-key file itself
// ("$JuxHotKey.dat" in the working folder).
//
// A record is one line of "tag=value~" fields (core/cache/RecordForm.h). The file is UTF-16
// little-endian text with a byte-order mark and CR LF line ends; lines that begin with "*"
// are markers that readers skip, every other line is one record, kept in file order (the
// hot-key table's lookups and accelerators follow that order).
//
// Two kinds of rows are acted on: order hot keys (Type 4), which fill an order window's
// order (and in the load-and-go case send it), and special hot keys (Type 3), which name
// a window action by its action code (CGlobal::GetHotkeyActionName).
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class CHotKeyRow {
public:
    enum Types { TypeSpecial = 3, TypeOrder = 4 };
    // Send modes of a row (and the table-wide mode of CHotKeyTable).
    enum Modes { ModeDefault = 0, ModeLoadAndGo = 1, ModeLoad = 2, ModeLoadOnly = 3 };
    // Quantity codes; a value of 1 or more is a number of shares.
    enum QuantityCodes { QtyOpenPos = -1, QtyDefault = -2, QtyCurrent = -3, QtyHalfPos = -4, QtyQuarterPos = -5 };
    // Display-quantity codes; 0 or more is a number.
    enum DisplayQtyCodes { DisplayOrderQty = -1, DisplayDefault = -2, DisplayCurrent = -3 };
    // Modifier bits as the key control reports them (CGlobal::HotkeyModifiers).
    enum ModifierBits { ModShift = 1, ModCtrl = 2, ModAlt = 4, ModExtended = 8 };

    // The longest record line that readers take and the writer produces.
    static constexpr int MaxLine = 1023;

    CHotKeyRow() { Reset(); }
    CHotKeyRow(const CHotKeyRow&) = default;
    CHotKeyRow& operator=(const CHotKeyRow&) = default;
    virtual ~CHotKeyRow() = default;

    void Reset();
    // Reads a record line into the fields it carries (the others keep their values, so
    // callers reset first). False when a malformed field stopped the reading; the fields
    // before it are kept. An old record (no tag 24) with an empty symbol means "Current";
    // every read record repeats at least once.
    bool Parse(QStringView line);
    // The record line, without a line end; numbers locale-free, empty texts left out.
    QString Format() const;

    // Price-type names: codes 1-9 ("STP" ... "Best"), empty for any other code.
    static QString PriceTypeName(int code);
    // The code whose name equals the text exactly, 0 when none does.
    static int PriceTypeFromName(const QString& name);
    // A field's "Current" ("take it from the window") and "Default" words. The file keeps their
    // codes ("Current", "Default"); an older file kept them as shown, in the language of the
    // session that wrote it. The code of a text that shows one in any language (or is it, case
    // aside); any other text as it is.
    static QString FieldWordCode(const QString& text);
    // The word of such a code as the language shows it; any other text as it is.
    static QString ShownFieldWord(const QString& text);
    // A price or stop price field's text as the language shows it (its field word or price words),
    // and the code of a text so shown.
    static QString ShownPriceField(const QString& text);
    static QString PriceFieldCode(const QString& shown);
    static bool IsCurrentWord(const QString& text);
    static bool IsDefaultWord(const QString& text);

    bool NewFormat;
    bool IsAlgo;
    quint16 CommandId;
    quint16 VirtualKey;
    quint16 Modifiers;
    qint32 Quantity;
    qint32 Type;
    qint32 Action;
    qint32 Mode;
    qint32 Reserved16;
    qint32 PriceType;
    qint32 DisplayQty;
    qint32 RepeatCount;
    double PriceOffset;
    double StopOffset;
    double PriceInc;
    QString Symbol;
    QString Price;
    QString StopPrice;
    QString Destination;
    QString Account;
    QString Tif;
    QString Currency;
    QString Preference;
    QString Name;
};

// The hot-key file: reading it whole, rewriting it, appending records.
namespace HotKeyFile {

// ".\$JuxHotKey.dat" and the Hot Keys page's working copy ".\$JuxHotKey.tmp".
inline QString FileName()
{
    return QStringLiteral("$JuxHotKey.dat");
}
inline QString WorkingFileName()
{
    return QStringLiteral("$JuxHotKey.tmp");
}

// The rows of the file's bytes in file order: marker lines, blank lines and white space
// before a line are skipped; each other line is parsed into a newly reset row, kept
// whatever Parse returned. A line longer than CHotKeyRow::MaxLine is left out whole.
QList<CHotKeyRow> DecodeRows(const QByteArray& bytes);
// The same from a file; false when it does not open (no rows then).
bool ReadRows(const QString& path, QList<CHotKeyRow>& rows);
// The file's bytes: the marker lines (each written with a leading "*"), then one record
// line per row.
QByteArray EncodeRows(const QStringList& markers, const QList<CHotKeyRow>& rows);
// Creates or replaces the file with those bytes; false when nothing was written.
bool WriteRows(const QString& path, const QStringList& markers, const QList<CHotKeyRow>& rows);
// Appends record lines to the file (a missing file is made, with its byte-order mark);
// false when it cannot be opened for appending.
bool AppendRows(const QString& path, const QList<CHotKeyRow>& rows);

} // namespace HotKeyFile
