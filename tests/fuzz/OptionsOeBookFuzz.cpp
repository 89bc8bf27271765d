// The Options Order Entry window's book fed any run of exchange quotes, book entries by position
// (any position, 2e9 included) and own orders: no side pads past the deepest place, the rows owned
// stay bounded, and every key points to a row of its side under that key.
#include <QString>

#include "core/trading/BidAskRow.h"
#include "core/trading/BookPositions.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/options/orderentry/OptionsOeBook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    COptionsOeBook book;
    book.brazil = (size & 1) != 0;
    book.contractSymbol = QStringLiteral("XYZ");
    book.settings.includeOrders = true;
    for (int i = 0; i < 3; ++i)
        book.AddGridRow(COptionsOeBook::Grid(i));
    std::vector<COrderUpdateItem> orders(4);
    size_t taken = 0;
    while (in.Left() >= 9 && taken < 2000) {
        const uint8_t kind = in.Byte();
        const bool ask = (kind & 1) != 0;
        const QString maker = QString(QChar(u'A' + (kind >> 4) % 6));
        switch ((kind >> 1) % 5) {
        case 0: {
            CL2BookMsg entry;
            static const char16_t kActions[] = {u'A', u'C', u'D', u'X'};
            entry.m_chAction = kActions[in.Byte() % 4];
            entry.m_nPosition = qint32(in.U32());
            entry.m_nPrice = qint32(in.U16());
            entry.m_nSize = in.Byte();
            entry.m_strMaker = maker;
            book.ApplyBookEntry(ask, entry);
            break;
        }
        case 1:
        case 2: {
            QuoteMsgFields q;
            q.m_BidPrice = double(in.U16()) / 100.0;
            q.m_AskPrice = double(in.U16()) / 100.0;
            q.m_BidSize = q.m_AskSize = qint32(in.Byte()) - 10;
            q.m_ValidFlags[0] = in.Byte();
            q.m_QuoteCondition = (kind & 0x08) ? 13 : 0;
            if ((kind >> 1) % 5 == 1)
                book.ApplyQuote(ask, q, maker);
            else
                book.ApplyExchangeQuote(q, maker, !ask);
            break;
        }
        case 3: {
            COrderUpdateItem& o = orders[in.Byte() % orders.size()];
            o.m_RecordId = int(&o - orders.data()) + 1;
            o.m_Sym = QStringLiteral("XYZ");
            o.m_Side = ask ? 'S' : 'B';
            o.m_LvsQty = qint32(in.Byte()) - 5;
            o.m_LmtPrice = double(in.U16()) / 100.0;
            book.OnOrderUpdate((kind & 0x40) ? 'D' : 'A', o);
            break;
        }
        default:
            book.aggregateLevels = (kind & 0x20) != 0;
            book.Fill(COptionsOeBook::Grid(kind % 3));
            break;
        }
        ++taken;
        for (const bool side : {false, true}) {
            const auto& rows = side ? book.AskRows() : book.BidRows();
            FUZZ_CHECK(rows.size() <= BookPositions::MaxBookPosition + taken);
            for (const COptionsOeBidAskRow* row : rows)
                if (!row->m_strKey.isEmpty()) FUZZ_CHECK(book.FindRow(side, row->m_strKey) == row);
        }
        FUZZ_CHECK(book.OwnedRowCount() <= 2 * (BookPositions::MaxBookPosition + taken) + 16);
    }
    book.FreeBookRows(true);
    FUZZ_CHECK(book.KeyCount() == 0 && book.FreeRowCount() == 0);
    return 0;
}
