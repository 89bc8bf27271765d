#include "windows/options/chain/OcSpreadLink.h"

#include "core/cache/QuoteInfo.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/options/chain/OptionsChainView.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"

COcSpreadLink::COcSpreadLink(COptionsChainView& chain, COcSpreadView& monitor) : m_chain(chain), m_monitor(monitor)
{
    m_monitor.m_keepOpenClose = [this] { return m_chain.Settings().keepOpenClose; };
}

bool COcSpreadLink::UsesSymbol(const QString& symbol) const
{
    return m_monitor.UsesSymbol(symbol);
}

int COcSpreadLink::SpreadCount() const
{
    return m_monitor.SpreadCount();
}

void COcSpreadLink::NewSpreadFromChain(int typeId, int legs, bool equityLeg, CSwRow& option)
{
    // The menu's types know their legs; the counts matter to the custom types only.
    m_monitor.NewSpreadFromChain(typeId, QString(), option, *this, equityLeg ? legs - 1 : legs, equityLeg);
}

void COcSpreadLink::OnLegQuoteUpdate(const CQuoteMsg& quote)
{
    m_monitor.OnLegQuoteUpdate(quote.m_Symbol, quote.m_QuoteService);
}

void COcSpreadLink::OnLegQuoteReply(CQuoteRplyMsg& reply)
{
    m_monitor.OnLegQuoteReply(reply);
}

void COcSpreadLink::RefreshAccountSpreads(const QString& account)
{
    m_monitor.RefreshAccountSpreads(account);
}

void COcSpreadLink::RefreshDirtySpreads()
{
    m_monitor.RefreshDirtySpreads();
}

const CSwRow* COcSpreadLink::NextStrikeSameExpiry(const CSwRow* from, bool call) const
{
    return m_chain.NextStrikeSameExpiry(from, call);
}

const CSwRow* COcSpreadLink::PrevStrikeSameExpiry(const CSwRow* from, bool call) const
{
    return m_chain.PrevStrikeSameExpiry(from, call);
}

const CSwRow* COcSpreadLink::SameStrikeLaterExpiry(const CSwRow* from, bool call) const
{
    return m_chain.SameStrikeLaterExpiry(from, call);
}

const CSwRow* COcSpreadLink::NextHigherStrikeLaterExpiry(const CSwRow* from, bool call) const
{
    return m_chain.NextHigherStrikeLaterExpiry(from, call);
}

const CSwRow* COcSpreadLink::OtherSide(const CSwRow* option) const
{
    return m_chain.OtherSide(option);
}

const CSwRow* COcSpreadLink::UnderlyingStock() const
{
    const CSwRow* row = m_chain.UnderlyingRow();
    return row && row->m_pQuote ? row : nullptr;
}
