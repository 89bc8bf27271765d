#pragma once
// CTopTenFrame: the Top Ten window. It subscribes one ranked list of the quote servers (a type in
// a market), follows its stream and keeps the quote subscriptions of the symbols in it: a symbol
// that enters the list is subscribed, one that leaves is given up. Its client is the list
// (CTopTenView), which owns the rows, the settings and the drawing.
#include <QString>
#include <QStringList>

#include "app/frames/BaseFrame.h"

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
    void SetLinkSymbol();
    void SendToFocusWindow();
    void OnDoubleClick(int place, int column);
    // A hot key's row: "Set Link Sym" and "Focus To OE" act on the selected row, the other window
    // actions go to the global services; order hot keys do nothing here.
    void RunHotKey(UINT id);

    // ---- settings
    void LoadSettings();
    // Into the own section, or (defaultsCopy) into "TopTen-0" when the section is "TopTen-1".
    void SaveSettings(bool closing, bool defaultsCopy);

    // ---- CBaseFrame
    void InitFrame() override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick250ms() override;
    void OnTick1s() override;
    void OnAlertTriggered(CAlert& alert) override;
    void OnAccountListReset() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void CloseWithoutSaving() override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;

private:
    void MapCommands();
    void ShowContextMenu(QPoint screen);
    void ReadBarSwitches();

    CTopTenView* m_view = nullptr;
    QString m_currentKey;
    bool m_closeGuard = false;
    bool m_closed = false;
};
