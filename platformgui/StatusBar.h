#pragma once
// The status bar of a frame: panes by indicator id. Pane 0 with ID_SEPARATOR is the message
// pane and stretches; the other panes are as wide as their indicator's text from the resource
// library (or SetPaneInfo's width). In the idle pass each pane with an id asks its update
// handler: SetText sets the pane's text, Enable(false) blanks it.
#include <QPixmap>

#include "platformgui/ControlBar.h"

class QLabel;
class QStatusBar;

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
public:
    CStatusBar() = default;

    bool Create(CWnd* pParentWnd, quint32 dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, int nID = 0xE801);
    bool SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return int(m_panes.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    QRect GetItemRect(int nIndex) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    bool SetPaneText(int nIndex, const QString& text, bool bUpdate = true);
    QString GetPaneText(int nIndex) const;
    void SetPaneIcon(int nIndex, const QPixmap& icon);
    // The pane is a mail indicator (platformgui/MailPicture) showing whether mail waits: its text
    // becomes the indicator's, its picture and colours are drawn over the pane.
    void SetPaneMail(int nIndex, bool mailWaiting);
    // -1: not a mail indicator; else 1 while it shows that mail waits, 0 when not.
    int GetPaneMail(int nIndex) const;
    QLabel* GetPaneLabel(int nIndex) const;
    QStatusBar* GetStatusBar() const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // A bar that paints its panes itself: set before SetIndicators; the pane widgets then only
    // hold the panes' places (no text, no frame) and let the mouse through to the bar.
    bool m_bOwnerPaint = false;

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        QString text;
        int mail = -1; // a mail indicator's state (SetPaneMail), -1 for another pane
        QLabel* label = nullptr;
    };
    void ShowPane(int nIndex);
    QList<Pane> m_panes;
};
