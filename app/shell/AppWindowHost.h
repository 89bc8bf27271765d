#pragma once
// What the cache and the message handler ask of the application: the desktop settings, the
// notices shown to the trader, and the main window's part (title, exit, idle pass). The open
// windows come with the window manager.
#include <memory>

#include "core/cache/WindowHost.h"

class CDrawingResources;
class IOrderCheckUi;

class CAppWindowHost : public CWindowHost {
public:
    int ReadSettingInt(const QString& section, const QString& key, int defaultValue) override;
    QString ReadSettingString(const QString& section, const QString& key) override;

    void ShowReportWindow(const CReportNotice& notice) override;
    // ---- dialogs
    void ShowReportModeless(CDataSocket* client, CRegBase* window, const CReportNotice& notice) override;
    void ShowReport(const CReportNotice& notice) override;
    // ---- end dialogs
    void ShowMessageBox(const QString& text, int icon) override;
    bool AskYesNo(const QString& text, int icon) override;
    bool AskQuestion(const QString& text, const QString& caption, bool defaultNo) override;
    bool ConfirmNysePlus(COrderMsg& order, bool locateForm, CDataSocket* client, CRegBase* owner) override;
    int AskNysePlus30Sec(const COrderMsg& order, const QString& earlierTime, CDataSocket* client,
                         CRegBase* owner) override;
    void Beep() override;
    void PlaySoundFile(const QString& file) override;

    void ExitProgram(bool confirm) override;
    void SetClosedByServer() override;
    void SetMainTitle(const QString& title) override;
    void RunIdleOnce() override;
    void RequestPositionsNow() override;
    // The order checks' send path (a smart swipe's child orders).
    bool SendOrderMessage(COrderMsg& order, CDataSocket* client, CRegBase* window, bool rateCheck) override;
    void SendOrder(COrderMsg& order, CRegBase* window, const CQuoteInfo* quote) override;
    void CompleteStartup() override;
    void ShowToolbarButtonsByRights() override;
    // ---- settings backup and restore
    void SetWaitCursor(bool on) override;

    // ---- rules: the global object's limit notices and window-level hot-key actions
    void ShowMessageBoxOver(CRegBase* window, const QString& caption, const QString& text, int icon) override;
    void ShowToolbarAtCursor() override;
    void ShowWindowsMenuAtCursor() override;
    void SwitchToFocusWindow() override;
    void RestoreAllWindows(CRegBase* window) override;
    void MinimizeAllWindows(CRegBase* window) override;
    void CancelAllOpenOrders(CRegBase* window) override;
    void ActivateNextWindow(CRegBase* window) override;
    void ActivatePositionSummary() override;
    void PostCloseRequest(CRegBase* window) override;
    void SetStatusText(int pane, const QString& text) override;
    QStringList MultiDestListNames(char instrument) override;
    // ---- window opening
    int CountFramesOfType(int windowType) override;
    CBaseFrame* FindFrameOfType(int windowType) override;
    void ActivateFrame(CBaseFrame* frame) override;
    CBaseFrame* CreateWindowFrame(const CWindowOpenArgs& args, bool& refused) override;
    void ShowNewWindow(CBaseFrame* frame, const CWindowOpenArgs& args) override;
    void HandOpenValues(CBaseFrame* frame, const CWindowOpenArgs& args) override;
    bool RunMainWindowCommand(UINT id) override;
    void PostMainWindowCommand(UINT id) override;
    int FindFreeLinkGroup() override;
    bool LinkWindowsOffer(int& group, QString& text1, QString& text2) override;
    bool IsLinkWindowsMode() override;
    void ShowProgressWindow(const QString& text, int step) override;
    void StepProgressWindow() override;
    void CloseProgressWindow() override;
    int FrameWindowType(CBaseFrame* frame) override;
    quint64 StackRank(CBaseFrame* frame) override;
    void RestackWindows(const QList<CBaseFrame*>& bottomToTop) override;
    void SaveFrameState(CBaseFrame* frame, int instance) override;
    void CloseFrameWithoutSaving(CBaseFrame* frame) override;
    void WaitMs(int ms) override;
    void ReloadUserSettings() override;
    void SetLayoutSaveBusy(bool busy) override;
    void SaveMainWindowState() override;
    // The main window's current link group: the last free group taken for companion windows.
    int m_currentLinkGroup = 0;
    // ---- window manager: the open windows and the requests go through CWindowManager
    QList<CRegBase*> OpenWindows() override;
    CRegBase* MainWindow() override;
    void SendQuoteRequest(CQuoteRqstMsg& request, CRegBase* requester) override;
    void SendBookRequest(CBookRqstMsg& request, CRegBase* requester) override;
    void SendMdBookRequest(CBookRqstMsg& request, CRegBase* requester) override;
    void SendRegisterRequest(CRegisterMsg& request, CRegBase* requester) override;
    void RequestSpreadQuotes(const QString& spread, bool subscribe) override;
    void UpdateSpread(CSpreadInfo& spread, bool withBase, bool reload) override;
    void BroadcastQuoteRequestSent() override;
    void BroadcastCacheRefresh5s() override;
    void AnnounceQuoteItem(CQuoteInfo& item) override;
    void BroadcastAccountListReset() override;
    void BroadcastAccountListComplete() override;
    void BroadcastDeskItemChange(CDeskStageOrder* item, char action) override;
    void RegisterAllSubscriptions(bool cacheToo) override;
    void QuoteFeedsChanged() override;
    // The main window in front; its new-mail indicator, and the indicator switched on with
    // the main window's blink timer started.
    void BringMainWindowToFront() override;
    // The reloaded destination list: every window hears that the route list is loaded.
    void OnDestListLoaded() override;
    bool IsMailIndicatorOn() override;
    void StartMailBlink() override;
    void NotifyPositionTotalsUpdated() override;
    void NotifyItemInfoCreated(const QString& key, CItemInfo* aggregate) override;
    void NotifyAlertTriggered(CAlert& alert) override;
    // ---- symbol lookup and alert popups (the shared dialogs' hooks)
    bool ShowSymLookupResults(const QList<QPair<QString, QString>>& results) override;
    HWND ShowAlertPopup(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, HWND existing) override;
    void ShowScannerPopup(CAlert& rule, const CAlert2Msg& msg) override;
    void ShowLocateOffer(COrderUpdateMsg& update) override;
    void CloseAlertPopup(HWND popup) override;
    void NotifyAlertChanged(CAlert& rule) override;
    void NotifyMasterGroupChanged(const QString& name, CMasterGroup* group, char action) override;
    void NotifyMasterGroupsLoaded() override;
    // The window manager's part of a general message from a satellite or a server.
    QString RunGeneralAction(int action, const QString& value, const void* sender) override;
    // ---- satellites
    int MainLinkGroup() override;
    bool GetEsignalCredentials(QString& user, QString& password) override;
    bool EsignalQuotesChosen() override;
    bool IsDemoSession() override;
    QString InstanceSectionName() override;
    // ---- gdi: the shared drawing objects, kept as long as the host
    void CreateDrawingResources() override;
    CAppWindowHost();
    ~CAppWindowHost() override;

private:
    std::unique_ptr<CDrawingResources> m_drawing;
    // The order checks' questions as the program's message boxes, while this host lives.
    std::unique_ptr<IOrderCheckUi> m_orderUi;
    bool m_startupCompleted = false;
    bool m_refillWindows = false; // the windows let go of the positions: they fill at the next list's end
    class QProgressDialog* m_pProgress = nullptr;
    int m_progressStep = 0;
};
