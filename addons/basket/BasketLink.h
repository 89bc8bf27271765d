#pragma once
// What the basket window asks of orvix: quote registrations and orders. The session-bus client fills it; a
// window without one (no orvix) registers nothing.
#include <QString>

namespace BasketSend {
struct Order;
}

class CBasketLink {
public:
    virtual ~CBasketLink() = default;
    // Registration is not awaited; a later DeregisterAllQuotes is never overtaken by it.
    virtual void RegisterQuote(const QString& symbol, const QString& exchange) = 0;
    virtual void DeregisterAllQuotes() = 0;
    // One order: 0 when orvix took it, a negative code when it refused it. A failure of the call
    // itself (orvix gone) gives 0 with failure set.
    virtual qint32 SubmitOrder(const BasketSend::Order& order, QString* failure) = 0;
    // Asks orvix to cancel an order (by its record id); false with failure when the call did not
    // reach orvix. orvix reports no refusal: the order's next update tells.
    virtual bool CancelOrder(const QString& account, qint32 recordId, QString* failure) = 0;
    // The window is gone: no more events for it.
    virtual void WindowClosed() {}
};
