// The words a trader picks in the order windows (price words, stop types, times in force) reach
// orvix-sim's order as what they mean, in English and in Chinese: Level I's quick and expanded forms,
// its hot key, Mini order entry and Level II's ticket for a new order, the Trading Monitor's change
// dialog for a resting one.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "common/WindowFrames.h"
#include "controls/EditCombos.h"
#include "controls/JuxButton.h"
#include "controls/ListCombos.h"
#include "controls/PriceEdit.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ModalLoop.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "windows/monitor/MonitorDlgsIds.h"
#include "windows/orderentry/CardedTeFrame.h"
#include "windows/orderentry/CardedTeIds.h"
#include "windows/orderentry/CardedTeView.h"
#include "windows/orderentry/LoeFrame.h"
#include "windows/orderentry/LoeView.h"
#include "windows/monitor/TmChangeDlg.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TradingMonitorFrame.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/MiniOeView.h"
#include "windows/orderentry/OrderEntryIds.h"

// Drives the order windows against the sim and compares the orders it reports with what each
// picked word means. A case notes NewestId, fills the window with words of the loaded language,
// sends by key, button or view call, waits in NewOrderAfter for a higher record id and hands the
// result to Check. The id must be noted before the send, or a quick report would be missed. The
// tables hold resource ids, so texts are looked up after each language switch and windows are
// opened anew. Message boxes are caught by a hook, while YesHost answers questions and keeps
// refusals for the failure text.
void RegisterWindowFamilies(CBaseApp& app);

namespace orderwords {

// Compared exactly, so it must be a value no case expects. 0 would not do, since a market order is
// expected to have a limit and a stop of 0.
constexpr double kAny = -12345; // a field the case does not look at

// What a case expects of the sim's order.
struct Expected {
    // The one field that is compared in every case; the defaults of the others switch their checks
    // off. {PriceTypes::Lmt, 1.25, 0} therefore checks the type, the limit and the stop, but
    // neither the time in force nor a flag.
    int priceType;
    double limit = kAny;
    double stop = kAny;
    char tif = 0;        // 0: not looked at
    quint32 flags = 0;   // OrderFlags bits that must be set
    quint32 noFlags = 0; // ... and those that must not
    double trailAmt = kAny;
};

// A price word of the price lists, typed or picked as shown.
struct PriceWordCase {
    unsigned id;
    Expected expected;
};
// These words carry no price of their own, so limit and stop are expected as 0; for the pegged
// order the limit is left unchecked.
const PriceWordCase kPriceWords[] = {
    {IDS_PRICE_MKT, {PriceTypes::Mkt, 0, 0}}, {IDS_PRICE_MKT_CLO, {PriceTypes::MktClo, 0, 0}},
    {IDS_PRICE_CLO, {PriceTypes::Clo, 0, 0}}, {IDS_PRICE_PEG, {PriceTypes::Pegged, kAny, 0}},
    {IDS_PRICE_MTL, {PriceTypes::Mtl, 0, 0}},
};

// An order type of the type lists with the price and the second price typed: a buy stop above the
// market, a limit below it (neither fills at the sim).
struct StopCase {
    unsigned id; // 0: the list's "None"
    const char* price;
    const char* second;
    Expected expected;
};
// For the stop limits the first price is the stop and the second the limit: "300" and "100" must
// arrive as stop 300 and limit 100. IDS_WORD_STP and IDS_WORD_S_STP give the same price type and
// differ in bit 0x4, which the first forbids and the second demands. The trailing stop arrives as
// a market order with bit 0x20000 and 0.25 as its trailing amount; its second price is not
// checked.
const StopCase kStops[] = {
    {IDS_WORD_STP, "300", "0", {PriceTypes::LmtStp, 0, 300, 0, 0, 0x4}},
    {IDS_PRICE_STP_LMT, "300", "100", {PriceTypes::LmtStpLmt, 100, 300, 0, 0, 0x4}},
    {IDS_WORD_S_STP, "300", "0", {PriceTypes::LmtStp, 0, 300, 0, 0x4}},
    {IDS_PRICE_S_STP_LMT, "300", "100", {PriceTypes::LmtStpLmt, 100, 300, 0, 0x4}},
    {IDS_PRICE_T_STP, "0.25", "0.05", {PriceTypes::Mkt, 0, 0, 0, 0x20000, 0, 0.25}},
    {IDS_PRICE_CLO, "1.5", "0", {PriceTypes::LmtClo, 1.5, 0}},
    {0, "1.25", "0", {PriceTypes::Lmt, 1.25, 0}},
};

// The times in force of the lists as shown (the day order's word in the language).
struct TifCase {
    const char* code;
    char tif;
};
// The code is the text looked up in the lists, except for DAY, which TifShown translates; the
// letter is what the sim's order must carry.
const TifCase kTifs[] = {{"DAY", 'D'}, {"GTC", 'G'}, {"IOC", 'I'}};

// GTC and IOC are returned unchanged in both languages, so only the day order depends on the
// language loaded at the time of the call.
QString TifShown(const char* code)
{
    const QString c = QLatin1String(code);
    return c == u"DAY" ? LoadResString(IDS_WORD_DAY) : c;
}

// The window host of the run: every question of the order road answered Yes (a quote the sim has
// not streamed yet), the refusals kept.
class YesHost : public CAppWindowHost {
public:
    bool AskYesNo(const QString& text, int) override
    {
        asked << text;
        return true;
    }
    void ShowReportModeless(CDataSocket*, CRegBase*, const CReportNotice& notice) override
    {
        // Nothing empties this list between cases, so the text of a failure can also show refusals
        // from earlier cases of the same test.
        reports << notice.heading + QStringLiteral(" | ") + notice.text;
    }
    QStringList asked, reports;
};

// The tests call Start themselves, because one of them needs other account words and each must be
// able to leave when the sim is skipped.
class OrderWordsSim : public SimAppTest {
protected:
    void Start(const QByteArray& words = "accounts=DEMO1")
    {
        RegisterWindowFamilies(app);
        // With a quote rate of 0, a bid or ask read from the window before a send can be compared
        // exactly with the limit of the order that comes back; a moving quote would upset that.
        ASSERT_NO_FATAL_FAILURE(StartDemo(words, {"--quote-rate", "0"}, &yesHost));
        // A skip in StartDemo leaves that function only. Without this line the waits below would
        // run with no sim behind them; the tests repeat the check after Start for the same reason.
        if (IsSkipped()) return;
        CBaseCache& cache = Global().GetCache();
        ASSERT_TRUE(WaitFor([&] { return cache.FindAccount(u"DEMO1") != nullptr; }, 10000));
        // The list of existing orders must be in before a test notes NewestId, or an older order
        // arriving late could be taken for the one just sent.
        ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_orderListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
        ASSERT_TRUE(WaitStartedUp());
        // Server stops, trailing stops, GTC, closing orders and the order change.
        Global().m_stationCfg.m_features[0] |= 0x100u | 0x10000u | 0x20u;
        // The bits are added with OR, so whatever start-up has set in these fields stays.
        Global().m_loginReplyFlags |= 0x1;
        Global().m_stationCfg.m_features[2] |= 0x40000u;
        Global().m_stationCfg.m_features[3] |= 0x40000000u;
        // With the confirmation off, a send goes out without a dialog between the key and the
        // order.
        Global().m_pSettingsStore->m_OrderConfirm = false;
        // After a send the windows keep the symbol.
        Global().m_pSettingsStore->m_L1AfterAction = 1;
        Global().m_pSettingsStore->m_L2AfterAction = 1;
    }
    // The newest order the sim has reported, or null.
    static const COrderUpdateItem* Newest()
    {
        // Goes through the whole map, as its order by key need not be the order of the record ids.
        // Entries without a positive id are passed over: of the ids 0, 7 and 9 the order with 9 is
        // returned. The pointer refers to the cache's own item, so callers copy what they need for
        // later.
        const COrderUpdateItem* newest = nullptr;
        if (const auto* map = Global().GetCache().GetOrderMap('E'))
            for (const auto& [key, order] : *map)
                if (order->m_RecordId > 0 && (!newest || order->m_RecordId > newest->m_RecordId)) newest = order;
        return newest;
    }
    static qint32 NewestId()
    {
        // Gives 0 when there is no order yet, which lets the first order of a run count as new,
        // since reported ids are above 0.
        const COrderUpdateItem* o = Newest();
        return o ? o->m_RecordId : 0;
    }
    // Waits for the sim's report of a new order after before: null when none came.
    static const COrderUpdateItem* NewOrderAfter(qint32 before)
    {
        // With before at 7, a report numbered 8 ends the wait. Were two orders sent in between,
        // the one with the higher id would be returned, so a case sends one order at a time.
        if (!WaitFor([&] { return NewestId() > before; }, 10000)) return nullptr;
        return Newest();
    }
    void Check(const COrderUpdateItem* o, const Expected& e)
    {
        // The assertion leaves Check only, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
        // stop the test as well. The refusals and the sim's error output are printed because a
        // missing order has no fields to show.
        ASSERT_NE(o, nullptr) << Reports().toStdString() << broker.sim.StdErr().constData();
        EXPECT_EQ(o->m_PriceType, e.priceType);
        if (e.limit != kAny) {
            EXPECT_DOUBLE_EQ(o->m_LmtPrice, e.limit);
        }
        if (e.stop != kAny) {
            EXPECT_DOUBLE_EQ(o->m_StpPrice, e.stop);
        }
        if (e.tif) {
            EXPECT_EQ(o->m_Tif, e.tif);
        }
        // All bits of flags must be present and no bit of noFlags may be. With both at 0 the two
        // lines compare 0 with 0 and pass, so a case without flags needs no special value.
        EXPECT_EQ(quint32(o->m_OrderFlags) & e.flags, e.flags);
        EXPECT_EQ(quint32(o->m_OrderFlags) & e.noFlags, 0u);
        if (e.trailAmt != kAny) {
            EXPECT_DOUBLE_EQ(o->m_TrailAmt, e.trailAmt);
        }
    }
    static bool Matches(const COrderUpdateItem* o, const Expected& e)
    {
        // The silent counterpart of Check, used as a condition to wait for. It compares type,
        // limit, stop and time in force but not the flags or the trailing amount, and a null order
        // does not match.
        return o && o->m_PriceType == e.priceType && (e.limit == kAny || o->m_LmtPrice == e.limit) &&
               (e.stop == kAny || o->m_StpPrice == e.stop) && (!e.tif || o->m_Tif == e.tif);
    }
    QString Reports() const { return yesHost.reports.join(u'\n'); }
    // Picks the word in the list of the combo, or types it where the list has none.
    static void Pick(CComboBox& combo, const QString& word)
    {
        // The search starts at the top of the list and gives -1 when the word is missing; setting
        // that as the selection would not enter the word, hence the typed text.
        const int i = combo.FindStringExact(-1, word);
        if (i >= 0)
            combo.SetCurSel(i);
        else
            combo.SetWindowText(word);
    }
    static void Enter(CWnd* control)
    {
        KeyOnWidget(control->GetWidget(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
    // Level I opened (expanded or not) on IBM for DEMO1 and NSDQ, buying 100.
    CLevelOneFrame* OpenLevelOne(bool expanded)
    {
        Global().OpenLevelOneWindow(false);
        CLevelOneFrame* l1 = nullptr;
        for (CLevelOneFrame* f : OpenFrames<CLevelOneFrame>())
            l1 = f;
        if (!l1) return nullptr;
        if (expanded) {
            l1->SendMessage(WM_COMMAND, OrderEntryIds::IdcL1Expanded, 0);
            PumpEvents(20);
            if (!l1->ExpandedForm()) return nullptr;
            // The expanded form has its own lists for time in force and order type; they are
            // filled here because the tests look their words up by exact text.
            l1->FillTifCombo();
            l1->FillPriceTypeCombo();
        }
        CDestCombo* dest = l1->GetDestCombo();
        // The destinations may arrive after the window has opened, and selecting NSDQ before it is
        // listed would find nothing.
        if (!WaitFor([&] { return dest->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000)) return nullptr;
        CSymbolCombo* symbol = l1->GetSymbolCombo();
        symbol->SetFocus();
        symbol->SetWindowText(QStringLiteral("IBM"));
        Enter(symbol->GetEditWnd());
        // The remaining fields are set once the symbol's quote is there, so that anything the
        // window fills in for a new symbol comes before them and cannot replace them.
        if (!WaitFor([&] { return l1->QuoteItem() && l1->QuoteItem()->m_AskPrice > 0; }, 10000)) return nullptr;
        PumpEvents(20);
        CBuySellCombo* side = l1->GetSideCombo();
        side->SetCurSel(side->FindStringExact(-1, LoadResString(IDS_SIDE_BUY)));
        l1->GetQtyEdit()->SetWindowText(QStringLiteral("100"));
        l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));
        dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
        return l1;
    }
    static void PickBuy(CLevelOneFrame* l1)
    {
        // Called again before each send, so that a case does not depend on which side and quantity
        // the window kept from the last one.
        CBuySellCombo* side = l1->GetSideCombo();
        side->SetCurSel(side->FindStringExact(-1, LoadResString(IDS_SIDE_BUY)));
        l1->GetQtyEdit()->SetWindowText(QStringLiteral("100"));
    }
    static void SendLevelOne(CLevelOneFrame* l1)
    {
        l1->GetSendButton()->SetFocus();
        Enter(l1->GetSendButton());
    }
    static void CloseAll()
    {
        // Covers Level I, Mini and the Trading Monitor. The tests of Level II, List Order Entry
        // and Carded Trade Entry close their own windows.
        for (CLevelOneFrame* f : OpenFrames<CLevelOneFrame>())
            f->SendMessage(WM_CLOSE);
        for (CMiniOeFrame* f : OpenFrames<CMiniOeFrame>())
            f->SendMessage(WM_CLOSE);
        for (CTradingMonitorFrame* f : OpenFrames<CTradingMonitorFrame>())
            f->SendMessage(WM_CLOSE);
        PumpEvents(50);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion may not reach its own clearing, and its F10 key
        // would then still be installed for the next test.
        ClearHotKeyTable();
        SimAppTest::TearDown();
    }
    YesHost yesHost;
};

const char* LanguageName(bool chinese)
{
    return chinese ? "Chinese" : "English";
}

TEST_F(OrderWordsSim, LevelOneAndMiniSendEachPriceWordAsPicked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Runs on every way out, including a failed assertion in the Chinese pass, so later tests find
    // English again.
    ScopeExit english([] { LoadTestLanguage(false); });
    // Declared before the hook, which writes into it by reference, so it is destroyed after the
    // hook is gone.
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(LanguageName(chinese));
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CloseAll();

        // Level I's quick form: the word picked from the price list (typed where the list has none).
        CLevelOneFrame* l1 = OpenLevelOne(false);
        ASSERT_NE(l1, nullptr) << broker.sim.StdErr().constData();
        for (const PriceWordCase& c : kPriceWords) {
            const QString word = LoadResString(c.id);
            SCOPED_TRACE("Level I " + word.toStdString());
            Pick(l1->GetPriceCombo()->GetCombo(), word);
            // Checked before sending, so that a word the field did not take is told apart from one
            // that was sent as the wrong price type.
            ASSERT_EQ(l1->GetPriceCombo()->GetWindowText(), word);
            PickBuy(l1);
            const qint32 before = NewestId();
            SendLevelOne(l1);
            ASSERT_NO_FATAL_FAILURE(Check(NewOrderAfter(before), c.expected));
            // An order can arrive and a message still have been shown, so both are checked. The
            // text after the expectation is evaluated on failure only, when front() has an
            // element.
            EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
            boxes.clear();
        }

        // A sell with the price left empty takes the window's default sell price (the bid), not 0.
        {
            SCOPED_TRACE("Level I sell at the default price");
            l1->m_PriceDef = true;
            l1->m_SellPrice = LoadResString(IDS_WORD_BID_PAREN);
            // With no increment the limit must equal the bid itself, which is what the check below
            // compares.
            l1->m_SellInc = 0;
            CBuySellCombo* side = l1->GetSideCombo();
            side->SetCurSel(side->FindStringExact(-1, LoadResString(IDS_SIDE_SELL)));
            l1->GetQtyEdit()->SetWindowText(QStringLiteral("100"));
            l1->GetPriceCombo()->SetWindowText(QString());
            const double bid = l1->QuoteItem()->m_BidPrice;
            const qint32 before = NewestId();
            SendLevelOne(l1);
            ASSERT_NO_FATAL_FAILURE(Check(NewOrderAfter(before), {PriceTypes::Lmt, bid, 0}));
            // With a bid of 0 the check above could not tell the default price from an order sent
            // at 0.
            EXPECT_GT(bid, 0);
            EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
            boxes.clear();
        }

        // Level I's hot key: its stored price is the word's code, as the hot-key file keeps it.
        CHotKeyRow stored = SpecialHotKey(11902, VK_F10, 0, 1); // BUY
        stored.Type = CHotKeyRow::TypeOrder;
        stored.Mode = CHotKeyRow::ModeLoadAndGo;
        stored.Symbol = QStringLiteral("Current");
        stored.Quantity = 100;
        // This is the code and not the shown word, so the same row is installed in both passes and
        // must give a market-on-close order in Chinese as well.
        stored.Price = QStringLiteral("MKT CLO");
        stored.Tif = QStringLiteral("DAY");
        stored.Destination = QStringLiteral("NSDQ");
        stored.Account = QStringLiteral("DEMO1");
        ASSERT_TRUE(InstallHotKeyRows({stored}));
        {
            SCOPED_TRACE("Level I hot key of a stored MKT CLO");
            const qint32 before = NewestId();
            l1->GetSymbolCombo()->SetFocus();
            KeyTo(l1->GetWidget()->window(), Qt::Key_F10);
            ASSERT_NO_FATAL_FAILURE(Check(NewOrderAfter(before), {PriceTypes::MktClo, 0, 0, 'D'}));
        }
        // Cleared before Mini order entry is opened, so that the stored key plays no part in the
        // cases that follow.
        ClearHotKeyTable();

        // Mini order entry: the word typed in its price field.
        Global().OpenMiniOeWindow();
        CMiniOeFrame* mini = FirstOpenFrame<CMiniOeFrame>();
        ASSERT_NE(mini, nullptr);
        CMiniOeView* view = mini->View();
        view->SymbolField().SetFocus();
        view->SymbolField().SetWindowText(QStringLiteral("IBM"));
        Enter(&view->SymbolField());
        ASSERT_TRUE(WaitFor([&] { return view->QuoteItem() && view->QuoteItem()->m_AskPrice > 0; }, 10000))
            << broker.sim.StdErr().constData();
        for (const PriceWordCase& c : kPriceWords) {
            const QString word = LoadResString(c.id);
            SCOPED_TRACE("Mini " + word.toStdString());
            // All fields are filled again for each word, so a case does not rest on what the
            // window kept after the last send.
            view->AccountField().SetWindowText(QStringLiteral("DEMO1"));
            view->DestField().SetWindowText(QStringLiteral("NSDQ"));
            view->SideField().SetWindowText(LoadResString(IDS_SHORT_SIDE_B));
            view->QtyField().SetWindowText(QStringLiteral("100"));
            view->PriceField().SetWindowText(word);
            const qint32 before = NewestId();
            view->PriceField().SetFocus();
            // Control is given both in the key-state table and in the Qt event, so code that reads
            // either one sees it held. It is released at once, or later keys of the test would
            // still count as pressed with Control.
            Keys::SetKeyDown(VK_CONTROL, true);
            KeyOnWidget(view->PriceField().GetWidget(), Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
            Keys::SetKeyDown(VK_CONTROL, false);
            ASSERT_NO_FATAL_FAILURE(Check(NewOrderAfter(before), c.expected));
            EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
            boxes.clear();
        }
    }
}

// A hot key written by a session of one language (an older file keeps its price references as shown)
// runs in a session of the other: its price and stop references are taken from the quote.
TEST_F(OrderWordsSim, AHotKeySavedInOneLanguageRunsInTheOther)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    struct Case {
        unsigned price, stop; // the references of the price and the stop price fields; stop 0: none
        int type;             // the key's order type (3: STP LMT)
        int priceType;
    };
    // The last case has two references: the bid goes into the price field and the ask into the
    // stop price field. As a stop limit it must arrive with the bid as its stop and the ask as its
    // limit.
    const Case cases[] = {{IDS_WORD_BID_PAREN, 0, 0, PriceTypes::Lmt},
                          {IDS_WORD_ASK_PAREN, 0, 0, PriceTypes::Lmt},
                          {IDS_WORD_LAST_PAREN, 0, 0, PriceTypes::Lmt},
                          {IDS_WORD_BID_PAREN, IDS_WORD_ASK_PAREN, 3, PriceTypes::LmtStpLmt}};
    for (bool savedChinese : {false, true}) {
        SCOPED_TRACE(std::string("saved in ") + LanguageName(savedChinese));
        for (const Case& c : cases) {
            ASSERT_TRUE(LoadTestLanguage(savedChinese));
            // The words are read while the saving language is loaded and kept as plain strings.
            // The other language is loaded before the window opens, so the window never showed
            // these words itself.
            const QString price = LoadResString(c.price), stop = c.stop ? LoadResString(c.stop) : QString();
            ASSERT_TRUE(LoadTestLanguage(!savedChinese));
            SCOPED_TRACE((price + u' ' + stop).toStdString());
            CloseAll();
            CLevelOneFrame* l1 = OpenLevelOne(false);
            ASSERT_NE(l1, nullptr) << broker.sim.StdErr().constData();
            CHotKeyRow stored = SpecialHotKey(11902, VK_F10, 0, 1); // BUY
            stored.Type = CHotKeyRow::TypeOrder;
            stored.Mode = CHotKeyRow::ModeLoadAndGo;
            stored.Symbol = QStringLiteral("Current");
            stored.Quantity = 100;
            stored.Price = price;
            stored.StopPrice = stop;
            stored.PriceType = c.type;
            stored.Tif = QStringLiteral("DAY");
            stored.Destination = QStringLiteral("NSDQ");
            stored.Account = QStringLiteral("DEMO1");
            ASSERT_TRUE(InstallHotKeyRows({stored}));
            const auto* q = l1->QuoteItem();
            ASSERT_NE(q, nullptr);
            // An id other than the bid's or the ask's gives the last price, so a new reference in
            // the table needs its own branch here.
            auto quoted = [&](unsigned id) {
                return id == IDS_WORD_BID_PAREN ? q->m_BidPrice
                       : id == IDS_WORD_ASK_PAREN ? q->m_AskPrice
                                                  : q->m_LastPrice;
            };
            // A stop-limit key's price is its stop, its second price the limit.
            const double limit = c.stop ? quoted(c.stop) : quoted(c.price), stopAt = c.stop ? quoted(c.price) : 0;
            // A reference without a price would give 0, and an order sent at 0 because the word
            // was not understood would then pass.
            EXPECT_GT(limit, 0);
            const qint32 before = NewestId();
            l1->GetSymbolCombo()->SetFocus();
            KeyTo(l1->GetWidget()->window(), Qt::Key_F10);
            const COrderUpdateItem* sent = NewOrderAfter(before);
            // Looked at before the order is checked: a missing order ends the test there, and the
            // message that explains it would not be printed.
            EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
            boxes.clear();
            ASSERT_NO_FATAL_FAILURE(Check(sent, {c.priceType, limit, stopAt, 'D'}));
            ClearHotKeyTable();
        }
    }
}

// A key whose symbol, account, destination, time in force and currency are "Default" or "Current" and
// whose price is the price field's "(Current)" plus an offset, saved in either language, sends in the
// other the order a key written with the codes sends: the window's account and destination, never the
// shown word.
TEST_F(OrderWordsSim, AHotKeysDefaultAndCurrentWordsRunInEitherLanguage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    // The words as stored: as codes, or as the saving language shows them.
    const auto key = [](const QString& def, const QString& cur, const QString& curPrice) {
        // Account, destination, time in force and currency all take the same default word, and the
        // offset of -0.01 puts the limit one cent below the price the field shows.
        CHotKeyRow k = SpecialHotKey(11902, VK_F10, 0, 1); // BUY
        k.Type = CHotKeyRow::TypeOrder;
        k.Mode = CHotKeyRow::ModeLoadAndGo;
        k.Quantity = 100;
        k.Symbol = cur;
        k.Price = curPrice;
        k.PriceOffset = -0.01;
        k.Account = k.Destination = k.Tif = k.Currency = def;
        return k;
    };
    // Sends the key from a Level I showing IBM (its price field prefilled): the order the sim reports.
    const auto run = [&](const CHotKeyRow& k, bool chinese) -> const COrderUpdateItem* {
        // Gives null if the language, the window or the key could not be set up, as well as when
        // no order came; the callers print the first message box or the refusals.
        if (!LoadTestLanguage(chinese)) return nullptr;
        CloseAll();
        CLevelOneFrame* l1 = OpenLevelOne(false);
        if (!l1) return nullptr;
        if (!InstallHotKeyRows({k})) return nullptr;
        const qint32 before = NewestId();
        l1->GetSymbolCombo()->SetFocus();
        KeyTo(l1->GetWidget()->window(), Qt::Key_F10);
        const COrderUpdateItem* sent = NewOrderAfter(before);
        // The order has been reported by now, so the key is no longer needed and the next run
        // installs its own.
        ClearHotKeyTable();
        return sent;
    };
    // The run with the codes in English sets the standard. The orders from the translated words
    // are compared with it, not with fixed values, so the test does not have to know the default
    // destination.
    const COrderUpdateItem* reference =
        run(key(QStringLiteral("Default"), QStringLiteral("Current"), QStringLiteral("(Current)")), false);
    ASSERT_NE(reference, nullptr) << (boxes.empty() ? Reports().toStdString() : boxes.front().toStdString());
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    // Copied out of the cache's item, since more orders are sent before the last comparison.
    const QString account = reference->m_Acct, destination = reference->m_Dest;
    const char tif = char(reference->m_Tif);
    const double limit = reference->m_LmtPrice;
    EXPECT_GT(limit, 0);
    EXPECT_EQ(account, QStringLiteral("DEMO1"));
    EXPECT_FALSE(destination.isEmpty());
    // Check takes a time in force of 0 as not looked at, so with 0 here the comparison of tif in
    // the runs below would be left out unnoticed.
    EXPECT_NE(tif, 0);
    ASSERT_NO_FATAL_FAILURE(Check(reference, {PriceTypes::Lmt}));
    for (bool savedChinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(savedChinese));
        const CHotKeyRow stored = key(LoadResString(IDS_HK_DEFAULT), LoadResString(IDS_HK_CURRENT),
                                      LoadResString(IDS_WORD_CURRENT_PAREN));
        // All four pairs are run, also those saved and run in the same language, so a failure
        // shows whether the switch or the word itself is the cause.
        for (bool runChinese : {false, true}) {
            SCOPED_TRACE(std::string("saved in ") + LanguageName(savedChinese) + ", run in " + LanguageName(runChinese));
            boxes.clear();
            const COrderUpdateItem* sent = run(stored, runChinese);
            ASSERT_NE(sent, nullptr) << (boxes.empty() ? Reports().toStdString() : boxes.front().toStdString());
            EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
            EXPECT_EQ(sent->m_Acct, account);
            EXPECT_EQ(sent->m_Dest, destination);
            EXPECT_EQ(sent->m_Sym, QStringLiteral("IBM"));
            ASSERT_NO_FATAL_FAILURE(Check(sent, {PriceTypes::Lmt, limit, kAny, tif}));
        }
    }
}

// List Order Entry: each price word picked in its price list is applied to the row and goes out as
// its price type, in both languages.
TEST_F(OrderWordsSim, ListOrderEntrySendsEachPriceWordAsPicked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // The two settings are captured when the guard is made, so it must stand above the lines that
    // change them.
    ScopeExit restore([listOe = Global().m_cmdInfo.m_bListOe, region = Global().m_stationCfg.m_regionFlags] {
        LoadTestLanguage(false);
        Global().m_cmdInfo.m_bListOe = listOe;
        Global().m_stationCfg.m_regionFlags = region;
    });
    Global().m_cmdInfo.m_bListOe = true;
    Global().m_stationCfg.m_regionFlags |= 0x8; // MTL and CLO offered
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(LanguageName(chinese));
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CloseAll();
        auto* loe = dynamic_cast<CLoeFrame*>(Global().OpenLoeWindow(-1, -1, QStringLiteral("BUY"), {"IBM"}));
        ASSERT_NE(loe, nullptr);
        CLoeView* view = loe->View();
        // One symbol gives one row, and rows are numbered from 1 in the calls below.
        ASSERT_EQ(view->RowCount(), 1);
        ASSERT_TRUE(WaitFor([&] { return view->PriceCell(1) && view->PriceCell(1)->m_quote; }, 10000));
        // Each word is sent from row 1 again, so the row has to remain after a send.
        view->SetKeep(true);
        view->PriceCell(1)->m_account = QStringLiteral("DEMO1");
        view->PriceCell(1)->m_dest = QStringLiteral("NSDQ");
        int offered = 0;
        for (const PriceWordCase& c : kPriceWords) {
            const QString word = LoadResString(c.id);
            SCOPED_TRACE("List Order Entry " + word.toStdString());
            CComboBox& list = view->PriceField().GetCombo();
            if (list.FindStringExact(-1, word) < 0) continue; // the window does not offer it (PEG)
            ++offered;
            // The quantity and price fields act on the selected rows, so the row is selected
            // before they are filled.
            view->SelectRows({1});
            view->QtyField().SetWindowText(QStringLiteral("100"));
            Pick(list, word);
            view->PriceField().SetWindowText(word);
            PumpEvents(20);
            // Confirms that the word reached the row. SendAllOrders works from the rows, so a word
            // left in the field alone would send the previous price.
            ASSERT_EQ(view->PriceCell(1)->m_priceText, word);
            view->OnClearSelections();
            const qint32 before = NewestId();
            view->SendAllOrders();
            ASSERT_NO_FATAL_FAILURE(Check(NewOrderAfter(before), c.expected));
            EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
            boxes.clear();
        }
        // A word the list lacks is skipped above, so without this count a list that offered none
        // would pass. Four of the five words in kPriceWords must be there.
        EXPECT_EQ(offered, 4);
        loe->SendMessage(WM_CLOSE);
        PumpEvents(50);
    }
}

// Carded Trade Entry: the side picked by its button (shown in the language) books at the sim as
// that side, in both languages.
TEST_F(OrderWordsSim, CardedTradeEntryBooksEachSideAsPicked)
{
    ASSERT_NO_FATAL_FAILURE(Start("accounts=DEMO1 carded"));
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    // The trades the sim already holds must be loaded first, as the test finds its own trade by
    // looking through this list.
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_tradeListComplete[0]; }, 10000));
    Global().m_pSettingsStore->m_TradeMaintCfrm = false;
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    // Finds a trade by symbol alone and returns the first match, or null while there is none.
    const auto trade = [](const QString& symbol) -> const CTradeUpdateItem* {
        if (const auto* map = Global().GetCache().GetTradeMap('E'))
            for (const auto& [key, item] : *map)
                if (item && item->m_Sym == symbol) return item.get();
        return nullptr;
    };
    // Each case has its own symbol because the lookup goes by symbol: a repeated one would find
    // the trade of the earlier case and pass at once.
    const struct {
        bool chinese;
        bool bought;
        const char* symbol;
        char side;
    } cases[] = {{false, true, "GE", 'B'}, {false, false, "IBM", 'S'}, {true, true, "MSFT", 'B'}, {true, false, "AAPL", 'S'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(LanguageName(c.chinese)) + " " + c.symbol);
        ASSERT_TRUE(LoadTestLanguage(c.chinese));
        Global().OpenCardedTradeEntry();
        CCardedTeFrame* w = LastOpenFrame<CCardedTeFrame>();
        ASSERT_NE(w, nullptr);
        CCardedTeView* view = w->View();
        view->SendMessage(WM_COMMAND, c.bought ? CardedTeIds::IdcCteBot : CardedTeIds::IdcCteSld, 0);
        // The word shown must be that of the loaded language, while m_Side below must be the same
        // letter in both.
        EXPECT_EQ(view->SideField().GetWindowText(), LoadResString(c.bought ? IDS_EXEC_SIDE_BOT : IDS_EXEC_SIDE_SLD));
        view->QtyField().SetWindowText(QStringLiteral("300"));
        view->SymbolBox().SetWindowText(QLatin1String(c.symbol));
        view->OnSymbolChanged();
        // The plain "12.5" is turned into the form in which the user's number settings write it,
        // and the trade must still come back as 12.5.
        view->PriceField().SetWindowText(UserNumber::FromPlain(QStringLiteral("12.5")));
        view->ContraBox().SetWindowText(QStringLiteral("GS/MS"));
        view->AcronymBox().SetWindowText(QStringLiteral("ABC"));
        view->AccountBox().SetCurSel(view->AccountBox().FindStringExact(-1, QStringLiteral("DEMO1")));
        view->SendTrade();
        ASSERT_TRUE(WaitFor([&] { return trade(QLatin1String(c.symbol)) != nullptr; }, 10000))
            << (boxes.empty() ? broker.sim.StdErr().toStdString() : boxes.front().toStdString());
        EXPECT_EQ(trade(QLatin1String(c.symbol))->m_Side, c.side);
        EXPECT_DOUBLE_EQ(trade(QLatin1String(c.symbol))->m_ExecPrice, 12.5);
        EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
        boxes.clear();
        // Closed after each case, so that the next one opens its window in its own language.
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

TEST_F(OrderWordsSim, LevelOneExpandedSendsEachOrderTypeAndTimeInForceAsPicked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(LanguageName(chinese));
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CloseAll();
        CLevelOneFrame* l1 = OpenLevelOne(true);
        ASSERT_NE(l1, nullptr) << broker.sim.StdErr().constData();
        CTypeCombo* types = l1->GetPriceTypeCombo();
        CTifCombo* tifs = l1->GetTifCombo();
        ASSERT_NE(types, nullptr);
        ASSERT_NE(tifs, nullptr);
        // Seven order types with three times in force make 21 orders per language, all from the
        // same window.
        for (const StopCase& c : kStops) {
            const QString word = c.id ? LoadResString(c.id) : QString();
            for (const TifCase& t : kTifs) {
                SCOPED_TRACE(std::string("type ") + (c.id ? word.toStdString() : "none") + " tif " + t.code);
                // The fields are set in the order price, type, second price, and all of them for
                // each pair, so nothing is carried over from the type before.
                l1->GetPriceCombo()->SetWindowText(QLatin1String(c.price));
                PumpEvents(10);
                if (c.id) {
                    const int i = types->FindStringExact(-1, word);
                    // A word missing from the list gives -1 and stops the test here, before an
                    // order of another type goes out.
                    ASSERT_GE(i, 0) << "offered: " << word.toStdString();
                    types->SetCurSel(i);
                } else {
                    types->SetCurSel(types->GetCount() - 1); // the list's last word: none
                }
                l1->GetStopPriceEdit()->SetWindowText(QLatin1String(c.second));
                const int ti = tifs->FindStringExact(-1, TifShown(t.code));
                ASSERT_GE(ti, 0) << TifShown(t.code).toStdString();
                tifs->SetCurSel(ti);
                PickBuy(l1);
                const qint32 before = NewestId();
                SendLevelOne(l1);
                // The table leaves the time in force open, so a copy takes the one of this pair.
                Expected e = c.expected;
                e.tif = t.tif;
                ASSERT_NO_FATAL_FAILURE(Check(NewOrderAfter(before), e));
                EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
                boxes.clear();
            }
        }
    }
}

TEST_F(OrderWordsSim, LevelTwosTicketSendsEachPriceWordAndTimeInForceAsPicked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    // A failed assertion between the two settings of m_EnterXmit below would leave it on for later
    // tests.
    ScopeExit enterLoads([] { Global().m_pSettingsStore->m_EnterXmit = false; });
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(LanguageName(chinese));
        ASSERT_TRUE(LoadTestLanguage(chinese));
        // CloseAll does not cover Level II, so the window of the former language is closed here.
        for (CLevelTwoFrame* f : OpenFrames<CLevelTwoFrame>())
            f->SendMessage(WM_CLOSE);
        PumpEvents(50);
        Global().OpenLevelTwoWindow(false);
        CLevelTwoFrame* l2 = nullptr;
        for (CLevelTwoFrame* f : OpenFrames<CLevelTwoFrame>())
            l2 = f;
        ASSERT_NE(l2, nullptr);
        CSymbolCombo& box = l2->LevelOneBar().SymbolBox();
        box.SetFocus();
        box.SetWindowText(QStringLiteral("IBM"));
        Enter(box.GetEditWnd());
        CLevelTwoView* view = l2->GetView();
        ASSERT_TRUE(WaitFor([&] { return view->QuoteItem() && view->QuoteItem()->m_AskPrice > 0; }, 15000))
            << broker.sim.StdErr().constData();
        COrderEntryDlgBar& ticket = l2->OrderEntryBar();
        ASSERT_TRUE(WaitFor([&] { return ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
        // The ticket's list is filled in the loaded language before any word is looked up in it.
        ticket.FillTifs();
        // The price, a time in force (or an order type of the TIF list) and the expected order.
        struct Ticket {
            std::string what;
            QString price, tif;
            Expected expected;
        };
        // Five price words, three times in force and three order types make eleven tickets per
        // language. The order types stand in the tif field because this window offers them in the
        // same list.
        std::vector<Ticket> tickets;
        for (const PriceWordCase& c : kPriceWords) {
            Expected e = c.expected;
            e.tif = 'D';
            tickets.push_back({"price " + LoadResString(c.id).toStdString(), LoadResString(c.id), TifShown("DAY"), e});
        }
        for (const TifCase& t : kTifs)
            tickets.push_back({std::string("tif ") + t.code,
                               QStringLiteral("1.25"),
                               TifShown(t.code),
                               {PriceTypes::Lmt, 1.25, 0, t.tif}});
        tickets.push_back(
            {"type STP", QStringLiteral("300"), LoadResString(IDS_WORD_STP), {PriceTypes::LmtStp, 0, 300}});
        tickets.push_back(
            {"type S-STP", QStringLiteral("300"), LoadResString(IDS_WORD_S_STP), {PriceTypes::LmtStp, 0, 300, 0, 0x4}});
        tickets.push_back(
            {"type CLO", QStringLiteral("1.5"), LoadResString(IDS_PRICE_CLO), {PriceTypes::LmtClo, 1.5, 0}});
        for (const Ticket& t : tickets) {
            SCOPED_TRACE(t.what);
            // Every field is set for each ticket, so the order does not depend on what the last
            // send left behind.
            ticket.m_dest.SetCurSel(ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")));
            ticket.m_account.SetWindowText(QStringLiteral("DEMO1"));
            ticket.m_qty.SetWindowText(QStringLiteral("100"));
            ticket.m_pref.SetWindowText(QString());
            Pick(ticket.m_price.GetCombo(), t.price);
            const int tif = ticket.m_tif.FindStringExact(-1, t.tif);
            ASSERT_GE(tif, 0) << "offered: " << t.tif.toStdString();
            ticket.m_tif.SetCurSel(tif);
            ticket.SelectSide(COrderEntryDlgBar::SideButtonId(COrderEntryDlgBar::SideBuy));
            const qint32 before = NewestId();
            // Return in the symbol box sends under EnterXmit.
            Global().m_pSettingsStore->m_EnterXmit = true;
            box.SetFocus();
            Enter(box.GetEditWnd());
            // Switched off right after the send, because Return in the same box also enters the
            // symbol when the next Level II is opened, and that must not send an order.
            Global().m_pSettingsStore->m_EnterXmit = false;
            ASSERT_NO_FATAL_FAILURE(Check(NewOrderAfter(before), t.expected));
            EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
            boxes.clear();
        }
    }
}

TEST_F(OrderWordsSim, TheMonitorsChangeDialogReplacesARestingOrderWithEachWordAsPicked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    // What the change dialog is given: a price (a word or a number), an order type (none: ""), the
    // second price and a time in force.
    struct Change {
        std::string what;
        QString price, type, second, tif; // an empty price or type: left as the dialog shows it
        Expected expected;
        quint32 restingFlags = 0; // the resting order: a buy limit at 1.00, or with these a buy stop at 300
    };
    // Counts on through both languages, so every resting order has its own temporary id: OW-1,
    // OW-2 and so on.
    int n = 0;
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(LanguageName(chinese));
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CloseAll();
        // A Level I on the symbol keeps its quote in the cache for the order road.
        ASSERT_NE(OpenLevelOne(false), nullptr) << broker.sim.StdErr().constData();
        std::vector<Change> changes;
        // A resting stop and a resting server stop keep their type when only the time in force changes;
        // a server stop becomes a server stop limit.
        changes.push_back(
            {"resting stop", QString(), QString(), QString(), TifShown("GTC"), {PriceTypes::LmtStp, 0, 300, 'G'}, 0x1});
        changes.push_back({"resting server stop",
                           QString(),
                           QString(),
                           QString(),
                           TifShown("GTC"),
                           {PriceTypes::LmtStp, 0, 300, 'G'},
                           0x4});
        // The price is left empty and so stays at the resting 300, which becomes the stop; the
        // second price of 100 becomes the limit.
        changes.push_back({"server stop to server stop limit",
                           QString(),
                           LoadResString(IDS_PRICE_S_STP_LMT),
                           QStringLiteral("100"),
                           TifShown("DAY"),
                           {PriceTypes::LmtStpLmt, 100, 300, 'D'},
                           0x4});
        // The empty type makes the dialog step choose the list's last entry, as the resting order
        // here is a plain limit.
        for (const PriceWordCase& c : kPriceWords)
            changes.push_back({"price " + LoadResString(c.id).toStdString(), LoadResString(c.id), QString(),
                               QStringLiteral("0"), TifShown("DAY"), c.expected});
        for (const StopCase& c : kStops)
            for (const TifCase& t : kTifs) {
                Expected e = c.expected;
                e.tif = t.tif;
                // The sim keeps an order's flags from its entry: a replace is read by its prices.
                e.flags = e.noFlags = 0;
                e.trailAmt = kAny;
                // A trailing stop is a market order (it fills); server stops are offered for a server
                // stop only (above).
                if (c.id == IDS_PRICE_T_STP || c.id == IDS_WORD_S_STP || c.id == IDS_PRICE_S_STP_LMT) continue;
                changes.push_back(
                    {std::string("type ") + (c.id ? LoadResString(c.id).toStdString() : "none") + " tif " + t.code,
                     QLatin1String(c.price), c.id ? LoadResString(c.id) : QString(), QLatin1String(c.second),
                     TifShown(t.code), e});
            }
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            // A buy resting far below the market, then the monitor's Change on it.
            const QString tempId = QStringLiteral("OW-%1").arg(++n);
            COrderMsg resting;
            FillDayOrder(resting, QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 100, 1.00, tempId);
            resting.m_Instrument = 'E';
            // Any value other than 0 makes the resting order a stop at 300, and bit 0x4 alone is
            // passed on: 0x1 gives an order without flags, 0x4 one with the server stop's flag.
            if (c.restingFlags) {
                resting.m_PriceType = PriceTypes::LmtStp;
                resting.m_LmtPrice = 0;
                resting.m_StpPrice = 300;
                resting.m_OrderFlags = qint32(c.restingFlags & 0x4);
            }
            resting.m_Dest = QStringLiteral("NSDQ");
            const qint32 before = NewestId();
            // Entered in the cache before it is sent, so that the order is already known when its
            // report comes back.
            Global().GetCache().AddSentOrder(resting);
            Global().SendToServer(resting);
            const COrderUpdateItem* placed = NewOrderAfter(before);
            ASSERT_NE(placed, nullptr) << broker.sim.StdErr().constData();
            // The replace is reported under the same record id, so this id finds both the
            // monitor's row and the changed order.
            const qint32 id = placed->m_RecordId;
            // The monitor stays open from case to case; CloseAll at the start of a language makes
            // the first case open a new one in that language.
            CTradingMonitorFrame* w = FirstOpenFrame<CTradingMonitorFrame>();
            if (!w) {
                Global().OpenTradingMonitor();
                w = FirstOpenFrame<CTradingMonitorFrame>();
            }
            ASSERT_NE(w, nullptr);
            CTmList* list = w->List();
            int row = -1;
            ASSERT_TRUE(WaitFor(
                [&] {
                    // The row appears some time after the report, and not every row holds an
                    // order, so each attempt goes through the list again and compares record ids.
                    for (int i = 0; i < list->RowCount(); ++i)
                        if (const CTmOrderRow* r = list->OrderRowAt(i); r && r->Order && r->Order->m_RecordId == id)
                            row = i;
                    return row >= 0;
                },
                10000));
            // An index of -1 addresses all rows. Clearing them first leaves one selected row, so
            // the command applies to this order and not to that of the case before.
            list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
            list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ModalScript script;
            bool shown = false;
            // The steps must be in place before the command is sent, since the command does not
            // return until the dialog has ended.
            script.Then([&](const Modal& m) {
                PumpEvents(30);
                shown = dynamic_cast<CTmOrderChangeDlg*>(m.wnd) != nullptr;
                // Another window in place of the change dialog is cancelled, so that the command
                // returns; the test then fails on shown.
                if (!shown) return m.End(IDCANCEL);
                CPriceCombo* price = CPriceSpinCombo::ComboAt(m.wnd, CTmOrderChangeDlg::IdPriceCombo);
                if (!c.price.isEmpty()) Pick(*price, c.price);
                auto* type = dynamic_cast<CComboBox*>(m.wnd->GetDlgItem(MonitorDlgsIds::IdcOcStopType));
                auto* tif = dynamic_cast<CComboBox*>(m.wnd->GetDlgItem(MonitorDlgsIds::IdcOcTif));
                ASSERT_NE(type, nullptr);
                // Three ways to treat the type: a named one is selected, a resting limit without
                // one is set to none, and a resting stop without one is left alone, which is what
                // the two cases that keep their type are about.
                if (!c.type.isEmpty()) {
                    type->SetCurSel(type->FindStringExact(-1, c.type));
                    EXPECT_EQ(type->GetWindowText(), c.type);
                } else if (!c.restingFlags) {
                    type->SetCurSel(type->GetCount() - 1); // the list's last word: none
                }
                if (!c.second.isEmpty()) m.wnd->SetDlgItemText(MonitorDlgsIds::IdcOcStopPrice, c.second);
                if (tif) {
                    tif->SetCurSel(tif->FindStringExact(-1, c.tif));
                    EXPECT_EQ(tif->GetWindowText(), c.tif);
                }
                KeyTo(m.widget, Qt::Key_Return, Qt::ControlModifier);
                // A refused change leaves the loop running, and the command would then not return.
                // The failure is only noted, so the lines after it still end the dialog.
                if (!m.loop->HasExited()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    m.End(IDCANCEL);
                }
            });
            w->SendMessage(WM_COMMAND, TmCommandIds::IdcTmChange, 0);
            ASSERT_TRUE(shown);
            // The sim's report of the replace (every change here differs from the resting order).
            WaitFor([&] { return Matches(Global().GetCache().FindOrder(id), c.expected); }, 10000);
            // The order was in the cache before the change, so the wait goes by its contents and
            // not by a new id. Its result is not tested: after a timeout this check names the
            // fields that still differ.
            ASSERT_NO_FATAL_FAILURE(Check(Global().GetCache().FindOrder(id), c.expected));
            EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
            boxes.clear();
        }
    }
}

} // namespace orderwords
