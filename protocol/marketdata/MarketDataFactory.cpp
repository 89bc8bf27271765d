/*
 * Maps a market data message type to its class, several types sharing one, and builds that object
 * from the received message.
 */
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/MsgFactory.h"
#include "protocol/marketdata/QuoteMsgs.h"

// The caller owns the returned object. An unlisted type gives nullptr and leaves received
// untouched, so the caller can still use it.
CBaseMsg* CreateMarketDataMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    case MsgTypes::QuoteMsg: return new CQuoteMsg(received);
    case MsgTypes::QuoteRqstMsg:
    case MsgTypes::BookOfBrokersRqstMsg: return new CQuoteRqstMsg(received);
    case MsgTypes::QuoteRplyMsg:
    case MsgTypes::BookOfBrokersRplyMsg:
    case MsgTypes::L2QuoteSnapUpdateMsg: return new CQuoteRplyMsg(received);
    case MsgTypes::QuoteStatusMsg: return new CQuoteStatusMsg(received);
    case MsgTypes::Quote2Msg: return new CQuote2Msg(received);
    case MsgTypes::BookUpdateMsg: return new CBookUpdateMsg(received);
    case MsgTypes::BookRqstMsg: return new CBookRqstMsg(received);
    case MsgTypes::BookRplyMsg:
    case MsgTypes::BookSnapUpdateMsg: return new CBookRplyMsg(received);
    default: return nullptr;
    }
}
