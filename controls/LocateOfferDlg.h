#pragma once
// CLocateOfferDlg: the broker's answer to one of the trader's locates, modeless: an offer (the
// offered quantity and the charge per share, Accept or Decline), a rejection or a notice that the
// locate is being processed (one OK). One dialog per locate: a later answer to the same locate
// renews the open one in place. Accept and Decline send the answer to the data server (reason
// LocateAccept or LocateDecline, the offered quantity); OK and the close box send nothing.
#include <QString>

#include "controls/LocateOfferIds.h"
#include "platformgui/Dialog.h"
#include "protocol/orders/OrderUpdateMsgs.h"

class COrderMsg;

class CLocateOfferDlg : public CDialog {
public:
    static constexpr UINT TemplateId = LocateOfferIds::IddLocateOffer;
    enum Kind { Offer, Reject, Pending, None };

    // The update's answer shown over owner (null: the main window); nothing for other updates.
    static void ShowUpdate(const COrderUpdateMsg& update, CWnd* owner);
    static CLocateOfferDlg* OpenDialog(const QString& key);
    static Kind KindOf(const COrderUpdateMsg& update);
    // The answer to an offer: the kept locate's fields, the reason, the offered quantity.
    static void BuildAnswer(const COrderUpdateItem& locate, bool accept, COrderMsg& answer);

    CLocateOfferDlg(const COrderUpdateMsg& update, CWnd* owner);
    ~CLocateOfferDlg() override;

    bool OnInitDialog() override;
    void OnOK() override { Answer(true); }
    void OnCancel() override { Answer(false); }
    void OnClose() override { DestroyWindow(); }
    void Renew(const COrderUpdateMsg& update);
    Kind GetKind() const { return m_kind; }
    QString Text(UINT id) const;
    // The texts of the cells (kept for tests and filled into the controls).
    QString m_reqSym, m_reqAcct, m_reqQty, m_reqTime, m_offerQty, m_offerCharge, m_offerTime;

protected:
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;

private:
    void Take(const COrderUpdateMsg& update);
    void Fill();
    void Answer(bool accept);
    QString m_key;
    COrderUpdateItem m_locate;
    Kind m_kind = None;
    CWnd* m_owner;
};
