// The Options Order Entry window against orvix-sim, driven by the keyboard: an underlying typed and
// Enter brings its option list, an expiration, strike and call chosen bring the contract's quote and
// greeks, BUY with Enter sends through the order road and fills, a refused order keeps its fields,
// and the window comes back with its contract after a save.
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "platform/KeyThemeUtils.h"
#include "controls/JuxStatic.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OptionsOeOpenValues.h"
#include "core/global/SettingsFiles.h"
#include "core/trading/OrderDragText.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "protocol/texts/Formatting.h"
#include "protocol/accounts/AcctMsgs.h"
#include "platformgui/Edit.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "windows/options/OptionsFamily.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"
#include "windows/options/orderentry/OptionsOeView.h"
#include "tests/windows/options/OptionsOeTestUtil.h"

using namespace OptionsOeIds;

namespace {

using OptionsOeSim = OptionsOeSimFixture;

TEST_F(OptionsOeSim, KeyboardChoosesTheContractAndABuyFillsWhileARefusedOrderKeepsItsFields)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_OoeAfterAction = 2;
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr) << broker.sim.StdErr().constData();
    COptionsOeView* view = frame->View();
    const QString contract = view->ContractSymbol();
    EXPECT_TRUE(contract.startsWith(QLatin1String("XYZ "))) << contract.toStdString();
    EXPECT_FALSE(view->GetDlgItemText(IdcOoeAsk).isEmpty());
    EXPECT_TRUE(Greeks(view).startsWith(QLatin1String("Delta ")))
        << Greeks(view).toStdString();
    {
        // While the station does not take the option's market the greeks bar stays as it was.
        CQuoteInfo* quote = view->ContractQuote();
        ASSERT_NE(quote, nullptr);
        const QString shown = Greeks(view);
        const auto service = quote->m_QuoteService;
        const double delta = quote->m_delta;
        quint32* entitlement = Global().m_stationCfg.m_quoteEntitlement;
        quint32& word = entitlement[QuoteServices::Opra / 32];
        const quint32 was = word;
        const ScopeExit restore([&] {
            word = was;
            quote->m_delta = delta;
            quote->m_QuoteService = service;
        });
        quote->m_QuoteService = QuoteServices::Opra;
        word &= ~(1u << (QuoteServices::Opra % 32));
        quote->m_delta = delta + 0.25;
        view->UpdateGreeksBar(false);
        EXPECT_EQ(Greeks(view), shown);
        word |= 1u << (QuoteServices::Opra % 32);
        view->UpdateGreeksBar(false);
        EXPECT_NE(Greeks(view), shown);
        // The change in green above 0 and red below; the position delta of no position in the plain
        // colour of the dark theme.
        const double change = quote->m_change;
        const ScopeExit changeBack([&] { quote->m_change = change; });
        CJuxStatic* changeLabel = view->QuoteLabel(COptionsOeView::GreekLabelId(9));
        CJuxStatic* deltaLabel = view->QuoteLabel(COptionsOeView::GreekLabelId(8));
        ASSERT_TRUE(changeLabel && deltaLabel);
        quote->m_change = 0.5;
        view->UpdateGreeksBar(false);
        EXPECT_EQ(changeLabel->GetTextColour(), QColor(64, 255, 64));
        quote->m_change = -0.5;
        view->UpdateGreeksBar(false);
        EXPECT_EQ(changeLabel->GetTextColour(), QColor(255, 72, 72));
        EXPECT_EQ(view->Position(), 0);
        EXPECT_EQ(deltaLabel->GetTextColour(), RgbFromColorRef(GetDarkThemeColor(7)));
    }

    // A quantity of 0 is refused with its message and the focus on the quantity; nothing is sent.
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("0"));
    view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    CWnd* buy = view->GetDlgItem(IdcOoeBuy);
    buy->SetFocus();
    Key(buy, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Quantity must be greater than zero.");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "0");
    EXPECT_EQ(Global().GetCache().GetOrderMap('O') ? Global().GetCache().GetOrderMap('O')->size() : 0u, 0u);

    // One contract at the ask, BUY with Enter: the order goes through the road and fills.
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    buy->SetFocus();
    Key(buy, Qt::Key_Return, QStringLiteral("\r"));
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", contract, 'O', false) == 1; }, 15000))
        << broker.sim.StdErr().constData() << " " << view->MessageText().toStdString();
    const COrderUpdateItem* order = cache.GetOrderMap('O')->begin()->second;
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Sym, contract);
    EXPECT_EQ(order->m_Dest, view->GetDlgItemText(IdcOoeDest)); // the destination shown (the first option one)
    EXPECT_FALSE(order->m_Dest.isEmpty());
    EXPECT_TRUE(view->MessageText().contains(contract)) << view->MessageText().toStdString();
    EXPECT_TRUE(WaitFor([&] { return frame->StatusBar()->PositionShown() == 1; }, 5000));

    {
        // The position delta is in the position account's currency: a contract priced in pence for
        // an account kept in pounds shows a hundredth of the shares' delta.
        const CQuoteInfo* quote = view->ContractQuote();
        ASSERT_NE(quote, nullptr);
        CAcctItem* account = cache.m_accounts.find(u"DEMO1")->second.get();
        const QString baseWas = account->m_BaseCurrency;
        const ScopeExit restore([&] {
            account->m_BaseCurrency = baseWas;
            cache.m_symbolCurrencies.erase(contract);
        });
        const double shares = double(std::max(quote->SharesPerContract(), 1)) * quote->m_delta;
        EXPECT_DOUBLE_EQ(view->PositionDelta(*quote), shares);
        account->m_BaseCurrency = QStringLiteral("GBP");
        cache.m_symbolCurrencies[contract] = QStringLiteral("GBX");
        EXPECT_DOUBLE_EQ(view->PositionDelta(*quote), shares * 0.01);
        view->UpdateGreeksBar(true);
        const QString deltaText = view->GetDlgItemText(COptionsOeView::GreekLabelId(8));
        EXPECT_TRUE(deltaText.endsWith(FormatMoney(shares * 0.01, false, true))) << deltaText.toStdString();
        EXPECT_EQ(view->ToolTipText(COptionsOeView::GreekLabelId(8)), "Position Delta");
        EXPECT_EQ(view->ToolTipText(COptionsOeView::GreekLabelId(1)), "Greeks");
    }

    // The status bar: the latest message and the position; a press on the position pane puts its
    // magnitude into the quantity.
    COptionsOeStatusBar* bar = frame->StatusBar();
    ASSERT_TRUE(bar && bar->IsCreated());
    EXPECT_TRUE(bar->Pane(IdcOoeStMessage).GetWindowText().contains(contract))
        << bar->Pane(IdcOoeStMessage).GetWindowText().toStdString();
    EXPECT_EQ(bar->Pane(IdcOoeStPosition).GetWindowText(), "Long 1");
    // Its panes' tips follow the window's Tool Tips switch.
    const bool tips = view->m_showToolTips;
    view->SetToolTipsActive(true);
    EXPECT_EQ(bar->Pane(IdcOoeStPosition).GetWidget()->toolTip(), "Position");
    view->SetToolTipsActive(false);
    EXPECT_EQ(bar->Pane(IdcOoeStPosition).GetWidget()->toolTip(), QString());
    view->SetToolTipsActive(tips);
    // The underlying's market.
    // The sim's execution text, then its order's text; the latest shows.
    EXPECT_TRUE(
        WaitFor([&] { return frame->StatusText().startsWith(QLatin1String("Filled Buy 1 ") + contract); }, 5000))
        << frame->StatusText().toStdString();
    EXPECT_EQ(bar->Pane(IdcOoeStMessage).GetWindowText(), frame->StatusText());
    EXPECT_EQ(bar->Pane(IdcOoeStPrimary).GetWindowText(), "Q");
    // Log texts name the contract as a word; an execution's colour follows its side.
    const struct {
        int type;
        const char* text;
        char subType, side;
        qint32 flags;
        bool shown;
        COLORREF colour;
    } texts[] = {
        {MsgTypes::LogMsg, "Order %1 held", 0, 0, 1, true, RGB(196, 98, 0)},
        {MsgTypes::LogMsg, "Order %1X held", 0, 0, 0, false, 0},
        {MsgTypes::LogMsg, "Order %1 cancelled", 'C', 0, 0, false, 0},
        {MsgTypes::OptionsTradeUpdateMsg, "Sold %1", 'C', 'S', 0, false, 0},
        {MsgTypes::OptionsTradeUpdateMsg, "Sold %1", 'N', 'S', 0, true, RGB(255, 72, 72)},
        {MsgTypes::OptionsTradeUpdateMsg, "Bought %1", 'N', 'B', 0, true, RGB(88, 184, 254)},
    };
    for (const auto& t : texts) {
        frame->ShowStatusText(QStringLiteral("before"), RGB(230, 230, 230));
        const QString text = QString::fromLatin1(t.text).arg(contract);
        if (t.type == MsgTypes::LogMsg) {
            CLogMsg log;
            log.m_LogMsg = text;
            log.m_SubType = t.subType;
            log.m_Flags = t.flags;
            frame->OnServerMessage(log, nullptr);
        } else {
            CTradeUpdateMsg trade;
            trade.m_type = MsgTypes::OptionsTradeUpdateMsg;
            trade.m_Sym = contract;
            trade.m_LogMsg = text;
            trade.m_SubType = t.subType;
            trade.m_Side = t.side;
            frame->OnServerMessage(trade, nullptr);
        }
        EXPECT_EQ(frame->StatusText(), t.shown ? text : QStringLiteral("before")) << t.text;
        if (t.shown) {
            EXPECT_EQ(bar->Pane(IdcOoeStMessage).GetTextColour(), QColorFromRef(t.colour)) << t.text;
        }
    }
    const struct {
        qint32 position;
        const char* shown;
        const char* quantity;
    } positions[] = {{-300, "Short 300", "300"}, {0, "Flat", "0"}, {7, "Long 7", "7"}};
    for (const auto& c : positions) {
        bar->UpdatePositionPane(c.position);
        EXPECT_EQ(bar->Pane(IdcOoeStPosition).GetWindowText(), c.shown);
        QWidget* pane = bar->Pane(IdcOoeStPosition).GetWidget();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), pane->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(pane, &press);
        EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), c.quantity);
    }
    // Wider by 100: the message pane widens, the three others move.
    QWidget* message = bar->Pane(IdcOoeStMessage).GetWidget();
    const int messageWidth = message->width();
    const int positionLeft = bar->Pane(IdcOoeStPosition).GetWidget()->x();
    const int primaryLeft = bar->Pane(IdcOoeStPrimary).GetWidget()->x();
    const int barWidth = bar->GetWidget()->width();
    bar->OnSize(0, barWidth + 100, bar->GetWidget()->height());
    EXPECT_EQ(message->width() - messageWidth, 100);
    EXPECT_EQ(bar->Pane(IdcOoeStPosition).GetWidget()->x() - positionLeft, 100);
    EXPECT_EQ(bar->Pane(IdcOoeStPrimary).GetWidget()->x() - primaryLeft, 100);
    bar->OnSize(0, barWidth, bar->GetWidget()->height());

    // Saved, the section names the underlying and the contract; saved with neither, it keeps them.
    frame->SaveAsDefault();
    const QString def = Global().m_pSettingsStore->m_defIni;
    const QString underlying = view->Underlying();
    ASSERT_FALSE(underlying.isEmpty());
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsOe-0"), QStringLiteral("ContractSymbol"), {}, def), contract);
    // A new underlying empties the status bar.
    view->SetUnderlying(QString());
    EXPECT_EQ(bar->Pane(IdcOoeStMessage).GetWindowText(), "");
    EXPECT_EQ(bar->Pane(IdcOoeStPosition).GetWindowText(), "Flat");
    ASSERT_TRUE(view->Underlying().isEmpty() && view->ContractSymbol().isEmpty());
    frame->SaveAsDefault();
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsOe-0"), QStringLiteral("ContractSymbol"), {}, def), contract);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsOe-0"), QStringLiteral("Symbol"), {}, def), underlying);
}

// "Save Current as Default" writes the defaults section of the defaults file, bars and all; a window
// on the defaults section reads its looks from there, not from the desktop, and no contract.
TEST_F(OptionsOeSim, AWindowOnTheDefaultsSectionTakesTheSavedDefaultsButNoContract)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    constexpr size_t kCboe = 2;
    view->m_noChain = true;
    view->Book().exchangeEnabled[kCboe] = false;
    frame->SaveAsDefault();
    const QString defaults = QStringLiteral("OptionsOe-0");
    const QString def = Global().m_pSettingsStore->m_defIni;
    EXPECT_EQ(Ini::ReadString(defaults, QStringLiteral("ControlBars"), {}, def), "1,1,0,1");
    EXPECT_EQ(Ini::ReadString(defaults, QStringLiteral("NoChain"), {}, def), "1");
    // The desktop's section of that name says otherwise: it is not the one read.
    Ini::WriteString(defaults, QStringLiteral("NoChain"), QStringLiteral("0"), SettingsFiles().m_desktopFile);
    view->m_noChain = false;
    view->Book().exchangeEnabled[kCboe] = true;
    view->SetUnderlying(QString());
    const QString own = frame->m_strSection;
    ScopeExit back([&] { frame->m_strSection = own; });
    frame->m_strSection = defaults;
    frame->ReadSection();
    EXPECT_TRUE(view->m_noChain);
    EXPECT_FALSE(view->Book().exchangeEnabled[kCboe]);
    EXPECT_EQ(view->Underlying(), "");
    EXPECT_EQ(view->ContractSymbol(), "");
}

TEST_F(OptionsOeSim, ASendHotKeyOfQuantityCodeZeroSendsTheDefaultQuantity)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_OoeDefQty = 2;
    CHotKeyRow key = BuySendKey(11003, VK_F3, 0, QStringLiteral("CBOE"));
    ASSERT_TRUE(InstallHotKeys({key}));
    CHotKeyTable& table = Global().GetHotKeyTable();

    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    const QString contract = view->ContractSymbol();
    // The contract's first quote prefills the price: the price typed comes after it.
    ASSERT_TRUE(WaitFor([&] { return !view->AwaitsContractQuote(); }, 10000));
    view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    ASSERT_NE(table.FindRow(11003), nullptr);
    EXPECT_TRUE(table.IsOffsetHotKeyCommand(11003 + CHotKeyTable::OffsetCommand));
    frame->SendMessage(WM_COMMAND, WPARAM(11003 + CHotKeyTable::OffsetCommand), 0);
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", contract, 'O', false) == 2; }, 15000))
        << broker.sim.StdErr().constData() << " " << view->MessageText().toStdString();
    // The key's order is built from its row: the form's side stays as it was.
    EXPECT_EQ(view->HighlightedSide(), "");
    // The trader's row is as it was.
    ASSERT_NE(table.FindRow(11003), nullptr);
    EXPECT_EQ(table.FindRow(11003)->Quantity, 0);
}

TEST_F(OptionsOeSim, AnOpenerHandsTheContractSideAndQuantity)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // The contract's record first, as a chain or a position row has it.
    COptionsOeFrame* first = OpenOnContract();
    ASSERT_NE(first, nullptr);
    const QString contract = first->View()->ContractSymbol();
    first->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));

    COptionsOeOpenValues values;
    values.symbol = contract;
    values.side = QStringLiteral("SELL");
    values.quantity = 7;
    values.account = QStringLiteral("DEMO1");
    Global().OpenOptionsOeWindow(false, values);
    COptionsOeFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(WaitFor([&] { return view->ContractSymbol() == contract; }, 10000))
        << view->ContractSymbol().toStdString();
    EXPECT_EQ(view->HighlightedSide(), "SELL");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "7");
    EXPECT_EQ(view->Combo(IdcOoeCallPut)->GetWindowText(), CallText());
    EXPECT_EQ(view->Combo(IdcOoeStrike)->GetWindowText(), "100");

    // A desk order's text naming an order the cache does not hold, or one that is not an options
    // order, is refused with its warning: nothing is linked, the fields stay, nothing goes out.
    COrderDragText drag;
    drag.side = QStringLiteral("SELL");
    drag.symbol = contract;
    drag.price = QStringLiteral("2.50");
    drag.quantity = 7;
    drag.account = QStringLiteral("DEMO1");
    drag.recordId = 999999;
    drag.flag = 1;
    drag.tif = QStringLiteral("DAY");
    drag.destination = QStringLiteral("CBOE");
    COrderUpdateMsg equity;
    equity.m_RecordId = 999998;
    equity.m_Sym = QStringLiteral("XYZ");
    equity.m_Side = 'S';
    equity.m_Qty = equity.m_LvsQty = 100;
    equity.m_Acct = QStringLiteral("DEMO1");
    equity.m_Action = 'A';
    ASSERT_NE(Global().GetCache().UpdateOrder(equity, 'E'), nullptr);
    const QString price = view->GetDlgItemText(IdcOoePrice);
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    ASSERT_TRUE(view->OnDropText(drag.Build()));
    drag.recordId = 999998;
    ASSERT_TRUE(view->OnDropText(drag.Build()));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Cannot find desk order record.");
    EXPECT_EQ(boxes[1], "Desk order is not an options order.");
    EXPECT_EQ(view->LinkedDeskOrder(), 0);
    EXPECT_EQ(view->Combo(IdcOoeDeskOrder)->GetCount(), 0);
    EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), price);
    EXPECT_EQ(view->ContractSymbol(), contract);
    // A listed desk order the cache no longer holds, chosen from the bar, says so too.
    view->Combo(IdcOoeDeskOrder)->SetItemData(view->Combo(IdcOoeDeskOrder)->AddString(QStringLiteral("gone")), 999997);
    view->Combo(IdcOoeDeskOrder)->SetCurSel(0);
    view->OnDeskOrderChosen();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2], "Cannot find desk order record.");
    EXPECT_EQ(view->LinkedDeskOrder(), 0);
    const auto* orders = Global().GetCache().GetOrderMap('O');
    EXPECT_TRUE(!orders || orders->empty());
}

} // namespace

// The defaults' place is floored at 200 x 140 and taken by the first window only; the window tracks
// down to 100 x 112; minimising keeps the last normal place, and the system menu follows the state.
TEST_F(OptionsOeSim, TheDefaultsPlaceIsFlooredAndMinimisingKeepsTheLastNormalPlace)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString def = Global().m_pSettingsStore->m_defIni;
    Ini::WriteString(QStringLiteral("OptionsOe-0"), QStringLiteral("WindowPos"), QStringLiteral("10 20 160 120"), def);
    Global().OpenOptionsOeWindow(false);
    COptionsOeFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    QWidget* window = frame->GetMainWindow();
    EXPECT_EQ(window->frameGeometry().size(), QSize(200, 140));
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(window->minimumSize(), QSize(100, 112));
    const auto grayed = [&] {
        CMenu popup;
        frame->BuildWindowMenu(popup);
        QString out;
        for (UINT id : {UINT(SC_RESTORE), UINT(SC_MOVE), UINT(SC_SIZE), UINT(SC_MINIMIZE), UINT(SC_MAXIMIZE)})
            out += (popup.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) ? u'x' : u'-';
        return out;
    };
    EXPECT_EQ(grayed(), "x---x");
    // A second window takes the defaults' size, not their place.
    Global().OpenOptionsOeWindow(false);
    COptionsOeFrame* second = nullptr;
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* w = dynamic_cast<COptionsOeFrame*>(f); w && w != frame) second = w;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetMainWindow()->frameGeometry().size(), QSize(200, 140));
    EXPECT_NE(second->GetMainWindow()->frameGeometry().topLeft(), QPoint(10, 20));
    const QString section = frame->m_strSection;
    const QString file = frame->IsTemplateSection() ? def : SettingsFiles().m_desktopFile;
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("WindowPosSaved"), {}, file), "1");
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("WindowPos"), {}, file), "10 20 210 160");
    ASSERT_TRUE(frame->IsIconic());
    EXPECT_EQ(grayed(), "-xxxx");
}
