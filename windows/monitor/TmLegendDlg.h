#pragma once
// CTmAttribLegendDlg: the small modeless window that explains the one-letter keys of the monitor's
// Attrib columns, for orders or for executions. The frame keeps at most one of each kind.
#include <QList>
#include <QPair>
#include <QString>

#include "controls/LegendDlg.h"
#include "windows/monitor/MonitorDlgsIds.h"

class CTmAttribLegendDlg : public CLegendDlg {
public:
    static constexpr UINT TemplateId = MonitorDlgsIds::IddTmAttribLegend;

    // The legend of that kind over the monitor; slot is the frame's reference to it.
    static CTmAttribLegendDlg* Open(CWnd* monitor, bool trade, CTmAttribLegendDlg*& slot);
    // Key and description of every key, in list order, in the user's language.
    static QList<QPair<QChar, QString>> Keys(bool trade);

    bool OnInitDialog() override;

protected:
    QList<QPair<QString, QString>> Rows() const override;

private:
    CTmAttribLegendDlg(CWnd* monitor, bool trade);

    bool m_bTrade;
};
