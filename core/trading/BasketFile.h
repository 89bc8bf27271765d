#pragma once
// A basket definition (CTemplate: a header of five index texts and its rows) and the basket file
// it lives in: line 1 the header record "10=..~11=..~12=..~13=..~14=..~" (non-empty fields only,
// no line when all are empty), then one CTemplateItem record a row. The older comma form
// ("IBM,100,NSDQ,25.5") is still read and marks the basket for conversion. The bytes of a file
// come and go through the data-file line readers; this reads and writes its lines.
//
// Everything here is a language-free code: "<Default>", "<None>", "Order Qty", sides and price
// types are stored as the codes below, whatever the display language.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

#include "core/trading/TemplateItem.h"

class CTemplate {
public:
    CTemplate() = default;
    CTemplate(const CTemplate& other);
    CTemplate& operator=(const CTemplate& other);
    virtual ~CTemplate() = default;

    // Path, name, the header texts, the run-time figures (IsTemporary too) and every item.
    void Clear();

    QString Path;         // empty for a basket never saved
    QString Name;         // the file name without its extension
    QString IndexType;    // 10
    QString IndexSymbol;  // 11
    QString Multiplier;   // 12
    QString Delta;        // 13
    QString IndexDivisor; // 14
    double ValueLast = 0;
    double ValueBid = 0;
    double ValueAsk = 0;
    double BaseQty = 0;
    int IssueCount = 0;
    int TotalQty = 0;
    bool QuoteMissing = false;
    bool IsTemporary = false; // made from a symbol list: never written
    std::vector<std::unique_ptr<CTemplateItem>> Items;
};

namespace BasketFile {

// The codes that stand in a row for "the pane's default applies".
inline constexpr QStringView DefaultCode = u"<Default>";
inline constexpr QStringView NoneCode = u"<None>";
inline constexpr QStringView OrderQtyCode = u"Order Qty";

// A record line holds at most this many characters; a longer line is not read.
constexpr int MaxLine = 1023;
// A field of an older comma line; a line with a longer field is no item.
constexpr int MaxLegacyField = 127;
// Dropped or pasted text: at most this many lines are read (a basket of 5,000 rows).
constexpr int MaxDropLines = 5000;

inline constexpr QStringView Folder = u"Baskets";
inline constexpr QStringView Extension = u".txt";
inline constexpr QStringView ExportExtension = u".csv";

// The header line with its line end, or empty when the five texts are.
QString FormatHeaderRecord(const CTemplate& basket);
// A definition when the line holds at least one of tags 10 to 14 (fields before a malformed one
// count); else null.
std::unique_ptr<CTemplate> ParseHeaderRecord(QStringView line);
// An item when the line holds tags 1 and 8; '#' of the price reads back as '%'.
std::unique_ptr<CTemplateItem> ParseItemRecord(QStringView line);
// symbol, quantity, destination, price split at ',' or tab (later fields ignored); an item when
// the symbol is not empty and the quantity's value is above 0; the price is kept when above 0.
std::unique_ptr<CTemplateItem> ParseLegacyItemLine(QStringView line);

enum class ReadResult { Read, Empty, Malformed };
struct CRead {
    ReadResult result = ReadResult::Empty;
    std::unique_ptr<CTemplate> basket; // when Read: the header's texts and the items in order
    bool converted = false;            // some row came from an older comma line
};
// A file's lines: a header is taken until one is found (its line may hold a row record too, never
// an older comma line), then item records and older lines; a line that is none of them before any header rejects the
// whole file, after one it is passed over.
CRead ReadLines(const QStringList& lines);

// The file's lines: the header record, then each item's record (no line for an empty one).
QStringList Lines(const CTemplate& basket);
// The export lines: symbol "," quantity, and "," destination when set.
QStringList ExportLines(const CTemplate& basket);

// The basket name and extension of a file: the last path component split at its first "."; a
// component without "." is the name itself with no extension.
struct CFileName {
    QString name;
    QString extension;
};
CFileName SplitFileName(const QString& path);
// Where a basket of that name is written: "Baskets/<name>.txt" below the working folder.
QString DefaultPath(const QString& name);

// "Basket1", "Basket2", ...: the first that taken does not claim.
QString MakeUniqueName(const std::function<bool(const QString& name)>& taken);

// The quantity rounded half up to whole lots, and to whole shares below 100; a lot below 1 is 1.
int RoundToLot(double quantity, int lot);

// Dropped or pasted text: at most this many characters are read, split into lines at runs of
// line ends, at most MaxDropLines of them; each line that reads as an older comma line is a row.
constexpr int MaxDropChars = 32767;
std::vector<std::unique_ptr<CTemplateItem>> ParseDroppedText(QStringView text);

// What a basket's figures read of the pane and of the quotes.
struct CQuoteFigures {
    bool found = false;
    double last = 0; // 0 when the quote has no last
    double bid = 0;  // 0 when it has no bid and ask
    double ask = 0;
};
struct CRecalcInputs {
    QString paneMult; // the pane's Mult, Delta and Qty texts
    QString paneDelta;
    QString paneQty;
    bool selected = false; // the pane's Mult and Delta apply to the selected basket
    int lot = 100;
    std::function<CQuoteFigures(const QString& symbol)> quote;
};
// Normalises the header ("<None>" type empty, multiplier "1.00", delta "100", divisor "1.00"
// when empty), then each row's OrderQty = RoundToLot(qty x mult x delta / 100) (a "<Default>"
// quantity takes the pane's), and the issue count, quantities and values at last, bid and ask.
void RecalcBasket(CTemplate& basket, const CRecalcInputs& inputs);

} // namespace BasketFile
