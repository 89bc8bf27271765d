// The Options Order Entry window as a trader works it among other windows, against orvix-sim:
// Ctrl+Tab and Ctrl+Shift+Tab change window and Escape ends Link Windows; a send hot key priced
// "Default" on a multi-destination list sends one order per destination (four at most with the
// station's limit); the desktop restore and a layout reopen bring the window back where and as it
// was with its contract; an order given in Chinese leaves as the same bytes as in English.
#include <cmath>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "controls/SymbolDragList.h"
#include "app/settings/SettingsStore.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/Resources.h"
#include "protocol/texts/OrderTexts.h"
#include "core/global/SettingsFiles.h"
#include "core/orders/OrderChecker.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/BookMsgs.h"
#include "core/cache/PropDestItemEx.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeHistoryDlg.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "tests/windows/options/OptionsOeTestUtil.h"
#include "common/TestHooks.h"
#include "common/WindowFrames.h"
#include "common/WindowSettingsRestore.h"

namespace {

using namespace OptionsOeIds;

std::vector<COptionsOeFrame*> Windows()
{
    return OpenFrames<COptionsOeFrame>();
}

// A second window beside the first (null unless there are then exactly two).
COptionsOeFrame* OpenSecond(const COptionsOeFrame* first)
{
    Global().OpenOptionsOeWindow(false);
    const std::vector<COptionsOeFrame*> all = Windows();
    if (all.size() != 2) return nullptr;
    return all[0] == first ? all[1] : all[0];
}

// The windows the window manager is asked to bring to the front, in order, recorded instead of brought
// from the making until Stop() or the end.
struct FrontedWindows {
    FrontedWindows()
    {
        CWindowManager::Get()->m_bringToFront = [this](CBaseFrame* frame) { frames.push_back(frame); };
    }
    ~FrontedWindows() { Stop(); }
    FrontedWindows(const FrontedWindows&) = delete;
    FrontedWindows& operator=(const FrontedWindows&) = delete;
    void Stop() { CWindowManager::Get()->m_bringToFront = {}; }
    std::vector<CBaseFrame*> frames;
};

class OptionsOeWindowSim : public OptionsOeSimFixture {
protected:
    // Start(), the window on its contract and a second one beside it: false when the start was skipped
    // or a step failed, the failure recorded.
    bool StartOnTwoWindows(COptionsOeFrame*& first, COptionsOeFrame*& second)
    {
        first = StartOnContract();
        if (!first) return false;
        second = OpenSecond(first);
        EXPECT_NE(second, nullptr);
        return second != nullptr;
    }
};

TEST_F(OptionsOeWindowSim, CtrlTabAndCtrlShiftTabChangeWindowAndEscapeEndsLinkWindows)
{
    COptionsOeFrame *first = nullptr, *second = nullptr;
    if (!StartOnTwoWindows(first, second)) return;
    FrontedWindows fronted;
    CWindowManager* manager = CWindowManager::Get();
    // From a field of the first window the next one, from the second the previous one; the keys
    // reach neither field.
    CEdit* qty = first->View()->Edit(IdcOoeQty);
    qty->SetWindowText(QStringLiteral("5"));
    qty->SetFocus();
    Key(qty, Qt::Key_Tab, QStringLiteral("\t"), Qt::ControlModifier);
    CEdit* other = second->View()->Edit(IdcOoeQty);
    Key(other, Qt::Key_Backtab, QStringLiteral("\t"), Qt::ControlModifier | Qt::ShiftModifier);
    fronted.Stop();
    EXPECT_EQ(fronted.frames, (std::vector<CBaseFrame*>{second, first}));
    EXPECT_EQ(qty->GetWindowText(), "5");

    // The link cursor over the window that started Link Windows, gone however the mode ends: here
    // by Stop in the other window, the active one.
    Command(first, ID_WINDOW_LINK_START);
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    EXPECT_EQ(first->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    second->GetMainWindow()->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == second->GetMainWindow(); }, 5000));
    Command(second, ID_WINDOW_LINK_STOP);
    ASSERT_FALSE(manager->IsLinkWindowsOn());
    EXPECT_EQ(first->GetMainWindow()->cursor().shape(), Qt::ArrowCursor);
    // Escape in Link Windows mode ends it and leaves the window as it was; without the mode it
    // closes nothing.
    Command(first, ID_WINDOW_LINK_START);
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    qty->SetFocus();
    Key(qty, Qt::Key_Escape, QString());
    EXPECT_FALSE(manager->IsLinkWindowsOn());
    Key(qty, Qt::Key_Escape, QString());
    PumpEvents(20);
    EXPECT_EQ(Windows().size(), 2u);
    EXPECT_EQ(first->View()->ContractSymbol().isEmpty(), false);
}

// A symbol dropped on a window brings it to the front; a symbol for the Focus Window brings that
// window forward without loading the symbol, and leaves a window that is not the Focus Window alone.
TEST_F(OptionsOeWindowSim, ADroppedSymbolAndTheFocusWindowsSymbolBringTheWindowToTheFront)
{
    COptionsOeFrame *first = nullptr, *second = nullptr;
    if (!StartOnTwoWindows(first, second)) return;
    FrontedWindows fronted;
    CSymbolDragList list;
    list.m_symbols << QStringLiteral("ABC");
    list.m_secondTexts << QStringLiteral("ABC");
    list.m_thirdTexts << QString();
    ASSERT_TRUE(second->View()->OnDropText(list.Encode()));
    EXPECT_EQ(second->View()->Underlying(), "ABC");
    EXPECT_EQ(fronted.frames, (std::vector<CBaseFrame*>{second}));
    // An underlying with a share class is taken whole.
    CSymbolDragList classed;
    classed.m_symbols << QStringLiteral("brk.b");
    classed.m_secondTexts << QString();
    classed.m_thirdTexts << QString();
    ASSERT_TRUE(second->View()->OnDropText(classed.Encode()));
    EXPECT_EQ(second->View()->Underlying(), "BRK.B");
    EXPECT_EQ(second->View()->GetDlgItemText(IdcOoeSymbol), "BRK.B");
    ASSERT_TRUE(second->View()->OnDropText(list.Encode()));
    fronted.frames.clear();
    first->m_bFocusWindow = true;
    first->OnFocusWindowSymbol(nullptr, nullptr, QStringLiteral("ABC"));
    second->OnFocusWindowSymbol(nullptr, nullptr, QStringLiteral("ABC"));
    EXPECT_EQ(fronted.frames, (std::vector<CBaseFrame*>{first}));
    EXPECT_EQ(first->View()->Underlying(), "XYZ");
    // "Focus To OE" (30) goes back to the window the Focus Window's symbol came from; with no such
    // window, or when the window is no longer the Focus Window, it does nothing.
    ASSERT_TRUE(InstallHotKeys({SpecialHotKey(11030, VK_F11, 0, 30)}));
    fronted.frames.clear();
    first->View()->RunHotKey(11030, false);
    EXPECT_TRUE(fronted.frames.empty());
    first->OnFocusWindowSymbol(nullptr, second, QStringLiteral("ABC"));
    fronted.frames.clear();
    first->View()->RunHotKey(11030, false);
    EXPECT_EQ(fronted.frames, (std::vector<CBaseFrame*>{second}));
    first->m_bFocusWindow = false;
    fronted.frames.clear();
    first->View()->RunHotKey(11030, false);
    EXPECT_TRUE(fronted.frames.empty());
    // Dragged out, the contract goes as an option symbol with its underlying; a window without a
    // contract gives nothing to drag.
    CSymbolDragList out;
    ASSERT_TRUE(out.Decode(first->View()->ContractDragText()));
    EXPECT_EQ(out.m_symbols.value(0), first->View()->ContractSymbol() + QStringLiteral(".O"));
    EXPECT_EQ(out.m_secondTexts.value(0), "XYZ");
    EXPECT_EQ(second->View()->ContractDragText(), QString());
}

TEST_F(OptionsOeWindowSim, ADefaultPricedSendKeyOnAMultiDestinationListSendsOneOrderPerDestinationFourAtMost)
{
    ASSERT_NO_FATAL_FAILURE(Start("multidest fourdests"));
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    QStringList dests;
    for (const QString& d : COptionsOeView::OptionDestinations())
        if (!d.startsWith(u'[') && dests.size() < 5) dests.append(d);
    ASSERT_EQ(dests.size(), 5);
    store.m_OptMultiLists[QStringLiteral("[FAN]")] = dests;
    store.m_OoePriceDef = 1;
    store.m_OoeBuyPrice = QStringLiteral("(Ask)");
    store.m_OoeBuyInc = 0;
    CHotKeyRow key = BuySendKey(11007, VK_F7, 1, QStringLiteral("[FAN]"));
    key.Price = QStringLiteral("Default");
    ASSERT_TRUE(InstallHotKeys({key}));

    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_GE(view->Combo(IdcOoeDest)->FindStringExact(-1, QStringLiteral("[FAN]")), 0);
    const QString contract = view->ContractSymbol();
    const double ask = view->ContractQuote()->m_AskPrice;
    const QString shown = view->Combo(IdcOoeDest)->GetWindowText();
    frame->SendMessage(WM_COMMAND, WPARAM(11007 + CHotKeyTable::OffsetCommand), 0);
    const auto orders = [&] { return ContractOrders(contract); };
    ASSERT_TRUE(WaitFor([&] { return orders().size() == 4; }, 15000))
        << orders().size() << ' ' << view->MessageText().toStdString() << broker.sim.StdErr().constData();
    PumpEvents(200);
    QStringList sentTo;
    for (const COrderUpdateItem* order : orders()) {
        sentTo.append(order->m_Dest);
        EXPECT_EQ(order->m_Side, 'B');
        EXPECT_EQ(order->m_Qty, 1);
        EXPECT_DOUBLE_EQ(order->m_LmtPrice, ask);
    }
    sentTo.sort();
    QStringList firstFour = dests.mid(0, 4);
    firstFour.sort();
    EXPECT_EQ(sentTo, firstFour);
    EXPECT_EQ(orders().size(), 4u);
    // The key's orders come from its row: the destination shown stays; the trader's key as it was.
    EXPECT_EQ(view->Combo(IdcOoeDest)->GetWindowText(), shown);
    EXPECT_EQ(Global().GetHotKeyTable().FindRow(11007)->Destination, "[FAN]");
}

TEST_F(OptionsOeWindowSim, TheDesktopRestoreAndALayoutReopenTheWindowWhereAndAsItWasWithItsContract)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    const QString contract = frame->View()->ContractSymbol();
    frame->MoveWindow(QRect(QPoint(140, 90), frame->GetWindowRect().size() + QSize(40, 30)));
    frame->View()->ShowBar(COptionsOeView::GreeksBar, true);
    frame->View()->ShowBar(COptionsOeView::UnderlyingQuoteBar, false);
    PumpEvents(5);
    const QRect place = frame->GetWindowRect();
    const auto check = [&](const char* step) {
        COptionsOeFrame* back = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                return (back = Find()) != nullptr && back->View()->ContractSymbol() == contract &&
                       !back->View()->Combo(IdcOoeCallPut)->GetWindowText().isEmpty();
            },
            10000))
            << step;
        EXPECT_EQ(back->GetWindowRect(), place) << step;
        EXPECT_TRUE(back->View()->BarShown(COptionsOeView::GreeksBar)) << step;
        EXPECT_FALSE(back->View()->BarShown(COptionsOeView::UnderlyingQuoteBar)) << step;
        EXPECT_EQ(back->View()->Combo(IdcOoeStrike)->GetWindowText(), "100") << step;
        EXPECT_EQ(back->View()->Combo(IdcOoeCallPut)->GetWindowText(), CallText()) << step;
        ASSERT_TRUE(WaitFor([&] { return back->View()->ContractQuote() != nullptr; }, 10000)) << step;
    };
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_EQ(Find(), nullptr);
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    ASSERT_NO_FATAL_FAILURE(check("desktop"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString layout = QDir(dir.path()).filePath(QStringLiteral("Options.lyt"));
    ModalScript script;
    for (int i = 0; i < 4; ++i)
        script.Then([&](const Modal& m) { m.End(IDOK); });
    Global().SaveLayout(layout);
    ASSERT_TRUE(WaitFor([] { return !Global().m_layoutSaveInProgress; }, 10000));
    Find()->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    Global().LoadLayout(layout);
    ASSERT_NO_FATAL_FAILURE(check("layout"));
}

// A Brazilian option's book comes by position from the BM&F options book: each order at its place,
// several brokers at one price; the Aggregate key groups it into price levels and back.
TEST_F(OptionsOeWindowSim, ABrazilianOptionsBookComesByPositionAndTheAggregateKeyGroupsItsPrices)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(InstallHotKeys({SpecialHotKey(11009, VK_F9, 0, 62)})); // Aggregate
    Global().OpenOptionsOeWindow(false);
    COptionsOeFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    CEdit* symbol = view->Edit(IdcOoeSymbol);
    symbol->SetFocus();
    // A window of the test's own in the window's link group hears of the contract once its book has come.
    frame->SetLinkGroup(3);
    OoeLinkListener listener(3);
    Type(symbol, QStringLiteral("petr4.br"));
    Key(symbol, Qt::Key_Return, QStringLiteral("\r"));
    CComboBox* expirations = view->Combo(IdcOoeExpiration);
    ASSERT_TRUE(WaitFor([&] { return expirations->GetCount() > 0; }, 10000));
    // The first expiration after today, by the listed series' terms.
    const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    ASSERT_NE(view->Chain(), nullptr);
    QString maturity;
    for (const CQuoteItem& item : *view->Chain())
        if (item.m_Maturity > today && (maturity.isEmpty() || item.m_Maturity < maturity)) maturity = item.m_Maturity;
    ASSERT_TRUE(Choose(view, IdcOoeExpiration, ExpirationText(maturity)));
    CComboBox* strikes = view->Combo(IdcOoeStrike);
    ASSERT_GT(strikes->GetCount(), 0);
    ASSERT_TRUE(Choose(view, IdcOoeStrike, strikes->GetLBText(strikes->GetCount() / 2)));
    ASSERT_TRUE(Choose(view, IdcOoeCallPut, CallText()));
    const COptionsOeBook& book = view->Book();
    ASSERT_TRUE(WaitFor([&] { return book.BidRows().size() == 15 && book.AskRows().size() == 15; }, 10000))
        << view->ContractSymbol().toStdString() << ' ' << book.BidRows().size();
    EXPECT_TRUE(view->ContractSymbol().endsWith(QLatin1String(".BR")));
    EXPECT_TRUE(listener.frame.linked.contains(view->ContractSymbol() + QStringLiteral(".O/3")))
        << listener.frame.linked.join(u' ').toStdString();
    EXPECT_TRUE(book.brazil);
    EXPECT_FALSE(view->ExchangeView());
    // Each side in its places, the best first; a price held by several brokers.
    for (bool ask : {false, true}) {
        const auto& rows = ask ? book.AskRows() : book.BidRows();
        int shared = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->m_nEntryId, qint32(i)) << ask;
            EXPECT_FALSE(rows[i]->m_strMaker.isEmpty());
            EXPECT_EQ(rows[i]->m_nBidSize % 100, 0);
            if (i == 0) continue;
            const qint32 step = rows[i]->m_nBidPrice - rows[i - 1]->m_nBidPrice;
            EXPECT_TRUE(ask ? step >= 0 : step <= 0) << ask << ' ' << i;
            shared += step == 0;
        }
        EXPECT_GT(shared, 0) << ask;
    }
    // The grid's lines show the places in order.
    view->OnBookTick();
    const auto& lines = view->Book().GridRowsOf(COptionsOeBook::BidGrid);
    ASSERT_GE(lines.size(), 15u);
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(lines[i]->m_pRow, book.BidRows()[i]) << i;

    // The station's broker codes change: every place takes its broker's name on the underlying's market.
    const QString maker = book.BidRows()[0]->m_strMaker;
    auto& codes = Global().GetCache().m_brokerCodes;
    const QString code = QStringLiteral("BR_") + maker;
    const ScopeExit forget([&] { codes.erase(code); });
    codes[code] = QStringLiteral("Corretora Um");
    frame->OnBrokerCodesChanged();
    for (bool ask : {false, true})
        for (const auto* row : ask ? book.AskRows() : book.BidRows())
            EXPECT_EQ(row->m_strBrokerName, row->m_strMaker == maker ? QStringLiteral("Corretora Um") : QString())
                << row->m_strMaker.toStdString();

    // A change of one place, as the book streams it, changes that place only.
    CBookUpdateMsg change;
    change.m_Sym = view->ContractSymbol();
    change.m_Origin = QStringLiteral("BMFBO");
    change.m_DisplayType = 4;
    change.m_Action = 'C';
    change.m_Side = 'B';
    change.m_OrderId = 2;
    change.m_Qty = 4700;
    const COptionsOeBidAskRow* third = book.BidRows()[2];
    change.m_Price = third->m_nBidPrice / std::pow(10.0, third->m_nDecimals);
    const qint32 price = third->m_nBidPrice;
    frame->OnServerMessage(change, nullptr);
    ASSERT_EQ(book.BidRows().size(), 15u);
    EXPECT_EQ(book.BidRows()[2], third);
    EXPECT_EQ(third->m_nBidSize, 4700);
    EXPECT_EQ(third->m_nBidPrice, price);
    EXPECT_EQ(book.BidRows()[2]->m_nEntryId, 2);

    // Aggregated: one row a price with the sizes summed; again, by position.
    qint64 bidSizes = 0;
    for (const auto* row : book.BidRows())
        bidSizes += row->m_nBidSize;
    frame->SendMessage(WM_COMMAND, WPARAM(11009), 0);
    EXPECT_TRUE(book.aggregateLevels);
    view->OnBookTick();
    const auto& levels = book.Shown(false);
    ASSERT_FALSE(levels.empty());
    EXPECT_LT(levels.size(), book.BidRows().size());
    qint64 levelSizes = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        levelSizes += levels[i]->m_nBidSize;
        EXPECT_TRUE(i == 0 || levels[i]->m_nBidPrice < levels[i - 1]->m_nBidPrice) << i;
    }
    EXPECT_EQ(levelSizes, bidSizes);
    frame->SendMessage(WM_COMMAND, WPARAM(11009), 0);
    EXPECT_FALSE(book.aggregateLevels);
    EXPECT_EQ(book.Shown(false).size(), 15u);

    // Deeper than its grid's lines, a full book's side grows its grid; with the scroll bar the other
    // side takes empty lines to scroll with it.
    COptionsOeBook& live = view->Book();
    const bool fullBrazil = live.settings.fullBrazil, scroll = view->m_showScroll;
    const ScopeExit settingsBack([&] {
        live.settings.fullBrazil = fullBrazil;
        view->m_showScroll = scroll;
    });
    live.settings.fullBrazil = true;
    view->m_showScroll = false;
    CBookUpdateMsg& add = change; // the same place's message, now for more places
    add.m_Action = 'A';
    add.m_Side = 'S';
    add.m_Qty = 100;
    const qint32 deepest = book.AskRows().back()->m_nBidPrice;
    for (int at = 15; at < 60; ++at) {
        add.m_OrderId = at;
        add.m_Price = (deepest + 100 * at) / std::pow(10.0, book.AskRows().back()->m_nDecimals);
        frame->OnServerMessage(add, nullptr);
    }
    ASSERT_EQ(book.AskRows().size(), 60u);
    const auto lineCounts = [&] {
        return std::vector<size_t>{book.GridRowsOf(COptionsOeBook::BidGrid).size(),
                                   size_t(view->BookGrid(COptionsOeBook::BidGrid)->GetRowCount() - 1),
                                   book.GridRowsOf(COptionsOeBook::AskGrid).size(),
                                   size_t(view->BookGrid(COptionsOeBook::AskGrid)->GetRowCount() - 1)};
    };
    view->OnBookTick();
    EXPECT_EQ(lineCounts(), std::vector<size_t>({50, 50, 60, 60}));
    view->m_showScroll = true;
    add.m_Action = 'C'; // a change of the deepest place, for the next tick
    frame->OnServerMessage(add, nullptr);
    view->OnBookTick();
    EXPECT_EQ(lineCounts(), std::vector<size_t>({60, 60, 60, 60}));
    for (size_t i = 15; i < 60; ++i)
        EXPECT_EQ(book.GridRowsOf(COptionsOeBook::BidGrid)[i]->m_pRow, nullptr) << i;

    // The book cleared: both sides empty, the grids back at their first lines.
    CBookUpdateMsg& clear = change;
    clear.m_Action = 'X';
    clear.m_OrderId = -1;
    frame->OnServerMessage(clear, nullptr);
    EXPECT_TRUE(book.BidRows().empty());
    EXPECT_TRUE(book.AskRows().empty());
    view->OnBookTick();
    EXPECT_EQ(lineCounts(), std::vector<size_t>({50, 50, 50, 50}));
}

// The orders as they would leave for the server (the session's order number and the sending
// window's id left out: they count the session's orders and windows, not the window's to choose).
class OoeWireCapture : public IOrderSendSink {
public:
    OoeWireCapture() { Global().GetOrderChecker().SetSendSink(this); }
    ~OoeWireCapture() override { Global().GetOrderChecker().SetSendSink(nullptr); }
    bool Send(COrderMsg& msg) override
    {
        const QString number = std::exchange(msg.m_TempId, QString());
        const auto window = std::exchange(msg.m_SourceThreadId, 0);
        QByteArray bytes;
        msg.Encode(bytes);
        msg.m_TempId = number;
        msg.m_SourceThreadId = window;
        sent.append(bytes);
        sides.append(msg.m_Side);
        orders.push_back({msg.m_Dest, msg.m_Acct, msg.m_Currency, msg.m_ExecInst, msg.m_Tif, msg.m_Qty, msg.m_Display,
                          msg.m_OrderFlags, msg.m_LmtPrice, msg.m_StpPrice, msg.m_TrailAmt, msg.m_TrailInc});
        return true;
    }
    // The fields of a sent order the tests read.
    struct Order {
        QString m_Dest, m_Acct, m_Currency, m_ExecInst;
        char m_Tif = 0;
        qint32 m_Qty = 0, m_Display = 0;
        qint32 m_OrderFlags = 0;
        double m_LmtPrice = 0, m_StpPrice = 0, m_TrailAmt = 0, m_TrailInc = 0;
    };
    QList<QByteArray> sent;
    QList<char> sides;
    std::vector<Order> orders;
};

// What the window sends and the boxes it shows, while it lives.
struct OoeSendWatch {
    OoeWireCapture capture;
    std::vector<QString> boxes;
    ScopedMessageBoxes hook{[this](const QString&, const QString& text) { boxes.push_back(text); }};
};

TEST_F(OptionsOeWindowSim, AnOrderGivenInChineseLeavesAsTheSameBytesAsInEnglish)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CHotKeyRow key = BuySendKey(11008, VK_F8, 4, QStringLiteral("CBOE"));
    key.Price = QStringLiteral("(Bid)");
    ASSERT_TRUE(InstallHotKeys({key}));
    QList<QByteArray> wire[2];
    QStringList log; // what the road says of a refusal
    const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
    for (int chinese = 0; chinese < 2; ++chinese) {
        ASSERT_TRUE(LoadTestLanguage(chinese != 0));
        COptionsOeFrame* frame = OpenOnContract();
        ASSERT_NE(frame, nullptr);
        COptionsOeView* view = frame->View();
        OoeWireCapture capture;
        // The ticket from the window's own lists: 3 at 2.35, the first time in force and the second
        // destination shown, the expanded bar's AON and its "None" price type; Enter on BUY.
        std::vector<QString> boxes;
        const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("3"));
        view->SetDlgItemText(IdcOoePrice, QStringLiteral("2.35"));
        ASSERT_TRUE(Choose(view, IdcOoeTif, view->Combo(IdcOoeTif)->GetLBText(0)));
        ASSERT_TRUE(Choose(view, IdcOoeDest, view->Combo(IdcOoeDest)->GetLBText(1)));
        view->ShowBar(COptionsOeView::ExpandedOrderBar, true);
        CComboBox* type = view->Combo(IdcOoePriceType);
        ASSERT_GT(type->GetCount(), 0);
        ASSERT_TRUE(Choose(view, IdcOoePriceType, type->GetLBText(type->GetCount() - 1)));
        view->CheckDlgButton(IdcOoeAon, 1);
        CWnd* buy = view->GetDlgItem(IdcOoeBuy);
        buy->SetFocus();
        Key(buy, Qt::Key_Return, QStringLiteral("\r"));
        // And a hot key's order.
        frame->SendMessage(WM_COMMAND, WPARAM(11008 + CHotKeyTable::OffsetCommand), 0);
        ASSERT_EQ(capture.sent.size(), 2)
            << chinese << ' ' << view->MessageText().toStdString() << ' '
            << QStringList(boxes.begin(), boxes.end()).join(u'|').toStdString() << ' ' << log.join(u'|').toStdString();
        wire[chinese] = capture.sent;
        frame->CloseWithoutSaving();
        ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    }
    ASSERT_TRUE(LoadTestLanguage(false));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(wire[0][i].isEmpty());
        EXPECT_EQ(wire[1][i].toHex().toStdString(), wire[0][i].toHex().toStdString()) << i;
    }
}

// Ctrl+Enter transmits the highlighted side only with ButtonHilite 3 and while the symbol bar still
// shows the contract; a changed bar or no underlying says why nothing went out.
// The side buttons by "ButtonHilite": in Single (3) the chosen side alone is lit (BUY blue, SELL red)
// and kept; in Both (1) both are lit and choosing keeps no side; otherwise both are plain.
TEST_F(OptionsOeWindowSim, TheSideButtonsLightAsTheHighlightModeSays)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_OoeButtonHilite);
    const auto lit = [&](UINT id) { return view->GetDlgItem(id)->GetWidget()->styleSheet(); };
    const QString blue = QStringLiteral("background:#0000ff;color:white");
    const QString red = QStringLiteral("background:#ff0000;color:white");
    const struct {
        int mode;
        const char* side;
        QString buy, sell;
    } cases[] = {
        {3, "SELL", {}, red}, {3, "BUY", blue, {}}, {3, "", {}, {}}, {1, "", blue, red}, {0, "", {}, {}},
    };
    for (const auto& c : cases) {
        store.m_OoeButtonHilite = c.mode;
        view->HighlightSide(QLatin1String(c.side));
        view->LayoutBars();
        EXPECT_EQ(lit(IdcOoeBuy), c.buy) << c.mode << c.side;
        EXPECT_EQ(lit(IdcOoeSell), c.sell) << c.mode << c.side;
        EXPECT_EQ(view->HighlightedSide(), QLatin1String(c.side)) << c.mode;
    }
    // Outside Single a side chosen leaves the buttons as they are.
    store.m_OoeButtonHilite = 0;
    view->HighlightSide(QStringLiteral("BUY"));
    EXPECT_EQ(view->HighlightedSide(), "");
    EXPECT_EQ(lit(IdcOoeBuy), QString());
}

TEST_F(OptionsOeWindowSim, CtrlEnterSendsTheHighlightedSideOnlyWithButtonHiliteThreeAndTheContractShown)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& store = *Global().m_pSettingsStore;
    OoeWireCapture capture;
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    view->HighlightSide(QStringLiteral("BUY"));
    CWnd* price = view->GetDlgItem(IdcOoePrice);
    const auto ctrlEnter = [&] {
        price->SetFocus();
        Key(price, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    };
    const struct {
        const char* step;
        int buttonHilite;
        std::function<void()> before;
        int sent;
        const char* box;
    } steps[] = {
        {"ButtonHilite 0", 0, {}, 0, nullptr},
        {"ButtonHilite 3", 3, {}, 1, nullptr},
        {"nothing highlighted", 3, [&] { view->HighlightSide(QString()); }, 1, nullptr},
        {"another underlying typed", 3,
         [&] {
             view->HighlightSide(QStringLiteral("BUY"));
             view->SetDlgItemText(IdcOoeSymbol, QStringLiteral("ABC"));
         },
         1, "Invalid contract information. Order not sent."},
        {"no underlying", 3, [&] { view->SetUnderlying(QString()); }, 1,
         "Incomplete order information. Order not sent."},
    };
    for (const auto& s : steps) {
        store.m_OoeButtonHilite = s.buttonHilite;
        if (s.before) s.before();
        boxes.clear();
        ctrlEnter();
        EXPECT_EQ(capture.sent.size(), s.sent) << s.step;
        if (s.box) {
            ASSERT_EQ(boxes.size(), 1u) << s.step;
            EXPECT_EQ(boxes[0], s.box) << s.step;
        } else {
            EXPECT_TRUE(boxes.empty()) << s.step << ' ' << boxes.front().toStdString();
        }
    }
    store.m_OoeButtonHilite = 0;
}

// The Enter keys as the keyboard settings say: the keypad's Enter transmits with TransmitKey, any
// Enter with EnterXmit (with EnterXmitSymbol not in the contract fields), a held Enter once; else
// Enter on BUY or SELL (or a click) sends that side and Enter in the price sends nothing. DEMO1 may
// sell to open; an account that may not is told why by the order road's report.
TEST_F(OptionsOeWindowSim, TheKeypadEnterAndEnterXmitTransmitAsTheKeyboardSettingsSay)
{
    COptionsOeFrame* frame = StartOnContract("sellopen=DEMO1");
    if (!frame) return;
    COptionsOeView* view = frame->View();
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    CSettingsStore& store = *Global().m_pSettingsStore;
    store.m_OoeButtonHilite = 3;
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.append(text); });
    OoeWireCapture capture;
    const struct {
        const char* step;
        UINT field;
        bool keypad, repeat;
        bool transmitKey, enterXmit, enterXmitSymbol;
        int sent;
        char side;
    } cases[] = {
        {"Enter on SELL", IdcOoeSell, false, false, true, false, false, 1, 'S'},
        {"Enter on BUY", IdcOoeBuy, false, false, true, false, false, 1, 'B'},
        {"keypad Enter, TransmitKey", IdcOoePrice, true, false, true, false, false, 1, 'B'},
        {"keypad Enter without TransmitKey", IdcOoePrice, true, false, false, false, false, 0, 0},
        {"Enter in the price", IdcOoePrice, false, false, true, false, false, 0, 0},
        {"Enter, EnterXmit", IdcOoePrice, false, false, true, true, false, 1, 'B'},
        {"Enter in the price, EnterXmitSymbol", IdcOoePrice, false, false, true, true, true, 1, 'B'},
        {"Enter in the strike, EnterXmitSymbol", IdcOoeStrike, false, false, true, true, true, 0, 0},
        {"Enter in the strike, EnterXmit", IdcOoeStrike, false, false, true, true, false, 1, 'B'},
        {"a held Enter", IdcOoePrice, false, true, true, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        store.m_TransmitKey = c.transmitKey;
        store.m_EnterXmit = c.enterXmit;
        store.m_EnterXmitSymbol = c.enterXmitSymbol;
        view->HighlightSide(QStringLiteral("BUY"));
        CWnd* field = view->GetDlgItem(c.field);
        field->SetFocus();
        const qsizetype before = capture.sent.size();
        QWidget* target = field->GetWidget()->focusProxy() ? field->GetWidget()->focusProxy() : field->GetWidget();
        QKeyEvent press(QEvent::KeyPress, c.keypad ? Qt::Key_Enter : Qt::Key_Return,
                        c.keypad ? Qt::KeypadModifier : Qt::NoModifier, QStringLiteral("\r"), c.repeat);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), press.modifiers(), QStringLiteral("\r"));
        QApplication::sendEvent(target, &release);
        ASSERT_EQ(capture.sent.size() - before, c.sent) << c.step << ' ' << boxes.join(u'|').toStdString();
        if (c.side) {
            EXPECT_EQ(capture.sides.back(), c.side) << c.step;
        }
    }
    const auto report = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().startsWith(QLatin1String("Sell to Open Violation"))) return w;
        return static_cast<QWidget*>(nullptr);
    };
    const struct {
        const char* step;
        UINT button;
        bool sellsToOpen;
        int sent;
        char side;
    } clicks[] = {
        {"a click on SELL", IdcOoeSell, true, 1, 'S'},
        {"a click on BUY", IdcOoeBuy, true, 1, 'B'},
        {"a click on SELL, no selling to open", IdcOoeSell, false, 0, 0},
    };
    CAcctItem* account = Global().GetCache().FindAccount(u"DEMO1");
    ASSERT_NE(account, nullptr);
    for (const auto& c : clicks) {
        store.m_TransmitKey = true;
        store.m_EnterXmit = store.m_EnterXmitSymbol = false;
        if (c.sellsToOpen)
            account->m_Flags2 |= 0x40;
        else
            account->m_Flags2 &= ~0x40;
        const qsizetype before = capture.sent.size();
        auto* button = qobject_cast<QAbstractButton*>(view->GetDlgItem(c.button)->GetWidget());
        ASSERT_NE(button, nullptr) << c.step;
        button->click();
        ASSERT_EQ(capture.sent.size() - before, c.sent) << c.step << ' ' << boxes.join(u'|').toStdString();
        if (c.side) {
            EXPECT_EQ(capture.sides.back(), c.side) << c.step;
        }
        QWidget* refusal = report();
        EXPECT_EQ(refusal != nullptr, c.sent == 0) << c.step;
        if (refusal) refusal->close();
    }
    account->m_Flags2 |= 0x40;
    store.m_OoeButtonHilite = 0;
    store.m_EnterXmit = store.m_EnterXmitSymbol = false;
    store.m_TransmitKey = true;
}

// Selling and buying at the contract's quote shown: the price warnings compare with that quote and ask
// nothing; a price away from it asks whether to go on, in a box over the window.
TEST_F(OptionsOeWindowSim, ThePriceWarningsReadTheContractsQuoteShown)
{
    COptionsOeFrame* frame = StartOnContract("sellopen=DEMO1");
    if (!frame) return;
    COptionsOeView* view = frame->View();
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(WaitFor([&] { return view->ContractQuote()->m_BidPrice > 0; }, 10000));
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.append(text); });
    OoeWireCapture capture;
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    const struct {
        const char* step;
        UINT button;
        double price; // from the quote's side the order trades against
        int sent;
    } cases[] = {
        {"SELL at the bid", IdcOoeSell, 0, 1},
        {"BUY at the ask", IdcOoeBuy, 0, 1},
        {"SELL a dollar under the bid", IdcOoeSell, -1, 0},
    };
    for (const auto& c : cases) {
        const CQuoteInfo* quote = view->ContractQuote();
        const double reference = c.button == IdcOoeSell ? quote->m_BidPrice : quote->m_AskPrice;
        view->SetDlgItemText(IdcOoePrice, QString::number(reference + c.price, 'f', 2));
        boxes.clear();
        const qsizetype before = capture.sent.size();
        auto* button = qobject_cast<QAbstractButton*>(view->GetDlgItem(c.button)->GetWidget());
        ASSERT_NE(button, nullptr) << c.step;
        button->click();
        EXPECT_EQ(capture.sent.size() - before, c.sent) << c.step << ' ' << boxes.join(u'|').toStdString();
        if (c.sent) {
            EXPECT_TRUE(boxes.isEmpty()) << c.step << ' ' << boxes.join(u'|').toStdString();
        } else {
            ASSERT_EQ(boxes.size(), 1) << c.step;
            EXPECT_FALSE(boxes[0].startsWith(QLatin1String("Quote unavailable"))) << boxes[0].toStdString();
        }
    }
    // Only a contract without a bid (one far out of the money) leaves a sell nothing to compare with:
    // then the warning says the quote is unavailable, and a No keeps the order.
    CQuoteInfo* quote = view->ContractQuote();
    const double bid = std::exchange(quote->m_BidPrice, 0.0);
    const ScopeExit bidBack([&] { quote->m_BidPrice = bid; });
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("0.05"));
    boxes.clear();
    const qsizetype before = capture.sent.size();
    qobject_cast<QAbstractButton*>(view->GetDlgItem(IdcOoeSell)->GetWidget())->click();
    EXPECT_EQ(capture.sent.size(), before);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QLatin1String("Quote unavailable"))) << boxes[0].toStdString();
}

// With NumPadQty the keypad's digits fill the quantity: the digit itself (the focus then in the
// quantity, where the next digit types as usual), with QuickOeQty the keypad quantity of the digit
// (0 for ten), with ExactQty Ctrl empties it and Ctrl with digits types them; never in the display
// quantity.
TEST_F(OptionsOeWindowSim, KeypadDigitsFillTheQuantityAsNumPadQtySays)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const auto keypadQty = [](int digit) { return OrderEntryWindowOps().KeypadQtyText(digit, false); };
    const struct {
        const char* step;
        UINT field;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool numPadQty, quickOeQty, exactQty;
        QString qty;
        UINT focus;
    } cases[] = {
        {"NumPadQty off", IdcOoePrice, Qt::Key_5, Qt::KeypadModifier, false, false, false, "1", IdcOoePrice},
        {"a digit in the price", IdcOoePrice, Qt::Key_5, Qt::KeypadModifier, true, false, false, "5", IdcOoeQty},
        {"then one in the quantity", IdcOoeQty, Qt::Key_7, Qt::KeypadModifier, true, false, false, "57", IdcOoeQty},
        {"the display quantity", IdcOoeDisplayQty, Qt::Key_3, Qt::KeypadModifier, true, true, false, "57",
         IdcOoeDisplayQty},
        {"QuickOeQty", IdcOoePrice, Qt::Key_3, Qt::KeypadModifier, true, true, false, keypadQty(3), IdcOoePrice},
        {"QuickOeQty, keypad 0", IdcOoePrice, Qt::Key_0, Qt::KeypadModifier, true, true, false, keypadQty(10),
         IdcOoePrice},
        {"ExactQty, Ctrl", IdcOoePrice, Qt::Key_Control, Qt::ControlModifier, true, true, true, "", IdcOoePrice},
        {"ExactQty, Ctrl and 4", IdcOoePrice, Qt::Key_4, Qt::ControlModifier | Qt::KeypadModifier, true, true, true,
         "4", IdcOoePrice},
        {"ExactQty, Ctrl and 2", IdcOoePrice, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier, true, true, true,
         "42", IdcOoePrice},
    };
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    CSettingsStore& store = *Global().m_pSettingsStore;
    for (const auto& c : cases) {
        store.m_NumPadQty = c.numPadQty;
        store.m_QuickOeQty = c.quickOeQty;
        store.m_ExactQty = c.exactQty;
        CWnd* field = view->GetDlgItem(c.field);
        field->SetFocus();
        Key(field, c.key, c.key == Qt::Key_Control ? QString() : QString(QChar(u'0' + (c.key - Qt::Key_0))),
            c.modifiers);
        EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), c.qty) << c.step;
        const QWidget* focus = QApplication::focusWidget();
        const QWidget* expected = view->GetDlgItem(c.focus)->GetWidget();
        EXPECT_TRUE(focus && (focus == expected || expected->isAncestorOf(focus))) << c.step;
    }
    // With QuickOeQty the keypad's keys under Shift (its arrows, Num Lock on) are quantities before they
    // are the window's keys: Ctrl with the keypad's 6 takes its quantity and stays in the window.
    store.m_ExactQty = false;
    const RestoreOnExit keys(Global().m_orderKeys.keypadQty);
    Global().m_orderKeys.keypadQty = true; // as the settings store gives it from NumPadQty
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    CWnd* price = view->GetDlgItem(IdcOoePrice);
    price->SetFocus();
    Key(price, Qt::Key_Right, QString(), Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), OrderEntryWindowOps().KeypadQtyText(6, true));
    store.m_NumPadQty = store.m_QuickOeQty = store.m_ExactQty = false;
}

// With AlphaSym a letter typed in the quantity or the price starts the underlying in its field;
// Enter there loads it and takes the focus back to the field the letter came from, its text
// selected. Without AlphaSym the letter stays where it was typed.
TEST_F(OptionsOeWindowSim, ALetterInTheQuantityOrPriceStartsTheUnderlyingWithAlphaSym)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& store = *Global().m_pSettingsStore;
    const auto focusIn = [view](UINT id) {
        const QWidget* focus = QApplication::focusWidget();
        const QWidget* w = view->GetDlgItem(id)->GetWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
    };
    for (const UINT from : {UINT(IdcOoeQty), UINT(IdcOoePrice)}) {
        SCOPED_TRACE(from);
        store.m_AlphaSym = true;
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("5"));
        view->SetDlgItemText(IdcOoePrice, QStringLiteral("1.25"));
        CWnd* field = view->GetDlgItem(from);
        field->SetFocus();
        Key(field, Qt::Key_X, QStringLiteral("X"));
        EXPECT_TRUE(focusIn(IdcOoeSymbol));
        EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), "X");
        Key(view->GetDlgItem(IdcOoeSymbol), Qt::Key_Y, QStringLiteral("Y"));
        Key(view->GetDlgItem(IdcOoeSymbol), Qt::Key_Z, QStringLiteral("Z"));
        EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol).toUpper(), "XYZ");
        Key(view->GetDlgItem(IdcOoeSymbol), Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_TRUE(focusIn(from));
    }
    store.m_AlphaSym = false;
    CWnd* qty = view->GetDlgItem(IdcOoeQty);
    view->SetDlgItemText(IdcOoeSymbol, QStringLiteral("XYZ"));
    qty->SetFocus();
    Key(qty, Qt::Key_X, QStringLiteral("X"));
    EXPECT_TRUE(focusIn(IdcOoeQty));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), "XYZ");
    // Backspace in the symbol field starts a new symbol: the whole text goes.
    CWnd* symbol = view->GetDlgItem(IdcOoeSymbol);
    symbol->SetFocus();
    Key(symbol, Qt::Key_Backspace, QString());
    EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), "");
}

// The quantity and the stop price step from the keyboard (Up and Down in the field, as the spin's
// arrows): the quantity by "OptQtyInc" contracts, or with "Position" by the position (none: the default
// quantity), never below 0; the stop price by the options price increment. The quantity's letter keys
// work unless AlphaSym takes the letters for the underlying, and a grouped quantity is read whole.
// The window-action hot keys: Inc/Dec Qty step the quantity as its field does, Inc/Dec Price by the
// options price increment, Set Link Sym tells the link group of the underlying.
TEST_F(OptionsOeWindowSim, TheWindowActionKeysStepTheQuantityAndPriceAndLinkTheUnderlying)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    constexpr int kIncQty = 11001, kDecQty = 11002, kIncPrice = 11003, kDecPrice = 11004, kLinkSym = 11005;
    ASSERT_TRUE(InstallHotKeys({SpecialHotKey(kIncQty, VK_F2, 0, 48), SpecialHotKey(kDecQty, VK_F3, 0, 49),
                                SpecialHotKey(kIncPrice, VK_F4, 0, 50), SpecialHotKey(kDecPrice, VK_F5, 0, 51),
                                SpecialHotKey(kLinkSym, VK_F6, 0, 27)}));
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_OptQtyInc, store.m_OptPriceInc);
    store.m_OptQtyInc = 5;
    store.m_OptPriceInc = 0.05;
    frame->OnOrderSettingsChanged(0, {});
    const struct {
        int key;
        UINT field;
        const char* from;
        const char* shown;
    } steps[] = {
        {kIncQty, IdcOoeQty, "10", "15"},         {kDecQty, IdcOoeQty, "10", "5"},
        {kIncPrice, IdcOoePrice, "1.20", "1.25"}, {kDecPrice, IdcOoePrice, "1.20", "1.15"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.key << " from " << step.from);
        view->SetDlgItemText(step.field, QString::fromLatin1(step.from));
        Command(frame, UINT(step.key));
        EXPECT_EQ(view->GetDlgItemText(step.field), step.shown);
    }
    frame->SetLinkGroup(4);
    OoeLinkListener listener(4);
    Command(frame, kLinkSym);
    ASSERT_FALSE(listener.frame.linked.isEmpty());
    EXPECT_EQ(listener.frame.linked.last(), view->Underlying() + QStringLiteral("/4"));
}

// A key that fills the fields chooses its price type (none for a price taken from "(Current)"), its
// currency and, for a stop-limit one, its stop price.
TEST_F(OptionsOeWindowSim, AFillKeyChoosesItsPriceTypeStopPriceAndCurrency)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_StopTypes);
    store.m_StopTypes = {QStringLiteral("STP"), QStringLiteral("STP LMT")};
    const struct {
        int id;
        const char* price;
        int type;
        const char* stop;
        const char* typeShown;
        double stopShown;
    } cases[] = {
        {11011, "1.30", 3, "1.10", "STP LMT", 1.10},
        {11012, "1.25", 1, "0.90", "STP", 0},
        {11013, "1.20", 0, "", "", 0},
        {11014, "(Current) + 0.05", 1, "", "", 0},
    };
    QList<CHotKeyRow> keys;
    for (const auto& c : cases) {
        CHotKeyRow key = OrderHotKey(c.id, VK_F2, 1, CHotKeyRow::ModeLoad);
        key.Price = QString::fromLatin1(c.price);
        key.PriceType = c.type;
        key.StopPrice = QString::fromLatin1(c.stop);
        keys.append(key);
    }
    COptionsOeFrame* frame = OpenOnContractWith(keys);
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    CComboBox* types = view->Combo(IdcOoePriceType);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        view->SetDlgItemText(IdcOoeStopPrice, QString());
        types->SetCurSel(0);
        Command(frame, UINT(c.id));
        const int at = types->GetCurSel();
        EXPECT_EQ(at < 0 ? QString() : types->GetLBText(at), QString::fromLatin1(c.typeShown));
        EXPECT_DOUBLE_EQ(view->GetDlgItemText(IdcOoeStopPrice).toDouble(), c.stopShown);
    }
    // The key's currency where the station has currencies, else the destination's.
    quint32* features = Global().m_stationCfg.m_features;
    const quint32 word1 = features[1];
    const ScopeExit back([&] { features[1] = word1; });
    CHotKeyRow key = OrderHotKey(11015, VK_F3, 1, CHotKeyRow::ModeLoad);
    key.Currency = QStringLiteral("CAD");
    ASSERT_TRUE(InstallHotKeys({key}));
    CComboBox* currency = view->Combo(IdcOoeCurrency);
    for (const bool currencies : {true, false}) {
        SCOPED_TRACE(currencies);
        features[1] = currencies ? (word1 | 0x8000u) : (word1 & ~0x8000u);
        currency->SetCurSel(-1);
        Command(frame, 11015);
        if (currencies)
            EXPECT_EQ(currency->GetWindowText(), "CAD");
        else
            EXPECT_NE(currency->GetWindowText(), "CAD");
    }
}

// A key that names no symbol is for no contract: a fill key empties the window and fills its fields at
// once; a send key sends nothing (an order of the contract sent after it is the only one).
TEST_F(OptionsOeWindowSim, AKeyWithNoSymbolEmptiesTheWindowToFillAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CHotKeyRow sendNone = BuySendKey(11016, VK_F4, 3, QStringLiteral("CBOE"));
    sendNone.Symbol = QStringLiteral("  ");
    CHotKeyRow fillNone = sendNone;
    fillNone.CommandId = 11017;
    fillNone.VirtualKey = VK_F5;
    fillNone.Mode = CHotKeyRow::ModeLoad;
    CHotKeyRow sendCurrent = sendNone;
    sendCurrent.CommandId = 11018;
    sendCurrent.VirtualKey = VK_F6;
    sendCurrent.Symbol = QStringLiteral("Current");
    sendCurrent.Quantity = 2;
    COptionsOeFrame* frame = OpenOnContractWith({sendNone, fillNone, sendCurrent});
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(WaitFor([&] { return !view->AwaitsContractQuote(); }, 10000));
    const QString contract = view->ContractSymbol();
    const QString underlying = view->Underlying();
    view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));

    Command(frame, 11016 + CHotKeyTable::OffsetCommand);
    EXPECT_EQ(view->ContractSymbol(), contract);
    EXPECT_EQ(view->Underlying(), underlying);
    Command(frame, 11018 + CHotKeyTable::OffsetCommand);
    const auto orders = [&] { return ContractOrders(contract); };
    // The server answers in the order sent: an order of the first key would be in before the second's.
    ASSERT_TRUE(WaitFor([&] { 
        const auto all = orders();
        return std::any_of(all.begin(), all.end(), [](const COrderUpdateItem* o) { return o->m_Qty == 2; });
    }, 15000))
        << view->MessageText().toStdString();
    ASSERT_EQ(orders().size(), 1u);

    view->SetDlgItemText(IdcOoeQty, QStringLiteral("9"));
    Command(frame, 11017);
    EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), QString());
    EXPECT_EQ(view->Underlying(), QString());
    EXPECT_EQ(view->ContractSymbol(), QString());
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "3");
    EXPECT_EQ(view->Combo(IdcOoeAccount)->GetWindowText(), "DEMO1");
    EXPECT_FALSE(view->AwaitsContractQuote());
}

// An order-settings change refills the price-type and swipe lists and keeps what each showed
// while the new list still offers it.
TEST_F(OptionsOeWindowSim, ASettingsChangeKeepsThePriceTypeAndSwipeListChosen)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_StopTypes, store.m_SwipeLists);
    store.m_StopTypes = {QStringLiteral("STP"), QStringLiteral("STP LMT")};
    store.m_SwipeLists.insert(QStringLiteral("FAST_^O"), {QStringLiteral("CBOE"), QStringLiteral("ISE")});
    frame->OnOrderSettingsChanged(0, {});
    CComboBox* type = view->Combo(IdcOoePriceType);
    CComboBox* swipe = view->Combo(IdcOoeSwipeList);
    ASSERT_TRUE(Choose(type, QStringLiteral("STP LMT")));
    ASSERT_TRUE(Choose(swipe, QStringLiteral("FAST")));
    frame->OnOrderSettingsChanged(0, {});
    EXPECT_EQ(type->GetWindowText(), "STP LMT");
    EXPECT_EQ(swipe->GetWindowText(), "FAST");
    // A choice the new lists no longer offer is gone.
    store.m_StopTypes = {QStringLiteral("STP")};
    store.m_SwipeLists.remove(QStringLiteral("FAST_^O"));
    frame->OnOrderSettingsChanged(0, {});
    EXPECT_EQ(type->GetCurSel(), -1);
    EXPECT_EQ(swipe->GetWindowText(), LoadResString(IdsOoeSwipeDefault));
}

TEST_F(OptionsOeWindowSim, TheQuantityAndStopPriceSpinsStepFromTheKeyboardAndTheLetterKeysYieldToAlphaSym)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(WaitFor([&] { return !view->AwaitsContractQuote(); }, 10000));
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_OptQtyInc, store.m_OoeDefQty, store.m_OptPriceInc, store.m_AlphaSym);
    store.m_AlphaSym = false;
    store.m_OoeDefQty = 3;
    store.m_OptPriceInc = 0.05;
    CWnd* qty = view->GetDlgItem(IdcOoeQty);
    const struct {
        int inc;
        const char* from;
        int key;
        const char* shown;
    } steps[] = {
        {1, "5", Qt::Key_Up, "6"},   {1, "5", Qt::Key_Down, "4"}, {10, "5", Qt::Key_Up, "15"},
        {10, "5", Qt::Key_Down, "1"}, {-1, "5", Qt::Key_Up, "8"}, {-1, "", Qt::Key_Up, "3"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.inc << " from [" << step.from << "] key " << step.key);
        store.m_OptQtyInc = step.inc;
        frame->OnOrderSettingsChanged(0, {});
        view->SetDlgItemText(IdcOoeQty, QString::fromLatin1(step.from));
        qty->SetFocus();
        Key(qty, step.key, QString());
        EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), step.shown);
    }
    store.m_OptQtyInc = 1;
    frame->OnOrderSettingsChanged(0, {});
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("5"));
    auto* qtySpin = view->GetDlgItemAs<CSpinButtonCtrl>(IdcOoeQtySpin);
    ASSERT_NE(qtySpin, nullptr);
    qtySpin->Step(1);
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "6") << "the spin's up arrow";

    // The letter keys: K multiplies by 1000 and moves on; the order reads the number, grouped or not.
    qty->SetFocus();
    qty->SendMessage(EM_SETSEL, 99, 99);
    Key(qty, Qt::Key_K, QStringLiteral("k"));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "6000");
    EXPECT_EQ(view->ReadFields().qty, 6000);
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1") + QLocale().groupSeparator() + QStringLiteral("200"));
    EXPECT_EQ(view->ReadFields().qty, 1200);
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("12x"));
    EXPECT_EQ(view->ReadFields().qty, 0) << "no whole number is no quantity";
    // Groups of three only, and no fraction: a misplaced separator is never read as a larger number.
    const QString group = QLocale().groupSeparator(), point = QLocale().decimalPoint();
    for (const QString& text : {QStringLiteral("1") + group + QStringLiteral("20"), QStringLiteral("2") + point + QStringLiteral("5")}) {
        view->SetDlgItemText(IdcOoeQty, text);
        EXPECT_EQ(view->ReadFields().qty, 0) << text.toStdString();
    }
    // With AlphaSym the letter starts the underlying instead.
    store.m_AlphaSym = true;
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("5"));
    qty->SetFocus();
    Key(qty, Qt::Key_K, QStringLiteral("K"));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), "K");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "5");
    store.m_AlphaSym = false;

    // The stop price and its spin are live with a stop-limit price type only.
    view->ShowBar(COptionsOeView::ExpandedOrderBar, true);
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("1.20"));
    CWnd* stop = view->GetDlgItem(IdcOoeStopPrice);
    auto* stopSpin = view->GetDlgItemAs<CSpinButtonCtrl>(IdcOoeStopSpin);
    ASSERT_NE(stopSpin, nullptr);
    ASSERT_TRUE(Choose(view, IdcOoePriceType, QStringLiteral("STP LMT")));
    ASSERT_TRUE(stop->IsWindowEnabled());
    EXPECT_TRUE(stopSpin->IsWindowEnabled());
    view->SetDlgItemText(IdcOoeStopPrice, QStringLiteral("1.10"));
    stop->SetFocus();
    Key(stop, Qt::Key_Up, QString());
    EXPECT_EQ(view->GetDlgItemText(IdcOoeStopPrice), "1.15");
    Key(stop, Qt::Key_Down, QString());
    Key(stop, Qt::Key_Down, QString());
    EXPECT_EQ(view->GetDlgItemText(IdcOoeStopPrice), "1.05");
    stopSpin->Step(1);
    EXPECT_DOUBLE_EQ(view->ReadFields().stopPrice, 1.10) << "the spin's up arrow";
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("MKT"));
    frame->OnOrderSettingsChanged(0, {});
    EXPECT_FALSE(stop->IsWindowEnabled());
    EXPECT_FALSE(stopSpin->IsWindowEnabled());
}

// The Sym and Under buttons say what Enter in the symbol field loads: an underlying (the default),
// or, with Sym, an option symbol whose record names its underlying and terms. The symbol field's
// tool tip follows them, and the choice is kept in the window's section.
TEST_F(OptionsOeWindowSim, SymAndUnderSayWhetherEnterInTheSymbolFieldLoadsAnOptionOrAnUnderlying)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const QString call = view->ContractSymbol();
    const auto chain = Global().GetCache().m_optionsChains.find(QStringView(u"XYZ"));
    ASSERT_NE(chain, Global().GetCache().m_optionsChains.end());
    const CQuoteItem* callItem = nullptr;
    for (const CQuoteItem& item : chain->second)
        if (item.m_Symbol == call) callItem = &item;
    ASSERT_NE(callItem, nullptr);
    // The put of the same terms, and the call of the same strike at a later expiration.
    QString put, later, laterMaturity;
    for (const CQuoteItem& item : chain->second) {
        if (item.m_Maturity == callItem->m_Maturity && item.m_StrikePrice == callItem->m_StrikePrice &&
            item.m_PutCall == 'P' && put.isEmpty())
            put = item.m_Symbol;
        if (item.m_Maturity > callItem->m_Maturity && item.m_StrikePrice == callItem->m_StrikePrice &&
            item.m_PutCall == 'C' && later.isEmpty()) {
            later = item.m_Symbol;
            laterMaturity = item.m_Maturity;
        }
    }
    ASSERT_FALSE(put.isEmpty());
    ASSERT_FALSE(later.isEmpty());
    view->SetToolTipsActive(true);
    EXPECT_TRUE(view->IsDlgButtonChecked(IdcOoeUnderButton));
    EXPECT_FALSE(view->IsDlgButtonChecked(IdcOoeSymButton));
    EXPECT_EQ(view->ToolTipAt(IdcOoeSymbol, QPoint(2, 2)), "Underlying");

    // Sym chosen from the keyboard.
    CWnd* sym = view->GetDlgItem(IdcOoeSymButton);
    sym->SetFocus();
    Key(sym, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_TRUE(view->IsDlgButtonChecked(IdcOoeSymButton));
    EXPECT_FALSE(view->IsDlgButtonChecked(IdcOoeUnderButton));
    EXPECT_EQ(view->ToolTipAt(IdcOoeSymbol, QPoint(2, 2)), "Symbol");

    CEdit* symbol = view->Edit(IdcOoeSymbol);
    // The keys as the trader presses them: the symbol field types them as capitals.
    const auto enter = [&](const QString& text) {
        symbol->SetFocus();
        symbol->SetWindowText(QString());
        Type(symbol, text.toLower());
        Key(symbol, Qt::Key_Return, QStringLiteral("\r"));
    };
    // Another underlying's call, its record still to come: the 50 call of the month after next (a
    // third Friday, always among the sim's next four monthlies).
    ASSERT_TRUE(broker.sim.Command("quote ABC 49.99 50.01 50.00"));
    QDate month = WallClock::Today().addMonths(2);
    month = QDate(month.year(), month.month(), 1);
    const QDate third = month.addDays((Qt::Friday - month.dayOfWeek() + 7) % 7 + 14);
    const QString other = QStringLiteral("ABC %1C50").arg(third.toString(QStringLiteral("yyMMdd")));
    ASSERT_EQ(Global().GetCache().FindQuoteInfo(other, u'O'), nullptr);
    struct Case {
        const char* what;
        QString typed;
        QString underlying;
        QString maturity;
        QString strike;
        QString callPut;
    };
    const Case cases[] = {
        {"the put of the same terms, its record known", put, QStringLiteral("XYZ"),
         ExpirationText(callItem->m_Maturity), StrikeText(100), PutText()},
        {"the call at a later expiration", later, QStringLiteral("XYZ"), ExpirationText(laterMaturity),
         StrikeText(100), CallText()},
        {"another underlying's call", other, QStringLiteral("ABC"),
         ExpirationText(third.toString(QStringLiteral("yyyyMMdd"))), StrikeText(50), CallText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c.typed);
        ASSERT_TRUE(WaitFor([&] { return view->ContractSymbol() == c.typed && view->ContractQuote(); }, 10000))
            << view->ContractSymbol().toStdString();
        EXPECT_EQ(view->Underlying(), c.underlying);
        EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), c.underlying);
        EXPECT_EQ(view->GetDlgItemText(IdcOoeOptionSymbol), c.typed);
        EXPECT_EQ(view->Combo(IdcOoeExpiration)->GetWindowText(), c.maturity);
        EXPECT_EQ(view->Combo(IdcOoeStrike)->GetWindowText(), c.strike);
        EXPECT_EQ(view->Combo(IdcOoeCallPut)->GetWindowText(), c.callPut);
        EXPECT_TRUE(WaitFor([&] { return !view->GetDlgItemText(IdcOoeBid).isEmpty(); }, 10000));
    }

    // Kept with the window: Under 0 with Sym, and a window reading its section takes it back. Saved
    // as the desktop saves it, under its number: a new window's own section is the kind's defaults.
    frame->SaveState(1);
    EXPECT_EQ(Ini::ReadInt(frame->m_strSection, QStringLiteral("Under"), -1, SettingsFiles().m_desktopFile), 0);
    view->SetUnderMode(true);
    EXPECT_EQ(view->ToolTipAt(IdcOoeSymbol, QPoint(2, 2)), "Underlying");
    frame->ReadSection();
    EXPECT_TRUE(view->IsDlgButtonChecked(IdcOoeSymButton)) << frame->m_strSection.toStdString();
    EXPECT_EQ(view->ToolTipAt(IdcOoeSymbol, QPoint(2, 2)), "Symbol");

    // A new window on no underlying: an option symbol loads its underlying with it. Under then
    // takes the text as an underlying again.
    Global().OpenOptionsOeWindow(false);
    COptionsOeFrame* second = nullptr;
    for (COptionsOeFrame* w : Windows())
        if (w != frame) second = w;
    ASSERT_NE(second, nullptr);
    COptionsOeView* fresh = second->View();
    fresh->SetUnderMode(false);
    symbol = fresh->Edit(IdcOoeSymbol);
    enter(call);
    ASSERT_TRUE(WaitFor([&] { return fresh->ContractSymbol() == call; }, 10000));
    EXPECT_EQ(fresh->Underlying(), "XYZ");
    EXPECT_EQ(fresh->Combo(IdcOoeCallPut)->GetWindowText(), CallText());
    // The same underlying entered again keeps the contract chosen.
    fresh->SetUnderMode(true);
    enter(QStringLiteral("XYZ"));
    EXPECT_EQ(fresh->ContractSymbol(), call);
    EXPECT_EQ(fresh->Underlying(), "XYZ");
    EXPECT_GT(fresh->Combo(IdcOoeExpiration)->GetCount(), 0);
}

// The contract lists as a trader reads them: dated expirations from today on, CALL and PUT, and a mini
// or second root's series of the same terms listed with its root and picked by it.
TEST_F(OptionsOeWindowSim, TheContractListsShowDatesCallPutAndEveryRootOfTheSameTerms)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const std::vector<CQuoteItem>* chain = view->Chain();
    ASSERT_NE(chain, nullptr);
    const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    QStringList live, expired;
    QString miniSymbol, miniMaturity;
    double miniStrike = 0;
    for (const CQuoteItem& item : *chain) {
        (item.m_Maturity < today ? expired : live).append(item.m_Maturity);
        if (item.m_Symbol.startsWith(QLatin1String("XYZ7 ")) && item.m_PutCall == 'C') {
            miniSymbol = item.m_Symbol;
            miniMaturity = item.m_Maturity;
            miniStrike = item.m_StrikePrice;
        }
    }
    ASSERT_FALSE(expired.isEmpty()) << "the market lists an expired series";
    ASSERT_FALSE(miniSymbol.isEmpty());
    live.sort();
    live.removeDuplicates();

    CComboBox* expirations = view->Combo(IdcOoeExpiration);
    ASSERT_EQ(expirations->GetCount(), live.size());
    const QRegularExpression dated(QStringLiteral("^[A-Z][a-z]{2} \\d{2}, \\d{2}$"));
    for (int i = 0; i < expirations->GetCount(); ++i) {
        EXPECT_EQ(expirations->GetLBText(i), ExpirationText(live[i])) << i;
        EXPECT_TRUE(dated.match(expirations->GetLBText(i)).hasMatch()) << expirations->GetLBText(i).toStdString();
    }
    for (const QString& m : expired)
        EXPECT_LT(expirations->FindStringExact(-1, ExpirationText(m)), 0) << m.toStdString();
    CComboBox* callPut = view->Combo(IdcOoeCallPut);
    ASSERT_EQ(callPut->GetCount(), 2);
    EXPECT_EQ(callPut->GetLBText(0), "CALL");
    EXPECT_EQ(callPut->GetLBText(1), "PUT");

    // The mini of the first monthly: its strike carries its root and picks it; the plain strike the
    // standard series.
    ASSERT_TRUE(Choose(view, IdcOoeExpiration, ExpirationText(miniMaturity)));
    const QString miniText = StrikeText(miniStrike) + QStringLiteral(" (XYZ7)");
    CComboBox* strikes = view->Combo(IdcOoeStrike);
    const int plainAt = strikes->FindStringExact(-1, StrikeText(miniStrike));
    ASSERT_GE(plainAt, 0);
    // At one strike the series later in the option list comes first.
    const auto listedAt = [&](const QString& symbol) {
        for (size_t i = 0; i < chain->size(); ++i)
            if ((*chain)[i].m_Symbol == symbol) return int(i);
        return -1;
    };
    QString plainSymbol;
    for (const CQuoteItem& item : *chain)
        if (item.m_Maturity == miniMaturity && item.m_PutCall == 'C' && item.m_StrikePrice == miniStrike &&
            item.m_Symbol.startsWith(QLatin1String("XYZ ")))
            plainSymbol = item.m_Symbol;
    ASSERT_GE(listedAt(plainSymbol), 0);
    const bool miniLater = listedAt(miniSymbol) > listedAt(plainSymbol);
    EXPECT_EQ(strikes->FindStringExact(-1, miniText) < plainAt, miniLater);
    ASSERT_TRUE(Choose(view, IdcOoeStrike, miniText));
    ASSERT_TRUE(Choose(view, IdcOoeCallPut, CallText()));
    ASSERT_TRUE(WaitFor([&] { return view->ContractSymbol() == miniSymbol; }, 10000))
        << view->ContractSymbol().toStdString();
    EXPECT_EQ(view->GetDlgItemText(IdcOoeOptionSymbol), miniSymbol);
    ASSERT_TRUE(Choose(view, IdcOoeStrike, StrikeText(miniStrike)));
    ASSERT_TRUE(Choose(view, IdcOoeCallPut, CallText()));
    ASSERT_TRUE(WaitFor([&] { return view->ContractSymbol().startsWith(QLatin1String("XYZ ")); }, 10000))
        << view->ContractSymbol().toStdString();
}

// The expirations offered start at the program's day: a day set a month ahead leaves out the series
// that expire before it.
TEST_F(OptionsOeWindowSim, TheExpirationsStartAtTheProgramsDay)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsOeFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    const ScopedCalendar calendar(WallClock::Today().addMonths(1));
    const QString today = calendar.Day().toString(QStringLiteral("yyyyMMdd"));
    view->SetUnderMode(true);
    view->Edit(IdcOoeSymbol)->SetFocus();
    Type(view->Edit(IdcOoeSymbol), QStringLiteral("xyz"));
    Key(view->Edit(IdcOoeSymbol), Qt::Key_Return, QStringLiteral("\r"));
    CComboBox* expirations = view->Combo(IdcOoeExpiration);
    ASSERT_TRUE(WaitFor([&] { return expirations->GetCount() > 0; }, 10000));
    const std::vector<CQuoteItem>* chain = view->Chain();
    ASSERT_NE(chain, nullptr);
    QStringList before, from;
    for (const CQuoteItem& item : *chain)
        (item.m_Maturity < today ? before : from).append(ExpirationText(item.m_Maturity));
    ASSERT_FALSE(before.isEmpty()) << "the market lists series expiring within the month";
    for (const QString& text : before) {
        if (!from.contains(text)) {
            EXPECT_LT(expirations->FindStringExact(-1, text), 0) << text.toStdString();
        }
    }
    for (const QString& text : from)
        EXPECT_GE(expirations->FindStringExact(-1, text), 0) << text.toStdString();
}

// A series of the underlying's list whose quote record the cache no longer holds is not offered
// when the list comes again (from the cache); the contract shown and the other series are.
TEST_F(OptionsOeWindowSim, ASeriesWhoseQuoteRecordIsGoneIsNotOfferedWhenTheListComesAgain)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const QString shown = view->ContractSymbol();
    const std::vector<CQuoteItem>* chain = view->Chain();
    ASSERT_NE(chain, nullptr);
    const CQuoteItem* contract = nullptr;
    for (const CQuoteItem& item : *chain)
        if (item.m_Symbol == shown) contract = &item;
    ASSERT_NE(contract, nullptr);
    const QString maturity = contract->m_Maturity;
    // The 105 call and put of the contract's expiration (standard root).
    QStringList gone;
    for (const CQuoteItem& item : *chain)
        if (item.m_Maturity == maturity && item.m_StrikePrice == 105 && item.m_Symbol.startsWith(QLatin1String("XYZ ")))
            gone << item.m_Symbol;
    ASSERT_EQ(gone.size(), 2);
    const size_t listed = chain->size();
    CBaseCache& cache = Global().GetCache();
    CComboBox* strikes = view->Combo(IdcOoeStrike);
    EXPECT_GE(strikes->FindStringExact(-1, StrikeText(105)), 0);
    for (const QString& symbol : gone) {
        ASSERT_NE(cache.FindQuoteInfo(symbol, u'O'), nullptr) << symbol.toStdString();
        EXPECT_TRUE(cache.m_quotes.Erase(CBaseCache::QuoteKey(symbol, u'O')));
    }
    // The lists taken already stay; the underlying loaded again takes the list anew.
    EXPECT_EQ(view->Chain()->size(), listed);
    view->SetUnderlying(QString());
    EXPECT_EQ(view->Chain(), nullptr);
    view->SetUnderlying(QStringLiteral("XYZ"));
    ASSERT_TRUE(WaitFor([&] { return view->Combo(IdcOoeExpiration)->GetCount() > 0; }, 10000));
    ASSERT_NE(view->Chain(), nullptr);
    EXPECT_EQ(view->Chain()->size(), listed - 2);
    for (const CQuoteItem& item : *view->Chain())
        EXPECT_FALSE(gone.contains(item.m_Symbol)) << item.m_Symbol.toStdString();
    ASSERT_TRUE(Choose(view, IdcOoeExpiration, ExpirationText(maturity)));
    EXPECT_LT(strikes->FindStringExact(-1, StrikeText(105)), 0);
    EXPECT_GE(strikes->FindStringExact(-1, StrikeText(100)), 0);
    EXPECT_GE(strikes->FindStringExact(-1, StrikeText(110)), 0);
}

QStringList Listed(const CComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.GetCount(); ++i)
        out << combo.GetLBText(i);
    return out;
}

// The price field of a window on a contract, once the contract's own prefill is in.
CPriceSpinCombo* PrefilledPriceField(COptionsOeView* view)
{
    CPriceSpinCombo* price = view->PriceField();
    if (!price) return nullptr;
    // The contract's first quote prefills it (a new contract's cleared fields show "0" before then).
    return WaitFor([&] { return view->ContractQuote() && !view->AwaitsContractQuote() && !price->GetWindowText().isEmpty(); },
                   10000)
               ? price
               : nullptr;
}

// The price field offers the price words the order-entry lists hold, and its spin and the arrow keys
// step it by the options price increments (Shift by the larger one); a letter picks a word.
TEST_F(OptionsOeWindowSim, ThePriceFieldOffersThePriceWordsAndStepsByTheOptionsIncrementsFromTheKeyboard)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CPriceSpinCombo* price = PrefilledPriceField(view);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(Listed(price->GetCombo()),
              (QStringList{"(Last)", "(Bid)", "(Ask)", "MKT", "MKT CLO", "PEG", "(YClo)", "(OpB)", "(OpA)"}));

    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_OptPriceInc, store.m_OptPriceIncShift, store.m_PriceChoices, store.m_AlphaSym);
    store.m_OptPriceInc = 0.05;
    store.m_OptPriceIncShift = 0.25;
    store.m_AlphaSym = false;
    store.m_PriceChoices.removeAll(QStringLiteral("PEG"));
    frame->OnOrderSettingsChanged(0, {});
    EXPECT_EQ(price->GetCombo().FindStringExact(-1, QStringLiteral("PEG")), -1) << "the lists no longer hold it";

    const struct {
        const char* step;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    } keys[] = {
        {"Up", Qt::Key_Up, {}, "1.25"},
        {"Down", Qt::Key_Down, {}, "1.15"},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, "1.45"},
    };
    // The keys go where the trader's would: to the field that has the focus.
    const auto press = [&](int key, const QString& text, Qt::KeyboardModifiers modifiers) {
        price->SetFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && price->GetWidget()->isAncestorOf(focus));
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(focus, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(focus, &up);
        QApplication::processEvents();
    };
    for (const auto& k : keys) {
        price->SetWindowText(QStringLiteral("1.20"));
        press(k.key, QString(), k.modifiers);
        EXPECT_EQ(price->GetWindowText(), k.shown) << k.step;
    }
    price->SetWindowText(QStringLiteral("1.20"));
    price->GetSpin().Step(1);
    EXPECT_EQ(price->GetWindowText(), "1.25") << "the spin's up arrow";
    press(Qt::Key_B, QStringLiteral("b"), {});
    EXPECT_TRUE(WaitFor([&] { return price->GetWindowText() == LoadResString(IDS_WORD_BID_PAREN); }, 5000))
        << "a letter picks its word: " << price->GetWindowText().toStdString();
}

// A new station configuration from the server gives or takes "SWIPE" and "No Delta" without losing the
// price typed, and the underlying's quote keeps reaching its bar.
TEST_F(OptionsOeWindowSim, AStationConfigurationGivesOrTakesSwipeAndNoDeltaAndTheUnderlyingStaysQuoted)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CPriceSpinCombo* price = PrefilledPriceField(view);
    ASSERT_NE(price, nullptr);
    const QString noDelta = LoadResString(IDS_PRICE_NO_DELTA);
    const auto swipeOffered = [&] {
        return Listed(*view->Combo(IdcOoeDest)).contains(QStringLiteral("SWIPE")) &&
               Listed(price->GetCombo()).contains(noDelta);
    };
    EXPECT_FALSE(Listed(*view->Combo(IdcOoeDest)).contains(QStringLiteral("SWIPE")));
    EXPECT_FALSE(Listed(price->GetCombo()).contains(noDelta));
    price->SetWindowText(QStringLiteral("1.25"));
    const QString dest = view->Combo(IdcOoeDest)->GetWindowText();

    ASSERT_TRUE(broker.sim.Command("station-config DEMO swipe"));
    ASSERT_TRUE(WaitFor(swipeOffered, 10000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(Listed(price->GetCombo()).last(), noDelta);
    EXPECT_EQ(Listed(*view->Combo(IdcOoeDest)).last(), "SWIPE");
    EXPECT_EQ(price->GetWindowText(), "1.25");
    EXPECT_EQ(view->Combo(IdcOoeDest)->GetWindowText(), dest);
    ASSERT_TRUE(broker.sim.Command("quote XYZ 102.05 102.07 102.06"));
    EXPECT_TRUE(WaitFor([&] { return view->GetDlgItemText(IdcOoeUnderBid).contains(QLatin1String("102.05")); }, 10000))
        << view->GetDlgItemText(IdcOoeUnderBid).toStdString();

    ASSERT_TRUE(broker.sim.Command("station-config DEMO noswipe"));
    ASSERT_TRUE(WaitFor(
        [&] { return !Listed(*view->Combo(IdcOoeDest)).contains(QStringLiteral("SWIPE")); }, 10000));
    EXPECT_FALSE(Listed(price->GetCombo()).contains(noDelta));
}


// The title names the underlying by its name, then the underlying (with the account under AcctInTitle)
// and the contract, the name last with SymOnLeft, and the link group after.
TEST_F(OptionsOeWindowSim, TheTitleNamesTheUnderlyingTheAccountAndTheContract)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& store = *Global().m_pSettingsStore;
    const ScopeExit unlink([&] { frame->SetLinkGroup(0); });
    const RestoreOnExit restore(store.m_AcctInTitle, store.m_SymOnLeft);
    const CQuoteInfo* quote = Global().GetCache().FindQuoteInfo(u"XYZ", u'*');
    ASSERT_NE(quote, nullptr);
    const QString name = quote->m_CompanyName.trimmed();
    ASSERT_FALSE(name.isEmpty());
    const QString contract = view->ContractSymbol();
    const struct {
        bool account, symbolLeft;
        int group;
        QString title;
    } cases[] = {
        {false, false, 0, name + " [XYZ] [" + contract + "]"},
        {true, false, 0, name + " [XYZ-DEMO1] [" + contract + "]"},
        {true, false, 2, name + " [XYZ-DEMO1] [" + contract + "] - (2)"},
        {true, true, 0, "[XYZ-DEMO1] [" + contract + "] " + name},
    };
    for (const auto& c : cases) {
        store.m_AcctInTitle = c.account;
        store.m_SymOnLeft = c.symbolLeft;
        frame->SetLinkGroup(c.group);
        frame->UpdateTitle();
        EXPECT_EQ(frame->GetTitle(), c.title);
    }
    // No account shown: the title still marks where it goes.
    const QString accountShown = view->Combo(IdcOoeAccount)->GetWindowText();
    view->Combo(IdcOoeAccount)->SetCurSel(-1);
    view->Combo(IdcOoeAccount)->SetWindowText(QString());
    store.m_SymOnLeft = false;
    frame->SetLinkGroup(0);
    frame->UpdateTitle();
    EXPECT_EQ(frame->GetTitle(), name + " [XYZ-] [" + contract + "]");
    view->Combo(IdcOoeAccount)->SetWindowText(accountShown);
    // An underlying the cache holds no record of: no name before the bracket.
    store.m_AcctInTitle = false;
    store.m_SymOnLeft = false;
    frame->SetLinkGroup(0);
    view->SetUnderlying(QStringLiteral("NOSUCHSYM"));
    ASSERT_EQ(Global().GetCache().FindQuoteInfo(u"NOSUCHSYM", u'*'), nullptr);
    EXPECT_EQ(frame->GetTitle(), " [NOSUCHSYM]");
}


// The account the window opens with is the configured one: the window's own default, else the
// destination's; a trader with a desk account and an own one and neither configured picks one, the
// window never takes the list's first (a desk account) for him.
TEST_F(OptionsOeWindowSim, TheAccountIsTheConfiguredDefaultNeverJustTheListsFirst)
{
    ASSERT_NO_FATAL_FAILURE(Start({}, "DESK1,DEMO1"));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DESK1") != nullptr; }, 10000));
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    CComboBox* account = view->Combo(IdcOoeAccount);
    ASSERT_GE(account->FindStringExact(-1, QStringLiteral("DESK1")), 0);
    ASSERT_GE(account->FindStringExact(-1, QStringLiteral("DEMO1")), 0);
    CPropDestItemEx* fallback = Global().FindDestination(QStringLiteral("*"), 'O');
    ASSERT_NE(fallback, nullptr);
    const RestoreOnExit restore(fallback->m_DefAcct, view->m_defaultAccount);
    EXPECT_EQ(account->GetWindowText(), QString()) << "none configured: none chosen";
    const struct {
        const char* name;
        const char* window;      // DefAcct of the window
        const char* destination; // the options destinations' default account
        const char* shown;
    } cases[] = {
        {"neither", "*", "*", ""},
        {"the window's own", "DEMO1", "DESK1", "DEMO1"},
        {"the destination's", "*", "DESK1", "DESK1"},
        {"the destination's, the other", "*", "DEMO1", "DEMO1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->m_defaultAccount = QString::fromLatin1(c.window);
        fallback->m_DefAcct = QString::fromLatin1(c.destination);
        view->ClearOrderFields(true);
        EXPECT_EQ(account->GetWindowText(), QString::fromLatin1(c.shown));
    }
    // With none chosen nothing goes: the trader is asked for the account.
    view->m_defaultAccount = QStringLiteral("*");
    fallback->m_DefAcct = QStringLiteral("*");
    view->ClearOrderFields(true);
    OoeSendWatch watch;
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    EXPECT_FALSE(view->SendOrder(QStringLiteral("BUY")));
    EXPECT_TRUE(watch.capture.orders.empty());
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0], LoadResString(IdsOoeEnterAccount));
}

// With the desk bar shown every order works a desk order: without one chosen nothing goes, the trader
// is told so and the focus goes to the desk orders; with the bar hidden the same order goes.
TEST_F(OptionsOeWindowSim, WithTheDeskBarShownNoOrderGoesWithoutADeskOrder)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_NE(PrefilledPriceField(view), nullptr);
    OoeSendWatch watch;
    OoeWireCapture& capture = watch.capture;
    std::vector<QString>& boxes = watch.boxes;
    const auto ticket = [&] {
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
        view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    };
    ticket();
    view->ShowBar(COptionsOeView::DeskBar, true);
    view->SendWithSide(QStringLiteral("BUY"));
    EXPECT_TRUE(capture.sent.isEmpty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "No desk order is currently selected.");
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* desk = view->GetDlgItem(IdcOoeDeskOrder)->GetWidget();
    EXPECT_TRUE(focus && (focus == desk || desk->isAncestorOf(focus)));
    view->ShowBar(COptionsOeView::DeskBar, false);
    ticket();
    view->SendWithSide(QStringLiteral("BUY"));
    EXPECT_EQ(capture.sent.size(), 1);
    EXPECT_EQ(boxes.size(), 1u);
}


// A send key repeats its order as often as its row says where the station allows it, after the trader
// said yes; the after-send rule runs once, after the last. Without the right the key sends once.
TEST_F(OptionsOeWindowSim, ASendHotKeyRepeatsItsOrderWhereTheStationAllowsItAfterAsking)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    quint32& word = Global().m_stationCfg.m_features[0];
    const RestoreOnExit restore(word, store.m_OoeAfterAction, store.m_HkRepeatBox);
    word |= 1u << 25;
    store.m_HkRepeatBox = true;
    store.m_OoeAfterAction = 1; // quantity and price emptied after a send
    CHotKeyRow key = BuySendKey(11004, VK_F4, 2, QStringLiteral("CBOE"));
    key.RepeatCount = 3;
    COptionsOeFrame* frame = OpenOnContractWith({key});
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_NE(PrefilledPriceField(view), nullptr);
    OoeSendWatch watch;
    OoeWireCapture& capture = watch.capture;
    std::vector<QString>& boxes = watch.boxes;
    const auto press = [&] {
        view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
        frame->SendMessage(WM_COMMAND, WPARAM(11004 + CHotKeyTable::OffsetCommand), 0);
    };
    press();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Are you sure you want to send this order 3 times?");
    EXPECT_EQ(capture.sent.size(), 3);
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "0") << "the after-send rule after the last";

    word &= ~(1u << 25);
    boxes.clear();
    press();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(capture.sent.size(), 4);
}


// A send key whose destination, time in force and account say "Default" takes the window's defaults, not
// what the fields showed; its display code -1 sends the order's quantity shown.
TEST_F(OptionsOeWindowSim, ASendKeysDefaultsAreTheWindowsDefaultsNotTheFieldsShown)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CHotKeyRow key = BuySendKey(11006, VK_F6, 1, QStringLiteral("Default"), QStringLiteral("Default"));
    key.Account = QStringLiteral("Default");
    key.DisplayQty = CHotKeyRow::DisplayOrderQty;
    COptionsOeFrame* frame = OpenOnContractWith({key});
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_NE(PrefilledPriceField(view), nullptr);
    // The window's own default destination, the second listed; the field shows the first.
    CComboBox* dest = view->Combo(IdcOoeDest);
    ASSERT_GT(dest->GetCount(), 1);
    const QString wanted = dest->GetLBText(1);
    view->m_defaultDestination = wanted;
    dest->SetCurSel(0);
    view->Combo(IdcOoeDisplayQty)->SetWindowText(QStringLiteral("7"));
    OoeSendWatch watch;
    view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    frame->SendMessage(WM_COMMAND, WPARAM(11006 + CHotKeyTable::OffsetCommand), 0);
    ASSERT_EQ(watch.capture.orders.size(), 1u) << (watch.boxes.empty() ? "" : watch.boxes[0].toStdString());
    const OoeWireCapture::Order& order = watch.capture.orders[0];
    EXPECT_EQ(order.m_Dest, wanted);
    EXPECT_EQ(order.m_Acct, view->DefaultAccount(wanted));
    EXPECT_EQ(order.m_Tif, char(ParseTifText(OrderEntryOps().GetDestinationTif(wanted, 'O'))));
    EXPECT_EQ(order.m_Display, order.m_Qty);
    // The order is the row's: the fields stay as the trader left them.
    EXPECT_EQ(dest->GetCurSel(), 0);
    EXPECT_EQ(view->Combo(IdcOoeDisplayQty)->GetWindowText(), "7");
}

// A send key's order takes from its row what the form has no say in: the currency (where the station
// allows order currencies, else the destination's), the stop-limit price of a stop-limit type, a price
// type's order-kind letter, and with AutoTstp an automatic trailing stop where the station allows it.
TEST_F(OptionsOeWindowSim, ASendKeysOrderTakesItsCurrencyStopLimitPriceAndAutomaticTrailingStopFromItsRow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    quint32* features = Global().m_stationCfg.m_features;
    const quint32 word0 = features[0], word1 = features[1];
    const RestoreOnExit restore(features[0], features[1], store.m_AutoTstp, store.m_TrailAmt, store.m_TrailInc);
    store.m_TrailAmt = 0.5;
    store.m_TrailInc = 0.1;
    CHotKeyRow key = BuySendKey(11009, VK_F9, 1, QStringLiteral("CBOE"));
    key.Currency = QStringLiteral("CAD");
    COptionsOeFrame* frame = OpenOnContractWith({key});
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(WaitFor([&] { return !view->AwaitsContractQuote(); }, 10000));
    const double ask = view->ContractQuote()->m_AskPrice;
    const QString price = QString::number(ask, 'f', 2);
    const struct {
        const char* name;
        bool currencies, autoTrail, trailRight;
        int priceType;
        const char* stop;
    } cases[] = {
        {"a limit order in the row's currency", true, false, false, 0, ""},
        {"no currency right: the destination's", false, false, false, 0, ""},
        {"AutoTstp with the right: a trailing stop", true, true, true, 0, ""},
        {"AutoTstp without the right: none", true, true, false, 0, ""},
        {"a stop limit at the row's stop price", true, false, false, 3, "1.05"},
        {"an order-kind letter", true, false, false, 6, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        features[1] = c.currencies ? (word1 | 0x8000u) : (word1 & ~0x8000u);
        features[0] = c.trailRight ? (word0 | 0x10000u) : (word0 & ~0x10000u);
        store.m_AutoTstp = c.autoTrail;
        CHotKeyRow row = key;
        row.PriceType = c.priceType;
        row.StopPrice = QString::fromLatin1(c.stop);
        ASSERT_TRUE(InstallHotKeys({row}));
        OoeSendWatch watch;
        view->SetDlgItemText(IdcOoePrice, price);
        frame->SendMessage(WM_COMMAND, WPARAM(11009 + CHotKeyTable::OffsetCommand), 0);
        ASSERT_EQ(watch.capture.orders.size(), 1u) << (watch.boxes.empty() ? "" : watch.boxes[0].toStdString());
        const OoeWireCapture::Order& order = watch.capture.orders[0];
        if (c.currencies)
            EXPECT_EQ(order.m_Currency, "CAD");
        else
            EXPECT_NE(order.m_Currency, "CAD");
        const bool trailing = c.autoTrail && c.trailRight;
        EXPECT_EQ((order.m_OrderFlags & 0x40000) != 0, trailing);
        if (trailing) {
            EXPECT_DOUBLE_EQ(order.m_TrailAmt, 0.5);
            EXPECT_DOUBLE_EQ(order.m_TrailInc, 0.1);
        }
        if (c.priceType == 3) {
            // The price is the stop; the stop-limit price the limit it then works at.
            EXPECT_DOUBLE_EQ(order.m_StpPrice, ask);
            EXPECT_DOUBLE_EQ(order.m_LmtPrice, 1.05);
        }
        if (c.priceType == 6) {
            EXPECT_TRUE(order.m_ExecInst.contains(QLatin1Char(COrderEntryWindowOps::PriceTypeLetter(6))))
                << order.m_ExecInst.toStdString();
        }
    }
    // The display quantity by the row's code: -3 the field's ("Ordr qty" the order's quantity), -1 the
    // order's quantity, 0 or more the code; -2 and other negative codes leave the order's own default,
    // which the destination's display quantity then gives (never 0: a hidden order).
    CPropDestItemEx* cboe = Global().FindDestination(QStringLiteral("CBOE"), 'O');
    ASSERT_NE(cboe, nullptr);
    const RestoreOnExit floorBack(cboe->m_MaxFloor);
    cboe->m_MaxFloor = 3;
    const struct {
        int code;
        const char* field;
        qint32 sent;
    } displays[] = {
        {CHotKeyRow::DisplayCurrent, "7", 7}, {CHotKeyRow::DisplayCurrent, "Ordr qty", 10},
        {CHotKeyRow::DisplayOrderQty, "7", 10}, {0, "7", 0}, {5, "7", 5}, {CHotKeyRow::DisplayDefault, "7", 3},
        {-9, "7", 3},
    };
    features[0] = word0;
    features[1] = word1 | 0x8000u;
    store.m_AutoTstp = false;
    for (const auto& d : displays) {
        SCOPED_TRACE(d.code);
        CHotKeyRow row = key;
        row.Quantity = 10;
        row.DisplayQty = d.code;
        ASSERT_TRUE(InstallHotKeys({row}));
        view->Combo(IdcOoeDisplayQty)->SetWindowText(QString::fromLatin1(d.field));
        OoeSendWatch watch;
        view->SetDlgItemText(IdcOoePrice, price);
        frame->SendMessage(WM_COMMAND, WPARAM(11009 + CHotKeyTable::OffsetCommand), 0);
        ASSERT_EQ(watch.capture.orders.size(), 1u) << (watch.boxes.empty() ? "" : watch.boxes[0].toStdString());
        EXPECT_EQ(watch.capture.orders[0].m_Display, d.sent);
    }
}


// The symbol field and the contract lists take the highlight colours while the trader's choices name
// another contract than the one shown, and the window's colours again once they name it.
TEST_F(OptionsOeWindowSim, TheSymbolBarIsHighlightedWhileItNamesAnotherContractThanTheOneShown)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(WaitFor([&] { return view->SymbolFieldBack() == GetDarkThemeColor(5); }, 10000))
        << "the contract shown once its quote is in";
    CWnd* symbol = view->GetDlgItem(IdcOoeSymbol);
    symbol->SetFocus();
    Key(symbol, Qt::Key_A, QStringLiteral("a")); // the A key unshifted: the symbol field's capital A
    EXPECT_EQ(view->SymbolFieldBack(), GetDarkThemeColor(13)) << view->GetDlgItemText(IdcOoeSymbol).toStdString();
    Key(symbol, Qt::Key_Backspace, QString());
    view->SetDlgItemText(IdcOoeSymbol, QStringLiteral("XYZ"));
    EXPECT_EQ(view->SymbolFieldBack(), GetDarkThemeColor(5));
    // Another strike chosen names another contract until it is loaded.
    CComboBox* strike = view->Combo(IdcOoeStrike);
    ASSERT_GT(strike->GetCount(), 1);
    const int was = strike->GetCurSel();
    strike->SetCurSel(was == 0 ? 1 : 0);
    EXPECT_FALSE(view->ShowsContract());
    strike->SetCurSel(was);
    EXPECT_TRUE(view->ShowsContract());
}


// The history list left open when its window closes: losing the activation then closes it without
// reaching into the closed window.
TEST_F(OptionsOeWindowSim, AHistoryListOutlivingItsWindowClosesWithoutIt)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    frame->ShowWindow(SW_SHOW);
    frame->View()->OnHistoryButton();
    PumpEvents(20);
    QPointer<QWidget> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<COoeHistoryDlg*>(CWnd::FromWidget(w)) && w->isVisible()) list = w;
    ASSERT_TRUE(list);
    frame->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    if (list) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(list, &deactivate);
    }
    EXPECT_TRUE(WaitFor([&] { return !list || !list->isVisible(); }, 5000));
}

// A trader who closes a window and opens another on the same contract gets its quote, whatever the
// first did: there it waited for the quote, showed the expanded bar and sent a stop and a stop limit.
TEST_F(OptionsOeWindowSim, ASecondWindowOnTheContractOfAClosedOneGetsItsQuote)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_OoeAfterAction = 2;
    Global().m_pSettingsStore->m_OoePriceDef = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first window" : "the second window");
        if (COptionsOeFrame* old = Find()) {
            old->SendMessage(WM_CLOSE);
            ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
        }
        COptionsOeFrame* frame = OpenOnContract();
        ASSERT_NE(frame, nullptr);
        COptionsOeView* view = frame->View();
        ASSERT_TRUE(WaitFor([&] { return !view->AwaitsContractQuote(); }, 10000));
        Command(frame, CmdOoeExpandedOrderBar);
        const double ask = view->ContractQuote()->m_AskPrice;
        const QString price = QLocale::c().toString(ask, 'f', 2);
        view->SetDlgItemText(IdcOoePrice, price);
        CComboBox* types = view->Combo(IdcOoePriceType);
        ASSERT_NE(types, nullptr);
        ASSERT_TRUE(WaitFor([&] { return types->IsWindowEnabled(); }, 5000));
        OoeWireCapture wire;
        std::vector<QString> boxes;
        const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
        for (unsigned id : {unsigned(IDS_WORD_STP), unsigned(IDS_PRICE_STP_LMT)}) {
            types->SetCurSel(types->FindStringExact(-1, LoadResString(id)));
            view->EnableExpandedFields();
            if (id == IDS_PRICE_STP_LMT) view->SetDlgItemText(IdcOoeStopPrice, price);
            view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
            view->HighlightSide(QStringLiteral("BUY"));
            EXPECT_TRUE(view->SendOrder(QStringLiteral("BUY"))) << (boxes.empty() ? "" : boxes.back().toStdString());
        }
        EXPECT_EQ(wire.orders.size(), 2u);
    }
}

// A hot key on a key the window uses itself (Ctrl+Enter transmits) runs the trader's key instead.
TEST_F(OptionsOeWindowSim, AHotKeyOnAKeyTheWindowUsesRunsFirst)
{
    COptionsOeFrame* frame = StartAndOpen(
        [&] { Start(); },
        [&] { return OpenOnContractWith({SpecialHotKey(11090, VK_RETURN, CHotKeyRow::ModCtrl, 27)}); });
    if (!frame) return;
    COptionsOeView* view = frame->View();
    Global().m_pSettingsStore->m_OoeButtonHilite = 3;
    frame->SetLinkGroup(4);
    OoeLinkListener listener(4);
    std::vector<QString> boxes;
    const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
    CWnd* price = view->GetDlgItem(IdcOoePrice);
    price->SetFocus();
    Key(price, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return listener.frame.linked.filter(QStringLiteral("XYZ/")).size() > 0; }, 3000))
        << listener.frame.linked.join(u' ').toStdString();
    EXPECT_TRUE(boxes.empty());
}

// A window opened on no contract waits at the symbol field.
TEST_F(OptionsOeWindowSim, AWindowOpenedWithoutAContractStartsAtTheSymbolField)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenOptionsOeWindow(false);
    COptionsOeFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    frame->GetMainWindow()->activateWindow();
    PumpEvents(20);
    EXPECT_TRUE(frame->View()->SymbolFieldHasFocus());
}


// Clear with "Clear all fields" on a window without an underlying still starts it anew: the status
// bar's message and position go with the rest.
TEST_F(OptionsOeWindowSim, ClearingAnEmptyWindowEmptiesItsStatusBar)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_OoeClearAction);
    store.m_OoeClearAction = 0;
    COptionsOeFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->View()->Underlying().isEmpty());
    COptionsOeStatusBar* bar = frame->StatusBar();
    bar->ShowMessage(QStringLiteral("an earlier order's message"), RGB(230, 230, 230));
    bar->UpdatePositionPane(5);
    frame->View()->OnClear();
    EXPECT_EQ(bar->Pane(IdcOoeStMessage).GetWindowText(), QString());
    EXPECT_EQ(bar->PositionShown(), 0);
}


// A contract asked for by its symbol starts the status bar anew, of the same underlying too; one
// chosen from the lists keeps what it shows.
TEST_F(OptionsOeWindowSim, AContractAskedForByItsSymbolStartsTheStatusBarAnew)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const QString call = view->ContractSymbol();
    const std::vector<CQuoteItem>* chain = view->Chain();
    ASSERT_NE(chain, nullptr);
    QString put;
    for (const CQuoteItem& item : *chain)
        if (item.m_Symbol != call && item.m_Symbol.startsWith(QLatin1String("XYZ ")) &&
            item.m_Maturity >= WallClock::Today().toString(QStringLiteral("yyyyMMdd")) && put.isEmpty())
            put = item.m_Symbol;
    ASSERT_FALSE(put.isEmpty());
    COptionsOeStatusBar* bar = frame->StatusBar();
    const auto message = [&] { return bar->Pane(IdcOoeStMessage).GetWindowText(); };
    bar->ShowMessage(QStringLiteral("an earlier order's message"), RGB(230, 230, 230));
    view->SetContract(put, true);
    ASSERT_TRUE(WaitFor([&] { return view->ContractSymbol() == put && view->ContractQuote(); }, 10000));
    EXPECT_EQ(view->Underlying(), "XYZ");
    EXPECT_EQ(message(), QString());
    bar->ShowMessage(QStringLiteral("an earlier order's message"), RGB(230, 230, 230));
    ASSERT_TRUE(Choose(view, IdcOoeCallPut, view->Combo(IdcOoeCallPut)->GetCurSel() == 0 ? PutText() : CallText()));
    ASSERT_TRUE(WaitFor([&] { return view->ContractSymbol() != put; }, 10000));
    EXPECT_EQ(message(), "an earlier order's message");
}


// The defaults are what is configured: the window's DefAcct and DefDest, else the destination's
// account and the station's options destination. A trader's only account is not taken on its own, and
// a destination the list lacks chooses none, never the list's first; a refill of the list keeps what
// it showed.
TEST_F(OptionsOeWindowSim, TheDefaultsAreTheConfiguredOnesNeverTheOnlyAccountOrTheListsFirst)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CComboBox* account = view->Combo(IdcOoeAccount);
    CComboBox* dest = view->Combo(IdcOoeDest);
    ASSERT_GE(dest->FindStringExact(-1, QStringLiteral("ISE")), 1) << "ISE is not the list's first";
    const RestoreOnExit restore(view->m_defaultAccount, view->m_defaultDestination);
    const struct {
        const char* name;
        const char* account; // DefAcct of the window
        const char* dest;    // DefDest of the window
        const char* accountShown;
        const char* destShown;
    } cases[] = {
        {"none configured", "*", "*", "", ""},
        {"both configured", "DEMO1", "ISE", "DEMO1", "ISE"},
        {"a destination the list lacks", "DEMO1", "NOSUCH", "DEMO1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->m_defaultAccount = QString::fromLatin1(c.account);
        view->m_defaultDestination = QString::fromLatin1(c.dest);
        view->ClearOrderFields(true);
        EXPECT_EQ(account->GetWindowText(), QString::fromLatin1(c.accountShown));
        EXPECT_EQ(dest->GetWindowText(), QString::fromLatin1(c.destShown));
        view->FillDestinations();
        EXPECT_EQ(dest->GetWindowText(), QString::fromLatin1(c.destShown)) << "refilled";
    }
    // A new account list (a re-login) gives back the account field as it was, empty too.
    view->m_defaultAccount = QStringLiteral("DEMO1");
    for (const QString& shown : {QStringLiteral("DEMO1"), QString()}) {
        account->SetCurSel(-1);
        account->SetWindowText(shown);
        frame->OnAccountListComplete();
        EXPECT_EQ(account->GetWindowText(), shown);
    }
}


// The position pane at the start-up's end shows the position of the account shown; a contract whose
// quote record is gone sends nothing and says nothing (its terms come from that record).
TEST_F(OptionsOeWindowSim, TheStartupsEndShowsThePositionAndAContractWithoutItsRecordSendsNothing)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    frame->StatusBar()->UpdatePositionPane(7);
    frame->OnStartupComplete();
    EXPECT_EQ(frame->StatusBar()->PositionShown(), view->Position());
    OoeSendWatch watch;
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    ASSERT_TRUE(Global().GetCache().ForgetQuote(CBaseCache::QuoteKey(view->ContractSymbol(), u'O')));
    ASSERT_EQ(view->ContractQuote(), nullptr);
    EXPECT_FALSE(view->SendOrder(QStringLiteral("BUY")));
    EXPECT_TRUE(watch.capture.orders.empty());
    EXPECT_TRUE(watch.boxes.empty());
}

// A sell with no position opens one: an account not entitled to that is refused aloud, in the order
// checks' report, and nothing goes; the window keeps its fields. Entitled, the same sell goes.
TEST_F(OptionsOeWindowSim, ASellToOpenTheAccountMayNotMakeIsReportedAndSendsNothing)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CAcctItem* account = Global().GetCache().FindAccount(u"DEMO1");
    ASSERT_NE(account, nullptr);
    const RestoreOnExit restore(account->m_Flags2);
    ASSERT_EQ(view->Position(), 0);
    const auto reports = [] {
        QList<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().startsWith(QLatin1String("Sell to Open Violation"))) out.append(w);
        return out;
    };
    for (const bool entitled : {false, true}) {
        SCOPED_TRACE(entitled ? "entitled" : "not entitled");
        account->m_Flags2 = entitled ? (account->m_Flags2 | 0x40) : (account->m_Flags2 & ~0x40);
        OoeSendWatch watch;
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
        const QString price = QString::number(view->ContractQuote()->m_BidPrice, 'f', 2);
        view->SetDlgItemText(IdcOoePrice, price);
        EXPECT_EQ(view->SendOrder(QStringLiteral("SELL")), entitled);
        EXPECT_EQ(watch.capture.orders.size(), entitled ? 1u : 0u);
        EXPECT_TRUE(watch.boxes.empty());
        const QList<QWidget*> shown = reports();
        EXPECT_EQ(shown.size(), entitled ? 0 : 1);
        for (QWidget* w : shown) {
            EXPECT_TRUE(w->findChildren<QLabel*>().size() > 0);
            bool named = false;
            for (const QLabel* label : w->findChildren<QLabel*>())
                named = named || label->text().contains(QLatin1String("not entitled to open Options positions by selling"));
            EXPECT_TRUE(named);
            w->close();
        }
        if (!entitled) {
            EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), price) << "the refused order keeps its fields";
        }
    }
}

} // namespace
