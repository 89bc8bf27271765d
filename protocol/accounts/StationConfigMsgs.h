#pragma once
// The station configuration that the data server sends after login: entitlements,
// feature words, limits, the trader's particulars and free key/value settings.
#include <QList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ListCursor.h"

template <class C> class FieldTable;

// One key/value setting of the station configuration.
class CStationConfigItem {
public:
    // Encode: appends Key and Value (each when not empty); returns the bytes appended.
    // Decode: reads Key and Value up to and including an EndListItem; returns the bytes
    // consumed, or -1.
    ORVIX_LIST_ITEM(CStationConfigItem);
    CStationConfigItem(const QString& key, const QString& value) : m_Key(key), m_Value(value) {}

    QString m_Key;
    QString m_Value;
};

// The station's particulars that the station configuration, the station record and
// station maintenance all carry, in the same forms.
struct CStationFields {
    static const FieldTable<CStationFields>& Table();

    QString m_Station;
    quint32 m_QuoteEntitlement0 = 0;
    quint32 m_QuoteEntitlement1 = 0;
    quint32 m_QuoteEntitlement2 = 0;
    quint32 m_QuoteEntitlement3 = 0;
    bool m_Chart = false;
    qint32 m_SymbolLimit = 0;
    char m_LiteMode = 0;
    qint32 m_SymbolLimitLite = 0;
    qint32 m_MaxWndPerType = 0;
    QString m_ExpireDateScanner;
    char m_TaxCode = 0;
    QString m_Name;
    QString m_Email;
    QString m_City;
    QString m_State;
    QString m_Country;
    QString m_EqpUserName;
    QString m_EqpPassword; // the market-data service password: never logged
    QString m_EqpUserGroup;
    QString m_EqpIp;
    qint32 m_EqpPort = 0;
};

// The feature words as the station configuration and the station record write them,
// unsigned (station maintenance writes them signed, its own).
struct CStationFeatureFields {
    static const FieldTable<CStationFeatureFields>& Table();

    quint32 m_Features = 0;
    quint32 m_Features2 = 0;
    quint32 m_Features3 = 0;
    quint32 m_Features4 = 0;
    quint32 m_Features5 = 0;
    quint32 m_Features6 = 0;
    quint32 m_Features7 = 0;
    quint32 m_Features8 = 0;
};

class CStationConfigMsg : public CBaseMsg,
                          public CStationFields,
                          public CStationFeatureFields,
                          public COwnedItems<CStationConfigItem> {
public:
    CStationConfigMsg() : CBaseMsg(MsgTypes::StationConfigMsg) {}
    explicit CStationConfigMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CStationConfigMsg>& Table();

    qint32 m_EqQtyLmt = 0;
    double m_EqDollarLmt = 0;
    qint32 m_RegionFlags = 0; // signed here, unsigned in the station record
};
