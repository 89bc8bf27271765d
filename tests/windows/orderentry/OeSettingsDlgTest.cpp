// The local order entry settings dialog: the window's values shown and handed back, its checks in
// order, "Set to Global", Cancel, the enabled states, the keyboard alone and pictures.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/orderentry/OeSettingsDlg.h"

namespace {

using Dlg = COeSettingsDlg;

// Climbs from the focused window to the direct child of the dialog that holds it. Focus inside a
// compound control, such as the edit of a combo, thus counts as that control's own id. With no
// focus, or with focus outside the dialog's children, the climb ends at null and the result is 0.
int OeFocusId(CWnd* dlg)
{
    CWnd* w = CWnd::GetFocus();
    while (w && w->GetParent() != dlg)
        w = w->GetParent();
    return w ? w->GetDlgCtrlID() : 0;
}

// Reads the entries by index, so comparing the result checks their order as well as their text.
QStringList OeItems(CComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->GetCount(); ++i)
        items << combo->GetLBText(i);
    return items;
}

// The ASSERT needs a void function and returns from this helper alone; the calling test goes on
// after a failure here.
void OeType(CWnd* dlg, const QString& text)
{
    ASSERT_NE(dlg->GetWidget()->focusWidget(), nullptr);
    TypeTo(dlg->GetWidget(), text);
}

// Tabs until the control has the focus; false when it never gets it.
bool OeTabTo(const Modal& m, int id)
{
    // A full lap of the dialog is 20 stops, so 30 presses reach any control in the tab order and
    // still end if the id is never focused. A control that already has the focus gets no key at
    // all.
    for (int i = 0; i < 30 && OeFocusId(m.wnd) != id; ++i)
        KeyTo(m.widget, Qt::Key_Tab);
    return OeFocusId(m.wnd) == id;
}

void OeActivate(const Modal& m)
{
    m.widget->activateWindow();
    // Activation may arrive later through the event loop, so this waits for it, up to the limit of
    // 500. Running out of time is not reported here; it shows up in the focus checks that follow.
    WaitFor([&] { return m.widget->isActiveWindow(); }, 500);
}

} // namespace

// Fixture for the dialog tests. SetUp puts a known set of accounts and destinations into the
// global cache, Fill gives a dialog known values, and script holds the steps that run while a
// modal window is open.
class OeSettingsDlgTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        CBaseCache& cache = Global().GetCache();
        cache.m_accounts.clear();
        // Just the keys are given, the items stay default built. Three accounts and the two fixed
        // entries make the five entries the account list is checked for.
        for (const char* name : {"ACC1", "LONGACCOUNTNAME7", "B2"})
            cache.m_accounts[QString::fromLatin1(name)] = std::make_unique<CAcctItem>();
        cache.m_destProperties.clear();
        // Each row is code, instrument, type and shown. NSDQ and ARCA are the two that should come
        // through the filter: ALGO drops out by its type, CBOE by its instrument and HIDE by its
        // flag, while "*" must not appear a second time beside the fixed entry. The 'A' is cast to
        // int because every tuple in the braced list must have the same type.
        for (const auto& [code, inst, type, shown] :
             {std::tuple{"*", 'E', 0, true}, std::tuple{"NSDQ", 'E', 0, true}, std::tuple{"ARCA", 'E', 0, true},
              std::tuple{"ALGO", 'E', int('A'), true}, std::tuple{"CBOE", 'O', 0, true},
              std::tuple{"HIDE", 'E', 0, false}}) {
            auto item = std::make_unique<CPropDestItemEx>();
            item->m_Dest = QString::fromLatin1(code);
            item->m_Instrument = inst;
            item->m_Type = char(type);
            item->m_Selected = shown;
            // The unique_ptr owns the item while it is filled in; release() then passes the raw
            // pointer to the cache entry, whose deleter frees it when the list is cleared.
            cache.m_destProperties.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
        }
    }
    void TearDown() override
    {
        // The cache, the feature word and the login flags are global and outlive the test, so they
        // are reset here, or one test's values would reach the next. The base class is torn down
        // last, the reverse of SetUp.
        Global().GetCache().m_accounts.clear();
        Global().GetCache().m_destProperties.clear();
        Global().m_stationCfg.m_features[0] = 0;
        Global().m_loginReplyFlags = 0;
        MainFrameTest::TearDown();
    }
    // A window's values: flat opens long 100, closing by 200 shares, adding 200, buying at the bid.
    static void Fill(Dlg& d)
    {
        d.m_nQtyToOpen = 100;
        // The sign carries the unit: a negative number is a count of shares, a positive one a
        // percentage. So -200 is 200 shares, and 50 would be 50 %.
        d.m_nQtyToClose = -200;
        d.m_nQtyToInc = 200;
        d.SetQtyIsClose(true);
        d.m_strFlatPrice = QStringLiteral("Long");
        d.m_bPriceDef = true;
        d.m_bPriceAsNum = true;
        d.m_bUpdatePrice = false;
        d.m_strBuyPrice = QStringLiteral("(Bid)");
        d.m_dBuyInc = 0.01;
        // The stop kind is an index into the list of "", "STP" and "S-STP", so 1 is "STP" and the
        // 0 used for selling is the empty entry.
        d.m_nBuyStp = 1;
        d.m_strSellPrice = QStringLiteral("(Ask)");
        // The increment is signed and is shown joined to the price word: -0.02 with "(Ask)" reads
        // "(Ask) - .02".
        d.m_dSellInc = -0.02;
        d.m_nSellStp = 0;
        d.m_strDefAcct = QStringLiteral("ACC1");
        d.m_strDefDest = QStringLiteral("*");
        d.m_strDefListed = QStringLiteral("AB");
        d.m_strDefOtc = QStringLiteral("XY");
    }
    static CComboBox* Combo(Dlg& d, int id) { return d.GetDlgItemAs<CComboBox>(id); }
    static QString PriceText(Dlg& d, int id) { return d.GetDlgItemAs<CPriceSpinCombo>(id)->GetWindowText(); }
    static bool Enabled(Dlg& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

    ModalScript script;
};

TEST_F(OeSettingsDlgTest, ShowsTheWindowsValuesAndItsLists)
{
    // With these two values set the stop lists also offer "S-STP"; the last part of this test
    // clears the feature word and expects it gone.
    Global().m_stationCfg.m_features[0] = 0x100;
    Global().m_loginReplyFlags = 0x1;
    Dlg d(frame, &settings);
    Fill(d);
    ASSERT_TRUE(d.Create(Dlg::TemplateId, frame));
    EXPECT_EQ(d.GetDlgItemText(Dlg::IdQtyToOpen), QStringLiteral("100"));
    EXPECT_EQ(d.GetDlgItemText(Dlg::IdQtyToClose), QStringLiteral("200"));
    EXPECT_EQ(PageUtil::SelectedText(Combo(d, Dlg::IdCloseUnit)), QStringLiteral("shares"));
    EXPECT_EQ(Combo(d, Dlg::IdQtyToInc)->GetWindowText(), QStringLiteral("200"));
    EXPECT_EQ(PageUtil::SelectedText(Combo(d, Dlg::IdQtyChoice)), QStringLiteral("Qty if closing pos"));
    EXPECT_EQ(PageUtil::SelectedText(Combo(d, Dlg::IdFlatPrice)), QStringLiteral("Long"));
    EXPECT_EQ(PriceText(d, Dlg::IdBuyPrice), QStringLiteral("(Bid) + .01"));
    EXPECT_EQ(PriceText(d, Dlg::IdSellPrice), QStringLiteral("(Ask) - .02"));
    EXPECT_EQ(PageUtil::SelectedText(Combo(d, Dlg::IdBuyStp)), QStringLiteral("STP"));
    EXPECT_EQ(Combo(d, Dlg::IdAccount)->GetWindowText(), QStringLiteral("ACC1"));
    EXPECT_EQ(d.GetDlgItemText(Dlg::IdDefListed), QStringLiteral("AB"));
    // The lists: "*" and an empty entry first; shown equity destinations but "*" and algorithms.
    const QStringList accounts = OeItems(Combo(d, Dlg::IdAccount));
    // Checks the count, 2 fixed entries plus 3 accounts, and then the fixed ones; how the account
    // names themselves are shown is not compared.
    ASSERT_EQ(accounts.size(), 5);
    EXPECT_EQ(accounts.mid(0, 2), (QStringList{"*", ""}));
    EXPECT_EQ(OeItems(Combo(d, Dlg::IdDestination)), (QStringList{"*", "", "NSDQ", "ARCA"}));
    EXPECT_EQ(OeItems(Combo(d, Dlg::IdBuyStp)), (QStringList{"", "STP", "S-STP"}));
    // The 200 shown above stands in the edit part alone; "Balance" is the one entry of the list.
    EXPECT_EQ(OeItems(Combo(d, Dlg::IdQtyToInc)), QStringList{"Balance"});
    d.DestroyWindow();

    // A percentage shows with "%", an open quantity below 0 as 1000, "Balance" for adding below 0.
    Dlg p(frame, &settings);
    Fill(p);
    p.m_nQtyToOpen = -1;
    p.m_nQtyToClose = 50;
    p.m_nQtyToInc = -1;
    ASSERT_TRUE(p.Create(Dlg::TemplateId, frame));
    EXPECT_EQ(p.GetDlgItemText(Dlg::IdQtyToOpen), QStringLiteral("1000"));
    EXPECT_EQ(p.GetDlgItemText(Dlg::IdQtyToClose), QStringLiteral("50"));
    EXPECT_EQ(PageUtil::SelectedText(Combo(p, Dlg::IdCloseUnit)), QStringLiteral("%"));
    EXPECT_EQ(Combo(p, Dlg::IdQtyToInc)->GetWindowText(), QStringLiteral("Balance"));
    // Without server stops only "STP" is offered.
    Global().m_stationCfg.m_features[0] = 0;
    p.DestroyWindow();
    Dlg q(frame, &settings);
    Fill(q);
    ASSERT_TRUE(q.Create(Dlg::TemplateId, frame));
    // m_loginReplyFlags still holds 0x1 here, so clearing the feature word is enough by itself to
    // drop "S-STP".
    EXPECT_EQ(OeItems(Combo(q, Dlg::IdBuyStp)), (QStringList{"", "STP"}));
    q.DestroyWindow();
}

TEST_F(OeSettingsDlgTest, ChecksInOrderKeepTheDialogOpen)
{
    // Every case starts from the valid values of Fill and spoils one control, so the message that
    // appears belongs to that control's check.
    const struct {
        // Both the control to spoil and the one that must have the focus once the message is
        // closed.
        int id;
        const char* text;
        const char* unitText; // the close unit to select, or null
        const char* want;
    } cases[] = {
        {Dlg::IdQtyToOpen, "0", nullptr, "Default quantity to open position must be greater than zero."},
        {Dlg::IdQtyToOpen, "", nullptr, "Default quantity to open position must be greater than zero."},
        {Dlg::IdQtyToClose, "0", "%", "Default percent quantity to close position must be between 1 and 100."},
        {Dlg::IdQtyToClose, "101", "%", "Default percent quantity to close position must be between 1 and 100."},
        {Dlg::IdQtyToClose, "0", "shares", "Default quantity to close position must be greater than zero."},
        {Dlg::IdQtyToInc, "0", nullptr, "Default quantity to increase position must be greater than zero."},
        {Dlg::IdQtyToInc, "abc", nullptr, "Default quantity to increase position must be greater than zero."},
        {Dlg::IdQtyChoice, nullptr, nullptr, "Please select a default quantity if not flat."},
        {Dlg::IdFlatPrice, nullptr, nullptr, "Please select a default position to open into."},
        {Dlg::IdBuyPrice, "", nullptr, "Please select a default Buy price."},
        {Dlg::IdSellPrice, "  ", nullptr, "Please select a default Sell price."},
    };
    for (const auto& c : cases) {
        Dlg d(frame, &settings);
        Fill(d);
        ASSERT_TRUE(d.Create(Dlg::TemplateId, frame));
        // Fill leaves the unit at "shares", so the percent cases must switch it. The unit decides
        // the check: 101 is refused as a percentage, while 0 is refused in both units with
        // different messages. The search starts at -1, which covers the whole list.
        if (c.unitText) Combo(d, Dlg::IdCloseUnit)->SetCurSel(Combo(d, Dlg::IdCloseUnit)->FindStringExact(-1, c.unitText));
        // A null text marks a control that is chosen from a list; it is spoiled by removing the
        // selection.
        if (c.text)
            d.GetDlgItem(c.id)->SetWindowText(QString::fromLatin1(c.text));
        else
            Combo(d, c.id)->SetCurSel(-1);
        // The focus is checked below, so the dialog has to be visible and active before OnOK runs.
        d.ShowWindow(SW_SHOW);
        d.GetWidget()->activateWindow();
        WaitFor([&] { return d.GetWidget()->isActiveWindow(); }, 500);
        QString box;
        // Must be queued before OnOK, because the message box is modal and OnOK does not return
        // until it is answered. The text of the box is left in box.
        script.ThenAnswer(box, IDOK);
        d.OnOK();
        PumpEvents(10);
        EXPECT_EQ(box, QString::fromLatin1(c.want)) << c.want;
        EXPECT_EQ(OeFocusId(&d), c.id) << c.want;
        EXPECT_TRUE(d.IsCreated()) << c.want;
        EXPECT_EQ(d.m_nQtyToOpen, 100) << "nothing is handed back before every check passes";
        d.DestroyWindow();
    }
}

TEST_F(OeSettingsDlgTest, KeyboardAloneEditsAndHandsBack)
{
    Dlg d(frame, &settings);
    Fill(d);
    QList<int> order;
    // Queued now, run once DoModal has the dialog open. An ASSERT that fails inside leaves the
    // lambda, not the test.
    script.Then([&](const Modal& m) {
        OeActivate(m);
        order << OeFocusId(m.wnd);
        // Records the starting control and 20 moves, 21 ids in all; the last must be the first
        // control again, which proves that the order wraps.
        for (int i = 0; i < 20; ++i) {
            KeyTo(m.widget, Qt::Key_Tab);
            order << OeFocusId(m.wnd);
        }
        ASSERT_TRUE(OeTabTo(m, Dlg::IdQtyToOpen));
        // Selects the old text, so that "300" replaces "100" instead of being added to it.
        KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
        OeType(m.wnd, QStringLiteral("300"));
        KeyTo(m.widget, Qt::Key_Tab); // open side: "Short"
        KeyTo(m.widget, Qt::Key_Down);
        ASSERT_TRUE(OeTabTo(m, Dlg::IdQtyToClose));
        KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
        OeType(m.wnd, QStringLiteral("25"));
        KeyTo(m.widget, Qt::Key_Tab); // the unit: "%"
        KeyTo(m.widget, Qt::Key_Up);
        KeyTo(m.widget, Qt::Key_Tab); // prefill: increasing
        KeyTo(m.widget, Qt::Key_Up);
        ASSERT_TRUE(OeTabTo(m, Dlg::IdUpdatePrice));
        // Fill has this option off and "price as a number" on, so the box is enabled and Space
        // turns it on.
        KeyTo(m.widget, Qt::Key_Space);
        ASSERT_TRUE(OeTabTo(m, Dlg::IdDefListed));
        KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
        OeType(m.wnd, QStringLiteral("NYSE"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    const QList<int> expected = {
        Dlg::IdQtyToOpen,  Dlg::IdFlatPrice,   Dlg::IdQtyToInc,     Dlg::IdQtyToClose, Dlg::IdCloseUnit,
        Dlg::IdQtyChoice,  Dlg::IdPriceDef,    Dlg::IdBuyStp,       Dlg::IdBuyPrice,   Dlg::IdSellStp,
        Dlg::IdSellPrice,  Dlg::IdPriceAsNum,  Dlg::IdUpdatePrice,  Dlg::IdAccount,    Dlg::IdDestination,
        Dlg::IdDefListed,  Dlg::IdDefOtc,      Dlg::IdSetToGlobal,  IDOK,              IDCANCEL,
        Dlg::IdQtyToOpen};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(d.m_nQtyToOpen, 300);
    EXPECT_EQ(d.m_strFlatPrice, QStringLiteral("Short"));
    EXPECT_EQ(d.m_nQtyToClose, 25);
    // While the dialog works, the quantity is kept as a magnitude with the unit beside it;
    // StoredQtyToClose joins them into the signed form. 25 % gives 25, and 200 shares give -200.
    EXPECT_EQ(d.m_nCloseUnit, Dlg::ClosePercent);
    EXPECT_EQ(d.StoredQtyToClose(), 25);
    EXPECT_FALSE(d.QtyIsClose());
    EXPECT_TRUE(d.m_bUpdatePrice);
    EXPECT_EQ(d.m_strDefListed, QStringLiteral("NYSE"));
    // The fields from here on were not edited, apart from passing through their controls. "(Bid) +
    // .01" must split back into the word and 0.01.
    EXPECT_EQ(d.m_strBuyPrice, QStringLiteral("(Bid)"));
    EXPECT_DOUBLE_EQ(d.m_dBuyInc, 0.01);
    EXPECT_EQ(d.m_nBuyStp, 1);
    EXPECT_EQ(d.m_strSellPrice, QStringLiteral("(Ask)"));
    EXPECT_DOUBLE_EQ(d.m_dSellInc, -0.02);
    EXPECT_EQ(d.m_nQtyToInc, 200);
    EXPECT_EQ(d.m_strDefAcct, QStringLiteral("ACC1"));
}

TEST_F(OeSettingsDlgTest, BalanceByKeyboard)
{
    Dlg d(frame, &settings);
    Fill(d);
    script.Then([&](const Modal& m) {
        OeActivate(m);
        ASSERT_TRUE(OeTabTo(m, Dlg::IdQtyToInc));
        KeyTo(m.widget, Qt::Key_Down, Qt::AltModifier); // open the list, take its one entry
        PumpEvents(10);
        // The open list is a popup window of its own, so Return goes to it. That picks the entry;
        // the later Return, sent to the dialog, accepts the dialog.
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        KeyTo(popup, Qt::Key_Return);
        PumpEvents(10);
        EXPECT_EQ(m.wnd->GetDlgItemAs<CComboBox>(Dlg::IdQtyToInc)->GetWindowText(), QStringLiteral("Balance"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    // "Balance" is handed back as -1, the same value that shows it.
    EXPECT_EQ(d.m_nQtyToInc, -1);
    EXPECT_EQ(d.m_nQtyToClose, 200);
    EXPECT_EQ(d.m_nCloseUnit, Dlg::CloseShares);
    EXPECT_EQ(d.StoredQtyToClose(), -200);
    EXPECT_TRUE(d.QtyIsClose());
}

TEST_F(OeSettingsDlgTest, CancelKeepsTheValues)
{
    Dlg d(frame, &settings);
    Fill(d);
    script.Then([&](const Modal& m) {
        OeActivate(m);
        // No Tab is needed first, as the dialog opens with the focus in the quantity to open.
        KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
        OeType(m.wnd, QStringLiteral("900"));
        ASSERT_TRUE(OeTabTo(m, Dlg::IdPriceDef));
        KeyTo(m.widget, Qt::Key_Space);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(d.m_nQtyToOpen, 100);
    EXPECT_TRUE(d.m_bPriceDef);
    EXPECT_EQ(d.m_nQtyToClose, 200); // shown as its magnitude, the unit kept beside it
    EXPECT_EQ(d.StoredQtyToClose(), -200);
}

TEST_F(OeSettingsDlgTest, SetToGlobalTakesTheOrderEntryDefaults)
{
    // Apart from m_PriceDef these values differ from those of Fill, so a field that the button
    // fails to replace shows up below.
    settings.m_QtyToOpen = 700;
    settings.m_QtyToClose = 40;
    settings.m_QtyToInc = -1;
    settings.m_QtyIsClose = false;
    settings.m_FlatPrice = QStringLiteral("Short");
    settings.m_PriceDef = true;
    settings.m_PriceAsNum = false;
    settings.m_BuyPrice = QStringLiteral("(Ask)");
    settings.m_BuyInc = 0.05;
    settings.m_BuyStp = 0;
    settings.m_SellPrice = QStringLiteral("(Bid)");
    settings.m_SellInc = 0;
    settings.m_SellStp = 1;
    Dlg d(frame, &settings);
    Fill(d);
    // Turned on so that its reset can be seen: it has to come back false.
    d.m_bUpdatePrice = true;
    script.Then([&](const Modal& m) {
        OeActivate(m);
        ASSERT_TRUE(OeTabTo(m, Dlg::IdSetToGlobal));
        KeyTo(m.widget, Qt::Key_Space);
        PumpEvents(10);
        // The button refills the controls at once, before OK is pressed.
        EXPECT_EQ(m.wnd->GetDlgItemText(Dlg::IdQtyToOpen), QStringLiteral("700"));
        EXPECT_EQ(PriceText(d, Dlg::IdBuyPrice), QStringLiteral("(Ask) + .05"));
        ASSERT_TRUE(OeTabTo(m, IDOK)); // Enter on "Set to Global" would press it again
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_nQtyToOpen, 700);
    EXPECT_EQ(d.StoredQtyToClose(), 40);
    EXPECT_EQ(d.m_nQtyToInc, -1);
    EXPECT_FALSE(d.QtyIsClose());
    EXPECT_EQ(d.m_strFlatPrice, QStringLiteral("Short"));
    EXPECT_FALSE(d.m_bUpdatePrice);
    EXPECT_FALSE(d.m_bPriceAsNum);
    EXPECT_EQ(d.m_strBuyPrice, QStringLiteral("(Ask)"));
    EXPECT_DOUBLE_EQ(d.m_dBuyInc, 0.05);
    EXPECT_EQ(d.m_nBuyStp, 0);
    EXPECT_EQ(d.m_strSellPrice, QStringLiteral("(Bid)"));
    EXPECT_EQ(d.m_nSellStp, 1);
    // The account and the two text fields lose Fill's "ACC1", "AB" and "XY": the button also
    // resets these, to "*" and to empty.
    EXPECT_EQ(d.m_strDefAcct, QStringLiteral("*"));
    EXPECT_EQ(d.m_strDefDest, QStringLiteral("*"));
    EXPECT_EQ(d.m_strDefListed, QString());
    EXPECT_EQ(d.m_strDefOtc, QString());

    // Without the settings store the button stays disabled.
    Dlg alone(frame);
    Fill(alone);
    ASSERT_TRUE(alone.Create(Dlg::TemplateId, frame));
    EXPECT_FALSE(Enabled(alone, Dlg::IdSetToGlobal));
    alone.DestroyWindow();
}

TEST_F(OeSettingsDlgTest, PriceSwitchAndStopKinds)
{
    Dlg d(frame, &settings);
    Fill(d);
    d.m_bPriceDef = false;
    ASSERT_TRUE(d.Create(Dlg::TemplateId, frame));
    // With the main price switch off all six price controls are disabled, even though "price as a
    // number" is still on.
    for (int id : {Dlg::IdPriceAsNum, Dlg::IdUpdatePrice, Dlg::IdBuyPrice, Dlg::IdSellPrice, Dlg::IdBuyStp,
                   Dlg::IdSellStp})
        EXPECT_FALSE(Enabled(d, id)) << id;
    // The selection is cleared as well as disabled, although Fill set stop kind 1.
    EXPECT_EQ(Combo(d, Dlg::IdBuyStp)->GetCurSel(), -1);

    d.CheckDlgButton(Dlg::IdPriceDef, 1);
    // Called directly after each change made from code, so the checks do not depend on a
    // notification from the control.
    d.UpdateStates();
    EXPECT_TRUE(Enabled(d, Dlg::IdPriceAsNum));
    EXPECT_TRUE(Enabled(d, Dlg::IdUpdatePrice)); // "Display price as a number" is on
    EXPECT_TRUE(Enabled(d, Dlg::IdBuyStp));      // "(Bid) + .01" is taken from the quote
    d.CheckDlgButton(Dlg::IdPriceAsNum, 0);
    d.UpdateStates();
    // This option needs both the main switch and "price as a number"; turning off either one
    // disables it.
    EXPECT_FALSE(Enabled(d, Dlg::IdUpdatePrice));

    // A price that is not taken from the quote has no stop kind.
    Combo(d, Dlg::IdBuyStp)->SetCurSel(1);
    d.GetDlgItemAs<CPriceSpinCombo>(Dlg::IdBuyPrice)->SetWindowText(QStringLiteral("MKT"));
    PumpEvents(10);
    d.UpdateStates();
    EXPECT_FALSE(Enabled(d, Dlg::IdBuyStp));
    EXPECT_EQ(Combo(d, Dlg::IdBuyStp)->GetCurSel(), -1);
    // Each side goes by its own price: selling still has "(Ask) - .02".
    EXPECT_TRUE(Enabled(d, Dlg::IdSellStp));
    d.OnOK();
    // A cleared selection is handed back as 0, the empty kind, and not as the -1 of the combo.
    EXPECT_EQ(d.m_nBuyStp, 0);
    EXPECT_EQ(d.m_strBuyPrice, QStringLiteral("MKT"));
    EXPECT_FALSE(d.m_bPriceAsNum);
}

#if ORVIX_PICTURES
// Pictures in English and Chinese, to look at: written to the folder named by ORVIX_SCREENSHOT_DIR,
// skipped without it.
TEST_F(OeSettingsDlgTest, Screenshots)
{
    InEachLanguage([&](bool, const QString& lang) {
        Dlg d(frame, &settings);
        Fill(d);
        d.SetQtyIsClose(true);
        // Replaces Fill's English word by the text of the current language, so it is loaded inside
        // the callback.
        d.m_strFlatPrice = LoadResString(IDS_WORD_LONG);
        // The window's price words as the start's language shows them.
        d.m_strBuyPrice = LoadResString(IDS_WORD_BID_PAREN);
        d.m_strSellPrice = LoadResString(IDS_WORD_ASK_PAREN);
        ShowAndSavePicture(d, Dlg::TemplateId, frame, QStringLiteral("oesettings_") + lang);
        d.DestroyWindow();
    });
}
#endif
