#pragma once
// CTabBar: a row of tabs docked along an edge of its frame (CBRS_TOP or CBRS_BOTTOM), one text a tab.
// The trader's choice of a tab and a right click on the bar reach the owner as calls; a selection made
// through SetCurSel calls nothing.
#include <QString>
#include <functional>

#include "platformgui/ControlBar.h"

class QTabBar;
class QToolBar;

class CTabBar : public CControlBar {
public:
    bool Create(CWnd* pParentWnd, quint32 nStyle, int nID);

    int InsertItem(int index, const QString& text); // the index it took, -1 when not created
    bool DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const;
    QString GetItemText(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index); // the previous selection
    // The tab at a point of the bar's own coordinates, -1 when none.
    int HitTest(QPoint at) const;

    std::function<void(int index)> onSelChange;
    std::function<void(int index, QPoint screen)> onRightClick;

    void OnUpdateCmdUI(CFrameWnd*, bool) override {}
    QWidget* GetDockWidget() const override;
    QTabBar* GetTabBar() const { return m_tabs; }

private:
    QTabBar* m_tabs = nullptr;
    QToolBar* m_dock = nullptr;
    bool m_setting = false;
};
