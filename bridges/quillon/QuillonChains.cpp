// Option chains and the record tables that carry them (and full quotes with fundamentals).
#include <QDateTime>

#include "bridges/quillon/QuillonFrame.h"
#include "bridges/quillon/QuillonRecords.h"
#include "bridges/quillon/vendor/VendorQ.h"
#include "protocol/marketdata/QuoteMsgs.h"

using namespace Quillon;
using namespace QuillonRecords;

namespace {
// The field loop of LoadRecordTable logs and stops at the 202nd field, which bounds the walk
// through a table.
constexpr int MaxFields = 201;
constexpr int TextBufferSize = 254;
// Limit in bytes for one text list, tested before a buffer of the stated size is allocated.
constexpr int MaxTextList = 1 << 20;

// Pads with zeros and does not cut: 42 gives 000042, and a number of more than six digits stays
// whole. The result is part of the keys of m_chainReplies, so the request and both lookups must
// build it in the same way.
QByteArray Number6(int n)
{
    return QByteArray::number(n).rightJustified(6, '0');
}

struct ChainRow {
    QByteArray root, option, field497, first2, rest;
    double strike = 0;
};

// "345|O:%s %[^|]|497|%[^|]|123|%lf|122|%02s%[^|]": what does not parse stays empty.
ChainRow ParseChainRow(const QByteArray& row)
{
    // Example: "345|O:IBM X1|497|OC|123|100.5|122|05Z" gives root IBM, option X1, field497 OC,
    // strike 100.5, first2 05 and rest Z. If a marker is missing, the fields read before it are
    // kept and the others stay at their defaults.
    ChainRow out;
    qsizetype p = 0;
    // The position moves on only after a match.
    auto literal = [&](const char* text) {
        const QByteArray t(text);
        if (row.mid(p, t.size()) != t) return false;
        p += t.size();
        return true;
    };
    // The stop character itself is not consumed, because the next marker begins with it.
    auto until = [&](char stop, bool blankStops) {
        const qsizetype start = p;
        while (p < row.size() && row[p] != stop && !(blankStops && row[p] == ' '))
            ++p;
        return row.mid(start, p - start);
    };
    if (!literal("345|O:")) return out;
    // The cut to 23 bytes affects just the stored root; p has already passed the whole name, so
    // parsing goes on at the right place.
    out.root = until(' ', true).left(23);
    while (p < row.size() && row[p] == ' ')
        ++p;
    out.option = until('|', false);
    if (!literal("|497|")) return out;
    out.field497 = until('|', false);
    if (!literal("|123|")) return out;
    const QByteArray strike = until('|', false);
    bool ok = false;
    const double v = strike.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) out.strike = v;
    if (!literal("|122|")) return out;
    const QByteArray field122 = until('|', false);
    out.first2 = field122.left(2);
    out.rest = field122.mid(2);
    return out;
}

// A time value into the quote record's UTC date and time bytes.
void PutQuoteTime(CRecordWriter& w, qint32 timeValue)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(timeValue, Qt::UTC);
    w.U8(87, quint8(t.time().second()));
    w.U8(88, quint8(t.time().minute()));
    w.U8(89, quint8(t.time().hour()));
    w.U8(90, quint8(t.date().day()));
    w.U8(91, quint8(t.date().month()));
    w.U16(92, quint16(t.date().year()));
}
} // namespace

// Opens a reply under the request text before the vendor is asked, so that rows and completion can
// find it. The text carries the request number, for example "LIST_IBM *O [B100|R000042]", which
// keeps two requests for the same symbol apart. AddChainRows fills the reply and
// CompleteChainReply sends it.
void CQuillonFrame::RequestOptionChain(const QByteArray& v, CQuoteRqstMsg& request, CBaseMsg& received,
                                       const QByteArray& m)
{
    m_symbols.Set(v, m);
    const int n = NextRequestNumber();
    const QByteArray text = "LIST_" + v + " *O [B100|R" + Number6(n) + "]";
    Log("Chain Request: " + text);
    auto reply = std::make_unique<CQuoteRplyMsg>();
    CopyQuoteRequestFields(*reply, request);
    // The workstation's symbol, not the service's (BRK.B, not BRK=B).
    reply->m_Underlying = QString::fromLatin1(m);
    reply->SetDestFromSource(received);
    m_chainReplies.Open(text, std::move(reply));
    const int r = m_vendor.DbcAddDMSymbol(m_handles[L1], text, VendorQ::eREQUESTSNAPSHOT);
    if (r != 0) Log("ERROR: DbcAddDMSymbol (eREQUESTSNAPSHOT) failed(" + Num(r) + ")");
}

// Walks the fields of one vendor table and gathers them in three places: the fixed quote record
// with its bit word, the extras, and the chain block. Which one is used is known only at the end:
// a positive chain number sends the rows to AddChainRows, otherwise the quote and extras go to
// OnQuoteData. Once created, the table is freed on every way out.
void CQuillonFrame::LoadRecordTable(const unsigned char* data, int size)
{
    qint32 table = 0;
    if (m_vendor.CreateTable(&table) != 0) {
        Log("ERROR: Can't create LRT!");
        return;
    }
    if (m_vendor.LoadTable(table, data, size) != 0) {
        Log("ERROR: Error loading data into LRT!");
        m_vendor.FreeTable(table);
        return;
    }
    CRecordWriter quote(QuoteRecordSize);
    quint32 bits = 0;
    quint8 format = 0;
    QuoteExtras extras;
    ChainBlock block;
    QByteArray symbol;
    char text[TextBufferSize + 1];
    auto readText = [&](int max) {
        int len = 0;
        if (m_vendor.TextValue(table, text, qMin(max + 1, TextBufferSize), &len) != 0) return QByteArray();
        return QByteArray(text, len);
    };
    // The return code is not looked at here or in readTime and readDouble; the value starts at 0,
    // which is what remains if the call writes nothing.
    auto readInt = [&] {
        qint32 v = 0;
        m_vendor.IntValue(table, &v);
        return v;
    };
    auto readTime = [&] {
        qint32 v = 0;
        m_vendor.TimeValue(table, &v);
        return v;
    };
    auto readDouble = [&] {
        double v = 0;
        m_vendor.DoubleValue(table, &v);
        return v;
    };
    // The list is a run of texts that each end in a zero byte, with an empty text as its end:
    // "A\0B\0\0" gives A and B. A last text without its zero byte is taken up to the end of the
    // buffer. The result is true even when no text was found, so a chain block with an empty list
    // still counts as having rows.
    auto readList = [&](QList<QByteArray>& out) {
        int listSize = 0;
        if (m_vendor.TextListSize(table, &listSize) != 0 || listSize <= 0 || listSize > MaxTextList) return false;
        QByteArray buffer(listSize, '\0');
        if (m_vendor.TextList(table, buffer.data(), listSize) != 0) return false;
        qsizetype p = 0;
        while (p < buffer.size() && buffer[p] != 0) {
            const qsizetype end = buffer.indexOf('\0', p);
            out << buffer.mid(p, (end < 0 ? buffer.size() : end) - p);
            p = end < 0 ? buffer.size() : end + 1;
        }
        return true;
    };
    auto price = [&](int offset, int bit) {
        quote.I32(offset, readInt());
        if (bit >= 0) bits |= Bit(bit);
    };
    // A price in the vendor's form, by the record's price format.
    auto readVendorPrice = [&] {
        double v = 0;
        m_vendor.DbcPriceToDouble(readInt(), format, &v);
        return v;
    };
    // Two tables in step, indexed by id - 19: field 21 goes to offset 16 with bit 29. The last
    // pair skips offset 32 and bit 25.
    static constexpr int priceOffsets[] = {8, 12, 16, 20, 24, 28, 36};
    static constexpr int priceBits[] = {31, 30, 29, 28, 27, 26, 24};
    int fields = 0;
    for (int r = m_vendor.FirstField(table); r == 0; r = m_vendor.NextField(table)) {
        if (++fields > MaxFields) {
            Log("ERROR: UpdateLRT error: nFields [" + symbol + "]");
            break;
        }
        int id = 0;
        m_vendor.FieldId(table, &id);
        switch (id) {
        case 1:
            m_vendor.ByteValue(table, &format);
            quote.U8(84, format);
            bits |= Bit(10);
            break;
        case 13: symbol = readText(TextBufferSize); break;
        case 14: extras.dates[0] = readTime(); break;
        case 15: extras.dates[1] = readTime(); break;
        case 16:
            PutQuoteTime(quote, readTime());
            // Sets bits 4 to 9 in one step, beside the six date and time values just written.
            bits |= 0x3f0u;
            break;
        case 17:
            quote.Text(112, readText(6), 7);
            bits |= Bit(1);
            break;
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
        case 25: price(priceOffsets[id - 19], priceBits[id - 19]); break;
        case 26: price(40, 23); break;
        case 27: price(44, 22); break;
        case 28: price(48, 21); break;
        case 29: price(52, 20); break;
        case 30: price(60, 18); break;
        case 31: price(64, 17); break;
        case 32:
        case 33:
        case 34:
        case 35: {
            static constexpr int offsets[] = {68, 72, 76, 80};
            const QByteArray t = readText(8);
            quote.U8(offsets[id - 32], t.isEmpty() ? 0 : quint8(t[0]));
            // The bits run downwards as the ids run up: field 34 goes to offset 76 with bit 14.
            bits |= Bit(16 - (id - 32));
            break;
        }
        case 36: {
            const QByteArray t = readText(2);
            quote.U8(96, t.size() > 0 ? quint8(t[0]) : 0);
            quote.U8(97, t.size() > 1 ? quint8(t[1]) : 0);
            bits |= Bit(12) | Bit(11);
            break;
        }
        case 39:
            quote.U16(98, quint16(readInt()));
            bits |= Bit(3);
            break;
        case 40:
            // The text is read and dropped; the record gets just the bit.
            readText(TextBufferSize);
            bits |= Bit(2);
            break;
        case 43:
        case 44:
        case 45:
        case 46:
        case 47:
        case 48: extras.small[id - 43] = readInt(); break;
        case 50:
            extras.price1 = readVendorPrice();
            extras.hasPrice1 = true;
            break;
        case 51:
            extras.price2 = readVendorPrice();
            extras.hasPrice2 = true;
            break;
        case 52: extras.eps = readDouble(); break;
        case 53: extras.value53 = readDouble(); break;
        case 55: extras.value55 = readDouble(); break;
        case 54: extras.exDate = readTime(); break;
        case 56: extras.value56 = readInt(); break;
        case 57: extras.value57 = readInt(); break;
        case 88: extras.sharesOutstanding = readInt(); break;
        case 58: extras.companyName = readText(127); break;
        case 86: extras.dates[2] = readTime(); break;
        case 87: extras.dates[3] = readTime(); break;
        // Writes the same offset as field 27 but sets no bit. If a table holds both, the later one
        // stays.
        case 134: quote.I32(44, readInt()); break;
        case 135: extras.value135 = readInt(); break;
        case 224: extras.value224 = readDouble(); break;
        case 141:
            block.number = readInt();
            // Kept beyond this table because CompleteChainReply builds its key from it.
            m_lastChainNumber = block.number;
            break;
        case 495: block.hasRows = readList(block.rows); break;
        case 67:
        case 68:
        case 90:
        case 104: {
            QList<QByteArray> texts;
            readList(texts);
            for (const QByteArray& t : texts)
                Log(Num(id) + ": " + t);
            break;
        }
        case 198:
        case 203: readText(TextBufferSize); break;
        default: break;
        }
    }
    m_vendor.FreeTable(table);
    // The bit word is known only after the last field, so it is written into the record here.
    quote.U32(0, bits);
    if (block.number > 0) {
        AddChainRows(symbol, block);
        return;
    }
    OnQuoteData(symbol, CRecordView(quote.Bytes()), &extras);
}

// The symbol read from the table must be the request text up to its bracket, "LIST_IBM *O" for
// instance, for the key to match. The reply is found and not taken out, so several tables can add
// rows to it before it is complete.
void CQuillonFrame::AddChainRows(const QByteArray& symbol, const ChainBlock& block)
{
    const QByteArray key = symbol + " [B100|R" + Number6(block.number) + "]";
    CQuoteRplyMsg* reply = m_chainReplies.Find(key);
    if (!reply) {
        Log("ERROR: Unable to find chain rply [" + Num(block.number) + "]");
        return;
    }
    if (!block.hasRows) {
        Log("ERROR: Chain bundle empty [" + Num(block.number) + "]");
        return;
    }
    for (const QByteArray& text : block.rows) {
        const ChainRow row = ParseChainRow(text);
        CQuoteItem item;
        item.m_Instrument = 'O';
        item.m_Market = 'O';
        item.m_Exch = 'O';
        item.m_QuoteService = 127;
        // The second byte of field 497 serves as the put or call letter and as input for the
        // symbol; a shorter field gives 0.
        const char letter = row.field497.size() > 1 ? row.field497[1] : 0;
        item.m_Symbol =
            QString::fromLatin1(QuillonSymbols::FromVendorOptionSymbol(row.root, row.rest, letter, row.strike));
        item.m_Maturity = QString::fromLatin1(row.first2 + row.rest);
        item.m_PutCall = letter;
        item.m_StrikePrice = row.strike;
        item.m_ValidFlags[1] |= 0x40;
        reply->AddItem(std::move(item));
    }
}

// Runs when Dispatch sees status 4 or 10. The message's first text gives the start of the key and
// the number is that of the last chain table loaded, so the rows must have come before. Take hands
// over ownership, and the reply leaves the waiting list even if there is no link to send it on.
void CQuillonFrame::CompleteChainReply(const CRecordView& dmMessage)
{
    const QByteArray key = dmMessage.Text(0, DmSecondTextOffset) + "[B100|R" + Number6(m_lastChainNumber) + "]";
    std::unique_ptr<CQuoteRplyMsg> reply = m_chainReplies.Take(key);
    if (!reply) {
        Log("ERROR: Unable to find chain rply [" + key + "]");
        return;
    }
    SendAndDelete(std::move(reply));
}
