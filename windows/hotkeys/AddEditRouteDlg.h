#pragma once
// CAddEditRouteDlg (dialog 181, "Add Route" / "Edit Route"): one entry of a custom route table:
// a market maker id (a destination of the instrument, "Other Listed", "Other OTC" or a typed id)
// and the route (a destination of the instrument or "Default"). OK refuses an empty id, an empty
// route and an id that another row of the Custom Routing dialog already has.
#include <QString>
#include <QStringList>

#include "platformgui/Dialog.h"
#include "windows/hotkeys/HotkeysIds.h"

class CComboBox;
class CCustomRoutingDlg;

class CAddEditRouteDlg : public CDialog {
public:
    static constexpr UINT TemplateId = HotkeysIds::IDD_ADD_EDIT_ROUTE;
    enum Controls { IdMaker = HotkeysIds::IdcAddEditRouteDlgMaker, IdRoute = HotkeysIds::IdcAddEditRouteDlgRoute };

    explicit CAddEditRouteDlg(CCustomRoutingDlg* pRouting, CWnd* pParent = nullptr);

    QString m_strMMID;
    QString m_strRoute;
    bool m_bAdding = true;
    char m_cInstrument = 'E';

    // The destinations of an instrument that may be chosen: not "*", not of type 'A'.
    static QStringList InstrumentDestinations(char instrument);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Refuse(UINT text, int focusId);

    CCustomRoutingDlg* m_pRouting;
    QString m_strOpenedMMID;
};
