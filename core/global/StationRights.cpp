// The small predicates that many windows and order paths share.
#include "core/global/Global.h"
#include "core/global/StationRights.h"
#include "core/global/WindowKinds.h"
#include "protocol/accounts/AcctMsgs.h"

// The bits are the ones CStationRights::HasSymbolLimit tests for the station, 4 in lite mode and
// 27 otherwise, but here they are read from the account's own flag words.
bool CGlobal::AccountHasSymbolLimit(const CAcctItem& account)
{
    // An account is in lite mode by bit 14 of its third flag word, which is also its lite word.
    return TestModeBit(quint32(account.m_Flags3), 0) ? (account.m_Flags3 & (1 << 4)) != 0
                                                     : (quint32(account.m_Flags) & (1u << 27)) != 0;
}

bool CGlobal::IsOpenOrderStatus(int status)
{
    switch (status) {
    // By the numbering of GetOrderStatusText, a partly filled order (10) still counts as open,
    // while canceling (1), done for day (3), filled (5), canceled (8), expired (9) and rejected
    // (12) do not.
    case 2: case 4: case 6: case 7: case 10: case 11:
    case 13: case 14: case 15: case 16: case 17:
        return true;
    default:
        return false;
    }
}

bool CGlobal::IsOrderEntryWindowType(int windowType)
{
    const CWindowKind* kind = FindWindowKind(windowType);
    // A window type that is not found has no kind and counts as not order entry.
    return kind && kind->Has(CWindowKind::OrderEntry);
}

bool CGlobal::HasWindowRight(WindowRight right, int record) const
{
    const quint32 word0 = m_stationCfg.m_features[0];
    // The switch has no default: a value that matches no case drops to the final return and is
    // refused.
    switch (right) {
    case WindowRight::None: return true;
    case WindowRight::LevelOne: return CanOpenLevelOne();
    case WindowRight::LevelTwo: return CanOpenLevelTwo();
    case WindowRight::MiniOe: return CanOpenMiniOe();
    case WindowRight::StockWatch: return CanOpenStockWatch();
    case WindowRight::Tas: return CanOpenTas();
    case WindowRight::ChartProgram: return CanLaunchChartProgram();
    case WindowRight::ChartWindow: return CanOpenChartWindow();
    case WindowRight::ImbalanceMonitor: return CanOpenImbalanceMonitor();
    case WindowRight::ExchangeAlerts: return CanOpenExchangeAlerts();
    case WindowRight::Basket: return IsBasketAllowed();
    case WindowRight::Options: return CanTradeOptions();
    case WindowRight::Futures: return CanTradeFutures();
    case WindowRight::AlgoOrders: return CanUseAlgoOrders();
    case WindowRight::OrderDesk: return CanUseOrderDesk();
    case WindowRight::LocateMonitor: return CanOpenLocateMonitor();
    case WindowRight::ListOe: return m_cmdInfo.m_bListOe;
    case WindowRight::NotPositionsOnly: return !m_positionsOnly;
    case WindowRight::CardedTrade: return CanEnterCardedTrades();
    case WindowRight::OrderMaint: return CanMaintainOrders();
    case WindowRight::TradeMaint: {
        const bool bit3 = (word0 & (1u << 3)) != 0;
        // The condition covers both tests before the question mark: a manager, or anyone with
        // record at 1 or more, needs bit 3, and everyone else needs bit 18. A station with only
        // bit 18 that is no manager is allowed for record 0 and refused for record 1.
        return m_cmdInfo.m_bMgr || record >= 1 ? bit3 : (word0 & (1u << 18)) != 0;
    }
    case WindowRight::BmfRegion: return (m_stationCfg.m_regionFlags & CStationCfg::BmfFuturesRegionBit) != 0;
    }
    return false;
}

bool CGlobal::IsFlaggedTradeCondition(int condition, char instrument)
{
    // For options every positive condition is flagged, including 70 and 78, which are exempt for
    // other instruments.
    if (instrument == 'O') return condition > 0;
    return condition >= 1 && condition != 70 && condition != 78;
}

bool CGlobal::IsLossLimitInPercent(const CAcctItem& account)
{
    // The third flag word, as the loss limit itself is chosen (GetAccountLossLimit).
    const quint32 flags = quint32(account.m_Flags3);
    // Selector 0 tests bit 14 of the word, which decides whether bit 13 or bit 10 of the same word
    // holds the answer.
    return TestModeBit(flags, 0) ? (flags & (1u << 13)) != 0 : (flags & (1u << 10)) != 0;
}

bool CGlobal::IsValidDateText(const QString& text)
{
    // Guards the fixed positions read below, the last of which is index 7.
    if (text.size() < 8) return false;
    auto two = [&](int at) {
        const QChar a = text[at], b = text[at + 1];
        // The -1 fails both range tests below, so a non-digit makes the date invalid. The day is
        // checked against 31 for every month: "20240231" passes, and ParseDateYmd carries it into
        // March.
        if (!a.isDigit() || !b.isDigit()) return -1;
        return a.digitValue() * 10 + b.digitValue();
    };
    const int month = two(4), day = two(6);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool CGlobal::IsValidNewPassword(const QString& text)
{
    bool letter = false, digit = false;
    for (QChar c : text) {
        // Either character refuses the password at once, whatever else it holds: "abcd1234"
        // passes, "abcd12=4" does not.
        if (c == u'=' || c == u'~') return false;
        letter |= c.isLetter();
        digit |= c.isDigit();
    }
    return text.size() >= 8 && letter && digit;
}
