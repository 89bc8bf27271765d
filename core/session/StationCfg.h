#pragma once
// CStationCfg: what the servers say about the logged-in station: permission
// words, quote entitlements, limits, lite mode, the trader's particulars and the
// credentials of the outside market-data service that its bridge uses.
#include <QString>
#include <functional>

class CLoginMsg;
class CStationConfigMsg;
class CStationItem;

class CStationCfg {
public:
    // Bits that the session reads.
    static constexpr quint32 LiteModeBit = 0x20;              // permission word 2
    static constexpr quint32 JapanViaSungardBit = 0x40000000; // permission word 2
    static constexpr quint32 SecurePortBit = 0x2;             // permission word 3
    static constexpr quint32 SungardMarketsMask = 0x0AC0FDF9; // permission word 3
    static constexpr quint32 FuturesOeBit = 0x01000000;       // permission word 3: the futures order-entry flag
    static constexpr int BmfFuturesRegionBit = 0x8;           // region flags

    CStationCfg() = default;
    virtual ~CStationCfg();
    CStationCfg(const CStationCfg&) = delete;
    CStationCfg& operator=(const CStationCfg&) = delete;

    void Reset();
    // The eight permission words of a login reply; nothing else changes.
    void SetPermissionsFromLogin(const CLoginMsg& reply);
    void LoadFromConfigMsg(const CStationConfigMsg& msg);
    // The station record of a station maintenance reply about the own station.
    void LoadFromMaintMsg(const CStationItem& station);
    // Both true for 127 (nothing needed); otherwise bit n of the 128-bit set.
    // A number outside 0 to 127 is not entitled.
    void TestQuoteEntitlement(int n, bool& entitled, bool& second) const;

    bool IsLiteMode() const { return (m_features[2] & LiteModeBit) != 0; }
    bool UsesSecurePort() const { return (m_features[3] & SecurePortBit) != 0; }
    bool HasFuturesOeFlag() const { return (m_features[3] & FuturesOeBit) != 0; }
    bool UsesSungardFeed() const
    {
        return (m_features[2] & JapanViaSungardBit) || (m_features[3] & SungardMarketsMask);
    }

    quint32 m_features[8] = {};
    int m_symbolLimit = 0;
    quint32 m_quoteEntitlement[4] = {};
    int m_regionFlags = 0;
    int m_symbolLimitLite = 0;
    int m_maxWndPerType = 0;
    QString m_expireDateScanner;
    char m_liteMode = 0;
    char m_taxCode = 0;
    QString m_name;
    QString m_email;
    QString m_city;
    QString m_state;
    QString m_country;
    QString m_eqpUserName;
    QString m_eqpPassword; // never logged or shown
    QString m_eqpUserGroup;
    QString m_eqpIp;
    int m_eqpPort = 0;
    int m_reserved = 0;

    // Called after every load (the main window reloads its background).
    std::function<void()> m_onChanged;

private:
    template <class Source> void LoadFields(const Source& s);
    void AfterLoad();
};
