#pragma once
// CInterestRateDlg ("Interest Rates", dialog 499): the monthly interest rates of the Quotes
// settings page's own table, one row per month ("MAR-24", the rate in per cent), sorted by
// month. Add, edit, delete, delete all, or reload the rates the server sent; OK rewrites
// the page's table (and, while connected, sends the rates to the server); Cancel leaves it.
#include <QMap>
#include <QString>

#include "platformgui/Dialog.h"

class CGsQuotesPg;
class CListCtrl;


class CInterestRateDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 499;
    enum Controls { IdList = 1807, IdAdd = 1090, IdEdit = 1091, IdDelete = 1092, IdDeleteAll = 1093, IdServer = 1268 };
    enum Texts : UINT {
        TextMonth = 3646,
        TextRate = 3647,
        TextDeleteAll = 3648,
        TextDeleteAllCaption = 3649
    };
    static constexpr UINT MenuId = 248; // popup 3: the list's own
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
