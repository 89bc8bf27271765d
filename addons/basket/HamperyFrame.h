#pragma once
// The basket window: its frame with the menu bar and the ten-panel status bar around the client
// (CBasketWindow). Closing it writes the layout first; the program ends with it.
#include <QString>
#include <functional>
#include <memory>

#include "platformgui/FrameWnd.h"

class CBasketDb;
class CBasketIniStore;
class CBasketLink;
class CBasketSetupDialog;
class CBasketWindow;
class CDialog;
class CListSetupDialog;
class CStatusBar;
class CUtilitiesDialog;
class CAboutDialog;
class CGeneralSettingsDialog;

class CHamperyFrame : public CFrameWnd {
public:
    // folder: the program folder, where basket.ini lies.
    CHamperyFrame(const QString& folder, CBasketLink* link);
    ~CHamperyFrame() override;

    // Creates and starts the window (settings, buttons, lists); false when it cannot be made.
    bool Start();
    CBasketWindow* Window() const { return m_window; }
    CStatusBar* StatusBar() const { return m_status.get(); }
    CBasketDb* Database() const { return m_db.get(); }
    // The main program is shutting down: the layout is written, the window ends.
    void Shutdown();
    // The View menu's setup windows: one of each, placed beside the basket window; a second use while
    // one is open brings it back there.
    CListSetupDialog* OpenAccounts();
    CListSetupDialog* OpenDestinations();
    CBasketSetupDialog* OpenBasketSetup();
    CUtilitiesDialog* OpenUtilities();
    CAboutDialog* OpenAbout();
    // The window's layout is written first, so the dialog starts from what the window shows.
    CGeneralSettingsDialog* OpenGeneralSettings();

protected:
    void OnClose() override;

private:
    void BuildMenu();
    // Shows an open one again beside the basket window, or makes it (a closed one is hidden).
    template <class T> T* Reopen(std::unique_ptr<T>& slot, const std::function<T*()>& make, bool beside = true);

    std::unique_ptr<CBasketIniStore> m_ini;
    std::unique_ptr<CBasketDb> m_db;
    CBasketLink* m_link;
    CBasketWindow* m_window = nullptr; // deletes itself with the frame
    std::unique_ptr<CStatusBar> m_status;
    std::unique_ptr<CListSetupDialog> m_accounts, m_destinations;
    std::unique_ptr<CBasketSetupDialog> m_basketSetup;
    std::unique_ptr<CUtilitiesDialog> m_utilities;
    std::unique_ptr<CAboutDialog> m_about;
    std::unique_ptr<CGeneralSettingsDialog> m_general;
    bool m_shuttingDown = false;
    bool m_closed = false;
};
