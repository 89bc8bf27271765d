#pragma once
// The depth book of a Level II window, without the window: the two sides of book lines
// (bids best first, asks best first), their key maps, the pool of spare lines, the grid lines
// that the display pass deals the lines to, and the operations that keep the sides in step with
// book replies, book entries, market makers' quotes and the trader's own orders.
//
// Lines are recycled through the pool; a line may be reused for another maker as soon as it
// leaves its side. A caller that must find a line again later (a click handled after the
// book moved) keeps its CL2LineRef and looks it up with FindLine, never the pointer.
//
// Prices are scaled integers (BookPrices). Lines without a price are kept on both sides alike:
// an ask without a price at NoPrice (the bottom of the asks), a bid without one at 0 (the
// bottom of the bids); an own market order stands at the top of its side (a buy at NoPrice, a
// sell at 0), shown as "MKT".
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/cache/CacheContainers.h"
#include "core/trading/BidAskRow.h"
#include "core/trading/L2Row.h"
#include "platform/ColorRef.h"

class CBookItem;
class CBookRplyMsg;
class CGridCtrl;
class CL2QuoteMsg;
class COrderUpdateItem;

// What the book takes from the view's settings; the view copies them across when its settings
// are loaded or changed (CL2Book::SetSettings).
struct CL2BookSettings {
    int precision = 2;             // display decimals: grouping and the price column
    bool roundBidAskPrice = false; // one line per maker and price bucket
    bool filterOddLot = false;     // hide sizes under one round lot
    bool secondSort = false;       // ties at a price: larger size first (else earlier time first)
    bool includeOrders = true;     // show the trader's own orders
    bool displayOrderAcct = false; // own orders show their account in the time column
    bool traderOrders = false;     // only the own orders the logged-in trader entered (station traderId)
    QString traderId;
    bool entireBook = true;        // market-data snapshots: every item, not only the top
    bool showLevel2 = true;        // market makers' quotes
    bool selectEcns = false;       // maker filter on
    bool removeEcns = false;       // the filter removes the listed makers (else keeps only them)
    CTextSet makerFilter;
    bool brazilSymbol = false;  // the symbol is of the Brazilian market
    bool brazilSummary = false; // show one line per price for such a symbol
    bool fullBrazil = false;    // grow the grid to every line of such a symbol
    bool showScroll = false;    // both grids keep the same number of lines
    bool londonMarket = false;  // the symbol's market is London (LSE lines without price lead the bids)
    bool fixCrossed = true;     // RemoveCrossedEntries may run for this symbol
    // Book-code table: hides a market's own quote lines where its full book is shown.
    bool bookMarkets = false;
    bool bookArca = false, bookBats = false, bookAttn = false, bookNoci = false, bookAmex = false, bookNyse = false;
    bool totalView = false;
    // Colours of price levels 0 to 5 (the theme's, flipped when asked) and of routable makers.
    std::array<COLORREF, 6> levelBack{};
    std::array<COLORREF, 6> levelText{};
    COLORREF themeBack = RGB(0, 0, 0);
    COLORREF themeText = RGB(255, 255, 255);
    // The cells' settings.
    bool hiliteSpecEcn = false;
    int ecnHilite = 0; // 1: routable makers in the theme pair; 2: an arrow in the image column
    bool hiliteOrders = true;
    bool showSeconds = true;
    bool gridLines = true;
    bool sizeHundreds = false;
    bool roundMixedLots = false;
    QString bookPrefix, bookSuffix;
    COLORREF specEcnBack = RGB(0, 0, 128), specEcnText = RGB(255, 255, 255);
    COLORREF bestBack = RGB(0, 64, 128), bestText = RGB(255, 255, 255);
    COLORREF mdxBack = RGB(0, 0, 0), mdxText = RGB(255, 255, 0);
    COLORREF orderBack = RGB(0, 0, 255), orderText = RGB(255, 255, 255);
    COLORREF stpBack = RGB(128, 0, 128), stpText = RGB(255, 255, 255);
    COLORREF svrStpBack = RGB(128, 64, 0), svrStpText = RGB(255, 255, 255);
    struct MakerColours {
        COLORREF back;
        COLORREF text;
    };
    CTextMap<MakerColours> makerColours; // highlighted makers' own colours
};

// The quote of the window's symbol as far as the book needs it.
struct CL2BookQuote {
    double bid = 0;
    double ask = 0;
    int indicator = 0; // positive: lines without price take the quote's price
};

// What an own order's line shows beyond the line itself (destination, state, stop).
struct CL2OwnOrder {
    QString dest;
    int status = 0;
    int orderFlags = 0;
    double stopPrice = 0;
};

// A line found again later: its side, key (empty for a line placed by position), order id, maker,
// price and place.
struct CL2LineRef {
    bool ask = false;
    QString key;
    QString maker;
    qint32 price = 0;
    int index = -1;
    bool IsNull() const { return index < 0 && key.isEmpty(); }
};

// A grid line of the Level II grids: besides the live line it was dealt (null once that line left
// its side), a copy of the line as the display pass dealt it. The cells paint the copy, so a
// paint between two passes shows the book of the last pass whole and in order, never a line
// that moved, left or was reused since.
class CL2GridRow : public CL2Row {
public:
    void Deal(CBidAskRow* line)
    {
        m_pBidAskRow = line;
        m_bDealt = line != nullptr;
        if (line) m_shown.AssignShown(*line);
    }
    void Detach()
    {
        m_pBidAskRow = nullptr;
        m_bDealt = false;
    }
    // The line as last dealt, or null for a grid line that shows none.
    CBidAskRow* Shown() { return m_bDealt ? &m_shown : nullptr; }
    const CBidAskRow* Shown() const { return m_bDealt ? &m_shown : nullptr; }

private:
    CBidAskRow m_shown;
    bool m_bDealt = false;
};

// Column kinds of a grid, in order: blank, maker, image, price, size, time, broker name.
enum L2ColumnKind { L2ColBlank, L2ColMaker, L2ColImage, L2ColPrice, L2ColSize, L2ColTime, L2ColBrokerName, L2ColKinds };

class CL2Book {
public:
    using Lines = std::vector<CBidAskRow*>;
    using GridLines = std::vector<std::unique_ptr<CL2GridRow>>;

    CL2Book();
    ~CL2Book();
    CL2Book(const CL2Book&) = delete;
    CL2Book& operator=(const CL2Book&) = delete;

    // ---- settings and neighbours
    void SetSettings(const CL2BookSettings& settings) { m_settings = settings; }
    const CL2BookSettings& Settings() const { return m_settings; }
    CL2BookSettings& MutableSettings() { return m_settings; }
    void SetSymbol(const QString& symbol) { m_symbol = symbol; }
    const QString& Symbol() const { return m_symbol; }
    // Another symbol: an empty book (the grid lines stay, showing none) and no quote yet.
    void ChangeSymbol(const QString& symbol);
    void SetQuote(const CL2BookQuote& quote) { m_quote = quote; }
    const CL2BookQuote& Quote() const { return m_quote; }
    // The view's maker tests and broker names; until set, no maker is routable or highlighted
    // but those of the highlighted-maker colour table, and no line has a broker name.
    std::function<bool(const QString& maker)> isRoutableMaker;
    std::function<bool(const QString& maker)> isHighlightedMaker;
    std::function<QString(const QString& maker)> brokerName;
    // Called whenever a line's look changed and the grids need a repaint (the frame's flag).
    std::function<void()> onChanged;

    // ---- lines (10.112)
    // Adds a copy of line to the side under key (none when empty) when it passes the display
    // filter; the new line or null.
    CBidAskRow* AddBidRow(const CBidAskRow& line, const QString& key) { return AddRow(false, line, key); }
    CBidAskRow* AddAskRow(const CBidAskRow& line, const QString& key) { return AddRow(true, line, key); }
    // Takes the line (the key is taken out of the map first) back into the pool.
    // The line leaves its side with the key that points to it: a later entry of its maker comes back.
    void RemoveBidRow(CBidAskRow* line)
    {
        TakeRowFromMap(false, line);
        RemoveRow(false, line);
    }
    void RemoveAskRow(CBidAskRow* line)
    {
        TakeRowFromMap(true, line);
        RemoveRow(true, line);
    }
    // Removes the key map's entry that points to the line; true when there was one.
    bool TakeRowFromMap(bool ask, const CBidAskRow* line);
    // Removes the line under key (map and side); false when there is none.
    bool RemoveKey(bool ask, QStringView key);
    void AddOrderRow(bool ask, const COrderUpdateItem& order, bool force);
    void RemoveOrderRow(bool ask, const COrderUpdateItem& order);
    // Empties the book; with gridLines the grid lines go too.
    void ClearBook(bool gridLines);
    void ClearBestRow();
    void SetBestRow(CBidAskRow* line, const void* owner);
    CBidAskRow* BestRow() const { return m_pBestRow; }

    // ---- look-ups
    const Lines& Bids() const { return m_bids.lines; }
    const Lines& Asks() const { return m_asks.lines; }
    const Lines& Side(bool ask) const { return ask ? m_asks.lines : m_bids.lines; }
    int PoolSize() const { return int(m_pool.size()); }
    CBidAskRow* FindKey(bool ask, QStringView key) const;
    qint32 GetBidSortPrice(const CBidAskRow& line) const;
    qint32 SortPrice(bool ask, const CBidAskRow& line) const { return ask ? line.m_nPrice : GetBidSortPrice(line); }
    CBidAskRow* FindBidRowByMaker(QStringView maker) const { return FindRowByMaker(false, maker); }
    CBidAskRow* FindAskRowByMaker(QStringView maker) const { return FindRowByMaker(true, maker); }
    CBidAskRow* FindRowByMaker(bool ask, QStringView maker) const;
    // The best line of a maker (no own order, a price): the crossed-book test's lines.
    CBidAskRow* FindBestMaker(bool ask) const;
    // Total size at the n-th distinct price of the lines dealt to the side's grid lines.
    int GetLevelSize(int level, bool ask) const;
    // A reference by which the line is found again, and the finding: null when the line has
    // left its side, or its place now holds another maker's line.
    CL2LineRef RefOf(const CBidAskRow* line) const;
    CBidAskRow* FindLine(const CL2LineRef& ref) const;
    // The own order's line details, kept while its line is in the book.
    const CL2OwnOrder* FindOwnOrder(int recordId) const;

    // ---- grid lines
    void AttachGrid(bool ask, CGridCtrl* grid) { SideOf(ask).grid = grid; }
    CGridCtrl* Grid(bool ask) const { return SideOf(ask).grid; }
    // Column index of each kind (-1: not shown), set when the columns are laid out.
    void SetColumns(bool ask, const std::array<int, L2ColKinds>& columns) { SideOf(ask).columns = columns; }
    void ResetColumnIndexes();
    int GetColumnType(bool ask, int column) const;
    int GetColumnIndex(bool ask, int kind) const;
    // One more empty grid line (and, with a grid, its row and cells).
    CL2GridRow* AppendGridRow(bool ask);
    // The height of the grid lines appended from now on (0: the grid's default).
    void SetLineHeight(int height) { m_lineHeight = height; }
    void AppendGridRows(bool ask, int count);
    const GridLines& GridRows(bool ask) const { return SideOf(ask).gridRows; }
    void DetachGridRows();
    // The line on a grid row (the heading is row 0), or null.
    CBidAskRow* LineAtGridRow(bool ask, int gridRow) const;
    // The line as a grid row shows it since the last display pass, or null.
    const CBidAskRow* ShownAtGridRow(bool ask, int gridRow) const;

    // ---- book replies and hygiene (10.113)
    void OnMdBookReply(CBookRplyMsg& reply);
    void OnPositionBookReply(CBookRplyMsg& reply);
    void OnBookReply(CBookRplyMsg& reply);
    // The filed price of a price: the book's scale, grouped to the display precision while
    // grouping is on (asks up, bids down), never finer than the book's own decimals.
    qint32 LevelPrice(double price, int decimals, bool ask) const;
    void ApplyBookMarkets();
    void MarkBookMarket(QStringView code, QStringView market, bool flag);
    // Hides the market's lines at or better than down's price (all of them without down) for one pass.
    void HideMakerLines(bool ask, const CBidAskRow* down, QStringView market);
    void BuildBrazil(bool ask);
    const Lines& BrazilLines(bool ask) const { return SideOf(ask).brazil; }
    // Removes stale lines that cross the other side; the number removed.
    int RemoveCrossedEntries();

    // ---- maintenance (10.130)
    void ApplyBookEntry(bool ask, const CL2BookMsg& entry, bool undecorated);
    void ApplyMakerEntry(bool ask, const CL2BookMsg& entry, bool undecorated);
    void ApplyPositionEntry(bool ask, const CL2BookMsg& entry);
    // One side of a market maker's quote (or the indication line "IND").
    void ApplyQuote(bool ask, const CL2QuoteMsg& quote, const QString& maker);
    // A cached maker quote while the book is refilled; price as given, hasPrice from its flags.
    void AddQuoteFromCache(bool ask, const QString& maker, const QString& time, double price, bool hasPrice,
                           qint32 size, int condition);
    // 'A', 'C' or 'D' of an own order; 0 when nothing was done.
    int ApplyOwnOrder(const COrderUpdateItem& order, char action, bool force);
    void UpdateOrderRow(bool ask, const COrderUpdateItem& order);
    void RepositionRow(bool ask, CBidAskRow* line);
    // Deals the side's lines to its grid lines and colours them by price level.
    void ColorLevels(bool ask);
    // The full refresh: book-code table, both colour passes, both grids repainted.
    void RefreshBook();
    void RepriceNoPriceRows();
    void SetSpecificEcnFlag(QStringView maker, bool value);
    void RefreshRoutableFlags();
    void RefreshSpecificEcnFlags();
    void RefreshBrokerNames();

    // The display filter: an indication, an own market order, or a positive size with a price
    // (or none given) and no odd lot while odd lots are filtered.
    bool PassesFilter(const CBidAskRow& line) const;
    bool MakerFiltered(const QString& maker) const;

private:
    struct SideData {
        bool ask = false;
        Lines lines;
        CTextMap<CBidAskRow*> keys;
        GridLines gridRows;
        Lines brazil;
        CGridCtrl* grid = nullptr;
        std::array<int, L2ColKinds> columns{};
    };
    SideData& SideOf(bool ask) { return ask ? m_asks : m_bids; }
    const SideData& SideOf(bool ask) const { return ask ? m_asks : m_bids; }

    CBidAskRow* TakeLine();
    void ReturnLine(CBidAskRow* line);
    CBidAskRow* AddRow(bool ask, const CBidAskRow& line, const QString& key);
    // Adds a line already taken from the pool and filled; returns it to the pool when it fails
    // the display filter.
    CBidAskRow* AddLine(bool ask, CBidAskRow* line, QStringView key);
    void InsertRow(bool ask, CBidAskRow* line);
    void RemoveRow(bool ask, CBidAskRow* line);
    void EnterKey(SideData& side, QStringView key, CBidAskRow* line);
    void EraseKey(SideData& side, QStringView key);
    // True when other sorts after line at its place.
    bool SortsAfter(bool ask, const CBidAskRow& other, const CBidAskRow& line) const;
    size_t PlaceOf(bool ask, const CBidAskRow& line, const Lines& lines) const;
    void FillMakerLine(CBidAskRow& line, const QString& maker);
    // A line taken from the pool and filled from a book entry of a maker (not yet added).
    CBidAskRow* NewEntryLine(bool ask, const CL2BookMsg& entry, bool decorated);
    void AddReplyItem(bool ask, CBookItem& item, CBookRplyMsg& reply, int kind, bool canadian);
    const QString& PriceKey(QStringView maker, qint32 price);
    const QString& OrderKey(int recordId);
    void Changed() const
    {
        if (onChanged) onChanged();
    }

    CL2BookSettings m_settings;
    int m_lineHeight = 0;
    QString m_symbol;
    CL2BookQuote m_quote;
    SideData m_bids;
    SideData m_asks;
    std::vector<std::unique_ptr<CBidAskRow>> m_owned; // every line, in a side, the pool or a Brazil list
    Lines m_pool;
    std::vector<CTextMap<CBidAskRow*>::node_type> m_keyNodes; // spare map nodes, reused for new keys
    std::unordered_map<int, CL2OwnOrder> m_ownOrders;
    CBidAskRow* m_pBestRow = nullptr;
    const void* m_pBestOwner = nullptr;
    QString m_key; // the key being built
};
