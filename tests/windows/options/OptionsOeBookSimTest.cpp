// The Options Order Entry window's book against orvix-sim: the contract's quote at each of the 15
// option exchanges fills the bid and ask grids (a withdrawn exchange sorts last on both sides, or
// leaves the bids while zero bids are hidden), the indication row takes the exchange-quote colours, an exchange
// withdrawn and quoted again moves at once, and the exchange view shows one row per exchange.
#include <QApplication>
#include <algorithm>
#include <QDate>
#include <QMainWindow>
#include <QScopeGuard>
#include <QStyle>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowSettingsRestore.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>

#include "controls/GridCtrl.h"
#include "controls/JuxButton.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "core/cache/BaseCache.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"
#include "core/global/SharedObjects.h"
#include "core/cache/OptionTexts.h"
#include "core/global/OrderRecordOps.h"
#include "protocol/texts/Formatting.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Menu.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/options/OptionsFamily.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"
#include "windows/options/orderentry/OptionsOeView.h"
#include "tests/windows/options/OptionsOeTestUtil.h"

namespace {

using OptionsOeBookSim = OptionsOeSimFixture;

// What the order road sends, kept and passed on to the server.
class OoeSentOrders : public IOrderSendSink {
public:
    OoeSentOrders() { Global().GetOrderChecker().SetSendSink(this); }
    ~OoeSentOrders() override { Global().GetOrderChecker().SetSendSink(nullptr); }
    bool Send(COrderMsg& msg) override
    {
        orders.push_back({msg.HasReason(MsgReasons::Cancel), char(msg.m_Instrument), msg.m_RecordId, msg.m_OldClOrdId,
                          msg.m_Acct});
        return Global().SendToServer(msg);
    }
    struct Sent {
        bool cancel = false;
        char instrument = 0;
        qint32 recordId = 0;
        QString oldClOrdId, acct;
    };
    std::vector<Sent> orders;
};

QStringList SimMakers(const COptionsOeBook::Rows& rows)
{
    QStringList out;
    for (const COptionsOeBidAskRow* r : rows)
        out.append(r->m_strMaker);
    return out;
}

// The makers the grid's lines show, top down.
QStringList SimShown(COptionsOeBook& book, COptionsOeBook::Grid grid)
{
    QStringList out;
    for (const auto& line : book.GridRowsOf(grid))
        if (line->m_pRow) out.append(line->m_pRow->m_strMaker);
    return out;
}

TEST_F(OptionsOeBookSim, EachExchangeQuotesOnBothSidesAndAWithdrawnOneLeavesTheBids)
{
    COptionsOeFrame* frame = StartOnWholeBook();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    COptionsOeBook& book = view->Book();
    // Two exchanges' quotes are withdrawn.
    view->OnBookTick();
    // Zero bids shown (the default): the withdrawn exchanges' bids are last, at price and size 0.
    ASSERT_EQ(book.BidRows().size(), 16u) << SimMakers(book.BidRows()).join(u' ').toStdString();
    for (size_t i : {14u, 15u}) {
        EXPECT_EQ(book.BidRows()[i]->m_nBidPrice, 0);
        EXPECT_EQ(book.BidRows()[i]->m_nBidSize, 0);
    }
    const auto& asks = book.AskRows();
    for (size_t i = 0; i + 1 < asks.size(); ++i)
        EXPECT_LE(asks[i]->m_nBidPrice, asks[i + 1]->m_nBidPrice) << i;
    EXPECT_EQ(asks[14]->m_nBidPrice, OptionsOePrices::NoAskPrice);
    EXPECT_EQ(asks[15]->m_nBidPrice, OptionsOePrices::NoAskPrice);
    const QString withdrawn = asks[15]->m_strMaker;
    EXPECT_EQ(book.FindRow(false, withdrawn)->m_nBidPrice, 0);
    // The best bid and ask are the contract's own quote; the grids show the sides in order.
    const CQuoteInfo* quote = view->ContractQuote();
    EXPECT_EQ(book.BidRows()[0]->m_nBidPrice, OptionsOePrices::Scale(quote->m_BidPrice));
    EXPECT_EQ(asks[0]->m_nBidPrice, OptionsOePrices::Scale(quote->m_AskPrice));
    EXPECT_EQ(SimShown(book, COptionsOeBook::BidGrid), SimMakers(book.BidRows()));
    EXPECT_EQ(SimShown(book, COptionsOeBook::AskGrid), SimMakers(asks));
    const COptionsOeBidAskRow* ind = book.FindRow(false, QStringLiteral("IND"));
    ASSERT_NE(ind, nullptr);
    EXPECT_TRUE(ind->m_bExchangeQuote);
    // The indication is drawn in the exchange-quote colours, the others in their level's.
    CGridCtrl* bids = view->BookGrid(COptionsOeBook::BidGrid);
    for (int r = 1; r <= 14; ++r) {
        auto* cell = bids->GetCellAs<COptionsOeCell>(r, 2);
        ASSERT_NE(cell, nullptr);
        COLORREF back = 0, text = 0;
        ASSERT_TRUE(cell->RowColours(back, text));
        if (cell->Row() == ind) {
            EXPECT_EQ(back, view->CellLook().mdxBack);
            EXPECT_EQ(text, view->CellLook().mdxText);
        } else {
            EXPECT_EQ(back, cell->Row()->m_clrBack);
        }
    }

    // Zero bids hidden: a live exchange withdrawn leaves the bids and goes last on the asks; quoted again, back.
    const QString live =
        book.BidRows()[1]->m_strMaker == u"IND" ? book.BidRows()[2]->m_strMaker : book.BidRows()[1]->m_strMaker;
    const char letter = char(book.FindRow(false, live)->m_chExchange);
    Global().m_pSettingsStore->m_OoeShowZeroBid = false;
    view->ReadBookSettings();
    const QByteArray contract = view->ContractSymbol().toLatin1();
    ASSERT_TRUE(broker.sim.Command("option-exchange " + contract + ' ' + letter + " 13"));
    ASSERT_TRUE(WaitFor([&] { return book.FindRow(false, live) == nullptr; }, 10000));
    EXPECT_EQ(book.AskRows().back()->m_nBidPrice, OptionsOePrices::NoAskPrice);
    EXPECT_EQ(book.FindRow(true, live)->m_nBidSize, 0);
    ASSERT_TRUE(broker.sim.Command("option-exchange " + contract + ' ' + letter + " 0"));
    ASSERT_TRUE(WaitFor([&] { return book.FindRow(false, live) != nullptr; }, 10000));
    EXPECT_LT(book.FindRow(true, live)->m_nBidPrice, OptionsOePrices::NoAskPrice);
    // Every row is filed under its own maker: no key points at a row the pool gave away.
    for (const bool ask : {false, true})
        for (const COptionsOeBidAskRow* r : ask ? book.AskRows() : book.BidRows())
            EXPECT_EQ(book.FindRow(ask, r->m_strMaker), r) << r->m_strMaker.toStdString();
    view->OnBookTick();
    EXPECT_FALSE(view->OnBookTick()) << "nothing changed: no fill, no repaint";
    Global().m_pSettingsStore->m_OoeShowZeroBid = true;
    view->ReadBookSettings();

    // A quote whose sides name two exchanges: each side goes to its own exchange's row.
    CQuoteMsg split;
    split.m_Symbol = view->ContractSymbol();
    split.m_Level = 2;
    split.m_BidExch = 'C';
    split.m_AskExch = 'I';
    split.m_BidPrice = 0.01;
    split.m_AskPrice = 99.0;
    split.m_BidSize = 7;
    split.m_AskSize = 8;
    split.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    frame->OnServerMessage(split, nullptr);
    ASSERT_TRUE(book.FindRow(false, QStringLiteral("CBOE")) && book.FindRow(true, QStringLiteral("ISE")));
    EXPECT_EQ(book.FindRow(false, QStringLiteral("CBOE"))->m_nBidPrice, 100);
    EXPECT_EQ(book.FindRow(true, QStringLiteral("ISE"))->m_nBidPrice, 990000);
    EXPECT_NE(book.FindRow(true, QStringLiteral("CBOE"))->m_nBidPrice, 990000);
    EXPECT_NE(book.FindRow(false, QStringLiteral("ISE"))->m_nBidPrice, 100);
}

// Per-exchange quotes of a market the station is not entitled to never reach the book; a new station
// configuration asks for the book again under its entitlements.
TEST_F(OptionsOeBookSim, QuotesOfAMarketTheStationIsNotEntitledToNeverReachTheBook)
{
    COptionsOeFrame* frame = StartOnWholeBook();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    COptionsOeBook& book = view->Book();

    quint32* entitlement = Global().m_stationCfg.m_quoteEntitlement;
    const quint32 opraBit = 1u << (QuoteServices::Opra % 32);
    quint32& opraWord = entitlement[QuoteServices::Opra / 32];
    const quint32 was = opraWord;
    const ScopeExit restore([&] { opraWord = was; });
    opraWord &= ~opraBit;
    CStationConfigMsg config;
    frame->OnServerMessage(config, nullptr);
    EXPECT_TRUE(book.AskRows().empty());
    // One exchange's quote as the options feed sends it, then one that needs no entitlement.
    const auto fill = [&](CQuoteRplyMsg& r, int service) {
        r.m_Level = 2;
        r.m_Instrument = 'O';
        CQuoteItem& item = r.AddItem();
        item.m_Symbol = view->ContractSymbol();
        item.m_QuoteService = service;
        item.m_BidExch = item.m_AskExch = 'A';
        item.m_BidPrice = 1.5;
        item.m_AskPrice = 1.6;
        item.m_BidSize = item.m_AskSize = 10;
    };
    CQuoteRplyMsg opra;
    fill(opra, QuoteServices::Opra);
    view->OnBookReply(opra);
    EXPECT_TRUE(book.BidRows().empty());
    EXPECT_TRUE(book.AskRows().empty());
    CQuoteRplyMsg open;
    fill(open, 127);
    view->OnBookReply(open);
    EXPECT_EQ(book.BidRows().size(), 1u);
    // A streamed exchange quote of that market neither; one that needs no entitlement does.
    CQuoteMsg streamed;
    streamed.m_Symbol = view->ContractSymbol();
    streamed.m_Level = 2;
    streamed.m_QuoteService = QuoteServices::Opra;
    streamed.m_BidExch = streamed.m_AskExch = 'C';
    streamed.m_BidPrice = 1.45;
    streamed.m_AskPrice = 1.65;
    streamed.m_BidSize = streamed.m_AskSize = 5;
    streamed.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    frame->OnServerMessage(streamed, nullptr);
    EXPECT_EQ(book.FindRow(false, QStringLiteral("CBOE")), nullptr);
    streamed.m_QuoteService = 127;
    frame->OnServerMessage(streamed, nullptr);
    EXPECT_NE(book.FindRow(false, QStringLiteral("CBOE")), nullptr);

    // Entitled again: the configuration brings the whole book back from the server.
    opraWord = was;
    frame->OnServerMessage(config, nullptr);
    ASSERT_TRUE(WholeBookIn(book));
}

// A heading dragged to another place moves that column alone, with its width; the book comes back
// into the rebuilt grid.
TEST_F(OptionsOeBookSim, AColumnDraggedToAnotherPlaceMovesAloneAndTheBookComesBack)
{
    COptionsOeFrame* frame = StartOnWholeBook();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    COptionsOeBook& book = view->Book();
    // The column types of a grid in its columns' order.
    const auto ids = [&](int g) {
        std::vector<int> out;
        for (const CJuxColumn& c : view->ReadGridColumns(g))
            out.push_back(c.m_nId);
        return out;
    };
    const int ask = COptionsOeBook::AskGrid;
    const std::vector<int> before = ids(ask), bidBefore = ids(COptionsOeBook::BidGrid);
    CGridCtrl* grid = view->BookGrid(ask);
    // As the grid does on a heading's drag: its columns moved, then the view told.
    ASSERT_TRUE(grid->MoveColumn(3, 1));
    view->SendMessage(WM_GRID_COLUMN_DRAGGED, WPARAM(grid->GetDlgCtrlID()), MAKELPARAM(3u, 1u));
    std::vector<int> expected = before;
    expected.erase(expected.begin() + 3);
    expected.insert(expected.begin() + 1, before[3]);
    EXPECT_EQ(ids(ask), expected);
    EXPECT_EQ(view->m_columns[size_t(ask)][1].m_nId, before[3]) << "the list kept follows the grid";
    EXPECT_EQ(grid->GetItemText(0, 1), OptionsOeGrids::ColumnName(false, before[3]));
    EXPECT_EQ(ids(COptionsOeBook::BidGrid), bidBefore) << "the other grid keeps its columns";
    ASSERT_TRUE(WholeBookIn(book));
}

TEST_F(OptionsOeBookSim, AColumnANarrowGridLeavesOutStaysListedComesBackWiderAndIsSavedAsListed)
{
    COptionsOeFrame* frame = StartOnWholeBook();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const int bid = COptionsOeBook::BidGrid;
    CGridCtrl* grid = view->BookGrid(bid);
    QWidget* widget = grid->GetWidget();
    const QSize wide = widget->size();
    view->FitColumns(true);
    // The listed columns by id, and how many the grid shows.
    const auto listed = [&] {
        std::vector<int> out;
        for (const CJuxColumn& c : view->ReadGridColumns(bid))
            if (c.m_nWidth > 0) out.push_back(c.m_nId);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto shownColumns = [&] {
        int n = 0;
        for (int c = 0; c < grid->GetColumnCount(); ++c)
            n += grid->GetColumnWidth(c) > 0 ? 1 : 0;
        return n;
    };
    const std::vector<int> before = listed();
    ASSERT_GE(before.size(), 3u);
    ASSERT_EQ(shownColumns(), int(before.size()));
    const QString file = SettingsFiles().m_desktopFile;
    const QString section = QStringLiteral("OptionsOe-Narrow");
    // Which saved widths hide their column.
    const auto savedHidden = [&] {
        view->SaveSettings(section, file);
        const QStringList widths = Ini::ReadString(section, QStringLiteral("BidWidths"), QString(), file)
                                       .split(u' ', Qt::SkipEmptyParts);
        std::vector<bool> out;
        for (const QString& w : widths)
            out.push_back(w.toInt() <= 0);
        return out;
    };
    const std::vector<bool> hiddenWide = savedHidden();
    ASSERT_EQ(hiddenWide.size(), 7u);

    // Too narrow: the columns that do not fit get no width but stay in the list, twice over, and
    // the settings keep them.
    widget->resize(60, wide.height());
    for (int pass = 0; pass < 2; ++pass) {
        view->FitColumns(true);
        EXPECT_LT(shownColumns(), int(before.size())) << pass;
        EXPECT_EQ(listed(), before) << pass;
    }
    EXPECT_EQ(savedHidden(), hiddenWide);
    view->LoadSettings(section, file);
    EXPECT_EQ(listed(), before);

    // Wide again: every listed column is back.
    widget->resize(wide);
    view->FitColumns(true);
    EXPECT_EQ(shownColumns(), int(before.size()));
}

TEST_F(OptionsOeBookSim, ARightClickedRowsMakerIsHighlightedAndRemovedFromTheWindowMenu)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    COptionsOeBook& book = view->Book();
    ASSERT_TRUE(WaitFor([&] { return book.BidRows().size() == 16; }, 10000)) << book.BidRows().size();
    view->OnBookTick();
    const QString maker = book.BidRows()[0]->m_strMaker;
    ASSERT_FALSE(maker.isEmpty());
    const auto states = [&] {
        CMenu popup;
        frame->BuildWindowMenu(popup);
        QString out;
        for (UINT id : {UINT(OptionsOeIds::CmdOoeHighlight), UINT(OptionsOeIds::CmdOoeRemoveHighlight),
                        UINT(OptionsOeIds::CmdOoeResizeColumns)})
            out += (popup.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) ? u'-' : u'+';
        // Actions, View, System, Exit and Exit All follow.
        out += QStringLiteral(" %1").arg(popup.GetMenuItemCount());
        return out;
    };
    // No row right-clicked: only Resize Columns.
    view->ForgetRightClick();
    EXPECT_EQ(states(), "--+ 12");
    // The first bid line: Highlight; taken, its rows are marked and Remove Highlight is offered.
    view->OnBookGridRightClick(COptionsOeBook::BidGrid, 1);
    EXPECT_EQ(states(), "+-+ 12");
    frame->SendMessage(WM_COMMAND, OptionsOeIds::CmdOoeHighlight, 0);
    EXPECT_TRUE(book.settings.specialEcns.contains(maker));
    EXPECT_TRUE(book.FindRow(false, maker)->m_bHighlighted);
    EXPECT_TRUE(book.FindRow(true, maker)->m_bHighlighted);
    EXPECT_EQ(states(), "-++ 12");
    frame->SendMessage(WM_COMMAND, OptionsOeIds::CmdOoeRemoveHighlight, 0);
    EXPECT_FALSE(book.settings.specialEcns.contains(maker));
    EXPECT_FALSE(book.FindRow(false, maker)->m_bHighlighted);
    // The right button on the form carries the window along; a release away from the press opens no menu.
    QWidget* window = frame->GetMainWindow();
    const QPoint before = window->pos();
    const auto send = [&](UINT message, QPoint at) {
        MSG msg{};
        msg.hwnd = view->GetSafeHwnd();
        msg.message = message;
        msg.pt = at;
        return frame->PreTranslateMessage(&msg);
    };
    const QPoint press = window->mapToGlobal(QPoint(40, 40));
    EXPECT_TRUE(send(WM_RBUTTONDOWN, press));
    EXPECT_TRUE(send(WM_MOUSEMOVE, press + QPoint(30, 20)));
    EXPECT_TRUE(send(WM_RBUTTONUP, press + QPoint(30, 20)));
    EXPECT_EQ(window->pos(), before + QPoint(30, 20));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(send(WM_MOUSEMOVE, press)) << "the drag ended with the release";
    // The status bar hands its right button to the form: it carries the window the same way.
    const QPoint moved = window->pos();
    MSG onBar{};
    onBar.hwnd = frame->StatusBar()->GetSafeHwnd();
    onBar.pt = press;
    onBar.message = WM_RBUTTONDOWN;
    EXPECT_TRUE(frame->PreTranslateMessage(&onBar));
    // Its moves and its release go the same way (the points are the screen's, so no translation).
    onBar.pt = press + QPoint(-10, 5);
    onBar.message = WM_MOUSEMOVE;
    EXPECT_TRUE(frame->PreTranslateMessage(&onBar));
    onBar.message = WM_RBUTTONUP;
    EXPECT_TRUE(frame->PreTranslateMessage(&onBar));
    EXPECT_EQ(window->pos(), moved + QPoint(-10, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(OptionsOeBookSim, TheExchangeViewShowsOneRowPerExchangeWithBothSides)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_OoeExchView = true;
    Global().m_pSettingsStore->m_OoeShowZeroBid = false;
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    COptionsOeBook& book = view->Book();
    // The two withdrawn exchanges have no prices and are not listed.
    ASSERT_TRUE(WaitFor([&] { return book.ExchangeRows().size() == 14; }, 10000)) << book.ExchangeRows().size();
    const QStringList makers = SimMakers(book.ExchangeRows());
    QStringList sorted = makers;
    sorted.sort();
    EXPECT_EQ(makers, sorted);
    for (const COptionsOeBidAskRow* r : book.ExchangeRows()) {
        EXPECT_GT(r->m_nBidPrice, 0) << r->m_strMaker.toStdString();
        EXPECT_GT(r->m_nAskPrice, r->m_nBidPrice) << r->m_strMaker.toStdString();
    }
    EXPECT_TRUE(book.BidRows().empty());
    view->OnBookTick();
    EXPECT_TRUE(view->BookGrid(COptionsOeBook::ExchangeGrid)->GetWidget()->isVisibleTo(view->GetWidget()));
    EXPECT_FALSE(view->BookGrid(COptionsOeBook::BidGrid)->GetWidget()->isVisibleTo(view->GetWidget()));
    EXPECT_EQ(SimShown(book, COptionsOeBook::ExchangeGrid), makers);
    // An exchange withdrawn (its streamed quote zeroes both sides) leaves the view; quoted again, back.
    const COptionsOeBidAskRow* first = book.ExchangeRows().front();
    const QString name = first->m_strMaker;
    const QByteArray contract = view->ContractSymbol().toLatin1();
    const QByteArray letter(1, char(first->m_chExchange));
    ASSERT_TRUE(broker.sim.Command("option-exchange " + contract + ' ' + letter + " 13"));
    EXPECT_TRUE(WaitFor([&] { return book.FindExchangeRow(name) == nullptr; }, 10000)) << name.toStdString();
    ASSERT_TRUE(broker.sim.Command("option-exchange " + contract + ' ' + letter + " 0"));
    EXPECT_TRUE(WaitFor([&] { return book.FindExchangeRow(name) != nullptr; }, 10000)) << name.toStdString();
    Global().m_pSettingsStore->m_OoeExchView = false;
    Global().m_pSettingsStore->m_OoeShowZeroBid = true;
}

// An exchange row is clicked on one of its halves: the ask half takes the ask, the bid half the bid;
// its exchange cell belongs to neither half and leaves side, price and quantity as they were.
TEST_F(OptionsOeBookSim, AClickOnAnExchangeRowTakesTheHalfClickedAndItsExchangeCellNeither)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    store.m_OoeExchView = true;
    store.m_OoeShowZeroBid = false;
    store.m_OoeClickUsePrice = store.m_OoeClickUseQty = true;
    store.m_OoeJoinTake = QStringLiteral("Takes");
    ScopeExit restore([&store] {
        store.m_OoeExchView = false;
        store.m_OoeShowZeroBid = true;
        store.m_OoeClickUsePrice = store.m_OoeClickUseQty = false;
    });
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    COptionsOeBook& book = view->Book();
    ASSERT_TRUE(WaitFor([&] { return book.ExchangeRows().size() == 14; }, 10000));
    view->OnBookTick();
    // The exchange grid's columns in their first order: exchange, bid, ask, bid size, ask size.
    constexpr int kExchange = 0, kAsk = 2, kBidSize = 3;
    const COptionsOeBidAskRow* row = book.GridRowsOf(COptionsOeBook::ExchangeGrid)[0]->m_pRow;
    ASSERT_NE(row, nullptr);
    const auto price = [&] { return view->GetDlgItemText(OptionsOeIds::IdcOoePrice).toDouble(); };
    const auto qty = [&] { return view->GetDlgItemText(OptionsOeIds::IdcOoeQty).toInt(); };
    view->OnBookGridClick(COptionsOeBook::ExchangeGrid, 1, kAsk);
    EXPECT_EQ(view->HighlightedSide(), "BUY");
    EXPECT_DOUBLE_EQ(price(), row->m_nAskPrice / 10000.0);
    EXPECT_EQ(qty(), row->m_nAskSize);
    EXPECT_TRUE(row->m_bBorder);
    view->OnBookGridClick(COptionsOeBook::ExchangeGrid, 1, kBidSize);
    EXPECT_EQ(view->HighlightedSide(), "SELL");
    EXPECT_DOUBLE_EQ(price(), row->m_nBidPrice / 10000.0);
    EXPECT_EQ(qty(), row->m_nBidSize);
    view->SetDlgItemText(OptionsOeIds::IdcOoePrice, QStringLiteral("1.23"));
    view->SetDlgItemText(OptionsOeIds::IdcOoeQty, QStringLiteral("3"));
    view->OnBookGridClick(COptionsOeBook::ExchangeGrid, 1, kExchange);
    EXPECT_EQ(view->HighlightedSide(), "SELL");
    EXPECT_DOUBLE_EQ(price(), 1.23);
    EXPECT_EQ(qty(), 3);
    EXPECT_TRUE(row->m_bBorder);
}

TEST_F(OptionsOeBookSim, AClickTakesARowAndAnOwnOrderShowsInTheBookAndCancelsFromItsMakerCell)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    store.m_OoeAfterAction = 2;
    store.m_OoeIncludeOrders = store.m_OoeHiliteOrders = true;
    store.m_OoeClickUsePrice = store.m_OoeClickUseQty = true;
    store.m_OoeJoinTake = QStringLiteral("Takes");
    store.m_CxlConfirm = false;
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    COptionsOeBook& book = view->Book();
    ASSERT_TRUE(WholeBookIn(book));
    view->OnBookTick();
    // A click on the best ask's price takes it: BUY at its price and size, the row framed.
    constexpr int kMakerColumn = 1, kPriceColumn = 2;
    const COptionsOeBidAskRow* best = book.AskRows()[0];
    view->OnBookGridClick(COptionsOeBook::AskGrid, 1, kPriceColumn);
    EXPECT_EQ(view->HighlightedSide(), "BUY");
    EXPECT_DOUBLE_EQ(view->GetDlgItemText(OptionsOeIds::IdcOoePrice).toDouble(), best->m_nBidPrice / 10000.0);
    EXPECT_EQ(view->GetDlgItemText(OptionsOeIds::IdcOoeQty).toInt(), best->m_nBidSize);
    EXPECT_TRUE(best->m_bBorder);

    // A buy far below the market rests: it shows on the bids as the station's own order.
    view->SetDlgItemText(OptionsOeIds::IdcOoeQty, QStringLiteral("2"));
    view->SetDlgItemText(OptionsOeIds::IdcOoePrice, QStringLiteral("0.05"));
    ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY")));
    const auto own = [&]() -> const COptionsOeBidAskRow* {
        for (const COptionsOeBidAskRow* r : book.BidRows())
            if (r->m_bOwnOrder) return r;
        return nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return own() != nullptr; }, 10000)) << view->MessageText().toStdString();
    EXPECT_EQ(own()->m_nBidPrice, 500);
    EXPECT_EQ(own()->m_nBidSize, 2);
    view->OnBookTick();
    int line = 0;
    const auto& lines = book.GridRowsOf(COptionsOeBook::BidGrid);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->m_pRow == own()) line = int(i) + 1;
    ASSERT_GT(line, 0);
    auto* cell = view->BookGrid(COptionsOeBook::BidGrid)->GetCellAs<COptionsOeCell>(line, kPriceColumn);
    COLORREF back = 0, text = 0;
    ASSERT_TRUE(cell && cell->RowColours(back, text));
    EXPECT_EQ(back, view->CellLook().orderBack);
    // The book cleared: the market's rows go, the station's open order comes back.
    {
        CBookUpdateMsg clear;
        clear.m_Sym = view->ContractSymbol();
        clear.m_DisplayType = 4;
        clear.m_Action = 'X';
        frame->OnServerMessage(clear, nullptr);
        EXPECT_TRUE(book.AskRows().empty());
        ASSERT_EQ(book.BidRows().size(), 1u);
        EXPECT_EQ(book.BidRows()[0], own());
        ASSERT_EQ(book.BookOrders().size(), 1u);
    }
    // Loaded again: a held order is none of the book's; before the station's options orders are all in
    // the book waits (and keeps what it shows).
    {
        ASSERT_EQ(book.BookOrders().size(), 1u);
        const qint32 id = *book.BookOrders().begin();
        COrderUpdateItem* cached = GlobalCache().FindOrder(id);
        ASSERT_NE(cached, nullptr);
        bool& loaded = GlobalCache().Lists().m_orderListComplete[CBaseCache::OrderIndex('O')];
        ASSERT_TRUE(loaded);
        cached->m_OrderFlags2 |= 0x10;
        view->ShowStationOrders();
        EXPECT_EQ(own(), nullptr);
        EXPECT_TRUE(book.BookOrders().empty());
        cached->m_OrderFlags2 &= ~0x10;
        loaded = false;
        view->ShowStationOrders();
        EXPECT_EQ(own(), nullptr);
        loaded = true;
        // In manager mode the book shows the market only: neither the station's orders loaded again
        // nor an order's update reach it.
        {
            auto& cmd = Global().m_cmdInfo;
            ScopeExit trader([&cmd] { cmd.m_bMgr = false; });
            cmd.m_bMgr = true;
            view->OnOrderUpdate('C', *cached);
            EXPECT_EQ(own(), nullptr);
            EXPECT_TRUE(book.BookOrders().empty());
            frame->OnOrderListLoaded('O');
            EXPECT_EQ(own(), nullptr);
        }
        frame->OnOrderListLoaded('O');
        ASSERT_NE(own(), nullptr);
        view->OnBookTick();
        line = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i]->m_pRow == own()) line = int(i) + 1;
        ASSERT_GT(line, 0);
    }
    // Its maker cell cancels it after the question (answered Yes): the row leaves the book once the
    // sim has cancelled it.
    ASSERT_EQ(book.BookOrders().size(), 1u);
    ASSERT_NE(GlobalCache().FindOrder(*book.BookOrders().begin()), nullptr);
    const COrderUpdateItem& order = *GlobalCache().FindOrder(*book.BookOrders().begin());
    const QString question = QStringLiteral("Cancel this order?\n\nBUY 2 %1 (%2 %3 %4 %5) %6 %7 %8")
                                 .arg(order.m_Sym, order.m_Underlying, OptionTexts::FormatExpiryText(order.m_Maturity),
                                      FormatDoubleGrouped(order.m_StrikePrice, false),
                                      order.m_PutCall == 'C' ? QStringLiteral("CALL") : QStringLiteral("PUT"),
                                      OrderRecordOps::FormatOrderPrice(order), order.m_Dest, order.m_ExecBroker);
    store.m_CxlConfirm = true;
    std::vector<QString> asked;
    // The cancel names the order by its record id and its client order id (the order to cancel).
    const qint32 recordId = order.m_RecordId;
    GlobalCache().FindOrder(recordId)->m_ClOrdId = QStringLiteral("C-%1").arg(recordId);
    OoeSentOrders sent;
    {
        const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { asked.push_back(text); });
        view->OnBookGridClick(COptionsOeBook::BidGrid, line, kMakerColumn);
    }
    store.m_CxlConfirm = false;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], question);
    ASSERT_EQ(sent.orders.size(), 1u);
    EXPECT_TRUE(sent.orders[0].cancel);
    EXPECT_EQ(sent.orders[0].instrument, 'O');
    EXPECT_EQ(sent.orders[0].recordId, recordId);
    EXPECT_EQ(sent.orders[0].oldClOrdId, QStringLiteral("C-%1").arg(recordId));
    EXPECT_EQ(sent.orders[0].acct, order.m_Acct);
    ASSERT_TRUE(WaitFor([&] { return own() == nullptr; }, 10000));
    EXPECT_TRUE(book.BookOrders().empty());
    store.m_OoeIncludeOrders = store.m_OoeHiliteOrders = false;
    store.m_OoeClickUsePrice = store.m_OoeClickUseQty = false;
}

// A click on a row chooses the side by "JoinTake" and, with "ClickUseDest", the destination: by the
// row's exchange (BOX and PCX first for BOSX and PSEX), or by the window's route table.
TEST_F(OptionsOeBookSim, AClickedRowsExchangeOrRouteChoosesTheDestination)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_OoeClickUseDest, store.m_OoeRouteType, store.m_OoeJoinTake, store.m_OptRoutes);
    store.m_OoeClickUseDest = true;
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    COptionsOeBook& book = view->Book();
    ASSERT_TRUE(WaitFor([&] { return book.BidRows().size() == 16; }, 10000));
    view->OnBookTick();
    CComboBox* dest = view->Combo(OptionsOeIds::IdcOoeDest);
    view->m_defaultDestination = QStringLiteral("AMEX");
    const QString defaultDest = view->DefaultDestination();
    ASSERT_EQ(defaultDest, "AMEX");
    const struct {
        const char* name;
        const char* joinTake;
        int routeType;
        QMap<QString, QString> routes;
        const char* maker;
        const char* side; // "" leaves the side as it was
        const char* dest; // the destination then shown
    } cases[] = {
        {"takes a bid: SELL at its exchange", "Takes", 0, {}, "CBOE", "SELL", "CBOE"},
        {"joins a bid: BUY", "Joins", 0, {}, "AMEX", "BUY", "AMEX"},
        {"BOSX without a BOX destination: its own", "Takes", 0, {}, "BOSX", "SELL", "BOSX"},
        {"an exchange without a destination leaves it", "Takes", 0, {}, "C2", "SELL", "MIAX"},
        {"another JoinTake chooses no side", "Watch", 0, {}, "ISE", "", "ISE"},
        {"the route table's entry", "Takes", 1, {{"CBOE", "PHLX"}}, "CBOE", "SELL", "PHLX"},
        {"no entry: the other listed or OTC one",
         "Takes",
         1,
         {{"Other Listed", "ISE"}, {"Other OTC", "ISE"}},
         "CBOE",
         "SELL",
         "ISE"},
        {"Default: the window's default", "Takes", 1, {{"CBOE", "Default"}}, "CBOE", "SELL", nullptr},
        {"no route leaves it", "Takes", 1, {}, "CBOE", "SELL", "MIAX"},
        {"another route type leaves it", "Takes", 2, {}, "CBOE", "SELL", "MIAX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.m_OoeJoinTake = QString::fromLatin1(c.joinTake);
        store.m_OoeRouteType = c.routeType;
        store.m_OptRoutes = c.routes;
        dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("MIAX")));
        view->HighlightSide(QString());
        int line = 0;
        const auto& lines = book.GridRowsOf(COptionsOeBook::BidGrid);
        for (size_t i = 0; i < lines.size() && !line; ++i)
            if (lines[i]->m_pRow && lines[i]->m_pRow->m_strMaker == QLatin1String(c.maker)) line = int(i) + 1;
        ASSERT_GT(line, 0) << c.maker;
        constexpr int kPriceColumn = 2;
        view->OnBookGridClick(COptionsOeBook::BidGrid, line, kPriceColumn);
        EXPECT_EQ(view->HighlightedSide(), QLatin1String(c.side));
        EXPECT_EQ(dest->GetWindowText(), c.dest ? QString::fromLatin1(c.dest) : defaultDest);
    }
    // In another language the table's groups and "Default" are still its codes; a table an older
    // session kept in its shown words reads as well.
    const auto english = qScopeGuard([] { LoadTestLanguage(false); });
    ASSERT_TRUE(LoadTestLanguage(true));
    store.m_OptRoutes = {{QStringLiteral("Other Listed"), QStringLiteral("ISE")},
                         {QStringLiteral("Other OTC"), QStringLiteral("ISE")},
                         {QStringLiteral("CBOE"), QStringLiteral("Default")}};
    EXPECT_EQ(view->GetRouteForMaker(QStringLiteral("XYZ")), QStringLiteral("ISE"));
    EXPECT_EQ(view->GetRouteForMaker(QStringLiteral("CBOE")), defaultDest);
    store.m_OptRoutes = {{LoadResString(OptionsOeIds::IdsOoeOtherListed), QStringLiteral("PHLX")},
                         {LoadResString(OptionsOeIds::IdsOoeOtherOtc), QStringLiteral("PHLX")}};
    EXPECT_EQ(view->GetRouteForMaker(QStringLiteral("XYZ")), QStringLiteral("PHLX"));
}

TEST_F(OptionsOeBookSim, AHotButtonRunsItsKeyAndTheBarComesBackFromTheSection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CHotKeyRow key = OrderHotKey(11005, VK_F5, 2, CHotKeyRow::ModeLoad); // SELL, fills the fields
    key.Name = QStringLiteral("Sell one");
    COptionsOeFrame* frame = OpenOnContractWith({key});
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    view->HighlightSide(QStringLiteral("BUY"));
    const int gridTop = view->BookGrid(COptionsOeBook::BidGrid)->GetWidget()->geometry().top();

    view->m_hotSlots[3] = {11005, RGB(0, 0, 128), RGB(255, 255, 255)};
    view->m_hotRows = 1;
    view->CreateHotButtons();
    view->ShowHotButtonBar(true);
    ASSERT_EQ(view->HotButtonCount(), 1u);
    QWidget* button = view->HotButton(0)->GetWidget();
    EXPECT_EQ(view->HotButton(0)->GetWindowText(), "Sell one");
    EXPECT_TRUE(button->isVisibleTo(view->GetWidget()));
    // The bar takes a band above the grids.
    EXPECT_EQ(view->BookGrid(COptionsOeBook::BidGrid)->GetWidget()->geometry().top(), gridTop + 23);
    EXPECT_LE(button->geometry().bottom(), gridTop + 23);
    // A click runs the key as its accelerator would: it fills the fields (SELL), it sends nothing.
    auto* pushed = qobject_cast<QAbstractButton*>(button);
    ASSERT_NE(pushed, nullptr);
    pushed->click();
    EXPECT_EQ(view->HighlightedSide(), "SELL");
    EXPECT_EQ(Global().GetCache().GetOrderMap('O') ? Global().GetCache().GetOrderMap('O')->size() : 0u, 0u);

    // Saved with the window and read back: the same slots, rows and shown bar.
    frame->WriteSection();
    const QString file = SettingsFiles().m_desktopFile;
    const QString section = frame->m_strSection;
    EXPECT_TRUE(Ini::ReadString(section, QStringLiteral("HkButtons"), QString(), file)
                    .startsWith(QStringLiteral("~0,0,0,~0,0,0,~0,0,0,~11005,8388608,16777215,")));
    const auto saved = view->HotButtonSlotsShown();
    view->m_hotSlots = {};
    view->ShowHotButtonBar(false);
    view->LoadHotButtons(section, file);
    EXPECT_EQ(view->HotButtonSlotsShown(), saved);
    EXPECT_TRUE(view->HotButtonBarShown());
    EXPECT_EQ(view->HotButtonCount(), 1u);
}

TEST_F(OptionsOeBookSim, TheViewMenusBarsStackTheShownOnesAndTheGridSwitchesComeBackFromTheSection)
{
    using namespace OptionsOeIds;
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    QWidget* form = view->GetWidget();
    const auto top = [&](UINT id) { return Top(view, id); };
    const auto shown = [&](UINT id) { return Shown(view, id); };
    const auto gridTop = [&] { return GridTop(view); };
    const auto command = [&](UINT id) { Command(frame, id); };
    // A new window: the symbol, option quote, order and book bars; no greeks, headers, scroll bar or tips.
    EXPECT_FALSE(shown(IdcOoeGreeks));
    EXPECT_TRUE(shown(IdcOoeBid) && shown(IdcOoeSymbol) && shown(IdcOoeBuy));
    EXPECT_EQ(view->BookGrid(COptionsOeBook::BidGrid)->GetHeaderRowHeight(), 0);
    // Each bar's first row: the symbol bar's option buttons, the quote bar's change.
    const int symbolTop = top(IdcOoeSymButton), quoteTop = top(IdcOoeChange), sideTop = top(IdcOoeBuy);
    const int grids = gridTop();
    EXPECT_LT(quoteTop, sideTop);

    // The greeks bar goes in between: what is below it moves down by its band.
    command(CmdOoeGreeksBar);
    EXPECT_TRUE(shown(IdcOoeGreeks));
    const int band = top(IdcOoeBuy) - sideTop;
    EXPECT_GT(band, 0);
    EXPECT_GT(top(IdcOoeGreeks), quoteTop);
    EXPECT_EQ(gridTop(), grids + band);
    // Without the symbol bar the quote line takes its place, labels and all.
    command(CmdOoeSymbolBar);
    EXPECT_FALSE(shown(IdcOoeSymbol) || shown(IdcOoeExpiration) || shown(IdcOoeOptionSymbol));
    EXPECT_EQ(top(IdcOoeChange), symbolTop);
    EXPECT_EQ(gridTop(), grids + band - (quoteTop - symbolTop));
    // The book bar hides the grids; the rest stays.
    command(CmdOoeBookBar);
    EXPECT_FALSE(view->BookGrid(COptionsOeBook::BidGrid)->GetWidget()->isVisibleTo(form));
    EXPECT_TRUE(shown(IdcOoeBuy));
    command(CmdOoeBookBar);
    EXPECT_TRUE(view->BookGrid(COptionsOeBook::AskGrid)->GetWidget()->isVisibleTo(form));

    // Column headers 1.44 lines high; the ask and exchange grids' scroll bar (never the bid grid's).
    command(CmdOoeColumnHeaders);
    CGridCtrl* bid = view->BookGrid(COptionsOeBook::BidGrid);
    EXPECT_EQ(bid->GetHeaderRowHeight(), int(bid->GetDefaultRowHeight() * 1.44));
    // The two sides split the width with a gap of two pixels; the ask grid's scroll bar takes half
    // its width from the bid grid.
    const auto sides = [&](int s) {
        const int w = view->BookGrid(COptionsOeBook::ExchangeGrid)->GetWidget()->width();
        const QRect b = bid->GetWidget()->geometry(), a = view->BookGrid(COptionsOeBook::AskGrid)->GetWidget()->geometry();
        EXPECT_EQ(b.x(), 0) << s;
        EXPECT_EQ(b.width(), w / 2 - s - 1) << s;
        EXPECT_EQ(a.x(), w / 2 - s + 1) << s;
        EXPECT_EQ(a.width(), w / 2 + s - 1) << s;
    };
    sides(0);
    command(CmdOoeScrollBar);
    // The switch is both bars' (the bid grid never shows one).
    const auto policy = [&](int g) {
        const auto* area = qobject_cast<QAbstractScrollArea*>(view->BookGrid(g)->GetWidget());
        EXPECT_EQ(area->horizontalScrollBarPolicy(), area->verticalScrollBarPolicy()) << g;
        return area->verticalScrollBarPolicy();
    };
    EXPECT_EQ(policy(COptionsOeBook::BidGrid), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(policy(COptionsOeBook::AskGrid), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(policy(COptionsOeBook::ExchangeGrid), Qt::ScrollBarAsNeeded);
    {
        const QWidget* ask = view->BookGrid(COptionsOeBook::AskGrid)->GetWidget();
        const int half = ask->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ask) / 2;
        ASSERT_GT(half, 0);
        sides(half);
    }
    // An italic grid font: the grids draw their cells upright, the choice stays italic.
    {
        QFont italic = view->GridFont();
        italic.setItalic(true);
        view->m_gridFont = italic;
        view->m_hasGridFont = true;
        view->ApplyGridFont();
        EXPECT_TRUE(view->GridFont().italic());
        for (int g = 0; g < 3; ++g) {
            EXPECT_FALSE(view->BookGrid(g)->GetWidget()->font().italic()) << g;
            EXPECT_EQ(view->BookGrid(g)->GetWidget()->font().family(), italic.family()) << g;
        }
    }
    // Tool tips: the control's name, the account and destination lists their choice.
    EXPECT_EQ(view->ToolTipAt(IdcOoeQty, QPoint(2, 2)), QString());
    const auto paneTip = [&] { return frame->StatusBar()->Pane(IdcOoeStPosition).GetWidget()->toolTip(); };
    EXPECT_EQ(paneTip(), QString());
    command(CmdOoeToolTips);
    EXPECT_EQ(view->ToolTipAt(IdcOoeQty, QPoint(2, 2)), "Quantity");
    // The status bar's panes follow the switch.
    EXPECT_EQ(paneTip(), "Position");
    EXPECT_EQ(view->ToolTipAt(IdcOoeSymbol, QPoint(2, 2)), "Underlying");
    const QString dest = view->Combo(IdcOoeDest)->GetWindowText();
    ASSERT_FALSE(dest.isEmpty());
    EXPECT_EQ(view->ToolTipAt(IdcOoeDest, QPoint(2, 2)), dest);

    // The menu bar hides from its own command and is saved hidden (the second value), then back.
    ASSERT_NE(frame->GetMenu(), nullptr);
    command(CmdOoeMenuBar);
    EXPECT_EQ(frame->GetMenu(), nullptr);
    // Saved as the desktop saves a window: under its own number (a new window's "-0" is the defaults').
    frame->m_strSection = QStringLiteral("OptionsOe-1");
    frame->WriteSection();
    const QString file = SettingsFiles().m_desktopFile;
    const QString section = frame->m_strSection;
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("ControlBars"), QString(), file).section(u',', 1, 1), "0");
    command(CmdOoeMenuBar);
    EXPECT_NE(frame->GetMenu(), nullptr);

    // Saved with the window; a window that reads the section comes back as it was.
    frame->WriteSection();
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("ControlBars"), QString(), file).section(u',', 1, 1), "1");
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("OptionalBars"), QString(), file), "0,1,1,0,1,0,1,1,0");
    for (const char* key : {"ToolTips", "ShowHeader", "ShowScroll"})
        EXPECT_EQ(Ini::ReadInt(section, QLatin1String(key), 0, file), 1) << key;
    for (UINT id : {CmdOoeGreeksBar, CmdOoeSymbolBar, CmdOoeColumnHeaders, CmdOoeScrollBar, CmdOoeToolTips})
        command(id);
    EXPECT_TRUE(shown(IdcOoeSymbol));
    frame->ReadSection();
    EXPECT_FALSE(shown(IdcOoeSymbol));
    EXPECT_TRUE(shown(IdcOoeGreeks));
    EXPECT_EQ(top(IdcOoeChange), symbolTop);
    EXPECT_EQ(bid->GetHeaderRowHeight(), int(bid->GetDefaultRowHeight() * 1.44));
    EXPECT_EQ(policy(COptionsOeBook::AskGrid), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(view->ToolTipAt(IdcOoeQty, QPoint(2, 2)), "Quantity");
    // An empty text leaves the flags as they are.
    EXPECT_EQ(COptionsOeView::ParseBars(QString(), COptionsOeView::Bars{true}), COptionsOeView::Bars{true});
    EXPECT_EQ(COptionsOeView::ParseBars(QStringLiteral("1,0,1"), {}),
              (COptionsOeView::Bars{true, false, true, false, false, false, false, false, false}));
}

TEST_F(OptionsOeBookSim, CancelKeysCancelTheContractsBuysThenAllAfterTheirQuestion)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    store.m_OoeAfterAction = 2;
    store.m_MultiCxlConfirm = false;
    COptionsOeFrame* frame =
        OpenOnContractWith({SpecialHotKey(11010, VK_F6, 0, 23), SpecialHotKey(11011, VK_F7, 0, 22)});
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    // One contract bought at the ask (a sell then closes it), then two buys far below the market
    // and a sell far above it rest.
    CBaseCache& cache = Global().GetCache();
    view->SetDlgItemText(OptionsOeIds::IdcOoeQty, QStringLiteral("1"));
    view->SetDlgItemText(OptionsOeIds::IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
    ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY")));
    const QString contract = view->ContractSymbol();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", contract, 'O', false) == 1; }, 15000));
    for (auto [side, price] : {std::pair{"BUY", "0.05"}, {"BUY", "0.10"}, {"SELL", "50.00"}}) {
        view->SetDlgItemText(OptionsOeIds::IdcOoeQty, QStringLiteral("1"));
        view->SetDlgItemText(OptionsOeIds::IdcOoePrice, QLatin1String(price));
        QStringList boxes;
        const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.append(text); });
        const bool sent = view->SendOrder(QLatin1String(side));
        ASSERT_TRUE(sent) << boxes.join(u'|').toStdString() << " / " << view->MessageText().toStdString() << " / "
                          << frame->GetWindowText().toStdString();
    }
    const auto open = [&](char side) {
        int n = 0;
        if (const auto* orders = cache.GetOrderMap('O'))
            for (const auto& [id, order] : *orders)
                n += order->m_RecordId > 0 && order->m_LvsQty > 0 && (side == 0 || order->m_Side == side);
        return n;
    };
    // Acknowledged (their record ids known): the cancels can name them.
    ASSERT_TRUE(WaitFor([&] { return open(0) == 3; }, 10000));
    // Cxl All Buy, no question asked: the buys go, the sell stays.
    frame->SendMessage(WM_COMMAND, WPARAM(11010), 0);
    ASSERT_TRUE(WaitFor([&] { return open('B') == 0; }, 10000));
    EXPECT_EQ(open('S'), 1);
    // Cxl All with its question: unanswered, the default button (No) cancels nothing.
    store.m_MultiCxlConfirm = true;
    QStringList asked;
    const ScopedMessageBoxes boxHook2([&](const QString& caption, const QString&) { asked.append(caption); });
    frame->SendMessage(WM_COMMAND, WPARAM(11011), 0);
    EXPECT_EQ(asked, QStringList({"Cancel All Open Orders Confirmation"}));
    PumpEvents(200);
    EXPECT_EQ(open('S'), 1);
    store.m_MultiCxlConfirm = false;
    frame->SendMessage(WM_COMMAND, WPARAM(11011), 0);
    ASSERT_TRUE(WaitFor([&] { return open(0) == 0; }, 10000));
}

// Cxl Last cancels the contract's newest open order with CxlSeqLifo on, its oldest with it off.
TEST_F(OptionsOeBookSim, CxlLastCancelsTheNewestOrderLastInFirstOutElseTheOldest)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_CxlSeqLifo, store.m_OoeAfterAction);
    store.m_OoeAfterAction = 2;
    COptionsOeFrame* frame = OpenOnContractWith({SpecialHotKey(11012, VK_F8, 0, 9)});
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    CBaseCache& cache = Global().GetCache();
    // Three buys far below the market rest, oldest first.
    for (const char* price : {"0.05", "0.10", "0.15"}) {
        view->SetDlgItemText(OptionsOeIds::IdcOoeQty, QStringLiteral("1"));
        view->SetDlgItemText(OptionsOeIds::IdcOoePrice, QLatin1String(price));
        ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY"))) << view->MessageText().toStdString();
    }
    const auto openAt = [&](double price) {
        if (const auto* orders = cache.GetOrderMap('O'))
            for (const auto& [id, order] : *orders)
                if (order->m_RecordId > 0 && order->m_LvsQty > 0 && std::abs(order->m_LmtPrice - price) < 1e-9)
                    return true;
        return false;
    };
    ASSERT_TRUE(WaitFor([&] { return openAt(0.05) && openAt(0.10) && openAt(0.15); }, 10000));
    store.m_CxlSeqLifo = true;
    frame->SendMessage(WM_COMMAND, WPARAM(11012), 0);
    ASSERT_TRUE(WaitFor([&] { return !openAt(0.15); }, 10000)) << "the newest goes";
    EXPECT_TRUE(openAt(0.05));
    EXPECT_TRUE(openAt(0.10));
    store.m_CxlSeqLifo = false;
    frame->SendMessage(WM_COMMAND, WPARAM(11012), 0);
    ASSERT_TRUE(WaitFor([&] { return !openAt(0.05); }, 10000)) << "the oldest goes";
    EXPECT_TRUE(openAt(0.10));
}

TEST_F(OptionsOeBookSim, TheWindowsSettingsReadAsWrittenAndTheirEdgeValuesAsTheyMean)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsOeFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    const QString file = SettingsFiles().m_desktopFile;
    const QString section = QStringLiteral("OptionsOe-77");
    const auto write = [&](const char* key, const char* value) {
        Ini::WriteString(section, QLatin1String(key), QLatin1String(value), file);
    };
    write("Exchanges", "1,0,1");
    write("SpecEcns", "ARCA,,ARCA,NSDQ");
    write("Theme", "11");
    write("ShowSeconds", "1");
    write("Decimal", "9");
    view->LoadSettings(section, file);
    const COptionsOeBook& book = view->Book();
    for (int i = 0; i < OptionsOeExchanges::Count; ++i)
        EXPECT_EQ(book.exchangeEnabled[size_t(i)], i == 0 || i == 2) << i;
    EXPECT_EQ(OptionsOeExchanges::NameOf(u'B', false, book.exchangeEnabled), QString());
    EXPECT_EQ(OptionsOeExchanges::NameOf(u'C', false, book.exchangeEnabled), "CBOE");
    EXPECT_EQ(book.settings.specialEcns, QStringList({"ARCA", "NSDQ"}));
    EXPECT_EQ(book.LevelBack()[0], LevelThemes::BuiltInRow(1)[0]) << "theme 11 is Soft";
    EXPECT_TRUE(view->CellLook().showSeconds);
    EXPECT_EQ(view->CellLook().decimals, 6);
    struct Case {
        const char* text;
        int decimals;
    } cases[] = {{"", 4}, {"0", 4}, {"1", 4}, {"2", 2}, {"3", 3}, {"6", 6}, {"9", 6}};
    for (const Case& c : cases)
        EXPECT_EQ(COptionsOeView::DecimalsOf(QLatin1String(c.text), 4), c.decimals) << c.text;
    // Written and read back under another section: the same values.
    const QString copy = QStringLiteral("OptionsOe-78");
    view->SaveSettings(copy, file);
    const auto back = book.LevelBack();
    view->LoadSettings(QStringLiteral("OptionsOe-79"), file); // nothing there: the defaults
    EXPECT_TRUE(book.settings.specialEcns.isEmpty());
    EXPECT_FALSE(view->CellLook().showSeconds);
    view->LoadSettings(copy, file);
    EXPECT_EQ(book.settings.specialEcns, QStringList({"ARCA", "NSDQ"}));
    EXPECT_EQ(book.LevelBack(), back);
    EXPECT_TRUE(view->CellLook().showSeconds);
    EXPECT_EQ(view->CellLook().decimals, 6);
    EXPECT_FALSE(book.exchangeEnabled[1]);
    EXPECT_EQ(Ini::ReadString(copy, QStringLiteral("Decimal"), QString(), file), "9");
}

} // namespace
