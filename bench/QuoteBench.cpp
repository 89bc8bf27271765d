// Quote hot paths: binary quote frames, applying updates to the record, quote replies.
#include <benchmark/benchmark.h>

#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

// Encodes one quote frame, its kind chosen by variant % 3: 0 gives bid and ask, 1 a trade, and 2
// the level II quote, so 5 also gives level II. The default branch overrides the object name set
// above it.
QByteArray QuoteFrame(int variant)
{
    CQuoteMsg m;
    m.m_Object = "IBM@N";
    m.m_Symbol = "IBM";
    m.m_Exch = 'N';
    m.m_UpdateTime = "093015";
    switch (variant % 3) {
    case 0: // bid and ask
        m.m_ValidFlags[0] = 0x06;
        m.m_BidPrice = 141.23;
        m.m_BidSize = 300;
        m.m_BidExch = 'P';
        m.m_AskPrice = 141.25;
        m.m_AskSize = 500;
        m.m_AskExch = 'Q';
        break;
    case 1: // trade
        m.m_ValidFlags[0] = 0x01 | 0x10;
        m.m_LastPrice = 141.24;
        m.m_LastSize = 100;
        m.m_LastExch = 'D';
        m.m_HighPrice = 142;
        m.m_CumVolume = 1234567;
        break;
    default: // level II quote of a participant
        m.m_Object = "IBM@2";
        m.m_Market = '2';
        m.m_Level = 2;
        m.m_MarketMakerId = "ARCA";
        m.m_ValidFlags[0] = 0x02;
        m.m_BidPrice = 141.2;
        m.m_BidSize = 1200;
        break;
    }
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int len = m.EncodeFrame(area);
    // Copies just the len bytes that were written, so the result stays valid after the stack
    // buffer is gone.
    return QByteArray(reinterpret_cast<const char*>(area), len);
}

// A received binary frame through the factory: header, routing, class, Decode.
void BM_QuoteFrameDecode(benchmark::State& state)
{
    // Encoded before the loop, so that only receiving is timed. The loop takes the three kinds in
    // turn.
    const QByteArray frames[3] = {QuoteFrame(0), QuoteFrame(1), QuoteFrame(2)};
    int i = 0;
    for (auto _ : state) {
        const QByteArray& src = frames[i++ % 3];
        // the transport copies each frame it cuts into its own buffer
        QByteArray frame(src.constData(), src.size());
        // The move gives the pass's own copy away; src stays whole for its next turn.
        auto base = MakeReceivedMsg(std::move(frame));
        auto msg = CreateMessageOfType(*base);
        benchmark::DoNotOptimize(msg.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuoteFrameDecode);

// Decode alone, of a message whose frame and routing part are already there.
void BM_QuoteFrameDecodeBody(benchmark::State& state)
{
    // One base serves every pass, so cutting and routing stay outside the timing. Building m from
    // it and TakeFrom are timed along with Decode.
    auto base = MakeReceivedMsg(QuoteFrame(0));
    for (auto _ : state) {
        CQuoteMsg m(*base);
        benchmark::DoNotOptimize(m.Decode());
        // Must run while m still exists, and before the next pass builds its message from base
        // again.
        base->TakeFrom(m);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuoteFrameDecodeBody);

// Times ApplyUpdate alone: both messages are decoded beforehand, and a single record takes them
// alternately, bid and ask on even passes, the trade on odd ones.
void BM_QuoteItemApply(benchmark::State& state)
{
    std::vector<std::unique_ptr<CBaseMsg>> updates;
    for (int v = 0; v < 2; ++v) {
        auto base = MakeReceivedMsg(QuoteFrame(v));
        updates.push_back(CreateMessageOfType(*base));
    }
    // These pointers borrow from updates, which must outlive the loop. The cast is unchecked and
    // relies on the factory building a CQuoteMsg from a quote frame.
    const CQuoteMsg* msgs[2] = {static_cast<CQuoteMsg*>(updates[0].get()), static_cast<CQuoteMsg*>(updates[1].get())};
    // Kept across passes, so from the third pass on the same values land on a record that already
    // holds them.
    CQuoteItem item;
    item.m_Symbol = "IBM";
    item.m_Exch = 'N';
    item.m_ClosePrice = 140;
    item.m_ValidFlags[0] = 0x40;
    int i = 0;
    for (auto _ : state) {
        const QuoteApplyResult r = item.ApplyUpdate(*msgs[i++ & 1]);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuoteItemApply);

// seed > 0 makes every symbol, name and time of the reply differ from other seeds'.
QByteArray ReplyFrame(bool compressed, bool v2, int seed = 0)
{
    CQuoteRplyMsg r;
    r.m_Compressed = compressed;
    r.m_SnapQuote = true;
    if (v2) r.m_SpecialInst = CQuoteRplyMsg::RecordsV2;
    for (int i = 0; i < 100; ++i) {
        CQuoteItem* q = &r.AddItem();
        q->m_Symbol = QString("SYM%1").arg(i + 100 * seed);
        q->m_Exch = '*';
        q->m_ListingExch = 'N';
        q->m_CompanyName = QString("Company number %1 Inc").arg(i + 100 * seed);
        q->m_ValidFlags[0] = 0x7F;
        // Prices and sizes depend on i alone, so replies of different seeds differ in their texts,
        // not their numbers. For i = 4 the last price is 11.00, the bid 10.99 and the ask 11.01.
        q->m_LastPrice = 10 + i * 0.25;
        q->m_BidPrice = q->m_LastPrice - 0.01;
        q->m_AskPrice = q->m_LastPrice + 0.01;
        q->m_OpenPrice = q->m_HighPrice = q->m_LowPrice = q->m_ClosePrice = 10 + i * 0.2;
        q->m_LastSize = 100;
        q->m_BidSize = 300;
        q->m_AskSize = 400;
        q->m_CumVolume = 1000000 + i;
        // A second of the day: seed 32 with i = 99 gives 3299, written as 005459.
        const int t = (seed * 100 + i) % 86400;
        q->m_LastTime = QString::asprintf("%02d%02d%02d", t / 3600, t / 60 % 60, t % 60);
        q->m_BidTime = QString::asprintf("%02d%02d%02d", t / 3600, t / 60 % 60, (t + 1) % 60);
        q->m_AskTime = QString::asprintf("%02d%02d%02d", t / 3600, t / 60 % 60, (t + 2) % 60);
        q->m_High52Week = 50;
        q->m_Low52Week = 5;
        q->m_AvgVolume = 2000000;
    }
    QByteArray out;
    r.Encode(out);
    return out;
}

void BM_QuoteReplyDecode100(benchmark::State& state)
{
    const QByteArray src = ReplyFrame(state.range(0) != 0, state.range(1) != 0);
    state.counters["frame_bytes"] = double(src.size());
    for (auto _ : state) {
        // Building from pointer and size copies the bytes; copying src itself would only share
        // them.
        QByteArray frame(src.constData(), src.size());
        auto base = MakeReceivedMsg(std::move(frame));
        bool ok = false;
        auto msg = CreateMessageOfType(*base, &ok);
        if (!ok) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(msg.get());
    }
    // An item here is a whole reply, so the rate must be multiplied by 100 to get quotes.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuoteReplyDecode100)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"compressed", "v2"});

// As above, but no text of one reply repeats in the next 31 (no shared texts).
void BM_QuoteReplyDecode100Fresh(benchmark::State& state)
{
    std::vector<QByteArray> frames;
    // Starts at 1 because seed 0 is what BM_QuoteReplyDecode100 decodes in the same process. The
    // symbols run from SYM100 to SYM3299.
    for (int seed = 1; seed <= 32; ++seed)
        frames.push_back(ReplyFrame(false, false, seed));
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray& src = frames[i++ % frames.size()];
        QByteArray frame(src.constData(), src.size());
        auto base = MakeReceivedMsg(std::move(frame));
        auto msg = CreateMessageOfType(*base);
        benchmark::DoNotOptimize(msg.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuoteReplyDecode100Fresh);

} // namespace

// Stands outside the unnamed namespace because it defines the program's main.
BENCHMARK_MAIN();
