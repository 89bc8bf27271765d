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

RowCells ReadRow(const VendorT::COrderBook& book, int row, const QString& main)
{
    RowCells c;
    c.hasInteger = Int(book.Cell(row, 1), c.integer);
    c.key = Text(book.Cell(row, 2));
    const QString suffix = Text(book.Cell(row, 3));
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

} // namespace

CBookHandler::~CBookHandler()
{
    m_pending.clear();
    for (Live& live : m_books) {
        live.book->Unadvise(live.cookie);
        live.book->Close();
    }
    m_books.clear();
}

int CBookHandler::PendingCount(const QString& vendorSymbol) const
{
    const auto it = m_pending.find(vendorSymbol);
    return it == m_pending.end() ? 0 : int(it->second.size());
}

void CBookHandler::MonitorBook(const QString& vendorSymbol, bool start, const CQuoteRqstMsg& request,
                               const QString& mainSymbol)
{
    m_state.out.Log(
        (start ? QStringLiteral("Book.Monitor (%1)") : QStringLiteral("Book.StopMonitor (%1)")).arg(vendorSymbol));
    auto found = m_books.find(vendorSymbol);
    if (!start) {
        if (found == m_books.end()) return;
        Live live = *found;
        if (!live.book->StopMonitor())
            m_state.out.Log(QStringLiteral("ERROR: Book.StopMonitor failed (%1)").arg(vendorSymbol));
        m_books.erase(found);
        live.book->Unadvise(live.cookie);
        live.book->Close();
        return;
    }
    if (found == m_books.end()) {
        std::shared_ptr<VendorT::COrderBook> book = m_state.root.CreateOrderBook();
        if (!book) {
            m_state.out.Log(QStringLiteral("ERROR: Book.Create failed (%1)").arg(vendorSymbol));
            return;
        }
        book->SetSymbol(vendorSymbol);
        book->SetSetting(0);
        const VendorT::Cookie cookie = book->Advise(this);
        found = m_books.insert(vendorSymbol, Live{book, cookie});
    }
    // The latest request's symbol is the one replies carry.
    m_state.vendorSymbols[vendorSymbol] = mainSymbol;
    m_pending[vendorSymbol].push_back(CopyQuoteRequest(request));
    if (!found->book->Monitor()) m_state.out.Log(QStringLiteral("ERROR: Book.Monitor failed (%1)").arg(vendorSymbol));
}

void CBookHandler::OnError(qint32, const QString& text, VendorT::COrderBook&)
{
    m_state.out.Log(QStringLiteral("Book.OnError: %1").arg(text));
}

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
    const auto it = m_pending.find(vendorSymbol);
    if (it == m_pending.end()) return;
    std::vector<std::unique_ptr<CQuoteRqstMsg>> requests = std::move(it->second);
    m_pending.erase(it);
    const QString suffix = GetExchangeSuffix(main);
    for (const auto& request : requests) {
        CQuoteRplyMsg reply;
        reply.m_Instrument = request->m_Instrument;
        reply.m_RqstId = request->m_RqstId;
        reply.m_Market = request->m_Market;
        reply.m_Level = request->m_Level;
        reply.m_Registering = request->m_Registering;
        reply.m_SnapQuote = request->m_SnapQuote;
        reply.m_TimeSalesType = request->m_TimeSalesType;
        reply.m_RecordCnt = request->m_RecordCnt;
        reply.m_RqstFields = request->m_RqstFields;
        reply.m_Time = request->m_Time;
        reply.m_RqstType = request->m_RqstType;
        reply.m_Registration = request->m_Registration;
        reply.m_SpecialInst = request->m_SpecialInst | CQuoteRplyMsg::RecordsV2;
        reply.m_Underlying = main;
        if (request->m_SnapQuote) reply.SetDestFromSource(*request);
        for (int row = 0; row < book.RowCount(); ++row) {
            const RowCells c = ReadRow(book, row, main);
            CQuoteItem& item = reply.AddItem();
            item.m_Instrument = request->m_Instrument;
            item.m_QuoteService = 127;
            item.m_Market = '2';
            item.m_Symbol = main;
            item.m_ListingExch = '*';
            item.m_Exch = '*';
            item.m_Aux3 = '*';
            item.m_MarketMakerId = c.suffix.isEmpty() ? suffix : c.suffix;
            if (c.hasInteger) item.m_Aux1 = c.integer;
            item.m_AltMarketMakerId = c.key;
            item.m_BidTime = item.m_AskTime = c.time;
            item.m_BidPrice = c.bid;
            item.m_BidSize = c.bidSize;
            item.m_AskPrice = c.ask;
            item.m_AskSize = c.askSize;
            if (c.hasBid) item.m_ValidFlags[0] |= QuoteValid::Bid;
            if (c.hasAsk) item.m_ValidFlags[0] |= QuoteValid::Ask;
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

void CBookHandler::OnMoveRow(VendorT::COrderBook& book, int, int to)
{
    const QString vendorSymbol = EventSymbol(book, "OnMoveRow");
    if (!vendorSymbol.isEmpty()) SendRowUpdate(book, to, m_state.MainSymbol(vendorSymbol));
}

void CBookHandler::SendRowUpdate(VendorT::COrderBook& book, int row, const QString& main)
{
    m_state.currentVendorSymbol = book.Symbol();
    m_state.currentMainSymbol = main;
    const RowCells c = ReadRow(book, row, main);
    CQuoteMsg msg;
    msg.m_Object = main + QStringLiteral("@2");
    msg.m_Instrument = GetInstrument(main);
    msg.m_Market = '2';
    msg.m_QuoteService = 127;
    msg.m_Level = 2;
    msg.m_Compressed = false;
    msg.m_Symbol = main;
    msg.m_Exch = '*';
    msg.m_MarketMakerId = c.suffix;
    if (c.hasInteger) msg.m_Aux1 = c.integer;
    msg.m_AltMarketMakerId = c.key;
    msg.m_UpdateTime = c.time;
    msg.m_BidPrice = c.bid;
    msg.m_BidSize = c.bidSize;
    msg.m_AskPrice = c.ask;
    msg.m_AskSize = c.askSize;
    if (c.hasBid) msg.m_ValidFlags[0] |= QuoteValid::Bid;
    if (c.hasAsk) msg.m_ValidFlags[0] |= QuoteValid::Ask;
    SendQuoteUpdate(m_state.out, msg);
}
