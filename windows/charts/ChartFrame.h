#pragma once
// CChartFrame: the chart window (kind 162). Its toolbar, the chart control as its client, the keys,
// the title, its section "StockChart-n" with the chart file beside it, and the server's messages
// handed to the chart view.
#include <QString>
#include <map>
#include <memory>

#include "app/frames/BaseFrame.h"
#include "windows/charts/ChartView.h"

class CChartTriggeredDlg;
class CComboBox;
class CDialogBar;
class CStockChartX;
class CSymbolDragList;
class CSymbolDropHandler;

class CChartFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 162;

    CChartFrame();
    ~CChartFrame() override;

    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void RegisterSubscriptions() override;
    void SaveState(int instance) override;
    void WriteSection() override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&) override;
    void OnOrderSettingsChanged(int, const QString&) override;
    void OnStartupComplete() override;
    void OnTradeListLoaded(char instrument) override;
    bool PreTranslateMessage(MSG* pMsg) override;

    CChartView* View() const { return m_view.get(); }
    CStockChartX* Chart() const { return m_chart; }
    class CJuxStatusBar* StatusBar() const { return m_statusBar; }
    class CTabBar* SymbolTabs() const { return m_tabs; }
    // Remove (the tab at index) or Remove All of the symbol tabs: the chart's own symbol stays.
    void RemoveTabs(int index, bool all);
    CComboBox* IntervalCombo() const;
    CComboBox* IndicatorCombo() const;
    // The chart file of a section, beside the desktop file: the section's name with ".scx", or with the
    // current layout's name in place of "StockChart" (read while a layout is current and the section has
    // no "-0"; written while a layout is being saved). Empty for a name that is not a plain file name.
    enum class ChartFileUse { Load, Save };
    static QString ChartFileFor(const QString& section, ChartFileUse use = ChartFileUse::Load);
    QString TitleText() const;
    void UpdateTitle();
    // The symbol tabs as the view's symbol list stands, the chart's symbol selected.
    void SyncTabs();
    void OnTabRightClick(int index, QPoint screen);
    // Charts the symbol and hands it to the link group.
    void SetSymbolAndBroadcast(const QString& symbol);
    void ApplyIntervalToCombo();
    // The open alert popups by alert name.
    const std::map<QString, CChartTriggeredDlg*>& AlertPopups() const { return m_popups; }
    void EditSymbol();
    void PostEditSymbol();
    // Tests answer the Edit Symbol dialog: the symbol typed, or empty for Cancel.
    static std::function<QString(const QString& initial, bool startedByTyping)> s_editSymbolAnswer;

protected:
    int OnCreate() override;
    void OnClose() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnActivate(UINT state, bool byMouse) override;

private:
    void KeepSunkenEdge();
    void ReadBars();
    void MapCommands();
    void SubscribeSymbol(const QString& symbol, bool subscribe);
    void RegisterExecutions(bool registering);
    void SaveView(bool asDefault);
    void ShowMenu(UINT menu, int sub, QPoint at);
    using CBaseFrame::OnContextMenu;
    void OnContextMenu(int kind, const QString& name, QPoint at);
    void OnAlertFired(const QString& name, const QString& source, int direction, double line);
    // Symbols dropped on the chart: the first entry's second text, else its first.
    bool DropSymbols(CSymbolDragList& list);
    void AddAlert();
    void RemoveAlert();
    void LoadChartFile();
    void SaveChartFile();
    void SaveBitmap();
    void SaveAsDefault();
    void AddSelectedIndicator();

    QString m_requestedSymbol;
    bool m_firstChart = false;
    bool m_registered = false;
    bool m_executionsRegistered = false;
    bool m_showToolbar = true;
    // "Select Chart Data": the range tool runs; the visible range to put back after the data dialog.
    bool m_selectingData = false;
    int m_selectFirst = 0, m_selectLast = 0;
    QChar m_typedChar;
    QString m_clickedName;
    CDialogBar* m_bar = nullptr;
    class CJuxStatusBar* m_statusBar = nullptr;
    class CTabBar* m_tabs = nullptr;
    int m_clickedTab = -1;
    CStockChartX* m_chart = nullptr;
    std::unique_ptr<CChartView> m_view;
    std::map<QString, CChartTriggeredDlg*> m_popups;
    CChartTriggeredDlg* m_lastPopup = nullptr;
    std::unique_ptr<CSymbolDropHandler> m_dropTarget;
};
