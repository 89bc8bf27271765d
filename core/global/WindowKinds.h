#pragma once
// The window kinds: one row per window type code with all that the program knows of a kind
// before its family is built (its section, document template, name, icon, the rights and
// limits of its opening, the main-menu command that opens it). Every other place reads it; a
// window family gives only the factory of its frame (CBaseApp::RegisterWindowKind).
#include <QString>
#include <span>

// A right of the station that a kind needs (tested by CGlobal::HasWindowRight).
enum class WindowRight : quint8 {
    None,
    LevelOne,
    LevelTwo,
    MiniOe,
    StockWatch,
    Tas,
    ChartProgram,
    ChartWindow,
    ImbalanceMonitor,
    ExchangeAlerts,
    Basket,
    Options,
    Futures,
    AlgoOrders,
    OrderDesk,
    LocateMonitor,
    ListOe,
    NotPositionsOnly, // not a positions-only station
    CardedTrade,      // a manager, or feature bit 18
    OrderMaint,       // feature bit 3
    TradeMaint,       // bit 3 for a manager or a record, bit 18 for a new trade
    BmfRegion,        // the station's BM&F futures region
};

// How many windows of the kind may be open.
enum class WindowLimit : quint8 {
    None,   // any number
    Single, // one; opening again activates it
    Limited // the per-kind limit (CGlobal::GetWindowLimit)
};

struct CWindowKind {
    // The refresh lists a window of the kind joins.
    enum Refresh : quint8 { Fast = 1, Second = 2, SecondUnlessManager = 4 };
    enum Flags : quint8 {
        OrderEntry = 1,  // an order-entry kind (CGlobal::IsOrderEntryWindowType)
        FocusWindow = 2, // may be the Focus Window
        NotSaved = 4,    // never written to "OpenApps"
        BehindForManager = 8, // in manager mode a new window opens without taking the activation
    };

    int type;
    const char* section; // sections "<section>-<n>"; null: none
    // The document template: its resource id names the menu, icon and document string.
    quint32 templateId; // 0: none
    const char* frameClass;
    const char* viewClass; // null: the frame builds its own panes
    const char* docName;   // the template's name in English
    // The kind's name as the trader reads it: a resource text, else the English name.
    unsigned nameId;
    const char* englishName;
    quint32 iconId;
    WindowRight right;     // the opening's rights test
    WindowRight menuRight; // the main menu's enable rule besides the login
    WindowLimit limit;
    quint8 refresh;
    unsigned menuCommand; // the main-menu command that opens the kind; 0: none
    quint8 flags;
    char monitorFilter; // a trading monitor's instrument filter on restore

    bool Has(Flags flag) const { return (flags & flag) != 0; }
};

// Window type codes run from FirstWindowType to LastWindowType.
constexpr int FirstWindowType = 101;
constexpr int LastWindowType = 164;

// Every kind: first the ones with a document template in the order start-up registers the
// templates (the main window's first), then the kinds sharing another's template, then the
// codes without one.
std::span<const CWindowKind> WindowKindTable();
// The row of a type code; null for codes without one.
const CWindowKind* FindWindowKind(int type);
// The row of the kind a main-menu command opens; null for other commands.
const CWindowKind* FindWindowKindByCommand(unsigned command);
// The kind's name in section names ("OrderEntry", "LevelTwo" ...); empty for codes without one.
QString WindowKindSection(int type);
// The resource id of the kind's document template; 0 for none.
quint32 WindowKindTemplateId(int type);
