#pragma once
// CCustomRoutingDlg (dialog 180, "Custom Routing"): a route table (market maker id to
// destination) of the Level II page (equities, 'E') or of the options page ('O'). The opener
// copies its entries with both sides non-empty into m_routes, sets the instrument and runs the
// dialog; after IDOK it takes back the entries of m_routes with both sides non-empty.
// Entries are edited one at a time in CAddEditRouteDlg.
#include <QMap>
#include <QString>

#include "platformgui/Dialog.h"
#include "windows/hotkeys/HotkeysIds.h"

class CListCtrl;

class CCustomRoutingDlg : public CDialog {
public:
    static constexpr UINT TemplateId = HotkeysIds::IDD_CUSTOM_ROUTING;
    enum Controls {
        IdList = HotkeysIds::IdcCustomRoutingDlgList,
        IdAdd = HotkeysIds::IDC_OES_ADD,
        IdEdit = HotkeysIds::IDC_OES_EDIT,
        IdDelete = HotkeysIds::IDC_OES_DELETE,
        IdPrefill = HotkeysIds::IdcCustomRoutingDlgPrefill
    };

    explicit CCustomRoutingDlg(CWnd* pParent = nullptr);

    QMap<QString, QString> m_routes;
    char m_cInstrument = 'E';

    // The table keeps the groups "Other Listed" and "Other OTC" and the route "Default" as these
    // codes, whatever the language; the dialogs show them in the language shown. The code of a
    // text that shows one in any language (or is one), any other text as it is; and back.
    static QString RouteWordCode(const QString& text);
    static QString ShownRouteWord(const QString& text);

    // Whether a row has this market maker id (exact comparison, a group by its code).
    bool HasMaker(const QString& mmid) const;
    // Edit and Delete act on exactly one selected row.
    bool HasOneSelected() const;
    // The rows as "MMID=route", top to bottom.
    QStringList RowTexts() const;

    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnPrefill();

protected:
    void OnContextMenu(CWnd* pWnd, QPoint point) override;

private:
    CListCtrl* List() const;
    // A row at its sorted place (ascending by the market maker id).
    int AddRow(const QString& mmid, const QString& route);
    int SelectedRow() const;
    // Opens the Add/Edit Route dialog; true with its values after OK.
    bool RunRouteDialog(bool adding, QString& mmid, QString& route);
};
