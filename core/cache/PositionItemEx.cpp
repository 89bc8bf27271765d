#include "core/cache/PositionItemEx.h"

#include <atomic>

#include "core/global/Global.h"

namespace {
std::atomic<quint64> g_positionMarks{0};
} // namespace

CPositionItemEx::CPositionItemEx(const CPositionItem& item) : CPositionItem(item) {}

quint64 CPositionItemEx::MarkCount()
{
    return g_positionMarks.load(std::memory_order_relaxed);
}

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
    g_positionMarks.fetch_add(1, std::memory_order_relaxed);
}

void CPositionItemEx::UpdateFrom(const CPositionItem& item)
{
    if (item.m_Sym != m_Sym || item.m_Instrument != m_Instrument) m_valuation = -1;
    static_cast<CPositionItem&>(*this) = item;
}

void CPositionItemEx::UpdateFrom(const CPositionMsg& msg)
{
    if (msg.m_Sym != m_Sym || msg.m_Instrument != m_Instrument) m_valuation = -1;
    CGlobal::PositionMsgToItem(this, &msg);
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
    g_positionMarks.fetch_add(1, std::memory_order_relaxed);
}

void CPositionItemEx::ToMsg(const CPositionItem& item, CPositionMsg& msg)
{
    CGlobal::PositionItemToMsg(&msg, &item);
}
