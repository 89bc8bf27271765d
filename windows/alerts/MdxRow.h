#pragma once
// CMdxRow: one line of the Exchange Alerts list: an exchange alert taken from a streamed alert
// or from the cache's record of a symbol on a market, with the type, message and side texts
// that Decode builds from the exchanges' codes and flags.
#include <QString>

#include "protocol/marketinfo/AlertMsgs.h"

class CMdxInfo;

class CMdxRow {
public:
    // Row flag bits (m_data.m_StatusBits). First byte: regulatory side, halt state, indication and
    // trade dissemination; second byte: security information and the information side.
    enum : quint16 {
        RegSideMask = 0x0003,
        HaltStateShift = 2,
        HaltStateMask = 0x001C,
        IndicationBit = 0x0020,
        TradeDissemBit = 0x0040,
        SecurityInfoBit = 0x0800,
        InfoSideShift = 12,
        InfoSideMask = 0x3000,
    };
    // What a cached record contributes: its imbalance, its indication or its halt.
    enum Aspect { Imbalance = 1, Indication = 2, Halt = 3 };

    CMdxRow() = default;
    CMdxRow(const CAlert2Msg& msg, bool nasdaq, bool bovespa, bool toronto, bool arca);
    virtual ~CMdxRow() = default;

    void Reset();
    void SetFromAlert(const CAlert2Msg& msg, bool nasdaq, bool bovespa, bool toronto, bool arca);
    void SetFromInfo(const CMdxInfo& record, int aspect);
    void Decode();

    bool IsBlank() const { return m_market.isEmpty(); }
    int RegSide() const { return m_data.m_StatusBits & RegSideMask; }
    int HaltState() const { return (m_data.m_StatusBits & HaltStateMask) >> HaltStateShift; }
    int InfoSide() const { return (m_data.m_StatusBits & InfoSideMask) >> InfoSideShift; }
    bool HasIndication() const { return m_data.m_StatusBits & IndicationBit; }
    bool HasTradeDissem() const { return m_data.m_StatusBits & TradeDissemBit; }
    bool HasSecurityInfo() const { return m_data.m_StatusBits & SecurityInfoBit; }
    // The Qty column's number: the buy volume when above 0, else the sell volume when above 0.
    qint32 ShownQty() const;

    CMdx2Item m_data;
    bool m_nasdaq = false;
    bool m_bovespa = false;
    bool m_toronto = false;
    bool m_arca = false;
    int m_ssrState = 0;
    QString m_message;
    QString m_side;
    QString m_type;
    QString m_market;
    QString m_time; // HH:MM:SS

private:
    void DecodeNasdaq();
    void DecodeBovespa();
    void DecodeOther();
    void AppendVolumes();
    void AppendStatus();
};
