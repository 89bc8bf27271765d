#pragma once
// Dialog bars: a dialog template's controls in a bar of the frame. The controls' commands go
// to the frame; in the idle pass each control asks its update handler, and a push button
// without one is enabled exactly when some window handles its command.
#include "platform/ResTemplates.h"
#include "platformgui/ControlBar.h"

class QToolBar;

class CDialogBar : public CControlBar {
public:
    CDialogBar() = default;

    bool Create(CWnd* pParentWnd, UINT nIDTemplate, quint32 nStyle, int nID);
    bool CreateIndirect(CWnd* pParentWnd, const CDialogTemplate& t, quint32 nStyle, int nID);
    QSize GetSize() const { return m_size; }

    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;
    QWidget* GetDockWidget() const override;

private:
    QSize m_size;
    QToolBar* m_dock = nullptr;
};
