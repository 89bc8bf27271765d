// Encode and decode of a full order message and of order updates.
#include <benchmark/benchmark.h>

#include "protocol/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/OrderMsgs.h"
#include "protocol/OrderUpdateMsgs.h"

namespace {

template <class C>
void Fill(C& o)
{
    for (const auto& d : C::Table().Defs()) {
        switch (d.kind) {
        case FieldKind::Text: o.*(d.m.text) = QStringLiteral("TEXT%1").arg(d.tag); break;
        case FieldKind::Int: o.*(d.m.i) = d.tag * 7; break;
        case FieldKind::UInt: o.*(d.m.u) = quint32(d.tag); break;
        case FieldKind::Char: o.*(d.m.c) = char('A' + d.tag % 26); break;
        case FieldKind::Double: o.*(d.m.d) = d.tag + 0.125; break;
        case FieldKind::Flag: o.*(d.m.f) = !d.unsetFlag; break;
        }
    }
}

// Encode, then the received path: routing part, class of the type, Decode.
void EncodeDecode(benchmark::State& state, CBaseMsg& msg)
{
    QByteArray frame;
    for (auto _ : state) {
        if (!msg.Encode(frame)) state.SkipWithError("encode");
        auto base = MakeReceivedMsg(frame);
        bool ok = false;
        auto back = CreateMessageOfType(*base, &ok);
        if (!ok) state.SkipWithError("decode");
        benchmark::DoNotOptimize(back.get());
    }
    state.counters["bytes"] = double(frame.size());
    state.SetItemsProcessed(state.iterations());
}

void BM_OrderMsgFull(benchmark::State& state)
{
    COrderMsg m;
    Fill(m);
    m.AddMsgReason(MsgReasons::Create);
    EncodeDecode(state, m);
}
BENCHMARK(BM_OrderMsgFull);

void BM_OrderUpdateMsgFull(benchmark::State& state)
{
    COrderUpdateMsg m;
    Fill(m);
    EncodeDecode(state, m);
}
BENCHMARK(BM_OrderUpdateMsgFull);

void BM_OrderListReplyOneItem(benchmark::State& state)
{
    COrderListRplyMsg m;
    m.m_Station = "TR7";
    auto item = std::make_unique<COrderUpdateItem>();
    Fill(*item);
    m.m_OrderUpdateList.push_back(std::move(item));
    EncodeDecode(state, m);
}
BENCHMARK(BM_OrderListReplyOneItem);

} // namespace


namespace {
void BM_OrderMsgEncodeOnly(benchmark::State& state)
{
    COrderMsg m;
    Fill(m);
    QByteArray frame;
    for (auto _ : state) {
        m.Encode(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_OrderMsgEncodeOnly);
void BM_OrderMsgDecodeOnly(benchmark::State& state)
{
    COrderMsg m;
    Fill(m);
    QByteArray frame;
    m.Encode(frame);
    for (auto _ : state) {
        auto base = MakeReceivedMsg(frame);
        COrderMsg back(*base);
        back.Decode();
        benchmark::DoNotOptimize(&back);
    }
}
BENCHMARK(BM_OrderMsgDecodeOnly);
}
BENCHMARK_MAIN();
