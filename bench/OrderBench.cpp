// Encode and decode of a full order message and of order updates.
#include <benchmark/benchmark.h>

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#ifdef ORVIX_PEER_QUICKFIX
#include "peer/QuickFixPeer.h"
#endif

namespace {

template <class C> void Fill(C& o)
{
    for (const FieldEntry& d : C::Table().Defs()) {
        switch (d.kind) {
        case FieldKind::Text: d.Ref<QString>(&o) = QStringLiteral("TEXT%1").arg(d.tag); break;
        case FieldKind::Int: d.Ref<qint32>(&o) = d.tag * 7; break;
        case FieldKind::UInt: d.Ref<quint32>(&o) = quint32(d.tag); break;
        case FieldKind::Char: d.Ref<char>(&o) = char('A' + d.tag % 26); break;
        case FieldKind::Double: d.Ref<double>(&o) = d.tag + 0.125; break;
        case FieldKind::Flag: d.Ref<bool>(&o) = !d.unsetFlag; break;
        case FieldKind::TextList: d.Ref<QStringList>(&o) = QStringList{QStringLiteral("TEXT")}; break;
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

// The terms of the order the new-order and fill-report benchmarks carry (the fill report repeats them).
void SetBenchOrder(COrderFields& m)
{
    m.m_Acct = "ACCT0001";
    m.m_SeqNo = 1234;
    m.m_Side = 'B';
    m.m_Qty = 500;
    m.m_Sym = "MSFT";
    m.m_LmtPrice = 401.25;
    m.m_PriceType = PriceTypes::Lmt;
    m.m_Tif = 'D';
    m.m_Dest = "ARCA";
    m.m_Station = "TRADER7";
    m.m_TempId = "T-000123";
    m.m_User = "trader7";
    m.m_OrderTime = "20240119093015";
    m.m_LastPrice = 401.1;
}

// A new limit order as the order entry window fills it.
void BM_OrderMsgNewOrder(benchmark::State& state)
{
    COrderMsg m;
    m.AddMsgReason(MsgReasons::Create);
    SetBenchOrder(m);
    m.m_Instrument = 'E';
    m.m_BoAcct = "BO0001";
    m.m_Display = 100;
    m.m_ExecInst = "G";
    m.m_AcctType = '1';
    m.m_OrderFlags = 0x4000;
    m.m_CommName = "STD";
    m.m_BidPrice = 401.05;
    m.m_AskPrice = 401.3;
    m.m_Strategy = "VWAP";
    m.m_StartTime = "093000";
    m.m_EndTime = "160000";
    m.m_MaxPctVolume = 20;
    EncodeDecode(state, m);
    state.SetLabel("goal: at most half of BM_QuickFixNewOrder's time");
}
BENCHMARK(BM_OrderMsgNewOrder);

#ifdef ORVIX_PEER_QUICKFIX
// The peer's fastest round trip of the same order: written from a message built once, read back into one
// message kept from frame to frame, without a dictionary or validation.
void BM_QuickFixNewOrder(benchmark::State& state)
{
    const auto m = QuickFixPeer::Msg::NewOrder();
    const auto back = QuickFixPeer::Msg::NewOrder();
    std::string frame;
    for (auto _ : state) {
        m->Encode(frame);
        if (!back->Parse(frame)) state.SkipWithError("decode");
        benchmark::DoNotOptimize(back.get());
    }
    state.counters["bytes"] = double(frame.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuickFixNewOrder);
#endif

// A fill report of that order as the server sends it.
void BM_OrderUpdateMsgFill(benchmark::State& state)
{
    COrderUpdateMsg m;
    SetBenchOrder(m);
    m.m_ClOrdId = "CL-000123";
    m.m_ExchOrderId = "EX998877";
    m.m_LvsQty = 200;
    m.m_Status = 13;
    m.m_CumExecQty = 300;
    m.m_AvgExecPrice = 401.2;
    m.m_UpdateTime = "20240119093112";
    m.m_RecordId = 556677;
    m.m_DbsNo = 2;
    m.m_OrderRcvdTime = "20240119093015";
    EncodeDecode(state, m);
}
BENCHMARK(BM_OrderUpdateMsgFill);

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
} // namespace
BENCHMARK_MAIN();
