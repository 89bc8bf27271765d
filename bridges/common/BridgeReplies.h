#pragma once
// What both bridges' chart replies take over from their request before the vendor's bars come.
#include "protocol/marketinfo/ChartMsgs.h"

// The chart request's fields a chart reply repeats: the instrument and the request's field group,
// all but the flags, which stay the reply's own.
inline void CopyChartRequestFields(CChartRplyMsg& reply, const CChartRqstMsg& r)
{
    reply.m_Instrument = r.m_Instrument;
    const qint32 flags = reply.m_Flags;
    static_cast<ChartRqstFields&>(reply) = r;
    reply.m_Flags = flags;
}
