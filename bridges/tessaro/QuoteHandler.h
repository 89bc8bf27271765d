#pragma once
// Tessaro's quote handler: one vendor quote object per service symbol; its image answers the
// requests waiting for it with a quote reply (Level I, or the ten levels of a depth object),
// its updates go to orvix as binary quote updates.
#include <QDate>
#include <deque>

#include "bridges/tessaro/MonitorHandler.h"

class CQuoteHandler : public CMonitorHandler<VendorT::CQuote>, public VendorT::IQuoteSink {
public:
    explicit CQuoteHandler(CTessaroState& state) : CMonitorHandler(state) {}

    // Starts (start) or stops the quote object of vendorSymbol for one request; replies go back
    // under mainSymbol.
    void MonitorQuote(const QString& vendorSymbol, bool start, const CQuoteRqstMsg& request, const QString& mainSymbol);

    void OnError(qint32 code, const QString& text, VendorT::CQuote& quote) override;
    void OnDataImage(VendorT::CQuote& quote) override;
    void OnDataUpdate(VendorT::CQuote& quote) override;

    bool HasLastVolume(const QString& mainSymbol) const { return m_lastVolumes.contains(mainSymbol); }
    // The day's prints kept for orvix's symbol (0 when its time and sales was never asked for).
    int KeptPrints(const QString& mainSymbol) const;

    // The prints of the day kept for a symbol, every one of which answers a time-and-sales request
    // asked again in one reply: a day of a print a second and more, well within what one compressed
    // reply carries (999,999 bytes, 16 MiB inflated).
    static constexpr int DayPrintLimit = 20000;
    static constexpr int ReplyPrintLimit = DayPrintLimit;

private:
    // One print of the day as the '&' update carried it: a trade or a quote.
    struct Print {
        QString time;
        double last = -1.0, bid = -1.0, ask = -1.0;
        qint32 lastSize = -1, bidSize = -1, askSize = -1;
        char lastExch = 0, bidExch = 0, askExch = 0;
        quint8 flags = 0;
    };
    struct DayPrints {
        QDate day;
        std::deque<Print> prints; // oldest first
    };
    void KeepPrint(const QString& main, const CQuoteMsg& msg);
    // The reply to a time-and-sales request from the day's prints, newest first; false when none
    // are kept (a Level I reply answers it then).
    bool SendPrintsReply(const CQuoteRqstMsg& request, const QString& main);

    void SendLevelOneReply(VendorT::CQuote& quote, const CQuoteRqstMsg& request, const QString& main);
    void SendDepthReply(VendorT::CQuote& quote, const CQuoteRqstMsg& request, const QString& main);
    void SendLevelOneUpdate(VendorT::CQuote& quote, const QString& main, char market, bool dropTrade);
    void SendDepthLevel(VendorT::CQuote& quote, const QString& main, int level);
    void SendUpdate(CQuoteMsg& msg);

    bool m_tradeSeen = false;
    qint32 m_lastVolumeSeen = -1;
    QHash<QString, qint32> m_lastVolumes;
    QHash<QString, double> m_lastPrices;
    // By orvix's symbol, for the symbols a time-and-sales request has asked for: what its '&'
    // updates carried today, so that the request asked again (after a new link to orvix) finds the
    // rows its window showed.
    QHash<QString, DayPrints> m_prints;
};

// The header of a quote reply to the request: its routing fields and the fields it echoes.
void ReplyHeader(CQuoteRplyMsg& reply, const CQuoteRqstMsg& request);
// A level 2 item of a reply to the request, under orvix's symbol main; the caller fills its row.
CQuoteItem& AddLevelTwoItem(CQuoteRplyMsg& reply, const CQuoteRqstMsg& request, const QString& main);
// The routing fields of a level 2 update of main ("main@2").
void LevelTwoUpdateHeader(CQuoteMsg& msg, const QString& main);
// The request's copy a handler keeps: its routing fields and the fields a reply echoes.
std::unique_ptr<CQuoteRqstMsg> CopyQuoteRequest(const CQuoteRqstMsg& request);
// Sends a quote update binary-coded (text-coded when it is too long for a binary frame).
bool SendQuoteUpdate(ITessaroOutput& out, CQuoteMsg& msg);
