/*
 * Sends a satellite's opening messages over the link that Connect has made: Identify keeps the
 * thread id that SubscribeQuotes later puts into its request, so it has to run first.
 */
#include "core/SatelliteTestClient.h"

#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/session/LoginMsgs.h"

bool CSatelliteTestClient::Identify(int appType, qint32 threadId)
{
    m_threadId = threadId;
    CIdentifyMsg identify;
    identify.m_Pid = QStringLiteral("TRADER1");
    identify.m_ProcessType = appType;
    identify.m_ThreadId = threadId;
    identify.m_LocalHostName = QStringLiteral("localhost");
    identify.m_LocalIp = QStringLiteral("127.0.0.1");
    identify.m_SourceThreadId = threadId;
    return Send(identify);
}

bool CSatelliteTestClient::SubscribeQuotes(const QString& symbol, const QString& exchange)
{
    CQuoteRqstMsg quotes;
    quotes.m_Object = QStringLiteral("-QUOTES-");
    quotes.m_Registering = true;
    quotes.m_SnapQuote = true;
    // Still 0 if Identify has not been called.
    quotes.m_SourceThreadId = m_threadId;
    quotes.AddSymbol(symbol, exchange);
    return Send(quotes);
}
