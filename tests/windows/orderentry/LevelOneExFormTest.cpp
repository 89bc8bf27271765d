// The Level I window's expanded form: switching forms both ways, its own field checks with their
// texts, the good-till date, the order's instruction letters, the trader list and the placement
// from an opener; pictures of the form in English and Chinese.
#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/global/LevelOneOpenValues.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "controls/BaseCombo.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LevelOneViewEx.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

namespace {

class LevelOneExFormTest : public OrderEntryWindowTest {
protected:
    void TearDown() override
    {
        Global().GetCache().m_destProperties.clear();
        OrderEntryWindowTest::TearDown();
    }
    CLevelOneFrame* Open()
    {
        AddAccount(QStringLiteral("ACC1"));
        AddDest(QStringLiteral("NSDQ"), QStringLiteral("NSDQ"));
        AddDest(QStringLiteral("BOVESPA"), QStringLiteral("BVMF"));
        frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
    }
    // The window switched to the expanded form by its menu command.
    CLevelOneViewEx* Expand(CLevelOneFrame* l1)
    {
        l1->SendMessage(WM_COMMAND, IdcL1Expanded, 0);
        PumpEvents(20);
        return l1->ExpandedForm();
    }
    // The expanded window of a station with the good-till date, its TIF list filled.
    CLevelOneViewEx* OpenWithGtd(CLevelOneFrame*& l1)
    {
        l1 = Open();
        if (!l1) return nullptr;
        Global().m_stationCfg.m_regionFlags |= CStationCfg::BmfFuturesRegionBit;
        CLevelOneViewEx* ex = Expand(l1);
        l1->FillTifCombo();
        return ex;
    }
    static void AddDest(const QString& name, const QString& real, int minQty = 0)
    {
        auto dest = MakeOwned<CPropDestItemEx>();
        dest->m_Dest = name;
        dest->m_RealDest = real;
        dest->m_Instrument = 'E';
        dest->m_MinQty = minQty;
        Global().GetCache().m_destProperties.push_back(std::move(dest));
    }
    static void Select(CComboBox& combo, const QString& text)
    {
        const int index = combo.FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo.SetCurSel(index);
    }
    // The form's checks: the warning's text, empty when they passed.
    static QString Check(CLevelOneViewEx& form)
    {
        ModalScript script;
        QString text;
        script.ThenAnswer(text, IDOK);
        const bool ok = form.ValidateForm();
        return ok ? QString() : text;
    }
    // A form whose every field passes: BUY 100 IBM 10.00 ACC1 NSDQ DAY.
    static void FillValid(CLevelOneFrame& l1, CLevelOneViewEx& form)
    {
        l1.FillAccountCombo();
        l1.FillDestinationCombo(QStringLiteral("IBM"));
        form.SideField().SetCurSel(0);
        form.QtyField().SetWindowText(QStringLiteral("100"));
        form.SymbolField().SetWindowText(QStringLiteral("IBM"));
        form.PriceField().SetWindowText(QStringLiteral("10.00"));
        form.AccountField().SetWindowText(QStringLiteral("ACC1"));
        Select(form.DestField(), QStringLiteral("NSDQ"));
        Select(form.TifField(), ShownTif(QStringLiteral("DAY")));
    }
    // A key pressed in the window's focus widget, with its text, and let go of.
    static void Press(CWnd* window, int key, const QString& text = {})
    {
        OrderEntryWindowTest::Press(window, key, text);
        Keys::ReleaseAllKeys();
    }
};

TEST_F(LevelOneExFormTest, SwitchingBothWaysKeepsTheFields)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    ASSERT_FALSE(l1->IsExpandedForm());
    l1->FillAccountCombo();
    l1->FillDestinationCombo(QStringLiteral("IBM"));
    // Typed into the quick form: side by its letter, quantity, symbol, price.
    l1->GetSideCombo()->SetFocus();
    Press(l1, Qt::Key_S, QStringLiteral("S"));
    l1->GetQtyEdit()->SetWindowText(QStringLiteral("300"));
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
    l1->GetPriceCombo()->SetWindowText(QStringLiteral("12.5"));
    l1->GetAccountCombo()->SetWindowText(QStringLiteral("ACC1"));
    Select(*l1->GetDestCombo(), QStringLiteral("NSDQ"));

    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "SELL");
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "300");
    EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), "IBM");
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), "12.5");
    EXPECT_EQ(l1->GetAccountCombo()->GetWindowText(), "ACC1");
    EXPECT_EQ(l1->GetDestCombo()->GetWindowText(), "NSDQ");
    EXPECT_EQ(l1->GetSideCombo()->GetCount(), 7);
    ASSERT_NE(l1->GetTifCombo(), nullptr);
    EXPECT_EQ(l1->GetCommissionCombo()->GetWindowText(), "(Default)");

    // A box the quick form cannot carry keeps the window expanded; cleared, it may go back.
    ex->DniBox().SetCheck(1);
    EXPECT_FALSE(ex->CanSwitchToQuick());
    l1->SendMessage(WM_COMMAND, IdcL1Quick, 0);
    PumpEvents(20);
    ASSERT_TRUE(l1->IsExpandedForm());
    ex->DniBox().SetCheck(0);
    l1->GetQtyEdit()->SetWindowText(QStringLiteral("400"));
    EXPECT_TRUE(ex->CanSwitchToQuick());
    l1->SendMessage(WM_COMMAND, IdcL1Quick, 0);
    PumpEvents(20);
    ASSERT_FALSE(l1->IsExpandedForm());
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "400");
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "SELL");
    EXPECT_EQ(l1->GetDestCombo()->GetWindowText(), "NSDQ");
    EXPECT_EQ(l1->GetTifCombo(), nullptr);
}

TEST_F(LevelOneExFormTest, TheExpandedChecksRefuseWithTheirTexts)
{
    CLevelOneFrame* l1 = nullptr;
    CLevelOneViewEx* ex = OpenWithGtd(l1);
    ASSERT_NE(ex, nullptr);
    l1->FillPriceTypeCombo();
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* message; // empty: the checks pass
    };
    const Case cases[] = {
        {"valid", [] {}, ""},
        {"GTD off BVMF", [&] { Select(ex->TifField(), QStringLiteral("GTD")); },
         "GTD is not a valid Tif for this destination."},
        {"GTD on BVMF",
         [&] {
             Select(ex->DestField(), QStringLiteral("BOVESPA"));
             Select(ex->TifField(), QStringLiteral("GTD"));
         },
         ""},
        {"no TIF", [&] { ex->TifField().SetCurSel(-1); }, "Please select a Tif."},
        {"STP LMT without its price", [&] { Select(ex->PriceTypeField(), QStringLiteral("STP LMT")); },
         "Invalid Stop Limit Price."},
        {"STP LMT at zero",
         [&] {
             Select(ex->PriceTypeField(), QStringLiteral("STP LMT"));
             ex->StopPriceField().SetWindowText(QStringLiteral("0"));
         },
         "Invalid Stop Limit Price."},
        {"price 0 with a stop limit price",
         [&] {
             l1->m_PriceDef = false;
             Select(ex->PriceTypeField(), QStringLiteral("STP LMT"));
             ex->StopPriceField().SetWindowText(QStringLiteral("10.5"));
             ex->PriceField().SetWindowText(QStringLiteral("0"));
         },
         ""},
        {"price 0 alone",
         [&] {
             l1->m_PriceDef = false;
             ex->PriceField().SetWindowText(QStringLiteral("0"));
         },
         "Invalid price."},
    };
    for (const Case& c : cases) {
        FillValid(*l1, *ex);
        ex->PriceTypeField().SetCurSel(-1);
        ex->StopPriceField().SetWindowText(QString());
        c.change();
        EXPECT_EQ(Check(*ex), QString::fromUtf8(c.message)) << c.name;
    }
}

TEST_F(LevelOneExFormTest, TheGoodTillDateFollowsTheTif)
{
    CLevelOneFrame* l1 = nullptr;
    CLevelOneViewEx* ex = OpenWithGtd(l1);
    ASSERT_NE(ex, nullptr);
    ASSERT_GE(ex->TifField().FindStringExact(-1, QStringLiteral("GTD")), 0);
    EXPECT_FALSE(ex->GtdDate().IsWindowEnabled());
    Select(ex->TifField(), QStringLiteral("GTD"));
    ex->OnTifChanged();
    EXPECT_TRUE(ex->GtdDate().IsWindowEnabled());
    ex->GtdDate().SetTime(ex->CreationTime().addDays(3));
    Select(ex->TifField(), QStringLiteral("DAY"));
    ex->OnTifChanged();
    EXPECT_FALSE(ex->GtdDate().IsWindowEnabled());
    EXPECT_EQ(ex->GtdDate().GetTime().date(), ex->CreationTime().date());
}

TEST_F(LevelOneExFormTest, TheBoxesGiveTheirInstructionLetters)
{
    struct Case {
        bool dni, dnr, aon;
        const char* text;
    } cases[] = {{true, true, true, "E F G"},
                 {false, true, true, "F G"},
                 {true, false, true, "E G"},
                 {false, true, false, "F"},
                 {false, false, false, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CLevelOneViewEx::ExecInstText(c.dni, c.dnr, c.aon), c.text);
}

TEST_F(LevelOneExFormTest, AnAllOrNoneDestinationChecksAon)
{
    AddDest(QStringLiteral("AONX"), QStringLiteral("AONX"), -1);
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    l1->FillDestinationCombo(QStringLiteral("IBM"));
    Select(ex->DestField(), QStringLiteral("AONX"));
    ex->UpdateAonFromDestination();
    EXPECT_EQ(ex->AonBox().GetCheck(), 1);
    EXPECT_TRUE(ex->CanSwitchToQuick());
    ex->AonBox().SetCheck(0);
    EXPECT_FALSE(ex->CanSwitchToQuick());
}

TEST_F(LevelOneExFormTest, TheTraderListDoesNotWaitWithoutAConnection)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    ex->AccountField().SetWindowText(QStringLiteral("ACC1"));
    ex->TraderField().SetWindowText(QStringLiteral("JOE"));
    QElapsedTimer clock;
    clock.start();
    ex->UpdateTraderList();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(ex->TraderField().GetWindowText(), "JOE");
    // A cached list fills it at once: an empty entry, then the traders.
    Global().GetCache().m_stationLists[QStringLiteral("ACC1")] = {QStringLiteral("ANN"), QString(),
                                                                  QStringLiteral("BOB")};
    ex->UpdateTraderList();
    EXPECT_EQ(ex->TraderField().GetCount(), 3);
    EXPECT_EQ(ex->TraderField().GetWindowText(), "JOE");
    Global().GetCache().m_stationLists.clear();
}

// The account and destination lists drop as wide as their longest names (a destination's width counts
// every route name, also one the symbol's market leaves out).
TEST_F(LevelOneExFormTest, TheAccountAndDestinationListsDropAsWideAsTheirNames)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    const QString account = QStringLiteral("A-VERY-LONG-ACCOUNT-NAME-OF-THE-DESK-0001");
    AddAccount(account);
    auto wide = MakeOwned<CPropDestItemEx>();
    wide->m_Dest = QStringLiteral("A-VERY-LONG-DESTINATION-NAME-0001");
    wide->m_Instrument = 'F'; // not offered for a share
    Global().GetCache().m_destProperties.push_back(std::move(wide));
    l1->FillAccountCombo();
    l1->FillDestinationCombo(QStringLiteral("IBM"));
    for (CComboBox* combo : {static_cast<CComboBox*>(l1->GetAccountCombo()), static_cast<CComboBox*>(l1->GetDestCombo())}) {
        const QComboBox* box = combo->GetComboBox();
        ASSERT_NE(box, nullptr);
        const QString longest = combo == l1->GetAccountCombo() ? account : QStringLiteral("A-VERY-LONG-DESTINATION-NAME-0001");
        EXPECT_GE(combo->GetDroppedWidth(), box->fontMetrics().horizontalAdvance(longest));
    }
    EXPECT_LT(l1->GetDestCombo()->FindStringExact(-1, QStringLiteral("A-VERY-LONG-DESTINATION-NAME-0001")), 0);
}

// The station list reply fills the trader list as it comes (also after the form stopped waiting for it):
// an empty entry, then the named traders; the trader typed stays.
TEST_F(LevelOneExFormTest, AStationListReplyFillsTheTraderList)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    ex->TraderField().SetWindowText(QStringLiteral("JOE"));
    CStationListRplyMsg reply;
    for (const char* name : {"ANN", "", "BOB"}) {
        auto* item = new CStationItem;
        item->m_Station = QLatin1String(name);
        reply.m_items.append(item);
    }
    l1->OnRequestReply(reply);
    ASSERT_EQ(ex->TraderField().GetCount(), 3);
    EXPECT_EQ(ex->TraderField().GetLBText(0), QString());
    EXPECT_EQ(ex->TraderField().GetLBText(1), QStringLiteral("ANN"));
    EXPECT_EQ(ex->TraderField().GetLBText(2), QStringLiteral("BOB"));
    EXPECT_EQ(ex->TraderField().GetWindowText(), "JOE");
    EXPECT_TRUE(l1->m_traderListLoaded);
}

TEST_F(LevelOneExFormTest, AnOpenerPlacesTheWindowAndGetsItsPositionBack)
{
    QPoint remembered(150, 120);
    CLevelOneOpenValues values;
    values.symbol = QStringLiteral("IBM");
    values.side = QStringLiteral("SELL");
    values.openExpanded = true;
    values.positionHolders[0] = &remembered;
    AddAccount(QStringLiteral("ACC1"));
    Global().OpenLevelOneWindow(values);
    auto* l1 = dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->GetWindowRect().topLeft(), QPoint(150, 120));
    EXPECT_TRUE(l1->IsExpandedForm());
    EXPECT_EQ(l1->m_presetSide, "SELL");
    l1->MoveWindow(QRect(QPoint(300, 200), l1->GetWindowRect().size()), false);
    l1->SendMessage(WM_CLOSE);
    PumpEvents(20);
    EXPECT_EQ(remembered, QPoint(300, 200));

    // Without a holder the new window is centred on its opener, a caption lower for a Level I window.
    CLevelOneFrame* first = Open();
    ASSERT_NE(first, nullptr);
    first->MoveWindow(QRect(QPoint(100, 100), first->GetWindowRect().size()), false);
    CLevelOneOpenValues centred;
    centred.centreOn = first;
    Global().OpenLevelOneWindow(centred);
    auto* second = dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_NEAR(second->GetWindowRect().center().x(), first->GetWindowRect().center().x(), 1);
    EXPECT_GT(second->GetWindowRect().center().y(), first->GetWindowRect().center().y());
}

// Switched to the expanded form, the window keeps the width it had: the quote line's columns, laid
// out in it (restored or widened by the trader), are not cut by the form's narrower size.
TEST_F(LevelOneExFormTest, TheExpandedFormKeepsTheWindowsWidth)
{
    InEachLanguage([&](bool chinese, const QString&) {
        CLevelOneFrame* l1 = Open();
        ASSERT_NE(l1, nullptr);
        const QRect was = l1->GetWindowRect();
        l1->MoveWindow(QRect(was.topLeft(), QSize(was.width() + 120, was.height())), false);
        PumpEvents(20);
        const int wide = l1->GetWindowRect().width();
        ASSERT_GT(wide, was.width()) << chinese;
        ASSERT_NE(Expand(l1), nullptr);
        EXPECT_EQ(l1->GetWindowRect().width(), wide) << chinese;
        EXPECT_GT(l1->GetWindowRect().height(), was.height()) << chinese;
        l1->CloseWithoutSaving();
        PumpEvents(20);
    });
}

// An opener that names the side in English ("SELL" from a watch list) gets the shown side
// in Chinese too.
TEST_F(LevelOneExFormTest, AnOpenersEnglishSideNameIsShownInChinese)
{
    ASSERT_TRUE(LoadTestLanguage(true));
    CLevelOneOpenValues values;
    values.symbol = QStringLiteral("IBM");
    values.side = QStringLiteral("SELL");
    AddAccount(QStringLiteral("ACC1"));
    Global().OpenLevelOneWindow(values);
    auto* l1 = dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->m_presetSide, QString::fromUtf8("卖出"));
    l1->SendMessage(WM_CLOSE);
    PumpEvents(20);
    ASSERT_TRUE(LoadTestLanguage(false));
}

// The server's answer to the window's quote request: the symbol with its listing exchange and a last.
void LevelOneExReply(CLevelOneFrame* l1, const QString& symbol, char listing)
{
    CQuoteRplyMsg reply;
    reply.m_DestThreadId = l1->ReceiverId();
    reply.m_Registering = true;
    CQuoteItem& item = reply.AddItem();
    item.m_Symbol = symbol;
    item.m_Exch = '*';
    item.m_QuoteService = 127;
    item.m_Instrument = 'E';
    item.m_ListingExch = listing;
    item.m_LastPrice = 10.0;
    item.m_BidPrice = 9.99;
    item.m_AskPrice = 10.01;
    item.m_ValidFlags[0] = QuoteValid::Last | QuoteValid::Bid | QuoteValid::Ask;
    Global().GetMsgHandler().OnQuoteReply(&reply, nullptr);
}

// A symbol loaded in the expanded form takes the preference of a listed or an OTC symbol, loses the
// price type and the stop limit the last one had, and takes the stop kind of the side's price default.
TEST_F(LevelOneExFormTest, ANewSymbolTakesItsPreferenceAndTheSidesStopKind)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    l1->m_DefListed = QStringLiteral("AB");
    l1->m_DefOtc = QStringLiteral("CD");
    l1->m_PriceDef = true;
    l1->m_BuyPrice = QStringLiteral("(Bid)");
    struct Case {
        const char* symbol;
        char listing;
        int buyStop;
        const char* pref;
        const char* type; // English name, empty for none
    };
    const Case cases[] = {
        {"IBM", 'N', 1, "AB", "STP"},
        {"MSFT", 'T', 0, "CD", ""},
        {"GE", 'N', 0, "AB", ""},
        {"AAPL", 'T', 1, "CD", "STP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        Select(ex->PriceTypeField(), ComboWordText(ComboWords::StpLmt));
        ex->OnPriceTypeChosen();
        ex->StopPriceField().SetWindowText(QStringLiteral("5"));
        ex->PrefField().SetWindowText(QStringLiteral("OLD"));
        ex->SideField().SetCurSel(ex->SideField().FindStringExact(-1, ComboWordText(ComboWords::Buy)));
        l1->m_BuyStp = c.buyStop;
        const QString symbol = QLatin1String(c.symbol);
        ex->SymbolField().SetWindowText(symbol);
        l1->SetSymbol(symbol, false, false);
        LevelOneExReply(l1, symbol, c.listing);
        EXPECT_EQ(ex->PrefField().GetWindowText(), QLatin1String(c.pref));
        const QString type = *c.type ? ComboWordText(ComboWords::Stp) : QString();
        EXPECT_EQ(ex->PriceTypeField().GetWindowText(), type);
        EXPECT_EQ(ex->StopPriceField().GetWindowText(), QString());
    }
}

// A new station configuration offers the expanded form's server stops, and its currency and Solicited
// fields follow the station's options (a currency or a Solicited mark no longer offered is taken off).
TEST_F(LevelOneExFormTest, ANewStationConfigurationRefillsTheExpandedFields)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    CStationCfg& station = Global().m_stationCfg;
    struct Restore {
        CStationCfg& station;
        quint32 features0 = station.m_features[0], features1 = station.m_features[1];
        qint32 reply = Global().m_loginReplyFlags;
        ~Restore()
        {
            station.m_features[0] = features0;
            station.m_features[1] = features1;
            Global().m_loginReplyFlags = reply;
        }
    } restore{station};
    const QString sstp = ComboWordText(ComboWords::SStp);
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        const quint32 serverStops = 0x100, solicited = 0x40000000, currency = 0x8000;
        station.m_features[0] = offered ? (station.m_features[0] | serverStops | solicited)
                                        : (station.m_features[0] & ~(serverStops | solicited));
        station.m_features[1] = offered ? (station.m_features[1] | currency) : (station.m_features[1] & ~currency);
        Global().m_loginReplyFlags |= 0x1;
        if (!offered) {
            ex->SolicitedBox().SetCheck(1);
            ex->CurrencyField().SetCurSel(0);
        }
        CStationConfigMsg config;
        l1->OnServerMessage(config, nullptr);
        EXPECT_EQ(ex->PriceTypeField().FindStringExact(-1, sstp) >= 0, offered);
        EXPECT_EQ(ex->CurrencyField().IsWindowEnabled(), offered);
        EXPECT_EQ(ex->SolicitedBox().IsWindowEnabled(), offered);
        EXPECT_EQ(ex->SolicitedBox().GetCheck(), 0);
        if (!offered) {
            EXPECT_EQ(ex->CurrencyField().GetCurSel(), -1);
        }
    }
}

// The currency follows the destination unless the quote names the symbol's own.
TEST_F(LevelOneExFormTest, TheCurrencyIsTheQuotesOwnOrElseTheDestinations)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    for (const auto& dest : Global().GetCache().m_destProperties)
        if (dest->m_Dest == QLatin1String("NSDQ")) dest->m_Currency = QStringLiteral("USD");
    l1->FillDestinationCombo(QStringLiteral("IBM"));
    Select(ex->DestField(), QStringLiteral("NSDQ"));
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    CSwRow& row = l1->QuoteRow();
    CQuoteInfo* const was = row.m_pQuote;
    const auto restore = qScopeGuard([&row, was] { row.m_pQuote = was; });
    row.m_pQuote = &quote;
    struct Case {
        const char* quoted;
        const char* shown;
    };
    for (const Case& c : {Case{"CAD", "CAD"}, Case{"", "USD"}}) {
        SCOPED_TRACE(c.quoted);
        quote.m_AuxText2 = QLatin1String(c.quoted);
        ex->SelectDestinationCurrency();
        EXPECT_EQ(ex->CurrencyField().GetWindowText(), QLatin1String(c.shown));
    }
}

// A change of the order-entry settings refills the expanded form's TIF and price-type lists.
TEST_F(LevelOneExFormTest, ASettingsChangeRefillsTheTifAndPriceTypeLists)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    const QString ioc = ShownTif(QStringLiteral("IOC"));
    const QString stp = ComboWordText(ComboWords::Stp);
    ASSERT_GE(ex->TifField().FindStringExact(-1, ioc), 0);
    ASSERT_GE(ex->PriceTypeField().FindStringExact(-1, stp), 0);
    settings.m_Tifs.removeAll(QStringLiteral("IOC"));
    settings.m_StopTypes.removeAll(QStringLiteral("STP"));
    l1->OnOrderSettingsChanged(0, QString());
    EXPECT_LT(ex->TifField().FindStringExact(-1, ioc), 0);
    EXPECT_LT(ex->PriceTypeField().FindStringExact(-1, stp), 0);
    EXPECT_GE(ex->TifField().FindStringExact(-1, ShownTif(QStringLiteral("DAY"))), 0);
}

#if ORVIX_PICTURES
// Pictures of the expanded window in English and Chinese, to look at: written to the folder
// named by ORVIX_SCREENSHOT_DIR, skipped without it.
TEST_F(LevelOneExFormTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    Global().m_stationCfg.m_regionFlags |= CStationCfg::BmfFuturesRegionBit;
    InEachLanguage([&](bool chinese, const QString&) {
        CLevelOneFrame* l1 = Open();
        ASSERT_NE(l1, nullptr);
        CLevelOneViewEx* ex = Expand(l1);
        ASSERT_NE(ex, nullptr);
        FillValid(*l1, *ex);
        PumpEvents(50);
        const QString name =
            chinese ? QStringLiteral("/level-one-expanded-chi.png") : QStringLiteral("/level-one-expanded-eng.png");
        EXPECT_TRUE(l1->GetWidget()->window()->grab().save(dir + name));
        l1->SendMessage(WM_CLOSE);
        PumpEvents(20);
    });
}
#endif

} // namespace
