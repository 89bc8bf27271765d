#pragma once
// The fields of a quote request that its reply echoes (and that a kept copy of a request, or a
// request rebuilt from a reply, carries): for any pair of the quote request and reply classes.

template <class To, class From> void CopyQuoteRequestFields(To& out, const From& r)
{
    out.m_Instrument = r.m_Instrument;
    out.m_RqstId = r.m_RqstId;
    out.m_Market = r.m_Market;
    out.m_Level = r.m_Level;
    out.m_Registering = r.m_Registering;
    out.m_SnapQuote = r.m_SnapQuote;
    out.m_TimeSalesType = r.m_TimeSalesType;
    out.m_RecordCnt = r.m_RecordCnt;
    out.m_RqstFields = r.m_RqstFields;
    out.m_Time = r.m_Time;
    out.m_RqstType = r.m_RqstType;
    out.m_SpecialInst = r.m_SpecialInst;
    out.m_Registration = r.m_Registration;
}

// The same with the request's own fields that only a request carries (a copy of a request).
template <class Request> void CopyQuoteRequestOnlyFields(Request& out, const Request& r)
{
    CopyQuoteRequestFields(out, r);
    out.m_FundamentalData = r.m_FundamentalData;
    out.m_LongTime = r.m_LongTime;
    out.m_Id = r.m_Id;
}
