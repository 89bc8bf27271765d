// The order-side records built from received messages.
#include <gtest/gtest.h>

#include <QStringList>

#include "automation/AxRecordsOrders.h"
#include "automation/AxXml.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"

namespace {

// Every field of the message's table set to a value of its own (not empty, not zero).
void AxDataFillAll(const FieldTableCore& table, void* msg)
{
    for (const FieldEntry& f : table.Defs()) {
        switch (f.kind) {
        case FieldKind::Text: f.Ref<QString>(msg) = QStringLiteral("t%1").arg(f.tag); break;
        case FieldKind::Int: f.Ref<qint32>(msg) = f.tag; break;
        case FieldKind::UInt: f.Ref<quint32>(msg) = quint32(f.tag); break;
        case FieldKind::Char: f.Ref<char>(msg) = 'Z'; break;
        case FieldKind::Double: f.Ref<double>(msg) = f.tag + 0.5; break;
        case FieldKind::Flag: f.Ref<bool>(msg) = true; break;
        case FieldKind::TextList: break;
        }
    }
}

QStringList AxDataEmptyFields(const CAxRecord& r)
{
    QStringList empty;
    const auto& fields = r.Type().Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const int at = int(i);
        const bool isEmpty = fields[i].kind == AxFieldKind::Text     ? r.TextAt(at).isEmpty()
                             : fields[i].kind == AxFieldKind::Double ? r.DoubleAt(at) == 0
                                                                     : r.IntAt(at) == 0;
        if (isEmpty) empty.append(QLatin1String(fields[i].name));
    }
    return empty;
}

TEST(AxDataOrderRecords, EveryFieldOfEachRecordIsFilledFromItsMessage)
{
    COrderUpdateMsg update;
    AxDataFillAll(COrderUpdateMsg::Table().Core(), &update);
    update.m_SettlementDate = QStringLiteral("1");
    update.m_OrderFlags |= 0x8;
    EXPECT_EQ(AxDataEmptyFields(AxOrderRecords::FromOrderUpdate(update, true)).join(u' ').toStdString(), "");

    CTradeUpdateMsg trade;
    AxDataFillAll(CTradeUpdateMsg::Table().Core(), &trade);
    EXPECT_EQ(AxDataEmptyFields(AxOrderRecords::FromTradeUpdate(trade, true)).join(u' ').toStdString(), "");

    COrderMsg reject;
    AxDataFillAll(COrderMsg::Table().Core(), &reject);
    reject.m_SettlementDate = QStringLiteral("1");
    reject.AddRejectReason(3);
    reject.AddRejectReason(7);
    const CAxRecord rejected = AxOrderRecords::FromOrderReject(reject, true);
    EXPECT_EQ(AxDataEmptyFields(rejected).join(u' ').toStdString(), "");
    EXPECT_EQ(rejected.Long("nRejectReason"), 3);

    COrderIdMsg confirm;
    AxDataFillAll(COrderIdMsg::Table().Core(), &confirm);
    EXPECT_EQ(AxDataEmptyFields(AxOrderRecords::FromOrderConfirm(confirm)).join(u' ').toStdString(), "");
}

TEST(AxDataOrderRecords, FieldsComeFromTheirRenamedTags)
{
    COrderUpdateMsg u;
    u.m_Station = QStringLiteral("ST1");
    u.m_Acct = QStringLiteral("DEMO1");
    u.m_Sym = QStringLiteral("IBM");
    u.m_Qty = 300;
    u.m_LvsQty = 200;
    u.m_CumExecQty = 100;
    u.m_RecordId = 42;
    u.m_Tif = '0';
    u.m_LmtPrice = 187.5;
    u.m_LogMsg = QStringLiteral("ok");
    const CAxRecord r = AxOrderRecords::FromOrderUpdate(u, false);
    EXPECT_EQ(r.Text("bstrUserId"), QStringLiteral("ST1"));
    EXPECT_EQ(r.Text("bstrAccount"), QStringLiteral("DEMO1"));
    EXPECT_EQ(r.Text("bstrSymbol"), QStringLiteral("IBM"));
    EXPECT_EQ(r.Long("nQuantity"), 300);
    EXPECT_EQ(r.Long("nLvsQuantity"), 200);
    EXPECT_EQ(r.Long("nCumExecQuantity"), 100);
    EXPECT_EQ(r.Long("nOrderRecordId"), 42);
    EXPECT_EQ(r.Text("bstrTif"), QStringLiteral("0"));
    EXPECT_EQ(r.Double("fLmtPrice"), 187.5);
    EXPECT_EQ(r.Text("bstrLogMessage"), QStringLiteral("ok"));
    EXPECT_EQ(r.Text("bstrInstrument"), QStringLiteral("E"));
    EXPECT_EQ(r.Text("bstrSide"), QStringLiteral("")); // no side: an empty text, never a NUL
}

TEST(AxDataOrderRecords, BuyToCoverAndPriceTypeRules)
{
    struct Case {
        char side;
        qint32 flags;
        int priceType;
        const char* wantSide;
        int wantType;
    };
    const Case cases[] = {
        {'B', 0x10000, 1, "C", 1}, {'B', 0, 1, "B", 1},       {'S', 0x10000, 1, "S", 1},
        {'B', 0x4, 7, "B", 100},   {'B', 0x4, 8, "B", 101},   {'B', 0x4, 5, "B", 5},
        {'B', 0x20000, 2, "B", 102}, {'B', 0x20004, 7, "B", 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        COrderUpdateMsg u;
        u.m_Side = c.side;
        u.m_OrderFlags = c.flags;
        u.m_PriceType = c.priceType;
        const CAxRecord r = AxOrderRecords::FromOrderUpdate(u, true);
        EXPECT_EQ(r.Text("bstrSide"), QLatin1String(c.wantSide));
        EXPECT_EQ(r.Long("nPriceType"), c.wantType);
        COrderMsg o;
        o.m_Side = c.side;
        o.m_OrderFlags = c.flags;
        o.m_PriceType = c.priceType;
        const CAxRecord rejected = AxOrderRecords::FromOrderReject(o, true);
        EXPECT_EQ(rejected.Text("bstrSide"), QLatin1String(c.wantSide));
        EXPECT_EQ(rejected.Long("nPriceType"), c.priceType); // the plain price type
        EXPECT_EQ(rejected.Long("nRejectReason"), 0);
    }
    COrderUpdateMsg held;
    held.m_OrderFlags = 0x8;
    EXPECT_EQ(AxOrderRecords::FromOrderUpdate(held, true).Flag("bSvrStpReleased"), 1);

    CTradeUpdateMsg t;
    t.m_Side = 'B';
    t.m_TradeFlags = 0x400;
    EXPECT_EQ(AxOrderRecords::FromTradeUpdate(t, true).Text("bstrSide"), QStringLiteral("C"));
    t.m_TradeFlags = 0x10000;
    EXPECT_EQ(AxOrderRecords::FromTradeUpdate(t, true).Text("bstrSide"), QStringLiteral("B"));
}

TEST(AxDataOrderRecords, BrokersOnlyForAStationThatMaySeeThem)
{
    COrderUpdateMsg u;
    u.m_ExecBroker = QStringLiteral("GSCO");
    CTradeUpdateMsg t;
    t.m_ExecBroker = QStringLiteral("GSCO");
    t.m_Contra = QStringLiteral("MLCO");
    COrderMsg o;
    o.m_ExecBroker = QStringLiteral("GSCO");
    EXPECT_TRUE(AxOrderRecords::FromOrderUpdate(u, false).IsNullText("bstrExecBroker"));
    EXPECT_TRUE(AxOrderRecords::FromTradeUpdate(t, false).IsNullText("bstrExecBroker"));
    EXPECT_TRUE(AxOrderRecords::FromTradeUpdate(t, false).IsNullText("bstrContra"));
    EXPECT_TRUE(AxOrderRecords::FromOrderReject(o, false).IsNullText("bstrExecBroker"));
    EXPECT_EQ(AxOrderRecords::FromTradeUpdate(t, true).Text("bstrContra"), QStringLiteral("MLCO"));
    EXPECT_FALSE(AxXml::Format(AxOrderRecords::FromTradeUpdate(t, false)).contains(QLatin1String("GSCO")));
}

TEST(AxDataOrderRecords, SettlementTexts)
{
    struct Case {
        const char* date;
        qint32 flags2;
        const char* want;
    };
    for (const Case& c : {Case{"", 0x40, "T+1"}, Case{"2", 0, "T+1"}, Case{"1", 0, "Cash"}, Case{"", 0, ""}}) {
        COrderUpdateMsg u;
        u.m_SettlementDate = QLatin1String(c.date);
        u.m_OrderFlags2 = c.flags2;
        EXPECT_EQ(AxOrderRecords::FromOrderUpdate(u, true).Text("bstrSettleDate"), QLatin1String(c.want)) << c.date;
    }
}

TEST(AxDataOrderRecords, AnOptionConfirmationCarriesItsInstrument)
{
    COrderIdMsg id;
    id.m_Instrument = 'O';
    id.m_MsgConfirm = 'Y';
    id.m_RecordId = 9;
    const CAxRecord r = AxOrderRecords::FromOrderConfirm(id);
    EXPECT_EQ(r.Text("bstrInstrument"), QStringLiteral("O"));
    EXPECT_EQ(r.Text("bstrMsgConfirm"), QStringLiteral("Y"));
    EXPECT_TRUE(AxXml::Format(r).contains(QLatin1String("<bstrInstrument>O</bstrInstrument>")));
    EXPECT_EQ(r.ToMap().value(QStringLiteral("bstrInstrument")).toString(), QStringLiteral("O"));
}

} // namespace
