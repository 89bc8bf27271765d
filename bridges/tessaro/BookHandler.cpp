/*
 * Turns the rows of vendor order books into level 2 quotes. MonitorBook opens or reuses the book
 * of a vendor symbol and parks a copy of the request; OnDataImage later takes the parked requests
 * and answers them from the whole book. Row events bypass the requests and go out one by one
 * through SendRowUpdate. Both paths read cells with ReadRow and write them with PutRowCells, so
 * replies and updates treat absent values alike. The shared state maps each vendor symbol to the
 * main symbol that outgoing messages carry.
 */
#include "bridges/tessaro/BookHandler.h"

#include "bridges/common/BridgeSymbols.h"
#include "bridges/tessaro/QuoteHandler.h"
#include "bridges/tessaro/TessaroSymbols.h"
#include "bridges/tessaro/VendorValues.h"
#include "protocol/marketdata/QuoteMsgs.h"

using namespace VendorValues;

namespace {

// The cells of a row a reply item or an update carries.
struct RowCells {
    bool hasInteger = false;
    qint32 integer = 0;
    QString key;
    QString suffix;
    QString time;
    bool hasBid = false, hasAsk = false;
    double bid = -1.0, ask = -1.0;
    qint32 bidSize = -1, askSize = -1;
};

// Reads one row by fixed column numbers. A price or size that does not convert ends as -1,
// whatever the conversion left in the output. The integer is not reset that way, so it may be used
// only when hasInteger is set.
RowCells ReadRow(const VendorT::COrderBook& book, int row, const QString& main)
{
    RowCells c;
    c.hasInteger = Int(book.Cell(row, 1), c.integer);
    c.key = Text(book.Cell(row, 2));
    const QString suffix = Text(book.Cell(row, 3));
    // A row without a suffix of its own takes the one of the main symbol.
    c.suffix = suffix.isEmpty() ? GetExchangeSuffix(main) : suffix;
    const VendorT::Value time = book.Cell(row, 5);
    if (!time.IsEmpty()) c.time = VendorT::FormatDate(time, "%H%M%S");
    c.hasBid = Double(book.Cell(row, 7), c.bid);
    if (!c.hasBid) c.bid = -1.0;
    if (!Int(book.Cell(row, 8), c.bidSize)) c.bidSize = -1;
    c.hasAsk = Double(book.Cell(row, 9), c.ask);
    if (!c.hasAsk) c.ask = -1.0;
    if (!Int(book.Cell(row, 10), c.askSize)) c.askSize = -1;
    return c;
}

// A row's cells into a level 2 quote, a reply's item or an update: its integer, its key, its prices
// and sizes and the sides it has.
template <class Quote> void PutRowCells(Quote& q, const RowCells& c)
{
    if (c.hasInteger) q.m_Aux1 = c.integer;
    q.m_AltMarketMakerId = c.key;
    q.m_BidPrice = c.bid;
    q.m_BidSize = c.bidSize;
    q.m_AskPrice = c.ask;
    q.m_AskSize = c.askSize;
    if (c.hasBid) q.m_ValidFlags[0] |= QuoteValid::Bid;
    if (c.hasAsk) q.m_ValidFlags[0] |= QuoteValid::Ask;
}

} // namespace

void CBookHandler::MonitorBook(const QString& vendorSymbol, bool start, const CQuoteRqstMsg& request,
                               const QString& mainSymbol)
{
    m_state.out.Log(
        (start ? QStringLiteral("Book.Monitor (%1)") : QStringLiteral("Book.StopMonitor (%1)")).arg(vendorSymbol));
    auto found = m_live.find(vendorSymbol);
    if (!start) {
        if (found == m_live.end()) return;
        // A copy, because erasing the entry invalidates the iterator while Release still needs the
        // object. A failed StopMonitor is logged, and the book is dropped all the same.
        const Live live = *found;
        if (!live.object->StopMonitor())
            m_state.out.Log(QStringLiteral("ERROR: Book.StopMonitor failed (%1)").arg(vendorSymbol));
        m_live.erase(found);
        Release(live);
        return;
    }
    // A symbol already live keeps its book, and Monitor is called on it again below. If no book
    // can be added, the request is not parked and no reply follows.
    if (found == m_live.end()) {
        found = AddLive(m_state.root.CreateOrderBook(), vendorSymbol, "Book", this);
        if (found == m_live.end()) return;
        found->object->SetSetting(0);
    }
    // The latest request's symbol is the one replies carry.
    m_state.vendorSymbols[vendorSymbol] = mainSymbol;
    // Parked before Monitor is called, so that an image delivered during that call already finds
    // the request and its main symbol.
    m_pending[vendorSymbol].push_back(CopyQuoteRequest(request));
    if (!found->object->Monitor()) m_state.out.Log(QStringLiteral("ERROR: Book.Monitor failed (%1)").arg(vendorSymbol));
}

void CBookHandler::OnError(qint32, const QString& text, VendorT::COrderBook&)
{
    m_state.out.Log(QStringLiteral("Book.OnError: %1").arg(text));
}

// Row events with an empty symbol stop here, since without it no main symbol can be looked up.
QString CBookHandler::EventSymbol(VendorT::COrderBook& book, const char* event)
{
    const QString symbol = book.Symbol().left(255);
    if (symbol.isEmpty()) m_state.out.Log(QStringLiteral("ERROR: Book.%1 missing symbol").arg(QLatin1String(event)));
    return symbol;
}

void CBookHandler::OnDataImage(VendorT::COrderBook& book)
{
    const QString vendorSymbol = EventSymbol(book, "OnDataImage");
    if (vendorSymbol.isEmpty()) return;
    m_state.out.Log(QStringLiteral("Book.OnDataImage: (%1)").arg(vendorSymbol));
    const QString main = m_state.MainSymbol(vendorSymbol);
    m_state.currentVendorSymbol = vendorSymbol;
    m_state.currentMainSymbol = main;
    // Taking the requests empties the waiting list, so a further image with no new request sends
    // nothing; row events carry the changes in between.
    const Requests requests = TakePending(vendorSymbol);
    if (requests.empty()) return;
    const QString suffix = GetExchangeSuffix(main);
    // Each waiting request gets its own reply with its own header, built from the same rows. An
    // empty book still sends a reply, with no row items.
    for (const auto& request : requests) {
        CQuoteRplyMsg reply;
        ReplyHeader(reply, *request);
        reply.m_Underlying = main;
        for (int row = 0; row < book.RowCount(); ++row) {
            const RowCells c = ReadRow(book, row, main);
            CQuoteItem& item = AddLevelTwoItem(reply, *request, main);
            item.m_MarketMakerId = c.suffix.isEmpty() ? suffix : c.suffix;
            // The row has a single time cell, so both sides get the same time, for example
            // "093005".
            item.m_BidTime = item.m_AskTime = c.time;
            PutRowCells(item, c);
        }
        m_state.out.SendMsg(reply);
    }
}

void CBookHandler::OnAddRow(VendorT::COrderBook& book, int row)
{
    const QString vendorSymbol = EventSymbol(book, "OnAddRow");
    if (!vendorSymbol.isEmpty()) SendRowUpdate(book, row, m_state.MainSymbol(vendorSymbol));
}

void CBookHandler::OnUpdateRow(VendorT::COrderBook& book, int row)
{
    const QString vendorSymbol = EventSymbol(book, "OnUpdateRow");
    if (!vendorSymbol.isEmpty()) SendRowUpdate(book, row, m_state.MainSymbol(vendorSymbol));
}

void CBookHandler::OnDeletedRow(VendorT::COrderBook& book, int row)
{
    const QString vendorSymbol = EventSymbol(book, "OnDeleteRow");
    if (!vendorSymbol.isEmpty()) SendRowUpdate(book, row, m_state.MainSymbol(vendorSymbol));
}

// Only the destination is sent: a move from row 4 to row 1 produces one update with the cells of
// row 1.
void CBookHandler::OnMoveRow(VendorT::COrderBook& book, int, int to)
{
    const QString vendorSymbol = EventSymbol(book, "OnMoveRow");
    if (!vendorSymbol.isEmpty()) SendRowUpdate(book, to, m_state.MainSymbol(vendorSymbol));
}

// Sends the row's full set of cells rather than just the changed ones, so a side missing from the
// row goes out as -1 without its flag.
void CBookHandler::SendRowUpdate(VendorT::COrderBook& book, int row, const QString& main)
{
    m_state.currentVendorSymbol = book.Symbol();
    m_state.currentMainSymbol = main;
    const RowCells c = ReadRow(book, row, main);
    CQuoteMsg msg;
    LevelTwoUpdateHeader(msg, main);
    msg.m_MarketMakerId = c.suffix;
    msg.m_UpdateTime = c.time;
    PutRowCells(msg, c);
    SendQuoteUpdate(m_state.out, msg);
}
