/*
 * Carries orders, cancels and quote requests from the basket window to orvix, and order and quote
 * events back. Start must succeed before events flow; the handlers it installs read the window
 * pointer at each event, so Attach may come before or after it, and events without a window are
 * dropped. A single flag makes the two ways of losing orvix raise one notice between them.
 */
#include "addons/basket/BusLink.h"

#include "addons/basket/BasketSend.h"
#include "addons/basket/BasketWindow.h"

CBusLink::CBusLink(std::unique_ptr<CJuxClient> client) : m_client(std::move(client)) {}

// Members are destroyed in reverse order of declaration, so the quote, maintenance and events
// objects go before the client that created them.
CBusLink::~CBusLink() = default;

bool CBusLink::Start(CJuxError* error)
{
    m_events = m_client->CreateEvents(error);
    if (!m_events) return false;
    m_maint = m_client->CreateOrderMaint(error);
    if (!m_maint) return false;
    m_quote = m_client->CreateQuote(error);
    if (!m_quote) return false;
    if (!m_events->SetEventMode(true, error)) return false;
    m_events->onOrderUpdate = [this](const JuxOrderUpdate& u) {
        if (m_window) m_window->OnOrderUpdate(u);
    };
    m_events->onOrderReject = [this](const JuxOrderReject& r) {
        if (m_window) m_window->OnOrderReject(r);
    };
    m_quote->onQuoteSnap = [this](const JuxQuoteSnap& s) {
        if (m_window) m_window->OnQuoteSnap(s);
    };
    m_quote->onQuoteUpdate = [this](const JuxQuoteUpdate& u) {
        if (m_window) m_window->OnQuoteUpdate(u);
    };
    // Whichever of this handler and onServerGone acts first sets m_shutDown, which silences the
    // other.
    m_events->onShutdown = [this] {
        // orvix gone without a word: onServerGone, which follows, says so.
        if (m_shutDown || m_client->ServerGone()) return;
        m_shutDown = true;
        if (onShutdown) onShutdown();
    };
    m_client->onServerGone = [this] {
        if (m_shutDown) return;
        m_shutDown = true;
        if (onServerGone) onServerGone();
    };
    return true;
}

void CBusLink::Attach(CBasketWindow* window)
{
    m_window = window;
}

void CBusLink::RegisterQuote(const QString& symbol, const QString& exchange)
{
    // Before Start has created the quote object, the request is dropped silently.
    if (m_quote) m_quote->RegisterQuote(symbol, exchange);
}

void CBusLink::DeregisterAllQuotes()
{
    if (m_quote) m_quote->DeregisterAllQuotes();
}

qint32 CBusLink::SubmitOrder(const BasketSend::Order& order, QString* failure)
{
    CJuxError error;
    // A display of 0 and an empty limitPrice are skipped, leaving those properties unset on the
    // order.
    std::unique_ptr<CJuxOrder> o = m_client->CreateOrder(&error);
    // Every property set before the submit; the first failure ends this order.
    const bool set = o && o->SetTag(order.tag, &error) && o->SetAccount(order.account, &error) &&
                     o->SetSymbol(order.symbol, &error) && o->SetQuantity(order.quantity, &error) &&
                     o->SetDestination(order.destination, &error) &&
                     (order.display == 0 || o->SetDisplay(order.display, &error)) && o->SetTif(order.tif, &error) &&
                     o->SetPriceType(order.priceType, &error) && o->SetSide(order.side, &error) &&
                     (!order.limitPrice || o->SetLimitPrice(*order.limitPrice, &error)) &&
                     o->SetClientOrderId(order.clientOrderId, &error);
    const qint32 result = set ? o->SubmitOrder(&error) : 0;
    if (error && failure) *failure = error.Text();
    // An error overrides whatever the submit returned, so a failed call gives 0.
    return error ? 0 : result;
}

bool CBusLink::CancelOrder(const QString& account, qint32 recordId, QString* failure)
{
    CJuxError error;
    if (!m_maint || !m_maint->CancelOrder(account, recordId, QString(), QString(), &error)) {
        // Without a maintenance object no call is made and error stays empty, hence the fixed
        // text.
        if (failure) *failure = error ? error.Text() : QStringLiteral("91 Object variable not set");
        return false;
    }
    return true;
}
