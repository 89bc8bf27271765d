#pragma once
// CInterestRateDlg ("Interest Rates", dialog 499): the monthly interest rates of the Quotes
// settings page's own table, one row per month ("MAR-24", the rate in per cent), sorted by
// month. Add, edit, delete, delete all, or reload the rates the server sent; OK rewrites
// the page's table (and, while connected, sends the rates to the server); Cancel leaves it.
#include <QMap>
#include <QString>

#include "platformgui/Dialog.h"
#include "platform/ResourceIds.h"

class CGsQuotesPg;
class CListCtrl;

class CInterestRateDlg : public CDialog {
public:
    static constexpr UINT TemplateId = IDD_INTEREST_RATE_DLG;
    enum Controls {
        IdList = IDC_INTEREST_RATE_DLG_LIST,
        IdAdd = IDC_INTEREST_RATE_DLG_ADD,
        IdEdit = IDC_INTEREST_RATE_DLG_EDIT,
        IdDelete = IDC_INTEREST_RATE_DLG_DELETE,
        IdDeleteAll = IDC_INTEREST_RATE_DLG_DELETE_ALL,
        IdServer = IDC_INTEREST_RATE_DLG_SERVER
    };
    enum Texts : UINT {
        TextMonth = IDS_INTEREST_RATE_DLG_MONTH,
        TextRate = IDS_INTEREST_RATE_DLG_RATE,
        TextDeleteAll = IDS_INTEREST_RATE_DLG_DELETE_ALL,
        TextDeleteAllCaption = IDS_INTEREST_RATE_DLG_DELETE_ALL_CAPTION
    };
    static constexpr UINT MenuId = IDR_INTEREST_RATE_DLG_MENU; // popup 3: the list's own
    static constexpr int MenuPopup = 3;

    explicit CInterestRateDlg(CGsQuotesPg* page);

    // The row text of a month key ("202403" -> "MAR-24") and back ("MAR-24" -> "202403",
    // empty when the month name is unknown).
    static QString MonthText(const QString& key);
    static QString MonthKey(const QString& monthText);
    // The month text of a row, for the add dialog's check.
    bool HasMonth(const QString& monthText) const;

    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void OnContextMenu(CWnd* pWnd, QPoint point) override;

    void OnAdd();
    void OnEditRate();
    void OnDelete();
    void OnDeleteAll();
    void OnServerValues();

    CListCtrl* List() const;

private:
    void Fill(const QMap<QString, double>& table);
    void AddRow(const QString& key, double rate);
    void SortRows();
    int SelectedRow() const;
    void UpdateButtons();
    void SendToServer() const;

    CGsQuotesPg* m_pPage;
};
