#pragma once
// The trading monitor's columns: every order and execution column with its title, alignment,
// station right and sort codes; the column sets of the tabs; the list's columns built from a
// set and read back into it; and the sort code that each tab keeps.
#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

#include "app/frames/JuxColumn.h"

namespace TmColumnIds {
constexpr int None = -1;
constexpr int OrderTime = 1;
constexpr int OrderSide = 5;
constexpr int OrderSym = 8;
constexpr int OrderAcct = 15;
constexpr int OrderUpdated = 20;
constexpr int Cxl = 28;
constexpr int OrderAttrib = 201;
constexpr int TrailingStop = 202;
constexpr int TradeTime = 50;
constexpr int TradeSym = 51;
constexpr int TradeSide = 52;
constexpr int TradeAcct = 55;
constexpr int TradeUpdated = 71;
constexpr int TradeAttrib = 84;
} // namespace TmColumnIds

// The tabs: today's orders, open orders, executions; the prior date's executions and orders.
enum TmTab { TmTabAllOrders = 0, TmTabOpenOrders = 1, TmTabTrades = 2, TmTabPriorTrades = 3, TmTabPriorOrders = 4 };
constexpr bool TmIsOrderTab(int tab) { return tab != TmTabTrades && tab != TmTabPriorTrades; }

struct CTmColumnInfo {
    enum Align : quint8 { Left, Right, Center };
    enum Permit : quint8 { NoRight, BackOffice, LiqFlag, LiqFee };
    int id = -1;
    int textId = 0;       // the title's text in the resource library; 0 for a fixed title
    const char* title = ""; // the English title
    Align align = Left;
    Permit permit = NoRight;
    int sortCode = 0;     // the ascending (odd) code; 0 when the column cannot be sorted
};

namespace TmColumns {

constexpr int SetSize = 150;
constexpr int DefaultWidth = 70;
// The symbol columns of the order and execution tabs.
constexpr int OrderSymbolId = 8;
constexpr int TradeSymbolId = 51;

bool IsOrderColumn(int id);
bool IsTradeColumn(int id);
// The column's row in the tables; null for an id that names no column.
const CTmColumnInfo* Find(int id);
// The column's title in the user's language (the English one where the library has none).
QString Title(const CTmColumnInfo& info);
// The order or execution column of a sort pair (k = (code + 1) / 2); -1 when none.
int ColumnOfSortCode(int code, bool orderTab);

// The station's rights that columns and cells need.
struct Rights {
    bool backOffice = false; // station word 1, bit 24
    bool liqFlag = false;    // station word 4, bit 16
    bool liqFee = false;     // station word 4, bit 17
    bool Allows(CTmColumnInfo::Permit permit) const;
};
// The logged-in station's rights.
Rights StationColumnRights();

} // namespace TmColumns

using CTmColumnSet = std::array<CJuxColumn, TmColumns::SetSize>;

// The four sets, the tab's sort codes and the columns built for the current tab.
class CTmColumnLayout {
public:
    CTmColumnLayout();

    // The set a tab shows (tab 4 shares the all-orders set).
    CTmColumnSet& SetOfTab(int tab);
    const CTmColumnSet& SetOfTab(int tab) const { return const_cast<CTmColumnLayout*>(this)->SetOfTab(tab); }
    // The default ids of a tab's set.
    static std::vector<int> DefaultIds(int tab);
    // Fills a set from index 1 on from ids and widths (missing widths: the default).
    static void FillSet(CTmColumnSet& set, const std::vector<int>& ids, const std::vector<int>& widths = {});

    struct BuiltColumn {
        int id = -1; // -1 for the leading and the filler column
        int width = 0;
        const CTmColumnInfo* info = nullptr;
    };
    // Builds the current tab's columns from its set: the leading column at position 0, the set's
    // columns of the tab's kind that the rights allow in set order, the filler last. A column
    // left out for lack of a right leaves no gap, and every later column keeps its own id.
    void Build(int tab, const TmColumns::Rights& rights, int leadWidth);
    // Writes the shown columns back into the tab's set, in display order (order[i] is the
    // position shown at display place i); widths as given by position.
    void Capture(const std::vector<int>& displayOrder, const std::vector<int>& widths);

    int Tab() const { return m_tab; }
    const std::vector<BuiltColumn>& Columns() const { return m_columns; }
    // The id at a list position, -1 for none; the position of an id, -1 when not shown.
    int ColumnIdAt(int position) const;
    int ColumnPosOf(int id) const;

    // Sort state of the current tab.
    int SortPosition = -1;
    bool Ascending = true;
    std::array<int, 5> SortCodes{2, 2, 2, 2, 2};
    void SortColumnFromCode();
    void SortDirectionFromCode();
    void StoreSortCode();
    // A header click: false when the position cannot be sorted (filler, Cxl, Attrib, T-STP).
    bool ClickColumn(int position);

private:
    std::array<CTmColumnSet, 4> m_sets;
    int m_tab = TmTabAllOrders;
    std::vector<BuiltColumn> m_columns;
    std::vector<int> m_positionOfId; // by id, 0 to 238
};
