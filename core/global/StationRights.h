#pragma once
// The station's rights: its configuration, the command line's switches and the last login
// reply's flags, with every rights test made on them. CGlobal is one (StationRights()).
#include <QString>
#include <QtGlobal>

#include "core/session/CmdLineInfo.h"
#include "core/session/StationCfg.h"

class CStationRights {
public:
    CJxCmdLineInfo m_cmdInfo;
    CStationCfg m_stationCfg;
    // ---- settings sheet: the last accepted login reply's Flags word (tag 299); bit 0 lets the
    // "Price Types" page offer the server-held stop types
    qint32 m_loginReplyFlags = 0;
    char m_stationType = 0; // of the last accepted login: 'T' trader, 'M' manager, 'S' super manager
    // The last accepted login reply's trade date (its time's first eight characters) and settlement
    // date, "YYYYMMDD".
    QString m_tradeDate;
    QString m_settleDate;

    // Selector non-zero: bit 5 (lite mode) of the word; zero: bit 14 (international markets).
    static bool TestModeBit(quint32 word, int selector);

    // Every rights test goes through these; nothing else reads the permission bits.
    // In lite mode single bits of the lite word grant the window kinds, which are
    // otherwise always allowed.
    bool IsLiteMode() const { return TestModeBit(m_stationCfg.m_features[2], 1); }
    bool CanOpenLevelOne() const { return LiteRight(21); }
    bool CanOpenLevelTwo() const { return LiteRight(22); }
    bool CanOpenMiniOe() const { return LiteRight(23); }
    bool CanOpenStockWatch() const { return LiteRight(24); }
    bool CanOpenTas() const { return LiteRight(25); }
    bool CanLaunchChartProgram() const { return LiteRight(26); }
    bool CanOpenChartWindow() const { return LiteRight(27); }
    bool CanOpenImbalanceMonitor() const { return LiteRight(28); }
    bool CanOpenExchangeAlerts() const { return LiteRight(29); }
    bool IsBasketAllowed() const { return LiteRight(1); }
    bool IsAutomationAllowed() const { return LiteOrMain(0, 4); }
    bool CanTradeOptions() const { return LiteOrMain(2, 20); }
    // Multi-leg option orders (word 2 bit 15), or covered calls alone (word 2 bit 16).
    bool CanSendComplexOptions() const { return (m_stationCfg.m_features[2] & 0x8000u) != 0; }
    bool CanSendCoveredCallsOnly() const { return (m_stationCfg.m_features[2] & 0x10000u) != 0; }
    bool CanTradeFutures() const { return LiteOrMain(3, 12); }
    bool HasSymbolLimit() const { return LiteOrMain(4, 27); }
    bool CanUseAlgoOrders() const { return (m_stationCfg.m_features[0] & (1u << 15)) != 0; }
    bool CanUseOrderDesk() const { return (m_stationCfg.m_features[0] & (1u << 13)) != 0; }
    bool HasDdeRight() const { return (m_stationCfg.m_features[0] & (1u << 2)) != 0; }
    // Trade allocation (word 1 bit 14) and the maintenance requests that change what the server
    // holds of positions and trades: opening positions, conversions, locates (word 1 bit 3).
    bool CanAllocateTrades() const { return (m_stationCfg.m_features[1] & (1u << 14)) != 0; }
    bool CanMaintainPositions() const { return (m_stationCfg.m_features[1] & (1u << 3)) != 0; }
    bool CanExerciseOptions() const { return (m_stationCfg.m_features[1] & (1u << 4)) != 0; }
    bool CanOpenLocateMonitor() const { return (m_stationCfg.m_features[1] & (1u << 19)) != 0; }
    bool UsesSungardFeed() const { return m_stationCfg.UsesSungardFeed(); }
    bool CanSendAutomationEvents() const { return (m_stationCfg.m_features[4] & (1u << 3)) != 0; }
    bool CanMaintainOrders() const { return (m_stationCfg.m_features[0] & (1u << 3)) != 0; }
    bool CanSeeBoAccounts() const { return (m_stationCfg.m_features[0] & (1u << 24)) != 0; }
    // Replaces of orders (word 4 bit 30: the order checks refuse a replace without it) and the
    // locate fields of an order (word 2 bit 6).
    bool CanChangeOrders() const { return (m_stationCfg.m_features[3] & (1u << 30)) != 0; }
    bool CanUseLocateFields() const { return (m_stationCfg.m_features[1] & (1u << 6)) != 0; }
    // The S-STP price types: the station's right (word 1 bit 8) and the server keeping stops (bit 0 of
    // the accepted login reply's flags).
    bool CanSendServerStops() const
    {
        return (m_stationCfg.m_features[0] & (1u << 8)) != 0 && (m_loginReplyFlags & 0x1) != 0;
    }
    bool CanEnterCardedTrades() const { return m_cmdInfo.m_bMgr || (m_stationCfg.m_features[0] & (1u << 18)) != 0; }
    // The station's lite-mode letter when its configuration marks the account as limited, else 0.
    char GetLimitedAccountKind() const;

protected:
    bool LiteRight(int bit) const { return !IsLiteMode() || (m_stationCfg.m_features[2] & (1u << bit)) != 0; }
    bool LiteOrMain(int liteBit, int mainBit) const
    {
        return IsLiteMode() ? (m_stationCfg.m_features[2] & (1u << liteBit)) != 0
                            : (m_stationCfg.m_features[0] & (1u << mainBit)) != 0;
    }
};

// The global object's rights.
const CStationRights& StationRights();
