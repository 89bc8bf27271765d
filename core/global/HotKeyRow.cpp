/*
 * Converts hot-key records between their "tag=value~" lines and the fields of a row, and moves
 * whole lists of rows to and from the file. Reading goes from the bytes through DecodeRows to
 * Parse, which also turns field and price words into language-free codes. Writing goes from Format
 * through EncodeRows to the bytes. Format writes the texts as they stand, so a row filled from
 * shown texts needs FieldWordCode or PriceFieldCode first. The functions for shown words are the
 * way back, from code to display.
 */
#include "core/global/HotKeyRow.h"

#include <QFile>
#include <QFileInfo>

#include "core/cache/RecordForm.h"
#include "core/global/DisplayTexts.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"

namespace {

// "%.4lf" of an offset or increment; a value that is not zero is nudged up by 1e-15 first,
// so that 0.00015 (whose nearest double lies just below it) is written 0.0002.
QString FourPlaces(double value)
{
    return Wire::FormatDoubleText(value != 0 ? value + 1e-15 : 0.0, 4, 'f');
}

// Tag 8 with 0.05 is written as "8=0.0500~".
void AppendReal4(QString& out, int tag, double value)
{
    out += QString::number(tag);
    out += u'=';
    out += FourPlaces(value);
    out += u'~';
}

// A name's position plus one is the code kept under tag 9, from "STP" 1 to "Best" 9. Reordering
// the names or inserting one before the end would change the meaning of saved rows.
constexpr const char* kPriceTypeNames[] = {"STP",     "S-STP",  "STP LMT",    "S-STP LMT", "T-STP",
                                           "Primary", "Market", "Mid Market", "Best"};

} // namespace

void CHotKeyRow::Reset()
{
    // Stays false unless tag 24 is read, which is how Parse recognises an old record.
    NewFormat = false;
    IsAlgo = false;
    CommandId = 0;
    VirtualKey = 0;
    Modifiers = 0;
    Quantity = 0;
    Type = 0;
    Action = 0;
    Mode = 0;
    Reserved16 = 0;
    PriceType = 0;
    // Not 0, since 0 would be taken as an actual display quantity.
    DisplayQty = DisplayDefault;
    RepeatCount = 0;
    PriceOffset = 0;
    StopOffset = 0;
    PriceInc = 0;
    Symbol.clear();
    Price.clear();
    StopPrice.clear();
    Destination.clear();
    Account.clear();
    Tif.clear();
    Currency.clear();
    Preference.clear();
    Name.clear();
}

bool CHotKeyRow::Parse(QStringView line)
{
    using RecordForm::ToInt;
    using RecordForm::ToReal;
    const bool complete = RecordForm::ReadFields(line, [this](int tag, const QString& value) {
        switch (tag) {
        // Format writes these 16-bit values as signed numbers, and the cast brings them back:
        // 40000 is written as -25536 and read as 40000 again.
        case 1: CommandId = quint16(ToInt(value)); break;
        case 2: VirtualKey = quint16(ToInt(value)); break;
        case 3: Modifiers = quint16(ToInt(value)); break;
        case 4: Action = ToInt(value); break;
        case 5: Quantity = ToInt(value); break;
        case 6: Symbol = value; break;
        case 7: Price = value; break;
        case 8: PriceOffset = ToReal(value); break;
        case 9: PriceType = ToInt(value); break;
        case 10: Account = value; break;
        case 11: Destination = value; break;
        case 12: Tif = value; break;
        case 13: Type = ToInt(value); break;
        case 14: Mode = ToInt(value); break;
        case 15: Preference = value; break;
        case 16: Reserved16 = ToInt(value); break;
        case 17: DisplayQty = ToInt(value); break;
        case 18: StopPrice = value; break;
        case 19: StopOffset = ToReal(value); break;
        case 20: PriceInc = ToReal(value); break;
        case 21: Name = value; break;
        case 22: RepeatCount = ToInt(value); break;
        case 23: Currency = value; break;
        case 24: NewFormat = ToInt(value) != 0; break;
        case 25: IsAlgo = ToInt(value) != 0; break;
        default: break; // a tag of a later version
        }
    });
    // Covers a record without tag 22, where the count is still 0 from Reset, as well as a negative
    // count.
    if (RepeatCount < 2) RepeatCount = 1;
    // The file keeps the codes of the field and price words; a file of an older version kept them
    // as shown, in the language of the session that wrote it.
    Price = PriceFieldCode(Price);
    StopPrice = PriceFieldCode(StopPrice);
    // Name is not in this list: it is free text, and a hot key named like one of the field words
    // must keep its name.
    for (QString* text : {&Destination, &Account, &Tif, &Currency, &Preference})
        *text = FieldWordCode(*text);
    // Trimmed first because FieldWordCode hands back a blank text unchanged, and a symbol of
    // spaces has to count as empty in the next test.
    Symbol = FieldWordCode(Symbol.trimmed());
    // An older record without a symbol acts on the window's own symbol.
    if (Symbol.isEmpty() && !NewFormat) Symbol = QStringLiteral("Current");
    // The repeat count and the words are put in order even when the reading stopped early, so a
    // partly read row can be used like a full one.
    return complete;
}

QString CHotKeyRow::Format() const
{
    using RecordForm::AppendInt;
    QString out;
    out.reserve(256);
    // Written as 1 whatever NewFormat holds, and ahead of the other fields. An empty symbol is
    // left out of the line, and without this tag Parse would read it back as "Current".
    AppendInt(out, 24, 1);
    AppendInt(out, 25, IsAlgo ? 1 : 0);
    AppendInt(out, 1, qint16(CommandId));
    AppendInt(out, 2, qint16(VirtualKey));
    AppendInt(out, 3, qint16(Modifiers));
    AppendInt(out, 4, Action);
    AppendInt(out, 5, Quantity);
    AppendInt(out, 13, Type);
    AppendInt(out, 14, Mode);
    AppendInt(out, 9, PriceType);
    AppendReal4(out, 8, PriceOffset);
    AppendReal4(out, 19, StopOffset);
    AppendInt(out, 16, Reserved16);
    AppendInt(out, 17, DisplayQty);
    AppendReal4(out, 20, PriceInc);
    AppendInt(out, 22, RepeatCount);
    const QString symbol = Symbol.trimmed();
    const struct {
        int tag;
        const QString& text;
    } texts[] = {{6, symbol}, {7, Price},     {18, StopPrice},  {11, Destination}, {10, Account},
                 {12, Tif},   {23, Currency}, {15, Preference}, {21, Name}};
    // A text that would make the line longer than a reader takes is left out (the numbers
    // alone never come near it).
    QString field;
    for (const auto& t : texts) {
        field.clear();
        RecordForm::AppendText(field, t.tag, t.text);
        // DecodeRows drops a line longer than MaxLine whole, so losing one text saves the record.
        // With 1000 characters written, a field of 30 is skipped, but a later one of 20 still
        // fits. The order of texts decides which gets the room first, beginning with the symbol.
        if (out.size() + field.size() <= MaxLine) out += field;
    }
    return out;
}

QString CHotKeyRow::PriceTypeName(int code)
{
    if (code < 1 || code > int(std::size(kPriceTypeNames))) return {};
    return QString::fromLatin1(kPriceTypeNames[code - 1]);
}

int CHotKeyRow::PriceTypeFromName(const QString& name)
{
    for (int code = 1; code <= int(std::size(kPriceTypeNames)); ++code) {
        if (name == QLatin1String(kPriceTypeNames[code - 1])) return code;
    }
    return 0;
}

namespace {

// The field words, each with its code.
constexpr CodedWord kFieldWords[] = {{"Current", IDS_HK_CURRENT}, {"Default", IDS_HK_DEFAULT}};

} // namespace

// Spaces and case do not matter for the match: " current " gives "Current". Any other text comes
// back untouched, with its spaces.
QString CHotKeyRow::FieldWordCode(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return text;
    const QString code = CodeOfShownWord(kFieldWords, t, Qt::CaseInsensitive);
    // Accepts the result just when it is one of the two codes; otherwise the original text is
    // returned, not the trimmed one.
    for (const CodedWord& w : kFieldWords)
        if (code == QLatin1String(w.code)) return code;
    return text;
}

QString CHotKeyRow::ShownFieldWord(const QString& text)
{
    return ShownWordOfCode(kFieldWords, text);
}

QString CHotKeyRow::ShownPriceField(const QString& text)
{
    return ShownPriceWords(ShownFieldWord(text));
}

// The field word is resolved first, so PriceCodeOfShown receives either one of the two codes or
// the text as it was.
QString CHotKeyRow::PriceFieldCode(const QString& shown)
{
    return PriceCodeOfShown(FieldWordCode(shown));
}

bool CHotKeyRow::IsCurrentWord(const QString& text)
{
    return FieldWordCode(text) == QLatin1String("Current");
}

bool CHotKeyRow::IsDefaultWord(const QString& text)
{
    return FieldWordCode(text) == QLatin1String("Default");
}

// ---------------------------------------------------------------- the file

namespace HotKeyFile {

QList<CHotKeyRow> DecodeRows(const QByteArray& bytes)
{
    QList<CHotKeyRow> rows;
    for (const QString& line : DataFile::DecodeLines(bytes, CHotKeyRow::MaxLine)) {
        // Markers are not handed back, so a caller that rewrites the file has to pass them to
        // EncodeRows again.
        if (line.startsWith(u'*')) continue; // a marker
        CHotKeyRow row;
        row.Parse(line);
        rows.append(row);
    }
    return rows;
}

bool ReadRows(const QString& path, QList<CHotKeyRow>& rows)
{
    // Emptied before the file is opened, so that a failed read leaves no rows of an earlier one.
    rows.clear();
    QByteArray bytes;
    if (!DataFile::ReadBytesLogged(path, bytes)) return false;
    rows = DecodeRows(bytes);
    return true;
}

QByteArray EncodeRows(const QStringList& markers, const QList<CHotKeyRow>& rows)
{
    QStringList lines;
    lines.reserve(markers.size() + rows.size());
    for (const QString& m : markers)
        lines.append(QLatin1Char('*') + m);
    for (const CHotKeyRow& row : rows)
        lines.append(row.Format());
    return DataFile::EncodeLines(lines);
}

bool WriteRows(const QString& path, const QStringList& markers, const QList<CHotKeyRow>& rows)
{
    return DataFile::WriteBytes(path, EncodeRows(markers, rows));
}

bool AppendRows(const QString& path, const QList<CHotKeyRow>& rows)
{
    QByteArray bytes = EncodeRows({}, rows);
    // A new file starts with its byte-order mark; an existing one has it already.
    const QFileInfo info(path);
    // Left in place, the mark would stand in the middle of the file, in front of the first
    // appended record. An existing file of size 0 counts as new and keeps it.
    if (info.exists() && info.size() > 0) bytes.remove(0, 2);
    return DataFile::AppendBytes(path, bytes);
}

} // namespace HotKeyFile
