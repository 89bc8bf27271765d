#pragma once
// The basket window's link to orvix over the session bus: the events, order-maintenance and quote
// objects created at the start in that order, their events passed to the window, and one order
// object per order sent.
#include <QString>
#include <functional>
#include <memory>

#include "addons/basket/BasketLink.h"
#include "addons/common/bus/JuxClient.h"

class CBasketWindow;

class CBusLink : public CBasketLink {
public:
    explicit CBusLink(std::unique_ptr<CJuxClient> client);
    ~CBusLink() override;

    // Creates the three objects and turns order events into records; false with error on a failure.
    bool Start(CJuxError* error);
    // Where the events go from now on.
    void Attach(CBasketWindow* window);

    void RegisterQuote(const QString& symbol, const QString& exchange) override;
    void DeregisterAllQuotes() override;
    qint32 SubmitOrder(const BasketSend::Order& order, QString* failure) override;
    void WindowClosed() override { m_window = nullptr; }
    bool CancelOrder(const QString& account, qint32 recordId, QString* failure) override;

    // orvix is shutting down (OnJUXShutdown), or has gone without it.
    std::function<void()> onShutdown;
    std::function<void()> onServerGone;

private:
    std::unique_ptr<CJuxClient> m_client;
    std::unique_ptr<CJuxEvents> m_events;
    std::unique_ptr<CJuxOrderMaint> m_maint;
    std::unique_ptr<CJuxQuote> m_quote;
    CBasketWindow* m_window = nullptr;
    bool m_shutDown = false;
};
