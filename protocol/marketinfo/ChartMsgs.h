#pragma once
// Charts: the request for one symbol's bars and the reply that carries them.
#include <memory>
#include <vector>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

// One price bar of a chart reply.
class CChartItem {
public:
    // Appends one record with prices scaled by code; false when it would be longer than 255 bytes.
    bool Encode(QByteArray& out, int priceScaleCode) const;
    // Reads one record at p (never past end); the record length, -1 when the record
    // is malformed or runs past end.
    int Decode(const unsigned char* p, const unsigned char* end, int priceScaleCode);

    double m_HighPrice = 0;
    double m_LowPrice = 0;
    double m_OpenPrice = 0;
    double m_ClosePrice = 0;
    qint32 m_Volume = 0;
    QString m_BarTime; // YYYYMMDDHHMM or HHMM
    qint32 m_BarExtra = 0;
    QString m_BarId; // the next request's Id continues after this bar
};

// What a chart asks for; the reply repeats it.
struct ChartRqstFields {
    static const FieldTable<ChartRqstFields>& Table();

    QString m_Sym; // a request writes it as Sym@Exch unless it holds an at sign
    char m_Exch = 0;
    qint32 m_RqstFields = 0;
    qint32 m_Duration = 0;
    QString m_StartTime;
    QString m_EndTime;
    qint32 m_Granularity = 0; // 3 minutes, 5 day, 6 week, 7 month
    qint32 m_Interval = 0;    // units per bar
    qint32 m_MinItems = 100;
    char m_RqstType = 0;
    qint32 m_RecordId = 0;
    qint32 m_Flags = 0;
};

class CChartRqstMsg : public CBaseMsg, public ChartRqstFields {
public:
    ORVIX_TABLE_MESSAGE(CChartRqstMsg);

    QString m_Id; // continues after the bar of this BarId
};

class CChartRplyMsg : public CBaseMsg, public ChartRqstFields {
public:
    ORVIX_MESSAGE(CChartRplyMsg);

    // One cursor, shared by both directions; null past either end.
    CChartItem* GetFirstItem();
    CChartItem* GetNextItem();
    CChartItem* GetLastItem();
    CChartItem* GetPrevItem();

    static const FieldTable<CChartRplyMsg>& Table();

    qint32 m_QuoteEntitlement0 = 127; // quote service of the data
    QString m_Time;
    qint32 m_PriceDisplay = 14; // price-scale code of the bars
    std::vector<std::unique_ptr<CChartItem>> m_Items;

private:
    qsizetype m_cursor = -1;
};
