// The Options Order Entry window's underlying Level I, expanded order and desk bars against
// orvix-sim: each shown from the View menu in its place, the Level I values coloured by their ticks
// as the highlight switches say, the expanded fields on the order, the desk bar listing the desk
// order a drop links (its child order carrying the link at orvix-sim) and ending the link when hidden; the bid and ask
// grids scroll together; the window without option lists takes a contract from its quote; a manager has no hot
// buttons.
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/CaseNames.h"
#include "common/TestHooks.h"
#include "common/WindowSettingsRestore.h"
#include "controls/GridCtrl.h"
#include "controls/JuxStatic.h"
#include "core/global/NumberFormat.h"
#include "core/trading/SwRow.h"
#include "core/global/SettingsFiles.h"
#include "core/trading/OrderDragText.h"
#include "platform/IniFile.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeLevelOne.h"
#include "tests/windows/options/OptionsOeTestUtil.h"

namespace {

using namespace OptionsOeIds;
using OptionsOeBarsSim = OptionsOeSimFixture;
using Look = OptionsOeLevelOne::Look;

TEST(OptionsOeLevelOne, EachValuesLookFollowsItsTickSizeOrChangeWhileItsSwitchIsOn)
{
    using namespace OptionsOeLevelOne;
    EXPECT_EQ(TickLook('U', true), Look::Up);
    EXPECT_EQ(TickLook('+', true), Look::Up);
    EXPECT_EQ(TickLook('-', true), Look::Down);
    EXPECT_EQ(TickLook('D', false), Look::Plain);
    EXPECT_EQ(TickLook('?', true), Look::Plain);
    // A bid size from 300 to 500 is up; the same size next time plain.
    EXPECT_EQ(SizeLook(200, true), Look::Up);
    EXPECT_EQ(SizeLook(0, true), Look::Plain);
    EXPECT_EQ(SizeLook(-100, false), Look::Plain);
    EXPECT_EQ(ChangeLook(-0.25, true), Look::Down);
    // Before the first trade the last is opening whatever its tick or switch.
    EXPECT_EQ(LastLook(0, 'U', true), Look::Opening);
    EXPECT_EQ(LastLook(0, 'U', false), Look::Opening);
    EXPECT_EQ(LastLook(2.5, 'U', true), Look::Up);
    // Bid and ask are opening only with an opening indication before the open.
    EXPECT_EQ(BidAskLook(true, 0, 'U', true), Look::Opening);
    EXPECT_EQ(BidAskLook(true, 0, 'D', false), Look::Opening);
    EXPECT_EQ(BidAskLook(true, 2.5, 'U', true), Look::Up);
    EXPECT_EQ(BidAskLook(false, 0, 'D', true), Look::Down);
    EXPECT_EQ(TextColour(Look::Opening), QColor(0, 0, 0));
    EXPECT_EQ(BackColour(Look::Opening, Qt::gray), QColor(192, 192, 0));
    EXPECT_EQ(BackColour(Look::Up, Qt::gray), QColor(0, 128, 0));
    EXPECT_EQ(BackColour(Look::Down, Qt::gray), QColor(128, 0, 0));
    EXPECT_EQ(BackColour(Look::Plain, Qt::gray), QColor(Qt::gray));
    EXPECT_EQ(TextColour(Look::Plain), QColor(230, 230, 230));
}

// A bar's ten values from a quote record: their texts in the window's decimals, the last's tick
// before it, sizes in hundreds; each value's look by its own rule; the arrow by the last's tick.
TEST(OptionsOeLevelOne, ABarShowsEveryValueOfItsRecordInItsOwnLook)
{
    using namespace OptionsOeLevelOne;
    CQuoteInfo q;
    q.m_LastPrice = 2.35;
    q.m_LastTick = 'U';
    q.m_OpenPrice = 2.1;
    q.m_change = -0.15;
    q.m_changePct = -6.0;
    q.m_HighPrice = 2.5;
    q.m_LowPrice = 2.05;
    q.m_CumVolume = 1234;
    q.m_BidPrice = 2.3;
    q.m_BidSize = 300;
    q.m_BidTick = 'U';
    q.m_AskPrice = 2.4;
    q.m_AskSize = 250;
    q.m_AskTick = 'D';
    Format format;
    Switches on{true, true, true, true, true, true, true};
    BarValues bar;
    Update(bar, &q, format, on);
    const std::array<QString, ValueCount> texts{
        QStringLiteral("+ 2.35"), QStringLiteral("-0.15"), QStringLiteral("-6.00%"), QStringLiteral("2.50"),
        QStringLiteral("2.05"),   QStringLiteral("1,234"), QStringLiteral("2.30"),   QStringLiteral("2.40"),
        QStringLiteral("3"),      QStringLiteral("250*")};
    EXPECT_EQ(bar.text, texts);
    const std::array<Look, ValueCount> looks{Look::Up,    Look::Down, Look::Down, Look::Plain, Look::Plain,
                                             Look::Plain, Look::Up,   Look::Down, Look::Plain, Look::Plain};
    EXPECT_EQ(bar.look, looks);
    EXPECT_EQ(bar.arrow, 'U') << "the last's up-tick, whatever the net change";
    for (const auto& [tick, arrow] : {std::pair{'D', 'D'}, std::pair{'+', '?'}, std::pair{'-', '?'}, std::pair{' ', '?'}}) {
        q.m_LastTick = tick;
        Update(bar, &q, format, on);
        EXPECT_EQ(bar.arrow, arrow) << tick;
    }
    q.m_LastTick = 'U';
    Update(bar, &q, format, on);
    // A bid size from 300 to 500 is up, the ask's fall down; the same sizes next time plain.
    q.m_BidSize = 500;
    q.m_AskSize = 200;
    Update(bar, &q, format, on);
    EXPECT_EQ(bar.look[BidSizeValue], Look::Up);
    EXPECT_EQ(bar.look[AskSizeValue], Look::Down);
    on[BidSize] = false;
    q.m_AskSize = 100;
    Update(bar, &q, format, on);
    EXPECT_EQ(bar.look[AskSizeValue], Look::Down);
    Update(bar, &q, format, on);
    EXPECT_EQ(bar.look[BidSizeValue], Look::Plain);
    EXPECT_EQ(bar.look[AskSizeValue], Look::Plain);
    // Before the first trade the last is opening; without the tick mark, sizes as they are; three decimals.
    q.m_OpenPrice = 0;
    q.m_change = 0;
    format.showLastTick = false;
    format.sizeHundreds = false;
    format.decimals = 3;
    Update(bar, &q, format, on);
    EXPECT_EQ(bar.look[LastValue], Look::Opening);
    EXPECT_EQ(bar.text[LastValue], "2.350");
    EXPECT_EQ(bar.text[BidSizeValue], "500");
    EXPECT_EQ(bar.look[ChangeValue], Look::Plain);
    EXPECT_EQ(bar.arrow, 'U');
    EXPECT_EQ(bar.look[BidValue], Look::Up);
    format.openingBidAsk = true;
    Update(bar, &q, format, on);
    EXPECT_EQ(bar.look[BidValue], Look::Opening);
    EXPECT_EQ(bar.look[AskValue], Look::Opening);
    // Absent values are empty; no record empties the bar.
    q.m_HighPrice = -1;
    q.m_CumVolume = -1;
    Update(bar, &q, format, on);
    EXPECT_TRUE(bar.text[HighValue].isEmpty() && bar.text[VolumeValue].isEmpty());
    Update(bar, nullptr, format, on);
    for (const QString& text : bar.text)
        EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(bar.sizeSeen[0], 0);
    // A market the station is not entitled to: its trade values, or its bid and ask with their sizes,
    // stay empty (and the arrow shows no tick).
    q.m_HighPrice = 2.5;
    q.m_CumVolume = 1234;
    for (const bool trades : {false, true})
        for (const bool quotes : {false, true}) {
            SCOPED_TRACE(std::string(trades ? "trades" : "no trades") + (quotes ? ", quotes" : ", no quotes"));
            format.tradesEntitled = trades;
            format.quotesEntitled = quotes;
            Update(bar, &q, format, on);
            for (const Value v : {LastValue, ChangeValue, PctChangeValue, HighValue, LowValue, VolumeValue})
                EXPECT_EQ(bar.text[v].isEmpty(), !trades) << v;
            for (const Value v : {BidValue, AskValue, BidSizeValue, AskSizeValue})
                EXPECT_EQ(bar.text[v].isEmpty(), !quotes) << v;
            EXPECT_EQ(bar.arrow, trades ? 'U' : '?');
        }
}

// With DisplayOpenBidAsk the underlying's bid and ask show the opening colour while an exchange's
// opening indication for it stands and it has not opened; the option's bar keeps its tick colours.
TEST_F(OptionsOeBarsSim, TheUnderlyingsBidAndAskShowTheOpeningColourOfAnIndicationBeforeTheOpen)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CQuoteInfo* under = Global().GetCache().FindQuoteInfo(u"XYZ", u'*');
    ASSERT_NE(under, nullptr);
    CJuxStatic* bid = view->QuoteLabel(IdcOoeUnderBid);
    CJuxStatic* ask = view->QuoteLabel(IdcOoeUnderAsk);
    CJuxStatic* optionBid = view->QuoteLabel(IdcOoeBid);
    ASSERT_TRUE(bid && ask && optionBid);
    const QColor opening(192, 192, 0);
    const auto isOpening = [&] { return bid->GetBkColour() == opening && ask->GetBkColour() == opening; };
    const double open = under->m_OpenPrice;
    ASSERT_GT(open, 0);
    CSettingsStore& store = *Global().m_pSettingsStore;
    const struct {
        const char* step;
        bool setting;
        double open;
        const char* symbol;
        bool indicator, opening;
    } steps[] = {
        {"another symbol's indication", true, 0, "ABC", false, false},
        {"setting off", false, 0, "XYZ", true, false},
        {"before the open", true, 0, "XYZ", true, true},
        {"opened", true, open, "XYZ", true, false},
    };
    for (const auto& s : steps) {
        store.m_L2DisplayOpenBidAsk = s.setting;
        under->m_OpenPrice = s.open;
        ReceiveIndication(QString::fromLatin1(s.symbol), *under);
        // The underlying's own indication redraws its bar; another symbol's only the next quote.
        if (QLatin1String(s.symbol) != QLatin1String("XYZ")) view->OnQuoteUpdate(QStringLiteral("XYZ"));
        EXPECT_EQ(view->UnderlyingStatus().OpeningIndicator() != 0, s.indicator) << s.step;
        EXPECT_EQ(isOpening(), s.opening) << s.step << ' ' << bid->GetBkColour().name().toStdString();
        EXPECT_NE(optionBid->GetBkColour(), opening) << s.step;
        if (s.opening) {
            EXPECT_EQ(bid->GetTextColour(), QColor(0, 0, 0));
        }
    }
    // A new underlying starts without the indicator of the one before.
    store.m_L2DisplayOpenBidAsk = false;
    view->SetUnderlying(QStringLiteral("ABC"));
    EXPECT_EQ(view->UnderlyingStatus().OpeningIndicator(), 0);
}

// The station's entitlement to a symbol's market comes with its quote reply: a bar whose market the
// station is not entitled to shows none of its values, the quotes that follow included; entitled
// again, the next reply shows them.
TEST_F(OptionsOeBarsSim, ABarOfAMarketTheStationIsNotEntitledToStaysEmpty)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    quint32& opraWord = Global().m_stationCfg.m_quoteEntitlement[QuoteServices::Opra / 32];
    const quint32 was = opraWord;
    const ScopeExit restore([&] { opraWord = was; });
    opraWord &= ~(1u << (QuoteServices::Opra % 32));
    const struct {
        const char* bar;
        QString symbol;
        UINT last, bid;
    } bars[] = {
        {"underlying", QStringLiteral("XYZ"), IdcOoeUnderLast, IdcOoeUnderBid},
        {"option", view->ContractSymbol(), IdcOoeLast, IdcOoeBid},
    };
    const auto reply = [&](const QString& symbol, int service) {
        CQuoteRplyMsg r;
        r.m_Level = 1;
        CQuoteItem& item = r.AddItem();
        item.m_Symbol = symbol;
        item.m_QuoteService = service;
        view->OnQuoteReply(r);
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.bar);
        ASSERT_TRUE(WaitFor([&] {
            view->OnQuoteUpdate(b.symbol);
            view->OnQuoteTick();
            return !view->GetDlgItemText(b.bid).isEmpty();
        }, 5000));
        reply(b.symbol, QuoteServices::Opra);
        EXPECT_TRUE(view->GetDlgItemText(b.last).isEmpty());
        EXPECT_TRUE(view->GetDlgItemText(b.bid).isEmpty());
        view->OnQuoteUpdate(b.symbol);
        view->OnQuoteTick();
        EXPECT_TRUE(view->GetDlgItemText(b.bid).isEmpty()) << "a quote that follows neither";
        reply(b.symbol, 127);
        EXPECT_FALSE(view->GetDlgItemText(b.bid).isEmpty()) << "no entitlement needed";
        reply(b.symbol, QuoteServices::Opra);
        opraWord = was | (1u << (QuoteServices::Opra % 32));
        reply(b.symbol, QuoteServices::Opra);
        EXPECT_FALSE(view->GetDlgItemText(b.bid).isEmpty()) << "entitled";
        opraWord &= ~(1u << (QuoteServices::Opra % 32));
    }
}

TEST_F(OptionsOeBarsSim, TheUnderlyingExpandedAndDeskBarsShowInTheirPlaceAndWorkAsTheirFieldsSay)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_OoeAfterAction = 2;
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    const auto top = [&](UINT id) { return Top(view, id); };
    const auto shown = [&](UINT id) { return Shown(view, id); };
    const auto enabled = [&](UINT id) { return view->GetDlgItem(id)->IsWindowEnabled(); };
    const auto gridTop = [&] { return GridTop(view); };
    const auto command = [&](UINT id) { Command(frame, id); };
    // A new window shows the underlying's bar below the option's, not the other two.
    EXPECT_TRUE(shown(IdcOoeUnderBid) && shown(IdcOoeUnderChange));
    EXPECT_GT(top(IdcOoeUnderBid), top(IdcOoeBid));
    for (UINT id : {IdcOoePriceType, IdcOoeAon, IdcOoeDeskOrder})
        EXPECT_FALSE(shown(id)) << id;
    const int greeksTop = top(IdcOoeGreeks), sideTop = top(IdcOoeBuy);
    const int grids = gridTop();
    // Hidden, what is below it moves up by its band; shown again, back.
    command(CmdOoeUnderlyingQuoteBar);
    EXPECT_FALSE(shown(IdcOoeUnderBid) || shown(IdcOoeUnderLast));
    const int quoteBand = sideTop - top(IdcOoeBuy);
    EXPECT_GT(quoteBand, 0);
    EXPECT_EQ(gridTop(), grids - quoteBand);
    command(CmdOoeUnderlyingQuoteBar);
    EXPECT_EQ(top(IdcOoeBuy), sideTop);
    EXPECT_TRUE(WaitFor([&] { return view->GetDlgItemText(IdcOoeUnderBid) == "100.99"; }, 5000))
        << view->GetDlgItemText(IdcOoeUnderBid).toStdString();
    EXPECT_TRUE(view->GetDlgItemText(IdcOoeUnderLast).endsWith(QLatin1String("101.00")));
    // Every value of both bars shows what its record holds.
    const CQuoteInfo* under = Global().GetCache().FindQuoteInfo(u"XYZ", u'*');
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(view->GetDlgItemText(IdcOoeUnderAsk), "101.01");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeUnderVolume), NumberFormat().FormatQuantity(quint32(under->m_CumVolume)));
    EXPECT_FALSE(view->GetDlgItemText(IdcOoeUnderBidSize).isEmpty());
    const CQuoteInfo* option = view->ContractQuote();
    for (UINT id :
         {IdcOoeLast, IdcOoeHigh, IdcOoeLow, IdcOoeVolume, IdcOoeBid, IdcOoeAsk, IdcOoeBidSize, IdcOoeAskSize})
        EXPECT_FALSE(view->GetDlgItemText(id).isEmpty()) << id;
    EXPECT_EQ(view->GetDlgItemText(IdcOoeAsk), NumberFormat().FormatPrice(option->m_AskPrice, 2));
    EXPECT_EQ(view->GetDlgItemText(IdcOoePctChange), QString::asprintf("%.2f%%", option->m_changePct));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeOptPicture), "Option");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeUnderPicture), "Under");

    // An up tick of the bid turns its label up; with the bid switch off a down tick leaves it plain
    // while the ask (its switch on) goes down.
    CJuxStatic* underBid = view->QuoteLabel(IdcOoeUnderBid);
    CJuxStatic* underAsk = view->QuoteLabel(IdcOoeUnderAsk);
    ASSERT_TRUE(underBid && underAsk);
    ASSERT_TRUE(broker.sim.Command("quote XYZ 101.05 101.07 101.06"));
    EXPECT_TRUE(WaitFor([&] { return underBid->GetBkColour() == QColor(0, 128, 0); }, 5000))
        << view->GetDlgItemText(IdcOoeUnderBid).toStdString() << ' ' << underBid->GetBkColour().name().toStdString();
    EXPECT_EQ(underBid->GetTextColour(), QColor(255, 255, 255));
    view->m_levelOneHilite[OptionsOeLevelOne::BidPrice] = false;
    ASSERT_TRUE(broker.sim.Command("quote XYZ 100.95 100.97 100.96"));
    EXPECT_TRUE(WaitFor([&] { return underAsk->GetBkColour() == QColor(128, 0, 0); }, 5000))
        << underAsk->GetBkColour().name().toStdString();
    EXPECT_NE(underBid->GetBkColour(), QColor(128, 0, 0));
    EXPECT_NE(underBid->GetBkColour(), QColor(0, 128, 0));

    // The expanded bar below the order bar: the price type goes with a price that has a number,
    // the stop price with "STP LMT" only; AON goes on the order.
    command(CmdOoeExpandedOrderBar);
    EXPECT_TRUE(shown(IdcOoePriceType) && shown(IdcOoeStopPrice) && shown(IdcOoeCurrency) && shown(IdcOoeAon) &&
                shown(IdcOoeCovered) && shown(IdcOoeSwipeList));
    EXPECT_GT(top(IdcOoePriceType), top(IdcOoeBuy));
    EXPECT_LT(top(IdcOoePriceType), gridTop());
    const int expandedBand = gridTop() - grids;
    EXPECT_GT(expandedBand, 0);
    EXPECT_EQ(gridTop(), grids + expandedBand);
    EXPECT_EQ(top(IdcOoeGreeks), greeksTop); // the greeks bar stays hidden, in its place
    // The price list tells the form of a change once the window's messages are handled.
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("MKT"));
    EXPECT_TRUE(WaitFor([&] { return !enabled(IdcOoePriceType); }, 5000));
    const double ask = view->ContractQuote()->m_AskPrice;
    view->SetDlgItemText(IdcOoePrice, QString::number(ask, 'f', 2));
    EXPECT_TRUE(WaitFor([&] { return enabled(IdcOoePriceType); }, 5000));
    EXPECT_FALSE(enabled(IdcOoeStopPrice));
    EXPECT_EQ(view->Combo(IdcOoeSwipeList)->GetWindowText(), "Default");
    view->CheckDlgButton(IdcOoeAon, 1);
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    const OptionsOeOrder::Fields fields = view->ReadFields();
    EXPECT_TRUE(fields.expanded && fields.aon && !fields.covered);
    EXPECT_EQ(fields.swipeList, "Default");
    ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY")));
    const COrderUpdateItem* sent = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto* orders = Global().GetCache().GetOrderMap('O');
            if (orders)
                for (const auto& [id, order] : *orders)
                    if (order && order->m_RecordId > 0) sent = order;
            return sent != nullptr;
        },
        10000));
    EXPECT_EQ(sent->m_ExecInst, "G");
    const qint32 deskId = sent->m_RecordId;

    // The desk bar: a dropped desk order is listed and chosen; the contract controls and the
    // history button are off while it shows; hiding it ends the link.
    COrderDragText drag;
    drag.side = QStringLiteral("BUY");
    drag.symbol = view->ContractSymbol();
    drag.price = QString::number(ask, 'f', 2);
    drag.quantity = 1;
    drag.account = QStringLiteral("DEMO1");
    drag.recordId = deskId;
    drag.tif = QStringLiteral("DAY");
    // Its prefill names no destination: the window's default one, whatever the field showed.
    CComboBox* destination = view->Combo(IdcOoeDest);
    ASSERT_GT(destination->GetCount(), 1);
    const QString defaultDestination = destination->GetLBText(1);
    const QString defaultWas = view->m_defaultDestination;
    view->m_defaultDestination = defaultDestination;
    destination->SetCurSel(0);
    ASSERT_TRUE(view->OnDropText(drag.Build()));
    EXPECT_EQ(destination->GetWindowText(), defaultDestination);
    view->m_defaultDestination = defaultWas;
    EXPECT_TRUE(view->BarShown(COptionsOeView::DeskBar));
    EXPECT_TRUE(shown(IdcOoeDeskOrder));
    EXPECT_GT(top(IdcOoeDeskOrder), top(IdcOoePriceType));
    EXPECT_EQ(view->LinkedDeskOrder(), deskId);
    CComboBox* desk = view->Combo(IdcOoeDeskOrder);
    ASSERT_EQ(desk->GetCount(), 1);
    EXPECT_TRUE(desk->GetWindowText().startsWith(QStringLiteral("BUY 1 (")));
    EXPECT_TRUE(desk->GetWindowText().endsWith(QStringLiteral(" - %1").arg(deskId)));
    for (UINT id : {IdcOoeSymbol, IdcOoeExpiration, IdcOoeStrike, IdcOoeCallPut, IdcOoeHistory})
        EXPECT_FALSE(enabled(id)) << id;
    // The same desk order again keeps one entry.
    ASSERT_TRUE(view->OnDropText(drag.Build()));
    EXPECT_EQ(desk->GetCount(), 1);
    // The quantity handed down is what the desk order has left.
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), QString::number(Global().GetCache().FindOrder(deskId)->m_LvsQty));
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    // A sell against the buy desk order is refused; a buy goes out as its child.
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    EXPECT_FALSE(view->SendOrder(QStringLiteral("SELL")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Side does not match currently selected desk order.");
    ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY")));
    const COrderUpdateItem* child = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (const auto* orders = Global().GetCache().GetOrderMap('O'))
                for (const auto& [id, order] : *orders)
                    if (order && order->m_RecordId > 0 && order->m_ParentRecordId == deskId) child = order;
            return child != nullptr;
        },
        10000));
    EXPECT_TRUE(child->m_OrderFlags & OptionsOeOrder::DeskLinkFlag);

    // Saved in the bars' order; the desk bar hidden ends the link and gives the controls back.
    frame->WriteSection();
    EXPECT_EQ(
        Ini::ReadString(frame->m_strSection, QStringLiteral("OptionalBars"), QString(), SettingsFiles().m_desktopFile),
        "1,1,1,1,1,0,0,1,1");
    command(CmdOoeDeskBar);
    EXPECT_FALSE(shown(IdcOoeDeskOrder));
    EXPECT_EQ(view->LinkedDeskOrder(), 0);
    for (UINT id : {IdcOoeSymbol, IdcOoeExpiration, IdcOoeStrike, IdcOoeCallPut, IdcOoeHistory})
        EXPECT_TRUE(enabled(id)) << id;
    command(CmdOoeExpandedOrderBar);
    EXPECT_EQ(gridTop(), grids);
    EXPECT_FALSE(view->ReadFields().expanded);
}

TEST_F(OptionsOeBarsSim, TheGridsScrollTogetherAndAWindowWithoutOptionListsTakesItsContractFromItsQuote)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const auto bar = [&](int g) {
        return qobject_cast<QAbstractScrollArea*>(view->BookGrid(g)->GetWidget())->verticalScrollBar();
    };
    // The ask grid's bar moves the bid grid, a scroll over the bid grid the ask grid.
    ASSERT_GT(bar(COptionsOeBook::AskGrid)->maximum(), 2);
    bar(COptionsOeBook::AskGrid)->setValue(2);
    EXPECT_EQ(bar(COptionsOeBook::BidGrid)->value(), 2);
    bar(COptionsOeBook::BidGrid)->setValue(1);
    EXPECT_EQ(bar(COptionsOeBook::AskGrid)->value(), 1);

    // Without option lists: the contract controls are off, and a contract given whole is taken
    // from its quote record with its terms alone in the lists.
    const QString contract = view->ContractSymbol();
    view->m_noChain = true;
    view->EnableContractControls();
    EXPECT_FALSE(view->GetDlgItem(IdcOoeSymbol)->IsWindowEnabled());
    EXPECT_TRUE(view->GetDlgItem(IdcOoeHistory)->IsWindowEnabled());
    view->SetUnderlying(QString());
    Global().GetCache().m_optionsChains.clear();
    view->SetContract(contract);
    ASSERT_TRUE(WaitFor([&] { return view->ContractSymbol() == contract; }, 10000));
    EXPECT_EQ(view->Underlying(), "XYZ");
    EXPECT_EQ(view->Combo(IdcOoeExpiration)->GetCount(), 1);
    EXPECT_EQ(view->Combo(IdcOoeStrike)->GetWindowText(), "100");
    EXPECT_EQ(view->Combo(IdcOoeCallPut)->GetWindowText(), CallText());
    ASSERT_TRUE(WaitFor([&] { return view->Book().BidRows().size() >= 15; }, 10000));
    const auto& chains = Global().GetCache().m_optionsChains;
    EXPECT_TRUE(chains.find(QStringView(u"XYZ")) == chains.end());
}

// Every combination of the form's seven bars, with and without a hot-button bar of one or two rows:
// the shown bars stack from y 3, each control on its row at the bar's top plus its offset, across
// where the form puts it; a hidden bar's controls are hidden; the grids start 2 below the last bar.
TEST_F(OptionsOeBarsSim, EachShownBarStandsBelowTheOnesAboveItAndTheGridsTwoPixelsBelowTheLast)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    view->m_hotSlots[0] = {11005, 0x800000, 0xFFFFFF};
    using V = COptionsOeView;
    struct Row {
        UINT id;
        int offset; // below the bar's top
        int x;      // across, in the form's units
    };
    struct BarRows {
        V::Bar bar;
        int height;
        std::vector<Row> rows;
    };
    const std::vector<BarRows> bars = {
        {V::SymbolBar, 36, {{IdcOoeSymButton, 0, 2}, {IdcOoeLblCallPut, 0, 194}, {IdcOoeSymbol, 13, 14}, {IdcOoeCallPut, 13, 194}}},
        {V::OptionQuoteBar, 42, {{IdcOoeChange, 0, 24}, {IdcOoeVolume, 0, 188}, {IdcOoeBidSize, 21, 12}, {IdcOoeAskSize, 21, 188}}},
        {V::UnderlyingQuoteBar, 42, {{IdcOoeUnderChange, 0, 24}, {IdcOoeUnderBid, 21, 56}, {IdcOoeUnderLast, 21, 100}}},
        {V::GreeksBar, 21, {{IdcOoeGreeks, 0, 2}}},
        {V::OrderBar,
         72,
         {{IdcOoeLblQty, 0, 44}, {IdcOoeClear, 13, 195}, {IdcOoeQty, 13, 44}, {IdcOoeLblDisplayQty, 36, 190}, {IdcOoeTif, 49, 44}}},
        {V::ExpandedOrderBar,
         36,
         {{IdcOoeLblPriceType, 0, 2}, {IdcOoeCovered, 4, 190}, {IdcOoeStopPrice, 13, 52}, {IdcOoeAon, 20, 190}}},
        {V::DeskBar, 22, {{IdcOoeDeskOrder, 0, 2}}},
    };
    // The form's horizontal unit: the Clear button stands at 195 of them.
    const double unit = view->GetDlgItem(IdcOoeClear)->GetWidget()->x() / 195.0;
    const auto across = [&](int x) { return int(x * unit + 0.5); };
    struct Case {
        unsigned shown; // a bit per bar of the table above
        int hotRows;    // 0: no hot-button bar
        int gridTop = -1;
    };
    std::vector<Case> cases = {{0, 0, 5}, {1u << 4, 0, 77}, {0x7F, 0, 3 + 36 + 42 + 42 + 21 + 72 + 36 + 22 + 2}};
    for (unsigned shown = 0; shown < 128; ++shown)
        cases.push_back({shown, 0});
    for (unsigned shown : {0u, 1u << 4, 0x17u, 0x7Fu})
        for (int rows : {1, 2})
            cases.push_back({shown, rows});
    for (const Case& c : cases) {
        for (size_t b = 0; b < bars.size(); ++b)
            view->ShowBar(bars[b].bar, (c.shown >> b) & 1u);
        view->m_hotRows = std::max(c.hotRows, 1);
        view->ShowBar(V::HotButtonBar, c.hotRows > 0);
        int y = 3;
        for (size_t b = 0; b < bars.size(); ++b) {
            const bool on = (c.shown >> b) & 1u;
            for (const Row& row : bars[b].rows) {
                SCOPED_TRACE(testing::Message() << "bars 0x" << std::hex << c.shown << std::dec << " hot rows "
                                                << c.hotRows << " control " << row.id);
                EXPECT_EQ(Shown(view, row.id), on);
                if (!on) continue;
                EXPECT_EQ(Top(view, row.id), y + row.offset);
                EXPECT_NEAR(view->GetDlgItem(row.id)->GetWidget()->x(), across(row.x), 1);
            }
            if (on) y += bars[b].height;
        }
        if (c.hotRows > 0) {
            EXPECT_EQ(view->HotButtonCount(), 1u);
            EXPECT_EQ(view->HotButtonTop(0), y + 1) << c.shown;
            y += c.hotRows * 23;
        }
        EXPECT_EQ(GridTop(view), y + 2) << "bars 0x" << std::hex << c.shown << std::dec << " hot rows " << c.hotRows;
        if (c.gridTop >= 0) {
            EXPECT_EQ(GridTop(view), c.gridTop) << c.shown;
        }
        const auto places = view->BarPlaces();
        ASSERT_FALSE(places.isEmpty());
        EXPECT_EQ(places.back().top, GridTop(view));
    }
}

// Manager mode (the "Mgr" switch) bars them; the "Admin" switch changes nothing in the window.
TEST_F(OptionsOeBarsSim, AManagerHasNoHotButtonsAndTheBarSwitchDoesNothing)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    view->m_hotSlots[0] = {11005, 0x800000, 0xFFFFFF};
    auto& cmd = Global().m_cmdInfo;
    const RestoreOnExit restore(cmd.m_bAdmin, cmd.m_bMgr);
    cmd.m_bAdmin = true;
    view->CreateHotButtons();
    EXPECT_EQ(view->HotButtonCount(), 1u);
    cmd.m_bAdmin = false;
    cmd.m_bMgr = true;
    view->CreateHotButtons();
    EXPECT_EQ(view->HotButtonCount(), 0u);
    const bool before = view->HotButtonBarShown();
    frame->SendMessage(WM_COMMAND, WPARAM(CmdOoeHotButtonBar), 0);
    EXPECT_EQ(view->HotButtonBarShown(), before);
    EXPECT_FALSE(view->OnHotButtonBarSetup());
    cmd.m_bMgr = false;
    frame->SendMessage(WM_COMMAND, WPARAM(CmdOoeHotButtonBar), 0);
    EXPECT_NE(view->HotButtonBarShown(), before);
}

} // namespace

namespace {

// The expanded bar's list words read alike in both languages: the order takes "None" as no price
// type and the first swipe entry as "Default" whatever the form shows.
class OptionsOeBarsLanguage : public OptionsOeSimFixture, public testing::WithParamInterface<bool> {};

TEST_P(OptionsOeBarsLanguage, TheExpandedBarsWordsGoOnTheOrderAsInEnglish)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    view->ShowBar(COptionsOeView::ExpandedOrderBar, true);
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("2.50"));
    CComboBox* type = view->Combo(IdcOoePriceType);
    ASSERT_GT(type->GetCount(), 0);
    type->SetCurSel(type->GetCount() - 1); // "None", always last
    const OptionsOeOrder::Fields fields = view->ReadFields();
    EXPECT_TRUE(fields.expanded);
    EXPECT_EQ(fields.priceType, QString());
    EXPECT_EQ(fields.swipeList, "Default");
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsOeBarsLanguage, testing::Bool(), LanguageCase);

} // namespace
