#pragma once
// What the cache and the message handler ask of the application: the desktop settings, the
// notices shown to the trader, and the main window's part (title, exit, idle pass). The open
// windows come with the window manager.
#include "core/cache/WindowHost.h"

class CAppWindowHost : public CWindowHost {
public:
    int ReadSettingInt(const QString& section, const QString& key, int defaultValue) override;
    QString ReadSettingString(const QString& section, const QString& key) override;

    void ShowReportWindow(const CReportNotice& notice) override;
    void ShowMessageBox(const QString& text, int icon) override;
    bool AskYesNo(const QString& text, int icon) override;
    void Beep() override;
    void PlaySoundFile(const QString& file) override;

    void ExitProgram(bool confirm) override;
    void SetClosedByServer() override;
    void SetMainTitle(const QString& title) override;
    void RunIdleOnce() override;
    void RequestPositionsNow() override;
    void CompleteStartup() override;
    void ShowToolbarButtonsByRights() override;

    // ---- window manager: the open windows and the requests go through CWindowManager
    QList<CRegBase*> OpenWindows() override;
    CRegBase* MainWindow() override;
    CRegBase* FindWindow(qint32 id) override;
    void SendQuoteRequest(CQuoteRqstMsg& request, CRegBase* requester) override;
    void SendBookRequest(CBookRqstMsg& request, CRegBase* requester) override;
    void SendMdBookRequest(CBookRqstMsg& request, CRegBase* requester) override;
    void SendRegisterRequest(CRegisterMsg& request, CRegBase* requester) override;
    void RequestSpreadQuotes(const QString& spread, bool subscribe) override;
    void BroadcastQuoteRequestSent() override;
    void BroadcastCacheRefresh5s() override;
    void BroadcastAccountListReset() override;
    void BroadcastAccountListComplete() override;
    void BroadcastDeskItemChange(CDeskStageOrder* item, char action) override;
    void RegisterAllSubscriptions() override;
    void NotifyPositionTotalsUpdated() override;
    void NotifyItemInfoCreated(const QString& key, CItemInfo* aggregate) override;
    void NotifyAlertTriggered(CAlert& alert) override;
    void NotifyAlertChanged(CAlert& rule) override;
    void NotifyMasterGroupChanged(const QString& name, CMasterGroup* group, char action) override;
    void NotifyMasterGroupsLoaded() override;
    // The window manager's part of a general message from a satellite or a server.
    QString RunGeneralAction(int action, const QString& value, const void* sender) override;

private:
    bool m_startupCompleted = false;
};
