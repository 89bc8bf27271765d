#pragma once
// The time slicer's rules that need no window: the slice schedule of a parent order, the order-row
// drop texts, the submit refusal texts, the option symbol decoding and the entry fields' keys.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace Slicer {

// Slice list columns.
enum SliceCol {
    SlNumber = 0,
    SlStatus = 1,
    SlSendTime = 2,
    SlSide = 3,
    SlQty = 5,
    SlSymbol = 6,
    SlPrice = 7,
    SlMod = 8,
    SlAcct = 9,
    SlDest = 10,
    SlExpTime = 11,
    SlExpAction = 12,
    SlExec = 13,
    SlLeaves = 14,
    SlRecId = 15,
    SlClOrdId = 16,
    SlParentId = 17,
    SlParentRecId = 18,
    SlFwdDesk = 19,
    SlCovered = 20,
    SlOpenClose = 21,
    SlStrike = 22,
    SlMaturity = 23,
    SlPutCall = 24,
    SliceColumns = 25
};
// Parent list columns.
enum ParentCol {
    PaStatus = 0,
    PaSymbol = 1,
    PaSide = 2,
    PaTotal = 3,
    PaPrice = 4,
    PaDest = 5,
    PaAcct = 6,
    PaInterval = 7,
    PaOrderId = 8,
    PaWorking = 11,
    ParentColumns = 12
};

// Halves to the even neighbour, as the settings and entry conversions round.
double RoundHalfEven(double v);
// A number as typed (blanks around allowed); nullopt when the text is not one.
std::optional<double> ReadNumber(const QString& text);
// The value of the text's leading number; 0 when it does not start with one.
double LeadingNumber(const QString& text);
// A 32-bit whole number (halves to even); nullopt when no number or out of range.
std::optional<qint32> ReadLong(const QString& text);
// "True"/"False" in any case, or a number (0 false).
std::optional<bool> ReadBool(const QString& text);
// The shortest decimal text of a number ("2", "0.99", "-0.02").
QString NumberText(double v);

// The entry panel's values as the Send button reads them.
struct ParentEntry {
    QString side, qty, symbol, price, mod = QStringLiteral("0.00"), dest, acct;
    QTime start, end;
    QString interval, slices, totalQty, expAction;
    QString covered, openClose, strike, expiry, putCall;
    bool option = false;
    qint32 deskQty = 0, deskRecordId = 0;
    bool fwdDesk = false, ignoreTotalQty = false;
};

// The entry field a failed check of Send gives the focus to.
enum class EntryField { None, Interval, Qty, Symbol, Price, Dest, Slices, ExpAction, Acct };

// The first check of Send that fails, as its message; empty when all pass. now is the time of day.
// focus: the field to give the focus to; critical: the box shows the critical icon.
QString CheckEntry(const ParentEntry& e, QTime now, EntryField* focus = nullptr, bool* critical = nullptr);
// The "~" log line of an accepted parent.
QString ParentLogLine(const ParentEntry& e);
// The parent row's order price: the price plus the modifier when the price is a number, else the two texts.
QString ParentPrice(const QString& price, const QString& mod);
// The parent row (ParentColumns texts).
QStringList MakeParentRow(const ParentEntry& e, const QString& orderId);
// The slice rows of a parent (SliceColumns texts each).
QList<QStringList> MakeSlices(const ParentEntry& e, const QString& orderId);
// The row key of a slice.
QString SliceKey(const QStringList& slice);

// Slices from the times and the interval: nullopt and endBeforeStart when the end is before the start;
// nullopt alone when the interval is 0, with a fault when it is no number or the count passes 16 bits.
// fault: why no count came when the interval is not 0 and the end is not before the start.
enum class SliceCountFault { None, NotANumber, Overflow };
std::optional<int> SliceCount(QTime start, QTime end, const QString& interval, bool* endBeforeStart = nullptr,
                              SliceCountFault* fault = nullptr);
// Quantity per slice × slices as text; empty when either is no 32-bit whole number or the product overflows.
QString TotalQuantity(const QString& qty, const QString& slices);

// An order row dropped from the desk. Both the comma form "_JUX,a,b,...," and the desk's tilde form
// "_JUX~a~b~...~" give the same first seven fields; anything else (or a text too long) gives nullopt.
struct DropFields {
    QString side, symbol, price, account;
    qint32 deskQty = 0, recordId = 0;
    bool fwdDesk = false;
};
constexpr int MaxDropText = 4096;
std::optional<DropFields> ReadDropText(const QString& text);

// A refused submit as its message box.
struct RejectBox {
    QString caption, text;
};
// description: side, quantity, symbol, destination and account of the refused order, blank-separated.
RejectBox RejectText(int code, const QString& description);

// The symbol field's decoding when it loses the focus.
struct OptionDecode {
    bool option = false;
    bool error = false;    // "Error decoding option symbol."
    bool longForm = false; // strike, expiration and put/call then disabled
    QString expiry, strike, putCall;
    QStringList strikes;
};
OptionDecode DecodeOptionSymbol(const QString& symbolText, QDate today);
QStringList OptionExchanges();
// The destination a stock symbol takes: listed below 4 characters, else OTC.
QString StockDestination(const QString& symbol, const QString& listed, const QString& otc);
// The default price of a side ("BUY" the buy price, "SELL"/"SHORT" the sell price); nullopt leaves it.
std::optional<QString> DefaultPrice(const QString& side, const QString& buyPrice, const QString& sellPrice);

// Entry field keys.
enum class NumField { Qty, Interval, Slices, Mod };
enum class ArrowKey { Left = 37, Up = 38, Right = 39, Down = 40 };
// The field's text after an arrow key; nullopt when the key changes nothing.
std::optional<QString> StepField(NumField field, int key, const QString& text);
// The slice editor's time fields after a key: an empty field takes now first (any key); then Left and Right
// move a minute, Up and Down a second, round midnight, as "hh:mm:ss". nullopt when nothing changes (another
// key, or a text that is no time of day, as "N/A").
std::optional<QString> StepClock(int key, const QString& text, QTime now);
enum class PickList { Side, Price, ExpAction };
// The text a letter key picks in a list; empty when the key picks nothing.
QString PickText(PickList list, int key);
// A character typed into the symbol field: capitals become small letters, all else its capital form.
QChar SymbolChar(QChar c);

// The order status texts of order updates and the journal (empty outside 0-17).
QString StatusText(int status);

} // namespace Slicer
