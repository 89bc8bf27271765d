// The Allocate dialog and its companions on screen: the two lists from the executions, a line
// entered in the Add Allocation dialog by keyboard, the totals check, the settings dialog, the
// template editor's save and load, and a submit without the data server (kept open, told).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/ScopedLocale.h"
#include "common/TestWait.h"
#include "controls/AllocTemplateDlg.h"
#include "controls/NewAllocationDlg.h"
#include "tests/controls/AllocationTestUtil.h"
#include "core/global/Global.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Button.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/ModalLoop.h"

using namespace AllocationIds;

namespace {

// Opens the Allocate dialog over a main frame and plays queued script steps against the modal
// windows that appear. The tests hand the fixture's executions to a dialog, queue the steps and
// call DoModal, which returns once a step has ended the dialog. Steps are matched to windows in
// the order these open, not the order they finish: a step whose SendMessage opens another window
// waits inside that call while the next step works there, then goes on with its own checks. Steps
// must therefore be queued in opening order, and results copied into locals are checked after
// DoModal.
class AllocationDlgTest : public MainFrameTest {
protected:
    // The base SetUp comes first, as the settings and executions are laid over what it prepares.
    // The settings have to stand before a test builds its dialog.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        settings.m_AllocEnforceTotalQty = true;
        settings.m_AllocAutoBuyToCvr = true;
        settings.m_AllocNewClear = true;
        settings.m_AvgPricePrec = 2;
        // 200 of these 300 shares covered a short, so the execution counts as 200 BUY CVR at 10.00
        // and 100 BUY at 10.00. With the next execution the BUY position is 200 shares at (100 *
        // 10.00 + 100 * 10.40) / 200 = 10.20, from two destinations.
        AddTrade("A1", "IBM", 'B', 300, 10.00, "ARCA", 11)->m_CoverQty = 200;
        AddTrade("A1", "IBM", 'B', 100, 10.40, "NSDQ", 12);
        AddTrade("A1", "MSFT", 'S', 50, 20.00, "ARCA", 13);
    }
    // The file dialog's answer is static and would outlive the test that set it, so it is cleared
    // here for every test, whether or not it was used.
    void TearDown() override
    {
        CFileDialog::s_answer = nullptr;
        MainFrameTest::TearDown();
    }
    CTradeUpdateItem* AddTrade(const char* acct, const char* sym, char side, int qty, double price, const char* dest,
                               qint32 orderId)
    {
        return trades.Add(acct, sym, side, qty, price, dest, orderId);
    }
    std::vector<CTradeUpdateItem*> Trades() const { return trades.All(); }
    AllocTestTrades trades;
    // A reference to the list that owns the executions, so a test can change or drop them before
    // or after SetTrades. Pointers got from AddTrade or Trades dangle once their entry is removed
    // here.
    std::vector<std::unique_ptr<CTradeUpdateItem>>& owned = trades.owned;
};

// Follows one allocation through two failed submits: first the totals check refuses it, then the
// missing data server. Neither may close the dialog or lose a line.
TEST_F(AllocationDlgTest, ListsTheOriginalPositionsAndKeepsAnUnsentAllocation)
{
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    QStringList boxes;
    ModalScript script;
    script.Then([&](const Modal& m) {
        // The buy that covered 200 splits; the three IBM and MSFT groups in key order.
        EXPECT_EQ(ListColumn(&dlg, IdcAllocOriginalList, 0), QStringList({"BUY", "BUY CVR", "SELL"}));
        EXPECT_EQ(ListColumn(&dlg, IdcAllocOriginalList, 4), QStringList({"200", "200", "50"}));
        EXPECT_EQ(ListColumn(&dlg, IdcAllocOriginalList, 5), QStringList({"10.20", "10.00", "20.00"}));
        // BUY mixes ARCA and NSDQ and so shows MULTPL; the cover part comes from the ARCA
        // execution alone and keeps its destination.
        EXPECT_EQ(ListColumn(&dlg, IdcAllocOriginalList, 6), QStringList({"MULTPL", "ARCA", "ARCA"}));
        EXPECT_EQ(dlg.GetDlgItemText(IdcAllocOriginalTotal), "450");
        // With no lines the total is an empty text, not "0".
        EXPECT_EQ(dlg.GetDlgItemText(IdcAllocAllocatedTotal), "");
        // The enabled state of OK is brought up to date by this call, so it has to run before each
        // look at the button.
        dlg.UpdateDialogControls();
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        dlg.AddAllocation({.sideText = "BUY", .sym = "IBM", .acct = "B1", .qty = 200, .price = 10.2, .dest = "ARCA"});
        dlg.AddAllocation({.sideText = "BUY CVR", .sym = "IBM", .acct = "B2", .qty = 200, .price = 10, .dest = "ARCA"});
        // One share short of the 50 MSFT on purpose: 200 + 200 + 49 = 449 against 450, the
        // smallest gap the totals check has to catch.
        dlg.AddAllocation({.sideText = "SELL", .sym = "MSFT", .acct = "B2", .qty = 49, .price = 20, .dest = "ARCA"});
        EXPECT_EQ(dlg.GetDlgItemText(IdcAllocAllocatedTotal), "449");
        // None of the three lines names a back-office account or commission, and the list shows
        // the default mark for the empty value.
        EXPECT_EQ(ListColumn(&dlg, IdcAllocNewList, 7), QStringList({"<Default>", "<Default>", "<Default>"}));
        dlg.UpdateDialogControls();
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        // 449 against 450: refused while the totals are enforced.
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.Then([&](const Modal& m) {
        boxes << m.BoxText();
        m.End(IDOK);
        EXPECT_EQ(dlg.Lines().size(), 3u);
        // Changes the switch on the open dialog, so that the same 449 shares now pass the totals
        // check and the submit gets as far as the connection.
        dlg.m_switches.enforceTotalQty = false;
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    script.Then([&](const Modal& m) {
        // No data server: told, and the lines stay for a later try.
        boxes << m.BoxText();
        m.End(IDOK);
        // Posted to the event loop because the message box is still running here; the dialog
        // beneath it is ended from the timer and not from inside the box's own step.
        QTimer::singleShot(0, [&] { dlg.EndDialog(IDCANCEL); });
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains("does not match the total quantity")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].contains("Not connected")) << boxes[1].toStdString();
    EXPECT_EQ(dlg.Lines().size(), 3u);
}

// The first step stays inside its Add command until the line dialog closes, so its checks of one
// line and 120 shares run last, after the refusal and the second attempt.
TEST_F(AllocationDlgTest, AddAllocationByKeyboardChecksItsFieldsAndStaysOpen)
{
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    QString refusal;
    ModalScript script;
    script.Then([&](const Modal&) {
        // The first position selected: the line dialog starts with its terms.
        dlg.GetDlgItemAs<CListCtrl>(IdcAllocOriginalList)->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        dlg.SendMessage(WM_COMMAND, IdcAllocAdd);
        EXPECT_EQ(dlg.Lines().size(), 1u);
        EXPECT_EQ(dlg.GetDlgItemText(IdcAllocAllocatedTotal), "120");
        dlg.EndDialog(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        CWnd* add = m.wnd;
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->GetWindowText(), "Add Allocation");
        EXPECT_EQ(add->GetDlgItemText(IdcAddAllocSide), "BUY");
        EXPECT_EQ(add->GetDlgItemText(IdcAddAllocSymbol), "IBM");
        // The quantity offered is what the selected position has left; with no lines yet that is
        // the whole 200.
        EXPECT_EQ(add->GetDlgItemText(IdcAddAllocQty), "200");
        EXPECT_EQ(add->GetDlgItemText(IdcAddAllocPrice), "10.20");
        EXPECT_EQ(add->GetDlgItemText(IdcAddAllocDest), "MULTPL");
        // No account yet: refused with the focus on it.
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.Then([&](const Modal& m) {
        refusal = m.BoxText();
        m.End(IDOK);
        QTimer::singleShot(0, [&] {
            // The refusal box has ended by the time the timer fires, so the innermost modal loop
            // is the Add Allocation dialog again. It is looked up here because the step's own
            // window was the box.
            CWnd* add = CWnd::FromWidget(CModalLoop::Innermost()->Widget());
            QWidget* window = add->GetWidget();
            add->GetDlgItem(IdcAddAllocAccount)->SetFocus();
            TypeTo(window, QStringLiteral("B7"));
            add->GetDlgItem(IdcAddAllocQty)->SetFocus();
            // Emptied before typing, as the field still holds the offered 200 and the typed digits
            // are meant to stand alone.
            add->SetDlgItemText(IdcAddAllocQty, QString());
            TypeTo(window, QStringLiteral("120"));
            KeyTo(window, Qt::Key_Return); // Add: a line, the dialog stays
            EXPECT_EQ(dlg.Lines().size(), 1u);
            EXPECT_TRUE(window->isVisible());
            // Adding leaves the dialog open for further lines, so Escape is what closes it. The
            // line added before stays, as the checks after DoModal show.
            KeyTo(window, Qt::Key_Escape);
        });
    });
    dlg.DoModal();
    EXPECT_EQ(refusal, "Please select an account.");
    ASSERT_EQ(dlg.Lines().size(), 1u);
    const CTradeAllocItem& line = *dlg.Lines()[0];
    EXPECT_EQ(line.m_Acct, "B7");
    EXPECT_EQ(line.m_Qty, 120);
    // The line keeps the terms offered from the position, since only account and quantity were
    // typed.
    EXPECT_EQ(line.m_Side, 'B');
    EXPECT_DOUBLE_EQ(line.m_ExecPrice, 10.2);
    EXPECT_EQ(line.m_Dest, "MULTPL");
}

// The line's price takes as many decimals as the dialog shows prices with, its commission rate six.
TEST_F(AllocationDlgTest, ThePriceTakesThePriceDecimalsAndTheRateSix)
{
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    QString price, rate;
    ModalScript script;
    script.Then([&](const Modal&) {
        // No position is selected here; the test needs only the two edit fields and adds no line.
        dlg.SendMessage(WM_COMMAND, IdcAllocAdd);
        dlg.EndDialog(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        // Empties the field, types the text key by key and returns what the field let through. The
        // typing matters: SetDlgItemText sets a text directly, while the decimals limit is tested
        // on keystrokes.
        const auto type = [&](int id, const QString& text) {
            m.wnd->SetDlgItemText(id, QString());
            // Enabled by hand so that the keys reach the field whatever state the dialog gave it.
            m.wnd->GetDlgItem(id)->EnableWindow(true);
            m.wnd->GetDlgItem(id)->SetFocus();
            TypeTo(m.widget, text);
            return m.wnd->GetDlgItemText(id);
        };
        price = type(IdcAddAllocPrice, QStringLiteral("10.1234"));
        // Digits past the limit are dropped, not rounded: rounding would give 0.123457, the field
        // keeps 0.123456.
        rate = type(IdcAddAllocRate, QStringLiteral("0.12345678"));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    dlg.DoModal();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(price, "10.12"); // AvgPricePrec 2
    EXPECT_EQ(rate, "0.123456");
}

// The line's quantity is read in the trader's grouping: "1.500" under a German locale is 1,500,
// "1,5" is no count and is refused.
TEST_F(AllocationDlgTest, TheLinesQuantityIsReadInTheUsersGrouping)
{
    // Set before the dialogs are built and held to the end of the test, so that all three cases
    // are both typed and read under it.
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    // An expected 0 stands for a refused entry and selects the branch with the message box below.
    for (const auto& [typed, expected] : {std::pair{"1.500", 1500}, std::pair{"1,5", 0}, std::pair{"700", 700}}) {
        SCOPED_TRACE(typed);
        CNewAllocationDlg dlg(frame);
        dlg.SetTrades(Trades());
        QString refusal;
        ModalScript script;
        script.Then([&](const Modal&) {
            dlg.GetDlgItemAs<CListCtrl>(IdcAllocOriginalList)->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            dlg.SendMessage(WM_COMMAND, IdcAllocAdd);
            dlg.EndDialog(IDCANCEL);
        });
        script.Then([&](const Modal& m) {
            m.wnd->SetDlgItemText(IdcAddAllocAccount, QStringLiteral("B7"));
            m.wnd->SetDlgItemText(IdcAddAllocQty, QLatin1String(typed));
            m.wnd->GetDlgItem(IdcAddAllocQty)->SetFocus();
            KeyTo(m.widget, Qt::Key_Return);
            // An accepted line leaves the dialog open, so it is closed here. In the refused case
            // the key is sent by the third step's timer instead, once the box is gone.
            if (expected) KeyTo(m.widget, Qt::Key_Escape);
        });
        // Queued only where a box is expected. Otherwise the step would never get a window, and
        // the check that the script is done would fail.
        if (!expected)
            script.Then([&](const Modal& m) {
                refusal = m.BoxText();
                m.End(IDOK);
                QTimer::singleShot(0, [] { KeyTo(CModalLoop::Innermost()->Widget(), Qt::Key_Escape); });
            });
        dlg.DoModal();
        EXPECT_TRUE(script.Done());
        if (expected) {
            ASSERT_EQ(dlg.Lines().size(), 1u);
            EXPECT_EQ(dlg.Lines()[0]->m_Qty, expected);
        } else {
            EXPECT_TRUE(dlg.Lines().empty());
            EXPECT_EQ(refusal, "Please enter a quantity.");
        }
    }
}

TEST_F(AllocationDlgTest, SettingsDialogWritesTheStoreAndRebuildsThePositions)
{
    // This is the MSFT execution. Marked as not clearable, it is left out of the positions until
    // the settings dialog lets such executions in.
    owned[2]->m_Clear = false;
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    ModalScript script;
    script.Then([&](const Modal&) {
        EXPECT_EQ(ListColumn(&dlg, IdcAllocOriginalList, 1), QStringList({"IBM", "IBM"}));
        dlg.SendMessage(WM_COMMAND, IdcAllocSettings);
        // Runs after the settings dialog has closed: MSFT is listed without a new SetTrades, so
        // the dialog rebuilds from the executions it still holds, including those it had filtered
        // out.
        EXPECT_EQ(ListColumn(&dlg, IdcAllocOriginalList, 1), QStringList({"IBM", "IBM", "MSFT"}));
        dlg.EndDialog(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        CWnd* box = m.wnd;
        EXPECT_EQ(box->IsDlgButtonChecked(IdcAllocSetNewClear), BST_CHECKED);
        EXPECT_EQ(box->IsDlgButtonChecked(IdcAllocSetNonClear), BST_UNCHECKED);
        box->GetDlgItem(IdcAllocSetNonClear)->SetFocus();
        // Space turns the focused check box on and Return accepts the dialog; only then are the
        // settings written.
        KeyTo(m.widget, Qt::Key_Space);
        KeyTo(m.widget, Qt::Key_Return);
    });
    dlg.m_templatePath = QStringLiteral("/tmp/x/split.txt");
    dlg.DoModal();
    EXPECT_TRUE(settings.m_AllocNonClear);
    EXPECT_TRUE(settings.m_AllocNewClear);
}

// The save path travels through this variable because the answer is given as a plain function,
// which cannot capture the test's temporary folder. It has to be set before the editor saves.
QString AllocSavePath;
QString AllocAnswerSave(const CFileDialog&)
{
    return AllocSavePath;
}

// Three windows nest here: the Allocate dialog opens the template editor, which opens the entry
// dialog. The steps resume in reverse, entry first, and the file dialog is answered by the
// function above without a step.
TEST_F(AllocationDlgTest, TemplateMadeInTheEditorIsSavedAndApplied)
{
    QTemporaryDir dir;
    AllocSavePath = dir.filePath(QStringLiteral("halves.txt"));
    CFileDialog::s_answer = &AllocAnswerSave;
    owned.resize(1); // one buy of 300 that covered 200: two positions of 200 and 100
    // With no covered shares the 301 make a single BUY position. The odd number makes two halves
    // impossible, so the test shows where the odd share goes.
    owned[0]->m_Qty = 301;
    owned[0]->m_CoverQty = 0;
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    ModalScript script;
    script.Then([&](const Modal&) {
        dlg.SendMessage(WM_COMMAND, IdcAllocEditTemplate);
        dlg.EndDialog(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        // The editor: Add... twice with 50 % each for two accounts, then OK (saved and applied).
        CWnd* editor = m.wnd;
        // Returns only after the entry dialog has added its two rows and closed, which is why the
        // total is already 100 on the next line.
        editor->SendMessage(WM_COMMAND, IdcAtAdd);
        EXPECT_EQ(editor->GetDlgItemText(IdcAtTotal), "100");
        auto* list = editor->GetDlgItemAs<CListCtrl>(IdcAtList);
        EXPECT_EQ(list->GetItemText(0, 0), "B1");
        EXPECT_EQ(list->GetItemText(1, 1), "50");
        // Refreshes the editor's buttons after the rows were added, before Return is sent to its
        // OK.
        editor->UpdateDialogControls();
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.Then([&](const Modal& m) {
        CWnd* entry = m.wnd;
        EXPECT_EQ(entry->GetWindowText(), "Add Allocation Template Entry");
        EXPECT_EQ(entry->GetDlgItemText(IdcAteQty), "100.0000"); // four decimals
        entry->SetDlgItemText(IdcAteAccount, QStringLiteral("B1"));
        entry->SetDlgItemText(IdcAteQty, QStringLiteral("50"));
        KeyTo(m.widget, Qt::Key_Return);
        // The entry dialog stays open after each entry and offers the rest: 100 - 50 = 50. The
        // second entry takes that offer unchanged, leaving 0.
        EXPECT_EQ(entry->GetDlgItemText(IdcAteQty), "50.0000"); // 100 less the total
        entry->SetDlgItemText(IdcAteAccount, QStringLiteral("B2"));
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(entry->GetDlgItemText(IdcAteQty), "0.0000");
        KeyTo(m.widget, Qt::Key_Escape);
    });
    dlg.DoModal();
    // Read back from the disk, so the check covers the written file and not just the editor's own
    // rows.
    CAllocTemplate saved;
    ASSERT_TRUE(saved.Read(AllocSavePath));
    EXPECT_TRUE(saved.percent);
    ASSERT_EQ(saved.rows.size(), 2u);
    EXPECT_EQ(saved.rows[1].m_acct, "B2");
    EXPECT_EQ(dlg.m_templatePath, AllocSavePath);
    // 50 % and 50 % of 301: 151 and 150, the whole position.
    ASSERT_EQ(dlg.Lines().size(), 2u);
    // Half of 301 is 150.5, which rounds up to 151; the second line gets what is left, 301 - 151 =
    // 150.
    EXPECT_EQ(dlg.Lines()[0]->m_Qty, 151);
    EXPECT_EQ(dlg.Lines()[1]->m_Qty, 150);
    EXPECT_EQ(dlg.Lines()[0]->m_Dest, "ARCA");
    EXPECT_EQ(dlg.GetDlgItemText(IdcAllocAllocatedTotal), dlg.GetDlgItemText(IdcAllocOriginalTotal));
}

TEST_F(AllocationDlgTest, LoadTemplateAsksForADestinationAndReplacesTheLines)
{
    QTemporaryDir dir;
    CAllocTemplate tmpl;
    // Quantities in this template are shares, so each position gets the same number whatever its
    // size.
    tmpl.percent = false;
    CAllocRow row;
    // Has a fraction to show that shares are cut to whole ones, 33.3 to 33. The row names no
    // account, so the lines take the position's own, A1.
    row.m_qty = 33.3;
    tmpl.rows = {row};
    const QString path = dir.filePath(QStringLiteral("shares.txt"));
    ASSERT_TRUE(tmpl.Write(path));
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    QString refusal;
    ModalScript script;
    script.Then([&](const Modal&) {
        // A line from before the load. It must be gone afterwards: three lines remain, not four.
        dlg.AddAllocation({.sideText = "SELL", .sym = "MSFT", .acct = "B2", .qty = 49, .price = 20, .dest = "ARCA"});
        dlg.m_templatePath = path;
        dlg.SendMessage(WM_COMMAND, IdcAllocLoadTemplate);
        dlg.EndDialog(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        // The chooser shows the file's name without its folder.
        EXPECT_EQ(m.wnd->GetDlgItemText(IdcLatFileName), "shares.txt");
        // Emptied so that OK is refused; the chooser then has to stay open for the second try.
        m.wnd->SetDlgItemText(IdcLatDest, QString());
        m.wnd->SendMessage(WM_COMMAND, IDOK);
    });
    script.Then([&](const Modal& m) {
        refusal = m.BoxText();
        m.End(IDOK);
        // Waits for the refusal box to close, then gives the chooser still open beneath it a
        // destination and accepts it.
        QTimer::singleShot(0, [] {
            CWnd* chooser = CWnd::FromWidget(CModalLoop::Innermost()->Widget());
            chooser->SetDlgItemText(IdcLatDest, QStringLiteral("EDGX"));
            chooser->SendMessage(WM_COMMAND, IDOK);
        });
    });
    dlg.DoModal();
    EXPECT_EQ(refusal, "Please select a destination.");
    // One line of 33 shares for each of the three positions, at the chosen destination.
    ASSERT_EQ(dlg.Lines().size(), 3u);
    for (const CTradeAllocItem* line : dlg.Lines()) {
        EXPECT_EQ(line->m_Qty, 33);
        EXPECT_EQ(line->m_Dest, "EDGX");
        EXPECT_EQ(line->m_Acct, "A1");
    }
}

TEST_F(AllocationDlgTest, ExecutionsTheCacheLetsGoWhileOpenAreNotNeeded)
{
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    // Destroys the executions that were handed to SetTrades. The checks below work only if the
    // dialog holds copies, and keeping the old pointers would read freed memory.
    owned.clear(); // the cache drops them while the dialog is open
    ModalScript script;
    script.Then([&](const Modal& m) {
        EXPECT_EQ(dlg.CommonDestination(), "MULTPL");
        EXPECT_EQ(dlg.RemainingQuantity("BUY CVR", "IBM"), 200);
        m.End(IDCANCEL);
    });
    dlg.DoModal();
    // Three executions went in, but the buy that covered 200 of its 300 shares is held as two.
    EXPECT_EQ(dlg.Trades().size(), 4u);
}

TEST_F(AllocationDlgTest, ResizingKeepsTheButtonsAtTheRightAndStacksSubmitAndCancelWhenTall)
{
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    ModalScript script;
    script.Then([&](const Modal& m) {
        // Gives a control's rectangle in the dialog's client coordinates: moving the top left
        // corner keeps the size, so right and bottom stay usable.
        const auto childRect = [&](int id) {
            QRect r = dlg.GetDlgItem(id)->GetWindowRect();
            r.moveTopLeft(dlg.ScreenToClient(r.topLeft()));
            return r;
        };
        const QRect cancelBefore = childRect(IDCANCEL);
        // One size on either side of the 432 pixel client height at which the placement of Cancel
        // changes.
        for (const QSize size : {QSize(1100, 400), QSize(1200, 700)}) {
            m.widget->resize(size);
            // Lets the resize be handled before the controls are measured.
            PumpEvents(30);
            const QRect client = dlg.GetClientRect();
            // QRect's right() is the last pixel inside, hence the - 1: in a client area 1100 wide,
            // a 9 pixel margin puts it at 1090.
            EXPECT_EQ(client.width() - 1 - childRect(IdcAllocAdd).right(), 9) << size.width();
            // The list ends one gap to the left of the button column: right margin, button width
            // and another 9 pixels.
            EXPECT_EQ(client.width() - 1 - childRect(IdcAllocNewList).right(), 9 + 9 + childRect(IdcAllocAdd).width())
                << size.width();
            if (client.height() >= 432)
                EXPECT_EQ(client.height() - 1 - childRect(IDCANCEL).bottom(), 9);
            else
                EXPECT_EQ(childRect(IDCANCEL).top(), cancelBefore.top());
        }
        m.End(IDCANCEL);
    });
    dlg.DoModal();
}

// The first step opens three windows in turn: the edit dialog, then the delete question twice. The
// three steps after it are queued in that order, and the answers No and Yes depend on it.
TEST_F(AllocationDlgTest, EditingACoverLineToSellDropsTheCoverBitAndDeleteAllAsks)
{
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    QStringList asked;
    ModalScript script;
    script.Then([&](const Modal& m) {
        dlg.AddAllocation({.sideText = "BUY CVR", .sym = "IBM", .acct = "B2", .qty = 200, .price = 10, .dest = "ARCA",
                           .solicited = true});
        // A cover line has side 'B' like a plain buy; this flag alone tells them apart, so it must
        // not survive a change to SELL.
        EXPECT_TRUE(dlg.Lines()[0]->m_Flags & Allocation::BuyToCoverFlag);
        dlg.GetDlgItemAs<CListCtrl>(IdcAllocNewList)->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        dlg.SendMessage(WM_COMMAND, IdcAllocEdit);
        EXPECT_EQ(ListColumn(&dlg, IdcAllocNewList, 0), QStringList({"SELL"}));
        EXPECT_EQ(dlg.Lines()[0]->m_Side, 'S');
        EXPECT_FALSE(dlg.Lines()[0]->m_Flags & Allocation::BuyToCoverFlag);
        // The solicited bit follows the check box, which kept the line's mark.
        EXPECT_TRUE(dlg.Lines()[0]->m_Flags & Allocation::SolicitedFlag);
        dlg.SendMessage(WM_COMMAND, IdcAllocDeleteAll); // answered No: the line stays
        EXPECT_EQ(dlg.Lines().size(), 1u);
        dlg.SendMessage(WM_COMMAND, IdcAllocDeleteAll);
        EXPECT_TRUE(dlg.Lines().empty());
        EXPECT_EQ(dlg.GetDlgItemText(IdcAllocAllocatedTotal), "");
        m.End(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        CWnd* edit = m.wnd;
        EXPECT_EQ(edit->GetWindowText(), "Edit Allocation");
        EXPECT_EQ(edit->GetDlgItemText(IdcAddAllocSide), "BUY CVR");
        EXPECT_EQ(edit->GetDlgItemText(IdcAddAllocAccount), "B2");
        EXPECT_EQ(edit->GetDlgItemText(IdcAddAllocAdd), "Change");
        // The side list holds the positions' sides: SELL comes from the MSFT position.
        edit->GetDlgItemAs<CComboBox>(IdcAddAllocSide)->SelectString(-1, QStringLiteral("SELL"));
        edit->GetDlgItem(IdcAddAllocAccount)->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.ThenAnswer(asked, IDNO);
    script.ThenAnswer(asked, IDYES);
    dlg.DoModal();
    EXPECT_EQ(asked.size(), 2);
    // value() yields an empty text if no question was asked, so a failure shows as a mismatch and
    // not as an access past the end.
    EXPECT_EQ(asked.value(0), "Are you sure you want to delete all of the allocation entries?");
}

} // namespace
