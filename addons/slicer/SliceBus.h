#pragma once
// The slicer's objects of orvix's automation server: the events (order updates and rejects as records), the order
// maintenance (cancels) and the quotes; and one order object per slice sent.
#include <functional>
#include <memory>

#include "addons/common/bus/JuxClient.h"
#include "addons/slicer/SliceEngine.h"

namespace Slicer {

class CSliceBus {
public:
    explicit CSliceBus(CJuxClient& client) : m_client(client) {}
    // Creates the three objects; false with the error when one cannot be had.
    bool Open(CJuxError* error);
    // The submit result; a failed call gives -16 (not sent) with the error's text.
    int Submit(const SliceOrder& o, QString* failure);
    bool Cancel(const QString& account, qint32 recordId);
    void RegisterQuote(const QString& symbol, bool option);
    void DeregisterAllQuotes();
    // An engine's ports of this bus (the clock, journal, sequence and message ports are the caller's).
    void Connect(SliceEngine::Ports& ports, const std::function<void(const QString&)>& failure);

    std::function<void(const OrderUpdate&)> onOrderUpdate;
    std::function<void(const QString& clOrderId)> onOrderReject;
    std::function<void(const JuxQuoteUpdate&, bool snapshot)> onQuote;
    std::function<void()> onShutdown;

private:
    CJuxClient& m_client;
    std::unique_ptr<CJuxEvents> m_events;
    std::unique_ptr<CJuxOrderMaint> m_maint;
    std::unique_ptr<CJuxQuote> m_quote;
};

} // namespace Slicer
