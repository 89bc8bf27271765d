#pragma once
// CAlertsFrame: the price alerts window (one at most): the rule list above, the alert log below,
// and the floating log dialogs of the rules that log apart. Rules change only through the cache's
// ApplyAlertEdit. Its settings live in section "Alerts-0", the log dialogs' in "AlertLog-n".
#include <QFont>
#include <QString>
#include <vector>

#include "windows/alerts/OneSectionFrame.h"
#include "controls/WindowDrag.h"

class CAddEditAlertDlg;
class CAlert;
class CAlertLogDlg;
class CAlertLogView;
class CAlertsView;
class CJuxStatusBar;
class CSplitterWnd;

class CAlertsFrame : public COneSectionFrame {
public:
    static constexpr int WindowType = 123;

    CAlertsFrame();
    ~CAlertsFrame() override;

    CAlertsView* RulesView() const { return m_rules; }
    CAlertLogView* LogView() const { return m_log; }
    QString DesktopFile() const;

    // ---- commands
    void AddRules();
    void EditSelected();
    void EditRule(int item);
    void DeleteSelected();
    void DeleteAll();
    void EnableAll(bool enable);
    void LoadList();
    void SaveList();
    void ClearLog();
    void OpenSettings();

    // ---- log dialogs
    CAlertLogDlg* OpenLogDialog(CAlert& rule, int sectionNumber, bool loadOnOpen);
    CAlertLogDlg* FindLogDialog(const CAlert& rule) const;
    CAlertLogDlg* FindLogDialogById(qint32 id) const;
    void CloseLogDialogs();
    void RefreshLogDialogs();
    void ForgetLogDialog(CAlertLogDlg* dlg);
    const std::vector<CAlertLogDlg*>& LogDialogs() const { return m_logDlgs; }
    void AddFiredEntry(CAlert& rule);
    CAddEditAlertDlg* AddEditDialog() const { return m_addEdit; }
    void SetAddEditDialog(CAddEditAlertDlg* dlg) { m_addEdit = dlg; }
    // Asks the quote servers for their scanners' names; the reply reaches the add/edit dialog.
    void RequestScannerList();
    // The selected quote rule's symbol (else none) to the focus window.
    void SwitchFocusToSelection();
    // A window hot key: 30 switches to the focus window with the selection, the others run as everywhere.
    void RunHotKey(UINT id);
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

    void LoadSettings();
    void SaveSettings() override;
    // The window font (the program's until one is chosen) on both panes.
    const QFont& WindowFont() const { return m_font; }
    void ApplyFont();

    // ---- CBaseFrame
    void InitFrame() override;
    void OnRequestReply(CBaseMsg& msg) override;
    void SetFrameTitle(const QString& text) override;
    void OnAlertChanged(CAlert& alert) override;
    void OnAlertTriggered(CAlert& alert) override;
    void OnLoginStarting() override { m_addEdit = nullptr; }
    // The unskinned build's check marks follow the quotes and spreads that come and go.
    void OnTick1s() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The right button on a list's column header: a drag moves the window, a click in place opens the
    // window's menu (its texts kept for tests).
    bool TranslateHeaderRightButton(const MSG& msg);
    QStringList m_lastHeaderMenu;

protected:
    int OnCreate() override;
    // The log dialogs closed.
    void OnClosing() override { CloseLogDialogs(); }

private:
    void MapCommands();
    void ReopenLogDialogs();

    CSplitterWnd* m_splitter = nullptr;
    CAlertsView* m_rules = nullptr;
    CAlertLogView* m_log = nullptr;
    CJuxStatusBar* m_status = nullptr;
    std::vector<CAlertLogDlg*> m_logDlgs;
    CAddEditAlertDlg* m_addEdit = nullptr;
    CWindowDrag m_drag;
    QFont m_font;
};
