// Text frame encode/decode and the binary codec.
#include <benchmark/benchmark.h>

#include "protocol/framework/BinCode.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/transport/ReceivedMsg.h"
#ifdef ORVIX_PEER_QUICKFIX
#include "peer/QuickFixPeer.h"
#endif

namespace {

// A typical data-server message: routing part and a dozen body fields (~150 bytes).
class CBenchMsg : public CBaseMsg {
public:
    CBenchMsg() : CBaseMsg(MsgTypes::OrderMsg) {}
    // Takes a non-const reference because TakeFrom may change the received message. The fields
    // keep their defaults until Decode is called.
    explicit CBenchMsg(CBaseMsg& received) { TakeFrom(received); }
    // Encode and Decode go through the same table, so the two directions cannot disagree about a
    // field's tag or type.
    bool Encode(QByteArray& out) override { return MsgBody::EncodeWithTable(*this, Table(), out); }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodeWithTable(*this, Table()); }
    static const FieldTable<CBenchMsg>& Table()
    {
        using M = CBenchMsg;
        // Built once, on the first call. Each entry ties a tag to a member, and its function has
        // to suit the member's type: FText for QString, FInt for qint32, FChar for char, FDouble
        // for double. A new body field needs both a member and an entry here.
        static const FieldTable<M> t{
            FText(MsgTags::Acct, &M::m_Acct),        FInt(MsgTags::SeqNo, &M::m_SeqNo),
            FText(MsgTags::ClOrdId, &M::m_ClOrdId),  FChar(MsgTags::Side, &M::m_Side),
            FInt(MsgTags::Qty, &M::m_Qty),           FInt(MsgTags::LvsQty, &M::m_LvsQty),
            FText(MsgTags::Sym, &M::m_Sym),          FDouble(MsgTags::LmtPrice, &M::m_LmtPrice),
            FInt(MsgTags::PriceType, &M::m_PriceType), FChar(MsgTags::Tif, &M::m_Tif),
            FText(MsgTags::Dest, &M::m_Dest),        FInt(MsgTags::Status, &M::m_Status),
        };
        return t;
    }
    QString m_Acct, m_ClOrdId, m_Sym, m_Dest;
    qint32 m_SeqNo = 0, m_Qty = 0, m_LvsQty = 0, m_PriceType = 0, m_Status = 0;
    char m_Side = 0, m_Tif = 0;
    double m_LmtPrice = 0;
};

// The first four are the routing part, inherited from CBaseMsg; the other twelve are the table's
// fields. Each gets a value other than its default, so the frame is measured with every field in
// use.
void Fill(CBenchMsg& m)
{
    m.m_Object = "ACCT001";
    m.m_SourceHostName = "trader-pc";
    m.m_SourceIp = "127.0.0.1";
    m.m_SourcePort = 51234;
    m.m_Acct = "ACCT001";
    m.m_SeqNo = 1234;
    m.m_ClOrdId = "20261216-000123";
    m.m_Side = 'B';
    m.m_Qty = 500;
    m.m_LvsQty = 500;
    m.m_Sym = "MSFT";
    m.m_LmtPrice = 412.37;
    m.m_PriceType = 5;
    m.m_Tif = 'D';
    m.m_Dest = "ARCA";
    m.m_Status = 13;
}

void BM_TextEncode(benchmark::State& state)
{
    CBenchMsg m;
    Fill(m);
    QByteArray out;
    for (auto _ : state) {
        m.Encode(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = double(out.size());
    // The label is only printed; nothing here compares the times, and the other benchmark exists
    // only in builds with ORVIX_PEER_QUICKFIX.
    state.SetLabel("goal: at most half of BM_QuickFixTextEncode's time");
}
BENCHMARK(BM_TextEncode);

#ifdef ORVIX_PEER_QUICKFIX
// The peer's fastest form of the same frame: a message built once, written out again and again into one
// string (QuickFIX formats a field's value when it is set).
void BM_QuickFixTextEncode(benchmark::State& state)
{
    const auto m = QuickFixPeer::Msg::ExecReport();
    std::string out;
    for (auto _ : state) {
        m->Encode(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(BM_QuickFixTextEncode);

// The peer as a sender that sets every field of each message it writes.
void BM_QuickFixTextSetAndEncode(benchmark::State& state)
{
    const auto m = QuickFixPeer::Msg::ExecReport();
    std::string out;
    for (auto _ : state) {
        // The one step BM_QuickFixTextEncode does not have in its loop, so the two times differ by
        // the cost of setting the fields.
        m->Fill();
        m->Encode(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuickFixTextSetAndEncode);
#endif

void BM_TextDecode(benchmark::State& state)
{
    CBenchMsg m;
    Fill(m);
    QByteArray frame;
    m.Encode(frame);
    for (auto _ : state) {
        // Made anew in each iteration, since the message below takes its content from it. The time
        // thus covers building both messages, decoding, and destroying them.
        auto base = MakeReceivedMsg(frame);
        CBenchMsg msg(*base);
        benchmark::DoNotOptimize(msg.Decode());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = double(frame.size());
}
BENCHMARK(BM_TextDecode);

void BM_BinCodePutInt(benchmark::State& state)
{
    // Room for five bytes per value. PutInt is given no end pointer, so the area has to be large
    // enough for whatever the 1,024 values need.
    unsigned char area[5 * 1024];
    for (auto _ : state) {
        unsigned char* p = area;
        // Values run from -400000 to 7701137; the first 51 are negative (i = 50 gives -4050, i =
        // 51 gives 3869).
        for (int i = 0; i < 1024; ++i) CBinCode::PutInt(p, (i * 7919) - 400000);
        benchmark::DoNotOptimize(area);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_BinCodePutInt);

void BM_BinCodeGetInt(benchmark::State& state)
{
    unsigned char area[5 * 1024];
    unsigned char* w = area;
    for (int i = 0; i < 1024; ++i) CBinCode::PutInt(w, (i * 7919) - 400000);
    // Marks the end of what was written, not of the area: the bytes beyond it were never set and
    // must not be read.
    const unsigned char* end = w;
    for (auto _ : state) {
        const unsigned char* p = area;
        qint32 v = 0, sum = 0;
        while (p < end && CBinCode::GetInt(p, end, v)) sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_BinCodeGetInt);

} // namespace

BENCHMARK_MAIN();
