#pragma once
// CAlertTriggeredDlg (dialog 190): the modeless popup of a price alert with the Message action,
// shown without taking the focus, one per alert. A further firing of the same alert stacks its
// values on the open popup; Esc and the close box step back through them and close the popup
// with the first. OK closes it at once ("Disable alert" first disables the alert, "Dismiss all
// messages" closes every alert popup). A closed popup's place is kept for the run.
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

#include "controls/TradeDialogsIds.h"
#include "platformgui/Dialog.h"

class CAlert;
class CQuoteInfo;
class CSpreadInfo;

class CAlertTriggeredDlg : public CDialog {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddAlertTriggered;
    static constexpr int Lines = 3;
    // How far a new popup sits right of and below the last one shown.
    static constexpr int CascadeOffset = 30;

    // A firing: the open popup (existing, or the alert's) raised and its values stacked, or a new
    // popup. Its window; 0 when it could not be made.
    static HWND ShowFiring(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, HWND existing);
    // The alert's open popup, null when none.
    static CAlertTriggeredDlg* OpenPopup(const CAlert* alert);
    static QList<CAlertTriggeredDlg*> OpenPopups();
    // The places kept for closed popups, by alert id (forgotten: tests).
    static QHash<qint32, QRect>& RememberedRects();

    CAlertTriggeredDlg(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, CWnd* pParent = nullptr);
    ~CAlertTriggeredDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The values of the quote or spread now, each appended to its line's history.
    void FillValues(CQuoteInfo* quote, CSpreadInfo* spread);
    // A line's shown texts, newest last.
    const QStringList& History(int line) const { return m_history[line]; }
    CAlert* Alert() const { return m_pAlert; }
    // The caption: the symbol (with the alert's comment when it has one).
    QString Caption() const;

protected:
    void OnDestroy() override;

private:
    void Place();
    void ShowNewest();

    CAlert* m_pAlert;
    CQuoteInfo* m_pQuote;
    CSpreadInfo* m_pSpread;
    QStringList m_history[Lines];
};
