#pragma once
// COrderCxlInfo: the cancel/replace tracking record of one live order. A cancel or
// replace that arrives before the server has confirmed the order's last request waits
// here and goes out with the confirmation.
#include <QString>
#include <memory>

class COrderMsg;

class COrderCxlInfo {
public:
    COrderCxlInfo();
    virtual ~COrderCxlInfo();
    COrderCxlInfo(const COrderCxlInfo&) = delete;
    COrderCxlInfo& operator=(const COrderCxlInfo&) = delete;

    bool m_confirmed = false;          // the server confirmed the last request (MsgConfirm 'X')
    bool m_pending = false;            // a cancel or replace waits for the confirmation
    QString m_clOrdId;                 // the order's ClOrdId (the record kept under the record id only)
    std::unique_ptr<COrderMsg> m_held; // the waiting cancel or replace
};
