// The Level I window's hot keys against orvix-sim: a fresh window's first symbol brings its
// defaults; a load hot key fills the ticket and keeps its symbol; a send hot key on another symbol
// waits for its quote, sends and fills; "Cxl All Buy" cancels the resting buy and leaves the sell,
// "Cxl All" both, each cancel named in the session log; the order
// attributes dialog's display quantity reaches the order.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <set>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "controls/EditCombos.h"
#include "controls/JuxButton.h"
#include "controls/ListCombos.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/OrderDialogsIds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/cache/RecordForm.h"
#include "core/global/HotKeyTable.h"
#include "core/trading/SwRow.h"
#include "platform/VirtualKeys.h"
#include "platform/Resources.h"
#include "platform/ResourceIds.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LevelOneViewEx.h"
#include "tests/windows/orderentry/OrderEntrySimFixture.h"
#include "windows/orderentry/OrderEntryIds.h"

namespace {

class LevelOneHotKeySim : public OrderEntrySimTest {
protected:
    void Start(const QByteArray& words = "accounts=DEMO1")
    {
        ASSERT_NO_FATAL_FAILURE(StartOrderEntry(words, {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        Global().m_pSettingsStore->m_L1AfterAction = 4; // the fields stay
    }
    void TearDown() override
    {
        ClearHotKeyTable();
        SimAppTest::TearDown();
    }
    static CLevelOneFrame* Open()
    {
        Global().OpenLevelOneWindow(false);
        return FirstOpenFrame<CLevelOneFrame>();
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure recorded.
    CLevelOneFrame* StartAndOpenLevelOne() { return StartAndOpen([&] { Start(); }, [&] { return Open(); }); }
    static void Install(const QList<CHotKeyRow>& rows) { ASSERT_TRUE(InstallHotKeyRows(rows)); }
    static void Press(CLevelOneFrame* l1, int key)
    {
        l1->GetSymbolCombo()->SetFocus();
        KeyTo(l1->GetWidget()->window(), key);
    }
    // A resting order of the side numbered after the record id after (any, by default).
    static const COrderUpdateItem* RestingOrder(char side, qint32 after = 0)
    {
        for (const auto& [id, order] : *Global().GetCache().GetOrderMap('E'))
            if (order->m_Side == side && order->m_RecordId > after && order->m_Status == OrderStatus::New) return order;
        return nullptr;
    }
};

TEST_F(LevelOneHotKeySim, ASendHotKeyWaitsForTheQuoteAndItsOrderFills)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    ASSERT_NO_FATAL_FAILURE(Install({SendKey(11001, VK_F5, 1, "(Ask)")}));
    ASSERT_TRUE(WaitFor([&] { return l1->GetDestCombo()->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    Press(l1, Qt::Key_F5);
    EXPECT_TRUE(l1->m_secondHotKeyWaiting);
    EXPECT_EQ(Global().GetCache().GetOrderMap('E')->size(), 0u);

    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 100; }, 15000))
        << broker.sim.StdErr().constData();
    EXPECT_FALSE(l1->m_secondHotKeyWaiting);
    ASSERT_EQ(cache.GetOrderMap('E')->size(), 1u);
    const COrderUpdateItem* order = cache.GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Qty, 100);
    EXPECT_EQ(order->m_Acct, "DEMO1");
    EXPECT_EQ(order->m_Dest, "NSDQ");
    EXPECT_EQ(order->m_Status, OrderStatus::Filled);
}

// "Cxl All Buy" cancels the resting buy and leaves the sell; "Cxl All" (on F7) cancels both; the session
// log names each cancel that went out, as it names a cancel sent from one order.
TEST_F(LevelOneHotKeySim, CancelAllHotKeysCancelTheirSidesAndLogEachCancel)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    ASSERT_NO_FATAL_FAILURE(Install({SendKey(11001, VK_F5, 1, "(Ask)"), SendKey(11002, VK_F6, 1, "(Bid) - .10"),
                                     SendKey(11003, VK_F4, 2, "(Ask) + .10"), SpecialHotKey(11023, VK_F8, 0, 23),
                                     SpecialHotKey(11022, VK_F7, 0, 22)}));
    ASSERT_TRUE(WaitFor([&] { return l1->GetDestCombo()->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    CBaseCache& cache = Global().GetCache();
    ModalScript script; // a question of the checks is answered as a trader who goes on
    for (int i = 0; i < 8; ++i)
        script.Then([](const Modal& m) { m.End(IDYES); });
    // Bought first, so that the resting sell is no short sale.
    Press(l1, Qt::Key_F5);
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 100; }, 15000))
        << broker.sim.StdErr().constData();
    const struct {
        const char* what;
        int key;
        bool cancelsSell;
    } cancels[] = {{"Cxl All Buy", Qt::Key_F8, false}, {"Cxl All", Qt::Key_F7, true}};
    qint32 seen = 0;
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.what);
        Press(l1, Qt::Key_F6);
        Press(l1, Qt::Key_F4);
        // The new resting buy and sell, once the server has numbered them.
        const COrderUpdateItem* buy = nullptr;
        const COrderUpdateItem* sell = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                buy = RestingOrder('B', seen);
                sell = RestingOrder('S', seen);
                return buy && sell;
            },
            10000))
            << broker.sim.StdErr().constData();
        seen = std::max(buy->m_RecordId, sell->m_RecordId);

        Press(l1, c.key);
        ASSERT_TRUE(WaitFor([&] { return buy->m_Status == OrderStatus::Canceled; }, 10000))
            << broker.sim.StdErr().constData();
        if (c.cancelsSell)
            EXPECT_TRUE(WaitFor([&] { return sell->m_Status == OrderStatus::Canceled; }, 10000));
        else
            PumpEvents(200);
        EXPECT_EQ(sell->m_Status, c.cancelsSell ? OrderStatus::Canceled : OrderStatus::New);
        const QString log = Utf16FileText(ReadFileBytes(QStringLiteral("$JuxLog.txt")));
        const auto logged = [&log](qint32 id) { return log.contains(QStringLiteral("] Cancel sent(RecID %1): ").arg(id)); };
        EXPECT_TRUE(logged(buy->m_RecordId)) << log.toStdString();
        EXPECT_EQ(logged(sell->m_RecordId), c.cancelsSell) << log.toStdString();
    }
}

TEST_F(LevelOneHotKeySim, TheAttributesDialogsDisplayQuantityReachesTheOrder)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
    l1->SetSymbolIfChanged();
    ASSERT_TRUE(WaitFor([&] { return l1->QuoteItem() && l1->QuoteItem()->m_BidPrice > 0; }, 10000));
    CDestCombo* dest = l1->GetDestCombo();
    ASSERT_TRUE(WaitFor([&] { return dest->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    // The symbol's defaults may still arrive and set the destination again: choose it until it stays chosen.
    QElapsedTimer steady;
    steady.start();
    ASSERT_TRUE(WaitFor(
        [&] {
            if (dest->GetWindowText() != QLatin1String("NSDQ")) {
                dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
                steady.restart();
            }
            return steady.elapsed() > 500;
        },
        10000));
    CBuySellCombo* side = l1->GetSideCombo();
    side->SetCurSel(side->FindStringExact(-1, QStringLiteral("BUY")));
    l1->GetQtyEdit()->SetWindowText(QStringLiteral("500"));
    l1->GetPriceCombo()->SetWindowText(QString::number(l1->QuoteItem()->m_BidPrice - 0.1, 'f', 2));
    l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));

    ModalScript script;
    bool shown = false;
    script.Then([&](const Modal& m) {
        shown = m.wnd != nullptr;
        if (!m.wnd) return m.End(IDCANCEL);
        m.wnd->GetDlgItem(OrderDialogsIds::IdcAttrDisplay)->SetWindowText(QStringLiteral("200"));
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // Any further question of the order road is a failure to report, never a wait without end.
    QString unexpected;
    script.Then([&](const Modal& m) {
        unexpected = (m.wnd ? m.wnd->GetWindowText() : QString()) + QStringLiteral(": ") + m.BoxText();
        m.End(IDCANCEL);
    });

    l1->SendMessage(WM_COMMAND, OrderEntryIds::CmdL1OrderAttributes, 0);
    EXPECT_TRUE(shown);
    // The attributes last for that one send.
    EXPECT_FALSE(Global().GetOrderChecker().m_attributesSet);
    EXPECT_EQ(Global().GetOrderChecker().m_displayQty, -2);

    const COrderUpdateItem* order = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (order = RestingOrder('B')) != nullptr; }, 10000))
        << unexpected.toStdString() << broker.sim.StdErr().constData();
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.toStdString();
    EXPECT_EQ(order->m_Qty, 500);
    EXPECT_EQ(order->m_Display, 200);
}

// The symbol typed and its quote come.
bool LoadSymbol(CLevelOneFrame* l1, const char* symbol)
{
    CSymbolCombo* combo = l1->GetSymbolCombo();
    combo->SetFocus();
    combo->SetWindowText(QLatin1String(symbol));
    l1->SetSymbolIfChanged();
    return WaitFor([&] { return l1->QuoteItem() && l1->QuoteItem()->m_AskPrice > 0 && l1->m_quoteLoaded; }, 10000);
}

TEST_F(LevelOneHotKeySim, AFreshWindowOffersTheDefaultsOfItsFirstSymbol)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // The route of every listing exchange for equities.
    auto route = MakeOwned<CListExchInfo>();
    route->m_ListExch = QStringLiteral("*");
    route->m_Inst = u'E';
    route->m_Dest = QStringLiteral("NSDQ");
    Global().GetCache().m_listExchInfo.insert_or_assign(QStringLiteral("*_E"), std::move(route));
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    PumpEvents(50);
    // The first tab stop of the tab order (the side) has the focus.
    CWnd* focus = CWnd::GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetDlgCtrlID(), l1->GetSideCombo()->GetDlgCtrlID());
    ASSERT_TRUE(LoadSymbol(l1, "IBM")) << broker.sim.StdErr().constData();
    PumpEvents(50);
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "quick");
        if (expanded) l1->SwitchView(true);
        PumpEvents(50);
        // The only account of the trader, the listing exchange's route, the flat quantity.
        EXPECT_EQ(l1->GetAccountCombo()->GetWindowText(), "DEMO1");
        EXPECT_EQ(l1->GetDestCombo()->GetWindowText(), "NSDQ");
        EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "100");
        EXPECT_FALSE(l1->GetPriceCombo()->GetWindowText().isEmpty());
        if (!expanded) continue;
        // NSDQ shows its whole size: no AON; a numeric price lets the price type open.
        EXPECT_EQ(l1->ExpandedForm()->AonBox().GetCheck(), 0);
        EXPECT_TRUE(l1->GetPriceTypeCombo()->IsWindowEnabled());
        EXPECT_EQ(l1->GetTifCombo()->GetWindowText(), "DAY");
    }
}

TEST_F(LevelOneHotKeySim, ALoadHotKeyFillsTheTicketAndKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // "Current" (F3) and a key that names no symbol (F4) both fill the window's own ticket.
    QList<CHotKeyRow> rows;
    for (const QString& symbol : {QStringLiteral("Current"), QString()}) {
        CHotKeyRow row = SpecialHotKey(11003 + int(rows.size()), VK_F3 + int(rows.size()), 0, 1); // BUY
        row.Type = CHotKeyRow::TypeOrder;
        row.NewFormat = true;
        row.Mode = CHotKeyRow::ModeDefault;
        row.Symbol = symbol;
        row.Quantity = 1000 + int(rows.size());
        row.Price = QStringLiteral("MKT");
        row.Destination = QStringLiteral("Default");
        row.Account = QStringLiteral("Default");
        row.Tif = QStringLiteral("Default");
        row.Currency = QStringLiteral("Default");
        rows.append(row);
    }
    ASSERT_TRUE(InstallHotKeyRows(rows, 2)); // load
    // The start-up's end prefills the windows once: the keys come after it. IBM's first quote
    // makes its quote item, whose subscription made again brings a second reply after the keys:
    // that reply keeps the loaded ticket.
    ASSERT_TRUE(WaitFor([] { return CWindowManager::Get()->m_bDesktopRestored; }, 10000));
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    ASSERT_TRUE(LoadSymbol(l1, "IBM")) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return l1->GetAccountCombo()->GetWindowText() == u"DEMO1"; }, 5000));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        l1->GetSideCombo()->SetCurSel(-1);
        l1->GetQtyEdit()->SetFocus();
        KeyTo(l1->GetQtyEdit()->GetWidget(), i == 0 ? Qt::Key_F3 : Qt::Key_F4);
        // A key that waits for the symbol's quote fills the ticket when the reply has come.
        WaitFor([&] { return !l1->m_hotKeyWaiting && l1->GetQtyEdit()->GetWindowText() == QString::number(1000 + i); },
                5000);

        EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), "IBM");
        EXPECT_EQ(l1->QuoteRow().m_strSymbol, "IBM");
        EXPECT_NE(l1->QuoteItem(), nullptr);
        EXPECT_EQ(l1->GetAccountCombo()->GetWindowText(), "DEMO1");
        EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "BUY");
        EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), QString::number(1000 + i));
        EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), "MKT");
        EXPECT_FALSE(l1->m_hotKeyWaiting);
    }
    // Loaded only: nothing went to the broker.
    const auto* orders = Global().GetCache().GetOrderMap('E');
    EXPECT_TRUE(!orders || orders->empty());
}

// With two accounts and no default route, a load key whose account and destination are "Default"
// keeps the ones the trader chose (nothing to put in their place), and the position line with them.
TEST_F(LevelOneHotKeySim, ALoadHotKeyWithoutDefaultsKeepsTheChosenAccountAndDestination)
{
    ASSERT_NO_FATAL_FAILURE(Start("accounts=DEMO1,DEMO2"));
    if (IsSkipped()) return;
    CHotKeyRow row = SpecialHotKey(11020, VK_F3, 0, 1); // BUY
    row.Type = CHotKeyRow::TypeOrder;
    row.NewFormat = true;
    row.Mode = CHotKeyRow::ModeDefault;
    row.Symbol = QStringLiteral("Current");
    row.Quantity = 1000;
    row.Price = QStringLiteral("MKT");
    row.Destination = row.Account = row.Tif = row.Currency = QStringLiteral("Default");
    ASSERT_TRUE(InstallHotKeyRows({row}, 2)); // load
    ASSERT_TRUE(WaitFor([] { return CWindowManager::Get()->m_bDesktopRestored; }, 10000));
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    ASSERT_TRUE(LoadSymbol(l1, "IBM")) << broker.sim.StdErr().constData();
    PumpEvents(50);
    CAcctCombo* account = l1->GetAccountCombo();
    account->SetCurSel(account->FindStringExact(-1, QStringLiteral("DEMO2")));
    CDestCombo* dest = l1->GetDestCombo();
    dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
    ASSERT_EQ(account->GetWindowText(), "DEMO2");
    ASSERT_EQ(dest->GetWindowText(), "NSDQ");
    l1->GetQtyEdit()->SetFocus();
    KeyTo(l1->GetQtyEdit()->GetWidget(), Qt::Key_F3);
    ASSERT_TRUE(WaitFor([&] { return l1->GetQtyEdit()->GetWindowText() == u"1000"; }, 5000));
    EXPECT_EQ(account->GetWindowText(), "DEMO2");
    EXPECT_EQ(dest->GetWindowText(), "NSDQ");
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "BUY");
}

// The same orders typed in English and in Chinese: the shown words differ, the broker gets the
// same codes in every field.
TEST_F(LevelOneHotKeySim, AnOrderInChineseReachesTheBrokerAsInEnglish)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    struct Typed {
        char side;
        const char* price;
        const char* tif;
        bool aon;
    };
    // The buy at the ask fills, so that the sale has a long position to sell.
    const Typed orders[] = {{'B', "(Ask)", "DAY", false}, {'B', "150", "DAY", false}, {'S', "MKT", "IOC", true}};
    QList<QStringList> sent[2];
    InEachLanguage([&](const bool chinese, const QString&) {
        // Both passes start alike: the symbol's currency is learnt again from its fills.
        Global().GetCache().m_symbolCurrencies.clear();
        CLevelOneFrame* l1 = Open();
        ASSERT_NE(l1, nullptr);
        ASSERT_TRUE(LoadSymbol(l1, "IBM")) << broker.sim.StdErr().constData();
        l1->SwitchView(true);
        PumpEvents(50);
        CLevelOneViewEx* form = l1->ExpandedForm();
        ASSERT_NE(form, nullptr);
        // The route list comes once after the login and applies the symbol's defaults: before the fields.
        ASSERT_TRUE(
            WaitFor([&] { return l1->GetDestCombo()->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
        for (const Typed& t : orders) {
            SCOPED_TRACE(std::string(1, t.side) + t.price + (chinese ? " chinese" : " english"));
            if (t.side == 'S') {
                ASSERT_TRUE(WaitFor(
                    [] { return Global().GetCache().GetPositionQty(u"DEMO1", u"IBM", 'E', false) >= 300; }, 15000));
            }
            CBuySellCombo* side = l1->GetSideCombo();
            side->SetCurSel(side->FindStringExact(-1, GetSideText(char16_t(t.side))));
            ASSERT_GE(side->GetCurSel(), 0);
            l1->GetQtyEdit()->SetWindowText(QStringLiteral("300"));
            // The price as the trader picks it from the price list: its shown word.
            const QString price = QLatin1String(t.price);
            l1->GetPriceCombo()->SetWindowText(price == u"(Ask)" ? LoadResString(IDS_WORD_ASK_PAREN) : price);
            l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));
            CDestCombo* dest = l1->GetDestCombo();
            dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
            form->SelectDestinationCurrency(); // as the destination's choice does
            // The time in force as the list shows it: the day word in the language.
            CTifCombo* tif = l1->GetTifCombo();
            const QString shownTif = QLatin1String(t.tif) == u"DAY" && chinese ? QString::fromUtf16(u"当日")
                                                                               : QString::fromLatin1(t.tif);
            tif->SetCurSel(tif->FindStringExact(-1, shownTif));
            ASSERT_GE(tif->GetCurSel(), 0);
            form->AonBox().SetCheck(t.aon ? 1 : 0);
            const auto known = [] {
                std::set<const COrderUpdateItem*> items;
                if (const auto* map = Global().GetCache().GetOrderMap('E'))
                    for (const auto& [key, item] : *map)
                        items.insert(item);
                return items;
            };
            const std::set<const COrderUpdateItem*> before = known();
            QString box;
            ModalScript script;
            script.ThenAnswer(box, IDOK);
            form->OnSend();
            ASSERT_TRUE(box.isEmpty()) << box.toStdString();
            ASSERT_TRUE(WaitFor([&] { return known().size() > before.size(); }, 10000))
                << broker.sim.StdErr().constData();
            const COrderUpdateItem* order = nullptr;
            for (const COrderUpdateItem* item : known())
                if (!before.count(item)) order = item;
            ASSERT_NE(order, nullptr);
            sent[chinese].append({QString(QChar(char16_t(order->m_Side))), QString::number(order->m_Qty), order->m_Sym,
                                  QString::number(order->m_PriceType), QString::number(order->m_LmtPrice, 'f', 4),
                                  QString(QChar(char16_t(order->m_Tif))), order->m_ExecInst, order->m_Dest,
                                  order->m_Acct, order->m_Currency, order->m_CommName});
        }
        l1->CloseWithoutSaving();
        PumpEvents(20);
    });
    if (HasFatalFailure()) return;
    ASSERT_EQ(sent[0].size(), 3);
    ASSERT_EQ(sent[1].size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[0][i].join(u'|').toStdString(), sent[1][i].join(u'|').toStdString()) << i;
        EXPECT_EQ(sent[0][i][0], QString(QChar(QLatin1Char(orders[i].side)))) << i;
    }
    EXPECT_EQ(sent[0][2][6], "G"); // all or none
}

} // namespace
