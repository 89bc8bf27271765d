// The quick change popup and the quick fill dialog, driven by keyboard: what the keys step,
// when Enter sends, the replace built from the result, and the quick fill's refusals.
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/TestHooks.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "controls/TmQuickChangeDlg.h"
#include "controls/TmQuickFillDlg.h"
#include "controls/JuxDateTimeCtrl.h"
#include "platformgui/UpDown.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "platform/ResourceIds.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/ModalLoop.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {
class QuickChangeDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        order.m_Sym = QStringLiteral("IBM");
        order.m_Acct = QStringLiteral("ACC1");
        order.m_Instrument = 'E';
        order.m_Qty = 300;
        order.m_LvsQty = 200;
        order.m_LmtPrice = 10.5;
        order.m_PriceType = 2;
        order.m_RecordId = 7;
        order.m_OrderTime = GetTodayYmd() + QStringLiteral("000000");
    }
    static QString Text(const Modal& m) { return m.wnd->GetDlgItemText(CTmQuickChangeDlg::IdText); }
    static void TabTo(const Modal& m, int id)
    {
        for (int i = 0; i < 12; ++i) {
            CWnd* w = CWnd::FromWidgetOrAncestor(m.widget->focusWidget());
            if (w && w->GetDlgCtrlID() == id) return;
            KeyTo(m.widget, Qt::Key_Tab);
        }
        FAIL() << "no focus on " << id;
    }
    static void Type(const Modal& m, const QString& text)
    {
        KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(m.widget->focusWidget(), &press);
        }
    }
    void AnswerBox()
    {
        script.ThenAnswer(boxes, IDOK);
    }
    CTmQuickChangeDlg::Keys keys() const
    {
        CTmQuickChangeDlg::Keys k;
        k.lot = 100;
        k.priceStep = 0.01;
        return k;
    }

    COrderUpdateItem order;
    ModalScript script;
    QStringList boxes;
};

TEST_F(QuickChangeDialogsTest, ArrowsStepAndCtrlEnterSends)
{
    CTmQuickChangeDlg dlg;
    dlg.m_nQty = order.m_Qty;
    dlg.m_dPrice = order.m_LmtPrice;
    dlg.m_nRecordId = order.m_RecordId;
    dlg.m_keys = keys();
    dlg.m_rcAnchor = QRect(100, 200, 300, 18);
    script.Then([](const Modal& m) {
        EXPECT_EQ(Text(m), QStringLiteral("Qty = 300, Price = 10.5"));
        // Laid below the anchor, as wide as its text.
        EXPECT_EQ(m.wnd->GetWindowRect().topLeft(), QPoint(100, 218));
        KeyTo(m.widget, Qt::Key_Right);
        KeyTo(m.widget, Qt::Key_Up);
        KeyTo(m.widget, Qt::Key_Up);
        EXPECT_EQ(Text(m), QStringLiteral("Qty = 400, Price = 10.52"));
        for (int i = 0; i < 5; ++i)
            KeyTo(m.widget, Qt::Key_Left); // never below 0
        EXPECT_EQ(Text(m), QStringLiteral("Qty = 0, Price = 10.52"));
        KeyTo(m.widget, Qt::Key_Right);
        KeyTo(m.widget, Qt::Key_Return); // the main Enter alone does not send
        EXPECT_FALSE(m.loop->HasExited());
        KeyTo(m.widget, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nQty, 100);
    EXPECT_DOUBLE_EQ(dlg.m_dPrice, 10.52);
}

TEST_F(QuickChangeDialogsTest, EnterKeysFollowTheSettings)
{
    const struct {
        bool transmitKey, enterXmit;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int result;
    } cases[] = {
        {true, false, Qt::Key_Enter, Qt::KeypadModifier, IDOK},
        {false, false, Qt::Key_Enter, Qt::KeypadModifier, IDCANCEL},
        {false, true, Qt::Key_Return, Qt::NoModifier, IDOK},
        {true, false, Qt::Key_Return, Qt::NoModifier, IDCANCEL},
    };
    for (const auto& c : cases) {
        CTmQuickChangeDlg dlg;
        dlg.m_nRecordId = order.m_RecordId;
        dlg.m_keys = keys();
        dlg.m_keys.transmitKey = c.transmitKey;
        dlg.m_keys.enterXmit = c.enterXmit;
        script.Then([c](const Modal& m) {
            KeyTo(m.widget, c.key, c.modifiers);
            if (!m.loop->HasExited()) KeyTo(m.widget, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.transmitKey << c.enterXmit << c.key;
    }
}

TEST_F(QuickChangeDialogsTest, DownStopsAtZeroUnlessAComplexOptionOrder)
{
    for (bool belowZero : {false, true}) {
        CTmQuickChangeDlg dlg;
        dlg.m_nRecordId = order.m_RecordId;
        dlg.m_dPrice = 0.01;
        dlg.m_keys = keys();
        dlg.m_keys.priceStep = 0.05;
        dlg.m_keys.belowZero = belowZero;
        script.Then([](const Modal& m) {
            KeyTo(m.widget, Qt::Key_Down);
            KeyTo(m.widget, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        if (belowZero)
            EXPECT_DOUBLE_EQ(dlg.m_dPrice, -0.04);
        else
            EXPECT_EQ(dlg.m_dPrice, 0);
    }
}

TEST_F(QuickChangeDialogsTest, TheQuickChangeHotKeyAndTheOrdersIdCloseIt)
{
    CHotKeyTable& table = Global().GetHotKeyTable();
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {},
                                      {SpecialHotKey(16001, 'Q', CHotKeyRow::ModCtrl,
                                                     CTmQuickChangeDlg::QuickChangeAction)}));
    ASSERT_TRUE(table.BuildAcceleratorTable(true));
    for (bool byHotKey : {true, false}) {
        CTmQuickChangeDlg dlg;
        dlg.m_nRecordId = order.m_RecordId;
        dlg.m_keys = keys();
        script.Then([&dlg, byHotKey](const Modal& m) {
            if (byHotKey) {
                KeyTo(m.widget, Qt::Key_Q, Qt::ControlModifier);
                return;
            }
            dlg.CloseForOrder(8); // another order's id leaves it open
            EXPECT_FALSE(m.loop->HasExited());
            dlg.CloseForOrder(7);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << byHotKey;
    }
    table.BuildAcceleratorTable(false);
    table.Clear();
}

TEST_F(QuickChangeDialogsTest, ReplaceFromTheResult)
{
    EXPECT_TRUE(CTmQuickChangeDlg::IsUnchanged(order, 300, 10.5));
    EXPECT_FALSE(CTmQuickChangeDlg::IsUnchanged(order, 300, 10.51));
    COrderMsg msg;
    msg.m_ClOrdId = QStringLiteral("C1");
    CTmQuickChangeDlg::MakeReplace(order, 400, 10.6, msg);
    EXPECT_EQ(msg.m_Sym, "IBM") << "the order's own terms";
    EXPECT_EQ(msg.m_Acct, "ACC1");
    EXPECT_EQ(msg.m_RecordId, 7);
    EXPECT_EQ(msg.m_Instrument, 'E');
    EXPECT_EQ(msg.m_OldQty, 300);
    EXPECT_EQ(msg.m_OldAcct, QStringLiteral("ACC1"));
    EXPECT_TRUE(msg.m_ClOrdId.isEmpty());
    EXPECT_EQ(msg.m_Qty, 400);
    EXPECT_EQ(msg.m_LvsQty, 300);
    EXPECT_EQ(msg.m_LmtPrice, 10.6);
    EXPECT_TRUE(msg.HasReason(MsgReasons::Replace));
    // A stop order's price is its stop price.
    order.m_PriceType = 7;
    order.m_StpPrice = 9;
    EXPECT_TRUE(CTmQuickChangeDlg::IsUnchanged(order, 300, 9));
    COrderMsg stop;
    CTmQuickChangeDlg::MakeReplace(order, 200, 8.5, stop);
    EXPECT_EQ(stop.m_StpPrice, 8.5);
    EXPECT_EQ(stop.m_LvsQty, 100);
}

TEST_F(QuickChangeDialogsTest, QuickFillRefusesWhatCannotBe)
{
    const TimeValue now = QDateTime::currentSecsSinceEpoch();
    CTmQuickFillDlg dlg(&order);
    dlg.m_serverTime = now;
    dlg.m_steps.qty = 100;
    dlg.m_steps.price = 0.05;
    script.Then([](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), QStringLiteral("[IBM] - Quick Fill"));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmQuickFillDlg::IdQty), QStringLiteral("200"));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmQuickFillDlg::IdPrice), QStringLiteral("10.5"));
        EXPECT_EQ(m.wnd->IsDlgButtonChecked(CTmQuickFillDlg::IdClearable), 1);
        TabTo(m, CTmQuickFillDlg::IdQty);
        Type(m, QStringLiteral("0"));
        KeyTo(m.widget, Qt::Key_Return);
        Type(m, QStringLiteral("250"));
        KeyTo(m.widget, Qt::Key_Return);
        KeyTo(m.widget, Qt::Key_Down); // 150, as the spin steps
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmQuickFillDlg::IdQty), QStringLiteral("150"));
        TabTo(m, CTmQuickFillDlg::IdPrice);
        Type(m, QStringLiteral("0"));
        KeyTo(m.widget, Qt::Key_Return);
        Type(m, QStringLiteral("10.5"));
        KeyTo(m.widget, Qt::Key_Up);
        // An hour ahead of the server's time.
        auto* time = m.wnd->GetDlgItemAs<CDateTimeCtrl>(CTmQuickFillDlg::IdTime);
        const QDateTime shown = time->GetTime();
        time->SetTime(shown.addSecs(3600));
        KeyTo(m.widget, Qt::Key_Return);
        time->SetTime(shown);
        TabTo(m, CTmQuickFillDlg::IdContra);
        Type(m, QStringLiteral("gs"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    for (int i = 0; i < 4; ++i)
        AnswerBox();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const QStringList expected{QStringLiteral("Quantity must be greater than zero."),
                               QStringLiteral("Quantity cannot be greater than the original order's open quantity."),
                               QStringLiteral("Invalid price."), QStringLiteral("Trade cannot take place in the future.")};
    // Late in the day an hour ahead is tomorrow's time of day, which reads as earlier: skip that box.
    if (QDateTime::fromSecsSinceEpoch(now).time().hour() < 23) { EXPECT_EQ(boxes, expected); }
    EXPECT_EQ(dlg.GetResult().qty, 150);
    EXPECT_EQ(dlg.GetResult().price, QStringLiteral("10.55"));
    EXPECT_EQ(dlg.GetResult().contra, QStringLiteral("GS"));
    EXPECT_TRUE(dlg.GetResult().clearable);
}

// The quick fill reads its quantity in the trader's grouping ("1,500", "1.500" under a German
// locale); a negative count is refused as no quantity.
TEST_F(QuickChangeDialogsTest, QuickFillReadsTheQuantityInTheUsersGrouping)
{
    order.m_LvsQty = 2000;
    const struct {
        bool german;
        const char* typed;
        int qty; // 0: refused, the dialog cancelled
    } cases[] = {{false, "1,500", 1500}, {true, "1.500", 1500}, {false, "-5", 0}, {false, "700", 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ScopedDisplayLocale locale(c.german ? QLocale(QLocale::German, QLocale::Germany)
                                                  : QLocale(QLocale::English, QLocale::UnitedStates));
        CTmQuickFillDlg dlg(&order);
        dlg.m_serverTime = QDateTime::currentSecsSinceEpoch();
        ModalScript steps;
        QStringList refused;
        steps.Then([&](const Modal& m) {
            m.wnd->SetDlgItemText(CTmQuickFillDlg::IdQty, QLatin1String(c.typed));
            TabTo(m, CTmQuickFillDlg::IdContra);
            KeyTo(m.widget, Qt::Key_Return);
            if (!c.qty) QTimer::singleShot(0, [] { KeyTo(CModalLoop::Innermost()->Widget(), Qt::Key_Escape); });
            else if (!m.loop->HasExited()) KeyTo(m.widget, Qt::Key_Escape); // not read: the dialog stayed
        });
        if (!c.qty) steps.ThenAnswer(refused, IDOK);
        EXPECT_EQ(dlg.DoModal(), c.qty ? IDOK : IDCANCEL);
        EXPECT_TRUE(steps.Done());
        if (c.qty)
            EXPECT_EQ(dlg.GetResult().qty, c.qty);
        else
            EXPECT_EQ(refused, QStringList{QStringLiteral("Quantity must be greater than zero.")});
    }
}

class QuickChangeLotTest : public MainFrameTest {};

// The popup's and the quick fill's quantity step is the symbol's lot when its record has one.
TEST_F(QuickChangeLotTest, TheQuantityStepIsTheSymbolsLot)
{
    COrderUpdateItem order;
    settings.m_QtyInc = 100;
    settings.m_OptQtyInc = 5;
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("0005.HK");
    quote->m_roundLot = 400;
    const QString key = quote->m_Symbol;
    Global().GetCache().AddQuoteInfo(key, std::move(quote));
    const ScopeExit forget([] { Global().GetCache().ClearQuotes(); });
    const struct {
        const char* sym;
        char instrument;
        int lot, minQty;
    } cases[] = {{"0005.HK", 'E', 400, 400}, {"IBM", 'E', 100, 1}, {"IBM 270115C120", 'O', 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sym);
        order.m_Sym = QLatin1String(c.sym);
        order.m_Instrument = c.instrument;
        EXPECT_EQ(CTmQuickChangeDlg::KeysFor(order, settings).lot, c.lot);
        if (c.instrument == 'E') {
            const CTmQuickFillDlg::Steps steps = CTmQuickFillDlg::StepsFor(order, settings);
            EXPECT_EQ(steps.qty, c.lot);
            EXPECT_EQ(steps.minQty, c.minQty);
        }
    }
}

TEST_F(QuickChangeDialogsTest, QuickFillBeforeTheOrderIsRefused)
{
    order.m_OrderTime = GetTodayYmd() + QStringLiteral("235959");
    CTmQuickFillDlg dlg(&order);
    dlg.m_serverTime = ParseDateTimeYmdHms(GetTodayYmd() + QStringLiteral("120000"));
    script.Then([](const Modal& m) {
        TabTo(m, CTmQuickFillDlg::IdContra);
        KeyTo(m.widget, Qt::Key_Return);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    AnswerBox();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Trade date/time must be more recent than order date/time.")});
}

TEST_F(QuickChangeDialogsTest, QuickFillSpinsAndArrowKeysStepTheQuantityAndPrice)
{
    CTmQuickFillDlg dlg(&order);
    dlg.m_steps.qty = 100;
    dlg.m_steps.price = 0.05;
    dlg.m_steps.priceSide = 0.25;
    dlg.m_steps.priceShift = 1;
    script.Then([](const Modal& m) {
        auto* qtySpin = m.wnd->GetDlgItemAs<CSpinButtonCtrl>(CTmQuickFillDlg::IdQtySpin);
        auto* priceSpin = m.wnd->GetDlgItemAs<CSpinButtonCtrl>(CTmQuickFillDlg::IdPriceSpin);
        ASSERT_TRUE(qtySpin && priceSpin);
        EXPECT_EQ(qtySpin->GetPos32(), 16383);
        EXPECT_NE(m.wnd->GetDlgItemAs<CJuxDateTimeCtrl>(CTmQuickFillDlg::IdTime), nullptr);
        const auto text = [&m](int id) { return m.wnd->GetDlgItemText(id); };
        // The quantity stays within one and the order's leaves.
        EXPECT_TRUE(qtySpin->Step(1));
        EXPECT_EQ(text(CTmQuickFillDlg::IdQty), QStringLiteral("200"));
        qtySpin->Step(-1);
        qtySpin->Step(-1);
        EXPECT_EQ(text(CTmQuickFillDlg::IdQty), QStringLiteral("1"));
        // The price spin steps by the Up/Down step and leaves the focus in the price.
        EXPECT_TRUE(priceSpin->Step(1));
        EXPECT_EQ(text(CTmQuickFillDlg::IdPrice), QStringLiteral("10.55"));
        EXPECT_EQ(CWnd::FromWidgetOrAncestor(m.widget->focusWidget())->GetDlgCtrlID(), CTmQuickFillDlg::IdPrice);
        KeyTo(m.widget, Qt::Key_Right);
        EXPECT_EQ(text(CTmQuickFillDlg::IdPrice), QStringLiteral("10.8"));
        KeyTo(m.widget, Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(text(CTmQuickFillDlg::IdPrice), QStringLiteral("11.8"));
        // Letters are not typed into the quantity.
        TabTo(m, CTmQuickFillDlg::IdQty);
        Type(m, QStringLiteral("1x5"));
        EXPECT_EQ(text(CTmQuickFillDlg::IdQty), QStringLiteral("15"));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace
