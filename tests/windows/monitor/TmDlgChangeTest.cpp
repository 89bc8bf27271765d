// The monitor's order change: the dialog driven by keyboard alone (values in, Send, the replace
// out; Cancel; each refusal with its message), the order gone while the dialog is open, one change
// at a time, the destination's defaults, a spread's legs first, and pictures in both languages.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/ScopedLocale.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/trading/PositionItemEx.h"
#include "common/TestHooks.h"
#include "common/WindowSettingsRestore.h"
#include "core/global/HotKeyTable.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "protocol/accounts/PositionMsgs.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/monitor/TmChangeDlg.h"
#include "windows/monitor/TmChangeOrder.h"

namespace {

using Result = CTmChangeOrder::Result;

// Drives the order change through its modal dialog. A test queues a callback on the script, then
// calls change.Run, which blocks until the callback has sent, cancelled or closed the dialog; the
// checks that follow read what the fixture's host recorded. The Chg helpers act on whichever
// control has the focus, so a test moves there before typing. Run takes its order from the shared
// cache, and host.send only stores a copy of each message. Some later tests call static functions
// directly, without opening the dialog.
int ChgFocusId(const Modal& m)
{
    CWnd* w = CWnd::FromWidgetOrAncestor(m.widget->focusWidget());
    // The focus can sit in an inner window of a control, so the walk goes up to the dialog's
    // direct child, whose id the tests compare. Focus outside the dialog gives 0.
    while (w && w->GetParent() != m.wnd)
        w = w->GetParent();
    return w ? w->GetDlgCtrlID() : 0;
}

// Replaces the focused field's text: Ctrl+A selects the old text and the first character
// overwrites it. An empty text therefore only selects and clears nothing.
void ChgType(const Modal& m, const QString& text)
{
    KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(m.widget->focusWidget(), &press);
    }
}

void ChgTabTo(const Modal& m, int id)
{
    // The limit of 30 presses ends the search when Tab can't reach the control. The failed
    // assertion then leaves only this helper, and the calling callback goes on.
    for (int i = 0; i < 30 && ChgFocusId(m) != id; ++i)
        KeyTo(m.widget, Qt::Key_Tab);
    ASSERT_EQ(ChgFocusId(m), id);
}

void ChgSend(const Modal& m)
{
    KeyTo(m.widget, Qt::Key_Return, Qt::ControlModifier);
}

// Sends, and fails with the boxes shown when the dialog stays open.
void ChgSendOrFail(const Modal& m, const QStringList& boxes)
{
    ChgSend(m);
    if (m.loop->HasExited()) return;
    ADD_FAILURE() << "still open: " << boxes.join(QStringLiteral(" | ")).toStdString();
    // Without this Escape the modal loop would keep running and Run would not return, so one
    // refused send would hang the test program.
    KeyTo(m.widget, Qt::Key_Escape);
}

// Gives each test order 41 in the cache and a host that records sends, confirm flags and quote
// subscriptions. GoogleTest builds a new fixture per test, so the lists start empty, but a test
// that calls Run in a loop must clear them itself.
class TmDlgChangeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        COrderUpdateItem o = TmOrder(41);
        o.m_Instrument = 'E';
        // 1000 ordered with 300 left means 700 filled. The new leaves follow from that: a changed
        // quantity of 1200 leaves 1200 - 700 = 500.
        o.m_Qty = 1000;
        o.m_LvsQty = 300;
        o.m_PriceType = 5;
        o.m_LmtPrice = 10.5;
        o.m_Tif = 'D';
        o.m_Dest = QStringLiteral("NSDQ");
        o.m_ClOrdId = QStringLiteral("C41");
        Store(o);
        host.settings = &settings;
        host.send = [this](COrderMsg& msg, bool confirm) {
            sent.push_back(std::make_unique<COrderMsg>());
            CGlobal::CopyOrderMsg(sent.back().get(), &msg);
            confirms << confirm;
            // An empty answer stands for a refusal. The message is stored before this comparison,
            // so refuseFrom = 0 refuses the first send (1 > 0), 1 lets one through and -1 refuses
            // none. A refused message still counts in sent.
            return refuseFrom >= 0 && sent.size() > size_t(refuseFrom) ? QString() : QStringLiteral("sent");
        };
        host.subscribeQuote = [this](const QString& symbol, bool on) { subscriptions << (on ? "+" : "-") + symbol; };
    }
    // Goes through an order update message instead of writing to the cache directly. Storing the
    // same record number again changes the order behind an open dialog, which one test uses to end
    // it.
    static void Store(const COrderUpdateItem& o)
    {
        COrderUpdateMsg msg;
        OrderEntryOps().FillOrderUpdateMsg(msg, o);
        Global().GetCache().UpdateOrder(msg, o.m_Instrument);
    }
    // The boxes are recorded, not shown (answered by their default button).
    void AnswerBox()
    {
        // A box shown for real would wait for a user inside the dialog's loop. Answered at once,
        // it lets the callback go straight on to its next key.
        SetUnattendedMessageBoxes([this](const QString& caption, const QString& text) {
            EXPECT_EQ(caption, QStringLiteral("Order Change"));
            boxes << text;
        });
    }

    CSettingsStore settings;
    CTmChangeOrder change;
    CTmChangeOrder::Host host;
    std::vector<std::unique_ptr<COrderMsg>> sent;
    QList<bool> confirms;
    int refuseFrom = -1;
    QStringList subscriptions;
    ModalScript script;
    QStringList boxes;
};

TEST_F(TmDlgChangeTest, KeyboardChangesQuantityAndDisplayAndSendsTheReplace)
{
    script.Then([this](const Modal& m) {
        EXPECT_EQ(m.wnd->GetWindowText(), QStringLiteral("Order Change"));
        EXPECT_EQ(m.wnd->GetDlgItemText(MonitorDlgsIds::IdcOcLeaves), QStringLiteral("300"));
        // The side shows white on its colour.
        const QPalette side = m.wnd->GetDlgItem(MonitorDlgsIds::IdcOcSide)->GetWidget()->palette();
        EXPECT_EQ(side.color(QPalette::Base), QColor(0, 0, 255));
        EXPECT_EQ(side.color(QPalette::Text), QColor(255, 255, 255));
        EXPECT_EQ(CPriceSpinCombo::ComboAt(m.wnd, CTmOrderChangeDlg::IdPriceCombo)->GetWindowText(),
                  QStringLiteral("10.5"));
        // Run's last argument picks the first field: 0 starts in the quantity, 1 in the price.
        ASSERT_EQ(ChgFocusId(m), int(MonitorDlgsIds::IdcOcQty));
        ChgType(m, QStringLiteral("700")); // 700 already filled
        ChgSend(m);                        // the box comes up and is answered meanwhile
        EXPECT_EQ(ChgFocusId(m), int(MonitorDlgsIds::IdcOcQty));
        ChgType(m, QStringLiteral("701"));
        ChgTabTo(m, MonitorDlgsIds::IdcOcDisplay);
        ChgType(m, QStringLiteral("500"));
        KeyTo(m.widget, Qt::Key_Return); // the main Enter alone does not send
        EXPECT_FALSE(m.loop->HasExited());
        ChgSendOrFail(m, boxes);
    });
    AnswerBox();
    EXPECT_EQ(change.Run(host, 41, 0), Result::Sent);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Quantity must be greater than amount already filled.")});
    ASSERT_EQ(sent.size(), 1u);
    const COrderMsg& r = *sent[0];
    // 701 is one more than the 700 filled, so one share is left. The quantity went down from 1000,
    // hence a Replace without QtyIncrease.
    EXPECT_EQ(r.m_Qty, 701);
    EXPECT_EQ(r.m_OldQty, 1000);
    EXPECT_EQ(r.m_LvsQty, 1);
    EXPECT_EQ(r.m_Display, 1); // lowered to the new leaves
    EXPECT_TRUE(r.m_ClOrdId.isEmpty());
    EXPECT_TRUE(r.HasReason(MsgReasons::Replace));
    EXPECT_FALSE(r.HasReason(MsgReasons::QtyIncrease));
    EXPECT_DOUBLE_EQ(r.m_LmtPrice, 10.5);
    EXPECT_EQ(subscriptions, (QStringList{QStringLiteral("+IBM"), QStringLiteral("-IBM")}));
    EXPECT_FALSE(change.IsOpen());
    EXPECT_GE(change.m_savedPos.x(), 0); // kept for the next change
}

// The quantity and the display quantity are read in the user's grouping.
TEST_F(TmDlgChangeTest, QuantitiesAreReadInTheUsersGrouping)
{
    const struct {
        bool german;
        const char* qty;
        const char* display;
        // The expected display is the smaller of the typed display and the new leaves: min(1000,
        // 1200 - 700) = 500 in the first case, while 400 stays in the second. An empty display
        // goes out as 0.
        int sentQty, sentDisplay;
    } cases[] = {{false, "1,200", "1,000", 1200, 500}, {true, "1.200", "400", 1200, 400}, {false, "900", "", 900, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        // The locale must last through Run, where the numbers are typed and read. German takes the
        // point as the group sign, so 1.200 is 1200 and not 1.2.
        const ScopedDisplayLocale locale(c.german ? QLocale(QLocale::German, QLocale::Germany)
                                                  : QLocale(QLocale::English, QLocale::UnitedStates));
        sent.clear();
        script.Then([&](const Modal& m) {
            ASSERT_EQ(ChgFocusId(m), int(MonitorDlgsIds::IdcOcQty));
            ChgType(m, QLatin1String(c.qty));
            ChgTabTo(m, MonitorDlgsIds::IdcOcDisplay);
            // ChgType with an empty text would leave the old display in place, so the field is
            // emptied with Delete first.
            KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
            KeyTo(m.widget, Qt::Key_Delete);
            if (*c.display) ChgType(m, QLatin1String(c.display));
            ChgSendOrFail(m, boxes);
        });
        AnswerBox();
        EXPECT_EQ(change.Run(host, 41, 0), Result::Sent);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->m_Qty, c.sentQty);
        EXPECT_EQ(sent[0]->m_Display, c.sentDisplay); // at most the new leaves (500)
    }
}

// The day order's TIF shows the language's word, D picks it again after GTC, and the replace
// carries the day code.
TEST_F(TmDlgChangeTest, TheDayWordOfTheTifGoesOutAsTheDayCode)
{
    // Restores English however the test is left, a failed assertion included, so later tests do
    // not run with Chinese texts.
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (const TestLanguageDay& l : kTestLanguageDays) {
        ASSERT_TRUE(LoadTestLanguage(l.chinese));
        sent.clear();
        script.Then([this, &l](const Modal& m) {
            auto* tif = m.wnd->GetDlgItemAs<CComboBox>(MonitorDlgsIds::IdcOcTif);
            ASSERT_NE(tif, nullptr);
            EXPECT_EQ(tif->GetWindowText(), QString::fromUtf16(l.day));
            ChgTabTo(m, MonitorDlgsIds::IdcOcTif);
            const auto letter = [&m](int key, const char* text) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
                QApplication::sendEvent(m.widget->focusWidget(), &press);
            };
            letter(Qt::Key_G, "g");
            EXPECT_EQ(tif->GetWindowText(), QStringLiteral("GTC"));
            letter(Qt::Key_D, "d");
            EXPECT_EQ(tif->GetWindowText(), QString::fromUtf16(l.day));
            ChgTabTo(m, MonitorDlgsIds::IdcOcQty);
            // The TIF is back at the day, so without a new quantity the send would be refused as
            // no change.
            ChgType(m, QStringLiteral("900"));
            ChgSendOrFail(m, boxes);
        });
        EXPECT_EQ(change.Run(host, 41, 0), Result::Sent) << l.chinese;
        ASSERT_EQ(sent.size(), 1u) << l.chinese;
        EXPECT_EQ(sent[0]->m_Qty, 900);
        EXPECT_EQ(sent[0]->m_Tif, 'D') << l.chinese;
    }
}

TEST_F(TmDlgChangeTest, NoChangeIsRefusedAndCancelSendsNothing)
{
    script.Then([](const Modal& m) {
        ChgSend(m);
        EXPECT_FALSE(m.loop->HasExited());
        KeyTo(m.widget, Qt::Key_Escape);
    });
    AnswerBox();
    EXPECT_EQ(change.Run(host, 41, 0), Result::Cancelled);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No changes were made to original order.  Change request not sent.")});
    EXPECT_TRUE(sent.empty());
}

// An Enter that does not send goes to the dialog: on the Cancel button it cancels; on the Send button it sends.
TEST_F(TmDlgChangeTest, EnterOnAButtonPressesIt)
{
    script.Then([](const Modal& m) {
        // With a changed quantity there is something to send, so an unsent order is owed to the
        // key and not to the no-change refusal.
        ChgType(m, QStringLiteral("900"));
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_FALSE(m.loop->HasExited()) << "the main Enter alone does not send";
        ChgTabTo(m, IDCANCEL);
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_TRUE(m.loop->HasExited());
    });
    EXPECT_EQ(change.Run(host, 41, 0), Result::Cancelled);
    EXPECT_TRUE(sent.empty());
    script.Then([](const Modal& m) {
        ChgType(m, QStringLiteral("900"));
        ChgTabTo(m, MonitorDlgsIds::IdcOcSend);
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(change.Run(host, 41, 0), Result::Sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_Qty, 900);
}

// The type list's "None" picked on a limit order is no change either.
TEST_F(TmDlgChangeTest, TheTypeListsNoneIsNoChange)
{
    script.Then([](const Modal& m) {
        auto* type = dynamic_cast<CComboBox*>(m.wnd->GetDlgItem(MonitorDlgsIds::IdcOcStopType));
        ASSERT_NE(type, nullptr);
        // None is the list's last entry. The limit order had no stop type, so the comparison with
        // the original still finds nothing changed.
        type->SetCurSel(type->GetCount() - 1);
        EXPECT_EQ(type->GetWindowText(), QStringLiteral("None"));
        ChgSend(m);
        EXPECT_FALSE(m.loop->HasExited());
        KeyTo(m.widget, Qt::Key_Escape);
    });
    AnswerBox();
    EXPECT_EQ(change.Run(host, 41, 0), Result::Cancelled);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No changes were made to original order.  Change request not sent.")});
    EXPECT_TRUE(sent.empty());
}

TEST_F(TmDlgChangeTest, RefusalsNameTheirFieldAndKeepTheDialogOpen)
{
    // A null text leaves that field as the order had it, so each case breaks one rule alone. focus
    // is the control expected to have the focus after the refusal.
    struct Case {
        const char* qty;
        const char* price;
        const char* message;
        int focus;
    } cases[] = {
        {"0", nullptr, "Quantity must be greater than zero.", MonitorDlgsIds::IdcOcQty},
        {nullptr, "0", "Invalid price.", CPriceSpinCombo::ComboId},
    };
    for (const Case& c : cases) {
        boxes.clear();
        script.Then([c](const Modal& m) {
            if (c.qty) ChgType(m, QString::fromLatin1(c.qty));
            if (c.price) {
                KeyTo(m.widget, Qt::Key_Tab);
                ChgType(m, QString::fromLatin1(c.price));
            }
            ChgSend(m);
            CWnd* focus = CWnd::FromWidgetOrAncestor(m.widget->focusWidget());
            // The price control nests windows, so the focus may be known by a window's own id or
            // by its parent's; both are accepted.
            const bool onField = ChgFocusId(m) == c.focus ||
                                 (focus && focus->GetParent() && focus->GetParent()->GetDlgCtrlID() == c.focus);
            EXPECT_TRUE(onField || ChgFocusId(m) == CTmOrderChangeDlg::IdPriceCombo) << c.message;
            KeyTo(m.widget, Qt::Key_Escape);
        });
        AnswerBox();
        EXPECT_EQ(change.Run(host, 41, 0), Result::Cancelled) << c.message;
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(TmDlgChangeTest, QuantityUpOnlyCarriesQtyIncrease)
{
    AnswerBox();
    script.Then([this](const Modal& m) {
        // 1200 is above the original 1000, which adds QtyIncrease to the Replace. The leaves grow
        // by the same 200, from 300 to 500.
        ChgType(m, QStringLiteral("1200"));
        ChgSendOrFail(m, boxes);
    });
    EXPECT_EQ(change.Run(host, 41, 0), Result::Sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]->HasReason(MsgReasons::Replace));
    EXPECT_TRUE(sent[0]->HasReason(MsgReasons::QtyIncrease));
    EXPECT_EQ(sent[0]->m_LvsQty, 500);
}

TEST_F(TmDlgChangeTest, AnOrderThatStopsWorkingWhileTheDialogIsOpenIsNotReplaced)
{
    script.Then([](const Modal& m) {
        ChgType(m, QStringLiteral("900"));
        // Record 41 is overwritten in the cache while the dialog still holds the old values. The
        // send has to look at the order again: leaves of 0 give Gone, no message goes out, and the
        // quote is released as on the other ways out.
        COrderUpdateItem done = TmOrder(41);
        done.m_Instrument = 'E';
        done.m_Qty = 1000;
        done.m_LvsQty = 0; // filled or cancelled meanwhile
        Store(done);
        ChgSend(m);
    });
    EXPECT_EQ(change.Run(host, 41, 0), Result::Gone);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(subscriptions.last(), QStringLiteral("-IBM"));
}

TEST_F(TmDlgChangeTest, OneChangeAtATimeAndTheOrdersIdMessageClosesIt)
{
    script.Then([this](const Modal& m) {
        EXPECT_TRUE(change.IsOpen());
        // A Run from inside the open dialog returns Busy at once and leaves the first dialog
        // alone; otherwise a second modal loop would start within the first.
        EXPECT_EQ(change.Run(host, 41, 1), Result::Busy);
        change.CloseForOrder(42); // another order's id leaves it open
        EXPECT_FALSE(m.loop->HasExited());
        change.CloseForOrder(41);
    });
    EXPECT_EQ(change.Run(host, 41, 1), Result::Cancelled);
    EXPECT_TRUE(sent.empty());
    // No script is queued for these two: an unknown order and one with the 0x4000 flag are turned
    // away without a dialog to answer.
    EXPECT_EQ(change.Run(host, 999, 0), Result::NotWorking);
    COrderUpdateItem algo = TmOrder(43);
    algo.m_Instrument = 'E';
    algo.m_OrderFlags = 0x4000;
    Store(algo);
    EXPECT_EQ(change.Run(host, 43, 0), Result::Algo);
}

TEST_F(TmDlgChangeTest, PriceFocusAndMarketClearsTheStop)
{
    COrderUpdateItem stop = TmOrder(44);
    stop.m_Instrument = 'E';
    stop.m_PriceType = 8;
    // The dialog's stop price field shows m_LmtPrice, 9.5, and not m_StpPrice, 9; two different
    // values tell them apart.
    stop.m_StpPrice = 9;
    stop.m_LmtPrice = 9.5;
    stop.m_Tif = 'D';
    Store(stop);
    AnswerBox();
    script.Then([this](const Modal& m) {
        EXPECT_EQ(ChgFocusId(m), CTmOrderChangeDlg::IdPriceCombo);
        auto* type = m.wnd->GetDlgItemAs<CComboBox>(MonitorDlgsIds::IdcOcStopType);
        EXPECT_EQ(type->GetWindowText(), QStringLiteral("STP LMT"));
        EXPECT_EQ(m.wnd->GetDlgItemText(MonitorDlgsIds::IdcOcStopPrice), QStringLiteral("9.5"));
        CPriceCombo* price = CPriceSpinCombo::ComboAt(m.wnd, CTmOrderChangeDlg::IdPriceCombo);
        // As a choice from the open list.
        QComboBox* box = price->GetComboBox();
        // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the
        // signal is emitted by hand. PumpEvents then lets the dialog handle it before the checks.
        box->setCurrentIndex(price->FindStringExact(-1, QStringLiteral("MKT")));
        emit box->activated(box->currentIndex());
        PumpEvents(20);
        // A market order has no stop: the type list loses its selection and the stop price its
        // text, and the replace carries price type 1.
        EXPECT_EQ(type->GetCurSel(), -1);
        EXPECT_TRUE(m.wnd->GetDlgItemText(MonitorDlgsIds::IdcOcStopPrice).isEmpty());
        ChgSendOrFail(m, boxes);
    });
    EXPECT_EQ(change.Run(host, 44, 1), Result::Sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_PriceType, 1);
}

// The keypad as quantity keys: shifted keypad keys with ShiftThousands, digits by the unit, Ctrl
// with ExactQty typing digits; a hot key for the quantity field; the position of the account.
TEST_F(TmDlgChangeTest, KeypadQuantitiesHotKeyToTheQuantityAndThePosition)
{
    // The dialog takes the position from the cache, so the account and an opening position of 250
    // in IBM are stored before Run; m_nPositionQty is checked further down.
    Global().GetCache().m_accounts[QStringLiteral("ACC1")] = TmAccount(QStringLiteral("ACC1"));
    CPositionItem p;
    p.m_Acct = QStringLiteral("ACC1");
    p.m_Sym = QStringLiteral("IBM");
    p.m_OpeningPosition = 250;
    CPositionMsg pos;
    CPositionItemEx::ToMsg(p, pos);
    pos.m_Instrument = 'E';
    Global().GetCache().UpdatePosition(pos);

    TestFolder folder;
    // The quantity field's key, and "Cxl Last" on Escape: Escape still cancels the dialog.
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {},
                                      {SpecialHotKey(14017, VK_F6, 0, 17), SpecialHotKey(14009, VK_ESCAPE, 0, 9)}));
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.BuildAcceleratorTable(false);
    ASSERT_TRUE(table.BuildAcceleratorTable(true));
    settings.m_NumPadQty = true;
    settings.m_QuickOeQty = true;
    settings.m_ExactQty = true;
    settings.m_QtyUnits = 0;
    // The keypad switches live both in the settings and in the global m_orderKeys. The global
    // outlives the test, so keypadQty is set back to false at the end.
    Global().m_orderKeys.keypadQty = true;
    Global().m_orderKeys.keypadUnit = 0;

    // With Num Lock on, Windows reports a shifted keypad digit as its navigation key, so 1 comes
    // as End and 9 as Page Up. ShiftThousands multiplies by 1000: End counts as 1 and gives 1000.
    // The plain unit here is 100, so 5 gives 500, 0 counts as 10 and gives 1000, and 4 without
    // ShiftThousands gives 400.
    struct Case {
        bool shiftThousands;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* qty;
    } cases[] = {
        {true, Qt::Key_End, Qt::KeypadModifier | Qt::ShiftModifier, "1000"},    // shifted keypad 1
        {true, Qt::Key_PageUp, Qt::KeypadModifier | Qt::ShiftModifier, "9000"}, // shifted keypad 9
        {true, Qt::Key_5, Qt::KeypadModifier, "500"},                           // keypad 5, the plain unit
        {true, Qt::Key_0, Qt::KeypadModifier, "1000"},                          // keypad 0 counts as 10
        {true, Qt::Key_4, Qt::KeypadModifier | Qt::ShiftModifier, "4000"},      // a shifted digit
        {false, Qt::Key_End, Qt::KeypadModifier | Qt::ShiftModifier, "1000"},   // no ShiftThousands: left alone
        {false, Qt::Key_4, Qt::KeypadModifier | Qt::ShiftModifier, "400"},      // no ShiftThousands: the plain unit
    };
    for (const Case& c : cases) {
        settings.m_ShiftThousands = c.shiftThousands;
        script.Then([c](const Modal& m) {
            ChgType(m, QStringLiteral("1000"));
            KeyTo(m.widget, c.key, c.modifiers);
            EXPECT_EQ(m.wnd->GetDlgItemText(MonitorDlgsIds::IdcOcQty), QString::fromLatin1(c.qty))
                << c.key << " " << c.shiftThousands;
            KeyTo(m.widget, Qt::Key_Escape);
        });
        EXPECT_EQ(change.Run(host, 41, 0), Result::Cancelled);
    }

    settings.m_ShiftThousands = true;
    script.Then([](const Modal& m) {
        auto* dlg = dynamic_cast<CTmOrderChangeDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->m_nPositionQty, 250);
        // Ctrl alone clears the quantity; Ctrl with keypad digits types them.
        KeyTo(m.widget, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_TRUE(m.wnd->GetDlgItemText(MonitorDlgsIds::IdcOcQty).isEmpty());
        // With ExactQty the digits are joined as typed, 4 then 2 to 42, and not multiplied by the
        // unit.
        KeyTo(m.widget, Qt::Key_4, Qt::KeypadModifier | Qt::ControlModifier);
        KeyTo(m.widget, Qt::Key_2, Qt::KeypadModifier | Qt::ControlModifier);
        EXPECT_EQ(m.wnd->GetDlgItemText(MonitorDlgsIds::IdcOcQty), QStringLiteral("42"));
        // The quantity field's hot key, from the price field.
        ChgTabTo(m, CTmOrderChangeDlg::IdPriceCombo);
        // The focus must be away from the quantity first, or the hot key's move there would prove
        // nothing.
        KeyTo(m.widget, Qt::Key_F6);
        EXPECT_EQ(ChgFocusId(m), int(MonitorDlgsIds::IdcOcQty));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(change.Run(host, 41, 1), Result::Cancelled);
    table.BuildAcceleratorTable(false);
    Global().m_orderKeys.keypadQty = false;
    EXPECT_TRUE(sent.empty());
}

// The steps by instrument: a share's lot and ticks, a contract's own price step, an option's settings.
TEST_F(TmDlgChangeTest, TheStepsFollowTheInstrument)
{
    CGlobal& g = Global();
    // The price step and the contract map are global, so both are put back on exit, whichever way
    // the test ends.
    const RestoreOnExit restoreStep(g.m_defaultPriceStep);
    g.m_futuresContracts.insert(QStringLiteral("ES"), {0.25, 50});
    const ScopeExit forget([&g] { g.m_futuresContracts.remove(QStringLiteral("ES")); });
    settings.m_QtyInc = 100;
    settings.m_OptQtyInc = 5;
    settings.m_PriceInc = 0.01;
    settings.m_OptPriceInc = 0.05;
    const struct {
        char instrument;
        const char* sym;
        int qtyStep;
        // ESH7 finds its contract by the root ES and takes the step 0.25 from it, not the 0.01 of
        // the settings. The option uses m_OptQtyInc and m_OptPriceInc, the share the plain ones.
        double price;
    } cases[] = {{'F', "ESH7", 100, 0.25}, {'O', "IBM 270115C120", 5, 0.05}, {'E', "NOQUOTE", 100, 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sym);
        COrderUpdateItem o = TmOrder(77);
        o.m_Instrument = c.instrument;
        o.m_Sym = QLatin1String(c.sym);
        const CTmOrderChangeDlg::Keys k = CTmOrderChangeDlg::KeysFor(o, settings);
        EXPECT_EQ(k.qtyStep, c.qtyStep);
        EXPECT_DOUBLE_EQ(k.price[0], c.price);
        EXPECT_EQ(k.minQty, 1);
    }
}

TEST_F(TmDlgChangeTest, PricesEqualByValueButMarketWordsDiffer)
{
    struct Case {
        const char *a, *b;
        // Numbers compare by value, and an empty text counts as 0. A word equals only the same
        // word: MKT differs from an empty text, although neither holds a number.
        bool equal;
    } cases[] = {
        {"10.5", "10.50", true}, {"MKT", "MKT", true},    {"MKT", "PEG", false},
        {"0", "", true},         {"10.5", "10.6", false}, {"MKT", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTmOrderChangeDlg::PricesEqual(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.equal)
            << c.a << " / " << c.b;
}

TEST_F(TmDlgChangeTest, DestinationDefaultsByPriceType)
{
    CPropDestItemEx dest;
    dest.m_MinQty = 200;
    dest.m_Discretion = 0.03;
    dest.m_AllDiscretion = true;
    dest.m_PegType = 'P';
    dest.m_PegOffset = 0.01;
    // Each case turns an order of origType into one of priceType, starting from a discretion of
    // 0.05, a peg difference of 0.02 and the letters G R. In the third case the order becomes a
    // peg: the destination's offset 0.01 replaces 0.02, P is appended to the letters, and AON
    // gives a minimum of 0 in place of 200.
    struct Case {
        int priceType, origType;
        bool aon;
        double discretion, pegDiff;
        int minQty;
        const char* execInst;
    } cases[] = {
        {5, 14, false, 0.03, 0, 200, "G"},    // from a peg to a limit: discretion, no peg letter
        {1, 5, false, 0, 0, 200, "G"},        // a market replace never carries discretion
        {14, 5, true, 0, 0.01, 0, "G R P"},   // to a peg: the peg values, AON keeps no min qty
        {14, 14, false, 0, 0.02, 200, "G R"}, // stays pegged: keeps its own
    };
    for (const Case& c : cases) {
        COrderMsg msg;
        msg.m_PriceType = c.priceType;
        msg.m_Discretion = 0.05;
        msg.m_PegDiff = 0.02;
        msg.m_ExecInst = QStringLiteral("G R");
        CTmChangeOrder::ApplyDestinationDefaults(msg, c.aon, c.origType, &dest, nullptr);
        EXPECT_DOUBLE_EQ(msg.m_Discretion, c.priceType == 14 && c.origType == 14 ? 0 : c.discretion) << c.priceType;
        EXPECT_DOUBLE_EQ(msg.m_PegDiff, c.pegDiff) << c.priceType << " " << c.origType;
        EXPECT_EQ(msg.m_MinQty, c.minQty) << c.priceType;
        EXPECT_EQ(msg.m_ExecInst, QString::fromLatin1(c.execInst)) << c.priceType << " " << c.origType;
    }
}

TEST_F(TmDlgChangeTest, SpreadLegsGoFirstByTheirRatioAndStopAtARefusal)
{
    COrderUpdateItem leg1 = TmOrder(51), leg2 = TmOrder(52);
    leg1.m_LegRatioQty = 1;
    leg2.m_LegRatioQty = 2;
    COrderMsg parent;
    parent.m_LvsQty = 10;
    // Each leg's leaves are the parent's leaves times the leg's ratio, 10 x 1 and 10 x 2. The legs
    // go out in the order given and without a confirm, as the two false flags show.
    EXPECT_TRUE(CTmChangeOrder::ChangeSpreadLegs({&leg1, &leg2}, parent, host.send));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->m_LvsQty, 10);
    EXPECT_EQ(sent[1]->m_LvsQty, 20);
    EXPECT_TRUE(sent[1]->HasReason(MsgReasons::Replace));
    EXPECT_EQ(confirms, (QList<bool>{false, false}));
    sent.clear();
    // The first send is now refused: the function stops and returns false, and the second leg is
    // not sent, which keeps sent at one entry.
    refuseFrom = 0;
    EXPECT_FALSE(CTmChangeOrder::ChangeSpreadLegs({&leg1, &leg2}, parent, host.send));
    EXPECT_EQ(sent.size(), 1u);
}

#if ORVIX_PICTURES
TEST_F(TmDlgChangeTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    InEachLanguage([&](bool chinese, const QString& lang) {
        const QString name =
            dir + (chinese ? QStringLiteral("/tm_orderchange_chi.png") : QStringLiteral("/tm_orderchange_eng.png"));
        // The picture has to be taken while Run blocks in the open dialog, once the pumped events
        // have let it paint. Escape then ends Run so that the next language can follow.
        script.Then([name](const Modal& m) {
            PumpEvents(50);
            EXPECT_TRUE(m.widget->grab().save(name));
            KeyTo(m.widget, Qt::Key_Escape);
        });
        change.Run(host, 41, 0);
    });
}
#endif

} // namespace
