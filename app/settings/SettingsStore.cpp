/*
 * Loads, saves and defaults the trader's settings from tables of key entries, each tying an ini
 * section and key to a member, its kind, its file and its default. Reading, saving and making
 * defaults walk these shared tables instead of naming the members again. A default may be computed
 * from a member read earlier, which makes the order of entries and tables binding.
 * LoadUserSettings runs the tables in turn with the readers for lists, routes and tab orders, and
 * ends by copying values into the global object. The last part settles which ini section belongs
 * to this running instance.
 */
#include "app/settings/SettingsStore.h"

#include <variant>
#include <vector>

#include "app/frames/WindowManager.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/SecretStore.h"
#include "platform/WireFormat.h"
#include "platformgui/SystemColors.h"

namespace {
constexpr int TextBuffer = 512;
constexpr int ColorActiveCaption = 2;
constexpr int ColorInactiveCaption = 3;

const QString kStoreGeneral = QStringLiteral("General");
const QString kStoreMisc = QStringLiteral("OES-Misc");
const QString kHotKeys = QStringLiteral("OES-HotKeys");
const QString kStorePositionSummary = QStringLiteral("PositionSummary-0");
// Serves as the ini key and also as the second argument of SecretStore's Protect and Unprotect.
// Both calls have to get the same text, so renaming it would also change what stored values are
// opened with.
const QString kPasswordKey = QStringLiteral("ESignalPassword");

// ---- the single settings, as one table per group that the loader reads in turn

using S = CSettingsStore;
using File = S::KeyFile;
using Kind = S::KeyKind;
using KeyDef = S::KeyDef;

// Builds the entry for a bool member. The default goes in as a double, as for the other number
// kinds, so that one field and one form of chained function serve flags, ints and reals; an int
// passes through a double unchanged.
KeyDef Flag(const char* section, const char* key, bool S::*m, int def, File file = File::Desktop)
{
    return {section, key, Kind::Flag, m, file, double(def)};
}
// For an int member that is read as a yes or no. It differs from Num in the read, where ReadKeys
// stores 1 or 0 and not the number in the file.
KeyDef Flag01(const char* section, const char* key, int S::*m, int def, File file = File::Desktop)
{
    return {section, key, Kind::Flag01, m, file, double(def)};
}
KeyDef Num(const char* section, const char* key, int S::*m, int def, File file = File::Desktop)
{
    return {section, key, Kind::Number, m, file, double(def)};
}
KeyDef Real(const char* section, const char* key, double S::*m, double def)
{
    return {section, key, Kind::Real, m, File::Desktop, def};
}
KeyDef Text(const char* section, const char* key, QString S::*m, const char* def = "", File file = File::Desktop)
{
    return {section, key, Kind::Text, m, file, 0, def};
}
// Keeps the resource id, not the word. The text is loaded when the key is read or the defaults are
// made, so a missing key gets the word of the language shown then.
KeyDef ResText(const char* section, const char* key, QString S::*m, quint32 res)
{
    return {section, key, Kind::Text, m, File::Desktop, 0, "", res};
}
// The default is three numbers as text, such as "0 64 128", and goes to the colour reader in that
// form.
KeyDef Color(const char* section, const char* key, COLORREF S::*m, const char* def)
{
    return {section, key, Kind::Color, m, File::Desktop, 0, def};
}
KeyDef TabOrder(const char* section, const char* key, S::CTabOrder S::*m, const char* def)
{
    return {section, key, Kind::TabOrder, m, File::Desktop, 0, def};
}
// Gives the entry a function that takes the place of the normal read: ReadKeys calls it and skips
// the rest. Writing and MakeDefaults do not look at it and go on using the kind and the member.
KeyDef Reader(KeyDef def, void (*reader)(S&))
{
    def.reader = reader;
    return def;
}
// The function is called when the key is read, with the store as filled so far. The member it
// looks at has to stand earlier in the same table or in a table read before; otherwise the default
// comes from a value not yet loaded.
KeyDef Chained(KeyDef def, double (*chained)(const S&))
{
    def.chained = chained;
    return def;
}
// Affects the write only, where WriteText then uses Ini::WriteString in place of WriteIniString.
KeyDef Verbatim(KeyDef def)
{
    def.verbatim = true;
    return def;
}
// A default read from an older key of another file (when the key itself is missing).
KeyDef Migrated(KeyDef def, double (*older)(const S&))
{
    // The flag keeps MakeDefaults from calling the function, which reads an ini file; the fixed
    // number is taken there instead.
    def.chained = older;
    def.migrated = true;
    return def;
}
KeyDef ChainedText(KeyDef def, QString (*chained)(const S&))
{
    def.chainedText = chained;
    return def;
}

// A key whose default is the value of another member, read before it.
#define SAME_AS(member) [](const S& s) { return double(s.member); }

const char* const G = "General";
const char* const M = "OES-Misc";
const char* const OG = "OES-General";
const char* const L1 = "OES-LevelOne";
const char* const L2 = "OES-LevelTwo";
const char* const FOE = "OES-Foe";
const char* const OOE = "OES-Ooe";
const char* const BSK = "OES-Basket";

const std::vector<KeyDef>& GeneralKeys()
{
    // Built at the first call and shared by all stores, since the entries hold pointers to members
    // and no values. The section belongs to the entry, not to the table: "RejectBox" lies in
    // [OES-Misc] and "RealTime" in a section of its own. "UnrealOpt" has to follow "UnrealPrice":
    // without a key of its own it gets that value less one, so 2 gives 1.
    static const std::vector<KeyDef> keys = {
        Flag(G, "ShowLastTick", &S::m_ShowLastTick, 1),
        Flag(G, "SymAutoComplete", &S::m_SymAutoComplete, 1),
        Flag(G, "MinPrecision", &S::m_MinPrecision, 0),
        Flag(G, "SymOnLeft", &S::m_SymOnLeft, 0),
        Flag(G, "BringToFront", &S::m_BringToFront, 0),
        Flag(G, "SizeHundreds", &S::m_SizeHundreds, 1),
        Flag(G, "VolThousands", &S::m_VolThousands, 1),
        Flag(G, "Parentheses", &S::m_Parentheses, 0),
        Flag(G, "MailSound", &S::m_MailSound, 0),
        Flag(G, "MailPopup", &S::m_MailPopup, 0),
        Flag(G, "MailBeep", &S::m_MailBeep, 0),
        Flag(G, "TradeSound", &S::m_TradeSound, 0),
        Flag(G, "TradePopup", &S::m_TradePopup, 0),
        Flag(G, "TradeBeep", &S::m_TradeBeep, 0),
        Flag(G, "RejectSound", &S::m_RejectSound, 0),
        Flag(M, "RejectBox", &S::m_RejectBox, 1),
        Flag(G, "RejectBeep", &S::m_RejectBeep, 0),
        Flag(G, "DeskSound", &S::m_DeskSound, 0),
        Flag(G, "DeskBox", &S::m_DeskBox, 0),
        Flag(G, "DeskBeep", &S::m_DeskBeep, 0),
        Flag(G, "UseClosePrice", &S::m_UseClosePrice, 0),
        Num(G, "UnrealPrice", &S::m_UnrealPrice, 2),
        Chained(Num(G, "UnrealOpt", &S::m_UnrealOpt, 0), [](const S& s) { return double(s.m_UnrealPrice - 1); }),
        Num(G, "VolThreshold", &S::m_VolThreshold, 1000000),
        Flag(G, "PrePostTrades", &S::m_PrePostTrades, 1),
        Num(G, "ClickDrag", &S::m_ClickDrag, 0),
        Num(G, "OeWnd", &S::m_OeWnd, 0),
        Num(G, "RowHilite", &S::m_RowHilite, 0),
        Flag(G, "ExitConfirm", &S::m_ExitConfirm, 1),
        Num(G, "ExitCfrmCond", &S::m_ExitCfrmCond, 0),
        Num(G, "Precision", &S::m_Precision, 2),
        Num(G, "AvgPricePrec", &S::m_AvgPricePrec, 4),
        Flag(G, "UnrealNoQuote", &S::m_UnrealNoQuote, 0),
        Flag(G, "ServerIntRates", &S::m_ServerIntRates, 1),
        Num(G, "GreekModel", &S::m_GreekModel, 0),
        Num(G, "BinomSteps", &S::m_BinomSteps, 30),
        Num(G, "OppDailyPnl", &S::m_OppDailyPnl, 0),
        Flag(G, "ESignalQuotes", &S::m_ESignalQuotes, 0),
        Flag(G, "AxCombineQuotes", &S::m_AxCombineQuotes, 0),
        Flag(G, "SaveExitLayout", &S::m_SaveExitLayout, 0),
        Flag(G, "AcctStatusSound", &S::m_AcctStatusSound, 0),
        Flag(M, "AcctStatusBox", &S::m_AcctStatusBox, 1),
        Flag(G, "AcctStatusBeep", &S::m_AcctStatusBeep, 0),
        Num(G, "VolType", &S::m_VolType, 1),
        Real(G, "Volatility", &S::m_Volatility, 0),
        Flag("PositionSummary-0", "RealTime", &S::m_RealTime, 0),
        Verbatim(Text(G, "ESignalUsername", &S::m_ESignalUsername)),
        // "ESignalPassword" is read and written protected (ReadESignalPassword).
        Text(G, "MsgWavFile", &S::m_MsgWavFile),
        Text(G, "TradeWavFile", &S::m_TradeWavFile),
        Text(G, "RejectWavFile", &S::m_RejectWavFile),
        Text(G, "DeskWavFile", &S::m_DeskWavFile),
        Text(G, "AcctStatusWavFile", &S::m_AcctStatusWavFile),
    };
    return keys;
}

// These keys live in the global file. They are read through ReadGlobalGeneral, which then cuts the
// delimiter to one character; a direct ReadKeys on this table would leave a longer one.
// "CountryCode" goes through a reader of its own.
const std::vector<KeyDef>& GlobalGeneralKeys()
{
    static const std::vector<KeyDef> keys = {
        Flag01(G, "ClassicMode", &S::m_ClassicMode, 0, File::Global),
        Text(G, "Delimiter", &S::m_Delimiter, ",", File::Global),
        Reader(Text(G, "CountryCode", &S::m_CountryCode, "", File::Global), [](S& s) { s.ReadCountryCode(); }),
    };
    return keys;
}

// [OES-Misc] from "OrderAge" to "DefSwipeOpt".
const std::vector<KeyDef>& MiscKeys()
{
    // Several keys ending in "Opt" take the value of the key without that ending until they are
    // saved themselves: with "BelowBid" at 0.5 and no "BelowBidOpt", both members are 0.5. The
    // base key therefore stands before its "Opt" key. The names of the two default swipe lists are
    // kept in the global file, as the swipe lists are.
    static const std::vector<KeyDef> keys = {
        Num(M, "OrderAge", &S::m_OrderAge, 270),
        Num(M, "OrderAgeAmex", &S::m_OrderAgeAmex, 90),
        Flag(M, "AlertBox", &S::m_AlertBox, 0),
        Flag(M, "PriceChangeBox", &S::m_PriceChangeBox, 1),
        Flag(M, "DisableSimLinking", &S::m_DisableSimLinking, 0),
        Flag(M, "OpenSellsBox", &S::m_OpenSellsBox, 0),
        Flag(M, "TransmitKey", &S::m_TransmitKey, 1),
        Flag(M, "EnterXmit", &S::m_EnterXmit, 0),
        Flag(M, "EnterXmitSymbol", &S::m_EnterXmitSymbol, 0),
        Flag(M, "RoundUp", &S::m_RoundUp, 0),
        Flag(M, "OrderConfirm", &S::m_OrderConfirm, 0),
        Flag(M, "PriceWarnConfirm", &S::m_PriceWarnConfirm, 1),
        Flag(M, "LastPriceConfirm", &S::m_LastPriceConfirm, 0),
        Chained(Flag(M, "PriceWarnConfirmOpt", &S::m_PriceWarnConfirmOpt, 0), SAME_AS(m_PriceWarnConfirm)),
        Flag(M, "PriceWarnSpread", &S::m_PriceWarnSpread, 0),
        Chained(Flag(M, "LastPriceConfirmOpt", &S::m_LastPriceConfirmOpt, 0), SAME_AS(m_LastPriceConfirm)),
        Flag(M, "NumPadQty", &S::m_NumPadQty, 0),
        Flag(L2, "CxlSeqLifo", &S::m_CxlSeqLifo, 1),
        Flag(M, "CxlBox", &S::m_CxlBox, 1),
        Flag(M, "QuickOeQty", &S::m_QuickOeQty, 0),
        Flag(M, "AlphaSym", &S::m_AlphaSym, 0),
        Flag(M, "CxlConfirm", &S::m_CxlConfirm, 0),
        Flag(M, "StatusConfirm", &S::m_StatusConfirm, 0),
        Real(M, "BelowBid", &S::m_BelowBid, 0),
        Real(M, "AboveAsk", &S::m_AboveAsk, 0),
        Real(M, "AwayFromLast", &S::m_AwayFromLast, 0),
        Chained(Real(M, "BelowBidOpt", &S::m_BelowBidOpt, 0), SAME_AS(m_BelowBid)),
        Chained(Real(M, "AboveAskOpt", &S::m_AboveAskOpt, 0), SAME_AS(m_AboveAsk)),
        Chained(Real(M, "AwayFromLastOpt", &S::m_AwayFromLastOpt, 0), SAME_AS(m_AwayFromLast)),
        Flag(M, "MultiCxlConfirm", &S::m_MultiCxlConfirm, 1),
        Flag(M, "SwipeBox", &S::m_SwipeBox, 0),
        Flag(M, "AcctInTitle", &S::m_AcctInTitle, 0),
        Flag(M, "SwipeSuppress", &S::m_SwipeSuppress, 1),
        Flag(M, "TradeMaintCfrm", &S::m_TradeMaintCfrm, 0),
        Flag(M, "HkRepeatBox", &S::m_HkRepeatBox, 1),
        Flag(M, "DayToExt", &S::m_DayToExt, 0),
        Num(M, "BidUnit", &S::m_BidUnit, 0),
        Num(M, "AskUnit", &S::m_AskUnit, 0),
        Num(M, "LastUnit", &S::m_LastUnit, 0),
        Chained(Num(M, "BidUnitOpt", &S::m_BidUnitOpt, 0), SAME_AS(m_BidUnit)),
        Chained(Num(M, "AskUnitOpt", &S::m_AskUnitOpt, 0), SAME_AS(m_AskUnit)),
        Chained(Num(M, "LastUnitOpt", &S::m_LastUnitOpt, 0), SAME_AS(m_LastUnit)),
        Flag(M, "AhRoundLots", &S::m_AhRoundLots, 1),
        Num(M, "PosDeltaTol", &S::m_PosDeltaTol, 100),
        Flag(M, "TasLinkOptionsSym", &S::m_TasLinkOptionsSym, 0),
        Num(M, "OcoPartFill", &S::m_OcoPartFill, 0),
        Flag(M, "SubPennyAdjust", &S::m_SubPennyAdjust, 0),
        Flag(M, "CxlAllByTrader", &S::m_CxlAllByTrader, 0),
        Flag(M, "EnableMultOverCfrm", &S::m_EnableMultOverCfrm, 0),
        Flag(M, "EnableDeltaOverCfrm", &S::m_EnableDeltaOverCfrm, 0),
        Real(M, "MultOverCfrm", &S::m_MultOverCfrm, 0),
        Real(M, "DeltaOverCfrm", &S::m_DeltaOverCfrm, 0),
        Text(M, "DefLocateBroker", &S::m_DefLocateBroker),
        Text(M, "DefSwipe", &S::m_DefSwipe, "", File::Global),
        Text(M, "DefSwipeOpt", &S::m_DefSwipeOpt, "", File::Global),
    };
    return keys;
}

// "MultiCoverConfirm", the trailing stop and [OES-General] from "SoftLmt" to "SellPricePre".
const std::vector<KeyDef>& OrderGeneralKeys()
{
    // The quantities build on "QtyToOpen". At 1000, with the other keys missing, "QtyToInc"
    // becomes 1000 and "QtyToClose" becomes -1000, which means 1000 shares, as
    // BuildPropagationText reads the sign. The keys ending in "Pre" follow their regular ones in
    // the same way and so have to stand after them.
    static const std::vector<KeyDef> keys = {
        Migrated(Flag(M, "MultiCoverConfirm", &S::m_MultiCoverConfirm, 1),
                      [](const S&) {
                          // The default for a missing key is the older "CoverConfirm" switch,
                          // brought to 1 or 0 by the comparison, and 1 when that is missing too.
                          // Nothing here deletes the older key.
                          return double(Ini::ReadInt(kStorePositionSummary, QStringLiteral("CoverConfirm"), 1,
                                                     Global().m_desktopFile) != 0);
                      }),
        Real(M, "TrailAmt", &S::m_TrailAmt, 1.0),
        Real(M, "TrailInc", &S::m_TrailInc, 0.25),
        Flag(M, "AutoTstp", &S::m_AutoTstp, 0),
        Num(OG, "SoftLmt", &S::m_SoftLmt, 10000),
        Num(OG, "QtyInc", &S::m_QtyInc, 100),
        Num(OG, "OptQtyInc", &S::m_OptQtyInc, 1),
        Num(OG, "AcctByPos", &S::m_AcctByPos, -1),
        Num(OG, "QtyToOpen", &S::m_QtyToOpen, 1000),
        Chained(Num(OG, "QtyToClose", &S::m_QtyToClose, 0), [](const S& s) { return -double(s.m_QtyToOpen); }),
        Chained(Num(OG, "QtyToInc", &S::m_QtyToInc, 0), SAME_AS(m_QtyToOpen)),
        Num(OG, "BuyStp", &S::m_BuyStp, 0),
        Num(OG, "SellStp", &S::m_SellStp, 0),
        Chained(Num(OG, "BuyStpPre", &S::m_BuyStpPre, 0), SAME_AS(m_BuyStp)),
        Chained(Num(OG, "SellStpPre", &S::m_SellStpPre, 0), SAME_AS(m_SellStp)),
        Flag(OG, "Propagate", &S::m_Propagate, 1),
        Flag(OG, "QtyIsClose", &S::m_QtyIsClose, 0),
        Flag(OG, "PriceAsNum", &S::m_PriceAsNum, 1),
        Flag(OG, "PriceDef", &S::m_PriceDef, 1),
        Flag(OG, "QtyPerSym", &S::m_QtyPerSym, 0),
        Real(OG, "BuyInc", &S::m_BuyInc, 0),
        Real(OG, "SellInc", &S::m_SellInc, 0),
        Real(OG, "PriceInc", &S::m_PriceInc, 0.01),
        Real(OG, "PriceIncLR", &S::m_PriceIncLR, 0),
        Real(OG, "PriceIncShift", &S::m_PriceIncShift, 0),
        Real(OG, "PriceIncLRShift", &S::m_PriceIncLRShift, 0),
        Real(OG, "OptPriceInc", &S::m_OptPriceInc, 0.05),
        Real(OG, "OptPriceIncLR", &S::m_OptPriceIncLR, 0),
        Real(OG, "OptPriceIncShift", &S::m_OptPriceIncShift, 0),
        Real(OG, "OptPriceIncLRShift", &S::m_OptPriceIncLRShift, 0),
        Chained(Real(OG, "BuyIncPre", &S::m_BuyIncPre, 0), SAME_AS(m_BuyInc)),
        Chained(Real(OG, "SellIncPre", &S::m_SellIncPre, 0), SAME_AS(m_SellInc)),
        Migrated(Flag(OG, "TakeJoin", &S::m_TakeJoin, 1),
                      [](const S& s) {
                          return double(Ini::ReadInt(QStringLiteral("LevelTwo-0"), QStringLiteral("TakeBidAsk"), 1,
                                                     s.m_defIni) != 0);
                      }),
        ResText(OG, "FlatPrice", &S::m_FlatPrice, IDS_WORD_LONG),
        ResText(OG, "BuyPrice", &S::m_BuyPrice, IDS_WORD_ASK_PAREN),
        ResText(OG, "SellPrice", &S::m_SellPrice, IDS_WORD_BID_PAREN),
        ChainedText(Text(OG, "BuyPricePre", &S::m_BuyPricePre), [](const S& s) { return s.m_BuyPrice; }),
        ChainedText(Text(OG, "SellPricePre", &S::m_SellPricePre), [](const S& s) { return s.m_SellPrice; }),
    };
    return keys;
}

const std::vector<KeyDef>& LevelOneKeys()
{
    static const std::vector<KeyDef> keys = {
        Num(L1, "ClearAction", &S::m_L1ClearAction, 0),
        Num(L1, "AfterAction", &S::m_L1AfterAction, 1),
        Num(L1, "AfterFocus", &S::m_L1AfterFocus, 0),
        Num(L1, "PosChg", &S::m_L1PosChg, 1),
        Num(L1, "SymAcctChg", &S::m_L1SymAcctChg, 0),
        Flag(L1, "OpenTasChart", &S::m_L1OpenTasChart, 0),
        Flag(L1, "AutoLink", &S::m_L1AutoLink, 0),
        Flag(L1, "ColorCtrls", &S::m_L1ColorCtrls, 1),
    };
    return keys;
}

// [OES-LevelTwo], [OES-Foe], [OES-Ooe], [OES-Basket], [OES-Dests].
const std::vector<KeyDef>& OrderWindowKeys()
{
    // The order counts here as well: "AfterPrefill" of [OES-Foe] is read before "AfterAction",
    // whose default is 3 with it on and 2 with it off. "PriceDef" of [OES-Ooe] is a Flag01 because
    // its member is an int, unlike the bool behind the same key in [OES-General].
    static const std::vector<KeyDef> keys = {
        Num(L2, "ClearAction", &S::m_L2ClearAction, 1),
        Num(L2, "AfterAction", &S::m_L2AfterAction, 3),
        Num(L2, "AfterFocus", &S::m_L2AfterFocus, 0),
        Num(L2, "PosChg", &S::m_L2PosChg, 0),
        Num(L2, "SymAcctChg", &S::m_L2SymAcctChg, 0),
        Num(L2, "RouteType", &S::m_L2RouteType, 0),
        Num(L2, "DoubleClickAct", &S::m_L2DoubleClickAct, 0),
        Flag(L2, "OpenTasChart", &S::m_L2OpenTasChart, 0),
        Flag(L2, "AutoLink", &S::m_L2AutoLink, 0),
        Flag(L2, "DisableButtons", &S::m_L2DisableButtons, 0),
        Flag(L2, "DisablePrices", &S::m_L2DisablePrices, 0),
        Flag(L2, "LeftAlignVol", &S::m_L2LeftAlignVol, 0),
        Flag(L2, "PctChange", &S::m_L2PctChange, 0),
        Flag(L2, "DisableSides", &S::m_L2DisableSides, 0),
        Flag(L2, "DisableQty", &S::m_L2DisableQty, 1),
        Flag(L2, "L1Click", &S::m_L2L1Click, 0),
        Flag(L2, "LevelTwoBBO", &S::m_L2LevelTwoBBO, 0),
        Flag(L2, "PriceByDest", &S::m_L2PriceByDest, 0),
        Flag(L2, "RmvWhenOpen", &S::m_L2RmvWhenOpen, 0),
        Flag(L2, "BboWithBooks", &S::m_L2BboWithBooks, 0),
        Flag(L2, "RoundBidAskPrice", &S::m_L2RoundBidAskPrice, 0),
        Flag(L2, "DisplayOpenBidAsk", &S::m_L2DisplayOpenBidAsk, 0),
        Flag(L2, "RoundMixedLots", &S::m_L2RoundMixedLots, 0),
        Flag(L2, "ExemptBtn", &S::m_L2ExemptBtn, 0),
        Flag(L2, "BuyOnLeft", &S::m_L2BuyOnLeft, 0),
        Flag(L2, "SizeHundreds", &S::m_L2SizeHundreds, 1),
        Flag(L2, "TraderOrders", &S::m_L2TraderOrders, 0),
        Flag(L2, "TextTips", &S::m_L2TextTips, 1),
        Flag(L2, "FullBrazil", &S::m_L2FullBrazil, 0),
        Color(L2, "MdxBack", &S::m_L2MdxBack, "0 0 0"),
        Color(L2, "MdxText", &S::m_L2MdxText, "255 255 0"),
        Color(L2, "BestBack", &S::m_L2BestBack, "0 64 128"),
        Color(L2, "BestText", &S::m_L2BestText, "255 255 255"),
        Text(L2, "BookPrefix", &S::m_L2BookPrefix),
        Text(L2, "BookSuffix", &S::m_L2BookSuffix),

        Num(FOE, "LeftClick", &S::m_FoeLeftClick, 1),
        Num(FOE, "LastSzDisplay", &S::m_FoeLastSzDisplay, 1),
        Flag(FOE, "DomeConfirm", &S::m_FoeDomeConfirm, 0),
        Flag(FOE, "CursorClick", &S::m_FoeCursorClick, 1),
        Flag(FOE, "DisplayOrders", &S::m_FoeDisplayOrders, 0),
        Flag(FOE, "MineCxl", &S::m_FoeMineCxl, 1),
        Flag(FOE, "PriceRecenter", &S::m_FoePriceRecenter, 1),
        Flag(FOE, "RClickCursor", &S::m_FoeRClickCursor, 0),
        Flag(FOE, "AfterPrefill", &S::m_FoeAfterPrefill, 1),
        Num(FOE, "DefQty", &S::m_FoeDefQty, 1),
        Chained(Num(FOE, "AfterAction", &S::m_FoeAfterAction, 0),
                     [](const S& s) { return s.m_FoeAfterPrefill ? 3.0 : 2.0; }),
        Num(FOE, "AfterFocus", &S::m_FoeAfterFocus, 0),
        Num(FOE, "PosChg", &S::m_FoePosChg, 1),
        Num(FOE, "SymAcctChg", &S::m_FoeSymAcctChg, 0),

        Num(OOE, "ClearAction", &S::m_OoeClearAction, 1),
        Num(OOE, "AfterAction", &S::m_OoeAfterAction, 2),
        Num(OOE, "AfterFocus", &S::m_OoeAfterFocus, 0),
        Num(OOE, "PosChg", &S::m_OoePosChg, 1),
        Num(OOE, "SymAcctChg", &S::m_OoeSymAcctChg, 0),
        Num(OOE, "DefQty", &S::m_OoeDefQty, 1),
        Num(OOE, "RouteType", &S::m_OoeRouteType, 0),
        Flag(OOE, "UsePosAsDefQty", &S::m_OoeUsePosAsDefQty, 0),
        Flag(OOE, "ClickUseDest", &S::m_OoeClickUseDest, 0),
        Flag(OOE, "ClickUsePrice", &S::m_OoeClickUsePrice, 0),
        Flag(OOE, "ClickUseQty", &S::m_OoeClickUseQty, 0),
        Flag(OOE, "ClickUseQtyClicked", &S::m_OoeClickUseQtyClicked, 0),
        Flag(OOE, "ExchCode", &S::m_OoeExchCode, 0),
        Flag(OOE, "SellOnLeft", &S::m_OoeSellOnLeft, 0),
        Flag(OOE, "ExchView", &S::m_OoeExchView, 0),
        Flag(OOE, "SortAlphabetical", &S::m_OoeSortAlphabetical, 0),
        Flag(OOE, "IncludeOrders", &S::m_OoeIncludeOrders, 0),
        Flag(OOE, "HiliteOrders", &S::m_OoeHiliteOrders, 0),
        Flag(OOE, "HiliteBorder", &S::m_OoeHiliteBorder, 0),
        Color(OOE, "OrderBack", &S::m_OoeOrderBack, "0 128 0"),
        Color(OOE, "OrderText", &S::m_OoeOrderText, "255 255 255"),
        Color(OOE, "HiliteBorderClr", &S::m_OoeHiliteBorderClr, "0 0 255"),
        Num(OOE, "ButtonHilite", &S::m_OoeButtonHilite, 3),
        Flag(OOE, "OpenTas", &S::m_OoeOpenTas, 0),
        Flag(OOE, "AutoLink", &S::m_OoeAutoLink, 0),
        Flag(OOE, "PrefillOpenClose", &S::m_OoePrefillOpenClose, 1),
        Flag(OOE, "ShowZeroBid", &S::m_OoeShowZeroBid, 1),
        Flag(OOE, "ShowZeroAsk", &S::m_OoeShowZeroAsk, 1),
        Flag01(OOE, "PriceDef", &S::m_OoePriceDef, 0),
        Real(OOE, "BuyInc", &S::m_OoeBuyInc, 0),
        Real(OOE, "SellInc", &S::m_OoeSellInc, 0),
        Num(OOE, "BuyStp", &S::m_OoeBuyStp, 0),
        Num(OOE, "SellStp", &S::m_OoeSellStp, 0),
        ResText(OOE, "BuyPrice", &S::m_OoeBuyPrice, IDS_WORD_ASK_PAREN),
        ResText(OOE, "SellPrice", &S::m_OoeSellPrice, IDS_WORD_BID_PAREN),
        ResText(OOE, "Covered", &S::m_OoeCovered, IDS_WORD_UNCOVERED),
        ResText(OOE, "JoinTake", &S::m_OoeJoinTake, IDS_WORD_TAKES),

        Text(BSK, "Side", &S::m_BasketSide),
        Text(BSK, "Acct", &S::m_BasketAcct),
        Text(BSK, "Dest", &S::m_BasketDest),
        Text(BSK, "Price", &S::m_BasketPrice),
        Text(BSK, "PriceType", &S::m_BasketPriceType),
        Text(BSK, "StopPrice", &S::m_BasketStopPrice),
        Text(BSK, "Tif", &S::m_BasketTif),
        Text(BSK, "Mult", &S::m_BasketMult, "1.00"),
        Text(BSK, "Delta", &S::m_BasketDelta, "100"),
        Text(BSK, "Round", &S::m_BasketRound, "1"),
        Text(BSK, "Qty", &S::m_BasketQty, "1"),
        Flag(BSK, "QuoteBaskets", &S::m_QuoteBaskets, 0),

        Flag("OES-Dests", "HideDests", &S::m_HideDests, 0),
    };
    return keys;
}

const std::vector<KeyDef>& QuickOeKeys()
{
    static const char* const Q = "OES-QuickOE";
    // ApplyToGlobal copies four of these into the global order keys; "AutoEnable" stays in the
    // store.
    static const std::vector<KeyDef> keys = {
        Flag(Q, "AutoEnable", &S::m_AutoEnable, 0),
        Flag(Q, "ExactQty", &S::m_ExactQty, 0),
        Flag(Q, "ShiftThousands", &S::m_ShiftThousands, 0),
        Flag(Q, "AltDisplayQty", &S::m_AltDisplayQty, 0),
        Num(Q, "QtyUnits", &S::m_QtyUnits, 0),
    };
    return keys;
}

// [OES-QuickKeys] of ".\$JuxGlobal.ini": the first steps default to the [OES-General] increments.
const std::vector<KeyDef>& QuickKeysKeys()
{
    static const char* const Q = "OES-QuickKeys";
    // Written out in full because no builder above makes these two kinds. The chained value is the
    // first of the four steps only, and the other three default to 0: with "PriceInc" at 0.01 a
    // missing "PriceIncs" reads as "0.01,0,0,0".
    static const std::vector<KeyDef> keys = {
        Chained({Q, "PriceIncs", Kind::Reals4, &S::m_PriceIncs, File::Global}, SAME_AS(m_PriceInc)),
        Chained({Q, "QtyIncs", Kind::Numbers4, &S::m_QtyIncs, File::Global}, SAME_AS(m_QtyInc)),
    };
    return keys;
}

const std::vector<KeyDef>& HotKeyKeys()
{
    static const char* const H = "OES-HotKeys";
    static const std::vector<KeyDef> keys = {
        Flag(H, "Enable", &S::m_HotKeysEnable, 0),
        Flag(H, "LevelOne", &S::m_HotKeysLevelOne, 0),
        Num(H, "Mode", &S::m_HotKeysMode, 2),
        Num(H, "Override", &S::m_HotKeysOverride, 1),
    };
    return keys;
}

// The company of the exercise report when the trader has set none.
constexpr const char* DefaultExerciseCompany = "Orvix Clearing";

// [Reports], [OES-Desk], [OES-RM], [Allocation].
const std::vector<KeyDef>& LastKeys()
{
    static const char* const D = "OES-Desk";
    static const char* const A = "Allocation";
    // SaveAllocationSwitches picks its keys out of this table by the section name "Allocation", so
    // an entry added under that section is saved by it as well.
    static const std::vector<KeyDef> keys = {
        Text("Reports", "MlpccExCompany", &S::m_MlpccExCompany, DefaultExerciseCompany),
        Text("Reports", "MlpccExExecFirm", &S::m_MlpccExExecFirm),
        Flag(D, "EnforceQty", &S::m_DeskEnforceQty, 0),
        Flag(D, "EnforcePrice", &S::m_DeskEnforcePrice, 0),
        Flag(D, "ShowOrders", &S::m_DeskShowOrders, 1),
        Flag(D, "L2ShowOrders", &S::m_DeskL2ShowOrders, 1),
        Num(D, "DragQty", &S::m_DeskDragQty, 0),
        Num("OES-RM", "BpWarningLevel", &S::m_BpWarningLevel, 70),
        Num("OES-RM", "BpCriticalLevel", &S::m_BpCriticalLevel, 90),
        Flag(A, "AllocOldClear", &S::m_AllocOldClear, 0, File::Global),
        Flag(A, "AllocNewClear", &S::m_AllocNewClear, 1, File::Global),
        Flag(A, "AllocNonClear", &S::m_AllocNonClear, 0, File::Global),
        Flag(A, "AllocEnforceTotalQty", &S::m_AllocEnforceTotalQty, 1, File::Global),
        Flag(A, "AllocAutoBuyToCvr", &S::m_AllocAutoBuyToCvr, 1, File::Global),
        Text(A, "Template", &S::m_AllocTemplate, "", File::Global),
    };
    return keys;
}

// The Level I/II tab orders: read by the store's tab-order readers, which give the fields older
// texts lack a skipped place, and written by the Level pages only.
const std::vector<KeyDef>& TabOrderKeys()
{
    // Listed for KeyOf, MakeDefaults and the single-key write; ReadKeys and SaveUserSettings leave
    // this table out. The default texts end with a comma because ParsePairs drops a last pair
    // without one.
    static const std::vector<KeyDef> keys = {
        TabOrder(L1, "TabOrder", &S::m_L1TabOrder, "0_1,1_1,2_1,3_1,4_1,5_1,19_1,20_1,7_1,8_1,9_1,10_1,6_1,11_1,12_1,"),
        TabOrder(L2, "TabOrder", &S::m_L2TabOrder,
                 "2_1,4_1,12_1,3_1,1_1,5_1,9_1,13_1,10_1,14_1,18_1,17_1,16_1,15_1,21_1,19_1,20_1,"),
    };
    return keys;
}

#undef SAME_AS

// Every table, in the loader's order.
const std::vector<const std::vector<KeyDef>*>& AllKeys()
{
    // KeyOf searches and MakeDefaults fills in this order, so a table whose defaults build on
    // another has to come after it: QuickKeysKeys takes its first steps from members of
    // OrderGeneralKeys.
    static const std::vector<const std::vector<KeyDef>*> tables = {
        &GeneralKeys(),     &GlobalGeneralKeys(), &MiscKeys(),   &OrderGeneralKeys(), &LevelOneKeys(),
        &OrderWindowKeys(), &QuickOeKeys(),       &QuickKeysKeys(), &HotKeyKeys(), &LastKeys(), &TabOrderKeys()};
    return tables;
}

// The four fields of "%lf,%lf,%lf,%lf" (or "%d,..."): a field that does not parse ends the
// parse and keeps its value, like the rest after it.
template <class T, class Parse>
void ParseFour(const QString& text, std::array<T, 4>& values, Parse parse)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // The fields are stored one at a time, so what came before a bad field counts: "0.5,x,3,4"
    // sets the first value and leaves the other three as they were. Fields beyond the fourth are
    // ignored.
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        T value{};
        if (!parse(parts[i], value)) return;
        values[i] = value;
    }
}

// The leading number of a text as scanf's %lf and %d take it: blanks first, then at
// least one digit.
bool ScanDouble(const QString& text, double& value)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty()) return false;
    const char c = bytes[0];
    const bool starts = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    if (!starts) return false;
    bool digit = false;
    for (char ch : bytes) {
        if (ch >= '0' && ch <= '9') {
            digit = true;
            break;
        }
        if (ch != '-' && ch != '+' && ch != '.') break;
    }
    if (!digit) return false;
    value = Wire::ToDouble(bytes);
    return true;
}

bool ScanInt(const QString& text, int& value)
{
    const QString t = text.trimmed();
    // One sign at most, and then a digit has to follow: "+7" and "12" are taken, while "-" and
    // "x1" return false and leave value untouched. Only the start is checked, so more text may
    // follow the number, as scanf allows.
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    if (i >= t.size() || !t[i].isDigit()) return false;
    value = Wire::ToInt(t.toLatin1());
    return true;
}

// Reads the entries strictly in turn into the store. The default is worked out inside the loop,
// right before the read, because a chained function may look at a member that an entry just before
// has set.
void ReadKeys(S& store, const std::vector<KeyDef>& keys)
{
    for (const KeyDef& k : keys) {
        if (k.reader) {
            k.reader(store);
            continue;
        }
        const QString section = QLatin1String(k.section);
        const QString key = QLatin1String(k.key);
        const QString& file = store.FileOf(k);
        const double def = k.chained ? k.chained(store) : k.number;
        // Kind and member type have to agree: std::get throws std::bad_variant_access when the
        // entry holds a pointer to a member of another type. The builder functions above keep the
        // two together.
        switch (k.kind) {
        case Kind::Flag: store.*std::get<bool S::*>(k.member) = ReadIniBool(section, key, int(def), file); break;
        case Kind::Flag01:
            store.*std::get<int S::*>(k.member) = ReadIniBool(section, key, int(def), file) ? 1 : 0;
            break;
        case Kind::Number: store.*std::get<int S::*>(k.member) = Ini::ReadInt(section, key, int(def), file); break;
        case Kind::Real: store.*std::get<double S::*>(k.member) = ReadIniDouble(section, key, def, file); break;
        case Kind::Text: {
            // A chained text comes before a resource word, and that before the fixed text. The
            // default is worked out even when the file has the key, since the read itself decides
            // whether it is used.
            const QString defText = k.chainedText ? k.chainedText(store)
                                    : k.res        ? LoadResString(k.res)
                                                   : QString::fromLatin1(k.text);
            QString value;
            ReadIniString(section, key, defText, value, TextBuffer, file);
            store.*std::get<QString S::*>(k.member) = value;
            break;
        }
        case Kind::Color:
            store.*std::get<COLORREF S::*>(k.member) = ReadIniColor(section, key, QLatin1String(k.text), file);
            break;
        case Kind::Reals4:
        case Kind::Numbers4: {
            // The default has to look like a saved value, so the first step is made into text: 100
            // gives "100,0,0,0". ParseFour then writes straight into the member, and after a bad
            // field the remaining steps are those the store held before this load.
            const QString first = k.kind == Kind::Reals4 ? Wire::FormatDoubleText(def, 12, 'g') : QString::number(int(def));
            QString text;
            ReadIniString(section, key, first + QStringLiteral(",0,0,0"), text, TextBuffer, file);
            if (k.kind == Kind::Reals4)
                ParseFour(text, store.*std::get<std::array<double, 4> S::*>(k.member), ScanDouble);
            else
                ParseFour(text, store.*std::get<std::array<int, 4> S::*>(k.member), ScanInt);
            break;
        }
        case Kind::TabOrder: break; // never in a table ReadKeys reads
        }
    }
}

void WriteText(const S& store, const KeyDef& k, QString value, bool keepEmpty)
{
    // The writer is then handed an empty text and not a null one. The single-key writes ask for
    // this; SaveUserSettings does not.
    if (keepEmpty && value.isNull()) value = QStringLiteral("");
    if (k.verbatim)
        Ini::WriteString(QLatin1String(k.section), QLatin1String(k.key), value, store.FileOf(k));
    else
        WriteIniString(QLatin1String(k.section), QLatin1String(k.key), value, store.FileOf(k));
}

// Writes one member back in the form ReadKeys takes, without looking at the default. A value equal
// to its default is therefore written too, and from then on the key no longer follows the member
// its default was chained to.
void WriteKey(const S& store, const KeyDef& k, bool keepEmpty)
{
    const QString section = QLatin1String(k.section);
    const QString key = QLatin1String(k.key);
    const QString& file = store.FileOf(k);
    switch (k.kind) {
    case Kind::Flag: WriteIniInt(section, key, store.*std::get<bool S::*>(k.member) ? 1 : 0, file); break;
    case Kind::Flag01:
    case Kind::Number: WriteIniInt(section, key, store.*std::get<int S::*>(k.member), file); break;
    case Kind::Real: WriteIniDouble(section, key, store.*std::get<double S::*>(k.member), file); break;
    case Kind::Text: WriteText(store, k, store.*std::get<QString S::*>(k.member), keepEmpty); break;
    case Kind::Color: WriteIniColor(section, key, store.*std::get<COLORREF S::*>(k.member), file); break;
    case Kind::Reals4: {
        QStringList values;
        for (double v : store.*std::get<std::array<double, 4> S::*>(k.member))
            values << Wire::FormatDoubleText(v, 12, 'g');
        Ini::WriteString(section, key, values.join(QLatin1Char(',')), file);
        break;
    }
    case Kind::Numbers4: {
        QStringList values;
        for (int v : store.*std::get<std::array<int, 4> S::*>(k.member)) values << QString::number(v);
        Ini::WriteString(section, key, values.join(QLatin1Char(',')), file);
        break;
    }
    case Kind::TabOrder:
        WriteIniString(section, key, S::FormatTabOrder(store.*std::get<S::CTabOrder S::*>(k.member)), file);
        break;
    }
}

void WriteKeys(const S& store, const std::vector<KeyDef>& keys)
{
    for (const KeyDef& k : keys)
        WriteKey(store, k, false);
}

} // namespace

// Starts the caption colours from the system's. They remain the fallback when
// SettleInstanceSection finds no colours in the instance section.
CSettingsStore::CSettingsStore()
{
    OrvixPaletteSystemColor(ColorActiveCaption, m_ActiveColor);
    OrvixPaletteSystemColor(ColorInactiveCaption, m_InactiveColor);
}

CSettingsStore::~CSettingsStore() = default;

// Finds an entry by comparing variants, which are equal only with the same member type and the
// same member pointer. The first match in table order is returned, and null when no table has the
// member. The entries live in static tables, so the pointer stays valid for the whole run.
const CSettingsStore::KeyDef* CSettingsStore::KeyOf(const Member& member)
{
    for (const auto* table : AllKeys())
        for (const KeyDef& k : *table)
            if (k.member == member) return &k;
    return nullptr;
}

// Returns a reference to the path itself, so a path changed later is seen without another call.
// File kinds other than Global and Def lead to the desktop file.
const QString& CSettingsStore::FileOf(const KeyDef& key) const
{
    switch (key.file) {
    case KeyFile::Global: return m_globalIni;
    case KeyFile::Def: return m_defIni;
    default: return Global().m_desktopFile;
    }
}

// Saves one setting at once and keeps an empty text as such. The leading "::" in the body is
// needed: a plain call would find the member functions of this name and not the helper above.
void CSettingsStore::WriteKey(const KeyDef& key) const
{
    ::WriteKey(*this, key, true);
}

// Writes the given text under the key and leaves the member as it is.
void CSettingsStore::WriteKey(const KeyDef& key, const QString& text) const
{
    Q_ASSERT(key.kind == KeyKind::Text);
    WriteText(*this, key, text, true);
}

// Gives callers a store in any case. The static one is built at the first call, is not loaded from
// a file and stands in while no current store is set, so the const reference may lead to either.
const CSettingsStore& CSettingsStore::CurrentOrDefaults()
{
    static const CSettingsStore none;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    return store ? *store : none;
}

// Makes a store from the tables' defaults without reading a setting from a file. The tables are
// walked in the order of AllKeys so that chained defaults find their base already filled. Lists,
// routes and price types have no table entry and stay as the constructor left them. The caller
// owns the result.
std::unique_ptr<CSettingsStore> CSettingsStore::MakeDefaults()
{
    auto store = std::make_unique<CSettingsStore>();
    S& s = *store;
    for (const auto* table : AllKeys()) {
        for (const KeyDef& k : *table) {
            // A migrated entry takes its fixed number, since its function would read an older ini
            // key. The others build on the members set so far: "QtyToOpen" at 1000 makes
            // "QtyToClose" -1000.
            const double def = k.chained && !k.migrated ? k.chained(s) : k.number;
            switch (k.kind) {
            case Kind::Flag: s.*std::get<bool S::*>(k.member) = def != 0; break;
            case Kind::Flag01: s.*std::get<int S::*>(k.member) = def != 0 ? 1 : 0; break;
            case Kind::Number: s.*std::get<int S::*>(k.member) = int(def); break;
            case Kind::Real: s.*std::get<double S::*>(k.member) = def; break;
            case Kind::Text:
                s.*std::get<QString S::*>(k.member) = k.chainedText ? k.chainedText(s)
                                                      : k.res        ? LoadResString(k.res)
                                                                     : QString::fromLatin1(k.text);
                break;
            case Kind::Color: s.*std::get<COLORREF S::*>(k.member) = ParseIniColor(QLatin1String(k.text)); break;
            case Kind::Reals4: s.*std::get<std::array<double, 4> S::*>(k.member) = {def, 0, 0, 0}; break;
            case Kind::Numbers4: s.*std::get<std::array<int, 4> S::*>(k.member) = {int(def), 0, 0, 0}; break;
            case Kind::TabOrder: ParseTabOrder(QLatin1String(k.text), s.*std::get<CTabOrder S::*>(k.member)); break;
            }
        }
    }
    return store;
}

// Loads the settings in an order the parts depend on: chained defaults need their base members,
// and steps that pass values on come after the reads. It can run again on the same store, as the
// list readers clear first; the country code is kept from its first read. With restoreMainWindow
// false the main window keeps its place and its options are not read again.
void CSettingsStore::LoadUserSettings(bool restoreMainWindow)
{
    const QString& desktop = Global().m_desktopFile;
    if (restoreMainWindow) {
        CMainFrame* frame = Global().m_pMainFrame;
        int v[4];
        // The four numbers are left, top, right and bottom, while MoveWindow wants a width and a
        // height: "100,50,900,650" puts a window of 800 by 600 at 100, 50. Fewer than four numbers
        // leave the window where it is.
        if (frame && ReadIntList(CGlobal::GetMainSectionName(), QStringLiteral("WindowPos"), QString(), desktop, v, 4) == 4)
            frame->MoveWindow(v[0], v[1], v[2] - v[0], v[3] - v[1], true);
        // The console view re-reads the main window's own options from the same section (the
        // layouts bar is kept in the global file: it does not change with the layout).
        if (frame && Global().m_pConsoleView) frame->LoadMainWindowOptions(false);
    }

    ReadKeys(*this, GeneralKeys());
    if (m_OeWnd < 0) m_OeWnd = 0;
    // Has to follow the table read, which would otherwise put the saved value back.
    if (Global().m_cmdInfo.m_bMgr) m_RealTime = false;
    // Kept out of the table because its text has to be opened or protected on the way.
    ReadESignalPassword();

    ReadGlobalGeneral();
    ReadKeys(*this, MiscKeys());

    LoadSwipeLists();
    LoadMultiLists();
    // The data files: fee migration, fees, interest rates, listing exchanges.
    LoadDataFiles();

    // Has to come before the quick keys, whose first steps default to m_PriceInc and m_QtyInc from
    // this table.
    ReadKeys(*this, OrderGeneralKeys());

    LoadLevelOneTabOrder();
    ReadKeys(*this, LevelOneKeys());

    LoadLevelTwoTabOrder();
    LoadRoutes();
    ReadKeys(*this, OrderWindowKeys());

    LoadQuickOeDestMap();
    ReadKeys(*this, QuickOeKeys());

    LoadPriceTypes();
    ReadKeys(*this, QuickKeysKeys());
    ReadKeys(*this, HotKeyKeys());
    ApplyHotKeys();

    ReadKeys(*this, LastKeys());
    // Comes last because it copies members that several of the reads above have filled.
    ApplyToGlobal();
}

// "Mode" and "Override" go to the hot-key table; the console view's accelerators are
// destroyed and, when "Enable" is set, built anew.
void CSettingsStore::ApplyHotKeys()
{
    CHotKeyTable& table = Global().GetHotKeyTable();
    // Mode and extra modifier are in place before the reload, so accelerators built by it find the
    // new values in the table.
    table.m_hotKeyMode = m_HotKeysMode;
    table.SetExtraModifier(m_HotKeysOverride);
    COrvixView::ReloadHotKeys(m_HotKeysEnable);
}

// Writes the tables back whole, unchanged values included. The multi-destination and swipe lists,
// the price types and the tab orders are not part of it; they have saves of their own.
void CSettingsStore::SaveUserSettings()
{
    // Each file is written once, at the end.
    Ini::Batch desktopBatch(Global().m_desktopFile);
    // Both batches are locals that end with the function. Their scope has to span all the writes
    // below, the password's among them.
    Ini::Batch globalBatch(m_globalIni);
    WriteKeys(*this, GeneralKeys());
    WriteESignalPassword();
    WriteKeys(*this, GlobalGeneralKeys());
    WriteKeys(*this, MiscKeys());
    WriteKeys(*this, OrderGeneralKeys());
    WriteKeys(*this, LevelOneKeys());
    WriteKeys(*this, OrderWindowKeys());
    WriteKeys(*this, QuickOeKeys());
    WriteKeys(*this, QuickKeysKeys());
    WriteKeys(*this, HotKeyKeys());
    WriteKeys(*this, LastKeys());
}

// Saves the [Allocation] keys alone, found by section name in LastKeys. WriteKey is the member
// function here, so an empty "Template" is written as an empty text.
void CSettingsStore::SaveAllocationSwitches() const
{
    Ini::Batch globalBatch(m_globalIni);
    for (const KeyDef& k : LastKeys())
        if (qstrcmp(k.section, "Allocation") == 0) WriteKey(k);
}

void CSettingsStore::ReadGlobalGeneral()
{
    ReadKeys(*this, GlobalGeneralKeys());
    // Only the first character is kept: ";," becomes ";". An empty text stays empty.
    m_Delimiter = m_Delimiter.left(1);
}

// Reads the code once per store. Later loads keep the value in memory even when the file has
// changed since, because the flag is set after the first read and nothing here resets it. The
// table entry leads to this method, so ReadKeys itself does not touch the member.
void CSettingsStore::ReadCountryCode()
{
    if (m_countryCodeRead) return;
    const KeyDef& k = *KeyOf(&S::m_CountryCode);
    ReadIniString(QLatin1String(k.section), QLatin1String(k.key), QString(), m_CountryCode, TextBuffer, FileOf(k));
    m_countryCodeRead = true;
}

// The password is kept protected (SecretStore). A value that is not in the protected
// form is the plain text of an earlier version: it is used and stored again protected.
// A protected value that does not open (another user's key, a damaged text) gives no
// password rather than the protected text.
void CSettingsStore::ReadESignalPassword()
{
    const QString& desktop = Global().m_desktopFile;
    const QString stored = Ini::ReadString(kStoreGeneral, kPasswordKey, QString(), desktop).left(TextBuffer - 1);
    // Emptied first, so that a reload with the key gone does not keep the password of the load
    // before.
    m_ESignalPassword.clear();
    if (stored.isEmpty()) return;
    if (SecretStore::IsProtected(stored)) {
        if (!SecretStore::Unprotect(stored, kPasswordKey, m_ESignalPassword)) {
            m_ESignalPassword.clear();
            Global().WriteLog(QStringLiteral("The stored eSignal password could not be read; enter it again."));
        }
        return;
    }
    m_ESignalPassword = stored;
    const QString protectedText = SecretStore::Protect(stored, kPasswordKey);
    if (!protectedText.isEmpty()) Ini::WriteString(kStoreGeneral, kPasswordKey, protectedText, desktop);
}

void CSettingsStore::WriteESignalPassword() const
{
    // An emptied password removes the key. That differs from a failed Protect further down, which
    // leaves the stored value in place.
    if (m_ESignalPassword.isEmpty()) {
        Ini::DeleteKey(kStoreGeneral, kPasswordKey, Global().m_desktopFile);
        return;
    }
    // Without a key at hand the stored value stays as it was: never in the clear.
    const QString protectedPassword = SecretStore::Protect(m_ESignalPassword, kPasswordKey);
    if (!protectedPassword.isEmpty())
        Ini::WriteString(kStoreGeneral, kPasswordKey, protectedPassword, Global().m_desktopFile);
    else
        Global().WriteLog(QStringLiteral("The eSignal password could not be stored protected; it was not saved."));
}

// What the global object keeps for the code below the application layer.
void CSettingsStore::ApplyToGlobal()
{
    // The values are copied, not linked: a member changed later reaches the global object only
    // when this method runs again.
    CGlobal& g = Global();
    CGlobal::CNumberSettings& numbers = g.m_numberSettings;
    numbers.precision = m_Precision;
    numbers.minPrecision = m_MinPrecision;
    numbers.parentheses = m_Parentheses;
    numbers.volThousands = m_VolThousands;
    numbers.volThreshold = quint32(m_VolThreshold);
    g.m_homeMarket = m_CountryCode;

    CGlobal::COrderEntryKeys& keys = g.m_orderKeys;
    keys.keypadUnit = m_QtyUnits;
    keys.keypadQty = m_NumPadQty;
    keys.ctrlDigitMode = m_ExactQty;
    keys.shiftMode = m_ShiftThousands;
    keys.altMode = m_AltDisplayQty;
    // Turned round, because the setting says that the key transmits and the global field that it
    // does not: m_TransmitKey true gives false here.
    keys.keypadEnterNoSend = !m_TransmitKey;
    keys.enterSends = m_EnterXmit;
    // The cache keeps the last order quantity per symbol while the option is on.
    g.GetCache().m_fileOptions.lastOrderQty = m_QtyPerSym;

    // The prices the account sums value positions at.
    CItemPricing& pricing = CItemInfo::Pricing();
    pricing.m_equityMarkMode = m_UnrealPrice;
    pricing.m_optionMarkMode = m_UnrealOpt;
    pricing.m_optionCloseSource = m_OppDailyPnl;
    pricing.m_valueWithoutPrice = m_UnrealNoQuote;
}

// Chooses the ini section of this instance. Without m_bMulti only the label is shown. With it, a
// label from the command line is the section name; without a label the section is found by the
// data server, and when no server is known the choice waits for a login, with
// m_instanceSectionPending set. The flags are reset first, so a repeated call starts afresh.
void CSettingsStore::InitInstanceSection()
{
    CGlobal& g = Global();
    m_instanceSection = g.m_cmdInfo.m_strLabel;
    m_instanceSectionPending = false;
    m_instanceSectionFormed = false;
    // The starting layout is kept here unless a section is settled below. In the pending case it
    // stays so after the login too, since SettleInstanceSection does not change it.
    m_startingLayoutSection = kStoreGeneral;
    if (!g.m_cmdInfo.m_bMulti) {
        ShowInstanceLabel();
        return;
    }
    if (m_instanceSection.isEmpty()) {
        // The unlabelled instance is known by its data server. Before the first login that
        // is not known yet (unless the command line names it): the section is settled at
        // the first accepted login instead of under an empty address.
        CServerAddress server = g.m_dataServer;
        // In m_scsdMode the data server is passed over even when it is set, which leaves the
        // address of the command line as the next choice.
        if (g.m_scsdMode || !server.IsSet()) server = {};
        if (!server.IsSet() && g.m_cmdInfo.m_bServerParams && !g.m_cmdInfo.m_strServerIp.isEmpty())
            server = {g.m_cmdInfo.m_strServerIp, g.m_cmdInfo.m_nServerPort};
        if (!server.IsSet()) {
            m_instanceSectionPending = true;
            if (!m_settleListenerAdded) {
                m_settleListenerAdded = true;
                // The listener may outlive the store. It holds a weak pointer to m_alive and
                // touches the store only while that can be locked, so it does nothing once the
                // store is gone. After the section is settled, the cleared pending flag lets later
                // logins pass without effect.
                g.AddLoggedInListener([this, alive = std::weak_ptr<int>(m_alive)](const CLoginMsg&, bool) {
                    if (alive.lock() && m_instanceSectionPending) SettleInstanceSection();
                });
            }
            return;
        }
        // A section named "CS,host,port" may carry a "TitleLabel", and that label is then the name
        // of the instance section. Without one the formed name itself is used, and
        // m_instanceSectionFormed records that.
        const QString formed = QStringLiteral("CS,%1,%2").arg(server.host).arg(uint(server.port));
        ReadIniString(formed, QStringLiteral("TitleLabel"), QString(), m_instanceSection, TextBuffer, m_valuesIni);
        m_instanceSectionFormed = m_instanceSection.isEmpty();
        if (m_instanceSectionFormed) m_instanceSection = formed;
    }
    m_startingLayoutSection = m_instanceSection;
    SettleInstanceSection();
}

// Const for the store, yet it changes the global log label and the label the frames share. The log
// label is set on each call; the titles are refreshed only when the text differs and a window
// manager exists.
void CSettingsStore::ShowInstanceLabel() const
{
    // The log's lines name the instance as the titles do.
    Global().m_titleLabel = InstanceLabel();
    if (CBaseFrame::s_strInstanceLabel == InstanceLabel()) return;
    CBaseFrame::s_strInstanceLabel = InstanceLabel();
    if (CWindowManager* manager = CWindowManager::Get()) manager->RefreshAllTitles();
}

// Looks in the section chosen by InitInstanceSection, which has to run before. An empty result
// stands for a missing key as well as for the empty text WriteStartingLayout saves.
QString CSettingsStore::ReadStartingLayout() const
{
    QString path;
    ReadIniString(m_startingLayoutSection, QStringLiteral("StartingLayout"), QString(), path, TextBuffer, m_valuesIni);
    return path;
}

void CSettingsStore::WriteStartingLayout(const QString& path) const
{
    // An empty text, not a deleted key: "load the settings of the last shutdown".
    Ini::WriteString(m_startingLayoutSection, QStringLiteral("StartingLayout"), path.isEmpty() ? QStringLiteral("") : path,
                     m_valuesIni);
}

// Gives the instance section its content from the section labelled with the same name
// when it has none yet, then reads the caption colours from it.
void CSettingsStore::SettleInstanceSection()
{
    // The way in from the login listener: the server should be known now, and the name is formed
    // as in InitInstanceSection. If it is still not set, the flag stays on and the next login
    // tries again.
    if (m_instanceSectionPending) {
        CGlobal& g = Global();
        if (!g.m_dataServer.IsSet()) return;
        m_instanceSectionPending = false;
        const QString formed = QStringLiteral("CS,%1,%2").arg(g.m_dataServer.host).arg(uint(g.m_dataServer.port));
        ReadIniString(formed, QStringLiteral("TitleLabel"), QString(), m_instanceSection, TextBuffer, m_valuesIni);
        m_instanceSectionFormed = m_instanceSection.isEmpty();
        if (m_instanceSectionFormed) m_instanceSection = formed;
    }
    ShowInstanceLabel();
    constexpr int SectionBuffer = 1024;
    auto sectionText = [this](const QString& name) {
        qsizetype length = 0;
        const Ini::KeyValues pairs = Ini::ReadSection(name, m_valuesIni);
        // Counts name, "=", value and terminator, as ReadSectionEntries does.
        for (const auto& pair : pairs) length += pair.first.size() + 1 + pair.second.size() + 1;
        return std::pair{pairs, length};
    };
    // A section that has an entry keeps its own content. Otherwise the first section whose
    // "TitleLabel" matches gives its entries, in a copy that leaves the source as it is; later
    // matches are not looked at.
    if (Ini::ReadSection(m_instanceSection, m_valuesIni).isEmpty()) {
        for (const QString& name : Ini::ReadSectionNames(m_valuesIni)) {
            QString label;
            ReadIniString(name, QStringLiteral("TitleLabel"), QString(), label, TextBuffer, m_valuesIni);
            if (label != m_instanceSection) continue;
            // At most what a section buffer of 1024 characters holds.
            auto [pairs, length] = sectionText(name);
            // Drops whole entries from the end until at most 1023 characters remain, one being
            // held back for the closing terminator. The 2 stands for the "=" and the entry's own
            // terminator, which keeps the count in step with sectionText.
            while (length > SectionBuffer - 1 && !pairs.isEmpty()) {
                length -= pairs.last().first.size() + pairs.last().second.size() + 2;
                pairs.removeLast();
            }
            Ini::WriteSection(m_instanceSection, pairs, m_valuesIni);
            break;
        }
    }
    // The present colours serve as the default text, so a section without these keys keeps the
    // system colours set by the constructor, or those of an earlier call.
    m_ActiveColor = ReadIniColor(m_instanceSection, QStringLiteral("ActiveColor"), CGlobal::FormatColor(m_ActiveColor),
                                 m_valuesIni);
    m_InactiveColor = ReadIniColor(m_instanceSection, QStringLiteral("InactiveColor"),
                                   CGlobal::FormatColor(m_InactiveColor), m_valuesIni);
}
