/*
 * Connects the options chain with the spread monitor so that neither has to call the other
 * directly. Quote, account and filter events go to the monitor, while questions about neighbouring
 * strikes and expiries go to the chain. The constructor gives the monitor callbacks that capture
 * this link, so the link and the chain must live as long as those can be called.
 */
#include "windows/options/chain/OcSpreadLink.h"

#include "app/frames/ModalDialog.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/options/chain/OptionsChainView.h"
#include "windows/options/spreadmonitor/OcCustomSpreadDlg.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"

COcSpreadLink::COcSpreadLink(COptionsChainView& chain, COcSpreadView& monitor) : m_chain(chain), m_monitor(monitor)
{
    m_monitor.m_keepOpenClose = [this] { return m_chain.Settings().keepOpenClose; };
    m_monitor.m_chainUnderlying = [this]() -> const CQuoteItem* {
        const CSwRow* row = m_chain.UnderlyingRow();
        // Null when the chain has no underlying row; the row's quote record may be null too.
        return row ? row->m_pQuote : nullptr;
    };
    // Held as a function so the way the dialog is run can be replaced; only IDOK creates a spread.
    m_runSpreadDialog = [](COcCustomSpreadDlg& dlg) { return DoModalDialog(dlg) == IDOK; };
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
    // The trader names the spread; a custom one gets its legs here too.
    COcCustomSpreadDlg dlg(&m_chain);
    dlg.m_strName = SpreadTypes::TypeName(typeId);
    dlg.m_nSpreadTypeId = typeId;
    dlg.m_bEquityLeg = equityLeg;
    // The leg count includes the equity leg: 2 legs with equity leave 1 option leg.
    dlg.m_nOptionLegs = equityLeg ? legs - 1 : legs;
    if (!m_runSpreadDialog(dlg)) return;
    // Name and legs are read from the dialog again, since the trader may have changed them.
    const int row =
        m_monitor.NewSpreadFromChain(typeId, dlg.m_strName, option, *this, dlg.m_nOptionLegs, dlg.m_bEquityLeg);
    // Each spread takes two rows from row 1 on, so rows 1 and 2 give index 0, rows 3 and 4 index
    // 1. A row of 0 or less skips the update.
    if (row > 0) m_monitor.UpdateSpreadOpenClose((row - 1) / 2);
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

void COcSpreadLink::FilterByChainSymbol(const QString& symbol)
{
    m_monitor.ApplyRowFilter(symbol);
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
    // An underlying row without a quote record counts as no underlying.
    return row && row->m_pQuote ? row : nullptr;
}

void COcSpreadLink::RefreshDestinationLists()
{
    m_monitor.RefreshDestinationLists();
}
