// Pictures of the Options Order Entry window on a quoted contract, in English and Chinese, to look
// at: written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <utility>

#include "platformgui/PropertySheet.h"

#include "app/settings/SettingsStore.h"
#include "common/CaseNames.h"
#include "platform/VirtualKeys.h"
#include "platform/Resources.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeHistoryDlg.h"
#include "windows/options/orderentry/OptionsOeSettingsPages.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"
#include "tests/windows/options/OptionsOeTestUtil.h"
#include "tests/windows/SimPictures.h"

namespace {

class OptionsOePictures : public SimPictures<OptionsOeSimFixture> {};

TEST_P(OptionsOePictures, TheWindowOnAQuotedContract)
{
    ASSERT_NO_FATAL_FAILURE(StartInLanguage());
    if (IsSkipped()) return;
    // Three hot keys on the button bar.
    QList<CHotKeyRow> keys;
    const char* names[] = {"Buy 10", "Sell 10", "Buy 1 Bid"};
    for (int i = 0; i < 3; ++i) {
        keys.append(OrderHotKey(11020 + i, VK_F8 + i, i == 1 ? 2 : 1, CHotKeyRow::ModeLoad));
        keys.back().Name = QLatin1String(names[i]);
    }
    COptionsOeFrame* frame = OpenOnContractWith(keys);
    ASSERT_NE(frame, nullptr);
    // The contract's first quote prefills the price: the price typed comes after it.
    ASSERT_TRUE(WaitFor([&] { return !frame->View()->AwaitsContractQuote(); }, 10000));
    frame->View()->SetDlgItemText(OptionsOeIds::IdcOoePrice, QStringLiteral("2.35"));
    frame->View()->HighlightSide(QStringLiteral("BUY"));
    for (int i = 0; i < 3; ++i)
        frame->View()->m_hotSlots[size_t(i)] = {quint16(11020 + i), i == 1 ? RGB(128, 0, 0) : RGB(0, 0, 128),
                                                RGB(255, 255, 255)};
    frame->View()->CreateHotButtons();
    frame->View()->ShowHotButtonBar(true);
    // Every bar of the form and the grids' headers.
    frame->View()->ShowBar(COptionsOeView::GreeksBar, true);
    frame->View()->ShowBar(COptionsOeView::ExpandedOrderBar, true);
    frame->View()->ShowBar(COptionsOeView::DeskBar, true);
    // The underlying ticks up: its Level I values take their colours.
    ASSERT_TRUE(broker.sim.Command("quote XYZ 101.05 101.07 101.06"));
    ASSERT_TRUE(
        WaitFor([&] { return frame->View()->GetDlgItemText(OptionsOeIds::IdcOoeUnderBid).contains(u"101.05"); }, 5000));
    frame->View()->m_showHeader = true;
    frame->View()->ApplyColumnHeaders();
    // The book of every exchange in.
    ASSERT_TRUE(WaitFor([&] { return frame->View()->Book().AskRows().size() == 16; }, 10000));
    frame->View()->OnBookTick();
    // The status bar with a message, the primary market and a short position.
    frame->View()->ShowMessage(LoadResString(OptionsOeIds::IdsOoeSent).arg(frame->View()->ContractSymbol()));
    frame->StatusBar()->ShowPrimaryMarket(QStringLiteral("CBOE"));
    frame->StatusBar()->UpdatePositionPane(-300);
    frame->ShowWindow(SW_SHOW);
    PumpEvents(50);
    const QString name = GetParam() ? QStringLiteral("/options-oe-chi.png") : QStringLiteral("/options-oe-eng.png");
    EXPECT_TRUE(frame->GetMainWindow()->grab().save(dir + name));
    // The underlying's recent list and the account and destination lists dropped down, each as wide
    // as its names.
    for (const auto& [id, part] : {std::pair{OptionsOeIds::IdcOoeSymbol, "-oe-symbols-"},
                                   std::pair{OptionsOeIds::IdcOoeAccount, "-oe-accounts-"},
                                   std::pair{OptionsOeIds::IdcOoeDest, "-oe-dests-"}}) {
        CComboBox* box = frame->View()->Combo(id);
        box->ShowDropDown(true);
        PumpEvents(20);
        if (QComboBox* widget = box->GetComboBox(); widget && widget->view()) {
            EXPECT_TRUE(widget->view()->window()->grab().save(
                dir + QString(name).replace(QStringLiteral("-oe-"), QLatin1String(part))));
        }
        box->ShowDropDown(false);
        PumpEvents(5);
    }
    // The greeks bar full: seven items, the position delta among them.
    const std::array<int, 7> items = frame->View()->m_greeksBarItems;
    frame->View()->m_greeksBarItems = {9, 7, 8, 1, 2, 3, 6};
    frame->View()->LayoutGreeksBar();
    frame->View()->UpdateGreeksBar(false);
    PumpEvents(20);
    EXPECT_TRUE(frame->GetMainWindow()->grab().save(
        dir + QString(name).replace(QStringLiteral("-oe-"), QStringLiteral("-oe-greeks7-"))));
    frame->View()->m_greeksBarItems = items;
    frame->View()->LayoutGreeksBar();
    frame->View()->UpdateGreeksBar(false);
    // Before the open, with an exchange's opening indication of the underlying: its bid and ask in the
    // opening colour (DisplayOpenBidAsk).
    CQuoteInfo* under = Global().GetCache().FindQuoteInfo(u"XYZ", u'*');
    ASSERT_NE(under, nullptr);
    const double open = std::exchange(under->m_OpenPrice, 0.0);
    Global().m_pSettingsStore->m_L2DisplayOpenBidAsk = true;
    ReceiveIndication(QStringLiteral("XYZ"), *under);
    PumpEvents(20);
    EXPECT_TRUE(frame->GetMainWindow()->grab().save(
        dir + QString(name).replace(QStringLiteral("-oe-"), QStringLiteral("-oe-opening-"))));
    Global().m_pSettingsStore->m_L2DisplayOpenBidAsk = false;
    under->m_OpenPrice = open;
    // The bars a new window shows, with the hot buttons: the book below them.
    for (COptionsOeView::Bar bar : {COptionsOeView::GreeksBar, COptionsOeView::ExpandedOrderBar, COptionsOeView::DeskBar})
        frame->View()->ShowBar(bar, false);
    frame->View()->OnBookTick();
    PumpEvents(20);
    EXPECT_TRUE(frame->GetMainWindow()->grab().save(
        dir + QString(name).replace(QStringLiteral("-oe-"), QStringLiteral("-oe-bars-"))));
    ASSERT_TRUE(LoadTestLanguage(false));
}

TEST_P(OptionsOePictures, TheSettingsSheet)
{
    ASSERT_NO_FATAL_FAILURE(StartInLanguage());
    if (IsSkipped()) return;
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    const QString suffix = GetParam() ? QStringLiteral("-chi.png") : QStringLiteral("-eng.png");
    bool saved = false, generalSaved = false;
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(20);
        generalSaved = m.widget->grab().save(dir + QStringLiteral("/options-oe-settings-general") + suffix);
        static_cast<CPropertySheet*>(m.wnd)->SetActivePage(1);
        PumpEvents(20);
        saved = m.widget->grab().save(dir + QStringLiteral("/options-oe-settings") + suffix);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    RunOptionsOeSettings(*frame->View(),
                         [](COptionsOeGeneralPg&, COptionsOeL2Pg& page) { page.m_hiliteSpecific = true; });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(generalSaved);
    // Greeks Bar Setup, and the history list under its button.
    const QString lang = GetParam() ? QStringLiteral("chi") : QStringLiteral("eng");
    bool greeksSaved = false;
    ModalScript greeks;
    greeks.Then([&](const Modal& m) {
        PumpEvents(20);
        greeksSaved = m.widget->grab().save(dir + QStringLiteral("/options-oe-greeks-%1.png").arg(lang));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    frame->View()->OnGreeksBarSetup();
    EXPECT_TRUE(greeksSaved);
    frame->ShowWindow(SW_SHOW);
    frame->View()->OnHistoryButton();
    PumpEvents(50);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<COoeHistoryDlg*>(CWnd::FromWidget(w)) && w->isVisible()) {
            EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/options-oe-history-%1.png").arg(lang)));
        }
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsOePictures, testing::Bool(), LanguageCase);

} // namespace
