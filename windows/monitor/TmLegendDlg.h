#pragma once
// CTmAttribLegendDlg: the small modeless window that explains the one-letter keys of the monitor's
// Attrib columns, for orders or for executions. The frame keeps at most one of each kind: Open
// brings the open one forward, else makes a new one; closing it destroys it and clears the slot.
#include <QList>
#include <QPair>
#include <QString>

#include "platformgui/Dialog.h"
#include "windows/monitor/MonitorDlgsIds.h"

class CTmAttribLegendDlg : public CDialog {
public:
    static constexpr UINT TemplateId = MonitorDlgsIds::IddTmAttribLegend;

    // The legend of that kind over the monitor; slot is the frame's reference to it.
    static CTmAttribLegendDlg* Open(CWnd* monitor, bool trade, CTmAttribLegendDlg*& slot);
    // Key and description of every key, in list order, in the user's language.
    static QList<QPair<QChar, QString>> Keys(bool trade);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void PostNcDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    CTmAttribLegendDlg(CWnd* monitor, bool trade, CTmAttribLegendDlg*& slot);
    void LayOut();

    CWnd* m_pMonitor;
    bool m_bTrade;
    CTmAttribLegendDlg*& m_slot;
};
