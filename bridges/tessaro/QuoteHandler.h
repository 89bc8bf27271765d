#pragma once
// Tessaro's quote handler: one vendor quote object per service symbol; its image answers the
// requests waiting for it with a quote reply (Level I, or the ten levels of a depth object),
// its updates go to orvix as binary quote updates.
#include <QHash>
#include <map>
#include <memory>
#include <vector>

#include "bridges/tessaro/TessaroState.h"
#include "bridges/tessaro/vendor/VendorT.h"
#include "protocol/marketdata/QuoteMsgs.h"

class CQuoteHandler : public VendorT::IQuoteSink {
public:
    explicit CQuoteHandler(CTessaroState& state) : m_state(state) {}
    ~CQuoteHandler() override;

    // Starts (start) or stops the quote object of vendorSymbol for one request; replies go back
    // under mainSymbol.
    void MonitorQuote(const QString& vendorSymbol, bool start, const CQuoteRqstMsg& request, const QString& mainSymbol);

    void OnError(qint32 code, const QString& text, VendorT::CQuote& quote) override;
    void OnDataImage(VendorT::CQuote& quote) override;
    void OnDataUpdate(VendorT::CQuote& quote) override;

    bool IsMonitored(const QString& vendorSymbol) const { return m_quotes.contains(vendorSymbol); }
    int PendingCount(const QString& vendorSymbol) const;
    bool HasLastVolume(const QString& mainSymbol) const { return m_lastVolumes.contains(mainSymbol); }

private:
    struct Live {
        std::shared_ptr<VendorT::CQuote> quote;
        VendorT::Cookie cookie = 0;
    };
    void SendLevelOneReply(VendorT::CQuote& quote, const CQuoteRqstMsg& request, const QString& main);
    void SendDepthReply(VendorT::CQuote& quote, const CQuoteRqstMsg& request, const QString& main);
    void SendLevelOneUpdate(VendorT::CQuote& quote, const QString& main, char market, bool dropTrade);
    void SendDepthLevel(VendorT::CQuote& quote, const QString& main, int level);
    void SendUpdate(CQuoteMsg& msg);

    CTessaroState& m_state;
    bool m_tradeSeen = false;
    qint32 m_lastVolumeSeen = -1;
    std::map<QString, std::vector<std::unique_ptr<CQuoteRqstMsg>>> m_pending;
    QHash<QString, Live> m_quotes;
    QHash<QString, qint32> m_lastVolumes;
    QHash<QString, double> m_lastPrices;
};

// The request's copy a handler keeps: its routing fields and the fields a reply echoes.
std::unique_ptr<CQuoteRqstMsg> CopyQuoteRequest(const CQuoteRqstMsg& request);
// Sends a quote update binary-coded (text-coded when it is too long for a binary frame).
bool SendQuoteUpdate(ITessaroOutput& out, CQuoteMsg& msg);
