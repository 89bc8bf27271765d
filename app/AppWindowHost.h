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
    // ---- dialogs
    void ShowReportModeless(CDataSocket* client, CRegBase* window, const CReportNotice& notice) override;
    void ShowReport(const CReportNotice& notice) override;
    // ---- end dialogs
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
    // ---- settings backup and restore
    void SetWaitCursor(bool on) override;

private:
    bool m_startupCompleted = false;
};
