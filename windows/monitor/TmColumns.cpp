/*
 * Holds the fixed catalogue of the monitor's order and execution columns, and the layout that
 * selects, orders, sizes and sorts them for each tab. An index built from the table on first use
 * answers lookups by column id and by sort code. The layout stores four column sets; Build filters
 * one by tab kind and rights into the visible columns, and Capture writes the user's order and
 * widths back to it. Sorting is held as a code per tab and as a position with a direction.
 * Positions belong to the latest Build, so they have to be derived from the code again after each
 * one.
 */
#include "windows/monitor/TmColumns.h"

#include "platform/Resources.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/global/StationRights.h"
#include "windows/monitor/TmListIds.h"

namespace {

// Shorthands that keep each row of the table on one line.
constexpr auto L = CTmColumnInfo::Left;
constexpr auto R = CTmColumnInfo::Right;
constexpr auto C = CTmColumnInfo::Center;

// Order columns, then execution columns: id, text id, title, alignment, right, ascending sort code.
constexpr CTmColumnInfo tmColumnsTable[] = {
    {1, 2679, "Time", L, CTmColumnInfo::NoRight, 1},
    {2, 2730, "Trader", L, CTmColumnInfo::NoRight, 51},
    {3, 2734, "Seq #", R, CTmColumnInfo::NoRight, 23},
    {4, 2735, "Cl Ord ID", L, CTmColumnInfo::NoRight, 25},
    {5, 2723, "Side", L, CTmColumnInfo::NoRight, 5},
    {6, 2724, "Qty", R, CTmColumnInfo::NoRight, 27},
    {7, 2725, "Lvs Qty", R, CTmColumnInfo::NoRight, 29},
    {8, 2619, "Sym", L, CTmColumnInfo::NoRight, 3},
    {9, 2781, "Price", R, CTmColumnInfo::NoRight, 7},
    {10, 3805, "Urstpd Prc", R, CTmColumnInfo::NoRight, 31},
    {11, 2739, "Tif", L, CTmColumnInfo::NoRight, 33},
    {12, 3806, "AON", L, CTmColumnInfo::NoRight, 35},
    {13, 3807, "DNR", L, CTmColumnInfo::NoRight, 37},
    {14, 3808, "DNI", L, CTmColumnInfo::NoRight, 39},
    {15, 2729, "Acct", L, CTmColumnInfo::NoRight, 11},
    {16, 2728, "Dest", L, CTmColumnInfo::NoRight, 13},
    {17, 2722, "Status", L, CTmColumnInfo::NoRight, 15},
    {18, 2727, "Exe Qty", R, CTmColumnInfo::NoRight, 41},
    {19, 2740, "Avg Exe Prc", R, CTmColumnInfo::NoRight, 43},
    {20, 2741, "Updated", L, CTmColumnInfo::NoRight, 45},
    {21, 2742, "Rec ID", R, CTmColumnInfo::NoRight, 47},
    {22, 2733, "Exe Bkr", L, CTmColumnInfo::BackOffice, 49},
    {23, 2738, "Source", L, CTmColumnInfo::NoRight, 53},
    {24, 2736, "Exch Cl Ord ID", L, CTmColumnInfo::NoRight, 55},
    {25, 2737, "Exch Ord ID", L, CTmColumnInfo::NoRight, 57},
    {26, 2731, "Group", L, CTmColumnInfo::BackOffice, 59},
    {27, 2732, "Date", L, CTmColumnInfo::NoRight, 17},
    {28, 2721, "Cxl", C, CTmColumnInfo::NoRight, 0},
    {29, 2743, "Display", R, CTmColumnInfo::NoRight, 77},
    {30, 3810, "Refresh", R, CTmColumnInfo::NoRight, 79},
    {31, 6647, "Comm", L, CTmColumnInfo::NoRight, 81},
    {32, 2745, "Creator", L, CTmColumnInfo::NoRight, 85},
    {33, 3811, "Strategy", L, CTmColumnInfo::NoRight, 89},
    {34, 3812, "Start", L, CTmColumnInfo::NoRight, 91},
    {35, 3813, "End", L, CTmColumnInfo::NoRight, 93},
    {36, 3814, "Duration", R, CTmColumnInfo::NoRight, 95},
    {37, 3815, "Max%Vol", R, CTmColumnInfo::NoRight, 97},
    {38, 3816, "Min%Vol", R, CTmColumnInfo::NoRight, 99},
    {39, 3817, "Agg", R, CTmColumnInfo::NoRight, 101},
    {40, 3818, "%/Slice", R, CTmColumnInfo::NoRight, 103},
    {41, 3819, "Ping Int", R, CTmColumnInfo::NoRight, 105},
    {42, 2746, "Batch ID", L, CTmColumnInfo::NoRight, 107},
    {43, 3820, "Refresh Int", R, CTmColumnInfo::NoRight, 109},
    {44, 3821, "Premium", R, CTmColumnInfo::NoRight, 111},
    {45, 3822, "Ratio", R, CTmColumnInfo::NoRight, 113},
    {46, 3823, "Cash Comp", R, CTmColumnInfo::NoRight, 115},
    {47, 3824, "Pair ID", L, CTmColumnInfo::NoRight, 117},
    {48, 3825, "Alloc ID", R, CTmColumnInfo::NoRight, 119},
    {49, 3826, "Price Tol", R, CTmColumnInfo::NoRight, 121},
    {200, 3827, "Trail ID", R, CTmColumnInfo::NoRight, 123},
    {201, 3828, "Attrib", L, CTmColumnInfo::NoRight, 0},
    {202, 2714, "T-STP", L, CTmColumnInfo::NoRight, 0},
    {203, 6098, "Locate Bkr", L, CTmColumnInfo::BackOffice, 127},
    {204, 3829, "Expiration", L, CTmColumnInfo::NoRight, 129},
    {205, 3831, "Strike", R, CTmColumnInfo::NoRight, 133},
    {206, 3832, "Call/Put", C, CTmColumnInfo::NoRight, 135},
    {207, 3830, "Underlying", L, CTmColumnInfo::NoRight, 131},
    {208, 3833, "Open/Close", C, CTmColumnInfo::NoRight, 137},
    {209, 3834, "Cover/Un", C, CTmColumnInfo::NoRight, 139},
    {210, 2747, "Rcvd Time", L, CTmColumnInfo::NoRight, 141},
    {211, 3563, "Currency", L, CTmColumnInfo::NoRight, 143},
    {212, 3835, "Sett Cur", L, CTmColumnInfo::NoRight, 145},
    {213, 3836, "FutSettDate", L, CTmColumnInfo::NoRight, 147},
    {214, 3837, "Routing Code", L, CTmColumnInfo::BackOffice, 151},
    {215, 3839, "Basket Name", L, CTmColumnInfo::NoRight, 153},
    {216, 3840, "Basket ID", R, CTmColumnInfo::NoRight, 155},
    {217, 3761, "Bo Acct", L, CTmColumnInfo::BackOffice, 157},
    {218, 3841, "Risk Factor", L, CTmColumnInfo::NoRight, 159},
    {219, 3842, "$Real", R, CTmColumnInfo::NoRight, 161},
    {220, 3843, "OCO ID", R, CTmColumnInfo::NoRight, 163},
    {221, 3838, "Sender PID", L, CTmColumnInfo::BackOffice, 165},
    {222, 3809, "Exch Ord ID 2", L, CTmColumnInfo::NoRight, 167},
    {223, 3844, "Min Qty", R, CTmColumnInfo::NoRight, 169},
    {224, 4776, "User", L, CTmColumnInfo::NoRight, 171},
    {225, 7080, "BO Group", L, CTmColumnInfo::BackOffice, 173},
    {226, 7384, "Sol", C, CTmColumnInfo::NoRight, 175},
    {227, 4593, "Inst", L, CTmColumnInfo::NoRight, 179},
    {228, 0, "Settle Date", L, CTmColumnInfo::NoRight, 185},
    {229, 4736, "MOC", C, CTmColumnInfo::NoRight, 187},
    {230, 4785, "Target % Vol", R, CTmColumnInfo::NoRight, 189},
    {231, 0, "Min XQty", R, CTmColumnInfo::NoRight, 191},
    {232, 0, "Speed Price", R, CTmColumnInfo::NoRight, 193},
    {233, 0, "Speed Target", R, CTmColumnInfo::NoRight, 195},
    {234, 0, "GetDone Price", R, CTmColumnInfo::NoRight, 197},
    {235, 0, "Mode", L, CTmColumnInfo::NoRight, 199},
    {236, 0, "Scaling", L, CTmColumnInfo::NoRight, 201},
    {237, 0, "XLmt Price", L, CTmColumnInfo::NoRight, 203},
    {238, 0, "MOO", C, CTmColumnInfo::NoRight, 205},
    {50, 2679, "Time", L, CTmColumnInfo::NoRight, 1},
    {51, 2619, "Sym", L, CTmColumnInfo::NoRight, 3},
    {52, 2723, "Side", L, CTmColumnInfo::NoRight, 5},
    {53, 2724, "Qty", R, CTmColumnInfo::NoRight, 27},
    {54, 3845, "Exe Price", R, CTmColumnInfo::NoRight, 9},
    {55, 2729, "Acct", L, CTmColumnInfo::NoRight, 11},
    {56, 2728, "Dest", L, CTmColumnInfo::NoRight, 13},
    {57, 2730, "Trader", L, CTmColumnInfo::NoRight, 51},
    {58, 2734, "Seq #", R, CTmColumnInfo::NoRight, 23},
    {59, 2735, "Cl Ord ID", L, CTmColumnInfo::NoRight, 25},
    {60, 2725, "Lvs Qty", R, CTmColumnInfo::NoRight, 29},
    {61, 2781, "Price", R, CTmColumnInfo::NoRight, 7},
    {62, 2739, "Tif", L, CTmColumnInfo::NoRight, 33},
    {63, 3806, "AON", L, CTmColumnInfo::NoRight, 35},
    {64, 3807, "DNR", L, CTmColumnInfo::NoRight, 37},
    {65, 3808, "DNI", L, CTmColumnInfo::NoRight, 39},
    {66, 3846, "Acct Type", L, CTmColumnInfo::NoRight, 73},
    {67, 3847, "Specialist", L, CTmColumnInfo::NoRight, 61},
    {68, 3848, "Contra", L, CTmColumnInfo::BackOffice, 63},
    {69, 2738, "Source", L, CTmColumnInfo::NoRight, 53},
    {70, 3849, "Poss Dupe", L, CTmColumnInfo::NoRight, 65},
    {71, 2741, "Updated", L, CTmColumnInfo::NoRight, 45},
    {72, 3850, "Ord Rec ID", R, CTmColumnInfo::NoRight, 67},
    {73, 2742, "Rec ID", R, CTmColumnInfo::NoRight, 47},
    {74, 2732, "Date", L, CTmColumnInfo::NoRight, 17},
    {75, 2733, "Exe Bkr", L, CTmColumnInfo::BackOffice, 49},
    {76, 2736, "Exch Cl Ord ID", L, CTmColumnInfo::NoRight, 55},
    {77, 2737, "Exch Ord ID", L, CTmColumnInfo::NoRight, 57},
    {78, 3553, "Clear", L, CTmColumnInfo::NoRight, 71},
    {79, 2731, "Group", L, CTmColumnInfo::BackOffice, 59},
    {80, 3851, "Exch Exec ID", L, CTmColumnInfo::NoRight, 69},
    {81, 3852, "Order Date", L, CTmColumnInfo::NoRight, 19},
    {82, 3853, "Order Time", L, CTmColumnInfo::NoRight, 21},
    {83, 3854, "ECN Fee", L, CTmColumnInfo::NoRight, 75},
    {84, 3828, "Attrib", L, CTmColumnInfo::NoRight, 0},
    {85, 3855, "Cvr Qty", R, CTmColumnInfo::NoRight, 83},
    {86, 6647, "Comm", L, CTmColumnInfo::NoRight, 81},
    {87, 2745, "Creator", L, CTmColumnInfo::NoRight, 85},
    {88, 3856, "Liq", L, CTmColumnInfo::BackOffice, 87},
    {89, 2746, "Batch ID", L, CTmColumnInfo::NoRight, 107},
    {90, 3811, "Strategy", L, CTmColumnInfo::NoRight, 89},
    {91, 3825, "Alloc ID", R, CTmColumnInfo::NoRight, 119},
    {92, 3857, "Acronym", L, CTmColumnInfo::NoRight, 125},
    {93, 6098, "Locate Bkr", L, CTmColumnInfo::BackOffice, 127},
    {94, 3829, "Expiration", L, CTmColumnInfo::NoRight, 129},
    {95, 3831, "Strike", R, CTmColumnInfo::NoRight, 133},
    {96, 3832, "Call/Put", C, CTmColumnInfo::NoRight, 135},
    {97, 3830, "Underlying", L, CTmColumnInfo::NoRight, 131},
    {98, 3833, "Open/Close", C, CTmColumnInfo::NoRight, 137},
    {99, 3834, "Cover/Un", C, CTmColumnInfo::NoRight, 139},
    {100, 3563, "Currency", L, CTmColumnInfo::NoRight, 143},
    {101, 3835, "Sett Cur", L, CTmColumnInfo::NoRight, 145},
    {102, 3836, "FutSettDate", L, CTmColumnInfo::NoRight, 147},
    {103, 3858, "SettCurrAmt", R, CTmColumnInfo::NoRight, 149},
    {104, 3837, "Routing Code", L, CTmColumnInfo::BackOffice, 151},
    {105, 3839, "Basket Name", L, CTmColumnInfo::NoRight, 153},
    {106, 3840, "Basket ID", R, CTmColumnInfo::NoRight, 155},
    {107, 3809, "Exch Ord ID 2", L, CTmColumnInfo::NoRight, 167},
    {108, 3761, "Bo Acct", L, CTmColumnInfo::BackOffice, 157},
    {109, 7080, "BO Group", L, CTmColumnInfo::BackOffice, 173},
    {110, 7384, "Sol", C, CTmColumnInfo::NoRight, 175},
    {111, 7426, "Last Mkt", L, CTmColumnInfo::NoRight, 177},
    {112, 4593, "Inst", L, CTmColumnInfo::NoRight, 179},
    {113, 7463, "Liq Flag", L, CTmColumnInfo::LiqFlag, 181},
    {114, 7464, "Liq Fee", R, CTmColumnInfo::LiqFee, 183},
};

// The highest id in the table. It sizes both the id index and the layout's position list, and
// IsOrderColumn repeats the same bound, so a column with a higher id needs both places changed;
// the index is written without a range check.
constexpr int tmColumnsMaxId = 238;

// Lookup tables over the column table. Ids that the table lacks (0 and 115 to 199) stay null in
// byId.
struct TmColumnsIndex {
    std::array<const CTmColumnInfo*, tmColumnsMaxId + 1> byId{};
    // By sort pair k (1 to 103): the order and the execution column.
    std::array<int, 104> orderOfPair{};
    // Kept apart from the order side because both kinds share the sort codes: code 1 is column 1
    // on an order tab and column 50 on an execution tab.
    std::array<int, 104> tradeOfPair{};
    TmColumnsIndex()
    {
        // -1 marks a pair that has no column of that kind. Pair 5 (code 9), for example, exists
        // only for executions, as column 54.
        orderOfPair.fill(-1);
        tradeOfPair.fill(-1);
        for (const CTmColumnInfo& c : tmColumnsTable) {
            byId[size_t(c.id)] = &c;
            // Code 0 marks a column that cannot be sorted, such as "Cxl" or "Attrib". It can still
            // be found by id, which is why byId is set first.
            if (c.sortCode <= 0) continue;
            // An odd code and the even one after it fall into one pair: (15 + 1) / 2 and (16 + 1)
            // / 2 are both 8. The highest code in the table, 205, gives 103, the last slot of the
            // arrays. If two columns of one kind had the same code, the later row would win.
            const int k = (c.sortCode + 1) / 2;
            (TmColumns::IsOrderColumn(c.id) ? orderOfPair : tradeOfPair)[size_t(k)] = c.id;
        }
    }
};

// The index is built on the first call, so a layout constructed during static initialisation
// elsewhere can already use it. Its pointers stay valid because the table has static storage.
const TmColumnsIndex& TmColumnsIdx()
{
    static const TmColumnsIndex index;
    return index;
}

} // namespace

namespace TmColumns {

// Order ids lie in two ranges, with the execution ids 50 to 114 between them. A title may occur in
// both kinds, but an id belongs to one kind only, and Build relies on that to keep order columns
// off execution tabs.
bool IsOrderColumn(int id)
{
    return (id >= 1 && id <= 49) || (id >= 200 && id <= 238);
}

bool IsTradeColumn(int id)
{
    return id >= 50 && id <= 114;
}

// Returns null for an id out of range, including the -1 of the lead and trailing columns, so a
// result of ColumnIdAt can be passed straight in and only the pointer needs checking.
const CTmColumnInfo* Find(int id)
{
    if (id < 0 || id > tmColumnsMaxId) return nullptr;
    return TmColumnsIdx().byId[size_t(id)];
}

// Both directions of a sort give the same column: code 27 or 28 is pair 14, which is "Qty", id 6
// on an order tab and id 53 on an execution tab. The bound 206 is the descending code of pair 103.
// Code 0, meaning no sort, gives -1, as does a pair without a column of the wanted kind.
int ColumnOfSortCode(int code, bool orderTab)
{
    if (code < 1 || code > 206) return -1;
    const size_t k = size_t((code + 1) / 2);
    return orderTab ? TmColumnsIdx().orderOfPair[k] : TmColumnsIdx().tradeOfPair[k];
}

// A column that needs no right falls to the default and is allowed.
bool Rights::Allows(CTmColumnInfo::Permit permit) const
{
    switch (permit) {
    case CTmColumnInfo::BackOffice: return backOffice;
    case CTmColumnInfo::LiqFlag: return liqFlag;
    case CTmColumnInfo::LiqFee: return liqFee;
    default: return true;
    }
}

namespace {
// The list's own text of each title, in both languages.
constexpr std::pair<const char*, UINT> tmColumnTitleTexts[] = {
    {"$Real", TmListIds::IdsTmColDollarReal},
    {"%/Slice", TmListIds::IdsTmColPctSlice},
    {"AON", TmListIds::IdsTmColAON},
    {"Acct", TmListIds::IdsTmColAcct},
    {"Acct Type", TmListIds::IdsTmColAcctType},
    {"Acronym", TmListIds::IdsTmColAcronym},
    {"Agg", TmListIds::IdsTmColAgg},
    {"Alloc ID", TmListIds::IdsTmColAllocID},
    {"Attrib", TmListIds::IdsTmColAttrib},
    {"Avg Exe Prc", TmListIds::IdsTmColAvgExePrc},
    {"BO Group", TmListIds::IdsTmColBOGroup},
    {"Basket ID", TmListIds::IdsTmColBasketID},
    {"Basket Name", TmListIds::IdsTmColBasketName},
    {"Batch ID", TmListIds::IdsTmColBatchID},
    {"Bo Acct", TmListIds::IdsTmColBoAcct},
    {"Call/Put", TmListIds::IdsTmColCallPut},
    {"Cash Comp", TmListIds::IdsTmColCashComp},
    {"Cl Ord ID", TmListIds::IdsTmColClOrdID},
    {"Clear", TmListIds::IdsTmColClear},
    {"Comm", TmListIds::IdsTmColComm},
    {"Contra", TmListIds::IdsTmColContra},
    {"Cover/Un", TmListIds::IdsTmColCoverUn},
    {"Creator", TmListIds::IdsTmColCreator},
    {"Currency", TmListIds::IdsTmColCurrency},
    {"Cvr Qty", TmListIds::IdsTmColCvrQty},
    {"Cxl", TmListIds::IdsTmColCxl},
    {"DNI", TmListIds::IdsTmColDNI},
    {"DNR", TmListIds::IdsTmColDNR},
    {"Date", TmListIds::IdsTmColDate},
    {"Dest", TmListIds::IdsTmColDest},
    {"Display", TmListIds::IdsTmColDisplay},
    {"Duration", TmListIds::IdsTmColDuration},
    {"ECN Fee", TmListIds::IdsTmColECNFee},
    {"End", TmListIds::IdsTmColEnd},
    {"Exch Cl Ord ID", TmListIds::IdsTmColExchClOrdID},
    {"Exch Exec ID", TmListIds::IdsTmColExchExecID},
    {"Exch Ord ID", TmListIds::IdsTmColExchOrdID},
    {"Exch Ord ID 2", TmListIds::IdsTmColExchOrdID2},
    {"Exe Bkr", TmListIds::IdsTmColExeBkr},
    {"Exe Price", TmListIds::IdsTmColExePrice},
    {"Exe Qty", TmListIds::IdsTmColExeQty},
    {"Expiration", TmListIds::IdsTmColExpiration},
    {"FutSettDate", TmListIds::IdsTmColFutSettDate},
    {"GetDone Price", TmListIds::IdsTmColGetDonePrice},
    {"Group", TmListIds::IdsTmColGroup},
    {"Inst", TmListIds::IdsTmColInst},
    {"Last Mkt", TmListIds::IdsTmColLastMkt},
    {"Liq", TmListIds::IdsTmColLiq},
    {"Liq Fee", TmListIds::IdsTmColLiqFee},
    {"Liq Flag", TmListIds::IdsTmColLiqFlag},
    {"Locate Bkr", TmListIds::IdsTmColLocateBkr},
    {"Lvs Qty", TmListIds::IdsTmColLvsQty},
    {"MOC", TmListIds::IdsTmColMOC},
    {"MOO", TmListIds::IdsTmColMOO},
    {"Max%Vol", TmListIds::IdsTmColMaxPctVol},
    {"Min Qty", TmListIds::IdsTmColMinQty},
    {"Min XQty", TmListIds::IdsTmColMinXQty},
    {"Min%Vol", TmListIds::IdsTmColMinPctVol},
    {"Mode", TmListIds::IdsTmColMode},
    {"OCO ID", TmListIds::IdsTmColOCOID},
    {"Open/Close", TmListIds::IdsTmColOpenClose},
    {"Ord Rec ID", TmListIds::IdsTmColOrdRecID},
    {"Order Date", TmListIds::IdsTmColOrderDate},
    {"Order Time", TmListIds::IdsTmColOrderTime},
    {"Pair ID", TmListIds::IdsTmColPairID},
    {"Ping Int", TmListIds::IdsTmColPingInt},
    {"Poss Dupe", TmListIds::IdsTmColPossDupe},
    {"Premium", TmListIds::IdsTmColPremium},
    {"Price", TmListIds::IdsTmColPrice},
    {"Price Tol", TmListIds::IdsTmColPriceTol},
    {"Qty", TmListIds::IdsTmColQty},
    {"Ratio", TmListIds::IdsTmColRatio},
    {"Rcvd Time", TmListIds::IdsTmColRcvdTime},
    {"Rec ID", TmListIds::IdsTmColRecID},
    {"Refresh", TmListIds::IdsTmColRefresh},
    {"Refresh Int", TmListIds::IdsTmColRefreshInt},
    {"Risk Factor", TmListIds::IdsTmColRiskFactor},
    {"Routing Code", TmListIds::IdsTmColRoutingCode},
    {"Scaling", TmListIds::IdsTmColScaling},
    {"Sender PID", TmListIds::IdsTmColSenderPID},
    {"Seq #", TmListIds::IdsTmColSeqNo},
    {"Sett Cur", TmListIds::IdsTmColSettCur},
    {"SettCurrAmt", TmListIds::IdsTmColSettCurrAmt},
    {"Settle Date", TmListIds::IdsTmColSettleDate},
    {"Side", TmListIds::IdsTmColSide},
    {"Sol", TmListIds::IdsTmColSol},
    {"Source", TmListIds::IdsTmColSource},
    {"Specialist", TmListIds::IdsTmColSpecialist},
    {"Speed Price", TmListIds::IdsTmColSpeedPrice},
    {"Speed Target", TmListIds::IdsTmColSpeedTarget},
    {"Start", TmListIds::IdsTmColStart},
    {"Status", TmListIds::IdsTmColStatus},
    {"Strategy", TmListIds::IdsTmColStrategy},
    {"Strike", TmListIds::IdsTmColStrike},
    {"Sym", TmListIds::IdsTmColSym},
    {"T-STP", TmListIds::IdsTmColTSTP},
    {"Target % Vol", TmListIds::IdsTmColTargetPctVol},
    {"Tif", TmListIds::IdsTmColTif},
    {"Time", TmListIds::IdsTmColTime},
    {"Trader", TmListIds::IdsTmColTrader},
    {"Trail ID", TmListIds::IdsTmColTrailID},
    {"Underlying", TmListIds::IdsTmColUnderlying},
    {"Updated", TmListIds::IdsTmColUpdated},
    {"Urstpd Prc", TmListIds::IdsTmColUrstpdPrc},
    {"User", TmListIds::IdsTmColUser},
    {"XLmt Price", TmListIds::IdsTmColXLmtPrice},
};
} // namespace

// Tries the list's own text first, then the column's general text id, and last the English title
// built into the table, so a header is not left blank when a resource is missing. The search goes
// by exact title, case included, so columns that share a title, such as ids 6 and 53 ("Qty"),
// share one entry. A retitled column needs its entry in the list above changed too, or it skips
// the first step.
QString Title(const CTmColumnInfo& info)
{
    for (const auto& [title, id] : tmColumnTitleTexts)
        if (std::strcmp(title, info.title) == 0) {
            const QString text = LoadResString(id);
            // An empty text does not end the search; it falls through to the general text id
            // below.
            if (!text.isEmpty()) return text;
        }
    // Some columns, such as "Settle Date", have text id 0, which means there is no general text to
    // load.
    const QString text = info.textId ? LoadResString(quint32(info.textId)) : QString();
    return text.isEmpty() ? QString::fromLatin1(info.title) : text;
}

// Reads the rights from the station's feature words: bit 24 of word 0 and bits 16 and 17 of word
// 3. The result is a copy made at the time of the call, so a later change of rights reaches the
// columns only through a new call and a new Build.
Rights StationColumnRights()
{
    const quint32* words = StationRights().m_stationCfg.m_features;
    Rights r;
    r.backOffice = (words[0] & 0x1000000u) != 0;
    r.liqFlag = (words[3] & 0x10000u) != 0;
    r.liqFee = (words[3] & 0x20000u) != 0;
    return r;
}

} // namespace TmColumns

// ---------------------------------------------------------------- the layout

CTmColumnLayout::CTmColumnLayout() : m_positionOfId(tmColumnsMaxId + 1, -1)
{
    // Gives each of the four sets its default columns but makes none visible: until Build runs,
    // ColumnPosOf answers -1 for every id.
    for (int tab : {TmTabAllOrders, TmTabOpenOrders, TmTabTrades, TmTabPriorTrades})
        FillSet(SetOfTab(tab), DefaultIds(tab));
}

// Returns the stored set itself, so writing through the result changes the layout. A tab not named
// here shares the first set.
CTmColumnSet& CTmColumnLayout::SetOfTab(int tab)
{
    switch (tab) {
    case TmTabOpenOrders: return m_sets[1];
    case TmTabTrades: return m_sets[2];
    case TmTabPriorTrades: return m_sets[3];
    default: return m_sets[0];
    }
}

// Prior trades get the same columns as trades with the date (74) put in front. Every order tab
// gets the last list, which begins with the "Cxl" column (28).
std::vector<int> CTmColumnLayout::DefaultIds(int tab)
{
    switch (tab) {
    case TmTabTrades: return {50, 51, 52, 53, 54, 55, 56};
    case TmTabPriorTrades: return {74, 50, 51, 52, 53, 54, 55, 56};
    default: return {28, 1, 8, 5, 6, 7, 9, 18, 15, 16, 17};
    }
}

// Replaces the whole set. Slot 0 is left reset and the ids go in from slot 1; ids beyond the last
// slot are dropped. An id without a width gets -1, which Build turns into the default width: ids
// {50, 51} with widths {80} put 50 at 80 in slot 1 and 51 at -1 in slot 2.
void CTmColumnLayout::FillSet(CTmColumnSet& set, const std::vector<int>& ids, const std::vector<int>& widths)
{
    for (CJuxColumn& c : set)
        c.Reset();
    for (size_t i = 0; i < ids.size() && i + 1 < set.size(); ++i)
        set[i + 1] = CJuxColumn(ids[i], i < widths.size() ? widths[i] : -1);
}

// Makes the visible columns of a tab from its stored set, which is left unchanged. The tab is
// remembered, because Capture and the sort methods all work on the tab built last.
void CTmColumnLayout::Build(int tab, const TmColumns::Rights& rights, int leadWidth)
{
    m_tab = tab;
    m_columns.clear();
    // Positions of the previous tab have to go first. Left in place, they would make the duplicate
    // check below drop columns and let ColumnPosOf point into a list that no longer exists.
    std::fill(m_positionOfId.begin(), m_positionOfId.end(), -1);
    const bool orders = TmIsOrderTab(tab);
    // The lead column takes position 0 on every tab, with zero width on execution tabs, so real
    // columns start at position 1 everywhere.
    m_columns.push_back({-1, orders ? leadWidth : 0, nullptr});
    for (const CJuxColumn& d : SetOfTab(tab)) {
        const int id = d.m_nId;
        // Skips a slot whose id is not of this tab's kind. It also bounds the id, so the position
        // list can be indexed by it below.
        if (!(orders ? TmColumns::IsOrderColumn(id) : TmColumns::IsTradeColumn(id))) continue;
        const CTmColumnInfo* info = TmColumns::Find(id);
        // A column that the station has no right to see is left out, and of an id stored twice
        // only the first slot counts.
        if (!info || !rights.Allows(info->permit) || m_positionOfId[size_t(id)] >= 0) continue;
        // Taken before the column is appended, so the size is the index it is about to get: 1 for
        // the first column after the lead.
        m_positionOfId[size_t(id)] = int(m_columns.size());
        m_columns.push_back({id, d.m_nWidth < 1 ? TmColumns::DefaultWidth : d.m_nWidth, info});
    }
    // The trailing column has id -1 like the lead, so it cannot be sorted by and Capture does not
    // store it.
    m_columns.push_back({-1, TmColumns::DefaultWidth, nullptr});
}

// Stores the user's arrangement in the set of the tab built last, so it has to run before Build
// switches to another tab. displayOrder lists built positions from left to right, while widths go
// by position and not by place on screen. With displayOrder {0, 2, 1}, slot 0 stays empty for the
// lead, slot 1 takes the column at position 2 with widths[2], and slot 2 takes the one at position
// 1.
void CTmColumnLayout::Capture(const std::vector<int>& displayOrder, const std::vector<int>& widths)
{
    CTmColumnSet& set = SetOfTab(m_tab);
    for (size_t i = 0; i < set.size(); ++i) {
        // Each slot is cleared before the checks, so slots past the end of displayOrder, and those
        // of the lead and trailing columns, end up empty instead of keeping an old column.
        set[i].Reset();
        if (i >= displayOrder.size()) continue;
        const int position = displayOrder[i];
        const int id = ColumnIdAt(position);
        if (id < 0) continue;
        // Falls back to the width given by Build when the caller passes too few. The id test above
        // has already shown that the position is within m_columns.
        const int width =
            size_t(position) < widths.size() ? widths[size_t(position)] : m_columns[size_t(position)].width;
        set[i] = CJuxColumn(id, width);
    }
}

// -1 means either a position out of range or the lead or trailing column; callers treat these
// alike.
int CTmColumnLayout::ColumnIdAt(int position) const
{
    if (position < 0 || position >= int(m_columns.size())) return -1;
    return m_columns[size_t(position)].id;
}

// The inverse of ColumnIdAt for the current Build. A column that is not visible gives -1.
int CTmColumnLayout::ColumnPosOf(int id) const
{
    if (id < 0 || id > tmColumnsMaxId) return -1;
    return m_positionOfId[size_t(id)];
}

// Needs a Build of the tab first, since the result is a position in its columns. With the default
// order columns, code 28 is "Qty" (id 6), which stands at position 5: the lead, then 28, 1, 8, 5
// and 6. If there is no sort, or the sorted column is not shown, the position becomes -1.
void CTmColumnLayout::SortColumnFromCode()
{
    const int id = TmColumns::ColumnOfSortCode(SortCodes[size_t(m_tab)], TmIsOrderTab(m_tab));
    SortPosition = ColumnPosOf(id);
}

// Odd codes sort ascending and even ones descending. Code 0 therefore reads as descending, but it
// names no column. The position is not touched, so restoring a sort takes both this and
// SortColumnFromCode.
void CTmColumnLayout::SortDirectionFromCode()
{
    Ascending = (SortCodes[size_t(m_tab)] % 2) != 0;
}

// The reverse of the two methods above: "Price" (code 7) is stored as 7 ascending or 8 descending.
// A position of -1, or a column that cannot be sorted, stores 0, which reads back as no sort.
void CTmColumnLayout::StoreSortCode()
{
    const CTmColumnInfo* info = TmColumns::Find(ColumnIdAt(SortPosition));
    SortCodes[size_t(m_tab)] = info && info->sortCode > 0 ? (Ascending ? info->sortCode : info->sortCode + 1) : 0;
}

// Returns false and changes nothing for the lead and trailing columns and for those without a sort
// code. Otherwise it updates the sort state and the tab's code; sorting the rows is left to the
// caller.
bool CTmColumnLayout::ClickColumn(int position)
{
    const CTmColumnInfo* info = TmColumns::Find(ColumnIdAt(position));
    if (!info || info->sortCode <= 0) return false;
    // A newly clicked column starts ascending, and a second click on it reverses the direction.
    // This must be worked out before SortPosition is overwritten, or every click would look like a
    // repeat.
    Ascending = position != SortPosition ? true : !Ascending;
    SortPosition = position;
    StoreSortCode();
    return true;
}
