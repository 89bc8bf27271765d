#pragma once
// COptionsRiskFrame: the Options Risk window: one row per account and underlying of the data
// cache's hedge aggregates, with the position's Greeks and profit and loss and a switch of
// automatic delta hedging per row. It registers for the position messages of the station's
// accounts, follows the cache's recalculations and re-sorts on the tick its settings choose.
#include <QString>

#include "app/frames/BaseFrame.h"
#include <memory>

#include "windows/positions/OptionsRiskCommands.h"
#include "windows/positions/OptionsRiskSettings.h"
#include "windows/positions/PosWindowUi.h"

class CJuxStatusBar;
class CMenu;
class COptionsRiskView;
namespace ReportPrint {
struct CReport;
struct CSource;
} // namespace ReportPrint

class COptionsRiskFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 145;

    COptionsRiskFrame();
    ~COptionsRiskFrame() override;

    COptionsRiskView* View() const { return m_view; }
    CJuxStatusBar* StatusBar() const { return m_statusBar; }
    const QString& Account() const { return m_account; }
    void SendPositionRegistration(bool subscribe);
    // The re-sort interval: the one tick it chooses switched on, and a re-sort now.
    void ApplySortInterval();
    void LoadSettings();
    // Into the section; "LastFilter" only into the window's own section.
    void SaveSettings(const QString& section);
    // A click on the AH cell of the item (the other windows are told of a change).
    void OnAutoHedgeClick(int item);
    // A click at x in the totals bar: on its AH cell, every row's automatic hedge takes the
    // totals row's new state (the other windows are told).
    void OnTotalsClick(int x);
    bool AutoHedgeLive() const;
    // The header is the window's caption: a right drag moves the window, a right click opens its menu.
    void OnHeaderMouse(UINT code, QPoint screen);
    void BuildHeaderMenu(CMenu& popup) const;
    // A hot key's row: "Set Link Sym" and "Focus To OE" act on the selected row, the other window
    // actions go to the global services; an order hot key sends its order for the selected row
    // when it came as its "go" command (go), and does nothing as its "load" command.
    void RunHotKey(UINT id, bool go = true);
    COrHotKeyOrders& HotKeyOrders() { return *m_hotKeyOrders; }
    // "Settings...": the settings dialog; after OK the list takes them and they are saved.
    void RunSettingsDialog();
    // Prints the listed rows, or the selected ones, with the totals row first when one is shown (to
    // the PDF when one is named); false when nothing was printed.
    bool PrintRows(bool selection, const QString& pdfPath = {}, QString* printedTo = nullptr);
    // The report of the rows for the print dialog and the preview (OptionsRiskPrint.cpp).
    ReportPrint::CReport MakeReport(bool selection);
    // The dialog's values taken back: colours, totals row, filter switch and the shown columns.
    void TakeSettings(const COrSettings& settings, const std::array<bool, COrSettings::DataColumns>& shown);
    // Status pane 1: "%1 Entries" with the number of rows.
    void ShowEntryCount();

    // ---- CBaseFrame
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnBlink() override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    void OnTick5s() override { AutoResort(); }
    void OnTick10s() override { AutoResort(); }
    void OnTick15s() override { AutoResort(); }
    void OnTick30s() override { AutoResort(); }
    void OnTick60s() override { AutoResort(); }
    void OnTick300s() override { AutoResort(); }
    void OnPositionTotalsUpdated() override;
    void OnCacheRefresh5s() override;
    void OnFeesChanged() override;
    void OnOptionsRiskChanged() override;
    void OnItemInfoCreated(const QString& key, CItemInfo* aggregate) override;
    void OnAccountListReset() override;
    // A new session replaces the cache's aggregates: the rows let theirs go first.
    void OnLoginStarting() override;
    void OnStartupComplete() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnActivate(UINT state, bool byMouse) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void OnExitSizeMove() override;

private:
    void MapCommands();
    void MapFilterCommands();
    void MapPrintCommands(); // OptionsRiskPrint.cpp
    // The settings into the instance's sections, without asking about the filter.
    void SaveSections(int instance);
    void ReadBarSwitches();
    void AutoResort();
    void ShowContextMenu(QPoint screen);

    COptionsRiskView* m_view = nullptr;
    CJuxStatusBar* m_statusBar = nullptr;
    QString m_account;
    CWindowDrag m_drag;
    CPosPlacementWrites m_placement{false, true};
    std::unique_ptr<COrHotKeyOrders> m_hotKeyOrders;
    std::unique_ptr<QObject> m_totalsClicks; // the totals bar's mouse presses
    bool m_filterRestored = false;
    // The header column under the header menu's press point, and the last right-clicked cell.
    int m_menuColumn = -1;
    int m_clickItem = -1;
    int m_clickColumn = -1;
};
