/*
 * Describes the columns of the two grids, the staged orders and the sent orders, and turns cell
 * values into text and back. A column definition carries a heading, a cell kind and a field tag;
 * the readers switch on the tag or the name to pick the field, and the setters switch on the tag
 * to write it. Codes are what orders hold, while cells show words in the loaded language, so the
 * paired word functions must stay inverse. Time cells travel apart from the text, as seconds in
 * timeValue, where midnight stands for no time.
 */
#include "windows/algo/ClassicColumns.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <iterator>
#include <system_error>
#include <type_traits>
#include <vector>

#include "core/global/AlgoBrokers.h"
#include "core/global/DisplayTexts.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/TradeListTexts.h"
#include "core/trading/StagedOrder.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platform/UserNumber.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/algo/ClassicIds.h"

using namespace ClassicIds;

namespace ClassicColumns {

namespace {

using S = CStagedOrder;
// Heading ids must be consecutive: 0 to 57 serve the stage pane and 58 to 62 the headings that
// belong to the order pane, so an id inserted in the middle shifts the headings after it.
constexpr UINT H(int i)
{
    return IdsAoeHdS + UINT(i);
}

// The stage pane's columns; heading i is IdsAoeHdS + i.
const Def kStage[StageCount] = {
    {"S", H(0), Cell::Check, false, 0, false, S::Selected, false, Sort::Check},
    {"Side", H(1), Cell::Plain, false, 0, false, S::SideText, true, Sort::Text},
    {"Sym", H(2), Cell::Plain, false, 0, false, S::Sym, true, Sort::Text},
    {"Destination", H(3), Cell::Combo, false, 0, false, S::Dest, false, Sort::Text},
    {"Strategy", H(4), Cell::SortedCombo, false, 0, false, S::Strategy, false, Sort::Text},
    {"Qty", H(5), Cell::Qty, true, 0, false, S::Qty, false, Sort::Integer},
    {"Aggression", H(6), Cell::Combo, false, 0, false, S::AggressionText, false, Sort::Aggression},
    {"Refresh Int", H(7), Cell::Int, true, 0, false, S::RefreshInterval, false, Sort::Integer},
    {"Ping Int", H(8), Cell::Int, true, 0, false, S::PingInterval, false, Sort::Integer},
    {"%/Slice", H(9), Cell::Int, true, 0, false, S::PctPerSlice, false, Sort::Integer},
    {"Min%Vol", H(10), Cell::Int, true, 0, false, S::MinPctVolume, false, Sort::Integer},
    {"Max%Vol", H(11), Cell::Int, true, 0, false, S::MaxPctVolume, false, Sort::Integer},
    {"Price", H(12), Cell::Price, false, 0, false, S::PriceText, false, Sort::Text},
    {"Account", H(13), Cell::SortedCombo, false, 0, false, S::Acct, false, Sort::Text},
    {"Display", H(14), Cell::Qty, true, 0, false, S::Display, false, Sort::Integer},
    {"Start", H(15), Cell::Time, false, 0, false, S::StartTime, false, Sort::Time},
    {"End", H(16), Cell::Time, false, 0, false, S::EndTime, false, Sort::Time},
    {"Duration", H(17), Cell::Int, true, 0, false, S::Duration, false, Sort::Integer},
    {"Premium", H(18), Cell::Dec, true, 2, true, S::Premium, false, Sort::Decimal},
    {"Ratio", H(19), Cell::Dec, true, 4, false, S::Ratio, false, Sort::Decimal},
    {"Cash Comp", H(20), Cell::Dec, true, 2, true, S::CashComponent, false, Sort::Decimal},
    {"Pair ID", H(21), Cell::Plain, false, 0, false, S::PairId, false, Sort::Text},
    {"PEG", H(22), Cell::Combo, false, 0, false, S::PegText, false, Sort::Text},
    {"Price Tol", H(23), Cell::Int, true, 0, false, S::PriceTolerance, false, Sort::Integer},
    {"Ig Print Sz", H(24), Cell::Int, true, 0, false, S::IgnorePrintsSize, false, Sort::Integer},
    {"Ig Print %", H(25), Cell::Int, true, 0, false, S::IgnorePrintsPct, false, Sort::Integer},
    {"Tilt", H(26), Cell::Dec, true, 4, true, S::Tilt, false, Sort::Decimal},
    {"Qty To Sz", H(27), Cell::Int, true, 0, false, S::QtyToleranceSize, false, Sort::Integer},
    {"Mkt Struct", H(28), Cell::Combo, true, 0, false, S::MarketStructure, false, Sort::Integer},
    {"Order Comp", H(29), Cell::Combo, true, 0, false, S::OrderCompletion, false, Sort::Integer},
    {"Auction", H(30), Cell::Combo, true, 0, false, S::Auction, false, Sort::Integer},
    {"Target % Vol", H(31), Cell::Dec, true, 4, false, S::TargetPctVolume, false, Sort::Decimal},
    {"Target Price", H(32), Cell::Dec, true, 4, false, S::TargetPrice, false, Sort::Decimal},
    {"PType", H(33), Cell::Combo, false, 0, false, S::EspAoePriceType, false, Sort::Text},
    {"React Price", H(34), Cell::Dec, true, 4, false, S::ReactPrice, false, Sort::Decimal},
    {"Qty Tol %", H(35), Cell::Int, true, 0, true, S::QtyTolerancePct, false, Sort::Integer},
    {"Sor Pref", H(36), Cell::Combo, false, 0, false, S::SorPreference, false, Sort::Text},
    {"Max % Dev", H(37), Cell::Dec, true, 4, false, S::MaxHighPctDeviation, false, Sort::Decimal},
    {"Max Low % Dev", H(38), Cell::Dec, true, 4, false, S::MaxLowPctDeviation, false, Sort::Decimal},
    {"Exec Price Lmt", H(39), Cell::Dec, true, 4, false, S::ExecPriceLmt, false, Sort::Decimal},
    {"Avg Price Lmt", H(40), Cell::Dec, true, 4, false, S::AvgPriceLmt, false, Sort::Decimal},
    {"MOO", H(41), Cell::Combo, false, 0, false, S::Moo, false, Sort::Text},
    {"MOC", H(42), Cell::Combo, false, 0, false, S::Moc, false, Sort::Text},
    {"Opp Trade", H(43), Cell::Combo, false, 0, false, S::OpportunisticTrade, false, Sort::Text},
    {"Take Liq", H(44), Cell::Combo, false, 0, false, S::TakeLiquidity, false, Sort::Text},
    {"Size Low", H(45), Cell::Int, true, 0, false, S::SizeLow, false, Sort::Integer},
    {"Size Max", H(46), Cell::Int, true, 0, false, S::SizeMax, false, Sort::Integer},
    {"Locate Brkr", H(47), Cell::TypedCombo, false, 0, false, S::LocateBroker, false, Sort::Text},
    {"Rcvd Time", H(48), Cell::Time, false, 0, false, S::OrderRcvdTime, false, Sort::Time},
    {"Risk Factor", H(49), Cell::Combo, false, 0, false, S::RiskFactor, false, Sort::Text},
    {"Locate Qty", H(50), Cell::Qty, true, 0, false, S::LocateQty, false, Sort::Integer},
    {"Locate time", H(51), Cell::Time, false, 0, false, S::LocateTime, false, Sort::Time},
    {"Price Type", H(52), Cell::SortedCombo, false, 0, false, S::PriceTypeText, false, Sort::Text},
    {"Tif", H(53), Cell::Combo, false, 0, false, S::Tif, false, Sort::Text},
    {"Min Qty", H(54), Cell::Qty, true, 0, false, S::MinQty, false, Sort::Integer},
    {"User", H(55), Cell::Plain, false, 0, false, S::User, false, Sort::Text},
    {"Peg Diff", H(56), Cell::Dec, true, 4, false, S::PegDiff, false, Sort::Decimal},
    {"Discretion", H(57), Cell::Dec, true, 4, false, S::Discretion, false, Sort::Decimal},
};

// Tag 0 marks a column with no staged field behind it. OrderCellText recognises such columns by
// name, so renaming one here means renaming it there and in OrderTable as well.
const Def kStatus = {"Status", H(58), Cell::Plain, false, 0, false, 0, true, Sort::Text};
// Same tag and cell settings as the stage pane's "PEG"; just the name and the heading differ, so
// the field code treats both alike.
const Def kPeg = {"Peg", H(59), Cell::Combo, false, 0, false, S::PegText, false, Sort::Text};
const Def kLvs = {"Lvs Qty", H(60), Cell::Plain, true, 0, false, 0, true, Sort::Integer};
const Def kExe = {"Exe Qty", H(61), Cell::Plain, true, 0, false, 0, true, Sort::Integer};
const Def kAvg = {"Avg Exe Prc", H(62), Cell::Plain, true, 0, false, 0, true, Sort::Decimal};

// The order pane's columns in display order, mostly copied from the stage definitions by name, so
// a change to a stage row reaches both panes. The position in this list is the column id.
const std::vector<Def>& OrderTable()
{
    // Built once on first use and not changed afterwards, so its address stays fixed. IdOf relies
    // on that to recognise the table.
    static const std::vector<Def> table = [] {
        // Each name must match a stage row or one of the five special ones exactly. An unmatched
        // name adds nothing, and the columns after it would then move down by one id.
        const char* const names[OrderCount] = {"S",
                                               "Status",
                                               "Side",
                                               "Sym",
                                               "Destination",
                                               "Strategy",
                                               "Qty",
                                               "Aggression",
                                               "Refresh Int",
                                               "Ping Int",
                                               "%/Slice",
                                               "Min%Vol",
                                               "Max%Vol",
                                               "Price",
                                               "Account",
                                               "Display",
                                               "Start",
                                               "End",
                                               "Duration",
                                               "Premium",
                                               "Ratio",
                                               "Cash Comp",
                                               "Pair ID",
                                               "Peg",
                                               "Lvs Qty",
                                               "Exe Qty",
                                               "Avg Exe Prc",
                                               "Price Tol",
                                               "Ig Print Sz",
                                               "Ig Print %",
                                               "Tilt",
                                               "Qty To Sz",
                                               "Mkt Struct",
                                               "Order Comp",
                                               "Auction",
                                               "Target % Vol",
                                               "Target Price",
                                               "PType",
                                               "React Price",
                                               "Qty Tol %",
                                               "Sor Pref",
                                               "Max % Dev",
                                               "Max Low % Dev",
                                               "Exec Price Lmt",
                                               "Avg Price Lmt",
                                               "MOO",
                                               "MOC",
                                               "Opp Trade",
                                               "Take Liq",
                                               "Size Low",
                                               "Size Max",
                                               "Locate Brkr",
                                               "Rcvd Time",
                                               "Risk Factor",
                                               "Tif",
                                               "Min Qty",
                                               "User",
                                               "Peg Diff",
                                               "Discretion"};
        std::vector<Def> out;
        for (const char* name : names) {
            const QLatin1String n(name);
            // These five are tested before the stage scan, which would find none of them: four
            // have no stage row, and "Peg" differs from the stage's "PEG" in case.
            if (n == QLatin1String("Status"))
                out.push_back(kStatus);
            else if (n == QLatin1String("Peg"))
                out.push_back(kPeg);
            else if (n == QLatin1String("Lvs Qty"))
                out.push_back(kLvs);
            else if (n == QLatin1String("Exe Qty"))
                out.push_back(kExe);
            else if (n == QLatin1String("Avg Exe Prc"))
                out.push_back(kAvg);
            else
                for (const Def& d : kStage)
                    if (n == QLatin1String(d.name)) out.push_back(d);
        }
        // The order pane's User and Pair ID are plain cells too; Locate and Price Type are the stage's only.
        return out;
    }();
    return table;
}

// Pairs the code kept in an order with the resource id of the word shown. The word is loaded at
// each use, so a change of language needs no rebuild here.
struct Word {
    const char* code;
    UINT text;
};
constexpr Word kRisk[] = {
    {"Low", IDS_BASE_LOW}, {"Medium", IDS_URGENCY_MEDIUM}, {"High", IDS_BASE_HIGH}, {"Extreme", IDS_URGENCY_EXTREME}};
// PegText picks rows by index, 0 for Primary to 3 for Best, so a reordering here must be matched
// there.
constexpr Word kPegs[] = {{"Primary", IDS_PEG_PRIMARY},
                          {"Market", IDS_PEG_MARKET},
                          {"Mid Market", IDS_PEG_MID_MARKET},
                          {"Best", IDS_PEG_BEST}};

// Code to shown word. A code outside the list comes back unchanged, so an unexpected value stays
// visible in its cell instead of turning blank.
QString ToText(std::span<const Word> words, const QString& code)
{
    for (const Word& w : words)
        if (code == QLatin1String(w.code)) return LoadResString(w.text);
    return code;
}

// Takes the shown word or the code itself, matching case, so a value that was never translated
// still converts. Any other text is returned as it came, and a caller that needs a strict answer
// must test the result.
QString ToCode(std::span<const Word> words, const QString& text)
{
    for (const Word& w : words)
        if (text == LoadResString(w.text) || text == QLatin1String(w.code)) return QString::fromLatin1(w.code);
    return text;
}

// Formats with two decimals when the column asks for 2 and with four otherwise: 1.5 becomes "1.50"
// in Premium and "1.5000" in Ratio, before the user's separator is applied.
QString Number(const Def& def, double value)
{
    // to_chars with a precision writes what printf's "%.2f" and "%.4f" write.
    std::array<char, 400> buf{};
    // The longest finite double needs 309 digits, a sign, a point and four decimals, 315
    // characters in all, so the 400 of the buffer hold it.
    const auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, def.decimals == 2 ? 2 : 4);
    if (ec != std::errc()) return UserNumber::FromPlain(QString::number(value, 'f', def.decimals == 2 ? 2 : 4));
    return UserNumber::FromPlain(QString::fromLatin1(buf.data(), end - buf.data())); // the user's separator
}

// A whole number as the trader typed it (grouped or not), or the number typed in the user's separator or '.'; a plain
// decimal ("-12.50") is read by from_chars, which gives the same number without a general reader.
template <typename T> T CellNumber(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    std::array<char, 32> buf{};
    // The quick path needs text that fits the buffer. Empty or longer text goes to the general
    // reader below.
    bool plain = !t.isEmpty() && t.size() <= qsizetype(buf.size());
    for (qsizetype i = 0; plain && i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        // A point counts as plain just for floating types, so "12.5" in a whole-number cell goes
        // to the general reader. A minus is let through at any position, because the check after
        // from_chars catches a misplaced one.
        plain = (c >= u'0' && c <= u'9') || c == u'-' || (std::is_floating_point_v<T> && c == u'.');
        buf[size_t(i)] = char(c);
    }
    T value{};
    if (plain) {
        const auto [end, ec] = std::from_chars(buf.data(), buf.data() + t.size(), value);
        // The whole text must be used up. In "1-2" from_chars stops after the 1, so the partial
        // result is dropped and the general reader decides.
        if (ec == std::errc() && end == buf.data() + t.size()) return value;
    }
    if constexpr (std::is_floating_point_v<T>) {
        return UserNumber::Leading(t.toString());
    } else {
        qint64 whole = 0;
        // A number beyond the int range gives 0 instead of wrapping: 3000000000 fails from_chars
        // as out of range and is then turned away by the INT_MAX test. Text that cannot be read
        // gives 0 as well, so callers cannot tell it from a typed zero.
        return UserNumber::ReadWhole(t.toString(), whole) && whole >= INT_MIN && whole <= INT_MAX ? T(whole) : T{};
    }
}

} // namespace

// Gives other code the same whole-number reading that the setters here use, with 0 for text that
// is no number or is too large for an int.
qint32 WholeCell(const QString& text)
{
    return CellNumber<int>(text);
}

namespace {

// The value a time cell holds when there is no time. StagedCellText and OrderTime hand it out, and
// SetStagedCell turns it back into 0, so these must keep using the same midnight.
qint64 ColumnsMidnight()
{
    return ParseTimeHms(QStringLiteral("000000"));
}

// An order's 14-digit or 6-digit time text as a time of today; midnight when it gives none.
qint64 OrderTime(const QString& text, bool withDate)
{
    // With a date wanted, 14 or more characters are read as a full stamp. Otherwise the last six
    // are taken as a time of day, so "093000" and a longer stamp ending in it both mean 09:30:00
    // today. Fewer than six characters give 0.
    const qint64 t = withDate && text.size() >= 14 ? ParseDateTimeYmdHms(text)
                     : text.size() >= 6            ? ParseTimeHms(text.right(6))
                                                   : 0;
    // Text that could not be parsed gives 0 or less and is shown as midnight, the cells' sign for
    // no time.
    return t > 0 ? t : ColumnsMidnight();
}

// The letters are fixed rather than translated, because SetOrderParameter compares the cell's text
// with YesText.
QString YesNo(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// A column's id is its index in this span. The span points at a constant table, so callers may
// keep it.
std::span<const Def> StageColumns()
{
    return kStage;
}

// The first call builds the table. The span stays valid afterwards because the vector behind it is
// never altered.
std::span<const Def> OrderColumns()
{
    return OrderTable();
}

namespace {

// Linear search by exact heading, the first match winning and -1 meaning not found. The two
// spellings of the peg column are interchangeable, so one name works for either pane's table.
int ScanIdOf(std::span<const Def> table, const QString& name)
{
    const bool peg = name == QLatin1String("PEG") || name == QLatin1String("Peg");
    for (size_t i = 0; i < table.size(); ++i) {
        const QLatin1String n(table[i].name);
        if (n == name || (peg && (n == QLatin1String("PEG") || n == QLatin1String("Peg")))) return int(i);
    }
    return -1;
}

// The ids of a table by heading ("PEG" and "Peg" both naming its peg column).
QHash<QString, int> NameIndex(std::span<const Def> table)
{
    QHash<QString, int> index;
    // Runs backwards because insert replaces an earlier entry: if two columns shared a heading,
    // the lowest id would remain, the same one that ScanIdOf returns.
    for (size_t i = table.size(); i-- > 0;)
        index.insert(QLatin1String(table[i].name), int(i));
    // Stores both spellings for the one peg column. For a table without it the stored value would
    // be -1, which is also what a failed lookup returns.
    for (const char* peg : {"PEG", "Peg"})
        index.insert(QLatin1String(peg), ScanIdOf(table, QLatin1String(peg)));
    return index;
}

} // namespace

// Gives the column id for a heading, or -1. The two full tables are answered from a hash built on
// first use, and any other span is searched directly.
int IdOf(std::span<const Def> table, const QString& name)
{
    // The panes look columns up by heading at every cell they touch.
    static const QHash<QString, int> stage = NameIndex(StageColumns());
    static const QHash<QString, int> order = NameIndex(OrderColumns());
    // A table is recognised by the address of its first row, not by its contents, so a copy of a
    // table takes the slower search.
    const QHash<QString, int>* index = table.data() == StageColumns().data()   ? &stage
                                       : table.data() == OrderColumns().data() ? &order
                                                                               : nullptr;
    // The size is compared too, because a shorter span can begin at the same row. For the first
    // ten stage columns the hash would give 12 for "Price", an id outside that span, while the
    // search correctly gives -1.
    if (index && table.size() == (index == &stage ? StageColumns() : OrderColumns()).size())
        return index->value(name, -1);
    return ScanIdOf(table, name);
}

// The ten aggression choices, with level n at index n - 1. The returned reference is to a shared
// list that is refilled in place after a change of language, so copy it to keep the old words.
const QStringList& AggressionTexts()
{
    // Built again only when the words change (another language loaded).
    static QString words[3];
    static QStringList texts;
    const QString now[3] = {LoadResString(IDS_AGGRESSION_PASSIVE), LoadResString(IDS_AGGRESSION_NEUTRAL),
                            LoadResString(IDS_AGGRESSION_AGGRESSIVE)};
    // The empty test forces the first fill even if the loaded words happened to equal the initial
    // empty strings.
    if (texts.isEmpty() || !std::equal(std::begin(now), std::end(now), std::begin(words))) {
        std::copy(std::begin(now), std::end(now), std::begin(words));
        texts.clear();
        // Levels 1 to 3 take the passive word, 4 to 6 the neutral and 7 to 10 the aggressive one.
        // Level 5 becomes the neutral word followed by " (5)"; the number keeps the texts
        // distinct, so that AggressionLevelOf can find the level again.
        for (int level = 1; level <= 10; ++level)
            texts << words[level <= 3 ? 0 : level <= 6 ? 1 : 2] + QStringLiteral(" (%1)").arg(level);
    }
    return texts;
}

// A level outside 1 to 10, such as 0 for none, gives an empty text and keeps the index inside the
// list.
QString AggressionText(int level)
{
    return level >= 1 && level <= 10 ? AggressionTexts()[level - 1] : QString();
}

// Inverse of AggressionText that also takes the stored code of a level. Unknown or empty text
// gives 0, and so does a text shown in a language that is no longer loaded, unless its words are
// the same.
int AggressionLevelOf(const QString& text)
{
    const QStringList& texts = AggressionTexts();
    for (int level = 1; level <= 10; ++level)
        if (text == texts[level - 1] || text == CStagedOrder::AggressionCode(level)) return level;
    return 0;
}

QString RiskText(const QString& code)
{
    return ToText(kRisk, code);
}

QString RiskCode(const QString& text)
{
    return ToCode(kRisk, text);
}

// Finds the peg letter anywhere in the instruction text, testing R, P, M and T in that order. With
// both P and R present the answer is therefore Primary, whichever stands first in the text. No
// letter gives an empty cell.
QString PegText(const QString& execInst)
{
    for (const auto& [letter, word] : {std::pair{u'R', 0}, std::pair{u'P', 1}, std::pair{u'M', 2}, std::pair{u'T', 3}})
        if (execInst.contains(QChar(letter))) return LoadResString(kPegs[word].text);
    return {};
}

// From a shown word or a code to the instruction letter that PegText reads. Unlike ToCode, which
// passes unknown text through, this gives an empty string for anything that is not one of the four
// pegs.
QString PegCode(const QString& text)
{
    const QString code = ToCode(kPegs, text);
    if (code == QLatin1String("Primary")) return QStringLiteral("R");
    if (code == QLatin1String("Market")) return QStringLiteral("P");
    if (code == QLatin1String("Mid Market")) return QStringLiteral("M");
    if (code == QLatin1String("Best")) return QStringLiteral("T");
    return {};
}

// The exact cell text that SetOrderParameter takes as true. It has to stay equal to what YesNo
// writes for a set flag.
QString YesText()
{
    return QStringLiteral("Y");
}

// Expects the code, not the translated word, so shown text must go through RiskCode first. High
// and Extreme both give 10, which means the level cannot be turned back into its word. An unknown
// code gives 0.
int UrgencyLevel(const QString& code)
{
    if (code == QLatin1String("Low")) return 1;
    if (code == QLatin1String("Medium")) return 5;
    if (code == QLatin1String("High") || code == QLatin1String("Extreme")) return 10;
    return 0;
}

namespace {
// A price type is kept as its code ("NONE" for none) and shown in the language.
constexpr CodedWord kNoPriceType[] = {{"NONE", IDS_WORD_NONE}};

// "NONE" has a word of its own here and is handled before the general price words, which serve the
// other types.
QString ShownPriceType(const QString& code)
{
    return code == QLatin1String("NONE") ? ShownWordOfCode(kNoPriceType, code) : ShownPriceWords(code);
}

QString PriceTypeCode(const QString& shown)
{
    // Tries the word for no type first, matching case, and uses the result just when it is "NONE".
    // Other text is left to the price words.
    const QString none = CodeOfShownWord(kNoPriceType, shown, Qt::CaseSensitive);
    return none == QLatin1String("NONE") ? none : PriceCodeOfShown(shown);
}
} // namespace

// Text of a staged order's cell. Columns whose stored code differs from what is shown are handled
// by tag first, and the rest are formatted by the kind of value the field holds. A time cell
// returns empty text and its value in timeValue.
QString StagedCellText(const CStagedOrder& order, const Def& def, qint64& timeValue)
{
    // Cleared first, so a caller that reuses one variable across cells does not see the time of an
    // earlier cell.
    timeValue = 0;
    switch (def.tag) {
    case S::AggressionText: return AggressionText(CStagedOrder::AggressionLevel(order.Text(def.tag)));
    case S::RiskFactor: return RiskText(order.Text(def.tag));
    case S::PegText: return ToText(kPegs, order.Text(def.tag));
    case S::Dest: return order.Text(def.tag).toUpper();
    case S::PriceText: return ShownPriceWords(order.Text(def.tag));
    case S::PriceTypeText: return ShownPriceType(order.Text(def.tag));
    case S::SideText: return ShownSide(order.Text(def.tag));
    case S::Tif: return ShownTif(order.Text(def.tag));
    default: break;
    }
    switch (CStagedOrder::KindOf(def.tag)) {
    case CStagedOrder::Kind::Flag:
    case CStagedOrder::Kind::Int:
    case CStagedOrder::Kind::Long: return QString::number(qint32(order.Int(def.tag)));
    case CStagedOrder::Kind::Double: return Number(def, order.Double(def.tag));
    case CStagedOrder::Kind::Text: return order.Text(def.tag);
    // An unset time is stored as 0 but shown as today's midnight. SetStagedCell makes the opposite
    // change.
    case CStagedOrder::Kind::Time: timeValue = order.Time(def.tag) ? order.Time(def.tag) : ColumnsMidnight(); return {};
    case CStagedOrder::Kind::None: break;
    }
    return {};
}

// Inverse of StagedCellText: shown words are turned back into codes before they are stored. A code
// column added to one needs its case in the other, or the translated word would be stored as the
// code. The destination has no case here, so it is kept as typed although the cell shows it in
// capitals.
void SetStagedCell(CStagedOrder& order, const Def& def, const QString& text, qint64 timeValue)
{
    switch (def.tag) {
    // Text that matches no level is stored as the code for level 0.
    case S::AggressionText: order.SetText(def.tag, CStagedOrder::AggressionCode(AggressionLevelOf(text))); return;
    case S::RiskFactor: order.SetText(def.tag, RiskCode(text)); return;
    case S::PegText: order.SetText(def.tag, ToCode(kPegs, text)); return;
    case S::PriceText: order.SetText(def.tag, PriceCodeOfShown(text)); return;
    case S::PriceTypeText: order.SetText(def.tag, PriceTypeCode(text)); return;
    case S::SideText: order.SetText(def.tag, SideNameOfShown(text)); return;
    case S::Tif: order.SetText(def.tag, TifCodeOfShown(text)); return;
    default: break;
    }
    switch (CStagedOrder::KindOf(def.tag)) {
    case CStagedOrder::Kind::Flag:
    case CStagedOrder::Kind::Int:
    case CStagedOrder::Kind::Long: order.SetInt(def.tag, CellNumber<int>(text)); break;
    case CStagedOrder::Kind::Double: order.SetDouble(def.tag, CellNumber<double>(text)); break;
    case CStagedOrder::Kind::Text: order.SetText(def.tag, text); break;
    // Midnight is stored as 0, so a start time deliberately set to 00:00:00 is kept as no time.
    case CStagedOrder::Kind::Time: order.SetTime(def.tag, timeValue == ColumnsMidnight() ? 0 : timeValue); break;
    case CStagedOrder::Kind::None: break;
    }
}

namespace {

// The cell texts that an order message and a cached order share.
QString FieldsCellText(const COrderFields& o, qint32 display, const Def& def, qint64& timeValue)
{
    // Has no case for price, price type, locate quantity or locate time; those fall to the empty
    // default, so a caller that needs them must answer before coming here. The display quantity is
    // passed in by each caller from its own record.
    timeValue = 0;
    auto num = [&](double v) { return Number(def, v); };
    switch (def.tag) {
    case S::SideText: return GetSideText(char16_t(o.m_Side));
    case S::Sym: return o.m_Sym;
    case S::Dest: return o.m_Dest;
    case S::Strategy: return o.m_Strategy;
    case S::Qty: return QString::number(o.m_Qty);
    case S::AggressionText: return AggressionText(o.m_ExecAggression);
    case S::RefreshInterval: return QString::number(o.m_RefreshInterval);
    case S::PingInterval: return QString::number(o.m_PingInterval);
    // Held as a floating value but shown without decimals, so 12.6 reads "13".
    case S::PctPerSlice: return QString::asprintf("%.0f", o.m_PctPerSlice);
    case S::MinPctVolume: return QString::number(o.m_MinPctVolume);
    case S::MaxPctVolume: return QString::number(o.m_MaxPctVolume);
    case S::Acct: return o.m_Acct;
    case S::Display: return QString::number(display);
    // Start and end are read with their date when the text has one, while the received time below
    // uses the time of day alone.
    case S::StartTime: timeValue = OrderTime(o.m_StartTime, true); return {};
    case S::EndTime: timeValue = OrderTime(o.m_EndTime, true); return {};
    case S::OrderRcvdTime: timeValue = OrderTime(o.m_OrderRcvdTime, false); return {};
    case S::Duration: return QString::number(o.m_Duration);
    case S::Premium: return num(o.m_Premium);
    case S::Ratio: return num(o.m_Ratio);
    case S::CashComponent: return num(o.m_CashComponent);
    case S::PairId: return o.m_PairId;
    case S::PegText: return PegText(o.m_ExecInst);
    case S::PriceTolerance: return QString::number(o.m_PriceTolerance);
    case S::IgnorePrintsSize: return QString::number(o.m_IgnorePrintsSize);
    case S::IgnorePrintsPct: return QString::number(o.m_IgnorePrintsPct);
    case S::Tilt: return num(o.m_Tilt);
    case S::QtyToleranceSize: return QString::number(o.m_QtyToleranceSize);
    case S::MarketStructure: return QString::number(o.m_MarketStructure);
    case S::OrderCompletion: return QString::number(o.m_OrderCompletion);
    case S::Auction: return QString::number(o.m_Auction);
    case S::TargetPctVolume: return num(o.m_TargetPctVolume);
    case S::TargetPrice: return num(o.m_TargetPrice);
    case S::EspAoePriceType: return o.m_EspAoePriceType;
    case S::ReactPrice: return num(o.m_ReactPrice);
    case S::QtyTolerancePct: return QString::number(o.m_QtyTolerancePct);
    case S::SorPreference: return o.m_SorPreference;
    case S::MaxHighPctDeviation: return num(o.m_MaxHighPctDeviation);
    case S::MaxLowPctDeviation: return num(o.m_MaxLowPctDeviation);
    case S::ExecPriceLmt: return num(o.m_ExecPriceLmt);
    case S::AvgPriceLmt: return num(o.m_AvgPriceLmt);
    case S::Moo: return YesNo(o.m_Moo);
    case S::Moc: return YesNo(o.m_Moc);
    case S::OpportunisticTrade: return YesNo(o.m_OpportunisticTrade);
    case S::TakeLiquidity: return YesNo(o.m_TakeLiquidity);
    case S::SizeLow: return QString::number(o.m_SizeLow);
    case S::SizeMax: return QString::number(o.m_SizeMax);
    case S::LocateBroker: return o.m_LocateBroker;
    // The name of a risk number is looked up together with the strategy and the destination, so
    // those two fields must be filled for the cell to be right.
    case S::RiskFactor: return RiskText(AlgoCodes::UrgencyText(o.m_RiskFactor, o.m_Strategy, o.m_Dest));
    case S::Tif: return ShownTif(GetTifText(char16_t(o.m_Tif)));
    case S::MinQty: return QString::number(o.m_MinQty);
    case S::User: return o.m_User;
    case S::PegDiff: return num(o.m_PegDiff);
    case S::Discretion: return num(o.m_Discretion);
    default: return {};
    }
}

} // namespace

// Decides by column name first, because four of the order pane's columns share tag 0 and could not
// be told apart in a switch on the tag. The remaining columns use the shared field texts.
QString OrderCellText(const COrderUpdateItem& order, const Def& def, qint64& timeValue)
{
    timeValue = 0;
    const QLatin1String name(def.name);
    // The check column is the pane's own state and not part of the order, so it gives no text.
    if (name == QLatin1String("S")) return {};
    if (name == QLatin1String("Status")) return TradeListTexts::OrderStatusText(order);
    if (name == QLatin1String("Lvs Qty")) return QString::number(order.m_LvsQty);
    if (name == QLatin1String("Exe Qty")) return QString::number(order.m_CumExecQty);
    if (name == QLatin1String("Avg Exe Prc")) {
        const CNumberFormat& f = NumberFormat();
        // Uses the precision of the user's number settings, not the decimals of the column
        // definition.
        return f.FormatAmount(order.m_AvgExecPrice, f.m_numberSettings.precision);
    }
    if (name == QLatin1String("Price")) return ShownPriceWords(TradeListTexts::OrderPriceText(order, 2));
    return FieldsCellText(order, order.m_Display, def, timeValue);
}

// The same job for an order message, including the columns that FieldsCellText leaves out, such as
// the price type and the locate fields.
QString MessageCellText(const COrderMsg& order, const Def& def, qint64& timeValue)
{
    timeValue = 0;
    switch (def.tag) {
    case S::Selected: return {};
    // A negative display quantity is shown as 0. OrderCellText shows the value as it stands.
    case S::Display: return QString::number(std::max(order.m_Display, 0));
    case S::PriceText:
    case S::PriceTypeText: {
        // The price and its type as the order had them (a limit on close keeps its "CLO").
        QString price, type;
        double second = 0;
        // Price and type come from one split of the order, so the two cells agree with each other.
        // The second price is required by the call but has no column here.
        OrderRecordOps::OrderPriceTypeParts(order, price, second, type);
        if (def.tag == S::PriceTypeText) return type;
        return UserNumber::FromPlain(price);
    }
    case S::LocateQty: return QString::number(order.m_LocateQty);
    case S::LocateTime:
        // A message without a full locate stamp takes the present time here, not the midnight that
        // OrderTime would give for the other time columns.
        timeValue = order.m_LocateTime.size() >= 14 ? ParseDateTimeYmdHms(order.m_LocateTime)
                                                    : WallClock::NowSecs();
        return {};
    default: return FieldsCellText(order, order.m_Display, def, timeValue);
    }
}

// Writes one cell into an order message, choosing the field by tag. Side, symbol, destination,
// strategy, quantity, price, price type, account, time in force, peg and risk factor have no case:
// those cells leave the message untouched, and the caller has to set these fields itself.
void SetOrderParameter(COrderMsg& o, const Def& def, const QString& text, qint64 timeValue)
{
    // Both numbers are read up front for every column, even a text one, and just the matching case
    // uses one of them. Unreadable whole numbers become 0.
    const qint32 n = CellNumber<int>(text);
    const double d = UserNumber::Leading(text.trimmed());
    auto stamp = [&](bool withDate) {
        const QString t = withDate ? FormatDateTimeYmdHms(timeValue) : FormatTimeHms(timeValue);
        // Midnight means no time, so it clears the field instead of sending 00:00:00. Testing the
        // ending covers both the stamp with a date and the six-digit one, while 09:30:00 ends in
        // "093000" and is kept.
        return t.endsWith(QLatin1String("000000")) ? QString() : t;
    };
    switch (def.tag) {
    case S::StartTime: o.m_StartTime = stamp(true); break;
    case S::EndTime: o.m_EndTime = stamp(true); break;
    case S::OrderRcvdTime: o.m_OrderRcvdTime = stamp(false); break;
    case S::LocateTime: o.m_LocateTime = stamp(true); break;
    case S::Display: o.m_Display = n; break;
    case S::Duration: o.m_Duration = n; break;
    case S::MaxPctVolume: o.m_MaxPctVolume = n; break;
    case S::MinPctVolume: o.m_MinPctVolume = n; break;
    // Accepts the shown text or the stored code; a blank or unknown cell resets the level to 0.
    case S::AggressionText: o.m_ExecAggression = AggressionLevelOf(text); break;
    case S::RefreshInterval: o.m_RefreshInterval = n; break;
    case S::PingInterval: o.m_PingInterval = n; break;
    case S::Premium: o.m_Premium = d; break;
    case S::Ratio: o.m_Ratio = d; break;
    case S::CashComponent: o.m_CashComponent = d; break;
    case S::PriceTolerance: o.m_PriceTolerance = n; break;
    case S::IgnorePrintsSize: o.m_IgnorePrintsSize = n; break;
    case S::IgnorePrintsPct: o.m_IgnorePrintsPct = n; break;
    case S::Tilt: o.m_Tilt = d; break;
    case S::QtyToleranceSize: o.m_QtyToleranceSize = n; break;
    case S::MarketStructure: o.m_MarketStructure = n; break;
    case S::OrderCompletion: o.m_OrderCompletion = n; break;
    case S::Auction: o.m_Auction = n; break;
    case S::TargetPctVolume: o.m_TargetPctVolume = d; break;
    case S::TargetPrice: o.m_TargetPrice = d; break;
    case S::EspAoePriceType: o.m_EspAoePriceType = text; break;
    case S::ReactPrice: o.m_ReactPrice = d; break;
    case S::QtyTolerancePct: o.m_QtyTolerancePct = n; break;
    case S::SorPreference: o.m_SorPreference = text; break;
    case S::MaxHighPctDeviation: o.m_MaxHighPctDeviation = d; break;
    case S::MaxLowPctDeviation: o.m_MaxLowPctDeviation = d; break;
    case S::ExecPriceLmt: o.m_ExecPriceLmt = d; break;
    case S::AvgPriceLmt: o.m_AvgPriceLmt = d; break;
    case S::PegDiff: o.m_PegDiff = d; break;
    case S::Discretion: o.m_Discretion = d; break;
    // The comparison is exact, so "y", "Yes" or an empty cell clears the flag. The same holds for
    // the three flags that follow.
    case S::Moo: o.m_Moo = text == YesText(); break;
    case S::Moc: o.m_Moc = text == YesText(); break;
    case S::OpportunisticTrade: o.m_OpportunisticTrade = text == YesText(); break;
    case S::TakeLiquidity: o.m_TakeLiquidity = text == YesText(); break;
    case S::SizeLow: o.m_SizeLow = n; break;
    case S::SizeMax: o.m_SizeMax = n; break;
    case S::LocateBroker: o.m_LocateBroker = text; break;
    case S::LocateQty: o.m_LocateQty = n; break;
    case S::MinQty: o.m_MinQty = n; break;
    // Pair id and user are trimmed before they are stored. The other text fields above, such as
    // the locate broker, keep the spaces they came with.
    case S::PairId: o.m_PairId = text.trimmed(); break;
    case S::User: o.m_User = text.trimmed(); break;
    // Takes the whole-number reading, in line with FieldsCellText, which shows this field without
    // decimals.
    case S::PctPerSlice: o.m_PctPerSlice = n; break;
    default: break;
    }
}

} // namespace ClassicColumns
