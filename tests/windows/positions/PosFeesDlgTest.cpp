// The Position Summary's "Fees..." command and its dialogs: the table shown from the cache's fee
// values, a destination added, edited and deleted by keyboard with the add dialog's checks, the
// global values' checks, a fee file saved and loaded, and OK storing, recomputing and writing the
// fee file; Cancel changes nothing. Pictures in both languages.
#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platformgui/FileDialog.h"
#include "windows/positions/PosFeesDlg.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "tests/windows/positions/PosWindowTestUtil.h"

using namespace PosFeesIds;

namespace {

// Each test starts from the same fee store: one destination, ARCA, with a first rate of 0.0025, an
// equity commission of 1.5 of kind 1, and the SEC fee off. The store is the global cache's own,
// which outlives a test, so SetUp keeps the single values in m_saved and TearDown puts them back.
class PosFeesDlgTest : public PosMenuTest {
protected:
    void SetUp() override
    {
        PosMenuTest::SetUp();
        CFeeSettings& fees = Global().GetCache().m_fees;
        // The values have to be saved before the lines below overwrite them.
        CopyValues(fees, m_saved);
        fees.ClearCommRates();
        auto arca = std::make_unique<CPsFee>();
        arca->m_Name = QStringLiteral("ARCA");
        arca->m_Amount[0] = 0.0025;
        // std::move is just a cast here: the pointer is emptied inside the assignment, after its
        // m_Name has been read for the key.
        fees.m_commRates[arca->m_Name] = std::move(arca);
        fees.m_EquityComm = 1.5;
        fees.m_EquityCommKind = 1;
        fees.m_SecFee = false;
    }
    void TearDown() override
    {
        CFeeSettings& fees = Global().GetCache().m_fees;
        // CopyValues does not touch the rates, so destinations stored by an OK would stay in the
        // global cache without this call.
        fees.ClearCommRates();
        CopyValues(m_saved, fees);
        PosMenuTest::TearDown();
    }
    // The fee values without the rates.
    static void CopyValues(const CFeeSettings& from, CFeeSettings& to)
    {
        // Copied field by field because the rates must stay out. A further single value that a
        // test changes has to be added here, or it leaks into the tests that follow.
        to.m_SecFee = from.m_SecFee;
        to.m_SecRate = from.m_SecRate;
        to.m_EquityComm = from.m_EquityComm;
        to.m_EquityCommKind = from.m_EquityCommKind;
        to.m_FutureComm = from.m_FutureComm;
        to.m_OptionsComm = from.m_OptionsComm;
    }
    CFeeSettings m_saved; // the values before the test, without rates
    // Gives null when the open modal window is not the fee dialog, for instance when a step runs
    // out of turn.
    static CCommRatesDlg* Dlg(const Modal& m) { return dynamic_cast<CCommRatesDlg*>(m.wnd); }
    static QStringList Row(CCommRatesDlg* d, int item)
    {
        // Column 0 is the destination, columns 1 to 5 its five rates in the order of m_Amount.
        QStringList texts;
        for (int c = 0; c < 6; ++c)
            texts << d->List()->GetItemText(item, c);
        return texts;
    }
};

// The boxes and the add/edit dialog come up inside the step of the dialog that opens them: each is
// answered by the steps after it, in order.
TEST_F(PosFeesDlgTest, AddEditByKeyboardThenOkStoresAndWritesTheFeeFile)
{
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    QStringList boxes;
    // The steps are queued before RunFeesDialog because that call does not return until the dialog
    // has closed.
    ModalScript script;
    auto answer = [&](int result) { script.ThenAnswer(boxes, result); };
    script.Then([&](const Modal& m) {
        CCommRatesDlg* d = Dlg(m);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(m.widget->windowTitle(), "Fees*");
        ASSERT_EQ(d->List()->GetItemCount(), 1);
        EXPECT_EQ(Row(d, 0), (QStringList{"ARCA", "0.0025 /shr", "0 /shr", "0 /shr", "0 /shr", "0 /shr"}));
        EXPECT_FALSE(d->GetDlgItem(IdcPsfSecRate)->IsWindowEnabled()) << "the SEC fee is off";
        EXPECT_FALSE(d->GetDlgItem(IdcPsfEdit)->IsWindowEnabled()) << "no row selected";
        // Returns after the add dialog has closed, so the "Add Fees" step and its three boxes have
        // run by the time the rows are counted.
        d->SendMessage(WM_COMMAND, IdcPsfAdd, 0);
        ASSERT_EQ(d->List()->GetItemCount(), 2);
        // Typed as " nsdq ": the blanks are trimmed and the name is in upper case.
        // CPosFeeTable::CheckRate keeps the case of a name, so the upper case comes from the
        // dialog's side.
        EXPECT_EQ(Row(d, 1), (QStringList{"NSDQ", "0.003 /shr", "0 /shr", "0 /shr", "0 /shr", "0 /shr"}));
        // Edit ARCA: the destination is read-only and the billable charge's text selected.
        d->List()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_TRUE(d->GetDlgItem(IdcPsfEdit)->IsWindowEnabled());
        d->SendMessage(WM_COMMAND, IdcPsfEdit, 0);
        // The typed 0.004 replaced the selected 0.0025; without the selection the two texts would
        // run together.
        EXPECT_EQ(Row(d, 0)[1], "0.004 /shr");
        // A negative options commission is refused under "Fees".
        d->CheckDlgButton(IdcPsfSecFee, 1);
        d->GetDlgItem(IdcPsfOptionsComm)->SetWindowText(QStringLiteral("-1"));
        // Refused: the dialog stays open with its values, so the second Return below can succeed
        // once the commission is corrected.
        KeyTo(m.widget, Qt::Key_Return);
        d->GetDlgItem(IdcPsfOptionsComm)->SetWindowText(QStringLiteral("0.65"));
        d->GetDlgItem(IdcPsfSecRate)->SetWindowText(QStringLiteral("27.8"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    // "Add Fees": an empty destination, a listed one without a rate, then with one, then blanks
    // around a new one.
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), "Add Fees");
        // First refusal: nothing typed yet. The focus is still on the destination, which is why
        // ARCA can be typed next without moving it.
        KeyTo(m.widget, Qt::Key_Return);
        PosTypeText(m.widget, QStringLiteral("ARCA"));
        KeyTo(m.widget, Qt::Key_Return);
        PosTypeText(m.widget, QStringLiteral("0.003")); // the billable charge has the focus
        KeyTo(m.widget, Qt::Key_Return);
        // ARCA is already listed, so the third Return is refused as well and the focus goes back
        // to the destination. The rate of 0.003 stays in its box and is the one NSDQ gets.
        CWnd* focus = CWnd::FromWidgetOrAncestor(m.widget->focusWidget());
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetDlgCtrlID(), int(IdcPsaDestination));
        focus->SetWindowText(QString());
        PosTypeText(m.widget, QStringLiteral(" nsdq "));
        KeyTo(m.widget, Qt::Key_Return);
    });
    // These three answer the refusals inside "Add Fees": no destination, no rate, duplicate.
    answer(IDOK);
    answer(IDOK);
    answer(IDOK);
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), "Edit Fees");
        PosTypeText(m.widget, QStringLiteral("0.004"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    // Belongs to the options commission of -1 in the first step. It is queued last because that
    // Return comes after the edit dialog has closed: the queue follows the order in time, not the
    // order of the code.
    answer(IDOK);
    ASSERT_TRUE(w->RunFeesDialog());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(boxes, (QStringList{"Please enter a destination.", "Please enter one or more rates.",
                                  "Destination already has fees set up for it.", "Invalid options commission."}));
    const CFeeSettings& fees = Global().GetCache().m_fees;
    ASSERT_EQ(fees.m_commRates.size(), 2u);
    EXPECT_DOUBLE_EQ(fees.m_commRates.at(QStringLiteral("ARCA"))->m_Amount[0], 0.004);
    EXPECT_DOUBLE_EQ(fees.m_commRates.at(QStringLiteral("NSDQ"))->m_Amount[0], 0.003);
    EXPECT_TRUE(fees.m_SecFee);
    EXPECT_DOUBLE_EQ(fees.m_SecRate, 27.8);
    EXPECT_DOUBLE_EQ(fees.m_OptionsComm, 0.65);
    // Not edited in this test: the kind set in SetUp must survive being shown in the dialog and
    // read back from it.
    EXPECT_EQ(fees.m_EquityCommKind, 1);
    // A fresh table read from disk, so the checks below see the file and not what is still in
    // memory.
    CPosFeeTable written;
    ASSERT_TRUE(written.LoadFile(CBaseCache::FeesFile)) << "the fee file is written";
    EXPECT_TRUE(written.HasDestination(QStringLiteral("NSDQ")));
    EXPECT_DOUBLE_EQ(written.m_globals.m_OptionsComm, 0.65);
}

TEST_F(PosFeesDlgTest, CancelChangesNothingAndDeleteAllAsksFirst)
{
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    QStringList boxes;
    ModalScript script;
    script.Then([&](const Modal& m) {
        CCommRatesDlg* d = Dlg(m);
        ASSERT_NE(d, nullptr);
        // Answered No, so the row stays; the same command below is answered Yes and empties the
        // list.
        d->SendMessage(WM_COMMAND, IdcPsfDeleteAll, 0);
        EXPECT_EQ(d->List()->GetItemCount(), 1);
        d->SendMessage(WM_COMMAND, IdcPsfDeleteAll, 0);
        EXPECT_EQ(d->List()->GetItemCount(), 0);
        EXPECT_FALSE(d->GetDlgItem(IdcPsfDeleteAll)->IsWindowEnabled());
        KeyTo(m.widget, Qt::Key_Escape);
    });
    // The order matters: No goes to the first question, Yes to the second.
    for (int result : {IDNO, IDYES})
        script.ThenAnswer(boxes, result);
    EXPECT_FALSE(w->RunFeesDialog());
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], "Are you sure you want to delete all of the proprietary destinations?");
    EXPECT_EQ(Global().GetCache().m_fees.m_commRates.size(), 1u) << "Cancel leaves the table";
}

TEST_F(PosFeesDlgTest, SaveAndLoadGiveTheSameRowsAndValues)
{
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    const QString path = QDir::current().filePath(QStringLiteral("fees.txt"));
    QStringList boxes;
    ModalScript script;
    script.Then([&](const Modal& m) {
        CCommRatesDlg* d = Dlg(m);
        EXPECT_TRUE(d->SaveFeeFile(path));
        // Both the rows and the equity commission are spoiled after saving; otherwise a load that
        // did nothing would pass.
        d->m_table.m_rows.clear();
        d->FillFeeList();
        d->GetDlgItem(IdcPsfEquityComm)->SetWindowText(QStringLiteral("9"));
        EXPECT_TRUE(d->LoadFeeFile(path));
        EXPECT_EQ(Row(d, 0), (QStringList{"ARCA", "0.0025 /shr", "0 /shr", "0 /shr", "0 /shr", "0 /shr"}));
        EXPECT_EQ(d->GetDlgItem(IdcPsfEquityComm)->GetWindowText(), "1.500000"); // six decimals
        EXPECT_FALSE(d->LoadFeeFile(path + QStringLiteral(".missing")));
        EXPECT_EQ(d->List()->GetItemCount(), 1) << "a file that does not open changes nothing";
        // Leaves by Cancel, so the loaded values do not reach the cache.
        m.End(IDCANCEL);
    });
    // For the box of the missing file, which comes up inside the step above.
    script.ThenAnswer(boxes, IDOK);
    w->RunFeesDialog();
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Unable to open %1 for reading.").arg(path + QStringLiteral(".missing")));
}

#if ORVIX_PICTURES
TEST_F(PosFeesDlgTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    InEachLanguage([&](bool chinese, const QString& lang) {
        // One script for each language, since Done expects its steps to be used up.
        ModalScript script;
        script.Then([&](const Modal& m) {
            // Lets pending layout and paint events run before the picture is taken.
            PumpEvents(30);
            EXPECT_TRUE(m.widget->grab().save(dir + QStringLiteral("/posfees_%1.png").arg(lang)));
            // Stays here until the add dialog's step has taken its picture and cancelled; then
            // this dialog is ended too. One run gives both pictures.
            Dlg(m)->SendMessage(WM_COMMAND, IdcPsfAdd, 0);
            m.End(IDCANCEL);
        });
        script.Then([&](const Modal& m) {
            PumpEvents(30);
            EXPECT_TRUE(m.widget->grab().save(dir + QStringLiteral("/posfeeadd_%1.png").arg(lang)));
            m.End(IDCANCEL);
        });
        w->RunFeesDialog();
        EXPECT_TRUE(script.Done());
    });
}
#endif

} // namespace
