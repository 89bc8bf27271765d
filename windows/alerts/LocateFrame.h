#pragma once
// CLocateFrame: the Locate Monitor (one at most, window type 150): the request form above, the
// station's locate orders below, the orders and the accepted shares in the status bar. It hears
// the locate updates (type 113) of all the station's accounts. Settings: "LocateMonitor-0".
#include <QString>

#include "windows/alerts/OneSectionFrame.h"
#include "controls/WindowDrag.h"

class CJuxStatusBar;
class CLocateView;

class CLocateFrame : public COneSectionFrame {
public:
    static constexpr int WindowType = 150;

    CLocateFrame();
    ~CLocateFrame() override;

    CLocateView* View() const { return m_view; }
    CJuxStatusBar* StatusBar() const { return m_status; }
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    void RefreshCounts();
    void LoadSettings();
    void SaveSettings() override;
    QStringList m_lastHeaderMenu;

    // ---- CBaseFrame
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnOrderListReset(char instrument) override;
    void OnOrderListLoaded(char instrument) override;
    void OnAccountListComplete() override;
    void OnStartupComplete() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void OnTick2s() override { RefreshCounts(); }
    // The command updates of the form and the mail indicator; the window repainted.
    void OnBlink() override;
    // A hot key's window action (type 3) runs for this window; other hot keys do nothing here.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;

private:
    void MapCommands();
    void Register();
    bool TranslateHeaderRightButton(const MSG& msg);
    void RunHotKey(UINT id);

    CLocateView* m_view = nullptr;
    CJuxStatusBar* m_status = nullptr;
    bool m_loaded = false;
    CWindowDrag m_drag;
};
