// An order sent from the Level II window is the same on the wire whatever language the window
// shows: every order field of the ticket and of a hot key, chosen from the window's own lists in
// English and in Chinese, gives byte-identical orders.
#include <QByteArray>
#include <QWidget>
#include <utility>
#include <gtest/gtest.h>

#include "L2TradeTestUtil.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/BaseCombo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/HotKeyTable.h"
#include "core/trading/SwRow.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2BarsIds.h"

namespace {

// The orders as they would leave for the server: their encoded bytes.
class L2WireCapture : public IOrderSendSink {
public:
    L2WireCapture() { Global().GetOrderChecker().SetSendSink(this); }
    ~L2WireCapture() override { Global().GetOrderChecker().SetSendSink(nullptr); }
    bool Send(COrderMsg& msg) override
    {
        // The order's own number counts the orders of the session: not the window's to choose.
        const QString number = std::exchange(msg.m_TempId, QString());
        QByteArray bytes;
        msg.Encode(bytes);
        msg.m_TempId = number;
        sent.append(bytes);
        priceTypes.append(msg.m_PriceType);
        orderFlags.append(int(msg.m_OrderFlags));
        parents.append(msg.m_ParentRecordId);
        users.append(msg.m_User);
        return true;
    }
    QList<QByteArray> sent;
    QList<int> priceTypes;
    QList<int> orderFlags;
    QList<int> parents;
    QStringList users;
};

// One ticket order: the side code, the price field (a code of the price list or a number), the
// time-in-force field (a TIF or a stop word of the list), the preference (a stop's second price).
struct L2TicketCase {
    char side;
    ComboWord price; // id 0: the English text is the field's text as typed
    ComboWord tif;
    const char* pref;
    int priceType;      // what the checker must make of it
    const char* offset; // typed behind the price word
};

class L2OrderLanguageTest : public L2TradeWindowTest {
protected:
    void SetUp() override
    {
        L2TradeWindowTest::SetUp();
        manager = std::make_unique<CWindowManager>(Global()); // the order road of the window
        auto record = std::make_unique<CQuoteInfo>();
        record->m_Symbol = QStringLiteral("IBM");
        record->m_LastPrice = record->m_BidPrice = 101.2;
        record->m_AskPrice = 101.3;
        record->m_ClosePrice = record->m_OpenPrice = 100;
        record->m_BidSize = record->m_AskSize = 500;
        view->QuoteRow()->m_pQuote = Global().GetCache().AddQuoteInfo(QStringLiteral("IBM@*"), std::move(record));
    }
    void TearDown() override
    {
        LoadTestLanguage(false);
        ClearHotKeyTable();
        if (view) view->QuoteRow()->m_pQuote = nullptr;
        L2TradeWindowTest::TearDown();
        manager.reset();
    }
    // Every case sent from the ticket in one language; the bytes of each.
    QList<QByteArray> SendTicketOrders(bool chinese, const std::vector<L2TicketCase>& cases, QList<int>& types)
    {
        EXPECT_TRUE(LoadTestLanguage(chinese));
        settings.m_OrderConfirm = false;
        Ticket().FillDestinations(QString());
        Ticket().FillPriceList();
        Ticket().FillTifs();
        // What the trader reads is in the language shown; the wire keeps the code.
        EXPECT_EQ(Ticket().m_tif.FindStringExact(-1, QStringLiteral("DAY")) < 0, chinese);
        L2WireCapture capture;
        for (const L2TicketCase& c : cases) {
            Ticket().m_qty.SetWindowText(QStringLiteral("300"));
            Ticket().m_dest.SetCurSel(Ticket().m_dest.FindStringExact(-1, QStringLiteral("ARCA")));
            const int tif = Ticket().m_tif.FindStringExact(-1, ComboWordText(c.tif));
            EXPECT_GE(tif, 0) << c.tif.english << " is not in the list";
            Ticket().m_tif.SetCurSel(tif);
            Ticket().m_pref.SetWindowText(QLatin1String(c.pref));
            Ticket().m_price.SetWindowText(ComboWordText(c.price) + QLatin1String(c.offset));
            Ticket().m_account.SetWindowText(QStringLiteral("ACC1"));
            EXPECT_EQ(Ticket().m_account.GetWindowText(), "ACC1");
            QString box;
            ModalScript script;
            script.Then([&](const Modal& m) {
                box = m.BoxText();
                if (box.isEmpty() && m.widget)
                    for (QWidget* w : m.widget->findChildren<QWidget*>())
                        box += w->property("text").toString() + u'|';
                m.End(IDOK);
            });
            const bool sent = view->SendOrderFromBar(GetSideText(char16_t(c.side)));
            EXPECT_TRUE(sent) << c.price.english << ' ' << c.tif.english << (chinese ? " Chinese: " : " English: ")
                              << box.toStdString();
            if (!sent) capture.sent.append(QByteArray());
        }
        types = capture.priceTypes;
        return capture.sent;
    }

    std::unique_ptr<CWindowManager> manager;
};

TEST_F(L2OrderLanguageTest, TicketOrdersAreTheSameInEnglishAndChinese)
{
    using namespace ComboWords;
    const quint32 features = Global().m_stationCfg.m_features[0];
    const quint32 loginFlags = Global().m_loginReplyFlags;
    Global().m_stationCfg.m_features[0] |= 0x100 | 0x10000; // server and trailing stops
    Global().m_loginReplyFlags |= 0x1;
    const ComboWord day = Day, ioc{0, "IOC"}, number{0, "101.25"};
    // Sides the fixture's trader may send without a position: buys and shorts.
    const std::vector<L2TicketCase> cases = {
        {'B', number, day, "", 5, ""},      {'B', number, ioc, "", 5, ""},  {'T', number, day, "", 5, ""},
        {'B', Mkt, day, "", 1, ""},         {'T', Mkt, ioc, "", 1, ""},     {'B', Peg, day, "", 14, ""},
        {'B', number, Stp, "", 7, ""},      {'B', number, SStp, "", 7, ""}, {'B', number, Stp, "101.5", 8, ""},
        {'B', number, TStp, "0.05", 1, ""}, {'B', Ask, day, "", 5, ""},     {'B', Bid, day, "", 5, "+0.05"},
        {'T', Bid, ioc, "", 5, "-0.1"},
    };
    QList<int> englishTypes, chineseTypes;
    const QList<QByteArray> english = SendTicketOrders(false, cases, englishTypes);
    const QList<QByteArray> chinese = SendTicketOrders(true, cases, chineseTypes);
    ASSERT_EQ(english.size(), int(cases.size()));
    ASSERT_EQ(chinese.size(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(english[int(i)].isEmpty()) << i;
        EXPECT_EQ(english[int(i)], chinese[int(i)]) << cases[i].price.english << ' ' << cases[i].tif.english;
        EXPECT_EQ(englishTypes.value(int(i)), cases[i].priceType)
            << cases[i].price.english << ' ' << cases[i].tif.english;
    }
    Global().m_stationCfg.m_features[0] = features;
    Global().m_loginReplyFlags = loginFlags;
}

// The ticket's fields as a test fills them: an order of 300 IBM at 101.25 for the day on ARCA.
void L2FillTicket(COrderEntryDlgBar& ticket)
{
    ticket.FillDestinations(QString());
    ticket.FillTifs();
    ticket.m_qty.SetWindowText(QStringLiteral("300"));
    ticket.m_dest.SetCurSel(ticket.m_dest.FindStringExact(-1, QStringLiteral("ARCA")));
    ticket.m_tif.SetCurSel(ticket.m_tif.FindStringExact(-1, ComboWordText(ComboWords::Day)));
    ticket.m_price.SetWindowText(QStringLiteral("101.25"));
    ticket.m_account.SetWindowText(QStringLiteral("ACC1"));
}

// The Canadian bar's user and marks go with a ticket order while the bar is shown, and only then.
TEST_F(L2OrderLanguageTest, TheCanadianBarsFieldsReachTheOrder)
{
    settings.m_OrderConfirm = false;
    // A limit order: the marks need no right to send trailing stops.
    const quint32 features = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] &= ~0x10000u;
    CL2CanadianBar& canadian = l2->CanadianBar();
    ASSERT_TRUE(canadian.IsCreated());
    struct {
        bool shown;
        const char* user;
        bool insider, significant;
        int flags;
        const char* sentUser;
    } cases[] = {
        {true, "JSMITH", true, false, 0x10000, "JSMITH"},
        {true, "", false, true, 0x20000, ""},
        {true, "AB", true, true, 0x30000, "AB"},
        {false, "JSMITH", true, true, 0, ""},
    };
    for (const auto& c : cases) {
        L2WireCapture capture;
        l2->m_bShowCanadianBar = c.shown;
        canadian.GetDlgItem(L2BarsIds::IdcL2CanUser)->SetWindowText(QLatin1String(c.user));
        canadian.GetDlgItemAs<CButton>(L2BarsIds::IdcL2CanInsider)->SetCheck(c.insider ? BST_CHECKED : BST_UNCHECKED);
        canadian.GetDlgItemAs<CButton>(L2BarsIds::IdcL2CanSignificant)
            ->SetCheck(c.significant ? BST_CHECKED : BST_UNCHECKED);
        L2FillTicket(Ticket());
        ASSERT_TRUE(view->SendOrderFromBar(GetSideText(u'B'))) << c.user;
        ASSERT_EQ(capture.sent.size(), 1);
        EXPECT_EQ(capture.orderFlags[0] & 0x30000, c.flags) << c.user;
        EXPECT_EQ(capture.users[0], QLatin1String(c.sentUser));
    }
    l2->m_bShowCanadianBar = false;
    Global().m_stationCfg.m_features[0] = features;
}

// In desk mode a hot-key order is a child of the selected desk order like a ticket order, and is
// stopped with the same warnings.
TEST_F(L2OrderLanguageTest, HotKeyOrdersWorkInDeskMode)
{
    settings.m_OrderConfirm = false;
    L2FillTicket(Ticket());
    CHotKeyRow row = SpecialHotKey(12009, VK_F9, 0, 1);
    row.Type = CHotKeyRow::TypeOrder;
    row.Symbol = QStringLiteral("Current");
    row.Tif = QStringLiteral("DAY");
    row.Currency = QStringLiteral("Current");
    row.Preference = QStringLiteral("Current");
    row.Action = 1; // buy
    row.Quantity = 100;
    row.Price = QStringLiteral("101.25");
    row.Account = QStringLiteral("ACC1");
    row.Destination = QStringLiteral("ARCA");
    ASSERT_TRUE(InstallHotKeyRows({row}));

    COrderUpdateItem desk;
    desk.m_Sym = QStringLiteral("IBM");
    desk.m_Side = 'B';
    desk.m_RecordId = 77;
    COrderUpdateItem other = desk;
    other.m_Side = 'S';
    l2->m_bDeskAttached = true;
    struct {
        const COrderUpdateItem* desk;
        const char* message; // empty: sent as the desk order's child
    } cases[] = {
        {nullptr, "No desk order is currently selected."},
        {&other, "Side does not match currently selected desk order."},
        {&desk, ""},
    };
    for (const auto& c : cases) {
        l2->m_pDeskOrder = c.desk;
        L2WireCapture capture;
        QString box;
        ModalScript script;
        script.ThenAnswer(box, IDOK);
        view->OnHotKeyOrderCommand(12009);
        EXPECT_EQ(box, QLatin1String(c.message));
        if (*c.message) {
            EXPECT_TRUE(capture.sent.isEmpty()) << c.message;
            continue;
        }
        ASSERT_EQ(capture.sent.size(), 1);
        EXPECT_EQ(capture.parents[0], 77);
        EXPECT_TRUE(capture.orderFlags[0] & 0x1000000);
    }
    l2->m_pDeskOrder = nullptr;
    l2->m_bDeskAttached = false;
}

} // namespace
