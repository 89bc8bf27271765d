#pragma once
// CWindowHost: what the cache, the subscription tables and the message handler need of
// the window layer: the open windows (receivers by id, in opening order), the main
// window, the window manager's subscription requests and what is shown to the trader.
// app/ implements it; until a window layer installs one, CGlobal holds this base, which
// has no windows and shows nothing (tests derive recorders from it).
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/ColorRef.h"
#include "platform/WindowMessages.h"

class CAlert;
class CAlert2Msg;
class CBaseMsg;
class CMasterGroup;
class CQuoteInfo;
class CRegisterMsg;
class CSpreadInfo;
class CBookRqstMsg;
class CLoginMsg;
class COrderUpdateMsg;
class CQuoteRqstMsg;
class CRegBase;

namespace NoticeIcons {
enum : int { Information = 0, Exclamation = 1, Error = 2 };
}

// One notice for the modeless report window over the main window.
struct CReportNotice {
    QString text;
    QString heading;
    QString title;
    int icon = NoticeIcons::Exclamation;
    bool hasBackground = false;
    COLORREF background = 0;
    bool single = false; // one window reused, the text appended
    char side = 0;       // an execution's side, for its colours
};

class CWindowHost {
public:
    virtual ~CWindowHost() = default;

    // The open windows in opening order; the main window is not among them.
    virtual QList<CRegBase*> OpenWindows() { return {}; }
    virtual CRegBase* MainWindow() { return nullptr; }
    // The open window of that id, null when none is open.
    virtual CRegBase* FindWindow(qint32 id);

    // The window manager's requests on behalf of a receiver.
    virtual void SendQuoteRequest(CQuoteRqstMsg& request, CRegBase* requester) {}
    virtual void SendBookRequest(CBookRqstMsg& request, CRegBase* requester) {}
    virtual void SendMdBookRequest(CBookRqstMsg& request, CRegBase* requester) {}

    // The desktop settings (".\$JuxLast.ini" through the settings store).
    virtual int ReadSettingInt(const QString& section, const QString& key, int defaultValue) { return defaultValue; }
    virtual QString ReadSettingString(const QString& section, const QString& key) { return {}; }

    // What the trader is shown or hears; none of it takes the focus unless modal.
    virtual void ShowReportWindow(const CReportNotice& notice) {}
    virtual void ShowMessageBox(const QString& text, int icon) {}
    // A modal question with Yes and No (timers and server messages keep flowing while it
    // is up); true for Yes. With no window layer the answer is No.
    virtual bool AskYesNo(const QString& text, int icon) { return false; }
    virtual void Beep() {}
    virtual void PlaySoundFile(const QString& file) {}

    virtual void ShowLocateOffer(COrderUpdateMsg& update) {}

    // The main window: ends the program (exit command; confirm: ask first when windows
    // are open and local clients connected), its title, one idle pass.
    virtual void ExitProgram(bool confirm) {}
    // The server ended the session for good: no question at the exit.
    virtual void SetClosedByServer() {}
    virtual void SetMainTitle(const QString& title) {}
    virtual void RunIdleOnce() {}

    // ---- files
    // The register request of the window manager (market alert feed), for the requester.
    virtual void SendRegisterRequest(CRegisterMsg& request, CRegBase* requester) {}
    // The quotes of a user-defined spread's legs for the main window.
    virtual void RequestSpreadQuotes(const QString& spread, bool subscribe) {}
    // A triggered price alert's popup: a new one (existing 0), or the existing one raised
    // and refreshed; the popup's window, 0 when none is shown.
    virtual HWND ShowAlertPopup(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, HWND existing) { return 0; }
    virtual void CloseAlertPopup(HWND popup) {}
    // A new popup for a market-alert rule that fired.
    virtual void ShowScannerPopup(CAlert& rule, const CAlert2Msg& msg) {}
    // Every window: a price alert fired; a market-alert rule fired.
    virtual void NotifyAlertTriggered(CAlert& alert) {}
    virtual void NotifyAlertChanged(CAlert& rule) {}
    // Every window: a master group changed ('D' deleted), the groups were read.
    virtual void NotifyMasterGroupChanged(const QString& name, CMasterGroup* group, char action) {}
    virtual void NotifyMasterGroupsLoaded() {}
};
