#pragma once
// CLoginProgressDlg (dialog 659, modeless): the steps of the login as time-stamped
// lines, highlighted ones brighter. "View Log..." opens the day's log; "Cancel" ends
// the program once the window is gone; Enter and the window's close do nothing.
#include <QString>
#include <functional>

#include "platformgui/Dialog.h"

class CListCtrl;

class CLoginProgressDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 659;
    enum Controls { IdText = 1137, IdList = 2306, IdViewLog = 2314 };

    explicit CLoginProgressDlg(const QString& firstText, CWnd* pParent = nullptr);
    ~CLoginProgressDlg() override;

    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void AddLine(const QString& line, bool highlighted);
    int LineCount() const;
    QString Line(int index) const;
    bool IsHighlighted(int index) const;

    // Called when the window is destroyed, with whether it was cancelled.
    std::function<void(bool cancelled)> m_onDestroyed;
    // Opens the log file (tests replace it).
    std::function<void(const QString& path)> m_openLog;

protected:
    void OnDestroy() override;

private:
    CListCtrl* List() const;
    QString m_strFirst;
    bool m_bCancelled = false;
};
