// The order attributes dialog driven by keys: the refusals at Send Order, all-or-none, the
// fields a market or pegged order enables, the NASDAQ peg difference and the kept position.
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "controls/OrderAttribDlg.h"

namespace {

using namespace OrderDialogsIds;

// Drives the modal attributes dialog with queued keys and checks what it hands back. A test sets
// the dialog's inputs through Prepare and its members, queues the key presses on a ModalScript,
// and only then calls DoModal, which returns once those keys have closed the window. Results are
// read afterwards from the dialog's members and, for a refusal, from boxes and focus, which the
// steps of TypeAndSend fill. Those two outlive a single dialog, so the loops over cases reset them
// before each run.
class OrderDlgAttribTest : public testing::Test {
protected:
    // The texts expected below are English, so the language has to be loaded before a test builds
    // its dialog.
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
    void Prepare(COrderAttribDlg& dlg, const QString& realDest = QStringLiteral("NSDQ"))
    {
        // The string is copied into the lambda because realDest may refer to a temporary made from
        // the default or from a literal, which is gone while the dialog still holds the function.
        // The lambda ignores its argument, so whatever destination is asked about resolves to this
        // one.
        dlg.m_realDestOf = [realDest](const QString&) { return realDest; };
        dlg.m_rcvdTime = 1700000000;
        dlg.m_locateTime = 1700000000;
    }
    // Types text into a field (none: id 0), then Send Order. When refused: the box is recorded
    // and answered, the field with the focus recorded, and the dialog left with Esc.
    void TypeAndSend(int id, const QString& text, bool refused = false)
    {
        // The step runs inside DoModal, long after this method has returned, so the arguments are
        // captured by value.
        script.Then([this, id, text, refused](const Modal& m) {
            if (id) {
                ASSERT_TRUE(OrderDlgTabTo(m, id)) << id;
                OrderDlgType(m, text);
            }
            KeyTo(m.widget, Qt::Key_Return);
            // An accepted order has closed the dialog by now. A refused one still stands and needs
            // the Esc below, or DoModal would not return.
            if (!refused) return;
            // The box has been answered at this point, so this reads the field to which the
            // refusal sent the focus.
            focus = OrderDlgFocusId(m);
            KeyTo(m.widget, Qt::Key_Escape);
        });
        // This is the second step, for the box that the Return of the first step raises. It is
        // queued for a refusal only, since an accepted order raises no box to use it up.
        if (refused)
            script.ThenAnswer(boxes, IDOK);
    }
    ModalScript script;
    QStringList boxes;
    int focus = 0;
};

// The rule is a remainder of 0 by 100: 0 and 300 pass at NSDQ, while 150 leaves 50 and is refused.
// The same 150 is sent when the real destination is BRUT or TSES.
TEST_F(OrderDlgAttribTest, DisplayQuantityMustBeARoundLotExceptForTwoDestinations)
{
    struct Case {
        const char* dest;
        const char* display;
        bool sent;
    };
    const Case cases[] = {
        {"NSDQ", "0", true}, {"NSDQ", "300", true}, {"NSDQ", "150", false}, {"BRUT", "150", true}, {"TSES", "150", true},
    };
    for (const Case& c : cases) {
        boxes.clear();
        focus = 0;
        COrderAttribDlg dlg;
        Prepare(dlg, c.dest);
        TypeAndSend(IdcAttrDisplay, c.display, !c.sent);
        // A refusal does not end the dialog by itself; IDCANCEL comes from the Esc that the step
        // presses after the box.
        EXPECT_EQ(dlg.DoModal(), c.sent ? IDOK : IDCANCEL) << c.dest << c.display;
        if (c.sent) {
            EXPECT_EQ(dlg.m_display, QString(c.display).toInt());
        } else {
            EXPECT_EQ(boxes, QStringList{"Quantity to display must be a multiple of 100."});
            EXPECT_EQ(focus, int(IdcAttrDisplay));
        }
    }
}

// The field takes either its list entry, which becomes the AllOrNone marker, or a typed number,
// which is kept as a count: 200 gives 200. A second dialog is used for the typed case so that
// nothing is left from the first.
TEST_F(OrderDlgAttribTest, AllOrNoneGivesMinusOne)
{
    COrderAttribDlg dlg;
    Prepare(dlg);
    script.Then([](const Modal& m) {
        ASSERT_TRUE(OrderDlgTabTo(m, IdcAttrMinQty));
        KeyTo(m.widget, Qt::Key_Down); // the list's one entry
        KeyTo(m.widget, Qt::Key_Return);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_minQtyText, "All or None");
    EXPECT_EQ(dlg.m_minQty, COrderAttribDlg::AllOrNone);

    COrderAttribDlg typed;
    Prepare(typed);
    TypeAndSend(IdcAttrMinQty, "200");
    ASSERT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(typed.m_minQty, 200);
}

TEST_F(OrderDlgAttribTest, MarketOrderSkipsTheDiscretion)
{
    // Both helpers judge the price as text: "MKT CLO" counts as a market price, "25.5" does not.
    EXPECT_TRUE(COrderAttribDlg::NoDiscretionFor("MKT CLO"));
    EXPECT_FALSE(COrderAttribDlg::NoDiscretionFor("25.5"));
    EXPECT_TRUE(COrderAttribDlg::PegFor("PEG"));
    COrderAttribDlg dlg;
    Prepare(dlg);
    dlg.m_noDiscretion = true;
    dlg.m_discretion = -1; // never tested while disabled
    // Both start as true so that a step that never ran would fail the checks below.
    bool enabled = true, pegEnabled = true;
    script.Then([&](const Modal& m) {
        enabled = m.wnd->GetDlgItem(IdcAttrDiscretion)->IsWindowEnabled();
        pegEnabled = m.wnd->GetDlgItem(IdcAttrPegType)->IsWindowEnabled();
        KeyTo(m.widget, Qt::Key_Return);
    });
    // An enabled discretion field refuses a negative value, as RefusalsNameTheirField shows with
    // -0.5, so IDOK with -1 means the check was skipped.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(pegEnabled);
}

TEST_F(OrderDlgAttribTest, RefusalsNameTheirField)
{
    struct Case {
        bool peg, trailing;
        double discretion, limit, trailAmt, trailInc;
        const char* box;
        int field;
    };
    // Each row has one bad value and keeps the others acceptable, so only one check can raise the
    // box. The last row needs a trail amount of 1 for that, since 0 would be refused itself, as
    // the row above shows. The first two rows have an amount of 0 without a trailing stop, and
    // nothing complains about it.
    const Case cases[] = {
        {true, false, 0, 0, 0, 0, "Please select a pegging type.", IdcAttrPegType},
        {false, false, -0.5, 0, 0, 0, "Price discretion cannot be a negative number.", IdcAttrDiscretion},
        {false, true, 0, 0, 0, 0.25, "Trail amount must be greater than zero.", IdcAttrTrailAmt},
        {false, true, 0, 0, 1, -0.25, "Trail increment cannot be a negative number.", IdcAttrTrailInc},
    };
    for (const Case& c : cases) {
        boxes.clear();
        focus = 0;
        COrderAttribDlg dlg;
        Prepare(dlg);
        dlg.m_peg = c.peg;
        dlg.m_trailingStop = c.trailing;
        dlg.m_autoTstp = c.trailing;
        dlg.m_discretion = c.discretion;
        dlg.m_limit = c.limit;
        dlg.m_trailAmt = c.trailAmt;
        dlg.m_trailInc = c.trailInc;
        // No field is visited: the bad values are already in the members, and Return sends them as
        // they are.
        TypeAndSend(0, QString(), true);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.box;
        EXPECT_EQ(boxes, QStringList{c.box});
        EXPECT_EQ(focus, c.field) << c.box;
    }
}

TEST_F(OrderDlgAttribTest, NasdaqMarketPegFillsTheDifference)
{
    COrderAttribDlg dlg;
    // Here the real destination is NASDAQ, not the default NSDQ, because the filled difference is
    // tested for it.
    Prepare(dlg, QStringLiteral("NASDAQ"));
    dlg.m_peg = true;
    QString afterMarket, afterBest;
    script.Then([&](const Modal& m) {
        ASSERT_TRUE(OrderDlgTabTo(m, IdcAttrPegType));
        KeyTo(m.widget, Qt::Key_Down); // Primary
        KeyTo(m.widget, Qt::Key_Down); // Market
        PumpEvents(20); // the selection report is posted
        afterMarket = m.wnd->GetDlgItemText(IdcAttrPegDiff);
        KeyTo(m.widget, Qt::Key_Down); // Mid Market
        // Without this second pump the field could still be read with the 0.01 of Market.
        PumpEvents(20);
        afterBest = m.wnd->GetDlgItemText(IdcAttrPegDiff);
        KeyTo(m.widget, Qt::Key_Return);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(afterMarket, "0.01");
    EXPECT_EQ(afterBest, "0");
    // Only the last selection counts: Market was passed on the way, yet text and code are those of
    // Mid Market.
    EXPECT_EQ(dlg.m_pegTypeText, "Mid Market");
    EXPECT_EQ(dlg.m_pegType, u'M');
}

TEST_F(OrderDlgAttribTest, ReopensWhereItWasLeftAndDoNotSendKeepsTheValues)
{
    COrderAttribDlg first;
    Prepare(first);
    first.m_display = 500;
    TypeAndSend(IdcAttrDisplay, "700");
    EXPECT_EQ(first.DoModal(), IDOK);
    // The closed dialog has left its position in m_pos; the second dialog's place is reckoned from
    // it.
    ASSERT_GE(first.m_pos.x(), 0);

    COrderAttribDlg again;
    Prepare(again);
    // The offset tells a dialog that obeys m_pos from one that merely opens at the same default
    // place again.
    again.m_pos = first.m_pos + QPoint(30, 20);
    again.m_display = 500;
    QPoint shownAt;
    ModalScript second;
    second.Then([&](const Modal& m) {
        shownAt = m.wnd->GetWindowRect().topLeft();
        ASSERT_TRUE(OrderDlgTabTo(m, IdcAttrDisplay));
        OrderDlgType(m, "900");
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(shownAt, first.m_pos + QPoint(30, 20));
    // The typed 900 stays in the field: Esc leaves the member at the 500 it had before.
    EXPECT_EQ(again.m_display, 500);
}

} // namespace
