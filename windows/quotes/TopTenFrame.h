#pragma once
// CTopTenFrame: the Top Ten window. It subscribes one ranked list of the quote servers (a type in
// a market), follows its stream and keeps the quote subscriptions of the symbols in it: a symbol
// that enters the list is subscribed, one that leaves is given up. Its client is the list
// (CTopTenView), which owns the rows, the settings and the drawing.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include "app/frames/BaseFrame.h"

class CJuxStatusBar;
class CMenu;
class CTopTenView;

class CTopTenFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 126;

    CTopTenFrame();
    ~CTopTenFrame() override;

    CTopTenView* View() const { return m_view; }
    const QString& CurrentKey() const { return m_currentKey; }

    // ---- the list and its subscriptions
    // The view's type and market: the title, and the list subscribed when it changed (or always
    // when forced).
    void SelectList(bool force);
    // Chooses a list (type 0 to 4, market 7, 3 or 1) as the context menu's commands do.
    void ChooseList(int type, int market);
    void RequestList(const QString& key, bool subscribe);
    void SubscribeQuotes(const QStringList& symbols, bool subscribe);
    void RegisterAlerts(bool reg);
    void OnListReply(CBaseMsg& reply);
    void OnListUpdate(CBaseMsg& msg);
    // "Top Ten List..." (Space): the list choice dialog; a new choice is subscribed at once.
    void RunListDialog();
    // "Settings...": the settings dialog; after OK the list takes them and they are saved.
    void RunSettingsDialog();

    // ---- row actions
    void OpenOrderEntry(const QString& side);
    // Buy..., Sell... and Short...: with the ListOE option any selection, else one row with a quote.
    bool CanOpenOrderEntry() const;
    // The side a List OE double click on the row opens with: the clicked Bid or Ask column, else
    // the row's position.
    QString ListOeSide(int place, int column) const;
    void SetLinkSymbol();
    void SendToFocusWindow();
    void OnDoubleClick(int place, int column);
    // A click in the Alerts cell (x from the cell's left edge) of the row at the place.
    void OnIndicatorClick(int place, int x);
    // The windows that are not part of this build say so to the trader.
    void OpenMiniOrderEntry(const QString& symbol);
    void LaunchChartProgram(const QString& symbol);
    void OpenChartWindow(const QString& symbol);
    // A hot key's row: "Set Link Sym" and "Focus To OE" act on the selected row, the other window
    // actions go to the global services; order hot keys do nothing here.
    void RunHotKey(UINT id);

    // ---- settings
    void LoadSettings();
    // Into the own section, or (defaultsCopy) into "TopTen-0" when the section is "TopTen-1".
    void SaveSettings(bool closing, bool defaultsCopy);

    // ---- the status bar (the message pane and the mail pane) and the header as caption
    CJuxStatusBar* StatusBar() const { return m_statusBar; }
    // The caption menu: "System", the menu's "Actions" and "View", "Exit", "Exit All".
    // The header's caption menu (system, the menu bar's popups, the exits); system lives as long as popup.
    void BuildCaptionMenu(CMenu& popup, CMenu& system) const;
    // The placement of the order dialog, kept for the section ("OeDlgPos").
    QPoint m_oeDlgPos{-1, -1};

    // ---- CBaseFrame
    void InitFrame() override;
    // The trader's name, a blank and the text (the list's title).
    void SetFrameTitle(const QString& text) override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick250ms() override;
    void OnTick1s() override;
    void OnBlink() override;
    void OnAlertTriggered(CAlert& alert) override;
    void OnAccountListReset() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnActivate(UINT state, bool byMouse) override;

private:
    void MapCommands();
    void ShowContextMenu(QPoint screen);
    void ReadBarSwitches();
    bool CreateStatusBar();

    CTopTenView* m_view = nullptr;
    CJuxStatusBar* m_statusBar = nullptr;
    QString m_currentKey;
    bool m_closed = false;
};
