#pragma once
// What both bridges' chart replies take over from their request before the vendor's bars come.

// The chart request's fields a chart reply repeats.
template <class Reply, class Request> void CopyChartRequestFields(Reply& reply, const Request& r)
{
    reply.m_Instrument = r.m_Instrument;
    reply.m_Sym = r.m_Sym;
    reply.m_Exch = r.m_Exch;
    reply.m_RqstFields = r.m_RqstFields;
    reply.m_Duration = r.m_Duration;
    reply.m_StartTime = r.m_StartTime;
    reply.m_EndTime = r.m_EndTime;
    reply.m_Granularity = r.m_Granularity;
    reply.m_Interval = r.m_Interval;
    reply.m_MinItems = r.m_MinItems;
    reply.m_RqstType = r.m_RqstType;
    reply.m_RecordId = r.m_RecordId;
}
