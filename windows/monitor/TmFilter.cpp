/*
 * Decides which order and execution rows the monitor shows, and keeps that filter in step with its
 * file, the header marks and the window title. Conditions sit in one map by column id, and a
 * condition on an order column is stored again under its execution twin, so both kinds of row are
 * filtered alike. To match a row, each condition's column is turned into a text or number, tested,
 * and joined with the user's rights. Changes follow one order: the conditions, then the header
 * marks, then RefreshRows, because the refill runs through the filter. A null host is tolerated
 * throughout; the view's part is then left out.
 */
#include "windows/monitor/TmFilter.h"

#include <QFile>
#include <cmath>
#include <set>

#include "core/cache/RecordForm.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/TradeListTexts.h"
#include "platform/RegularFile.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/monitor/MonitorIds.h"
#include "windows/monitor/TmRows.h"

namespace {

// Pairs of order column and execution column. An id stands in one pair at most, so TwinColumn
// gives the same partner from either side: 5 gives 52, and 52 gives 5.
constexpr std::pair<int, int> tmFilterTwins[] = {
    {1, 82},    {2, 57},    {3, 58},    {4, 59},    {5, 52},    {6, 53},    {7, 60},    {8, 51},    {9, 61},
    {11, 62},   {12, 63},   {13, 64},   {14, 65},   {15, 55},   {16, 56},   {20, 71},   {21, 72},   {22, 75},
    {23, 69},   {24, 76},   {25, 77},   {26, 79},   {27, 81},   {31, 86},   {32, 87},   {33, 90},   {42, 89},
    {48, 91},   {203, 93},  {204, 94},  {205, 95},  {206, 96},  {207, 97},  {208, 98},  {209, 99},  {211, 100},
    {212, 101}, {213, 102}, {214, 104}, {215, 105}, {216, 106}, {222, 107}, {225, 109}, {226, 110}, {227, 112},
};

// Kinds by column id (0: no condition).
struct TmFilterKinds {
    // Index 238 is the highest column id in use, hence 239 entries. Ids not named below, such as
    // 0, 28 or 84, keep the zero and take no condition.
    int kind[239] = {};
    TmFilterKinds()
    {
        // Both helpers write without a bounds check, so a new id above 238 needs a larger array
        // and a new limit in ConditionKind.
        auto set = [this](int k, std::initializer_list<int> ids) {
            for (int id : ids) kind[id] = k;
        };
        auto range = [this](int k, int from, int to) {
            for (int id = from; id <= to; ++id) kind[id] = k;
        };
        set(1, {3, 6, 7, 10, 18, 19, 21, 29, 30, 43, 44, 45, 46, 48, 49, 53, 54, 58, 60, 72, 73, 85, 91, 95, 103,
                106, 114, 200, 205, 216, 219, 220, 223});
        range(1, 36, 41);
        range(1, 230, 234);
        set(2, {2, 4, 32, 33, 42, 47, 57, 59, 75, 76, 77, 80, 87, 89, 90, 104, 105, 107, 108, 110, 111, 113, 203,
                204, 206, 208, 209, 217, 218, 221, 222, 224, 226});
        range(2, 22, 25);
        range(2, 66, 69);
        range(2, 92, 94);
        range(2, 96, 102);
        range(2, 211, 215);
        range(2, 235, 237);
        set(3, {5, 8, 11, 15, 16, 17, 26, 31, 51, 52, 55, 56, 62, 79, 86, 88, 109, 112, 207, 225, 227});
        set(4, {27, 74, 81, 228});
        set(5, {1, 34, 35, 50, 82, 210});
        set(6, {12, 13, 14, 63, 64, 65, 70, 78, 83, 229, 238});
        set(7, {20, 71});
        set(8, {9, 61});
    }
};

const TmFilterKinds& TmFilterKindTable()
{
    // Built at the first call and shared from then on; nothing changes it afterwards.
    static const TmFilterKinds table;
    return table;
}

// What a row gives one condition.
struct TmFilterValue {
    // The right a user needs before a row can pass on this value. Without it the condition refuses
    // the row even when the value matches, so rows can't reveal a value the user may not see.
    enum Right { Always, BackOffice, BackOfficeFirst, LiqFlag, LiqFee };
    QString text;
    double number = 0;
    bool matchCase = false;
    Right right = Always;
};

// A stamp begins with eight characters of date and the time follows: one of 14 characters gives 8
// to the date part and 6 to the time part. A stamp shorter than that gives an empty time.
QString TmFilterTimePart(const QString& stamp) { return stamp.mid(8); }
QString TmFilterDatePart(const QString& stamp) { return stamp.left(8); }

// False for a column the order rows give no value.
bool TmFilterOrderValue(const CTmOrderRow& row, int id, const CTmCellContext& c, TmFilterValue& v)
{
    // The caller must have checked that row.Order is not null.
    const COrderUpdateItem& o = *row.Order;
    using namespace TradeListTexts;
    auto num = [&](double n) { v.number = n; return true; };
    auto text = [&](const QString& t) { v.text = t; return true; };
    // Sets the needed right along with the text, for columns whose values belong to the back
    // office.
    auto bo = [&](const QString& t) { v.right = TmFilterValue::BackOffice; v.text = t; return true; };
    // Number columns are answered here and never reach the switch, which handles the rest by text.
    if (double n = 0; TmCells::OrderNumber(o, id, n)) return num(n);
    switch (id) {
    case 1: return text(TmFilterTimePart(o.m_OrderTime));
    case 2: return text(o.m_Station);
    case 4: return text(o.m_ClOrdId);
    case 5: return text(GetSideText(char16_t(uchar(o.m_Side))));
    // Symbols are compared with case kept; so is the underlying in column 207. Other texts leave
    // matchCase false.
    case 8: v.matchCase = true; return text(o.m_Sym);
    case 9: return text(OrderPriceText(o, c.pricePrecision));
    case 11: return text(GetTifText(char16_t(uchar(o.m_Tif)), quint32(o.m_OrderFlags)));
    case 15: return text(o.m_Acct);
    case 16: return text(o.m_Dest);
    case 17: return text(OrderStatusText(o));
    case 20: return text(o.m_UpdateTime);
    case 22: return bo(o.m_ExecBroker);
    case 23: return text(OrderOriginName(o.m_Source));
    case 24: return text(o.m_ExchClOrdId);
    case 25: return text(o.m_ExchOrderId);
    case 26: return bo(row.Group);
    case 27: return text(TmFilterDatePart(o.m_OrderTime));
    case 31: return text(o.m_CommName);
    case 32: return text(o.m_OrderCreator);
    case 33: return text(o.m_Strategy);
    case 34: return text(TmFilterTimePart(o.m_StartTime));
    case 35: return text(TmFilterTimePart(o.m_EndTime));
    case 42: return text(o.m_BatchId);
    case 47: return text(o.m_PairId);
    case 203: return bo(o.m_LocateBroker);
    case 204: return text(TmCells::ExpirationText(o.m_Maturity));
    // A zero character means no value and must become an empty text, not a string holding a null
    // character. Columns 208 and 209 do the same.
    case 206: return text(o.m_PutCall ? QString(QChar::fromLatin1(o.m_PutCall)) : QString());
    case 207: v.matchCase = true; return text(o.m_Underlying);
    case 208: return text(o.m_OpenClose ? QString(QChar::fromLatin1(o.m_OpenClose)) : QString());
    case 209: return text(o.m_CoverUncover ? QString(QChar::fromLatin1(o.m_CoverUncover)) : QString());
    case 210: return text(TmFilterTimePart(o.m_OrderRcvdTime));
    case 211: return text(o.m_Currency);
    case 212: return text(o.m_SettCurrency);
    case 213: return text(o.m_FutSettDate);
    case 214: return bo(o.m_Giveup);
    case 215: return text(o.m_BasketName);
    case 217: return bo(row.BoAcct);
    case 218: return text(AlgoParamText(o.m_RiskFactor, o.m_Strategy, o.m_Dest));
    case 221: return bo(o.m_SenderPid);
    case 222: return text(o.m_ExchOrderId2);
    case 224: return text(o.m_User);
    case 225: return bo(row.BoGroup);
    case 226: return text((o.m_OrderFlags2 & 0x4) ? QStringLiteral("Y") : QString());
    case 227: return text(CDisplayNames::InstrumentName(o.m_Instrument));
    case 228: return text(SettlementText(o));
    case 235: return text(CDisplayNames::RouteKindName(o.m_Mode));
    case 236: return text(AlgoStyleText(o.m_Scaling));
    case 237: return text(PriceBaseText(o.m_CrossLmtPrice));
    // False means the column has no value for an order, and the caller then ignores the condition
    // instead of refusing the row.
    default: return false;
    }
}

// The execution counterpart of TmFilterOrderValue, with the same contract: row.Trade must not be
// null, and false leaves the condition without effect.
bool TmFilterTradeValue(const CTmTradeRow& row, int id, const CTmCellContext& c, TmFilterValue& v)
{
    const CTradeUpdateItem& t = *row.Trade;
    using namespace TradeListTexts;
    auto num = [&](double n) { v.number = n; return true; };
    auto text = [&](const QString& s) { v.text = s; return true; };
    auto bo = [&](const QString& s) { v.right = TmFilterValue::BackOffice; v.text = s; return true; };
    // A zero character gives an empty text, so an unset field compares as blank.
    auto chr = [&](char c) { return text(c ? QString(QChar::fromLatin1(c)) : QString()); };
    if (double n = 0; TmCells::TradeNumber(row, id, n)) return num(n);
    switch (id) {
    case 50: return text(TmFilterTimePart(t.m_TradeTime));
    case 51: v.matchCase = true; return text(t.m_Sym);
    case 52: return text(GetExecSideText(char16_t(uchar(t.m_Side))));
    case 55: return text(t.m_Acct);
    case 56: return text(t.m_Dest);
    case 57: return text(t.m_Station);
    case 59: return text(t.m_ClOrdId);
    case 61: return text(TradePriceText(t, c.pricePrecision));
    case 62: return text(GetTifText(char16_t(uchar(t.m_Tif)), 0, quint32(t.m_TradeFlags)));
    case 66: return chr(t.m_AcctType);
    case 67: return text(t.m_Specialist);
    case 68: return bo(t.m_Contra);
    case 69: return text(OrderOriginName(t.m_Source));
    case 71: return text(t.m_UpdateTime);
    case 74: return text(TmFilterDatePart(t.m_TradeTime));
    case 75: return bo(t.m_ExecBroker);
    case 76: return text(t.m_ExchClOrdId);
    case 77: return text(t.m_ExchOrderId);
    case 79: return bo(row.Group);
    case 80: return text(t.m_ExchExecId);
    case 81: return text(TmFilterDatePart(t.m_OrderTime));
    case 82: return text(TmFilterTimePart(t.m_OrderTime));
    case 86: return text(TmCells::TradeCommissionText(t));
    case 87: return text(t.m_OrderCreator);
    // The native liquidity text wins; the one-character code stands in when that text is empty,
    // and the value is empty when neither is set.
    case 88:
        v.right = TmFilterValue::BackOfficeFirst;
        return text(t.m_NativeLiq.isEmpty() ? (t.m_Liquidity ? QString(QChar::fromLatin1(t.m_Liquidity)) : QString())
                                            : t.m_NativeLiq);
    case 89: return text(t.m_BatchId);
    case 90: return text(t.m_Strategy);
    case 92: return text(t.m_Acronym);
    case 93: return bo(t.m_LocateBroker);
    case 94: return text(TmCells::ExpirationText(t.m_Maturity));
    case 96: return chr(t.m_PutCall);
    case 97: v.matchCase = true; return text(t.m_Underlying);
    case 98: return chr(t.m_OpenClose);
    case 99: return chr(t.m_CoverUncover);
    case 100: return text(t.m_Currency);
    case 101: return text(t.m_SettCurrency);
    case 102: return text(t.m_FutSettDate);
    case 104: return bo(t.m_Giveup);
    case 105: return text(t.m_BasketName);
    case 107: return text(t.m_ExchOrderId2);
    case 108: return bo(row.BoAcct);
    case 109: return bo(row.BoGroup);
    case 110: return text((t.m_TradeFlags & 0x20000) ? QStringLiteral("Y") : QString());
    case 111: return text(t.m_LastMkt);
    case 112: return text(CDisplayNames::InstrumentName(t.m_Instrument));
    case 113: v.right = TmFilterValue::LiqFlag; return text(t.m_EcnFlag);
    case 114: v.right = TmFilterValue::LiqFee; return num(t.m_EcnFeeAmt);
    default: return false;
    }
}

// Joins a condition's verdict with the user's rights. For example, a matching text in column 22
// still gives false without the back-office right, so a filter on that column then hides the
// orders it is tested on.
bool TmFilterPasses(const CFilterItem& item, const TmFilterValue& v, const TmColumns::Rights& rights)
{
    switch (v.right) {
    case TmFilterValue::BackOfficeFirst:
        // The right is tested before the value here; the other restricted kinds test the value
        // first. The result is false either way when the right is missing.
        if (!rights.backOffice) return false;
        break;
    case TmFilterValue::BackOffice:
        return item.Matches(v.text, v.number, v.matchCase) && rights.backOffice;
    case TmFilterValue::LiqFlag: return item.Matches(v.text, v.number, v.matchCase) && rights.liqFlag;
    case TmFilterValue::LiqFee: return item.Matches(v.text, v.number, v.matchCase) && rights.liqFee;
    default: break;
    }
    return item.Matches(v.text, v.number, v.matchCase);
}

bool TmFilterMatchTrade(const std::map<int, std::unique_ptr<CFilterItem>>& conditions, const CTmTradeRow& row,
                        const CTmCellContext& context, bool report)
{
    // Conditions are joined by "and": the first refusal ends the loop, and an empty map accepts
    // the row.
    for (const auto& [id, item] : conditions) {
        // The map also holds the order twins, which are passed over here. A report has no
        // back-office account filled in, so column 108 can't be judged for it and is left out.
        if (!TmColumns::IsTradeColumn(id) || id == 84 || (report && id == 108)) continue;
        TmFilterValue v;
        if (!TmFilterTradeValue(row, id, context, v)) continue;
        if (!TmFilterPasses(*item, v, context.rights)) return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- the file

namespace TmFilterFile {

// Turns a file's bytes into conditions without touching the filter. Input over MaxBytes gives an
// empty content.
Content Parse(const QByteArray& bytes)
{
    Content content;
    if (bytes.size() > MaxBytes) return content;
    const QStringList lines = DataFile::DecodeLines(bytes, FilterFile::MaxLine);
    std::set<int> seen;
    // The first condition for a column wins, and it claims the twin as well. With lines for 5 and
    // then 52, the 5 marks both ids as seen and the 52 is turned down.
    content.conditions = FilterFile::ReadConditions(lines, [&seen](const FilterFile::Condition& c) {
        if (seen.count(c.ColumnKey)) return false;
        seen.insert(c.ColumnKey);
        if (const int twin = CTmFilter::TwinColumn(c.ColumnKey); twin >= 0) seen.insert(twin);
        return true;
    }, true);
    return content;
}

QStringList Lines(const std::map<int, std::unique_ptr<CFilterItem>>& conditions)
{
    QStringList lines;
    // Written in rising column id, twins included. Parse turns down the second of a pair on
    // reading, and AddCondition makes it again from the first.
    for (const auto& [id, item] : conditions) lines += item->Save(id);
    return lines;
}

} // namespace TmFilterFile

// ---------------------------------------------------------------- the filter

CTmFilter::~CTmFilter() = default;

int CTmFilter::ConditionKind(int columnId)
{
    // The check must come before the lookup; it also lets a missing twin's -1 be passed in and
    // answered with 0.
    if (columnId < 0 || columnId > 238) return 0;
    return TmFilterKindTable().kind[columnId];
}

int CTmFilter::TwinColumn(int columnId)
{
    // Searches both sides of each pair, so callers needn't know whether they hold an order or an
    // execution column.
    for (const auto& [order, trade] : tmFilterTwins) {
        if (order == columnId) return trade;
        if (trade == columnId) return order;
    }
    return -1;
}

// Twins share a list except for side: executions (52) and orders (5) have different side texts and
// so lists 5 and 6. Columns 8, 51 and 207 are of kind 3 too but get 0.
int CTmFilter::ValueList(int columnId)
{
    switch (columnId) {
    case 15: case 55: return 1;
    case 26: case 79: return 2;
    case 16: case 56: return 3;
    case 11: case 62: return 4;
    case 52: return 5;
    case 5: return 6;
    case 17: return 7;
    case 31: case 86: return 8;
    case 88: return 9;
    case 109: case 225: return 10;
    case 112: case 227: return 12;
    default: return 0;
    }
}

// Cuts at the first parenthesis, so "Qty (> 100)" gives "Qty" and a title without one only loses
// its trailing blanks. A column's own title must therefore not contain a parenthesis, or that part
// is lost with the first mark.
QString CTmFilter::PlainTitle(const QString& headerText)
{
    const qsizetype paren = headerText.indexOf(u'(');
    QString title = paren < 0 ? headerText : headerText.left(paren);
    while (!title.isEmpty() && title.back().isSpace()) title.chop(1);
    return title;
}

// Puts the item under its column and a copy under the twin, destroying what either slot held;
// pointers got earlier from Condition for those columns are then dead. The returned pointer stays
// owned by the map.
CFilterItem* CTmFilter::AddCondition(int columnId, std::unique_ptr<CFilterItem> item)
{
    if (!item) return nullptr;
    const int twin = TwinColumn(columnId);
    CFilterItem* copy = nullptr;
    if (twin >= 0) {
        // The copy is made before the item is moved into the map below, after which item is null.
        auto twinItem = std::make_unique<CFilterItem>(*item);
        copy = twinItem.get();
        m_conditions[twin] = std::move(twinItem);
    }
    m_conditions[columnId] = std::move(item);
    return copy;
}

// Assigns into the existing objects, so pointers to them stay valid, unlike with AddCondition. A
// slot still missing on either side is created first.
void CTmFilter::ReplaceCondition(int columnId, const CFilterItem& item)
{
    for (int id : {columnId, TwinColumn(columnId)}) {
        if (id < 0) continue;
        std::unique_ptr<CFilterItem>& slot = m_conditions[id];
        if (!slot) slot = std::make_unique<CFilterItem>();
        *slot = item;
    }
}

// Takes the twin along, so a pair never stays half filtered. A column without a condition is no
// error.
void CTmFilter::RemoveCondition(int columnId)
{
    m_conditions.erase(columnId);
    if (const int twin = TwinColumn(columnId); twin >= 0) m_conditions.erase(twin);
}

void CTmFilter::ClearConditions() { m_conditions.clear(); }

CFilterItem* CTmFilter::Condition(int columnId) const
{
    // Uses find because indexing would insert a null item, which the matching loops would then
    // dereference.
    const auto it = m_conditions.find(columnId);
    return it == m_conditions.end() ? nullptr : it->second.get();
}

bool CTmFilter::MatchOrderRow(CTmOrderRow& row) const
{
    // A row without an order record is refused and marked not visible.
    bool pass = row.Order != nullptr;
    // Legs of a complex order are not tested and pass whatever the conditions are.
    if (pass && !TmIsComplexLeg(*row.Order)) {
        for (const auto& [id, item] : m_conditions) {
            TmFilterValue v;
            // Execution columns and columns without an order value are skipped, so they never hide
            // an order.
            if (!TmColumns::IsOrderColumn(id) || !TmFilterOrderValue(row, id, m_context, v)) continue;
            if (!TmFilterPasses(*item, v, m_context.rights)) {
                pass = false;
                break;
            }
        }
    }
    row.Visible = pass;
    return pass;
}

bool CTmFilter::MatchTradeRow(CTmTradeRow& row) const
{
    // The null test must stay first, since the matching code dereferences row.Trade.
    const bool pass = row.Trade && TmFilterMatchTrade(m_conditions, row, m_context, false);
    row.Visible = pass;
    return pass;
}

bool CTmFilter::MatchExecution(const CTradeUpdateMsg& msg) const
{
    // With no conditions every report passes, and the work of building a row is spared.
    if (m_conditions.empty()) return true;
    CTradeUpdateItem trade;
    msg.FillItem(trade);
    // A temporary row that points at the local trade and lives for this call only. The amount is
    // worked out here, so 200 at 12.5 gives 2500.
    CTmTradeRow row;
    row.Trade = &trade;
    row.Amount = double(trade.m_Qty) * trade.m_ExecPrice;
    // With no lookup set or no account found, both groups keep their defaults and conditions on
    // them test those.
    if (const CAcctItem* account = m_accounts ? m_accounts(trade.m_Acct) : nullptr) {
        row.Group = account->m_GroupId;
        row.BoGroup = account->m_BoGroupId;
    }
    return TmFilterMatchTrade(m_conditions, row, m_context, true);
}

QString CTmFilter::FileNameOnly(const QString& path)
{
    // Either separator counts, whichever comes last. With none the maximum is -1, and mid(0)
    // returns the whole path.
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(slash + 1);
}

// Replaces the whole filter by a file's. Nothing changes until the file has been opened, so a
// failed load keeps the old conditions, name and marks. It doesn't ask about unsaved changes;
// callers who want that run QuerySave first.
CTmFilter::LoadResult CTmFilter::LoadFile(const QString& path)
{
    if (path.isEmpty()) return LoadResult::NoPath;
    QFile file;
    if (RegularFile::OpenForReading(path, file) != RegularFile::Opened::Yes || file.size() > TmFilterFile::MaxBytes) {
        if (m_host) m_host->ShowFileError(path);
        return LoadResult::CannotOpen;
    }
    // Reads one byte past the limit so that Parse can still tell when a file has grown since the
    // size was checked.
    const TmFilterFile::Content content = TmFilterFile::Parse(file.read(TmFilterFile::MaxBytes + 1));
    FileName = path;
    LastFileName = path;
    if (m_host) m_host->SetFilterTitle(FileNameOnly(path));
    ClearHeaderMarks();
    ClearConditions();
    // AddCondition fills in the twins, which Parse has kept out of the list when their partner
    // came first.
    for (const FilterFile::Condition& c : content.conditions)
        AddCondition(c.ColumnKey, std::make_unique<CFilterItem>(c.Item));
    MarkFilteredHeaders();
    Modified = false;
    if (m_host) m_host->RefreshRows();
    return LoadResult::Loaded;
}

// The name, the title and Modified change only after the lines are written. A failure, an empty
// path included, is shown through the host and leaves them as they were.
bool CTmFilter::SaveFile(const QString& path)
{
    if (path.isEmpty() || !DataFile::WriteLines(path, TmFilterFile::Lines(m_conditions))) {
        if (m_host) m_host->ShowFileError(path);
        return false;
    }
    FileName = path;
    if (m_host) m_host->SetFilterTitle(FileNameOnly(path));
    Modified = false;
    return true;
}

// Settles unsaved changes before the filter is dropped or replaced. The result is false only when
// the user cancels. A missing host counts as the answer No.
bool CTmFilter::QuerySave(bool allowCancel, bool ask)
{
    if (!Modified) return true;
    if (!FileName.isEmpty()) {
        // With a file name known and ask false, the changes are written without a question. A
        // filter that has no name yet is asked about below in either case.
        if (!ask) {
            SaveFile(FileName);
            return true;
        }
        const CTmFilterHost::Answer a =
            m_host ? m_host->AskSave(ResFormat(LoadResString(MonitorIds::IdsTmSaveChanges), FileNameOnly(FileName)), allowCancel)
                   : CTmFilterHost::No;
        if (a == CTmFilterHost::Cancel) return false;
        if (a == CTmFilterHost::Yes) SaveFile(FileName);
        return true;
    }
    // Neither a file nor a condition means there is nothing to save, so no question is put.
    if (m_conditions.empty()) return true;
    const CTmFilterHost::Answer a =
        m_host ? m_host->AskSave(LoadResString(MonitorIds::IdsTmSaveFilters), allowCancel) : CTmFilterHost::No;
    if (a == CTmFilterHost::Cancel) return false;
    if (a == CTmFilterHost::Yes) SaveFiltersAs();
    return true;
}

void CTmFilter::SaveFilters()
{
    if (!FileName.isEmpty())
        SaveFile(FileName);
    else
        SaveFiltersAs();
}

void CTmFilter::SaveFiltersAs()
{
    if (!m_host) return;
    const QString path = m_host->AskSavePath(FileName.isEmpty() ? QStringLiteral(".\\Filters\\.ftr") : FileName);
    // A cancelled dialog gives an empty path, which must not reach SaveFile because that would
    // show a file error.
    if (!path.isEmpty()) SaveFile(path);
}

void CTmFilter::RemoveAllFilters()
{
    // Must run first, while the name and the conditions it may save still exist. Cancel leaves the
    // filter as it is.
    if (!QuerySave(true, true)) return;
    FileName.clear();
    if (m_host) m_host->SetFilterTitle({});
    ClearHeaderMarks();
    ClearConditions();
    if (m_host) m_host->RefreshRows();
    // With no name and no conditions left, QuerySave still returns true without asking.
    // LastFileName is kept, which lets ToggleFilter load the file again.
    Modified = true;
}

void CTmFilter::RemoveFilterAt(int position)
{
    if (!m_host) return;
    // The column is noted first and removed after the loop, since erasing inside it would
    // invalidate the iterator.
    int columnId = -1;
    for (const auto& [id, item] : m_conditions)
        if (m_host->ColumnPosOf(id) == position) columnId = id;
    // Columns outside the header have a negative position, so a negative argument could match one
    // of them and is refused here.
    if (columnId < 0 || position < 0) return;
    RemoveCondition(columnId);
    m_host->SetHeaderText(position, PlainTitle(m_host->HeaderText(position)));
    m_host->SetHeaderFiltered(position, false);
    m_host->RefreshRows();
    Modified = true;
    // Once the last condition is gone the filter lets go of its file, so a later QuerySave won't
    // overwrite that file with an empty filter.
    if (m_conditions.empty()) {
        FileName.clear();
        m_host->SetFilterTitle({});
    }
}

// A file name counts as "on". Switching off passes through QuerySave and can be cancelled;
// switching on before any file was loaded gives NoPath and changes nothing.
void CTmFilter::ToggleFilter()
{
    if (!FileName.isEmpty())
        RemoveAllFilters();
    else
        LoadFile(LastFileName);
}

void CTmFilter::PutCondition(int columnId, const CFilterItem& item)
{
    // Columns of kind 0 are refused here, since AddCondition and ReplaceCondition don't check the
    // kind themselves.
    if (ConditionKind(columnId) == 0) return;
    if (Condition(columnId))
        ReplaceCondition(columnId, item);
    else
        AddCondition(columnId, std::make_unique<CFilterItem>(item));
    // The mark goes on the given column only, while the condition is also stored for its twin.
    MarkColumn(columnId, item);
    Modified = true;
    if (m_host) m_host->RefreshRows();
}

namespace {

// The cell's text as a number: grouping separators left out, "(x)" negative.
double TmFilterCellNumber(QString text)
{
    bool negative = false;
    // The parentheses are taken off before parsing and the sign is put back after: "(1,250)" is
    // read as 1250 and returned as -1250.
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    const double n = ParseShownNumber(text.trimmed());
    return negative ? -n : n;
}

// Fills the item from a cell's text and a stamp. On false the item is left untouched; on true
// earlier contents are gone, as Reset runs before anything is set.
bool TmFilterFromCell(int columnId, const QString& text, const QString& stamp, CFilterItem& item)
{
    const int kind = CTmFilter::ConditionKind(columnId);
    if (text.isEmpty() || kind == 0) return false;
    item.Reset();
    item.Kind = kind;
    item.Text = text;
    item.Date = stamp.left(8);
    item.Time = stamp.mid(8, 6);
    if (kind == CFilterItem::KindNumber) item.Number = TmFilterCellNumber(text);
    if (kind == CFilterItem::KindValueSet) item.AddValue(text);
    // A text other than the resource's "yes" counts as 0, so the cell must be shown with that same
    // resource text.
    if (kind == CFilterItem::KindYesNo) item.YesNo = text == LoadResString(IDS_FILTER_YES) ? 1 : 0;
    return true;
}

} // namespace

bool CTmFilter::ConditionFromOrderCell(const CTmOrderRow& row, int columnId, const CTmCellContext& context,
                                       CFilterItem& item)
{
    if (!row.Order) return false;
    QString text = TmCells::OrderCellText(row, columnId, context);
    // The filter compares full side texts, so a shortened one would never match its own row. An
    // empty cell stays empty and is refused further down.
    if (columnId == 5 && context.abbrevSide && !text.isEmpty()) text = GetSideText(char16_t(uchar(row.Order->m_Side)));
    // Takes the text that TmFilterOrderValue compares for column 9, with the same precision, so
    // the condition matches the row it came from.
    if (columnId == 9) text = TradeListTexts::OrderPriceText(*row.Order, context.pricePrecision);
    if (columnId == 11) text = TifCodeOfShown(text);
    // Column 20 is filtered on the update time, so its condition must take its date and time from
    // there as well.
    const QString& stamp = columnId == 20 ? row.Order->m_UpdateTime : row.Order->m_OrderTime;
    return TmFilterFromCell(columnId, text, stamp, item);
}

bool CTmFilter::ConditionFromTradeCell(const CTmTradeRow& row, int columnId, const CTmCellContext& context,
                                       CFilterItem& item)
{
    if (!row.Trade) return false;
    QString text = TmCells::TradeCellText(row, columnId, context);
    // As for orders, but with the execution side texts that column 52 is compared with.
    if (columnId == 52 && context.abbrevSide && !text.isEmpty())
        text = GetExecSideText(char16_t(uchar(row.Trade->m_Side)));
    if (columnId == 61) text = TradeListTexts::TradePriceText(*row.Trade, context.pricePrecision);
    if (columnId == 62) text = TifCodeOfShown(text);
    const QString& stamp = columnId == 50 || columnId == 71 ? row.Trade->m_UpdateTime : row.Trade->m_OrderTime;
    return TmFilterFromCell(columnId, text, stamp, item);
}

void CTmFilter::MarkColumn(int columnId, const CFilterItem& item)
{
    if (!m_host) return;
    const int position = m_host->ColumnPosOf(columnId);
    // A column outside the header, often the twin, has no title to mark; its condition still
    // holds.
    if (position < 0) return;
    // The old description is cut off first, so repeated marking doesn't pile descriptions up.
    m_host->SetHeaderText(position, PlainTitle(m_host->HeaderText(position)) + u' ' + item.GetDescription());
    m_host->SetHeaderFiltered(position, true);
}

void CTmFilter::ClearHeaderMarks()
{
    if (!m_host) return;
    // Goes through the header's positions, not the conditions, so marks are cleared even when the
    // conditions have already changed.
    for (int position = 0; position < m_host->HeaderCount(); ++position) {
        m_host->SetHeaderText(position, PlainTitle(m_host->HeaderText(position)));
        m_host->SetHeaderFiltered(position, false);
    }
}

void CTmFilter::MarkFilteredHeaders()
{
    // Twins are tried too; MarkColumn passes over those the header doesn't have.
    for (const auto& [id, item] : m_conditions) MarkColumn(id, *item);
}
