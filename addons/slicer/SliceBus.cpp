/*
 * Carries orders, cancels and quotes between the slicing engine and the bus client. Open must
 * succeed before events arrive; it makes the long-lived objects and forwards their events to the
 * owner's callbacks. Connect plugs Submit and Cancel into the engine's ports, and each Submit
 * builds its own order object.
 */
#include "addons/slicer/SliceBus.h"

namespace Slicer {

// Stops at the first step that fails and returns false, with the objects made so far left in their
// members. Handlers are attached only once all three objects exist. They look up the callbacks
// when an event comes, so those may be set after Open.
bool CSliceBus::Open(CJuxError* error)
{
    m_events = m_client.CreateEvents(error);
    if (!m_events || !m_events->SetEventMode(true, error)) return false;
    m_maint = m_client.CreateOrderMaint(error);
    if (!m_maint) return false;
    m_quote = m_client.CreateQuote(error);
    if (!m_quote) return false;
    m_events->onOrderUpdate = [this](const JuxOrderUpdate& u) {
        if (onOrderUpdate)
            onOrderUpdate({u.clOrderId, u.orderRecordId, u.orderStatus, u.orderTime, u.lmtPrice, u.avgExecPrice,
                           u.cumExecQuantity, u.lvsQuantity});
    };
    m_events->onOrderReject = [this](const JuxOrderReject& r) {
        if (onOrderReject) onOrderReject(r.clOrderId);
    };
    // Both objects get this handler, so onShutdown runs twice if both report a shutdown.
    const auto shutdown = [this] {
        if (onShutdown) onShutdown();
    };
    m_events->onShutdown = shutdown;
    m_quote->onShutdown = shutdown;
    m_quote->onQuoteSnap = [this](const JuxQuoteSnap& s) {
        if (onQuote) onQuote(s, true);
    };
    m_quote->onQuoteUpdate = [this](const JuxQuoteUpdate& u) {
        if (onQuote) onQuote(u, false);
    };
    return true;
}

int CSliceBus::Submit(const SliceOrder& o, QString* failure)
{
    CJuxError e;
    auto order = m_client.CreateOrder(&e);
    if (order) {
        order->SetSymbol(o.symbol, &e);
        order->SetInstrument(o.instrument, &e);
        if (o.instrument == QLatin1String("O")) {
            order->Put(QStringLiteral("CoverUncover"), o.coverUncover, &e);
            order->Put(QStringLiteral("OpenClose"), o.openClose, &e);
            order->Put(QStringLiteral("StrikePrice"), o.strike, &e);
            order->Put(QStringLiteral("Maturity"), o.maturity, &e);
            order->Put(QStringLiteral("PutCall"), o.putCall, &e);
            order->Put(QStringLiteral("Underlying"), o.underlying, &e);
        }
        order->SetAccount(o.account, &e);
        order->SetQuantity(o.quantity, &e);
        order->SetDestination(o.destination, &e);
        order->SetTif(o.tif, &e);
        order->SetPriceType(o.priceType, &e);
        order->SetParentRecordId(o.parentRecordId, &e);
        // Only these two bits of flags are passed on: 0x100 sets bit 8, 0x01000100 sets both.
        for (int bit : {24, 8})
            if (o.flags & (1u << bit)) order->SetOrderFlag(bit, &e);
        if (!o.side.isEmpty()) order->SetSide(o.side, &e);
        // Tests whether a price is present, not its value, so a price of 0 is still set.
        if (o.limitPrice) order->SetLimitPrice(*o.limitPrice, &e);
        order->SetClientOrderId(o.clientOrderId, &e);
    }
    // Submits only if e is clear after the setters. An error from them or from SubmitOrder itself
    // makes the result -16, with its text in failure.
    const qint32 result = order && !e ? order->SubmitOrder(&e) : 0;
    if (e) {
        if (failure) *failure = e.Text();
        return -16;
    }
    return result;
}

// False as well when Open has not made m_maint; e is read after the call that may fill it.
bool CSliceBus::Cancel(const QString& account, qint32 recordId)
{
    CJuxError e;
    return m_maint && m_maint->CancelOrder(account, recordId, QString(), QString(), &e) && !e;
}

void CSliceBus::RegisterQuote(const QString& symbol, bool option)
{
    if (m_quote) m_quote->RegisterQuote(symbol, option ? QStringLiteral("O") : QStringLiteral("*"));
}

void CSliceBus::DeregisterAllQuotes()
{
    if (m_quote) m_quote->DeregisterAllQuotes();
}

// The ports hold this, so the bus must outlive their use. The failure text is reported first, and
// the engine still gets the -16.
void CSliceBus::Connect(SliceEngine::Ports& ports, const std::function<void(const QString&)>& failure)
{
    ports.submit = [this, failure](const SliceOrder& o) {
        QString why;
        const int result = Submit(o, &why);
        if (!why.isEmpty() && failure) failure(why);
        return result;
    };
    ports.cancel = [this](const QString& account, qint32 record) { return Cancel(account, record); };
}

} // namespace Slicer
