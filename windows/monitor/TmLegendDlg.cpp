/*
 * Supplies the titles and rows of the Attrib legend from two fixed tables, one for orders and one
 * for executions. Open hands OpenIn the frame's slot and a way to create the window; the kind
 * given to the constructor then decides the title in OnInitDialog and the table that Rows reads
 * through Keys. Descriptions come from the string resources where an id exists and from the table
 * itself otherwise.
 */
#include "windows/monitor/TmLegendDlg.h"

#include "platform/Resources.h"

using namespace MonitorDlgsIds;

namespace {
// Keys whose description the resource library holds are in the user's language; the rest
// carry their built-in English text.
struct LegendKey {
    char key;
    const char* english;
    UINT text; // 0: none in the library
};

// Rows appear in the order of this table. Keys are case sensitive: 'A' and 'a' are separate
// entries.
constexpr LegendKey LegendOrderKeys[] = {
    {'A', "Auto T-STP order attached", IdsLgOrderA},
    {'B', "Smart swipe order", IdsLgOrderB},
    {'C', "Auto-convert to after hours trading", IdsLgOrderC},
    {'D', "Now order", IdsLgOrderD},
    {'E', "Located", IdsLgOrderE},
    {'F', "Server stop", IdsLgOrderF},
    {'G', "Released", IdsLgOrderG},
    {'H', "Add Liquidity Only", IdsLgOrderH},
    {'I', "Buy to Cover", IdsLgOrderI},
    {'J', "Exempt HTB", IdsLgOrderJ},
    {'K', "Odd lot", IdsLgOrderK},
    {'L', "CHXpress", IdsLgOrderL},
    {'M', "Forward Desk fills", IdsLgOrderM},
    {'N', "Server held", IdsLgOrderN},
    {'O', "Processing", IdsLgOrderO},
    {'P', "Dollar-based", IdsLgOrderP},
    {'Q', "Allocation Parent", IdsLgOrderQ},
    {'R', "Allocation", IdsLgOrderR},
    {'S', "AOE", IdsLgOrderS},
    {'T', "OATS", IdsLgOrderT},
    {'U', "Trail stop", IdsLgOrderU},
    {'V', "Trail stop primary", IdsLgOrderV},
    {'W', "Order Maint", IdsLgOrderW},
    {'X', "OTS Report", IdsLgOrderX},
    {'Y', "Desk", IdsLgOrderY},
    {'Z', "Manual", IdsLgOrderZ},
    {'a', "Reversed basket", IdsLgOrderLoA},
    {'b', "Auto hedge", IdsLgOrderLoB},
    {'c', "OCO-Partial fills cancels orders", IdsLgOrderLoC},
    {'d', "ETB share limit", 0},
    {'e', "ETB account locate", 0},
    {'f', "Exchange cancel", 0},
    {'g', "Short restriction", 0},
    {'h', "Solicited", 0},
    {'i', "Complex option", 0},
    {'j', "Complex option leg", 0},
    {'k', "Pre-Open Included", 0},
    {'l', "Instinct X Only", 0},
    {'m', "Allow Post", 0},
    {'n', "MOC Only", 0},
    {'o', "Single fill when done", 0},
    {'p', "Buy Back", 0},
    {'q', "Exclude block trades", 0},
    {'r', "Omit MOO", 0},
    {'s', "Omit MOC", 0},
    {'t', "Insider", 0},
    {'u', "Significant shareholder", 0},
    {'v', "POSIT - In Line", 0},
    {'w', "POSIT - All Residuals", 0},
    {'x', "POSIT - On", 0},
    {'y', "Auction Only", 0},
};

// A letter has its own meaning for executions: 'D' is "Prime" here but "Now order" among the order
// keys, so the two tables cannot be merged.
constexpr LegendKey LegendTradeKeys[] = {
    {'A', "ECN Fee", IdsLgTradeA},
    {'B', "Billable", IdsLgTradeB},
    {'C', "Clearable", IdsLgTradeC},
    {'D', "Prime", IdsLgTradeD},
    {'E', "CNS", IdsLgTradeE},
    {'F', "Nasdaq Bulletin Board", IdsLgTradeF},
    {'G', "Allocation", IdsLgTradeG},
    {'H', "Overbooked", IdsLgTradeH},
    {'I', "Buy to Cover", IdsLgTradeI},
    {'J', "NOW Order", IdsLgTradeJ},
    {'K', "Mismatch", IdsLgTradeK},
    {'L', "CHXpress", IdsLgTradeL},
    {'M', "Allocation Parent", IdsLgTradeM},
    {'N', "AOE", IdsLgTradeN},
    {'O', "Carded", IdsLgTradeO},
    {'P', "Trade Entry", IdsLgTradeP},
    {'Q', "Reversed basket", IdsLgTradeQ},
    {'R', "Desk", IdsLgTradeR},
    {'S', "Desk Parent", IdsLgTradeS},
    {'T', "ETB account locate", 0},
    {'U', "Solicited", IdsLgTradeU},
    {'V', "Multi Leg", 0},
};
} // namespace

CTmAttribLegendDlg::CTmAttribLegendDlg(CWnd* monitor, bool trade)
    : CLegendDlg(TemplateId, IdcLegendList, monitor, {IdsLgKey, IdsLgDescription, 7}), m_bTrade(trade)
{
}

// Builds the list anew on each call, so it needs no open window.
QList<QPair<QChar, QString>> CTmAttribLegendDlg::Keys(bool trade)
{
    QList<QPair<QChar, QString>> keys;
    // A generic lambda, because the two arrays differ in length and so in type. For 'A' it loads
    // IdsLgOrderA; 'd' has text 0 and falls back to "ETB share limit".
    auto add = [&](const auto& table) {
        for (const LegendKey& k : table)
            keys.append({QChar(k.key), k.text ? LoadResString(k.text) : QString::fromLatin1(k.english)});
    };
    if (trade)
        add(LegendTradeKeys);
    else
        add(LegendOrderKeys);
    return keys;
}

CTmAttribLegendDlg* CTmAttribLegendDlg::Open(CWnd* monitor, bool trade, CTmAttribLegendDlg*& slot)
{
    // OpenIn gets a factory instead of a finished window, so a dialog is constructed only if
    // OpenIn calls it.
    return OpenIn(slot, monitor, [&] { return new CTmAttribLegendDlg(monitor, trade); });
}

bool CTmAttribLegendDlg::OnInitDialog()
{
    // The base class's answer about the focus is kept and returned unchanged after the title is
    // set.
    const bool focusFirst = CLegendDlg::OnInitDialog();
    SetWindowText(LoadResString(m_bTrade ? IdsLgTradeTitle : IdsLgOrderTitle));
    return focusFirst;
}

// Turns the single character keys into the strings that the base class's row type asks for.
QList<QPair<QString, QString>> CTmAttribLegendDlg::Rows() const
{
    QList<QPair<QString, QString>> rows;
    for (const auto& [key, text] : Keys(m_bTrade))
        rows.append({QString(key), text});
    return rows;
}
