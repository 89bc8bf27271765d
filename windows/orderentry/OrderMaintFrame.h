#pragma once
// COrderMaintFrame: the Order Maintenance window, one at a time, in section "OrderMaint-0". Opened
// for one order record (record id, account, instrument), it asks the data server for the traders of
// the account and then for the order's full record, which its form (COrderMaintView) shows; the form's
// change or close request goes out from here and the server's answers come back here. Opened again
// for another order, it loads that order.
#include <QString>
#include <QStringList>

#include "controls/OeFormFrame.h"

class COrderMaintRqstMsg;
class COrderMaintView;

class COrderMaintFrame : public COeFormFrame<COrderMaintFrame, COrderMaintView> {
public:
    static constexpr int WindowType = 112;

    COrderMaintFrame();
    ~COrderMaintFrame() override;

    // ---- hooks of the window framework
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnRequestReply(CBaseMsg& msg) override;

    // ---- what the form asks of the frame
    // The traders of an account: from the cache's station lists, else asked of the data server (for
    // one of the trader's accounts); with thenRecord the pending record is asked for after them.
    // True when a request went to the server (the traders come with its reply).
    bool RequestTraders(const QString& account, bool thenRecord);
    // The pending record (once per opening).
    void RequestRecord();
    // Stamps and sends a change request with this window as requester; false when not connected.
    bool SendMaintRequest(COrderMaintRqstMsg& rqst);

protected:
    // "WindowPos" and the order shown, in the window's section.
    void WriteState() override;
    bool TranslateKeyDown(MSG* pMsg) override;

private:
    bool m_recordAfterTraders = false;
};
