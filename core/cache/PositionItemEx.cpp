#include "core/cache/PositionItemEx.h"

CPositionItemEx::CPositionItemEx(const CPositionItem& item) : CPositionItem(item) {}

void CPositionItemEx::CopyValues(const CPositionItemEx& other)
{
    if (other.m_Sym != m_Sym || other.m_Instrument != m_Instrument) m_valuation = -1;
    static_cast<CPositionItem&>(*this) = static_cast<const CPositionItem&>(other);
    m_position = other.m_position;
    m_dayNet = other.m_dayNet;
    m_tickets = other.m_tickets;
    m_avgBot = other.m_avgBot;
    m_avgSld = other.m_avgSld;
    m_close = other.m_close;
    m_cost = other.m_cost;
    m_real = other.m_real;
    m_changed = true;
}

void CPositionItemEx::UpdateFrom(const CPositionItem& item)
{
    if (item.m_Sym != m_Sym || item.m_Instrument != m_Instrument) m_valuation = -1;
    static_cast<CPositionItem&>(*this) = item;
}

void CPositionItemEx::UpdateFrom(const CPositionMsg& msg)
{
    if (msg.m_Sym != m_Sym || msg.m_Instrument != m_Instrument) m_valuation = -1;
    m_Instrument = msg.m_Instrument;
    m_Acct = msg.m_Acct;
    m_Sym = msg.m_Sym;
    m_SharesBot = msg.m_SharesBot;
    m_SharesSld = msg.m_SharesSld;
    m_TicketsBot = msg.m_TicketsBot;
    m_TicketsSld = msg.m_TicketsSld;
    m_DollarsBot = msg.m_DollarsBot;
    m_DollarsSld = msg.m_DollarsSld;
    m_Real = msg.m_Real;
    m_PositionCost = msg.m_PositionCost;
    m_DayPositionCost = msg.m_DayPositionCost;
    m_RecordId = msg.m_RecordId;
    m_OpeningPosition = msg.m_OpeningPosition;
    m_DayOpeningPos = msg.m_DayOpeningPos;
    m_ClosePrice = msg.m_ClosePrice;
    m_SharesSldLong = msg.m_SharesSldLong;
    m_SharesSldShort = msg.m_SharesSldShort;
    m_TicketsSldLong = msg.m_TicketsSldLong;
    m_TicketsSldShort = msg.m_TicketsSldShort;
    m_DollarsSldLong = msg.m_DollarsSldLong;
    m_DollarsSldShort = msg.m_DollarsSldShort;
    m_Locate = msg.m_Locate;
    m_LocateBroker = msg.m_LocateBroker;
    m_MarkToMkt = msg.m_MarkToMkt;
    m_MarginReq = msg.m_MarginReq;
    m_MarginRelease = msg.m_MarginRelease;
    m_Flags = msg.m_Flags;
}

void CPositionItemEx::RecalcTotals()
{
    m_dayNet = m_SharesBot - m_SharesSld;
    m_position = m_OpeningPosition + m_dayNet;
    m_tickets = m_TicketsBot + m_TicketsSld;
    m_avgBot = m_SharesBot != 0 ? m_DollarsBot / m_SharesBot : 0;
    m_avgSld = m_SharesSld != 0 ? m_DollarsSld / m_SharesSld : 0;
    m_close = m_ClosePrice;
    m_cost = m_PositionCost;
    m_real = m_Real;
    m_changed = true;
}

void CPositionItemEx::ToMsg(const CPositionItem& item, CPositionMsg& msg)
{
    msg.m_Instrument = item.m_Instrument;
    msg.m_Acct = item.m_Acct;
    msg.m_Sym = item.m_Sym;
    msg.m_SharesBot = item.m_SharesBot;
    msg.m_SharesSld = item.m_SharesSld;
    msg.m_TicketsBot = item.m_TicketsBot;
    msg.m_TicketsSld = item.m_TicketsSld;
    msg.m_DollarsBot = item.m_DollarsBot;
    msg.m_DollarsSld = item.m_DollarsSld;
    msg.m_Real = item.m_Real;
    msg.m_PositionCost = item.m_PositionCost;
    msg.m_DayPositionCost = item.m_DayPositionCost;
    msg.m_RecordId = item.m_RecordId;
    msg.m_OpeningPosition = item.m_OpeningPosition;
    msg.m_DayOpeningPos = item.m_DayOpeningPos;
    msg.m_ClosePrice = item.m_ClosePrice;
    msg.m_SharesSldLong = item.m_SharesSldLong;
    msg.m_SharesSldShort = item.m_SharesSldShort;
    msg.m_TicketsSldLong = item.m_TicketsSldLong;
    msg.m_TicketsSldShort = item.m_TicketsSldShort;
    msg.m_DollarsSldLong = item.m_DollarsSldLong;
    msg.m_DollarsSldShort = item.m_DollarsSldShort;
    msg.m_Locate = item.m_Locate;
    msg.m_LocateBroker = item.m_LocateBroker;
    msg.m_MarkToMkt = item.m_MarkToMkt;
    msg.m_MarginReq = item.m_MarginReq;
    msg.m_MarginRelease = item.m_MarginRelease;
    msg.m_Flags = item.m_Flags;
    msg.m_Object = item.m_Acct;
}
