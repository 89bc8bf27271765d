// The futures ladder's order change and confirmation dialogs: the change's checks in their order
// (the Parts' examples), the price comparison, the quantity-only change, Send and Reverse and Send
// from the keyboard, and both dialogs in English and Chinese.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/futures/DomeChangeDlg.h"
#include "windows/futures/DomeWindowIds.h"

using namespace DomeWindowIds;

namespace {

// Runs the dialogs over a main frame, with the script pressing keys in them while DoModal blocks
// the test.
class DomeDialogsTest : public MainFrameTest {
protected:
    // order: a limit order of ESZ6 at 5000.25 for DEMO1 to GLBX, of the side and quantity.
    static void FillEsLimitOrder(COrderMsg& order, char side, int qty)
    {
        order.m_Side = side;
        order.m_Qty = qty;
        order.m_Sym = QStringLiteral("ESZ6");
        order.m_PriceType = PriceTypes::Lmt;
        order.m_LmtPrice = 5000.25;
        order.m_Acct = QStringLiteral("DEMO1");
        order.m_Dest = QStringLiteral("GLBX");
    }

    // Steps are given with Then before DoModal is called, since DoModal returns only once the
    // dialog has closed. Each script here therefore ends with a key that closes it.
    ModalScript script;
};

// Prices that are numbers compare by value, so 1234.50 equals 1234.5, and an empty text counts as
// 0. A word equals the same word but not a number.
TEST(DomeChange, SamePrice)
{
    EXPECT_TRUE(CDomeChangeDlg::SamePrice("1234.50", "1234.5"));
    EXPECT_TRUE(CDomeChangeDlg::SamePrice("", "0"));
    EXPECT_TRUE(CDomeChangeDlg::SamePrice("MKT", "MKT"));
    EXPECT_FALSE(CDomeChangeDlg::SamePrice("1234.5", "1234.75"));
    EXPECT_FALSE(CDomeChangeDlg::SamePrice("MKT", "1234.5"));
}

// Each row is checked against the opening values of price 1234.50, no price type, no stop limit
// and quantity 10. An error of 0 means that the change may be sent.
TEST(DomeChange, ChecksInTheirOrder)
{
    using V = CDomeChangeDlg::Values;
    const V opening{QStringLiteral("1234.50"), QString(), 0, 10};
    // leaves is the part still open: 4 of 10 means 6 are filled, so a new quantity of 6 is refused
    // and 7 passes. Without qtyEnabled a quantity of 0 passes too, as the last row shows.
    struct Case {
        V now;
        int leaves;
        bool qtyEnabled;
        quint32 error;
    };
    const Case cases[] = {
        {{"1234.50", "", 0, 0}, 4, true, IdsDomeQtyPositive},
        {{"1234.50", "", 0, 6}, 4, true, IdsDomeQtyAboveFilled}, // 6 filled of 10
        {{"1234.50", "", 0, 7}, 4, true, 0},
        {{"abc", "", 0, 10}, 4, true, IdsDomeInvalidPrice},
        {{"0", "", 0, 10}, 4, true, IdsDomeInvalidPrice},
        {{"0", "", 1.5, 10}, 4, true, 0}, // 0 only with a stop-limit price
        {{"1235", "STP LMT", 0, 10}, 4, true, IdsDomeInvalidStopLimit},
        {{"1234.5", "", 0, 10}, 4, true, IdsDomeNoChanges},
        {{"MKT", "", 0, 10}, 4, true, 0},
        {{"1235", "", 0, 0}, 0, false, 0}, // several orders: no quantity checks
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDomeChangeDlg::CheckChange(c.now, opening, c.leaves, c.qtyEnabled), c.error) << c.now.price.toStdString();
}

// A stop limit picked in the language needs its limit as one picked in English.
TEST(DomeChange, AStopLimitInEitherLanguageNeedsItsLimit)
{
    using V = CDomeChangeDlg::Values;
    const V opening{QStringLiteral("1234.50"), QString(), 0, 10};
    // A destructor puts English back even when an ASSERT leaves the test early, so the tests after
    // it do not run in Chinese.
    struct Restore {
        ~Restore() { LoadTestLanguage(false); }
    } restore;
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        // The word is read after the language is loaded, as the dialog's list would show it. With
        // a limit of 0 it must be refused, with 1230 accepted.
        const QString stpLmt = LoadResString(IDS_PRICE_STP_LMT);
        EXPECT_EQ(CDomeChangeDlg::CheckChange({"1235", stpLmt, 0, 10}, opening, 4, true), IdsDomeInvalidStopLimit)
            << chinese;
        EXPECT_EQ(CDomeChangeDlg::CheckChange({"1235", stpLmt, 1230, 10}, opening, 4, true), 0u) << chinese;
    }
}

// The dialog is sent twice in one run: the first Send is refused and leaves it open, the second
// goes through with the quantity raised from 10 to 12.
TEST_F(DomeDialogsTest, ChangeBySendFromTheKeyboardAndNoChangeRefused)
{
    QStringList boxes;
    // Catches the message boxes' texts for as long as it is in scope, so it has to be set up
    // before the dialog runs.
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.append(text); });
    CDomeChangeDlg dlg(frame);
    dlg.m_strPrice = QStringLiteral("1234.50");
    dlg.m_nQty = 10;
    // All 10 are still open, so nothing is filled and 12 passes the quantity check.
    dlg.m_nLeaves = 10;
    script.Then([&](const Modal& m) {
        // Return presses Send: nothing changed, the dialog stays.
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(boxes.value(0), "No changes were made to original order.  Change request not sent.");
        // A new quantity typed into the quantity edit, then Send.
        m.wnd->GetDlgItem(IdcDomeChgQty)->SetFocus();
        m.wnd->GetDlgItem(IdcDomeChgQty)->SetWindowText(QStringLiteral("12"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nQty, 12);
    // Price and price type are as they were at the opening, and only the quantity went up.
    EXPECT_TRUE(dlg.IsQuantityIncreaseOnly());
    // "NONE" picked for an order without a price type still counts as a quantity-only change.
    dlg.m_strPriceType = QStringLiteral("NONE");
    EXPECT_TRUE(dlg.IsQuantityIncreaseOnly());
    // The call just above has a side effect: it turned "NONE" into an empty price type.
    EXPECT_TRUE(dlg.m_strPriceType.isEmpty());
}

// Quantity and leaves are left unset, which is how the dialog opens for several orders: the
// quantity edit is disabled.
TEST_F(DomeDialogsTest, SeveralOrdersKeepTheirQuantityAndMarketClearsThePriceType)
{
    CDomeChangeDlg dlg(frame);
    dlg.m_strPrice = QStringLiteral("1234.50");
    dlg.m_strPriceType = QStringLiteral("STP LMT");
    dlg.m_dStopLimit = 1234.0;
    script.Then([&](const Modal& m) {
        EXPECT_FALSE(m.wnd->GetDlgItem(IdcDomeChgQty)->IsWindowEnabled());
        EXPECT_TRUE(m.wnd->GetDlgItem(IdcDomeChgStopLimit)->IsWindowEnabled());
        // The market word makes the other two fields pointless: the price type is disabled, and
        // the stop limit falls from 1234 to 0.
        m.wnd->GetDlgItem(IdcDomeChgPrice)->SetWindowText(QStringLiteral("MKT"));
        EXPECT_FALSE(m.wnd->GetDlgItem(IdcDomeChgPriceType)->IsWindowEnabled());
        EXPECT_EQ(m.wnd->GetDlgItem(IdcDomeChgStopLimit)->GetWindowText(), "0");
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A limited station offers no price types: a stop order's change keeps its type.
TEST_F(DomeDialogsTest, ALimitedStationKeepsTheOrdersPriceType)
{
    // Saves two station settings and puts them back on leaving the test, also after a failed
    // ASSERT. cfg has to stay the first member, because the initialisers of the other two read
    // from it, and members are set in the order they are declared.
    struct Limited {
        CStationCfg& cfg;
        quint32 features = cfg.m_features[2];
        char mode = cfg.m_liteMode;
        ~Limited()
        {
            cfg.m_features[2] = features;
            cfg.m_liteMode = mode;
        }
    } limited{Global().m_stationCfg};
    Global().m_stationCfg.m_features[2] |= 1u << 5;
    Global().m_stationCfg.m_liteMode = 'L';
    // Makes sure that the two settings really give the limited kind; otherwise the empty list
    // below would be looked for in a normal station.
    ASSERT_EQ(StationRights().GetLimitedAccountKind(), 'L');
    CDomeChangeDlg dlg(frame);
    dlg.m_strPrice = QStringLiteral("1234.50");
    dlg.m_strPriceType = QStringLiteral("STP");
    dlg.m_nQty = 10;
    dlg.m_nLeaves = 10;
    script.Then([&](const Modal& m) {
        auto* type = dynamic_cast<CComboBox*>(m.wnd->GetDlgItem(IdcDomeChgPriceType));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetCount(), 0);
        EXPECT_FALSE(m.wnd->GetDlgItem(IdcDomeChgStopLimit)->IsWindowEnabled());
        // A changed price, so that Send does not stop at "no changes".
        m.wnd->GetDlgItem(IdcDomeChgPrice)->SetWindowText(QStringLiteral("1235.00"));
        m.wnd->GetDlgItem(IdcDomeChgSend)->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The list had no entry to pick, so "STP" can only be the type the order came with.
    EXPECT_EQ(dlg.m_strPriceType, "STP");
    EXPECT_EQ(dlg.m_strPrice, "1235.00");
}

TEST_F(DomeDialogsTest, ThePriceEntryListsTheWordsAndTakesThemByTheirLetters)
{
    CDomeChangeDlg dlg(frame);
    dlg.m_strPrice = QStringLiteral("1234.50");
    dlg.m_nQty = 10;
    dlg.m_nLeaves = 10;
    script.Then([&](const Modal& m) {
        CPriceCombo& list = dlg.PriceBox().GetCombo();
        QStringList words;
        for (int i = 0; i < list.GetCount(); ++i) words << list.GetLBText(i);
        EXPECT_EQ(words, QStringList({"(Last)", "(Bid)", "(Ask)", "MKT", "MTL"}));
        EXPECT_EQ(dlg.PriceBox().GetWindowText(), "1234.50");
        // The letter M picks the market word: the price type is for priced orders only.
        dlg.PriceBox().GetEdit().SetFocus();
        PumpEvents(10);
        // Sent straight to the edit as a press and a release carrying the text "m", since picking
        // a word goes by the typed letter. The events are pumped before the text is read.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
            QApplication::sendEvent(dlg.PriceBox().GetEdit().GetWidget(), &key);
        }
        PumpEvents(10);
        EXPECT_EQ(dlg.PriceBox().GetWindowText(), "MKT");
        EXPECT_FALSE(m.wnd->GetDlgItem(IdcDomeChgPriceType)->IsWindowEnabled());
        m.wnd->GetDlgItem(IdcDomeChgSend)->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strPrice, "MKT");
}

// The three dialogs below share one order, so its side carries over from block to block: B after
// Send, S after Reverse, and still S after the last one is cancelled.
TEST_F(DomeDialogsTest, ConfirmationSendsOrReversesTheSide)
{
    COrderMsg order;
    FillEsLimitOrder(order, 'B', 2);
    EXPECT_EQ(CDomeConfirmDlg::FormatOrderText(order, 2), "BUY 2 ESZ6 5000.25 DEMO1 GLBX");
    // The price as the program describes an order's price everywhere.
    {
        struct Case {
            int priceType;
            double limit, stop;
            const char* text;
        };
        // A stop order shows its stop price followed by STP, a market order just MKT. The plain
        // limit order above has no word after its price.
        for (const Case& c : {Case{PriceTypes::LmtStp, 0, 5000.25, "BUY 2 ESZ6 5000.25 STP DEMO1 GLBX"},
                              Case{PriceTypes::Mkt, 0, 0, "BUY 2 ESZ6 MKT DEMO1 GLBX"}}) {
            COrderMsg priced;
            // A fresh order for each case, of which only the price type and the two prices are
            // then replaced.
            FillEsLimitOrder(priced, 'B', 2);
            priced.m_PriceType = c.priceType;
            priced.m_LmtPrice = c.limit;
            priced.m_StpPrice = c.stop;
            EXPECT_EQ(CDomeConfirmDlg::FormatOrderText(priced, 2), c.text) << c.priceType;
        }
    }
    {
        CDomeConfirmDlg dlg(order, 2, frame);
        script.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Return); });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(order.m_Side, 'B');
    }
    {
        CDomeConfirmDlg dlg(order, 2, frame);
        // Space presses the button with the focus. Reverse ends with IDOK just as Send does, so
        // the caller learns of it only from the order's side.
        script.Then([](const Modal& m) {
            m.wnd->GetDlgItem(IdcDomeCfmReverse)->SetFocus();
            KeyTo(m.widget, Qt::Key_Space);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(order.m_Side, 'S');
    }
    {
        CDomeConfirmDlg dlg(order, 2, frame);
        // Esc must leave the order as it is: S, as the reversal above set it.
        script.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Escape); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(order.m_Side, 'S');
    }
}

#if ORVIX_PICTURES
// Saves a picture of each dialog in each language into the folder named by the environment. The
// dialogs are made with Create instead of DoModal, so the test goes on and can grab them itself.
TEST_F(DomeDialogsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    COrderMsg order;
    FillEsLimitOrder(order, 'S', 5);
    InEachLanguage([&](bool chinese, const QString& lang) {
        // Made anew for each language, so that its texts come from the language just loaded.
        CDomeChangeDlg change(frame);
        change.m_strPrice = QStringLiteral("5000.25");
        change.m_nQty = 5;
        change.m_nLeaves = 3;
        ASSERT_TRUE(change.Create(IddDomeChange, frame));
        change.GetWidget()->show();
        // Gives the dialog time to lay itself out and paint before it is grabbed.
        PumpEvents(50);
        EXPECT_TRUE(change.GetWidget()->grab().save(dir + QStringLiteral("/dome-change-%1.png").arg(lang)));
        change.DestroyWindow();
        CDomeConfirmDlg confirm(order, 2, frame);
        ASSERT_TRUE(confirm.Create(IddDomeConfirm, frame));
        confirm.GetWidget()->show();
        PumpEvents(50);
        EXPECT_TRUE(confirm.GetWidget()->grab().save(dir + QStringLiteral("/dome-confirm-%1.png").arg(lang)));
        confirm.DestroyWindow();
    });
}
#endif

} // namespace
