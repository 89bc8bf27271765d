#pragma once
// CSettingsStore: the user settings in memory. The loader reads them from the desktop
// file (most of them, so they travel with the layouts), ".\$JuxGlobal.ini" (those that
// do not change with the layout), ".\$JuxValues.ini" (the instance section) and one key
// of ".\$JuxDef.ini". Every window reads the members directly; the settings sheets write
// the keys and set the members. Members are named after their keys; a key that several
// order-entry sections share carries its section's prefix (L1, L2, Foe, Ooe, Basket,
// Desk, HotKeys). Flags are bool (1 when the stored number is non-zero), numbers int,
// reals double, texts QString, colours COLORREF ("%d %d %d" in the file).
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <variant>

#include "platform/ColorRef.h"
#include "platform/LogFont.h"

class CPropDestItemEx;
class CPropDestListRplyMsg;
class CPsFee;

class CSettingsStore {
public:
    CSettingsStore();
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // The files the store reads besides the desktop file (CGlobal::m_desktopFile).
    QString m_globalIni = QStringLiteral("./$JuxGlobal.ini");
    QString m_valuesIni = QStringLiteral("./$JuxValues.ini");
    QString m_defIni = QStringLiteral("./$JuxDef.ini");

    // Reads every setting of the store; restoreMainWindow also moves the main window to
    // the desktop file's "WindowPos" and lets it re-read its own options (layout load).
    void LoadUserSettings(bool restoreMainWindow = false);
    // Writes every single setting that the loader reads back to its file, in the
    // loader's forms (the order-entry settings sheet on OK).
    void SaveUserSettings();
    // The allocation dialog's switches and template, [Allocation] of the global file.
    void SaveAllocationSwitches() const;
    // Settles the instance section's name and reads the caption colours (multi-instance
    // mode only). An unlabelled instance whose data server is not yet known is settled
    // again at the first accepted login (SettleInstanceSection).
    void InitInstanceSection();
    void SettleInstanceSection();
    bool IsInstanceSectionPending() const { return m_instanceSectionPending; }
    // The label that names this instance in window titles: the command line's, or the
    // "TitleLabel" of the data server's section; empty for a section named by its address.
    QString InstanceLabel() const { return m_instanceSectionFormed ? QString() : m_instanceSection; }
    // The section of ".\$JuxValues.ini" holding "StartingLayout", fixed for the run when the
    // instance section is settled at start-up: [General], or in multi-instance mode the
    // instance section; an instance whose section is known only after the login keeps it in
    // [General], so that the start-up copy and the settings sheet use the same key.
    const QString& StartingLayoutSection() const { return m_startingLayoutSection; }
    QString ReadStartingLayout() const;
    void WriteStartingLayout(const QString& path) const;

    // ---- the key table: each single setting of the loader once, with its section, key, file,
    // form and default (app/settings/SettingsStore.cpp). The settings pages bind their controls to it
    // (app/settings/SettingsBinding.h) rather than naming a key or a default again.
    // A Level window's tab order: field codes, in order.
    struct CTabOrderEntry {
        int id = -1;
        int flag = -1; // 1 takes part in tabbing, 0 skipped
        bool operator==(const CTabOrderEntry&) const = default;
    };
    static constexpr int TabOrderSize = 30;
    using CTabOrder = std::array<CTabOrderEntry, TabOrderSize>;
    enum class KeyFile { Desktop, Global, Def };
    enum class KeyKind {
        Flag,   // bool member
        Flag01, // int member holding 0 or 1
        Number,
        Real,
        Text,
        Color,
        Reals4,   // four reals in one key, "%.12lg" joined by commas
        Numbers4, // four numbers in one key, joined by commas
        TabOrder, // a CTabOrder as FormatTabOrder gives it
    };
    using Member = std::variant<bool CSettingsStore::*, int CSettingsStore::*, double CSettingsStore::*,
                                QString CSettingsStore::*, COLORREF CSettingsStore::*,
                                std::array<double, 4> CSettingsStore::*, std::array<int, 4> CSettingsStore::*,
                                CTabOrder CSettingsStore::*>;
    struct KeyDef {
        const char* section;
        const char* key;
        KeyKind kind;
        Member member;
        KeyFile file = KeyFile::Desktop;
        double number = 0;          // default of flags, numbers and reals (of the first of four; the rest 0)
        const char* text = nullptr; // default of texts and colours
        quint32 res = 0;            // default of texts: a resource text
        // A default that depends on what was read before it.
        double (*chained)(const CSettingsStore&) = nullptr;
        QString (*chainedText)(const CSettingsStore&) = nullptr;
        bool migrated = false; // chained reads an older key of a file: "number" is the default proper
        bool verbatim = false; // a text written as typed, without the translation of stored words
        // Read by the store's own code rather than in the key's plain form (the country code of
        // the first load).
        void (*reader)(CSettingsStore&) = nullptr;
    };
    // The key of a member; null when the member is no single setting of the table.
    static const KeyDef* KeyOf(const Member& member);
    // The file of a key.
    const QString& FileOf(const KeyDef& key) const;
    // Writes the member of the key to its file in the loader's form (an empty text as an empty
    // value, never as the deletion of the key).
    void WriteKey(const KeyDef& key) const;
    // Writes a text key with another text than the member's ("CountryCode": the member keeps the
    // run's code, the file the next run's).
    void WriteKey(const KeyDef& key, const QString& text) const;
    // A store whose single settings all hold their defaults, in the loader's order (defaults that
    // follow another key follow that key's default).
    static std::unique_ptr<CSettingsStore> MakeDefaults();
    // The order entry's settings store, or a store as constructed (nothing read) before the main
    // window has one.
    static const CSettingsStore& CurrentOrDefaults();

    // ---- [General] of the desktop file, in the loader's order
    bool m_ShowLastTick = false;
    bool m_SymAutoComplete = false;
    bool m_MinPrecision = false;
    bool m_SymOnLeft = false;
    bool m_BringToFront = false;
    bool m_SizeHundreds = false;
    bool m_VolThousands = false;
    bool m_Parentheses = false;
    bool m_MailSound = false;
    bool m_MailPopup = false;
    bool m_MailBeep = false;
    bool m_TradeSound = false;
    bool m_TradePopup = false;
    bool m_TradeBeep = false;
    bool m_RejectSound = false;
    bool m_RejectBox = false; // [OES-Misc]
    bool m_RejectBeep = false;
    bool m_DeskSound = false;
    bool m_DeskBox = false;
    bool m_DeskBeep = false;
    bool m_UseClosePrice = false;
    int m_UnrealPrice = 0;
    int m_UnrealOpt = 0;
    int m_VolThreshold = 0;
    bool m_PrePostTrades = false;
    int m_ClickDrag = 0;
    int m_OeWnd = 0;
    int m_RowHilite = 0;
    bool m_ExitConfirm = false;
    int m_ExitCfrmCond = 0; // 0 always, 1 open orders, 2 open positions, 3 either
    int m_Precision = 0;
    int m_AvgPricePrec = 0;
    bool m_UnrealNoQuote = false;
    bool m_ServerIntRates = false;
    int m_GreekModel = 0;
    int m_BinomSteps = 0;
    int m_OppDailyPnl = 0;
    bool m_ESignalQuotes = false;
    bool m_AxCombineQuotes = false;
    bool m_SaveExitLayout = false;
    bool m_AcctStatusSound = false;
    bool m_AcctStatusBox = false; // [OES-Misc]
    bool m_AcctStatusBeep = false;
    int m_VolType = 0;
    double m_Volatility = 0;
    bool m_RealTime = false; // [PositionSummary-0]
    QString m_ESignalUsername;
    QString m_ESignalPassword; // in the clear in memory only; stored protected
    QString m_MsgWavFile;
    QString m_TradeWavFile;
    QString m_RejectWavFile;
    QString m_DeskWavFile;
    QString m_AcctStatusWavFile;

    // ---- [General] of ".\$JuxGlobal.ini"
    int m_ClassicMode = 0;
    QString m_Delimiter;
    QString m_CountryCode; // read at the first load of a run only (ReadCountryCode)

    // ---- [OES-Misc]
    int m_OrderAge = 0;
    int m_OrderAgeAmex = 0;
    bool m_AlertBox = false;
    bool m_PriceChangeBox = false;
    bool m_DisableSimLinking = false;
    bool m_OpenSellsBox = false;
    bool m_TransmitKey = false;
    bool m_EnterXmit = false;
    bool m_EnterXmitSymbol = false;
    bool m_RoundUp = false;
    bool m_OrderConfirm = false;
    bool m_PriceWarnConfirm = false;
    bool m_LastPriceConfirm = false;
    bool m_PriceWarnConfirmOpt = false;
    bool m_PriceWarnSpread = false;
    bool m_LastPriceConfirmOpt = false;
    bool m_NumPadQty = false;
    bool m_CxlSeqLifo = false; // [OES-LevelTwo]
    bool m_CxlBox = false;
    bool m_QuickOeQty = false;
    bool m_AlphaSym = false;
    bool m_CxlConfirm = false;
    bool m_StatusConfirm = false;
    double m_BelowBid = 0;
    double m_AboveAsk = 0;
    double m_AwayFromLast = 0;
    double m_BelowBidOpt = 0;
    double m_AboveAskOpt = 0;
    double m_AwayFromLastOpt = 0;
    bool m_MultiCxlConfirm = false;
    bool m_SwipeBox = false;
    bool m_AcctInTitle = false;
    bool m_SwipeSuppress = false;
    bool m_TradeMaintCfrm = false;
    bool m_HkRepeatBox = false;
    bool m_DayToExt = false;
    int m_BidUnit = 0;
    int m_AskUnit = 0;
    int m_LastUnit = 0;
    int m_BidUnitOpt = 0;
    int m_AskUnitOpt = 0;
    int m_LastUnitOpt = 0;
    bool m_AhRoundLots = false;
    int m_PosDeltaTol = 0;
    bool m_TasLinkOptionsSym = false;
    int m_OcoPartFill = 0;
    bool m_SubPennyAdjust = false;
    bool m_CxlAllByTrader = false;
    bool m_EnableMultOverCfrm = false;
    bool m_EnableDeltaOverCfrm = false;
    double m_MultOverCfrm = 0;
    double m_DeltaOverCfrm = 0;
    QString m_DefLocateBroker;
    QString m_DefSwipe;    // ".\$JuxGlobal.ini"
    QString m_DefSwipeOpt; // ".\$JuxGlobal.ini"
    bool m_MultiCoverConfirm = false;
    double m_TrailAmt = 0;
    double m_TrailInc = 0;
    bool m_AutoTstp = false;

    // ---- [OES-General]
    int m_SoftLmt = 0;
    int m_QtyInc = 0;
    int m_OptQtyInc = 0;
    int m_AcctByPos = 0;
    int m_QtyToOpen = 0;
    int m_QtyToClose = 0; // above 0: a percentage of the position; else minus a number of shares
    int m_QtyToInc = 0;
    int m_BuyStp = 0;
    int m_SellStp = 0;
    int m_BuyStpPre = 0;
    int m_SellStpPre = 0;
    bool m_Propagate = false;
    bool m_QtyIsClose = false;
    bool m_PriceAsNum = false;
    bool m_PriceDef = false;
    bool m_QtyPerSym = false;
    double m_BuyInc = 0;
    double m_SellInc = 0;
    double m_PriceInc = 0;
    double m_PriceIncLR = 0;
    double m_PriceIncShift = 0;
    double m_PriceIncLRShift = 0;
    double m_OptPriceInc = 0;
    double m_OptPriceIncLR = 0;
    double m_OptPriceIncShift = 0;
    double m_OptPriceIncLRShift = 0;
    double m_BuyIncPre = 0;
    double m_SellIncPre = 0;
    bool m_TakeJoin = false;
    QString m_FlatPrice;
    QString m_BuyPrice;
    QString m_SellPrice;
    QString m_BuyPricePre;
    QString m_SellPricePre;

    // ---- [OES-LevelOne]
    int m_L1ClearAction = 0;
    int m_L1AfterAction = 0;
    int m_L1AfterFocus = 0;
    int m_L1PosChg = 0;
    int m_L1SymAcctChg = 0;
    bool m_L1OpenTasChart = false;
    bool m_L1AutoLink = false;
    bool m_L1ColorCtrls = false;

    // ---- [OES-LevelTwo]
    int m_L2ClearAction = 0;
    int m_L2AfterAction = 0;
    int m_L2AfterFocus = 0;
    int m_L2PosChg = 0;
    int m_L2SymAcctChg = 0;
    int m_L2RouteType = 0;
    int m_L2DoubleClickAct = 0;
    bool m_L2OpenTasChart = false;
    bool m_L2AutoLink = false;
    bool m_L2DisableButtons = false;
    bool m_L2DisablePrices = false;
    bool m_L2LeftAlignVol = false;
    bool m_L2PctChange = false;
    bool m_L2DisableSides = false;
    bool m_L2DisableQty = false;
    bool m_L2L1Click = false;
    bool m_L2LevelTwoBBO = false;
    bool m_L2PriceByDest = false;
    bool m_L2RmvWhenOpen = false;
    bool m_L2BboWithBooks = false;
    bool m_L2RoundBidAskPrice = false;
    bool m_L2DisplayOpenBidAsk = false;
    bool m_L2RoundMixedLots = false;
    bool m_L2ExemptBtn = false;
    bool m_L2BuyOnLeft = false;
    bool m_L2SizeHundreds = false;
    bool m_L2TraderOrders = false;
    bool m_L2TextTips = false;
    bool m_L2FullBrazil = false;
    COLORREF m_L2MdxBack = 0;
    COLORREF m_L2MdxText = 0;
    COLORREF m_L2BestBack = 0;
    COLORREF m_L2BestText = 0;
    QString m_L2BookPrefix;
    QString m_L2BookSuffix;

    // ---- [OES-Foe] (futures order entry)
    int m_FoeLeftClick = 0;
    int m_FoeLastSzDisplay = 0;
    bool m_FoeDomeConfirm = false;
    bool m_FoeCursorClick = false;
    bool m_FoeDisplayOrders = false;
    bool m_FoeMineCxl = false;
    bool m_FoePriceRecenter = false;
    bool m_FoeRClickCursor = false;
    bool m_FoeAfterPrefill = false;
    int m_FoeDefQty = 0;
    int m_FoeAfterAction = 0;
    int m_FoeAfterFocus = 0;
    int m_FoePosChg = 0;
    int m_FoeSymAcctChg = 0;

    // ---- [OES-Ooe] (options order entry)
    int m_OoeClearAction = 0;
    int m_OoeAfterAction = 0;
    int m_OoeAfterFocus = 0;
    int m_OoePosChg = 0;
    int m_OoeSymAcctChg = 0;
    int m_OoeDefQty = 0;
    int m_OoeRouteType = 0;
    bool m_OoeUsePosAsDefQty = false;
    bool m_OoeClickUseDest = false;
    bool m_OoeClickUsePrice = false;
    bool m_OoeClickUseQty = false;
    bool m_OoeClickUseQtyClicked = false;
    bool m_OoeExchCode = false;
    bool m_OoeSellOnLeft = false;
    bool m_OoeExchView = false;
    bool m_OoeSortAlphabetical = false;
    bool m_OoeIncludeOrders = false;
    bool m_OoeHiliteOrders = false;
    bool m_OoeHiliteBorder = false;
    COLORREF m_OoeOrderBack = 0;
    COLORREF m_OoeOrderText = 0;
    COLORREF m_OoeHiliteBorderClr = 0;
    int m_OoeButtonHilite = 0;
    bool m_OoeOpenTas = false;
    bool m_OoeAutoLink = false;
    bool m_OoePrefillOpenClose = false;
    bool m_OoeShowZeroBid = false;
    bool m_OoeShowZeroAsk = false;
    int m_OoePriceDef = 0; // 0 or 1
    double m_OoeBuyInc = 0;
    double m_OoeSellInc = 0;
    int m_OoeBuyStp = 0;
    int m_OoeSellStp = 0;
    QString m_OoeBuyPrice;
    QString m_OoeSellPrice;
    QString m_OoeCovered;
    QString m_OoeJoinTake;

    // ---- [OES-Basket] (defaults of new basket rows)
    QString m_BasketSide;
    QString m_BasketAcct;
    QString m_BasketDest;
    QString m_BasketPrice;
    QString m_BasketPriceType;
    QString m_BasketStopPrice;
    QString m_BasketTif;
    QString m_BasketMult;
    QString m_BasketDelta;
    QString m_BasketRound;
    QString m_BasketQty;
    bool m_QuoteBaskets = false;

    // ---- [OES-Dests]
    bool m_HideDests = false;

    // ---- [OES-QuickOE]
    bool m_AutoEnable = false;
    bool m_ExactQty = false;
    bool m_ShiftThousands = false;
    bool m_AltDisplayQty = false;
    int m_QtyUnits = 0;

    // ---- [OES-QuickKeys] of ".\$JuxGlobal.ini": arrows; Shift; Ctrl; Alt (a field of the
    // key that does not parse ends the read and keeps its value, like the rest after it)
    std::array<double, 4> m_PriceIncs{};
    std::array<int, 4> m_QtyIncs{};

    // ---- [OES-HotKeys]
    bool m_HotKeysEnable = false;
    bool m_HotKeysLevelOne = false;
    int m_HotKeysMode = 0;
    int m_HotKeysOverride = 0;

    // ---- [Reports]
    QString m_MlpccExCompany;
    QString m_MlpccExExecFirm;

    // ---- [OES-Desk]
    bool m_DeskEnforceQty = false;
    bool m_DeskEnforcePrice = false;
    bool m_DeskShowOrders = false;
    bool m_DeskL2ShowOrders = false;
    int m_DeskDragQty = 0;

    // ---- [OES-RM]
    int m_BpWarningLevel = 0;
    int m_BpCriticalLevel = 0;

    // ---- [Allocation] of ".\$JuxGlobal.ini"
    bool m_AllocOldClear = false;
    bool m_AllocNewClear = false;
    bool m_AllocNonClear = false;
    bool m_AllocEnforceTotalQty = false;
    bool m_AllocAutoBuyToCvr = false;
    QString m_AllocTemplate;

    // ---- instance section and caption colours (".\$JuxValues.ini")
    QString m_instanceSection;
    COLORREF m_ActiveColor = 0;
    COLORREF m_InactiveColor = 0;

    // ---- order-entry lists and routes
    QStringList m_PriceChoices; // [OES-PriceTypes] "Prices"
    QStringList m_StopTypes;    // [OES-PriceTypes] "Types"
    QStringList m_Tifs;         // [OES-PriceTypes] "Tifs"
    // List name in brackets ("[MULTI]") -> destination codes; [OES-MultiLists] and
    // [OES-OptMultiLists] of ".\$JuxGlobal.ini".
    QMap<QString, QStringList> m_MultiLists;
    QMap<QString, QStringList> m_OptMultiLists;
    // List name -> destination codes; [OES-SwipeLists] of ".\$JuxGlobal.ini".
    QMap<QString, QStringList> m_SwipeLists;
    // List name -> book identifier -> destination code.
    QMap<QString, QHash<QString, QString>> m_SwipeRouting;
    QMap<QString, QString> m_Routes;    // [OES-Routes]
    QMap<QString, QString> m_OptRoutes; // [OES-OoeRoutes]
    QHash<QString, QString> m_QuickOeDestMap; // [OES-QuickOE] "DestMap": key -> destination
    QStringList m_QuickOeDestList;            // its destinations in order
    CTabOrder m_L1TabOrder; // [OES-LevelOne] "TabOrder"
    CTabOrder m_L2TabOrder; // [OES-LevelTwo] "TabOrder"

    void LoadPriceTypes();
    void SavePriceTypes();
    void LoadMultiLists();
    void SaveMultiLists();
    void LoadSwipeLists();
    void SaveSwipeLists();
    void LoadRoutes();
    void LoadQuickOeDestMap();
    void LoadLevelOneTabOrder();
    void LoadLevelTwoTabOrder();
    // ---- order-entry settings pages (Level I and Level II OE): the tab-order text, one
    // "%d_%d," per entry (field code, 1 when Tab visits the field). Parsing takes at most
    // TabOrderSize entries and leaves the rest free; formatting leaves out entries with a
    // negative part.
    static void ParseTabOrder(const QString& text, CTabOrder& order);
    static QString FormatTabOrder(const CTabOrder& order);
    void ClearSwipeLists() { m_SwipeLists.clear(); }
    void ClearMultiLists()
    {
        m_MultiLists.clear();
        m_OptMultiLists.clear();
    }
    void BuildSwipeRouting();
    void ClearSwipeRouting() { m_SwipeRouting.clear(); }
    void AddSwipeRouting(const QString& name, const QStringList& dests);

    // ---- fees and commission rates (read and written by the data-file operations)
    // (held by the data cache: CBaseCache::m_fees; see the data-file operations below)

    // ---- list, column and font settings of the windows' sections (texts through
    // ReadIniString/WriteIniString, 512 characters)
    static int ReadIntList(const QString& section, const QString& key, const QString& defText, const QString& file,
                           int* values, int count);
    static void ReadIntListNoDefault(const QString& section, const QString& key, const QString& file, int* values,
                                     int count);
    static void WriteIntList(const QString& section, const QString& key, const QString& file, const int* values,
                             int count);
    static void WriteAllIntList(const QString& section, const QString& key, const QString& file, const int* values,
                                int count);
    // Column sets: the ids and the widths of an array of column descriptors (CJuxColumn:
    // m_nId, m_nWidth) as two number lists; ids of -1 and widths of 0 or less are left out
    // (widths all kept when writeAll).
    template <class Column>
    static int ReadColumnOrder(const QString& section, const QString& key, const QString& defText,
                               const QString& file, Column* columns, int count);
    template <class Column>
    static void ReadColumnWidths(const QString& section, const QString& key, const QString& file, Column* columns,
                                 int count);
    template <class Column>
    static void WriteColumnOrder(const QString& section, const QString& key, const QString& file,
                                 const Column* columns, int count);
    template <class Column>
    static void WriteColumnWidths(const QString& section, const QString& key, const QString& file,
                                  const Column* columns, int count, bool writeAll);
    // A window's font in this build's form; logPixelsY is the vertical resolution of the
    // device the font is for (the device context's LOGPIXELSY). False, the font untouched,
    // when there is none or its text does not parse or its size is not above 0. The standard
    // build reads prefix + "SkinFont" (ReadSkinFont); the unskinned build reads the older
    // separate keys prefix + "FontName", "FontSize", ... when they name a face and a size,
    // else prefix + "Font", and has no built-in default.
    static bool ReadFont(const QString& section, const QString& file, LOGFONTW& font, int logPixelsY,
                         const QString& prefix = QString());
    // ReadFont without the standard build's built-in default: false when the section keeps no
    // font of this build (the windows that then keep the program's font).
    static bool ReadStoredFont(const QString& section, const QString& file, LOGFONTW& font, int logPixelsY,
                               const QString& prefix = QString());
    // Writes prefix + "SkinFont" or prefix + "Font" and removes the older separate keys of
    // the prefix when there are any.
    static void WriteFont(const QString& section, const QString& file, const LOGFONTW& font, int logPixelsY,
                          const QString& prefix = QString());
    // The standard build's form in both builds (the chart keeps it): prefix + "SkinFont",
    // "Microsoft Sans Serif,8,0,0,0,0,0,0,0,1,3,2,1,34" when missing.
    static bool ReadSkinFont(const QString& section, const QString& file, LOGFONTW& font, int logPixelsY,
                             const QString& prefix = QString());
    static void WriteSkinFont(const QString& section, const QString& file, const LOGFONTW& font, int logPixelsY,
                              const QString& prefix = QString());

    // ---- the propagation of changed order defaults (order-entry settings sheet)
    // The defaults of the Equities and Futures pages that the question compares.
    struct COrderDefaults {
        int qtyToOpen = 0;
        QString flatPrice;
        int qtyToInc = 0;
        int qtyToClose = 0; // above 0: a percentage; else minus a number of shares
        bool qtyIsClose = false;
        bool priceDef = false;
        QString buyPrice, sellPrice, buyPricePre, sellPricePre;
        double buyInc = 0, sellInc = 0, buyIncPre = 0, sellIncPre = 0;
        int buyStp = 0, sellStp = 0, buyStpPre = 0, sellStpPre = 0;
        bool priceAsNum = false;
        int futuresQty = 0; // [OES-Foe] "DefQty"
    };
    COrderDefaults GetOrderDefaults() const;
    // The bits of the changed defaults as decimal text, empty when none changed; the
    // futures quantity counts only when the station may trade futures.
    static QString BuildPropagationMask(const COrderDefaults& before, const COrderDefaults& after, bool futures);
    // The question that lists the changed defaults with their new values; empty when
    // none changed.
    static QString BuildPropagationText(const COrderDefaults& before, const COrderDefaults& after, bool futures);

    // ---- the order-entry settings sheet ("Settings..."): the sheet and its pages belong to
    // the hot-key and order-entry settings family, which gives the store its runner at
    // start-up. Without one the command does nothing.
    void RunOrderSettingsSheet();
    using OrderSettingsSheetRunner = std::function<void(CSettingsStore&)>;
    static void SetOrderSettingsSheetRunner(OrderSettingsSheetRunner runner);
    static bool HasOrderSettingsSheetRunner();

    // The volatility text of the Quotes page: "Server Volatility" (VolType 0), "Implied
    // Volatility" (1), or a percentage (VolType -1, Volatility the number / 100).
    QString GetVolatilityChoice() const;
    void SetVolatilityChoice(const QString& text);
    // ---- general settings pages: "ESignalPassword" written protected (deleted when empty).
    void WriteESignalPassword() const;

    // ---- order-entry settings pages (Keyboard, Quick OE): what the global object keeps of
    // the settings for the code below the application layer, set again after the pages saved
    // (the General page too: the prices the account sums take).
    void ReapplyToGlobal() { ApplyToGlobal(); }
    // "CountryCode" at the first load of a run; later loads keep the run's code.
    void ReadCountryCode();

private:
    void ShowInstanceLabel() const;
    void ReadGlobalGeneral();
    void ReadESignalPassword();
    void ApplyHotKeys();
    void ApplyToGlobal();
    // One of the two tab orders from its key (false, all free, when the text is empty).
    bool LoadTabOrder(CTabOrder CSettingsStore::*member);

    QString m_startingLayoutSection = QStringLiteral("General");
    bool m_countryCodeRead = false;
    bool m_instanceSectionPending = false;
    bool m_instanceSectionFormed = false; // named "CS,address,port", no label given
    bool m_settleListenerAdded = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0); // for the logged-in listener
    // ---- settings data files (app/settings/SettingsStoreFiles.cpp): the files are read and written
    // by the data cache (core/cache/BaseCacheSettingsFiles.cpp), which holds what they contain (the
    // fee values and commission rates in CBaseCache::m_fees). The four start-up readers in order:
    // fee migration, fees, interest rates, listing exchanges (at start-up and after a layout is
    // loaded).
    void LoadDataFiles();
    bool LoadScsdServers();
    bool SelectNextScsdServer();
    void ClearCommRates();
    CPsFee* FindCommRate(const QString& name) const;
};

template <class Column>
int CSettingsStore::ReadColumnOrder(const QString& section, const QString& key, const QString& defText,
                                    const QString& file, Column* columns, int count)
{
    QList<int> ids(count);
    for (int i = 0; i < count; ++i) ids[i] = columns[i].m_nId;
    const int n = ReadIntList(section, key, defText, file, ids.data(), count);
    for (int i = 0; i < n; ++i) columns[i].m_nId = ids[i];
    return n;
}

template <class Column>
void CSettingsStore::ReadColumnWidths(const QString& section, const QString& key, const QString& file,
                                      Column* columns, int count)
{
    QList<int> widths(count);
    for (int i = 0; i < count; ++i) widths[i] = columns[i].m_nWidth;
    const int n = ReadIntList(section, key, QString(), file, widths.data(), count);
    for (int i = 0; i < n; ++i) columns[i].m_nWidth = widths[i];
}

template <class Column>
void CSettingsStore::WriteColumnOrder(const QString& section, const QString& key, const QString& file,
                                      const Column* columns, int count)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        if (columns[i].m_nId != -1) ids.append(columns[i].m_nId);
    WriteAllIntList(section, key, file, ids.constData(), int(ids.size()));
}

template <class Column>
void CSettingsStore::WriteColumnWidths(const QString& section, const QString& key, const QString& file,
                                       const Column* columns, int count, bool writeAll)
{
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        if (writeAll || columns[i].m_nWidth > 0) widths.append(columns[i].m_nWidth);
    WriteAllIntList(section, key, file, widths.constData(), int(widths.size()));
}
