#pragma once
// CPositionSummaryFrame: the Position Summary window. It registers for the position messages of
// every account, keeps the quote subscriptions of its rows, and hands messages and ticks to its
// list (CPositionSummaryView), which owns the rows, the filter, the totals and the drawing. The
// tab bar at the bottom switches between "Positions" and "Spreads"; the status bar shows the
// four totals when TotalStatus is on.
#include <QString>
#include <QStringList>
#include <memory>

#include "app/frames/SectionSavingFrame.h"
#include "platformgui/DialogBar.h"
#include "windows/positions/PosWindowUi.h"

class CJuxStatusBar;
class CPsGeneralPg;
class CPsMiscPg;
class CMenu;
class CPositionSummaryView;
class QTabBar;
namespace ReportPrint {
struct CReport;
struct CSource;
} // namespace ReportPrint

// The "Positions" / "Spreads" tabs, docked at the bottom of the frame.
class CPsTabBar : public CDialogBar {
public:
    bool Create(CBaseFrame* frame);
    QTabBar* Tabs() const { return m_tabs; }
    // The view rebuilds its rows in the mode of the tab chosen.
    std::function<void(int)> m_onTab;

private:
    QTabBar* m_tabs = nullptr;
};

class CPositionSummaryFrame : public CSectionSavingFrame {
public:
    static constexpr int WindowType = 106;
    // Status-bar panes with TotalStatus on: text, Pos, Total Qty, $Real, $Unreal, mail.
    enum Panes { PaneText = 0, PanePos = 1, PaneQty = 2, PaneReal = 3, PaneUnreal = 4, PaneMailFull = 5 };

    CPositionSummaryFrame();
    ~CPositionSummaryFrame() override;

    CPositionSummaryView* View() const { return m_view; }
    CPsTabBar* TabBar() const { return m_tabBar.get(); }
    CJuxStatusBar* StatusBar() const { return m_statusBar; }

    // The tab and the view's mode together.
    void SelectTab(int mode);
    void SubscribeQuotes(const QStringList& symbols, bool subscribe);
    void RegisterPositions(bool reg);
    // The four totals into their status panes (only with TotalStatus on).
    void UpdateTotalPanes();
    // The status bar's panes for TotalStatus.
    void UpdateStatusPanes();
    // The tick of the re-sort interval on, the others off; an interval re-sorts at once.
    void ApplySortInterval();
    // Into the window's own section, or (asDefault) into "PositionSummary-0" when the section
    // is "PositionSummary-1".
    void WriteSettings(bool asDefault);
    // "Settings...": the sheet; after OK the window applies the settings and saves them. beforeRun
    // sees both pages before the sheet runs.
    bool RunSettingsSheet(const std::function<void(CPsGeneralPg&, CPsMiscPg&)>& beforeRun = {});
    // "Fees...": the fee dialog over the cache's fee values; on OK the values stored, every
    // position recomputed, the fee file written and every window told. beforeRun sees the
    // dialog before it runs (tests answer it).
    bool RunFeesDialog(const std::function<void(class CCommRatesDlg&)>& beforeRun = {});
    void ShowContextMenu(QPoint screen);
    // The context menu without the manager's entries.
    static void PsTrimManagerItems(CMenu& popup);
    void ShowHeaderMenu(QPoint screen, int column);
    // The header menu: the window's menus (Actions, Filter with the column's filter commands, Edit, View),
    // "System", "Exit" and "Exit All".
    void BuildHeaderMenu(CMenu& popup) const;
    // The header's right button: a drag moves the window, a click opens the header menu there.
    void OnHeaderMouse(UINT code, QPoint screen);
    // Writes the listed rows as comma separated values; false when nothing was written.
    bool ExportTo(const QString& path);
    // ---- printing (PsPrint.cpp): the listed rows, or the selected ones, to the printer or a PDF
    bool PrintRows(bool selection, const QString& pdfPath = {}, QString* printedTo = nullptr);
    // The report of the rows for the print dialog and the preview.
    ReportPrint::CReport MakeReport(bool selection);

    // ---- CBaseFrame
    void SetFrameTitle(const QString& text) override;
    void InitFrame() override;
    // The opener's account list (text1) and symbol list (text2), each comma-separated: the rows
    // are filtered to them.
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick250ms() override;
    void OnTick5s() override { ResortTick(); }
    void OnTick10s() override { ResortTick(); }
    void OnTick15s() override { ResortTick(); }
    void OnTick30s() override { ResortTick(); }
    void OnTick60s() override { ResortTick(); }
    void OnTick300s() override { ResortTick(); }
    void OnBlink() override;
    void OnPositionTotalsUpdated() override;
    void OnCacheRefresh5s() override;
    void OnFeesChanged() override;
    void OnQuoteRequestSent() override;
    // A new quote record of an equity a row shows: its quotes are subscribed.
    void OnQuoteItemCreated(CQuoteInfo& item) override;
    void OnAccountListReset() override;
    void OnStartupComplete() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // The header column of the last header menu (a column id, -1 none).
    int m_menuColumn = -1;
    // The row and column of the last right click on a row.
    int m_clickIndex = -1;
    int m_clickColumn = -1;

protected:
    int OnCreate() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Minimising or maximising from the normal state writes the placement to "PositionSummary-0" too.
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    QString SectionKind() const override { return QStringLiteral("PositionSummary"); }
    bool HasSettings() const override { return m_view != nullptr; }
    // The row filter's changes offered for saving (the window's own keys only), then WriteSettings.
    void SaveSettings(bool defaultsCopy) override;
    // The rows' quotes and the accounts' position messages stop.
    void OnClosing() override;
    void OnDestroy() override;
    void OnActivate(UINT state, bool byMouse) override;

private:
    void MapCommands();
    void MapPrintCommands(); // PsPrint.cpp
    void ReadBarSwitches();
    bool CreateStatusBar();
    void ResortTick();
    void AddFilterAtClick();
    void RunExportDialog();

    CPositionSummaryView* m_view = nullptr;
    CJuxStatusBar* m_statusBar = nullptr;
    std::unique_ptr<CPsTabBar> m_tabBar;
    CWindowDrag m_headerDrag;
    CPosPlacementWrites m_placement{true, false};
    QStringList m_openAccounts, m_openSymbols;
};
