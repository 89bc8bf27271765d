/*
 * Stands in for both ends of the frame: requests are encoded and decoded again before the frame
 * sees them, and vendor traffic comes from byte records built here. Reporting a connection or
 * queueing an event is followed by Drain, which notifies the frame. Tests therefore run as
 * request, queued record, Drain, then a look at what the host recorded.
 */
#include "QuillonFixture.h"

#include <cmath>

#include "protocol/MsgFactory.h"

using namespace QuillonRecords;

// A failed step is recorded but the object is still returned, because the ASSERT macros need a
// function that returns void.
std::unique_ptr<CBaseMsg> Received(CBaseMsg& msg)
{
    QByteArray frame;
    EXPECT_TRUE(msg.Encode(frame));
    auto base = std::make_unique<CBaseMsg>();
    EXPECT_TRUE(base->SetFrame(frame));
    EXPECT_TRUE(base->DecodeRouting());
    return base;
}

QuillonFixture::QuillonFixture()
{
    EXPECT_EQ(vendor.StartLibrary(), 0);
    frame = std::make_unique<CQuillonFrame>(vendor, host,
                                            CQuillonFrame::Settings{"127.0.0.1:*", "trader", "pw-secret", {}});
}

void QuillonFixture::ConnectAll()
{
    frame->OpenVendorConnections();
    // L1 has no handle until five reports have come from the other connections, so its own report
    // must be last.
    for (int conn : {Quillon::L2, Quillon::Tick, Quillon::InterTick, Quillon::History, Quillon::News}) {
        vendor.ReportConnect(Quillon::ServiceOf(conn));
        Drain(conn);
    }
    vendor.ReportConnect(VendorQ::ServiceL1);
    Drain(Quillon::L1);
}

void QuillonFixture::Request(CBaseMsg& msg)
{
    auto base = Received(msg);
    frame->OnServerMessage(*base);
}

namespace QuillonTestRecords {
QByteArray Quote(double last, double bid, double ask, int bidSize, int askSize, int volume)
{
    CRecordWriter w(QuoteRecordSize);
    const quint32 bits = Bit(31) | Bit(30) | Bit(29) | Bit(21) | Bit(20) | Bit(18) | Bit(17);
    w.U32(0, bits).U8(84, 2);
    // Prices go in as whole hundredths, 100.5 as 10050. Rounding matters because a product just
    // under a whole number would lose a cent in a plain cast.
    w.I32(8, qint32(std::lround(last * 100))).I32(12, qint32(std::lround(bid * 100)));
    w.I32(16, qint32(std::lround(ask * 100)));
    w.I32(48, 100).I32(52, volume).I32(60, bidSize).I32(64, askSize);
    // One percent above and below last: 100.5 gives 10151 and 9950.
    w.I32(20, qint32(std::lround(last * 101))).I32(24, qint32(std::lround(last * 99)));
    return w.Bytes();
}

QByteArray Depth(int type, const QByteArray& symbol, int exchange, qint64 key, const QList<QByteArray>& rows)
{
    CRecordWriter w(DepthHeaderSize);
    w.Text(0, symbol, 32).I32(32, int(rows.size())).I32(36, exchange).I64(40, key);
    for (const QByteArray& r : rows)
        w.Append(r);
    return w.Bytes();
}

QByteArray MakerRow(const QByteArray& id, double bid, int bidSize, double ask, int askSize)
{
    CRecordWriter w(MakerRowSize);
    w.Text(0, id, 32).F64(32, bid).I32(40, bidSize).F64(48, ask).I32(56, askSize).I32(60, 0).U32(68, 3);
    return w.Bytes();
}

QByteArray OrderRow(const QByteArray& id, int side, double price, int size, int action, const QByteArray& exch)
{
    CRecordWriter w(OrderRowSize);
    w.Text(0, id, 32).I32(32, side).F64(40, price).I32(52, size).I32(64, action).Text(72, exch, 32);
    return w.Bytes();
}

QByteArray DmMessage(const QByteArray& text, int status, const QByteArray& second)
{
    CRecordWriter w(DmMessageExSize);
    w.Text(0, text, DmSecondTextOffset).Text(DmSecondTextOffset, second, 200).I32(DmStatusOffset, status);
    return w.Bytes();
}
} // namespace QuillonTestRecords
