/*
 * Turns baskets into lines of text and back, and works out their order quantities and values.
 * Reading tries each line as a tagged record first and as an older comma or tab line second;
 * dropped text uses the second form alone. Header and item records use separate tag numbers, so
 * one line can be offered to both parsers. Writing passes header values through the same
 * RecordValue cleaning as reading. The recalculation stores its results in the basket and its
 * items, and starts from zero at each call.
 */
#include "core/trading/BasketFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/WireFormat.h"
#include "protocol/texts/SmallUtils.h"

CTemplate::CTemplate(const CTemplate& other)
{
    *this = other;
}

// Items are owned through unique_ptr, so each one is cloned and the two baskets share none. The
// fields are copied by hand: a field added to CTemplate must be added here too, or copies lose it.
CTemplate& CTemplate::operator=(const CTemplate& other)
{
    // Without this test a self-assignment would clear Items and then copy from the emptied list.
    if (this == &other) return *this;
    Path = other.Path;
    Name = other.Name;
    IndexType = other.IndexType;
    IndexSymbol = other.IndexSymbol;
    Multiplier = other.Multiplier;
    Delta = other.Delta;
    IndexDivisor = other.IndexDivisor;
    ValueLast = other.ValueLast;
    ValueBid = other.ValueBid;
    ValueAsk = other.ValueAsk;
    BaseQty = other.BaseQty;
    IssueCount = other.IssueCount;
    TotalQty = other.TotalQty;
    QuoteMissing = other.QuoteMissing;
    IsTemporary = other.IsTemporary;
    Items.clear();
    Items.reserve(other.Items.size());
    for (const auto& item : other.Items)
        Items.push_back(std::make_unique<CTemplateItem>(*item));
    return *this;
}

void CTemplate::Clear()
{
    *this = CTemplate();
}

namespace BasketFile {

namespace {

// Walks the fields of a record: field(tag, value) for each until the end or a malformed one.
template <typename Field> void WalkFields(QStringView line, Field field)
{
    int tag = 0;
    QString value;
    while (!line.isEmpty()) {
        const int used = ParseTagValueField(line, tag, value);
        // A malformed field ends the walk but does not undo it: the fields before it have been
        // delivered and keep their effect.
        if (used <= 0) return;
        field(tag, value);
        line = line.sliced(used);
    }
}

// Gives a pointer into the basket itself, valid as long as the basket is, or null for a tag that
// is no header tag. The numbers must agree with the table in FormatHeaderRecord, or a written
// header would not read back into the same fields.
QString* HeaderField(CTemplate& basket, int tag)
{
    switch (tag) {
    case 10: return &basket.IndexType;
    case 11: return &basket.IndexSymbol;
    case 12: return &basket.Multiplier;
    case 13: return &basket.Delta;
    case 14: return &basket.IndexDivisor;
    default: return nullptr;
    }
}

QString* ItemField(CTemplateItem& item, int tag)
{
    switch (tag) {
    case 1: return &item.Symbol;
    case 2: return &item.Side;
    case 3: return &item.Account;
    case 4: return &item.Destination;
    case 5: return &item.Tif;
    case 6: return &item.Price;
    case 7: return &item.IndexShares;
    case 8: return &item.Quantity;
    case 9: return &item.Preference;
    case 15: return &item.PriceType;
    case 16: return &item.StopPrice;
    case 17: return &item.DisplayQty;
    default: return nullptr;
    }
}

} // namespace

QString FormatHeaderRecord(const CTemplate& basket)
{
    const std::pair<int, const QString*> fields[] = {
        {10, &basket.IndexType}, {11, &basket.IndexSymbol},  {12, &basket.Multiplier},
        {13, &basket.Delta},     {14, &basket.IndexDivisor},
    };
    QString line;
    for (const auto& [tag, text] : fields) {
        const QString value = RecordValue(*text);
        // Fields that are empty after cleaning are left out. A basket with only a multiplier of
        // 1.00 gives "12=1.00~" and a newline; one with no header values gives an empty string
        // without the newline, which Lines tests for.
        if (value.isEmpty()) continue;
        line += QString::number(tag) + QLatin1Char('=') + value + QLatin1Char('~');
    }
    if (!line.isEmpty()) line += QLatin1Char('\n');
    return line;
}

std::unique_ptr<CTemplate> ParseHeaderRecord(QStringView line)
{
    auto basket = std::make_unique<CTemplate>();
    // Values as the writer keeps them: one of CRs alone counts as none; a tag given again replaces
    // the value before, so what counts is what the fields hold at the end.
    WalkFields(line, [&](int tag, const QString& value) {
        if (QString* field = HeaderField(*basket, tag)) *field = RecordValue(value);
    });
    const bool any = !basket->IndexType.isEmpty() || !basket->IndexSymbol.isEmpty() || !basket->Multiplier.isEmpty() ||
                     !basket->Delta.isEmpty() || !basket->IndexDivisor.isEmpty();
    if (!any) return nullptr;
    return basket;
}

std::unique_ptr<CTemplateItem> ParseItemRecord(QStringView line)
{
    auto item = std::make_unique<CTemplateItem>();
    WalkFields(line, [&](int tag, const QString& value) {
        QString* field = ItemField(*item, tag);
        if (!field) return;
        *field = RecordValue(value);
        // A price held in the record as "1#" becomes "1%" in the item.
        if (tag == 6) field->replace(QLatin1Char('#'), QLatin1Char('%'));
    });
    // A symbol and a quantity as the fields hold them at the end (a later "8=" of CRs alone empties
    // the quantity): the record the writer writes back then reads as this one.
    if (item->Symbol.isEmpty() || item->Quantity.isEmpty()) return nullptr;
    return item;
}

std::unique_ptr<CTemplateItem> ParseLegacyItemLine(QStringView line)
{
    QStringView fields[4];
    int count = 0;
    qsizetype start = 0;
    // Runs one step past the last character so that the end of the line closes the last field too.
    // It stops after four fields: "ABC,100,X,5.5,more" gives symbol, quantity, destination and
    // price, and the rest is ignored. Fields that the line lacks stay empty.
    for (qsizetype i = 0; i <= line.size() && count < 4; ++i) {
        if (i < line.size() && line[i] != u',' && line[i] != u'\t') continue;
        fields[count++] = line.sliced(start, i - start);
        start = i + 1;
    }
    for (const QStringView field : fields)
        if (field.size() > MaxLegacyField) return nullptr;
    // The fields as a record holds them: a symbol of '~' alone is no symbol.
    auto item = std::make_unique<CTemplateItem>();
    item->Symbol = RecordValue(fields[0].toString());
    item->Quantity = RecordValue(fields[1].toString());
    item->Destination = RecordValue(fields[2].toString());
    // A price that is absent or not above zero leaves the item's Price at its initial value and
    // does not reject the line.
    if (const QString price = RecordValue(fields[3].toString()); Wire::ToDouble(price) > 0) item->Price = price;
    // Written as a negated comparison so that a quantity that is not a number is refused as well.
    if (item->Symbol.isEmpty() || !(Wire::ToDouble(item->Quantity) > 0)) return nullptr;
    return item;
}

CRead ReadLines(const QStringList& lines)
{
    CRead read;
    std::unique_ptr<CTemplate> header;
    std::vector<std::unique_ptr<CTemplateItem>> items;
    for (const QString& line : lines) {
        bool headerLine = false;
        // Just the first header record counts. Once it is found, later lines are tried as items
        // only.
        if (!header) {
            header = ParseHeaderRecord(line);
            headerLine = header != nullptr;
        }
        if (auto item = ParseItemRecord(line)) {
            items.push_back(std::move(item));
        } else if (headerLine) {
            continue; // the header line is no older comma line
        } else if (auto legacy = ParseLegacyItemLine(line)) {
            items.push_back(std::move(legacy));
            read.converted = true;
        } else if (!header) {
            // Before a header is found, one unreadable line, a blank one included, fails the whole
            // read and drops the items collected so far. After the header such lines are skipped.
            read.result = ReadResult::Malformed;
            read.converted = false;
            return read;
        }
    }
    // Reached without a header or items only when the list has no lines; the result then keeps its
    // initial value and there is no basket.
    if (!header && items.empty()) return read;
    read.basket = header ? std::move(header) : std::make_unique<CTemplate>();
    read.basket->Items = std::move(items);
    read.result = ReadResult::Read;
    return read;
}

QStringList Lines(const CTemplate& basket)
{
    QStringList lines;
    QString header = FormatHeaderRecord(basket);
    // The record's closing newline is cut off, since each list entry is a line by itself.
    if (!header.isEmpty()) lines.append(header.chopped(1));
    for (const auto& item : basket.Items) {
        const QString record = item->FormatRecord();
        if (!record.isEmpty()) lines.append(record.chopped(1));
    }
    return lines;
}

// Writes the field order that ParseLegacyItemLine reads: symbol, quantity and, unless it is empty
// or the default code, destination. Prices are not exported.
QStringList ExportLines(const CTemplate& basket)
{
    QStringList lines;
    for (const auto& item : basket.Items) {
        QString line = item->Symbol + QLatin1Char(',') + item->Quantity;
        if (!item->Destination.isEmpty() && item->Destination != DefaultCode)
            line += QLatin1Char(',') + item->Destination;
        // A line break inside a field would split one item into two lines.
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        lines.append(line);
    }
    return lines;
}

CFileName SplitFileName(const QString& path)
{
    QString component = path;
    const qsizetype slash = std::max(component.lastIndexOf(u'/'), component.lastIndexOf(u'\\'));
    if (slash >= 0) component = component.mid(slash + 1);
    // Splits at the first dot, not the last, and the extension keeps its dot: "dir/My.v2.txt"
    // gives "My" and ".v2.txt".
    const qsizetype dot = component.indexOf(u'.');
    // A name of its own for a file without an extension: the whole component.
    if (dot < 0) return {component, QString()};
    return {component.left(dot), component.mid(dot)};
}

QString DefaultPath(const QString& name)
{
    return Folder.toString() + QLatin1Char('/') + name + Extension.toString();
}

// Tries Basket1, Basket2 and so on; taken must return false for some number, as the loop has no
// other end.
QString MakeUniqueName(const std::function<bool(const QString& name)>& taken)
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Basket%1").arg(n);
        if (!taken(name)) return name;
    }
}

int RoundToLot(double quantity, int lot)
{
    if (!std::isfinite(quantity)) return 0;
    // Quantities under 100 are rounded to single units whatever the lot: with a lot of 100, 99.6
    // gives 100 and 40 stays 40, while 250 is 2.5 lots and gives 300.
    if (lot < 1 || std::trunc(quantity) < 100) lot = 1;
    const double q = quantity / lot;
    const double n = std::trunc(q);
    const double rounded = (q - n >= 0.5 ? n + 1 : n) * lot;
    constexpr double high = std::numeric_limits<int>::max();
    constexpr double low = std::numeric_limits<int>::min();
    // Limited while still a double, because converting a value outside the range of int is
    // undefined.
    return int(std::clamp(rounded, low, high));
}

std::vector<std::unique_ptr<CTemplateItem>> ParseDroppedText(QStringView text)
{
    text = text.first(std::min<qsizetype>(text.size(), MaxDropChars));
    std::vector<std::unique_ptr<CTemplateItem>> items;
    int lines = 0;
    qsizetype at = 0;
    while (at < text.size() && lines < MaxDropLines) {
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        // Empty lines, such as the one between CR and LF, do not count towards MaxDropLines; lines
        // that fail to parse do.
        if (end > at) {
            ++lines;
            if (auto item = ParseLegacyItemLine(text.sliced(at, end - at))) items.push_back(std::move(item));
        }
        at = end + 1;
    }
    return items;
}

void RecalcBasket(CTemplate& basket, const CRecalcInputs& in)
{
    // The defaults are written into the basket itself, and before the factors below are read. The
    // pane's figures, used for a selected basket, are not stored in it.
    if (basket.IndexType == NoneCode) basket.IndexType.clear();
    if (basket.Multiplier.isEmpty()) basket.Multiplier = QStringLiteral("1.00");
    if (basket.Delta.isEmpty()) basket.Delta = QStringLiteral("100");
    if (basket.IndexDivisor.isEmpty()) basket.IndexDivisor = QStringLiteral("1.00");
    const double m = Wire::ToDouble(in.selected ? in.paneMult : basket.Multiplier);
    const double d = Wire::ToDouble(in.selected ? in.paneDelta : basket.Delta);
    const double paneQty = Wire::ToDouble(in.paneQty);
    basket.IssueCount = 0;
    basket.TotalQty = 0;
    basket.QuoteMissing = false;
    basket.BaseQty = 0;
    basket.ValueLast = 0;
    basket.ValueBid = 0;
    basket.ValueAsk = 0;
    for (const auto& item : basket.Items) {
        const double q = item->Quantity == DefaultCode ? paneQty : Wire::ToDouble(item->Quantity);
        // Delta is a percentage. A quantity of 200 with multiplier 1.5 and delta 50 gives 150,
        // which a lot of 100 rounds to 200; BaseQty still adds the plain 200.
        item->OrderQty = RoundToLot(q * m * (d / 100.0), in.lot);
        basket.IssueCount += 1;
        basket.BaseQty += q;
        basket.TotalQty += item->OrderQty;
        const CQuoteFigures quote = in.quote ? in.quote(item->Symbol) : CQuoteFigures();
        // An item without a quote still counts in the quantities; the flag tells that the values
        // do not cover the whole basket. Without a quote function this holds for each item.
        if (!quote.found) {
            basket.QuoteMissing = true;
            continue;
        }
        if (quote.last != 0) basket.ValueLast += item->OrderQty * quote.last;
        // Bid and ask count only together, so that both totals cover the same items.
        if (quote.bid != 0 && quote.ask != 0) {
            basket.ValueBid += item->OrderQty * quote.bid;
            basket.ValueAsk += item->OrderQty * quote.ask;
        }
    }
}

} // namespace BasketFile
