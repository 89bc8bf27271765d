// Pictures of the allocation dialogs in English and Chinese at their real size, to look at:
// written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
#include "controls/AllocTemplateDlg.h"
#include "controls/NewAllocationDlg.h"
#include "tests/controls/AllocationTestUtil.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/ModalLoop.h"
#include "protocol/texts/OrderTexts.h"

using namespace AllocationIds;

namespace {

// Each test here runs once per language, and Lang() puts the language into the file name so that
// the two runs do not overwrite each other's pictures.
class AllocationPictures : public MainFramePictures {
protected:
    // Pumps events first so that pending layout and painting are done before the picture is taken;
    // a dialog grabbed straight after its controls change could still show the old state.
    void Save(QWidget* widget, const QString& name)
    {
        PumpEvents(30);
        SavePicture(widget, name + QLatin1Char('-') + Lang());
    }
};

TEST_P(AllocationPictures, EveryDialog)
{
    // Declared before the dialog, so it is destroyed after it: the dialog is given plain pointers
    // into this object.
    AllocTestTrades trades;
    trades.Add("DEMO1", "IBM", 'B', 300, 131.25, "ARCA")->m_CoverQty = 200;
    trades.Add("DEMO1", "IBM", 'B', 100, 131.40, "NSDQ");
    trades.Add("DEMO1", "MSFT", 'S', 500, 402.10, "ARCA");

    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(trades.All());
    // The steps are queued before DoModal, and each dialog that opens takes the next one. Their
    // order must therefore be the order in which the dialogs open, including those opened from
    // within a step.
    ModalScript script;
    script.Then([&](const Modal& m) {
        dlg.AddAllocation({.sideText = GetSideText(u'B'),
                           .sym = "IBM",
                           .acct = "DEMO2",
                           .qty = 100,
                           .price = 131.36,
                           .dest = "ARCA"});
        dlg.AddAllocation({.sideText = GetSideText(u'B'),
                           .sym = "IBM",
                           .acct = "DEMO3",
                           .qty = 100,
                           .price = 131.36,
                           .dest = "ARCA",
                           .useSchedule = false,
                           .rate = 0.005,
                           .typeText = Allocation::CommTypeText('C', false),
                           .solicited = true});
        dlg.AddAllocation({.sideText = GetSideText(u'S'),
                           .sym = "MSFT",
                           .acct = "DEMO2",
                           .qty = 500,
                           .price = 402.1,
                           .dest = "ARCA"});
        dlg.UpdateDialogControls();
        Save(m.widget, QStringLiteral("allocate"));
        // Edit works on the selected line, so the row at index 1 is selected before the command is
        // sent.
        dlg.GetDlgItemAs<CListCtrl>(IdcAllocNewList)->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        // Each of these commands opens a modal dialog and returns only when a later step has ended
        // it, so the four dialogs follow one another while this first step is still running.
        dlg.SendMessage(WM_COMMAND, IdcAllocEdit);
        dlg.SendMessage(WM_COMMAND, IdcAllocSettings);
        dlg.SendMessage(WM_COMMAND, IdcAllocEditTemplate);
        dlg.SendMessage(WM_COMMAND, IdcAllocLoadTemplate);
        m.End(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        Save(m.widget, QStringLiteral("allocation-line"));
        m.End(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        Save(m.widget, QStringLiteral("allocation-settings"));
        m.End(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        auto* editor = dynamic_cast<CAllocTemplateDlg*>(m.wnd);
        ASSERT_NE(editor, nullptr);
        // One row keeps the default texts and the other sets its own rate, type and solicited
        // flag, so both kinds show in one picture. The quantities 60 and 40 add up to 100.
        CAllocRow a;
        a.m_acct = QStringLiteral("DEMO2");
        a.m_qty = 60;
        a.m_boAcct = Allocation::DefaultText();
        a.m_commName = Allocation::DefaultText();
        editor->AddRow(a, true);
        CAllocRow b;
        b.m_acct = QStringLiteral("<SAME>");
        b.m_qty = 40;
        b.m_boAcct = QStringLiteral("BO17");
        b.m_rate = 0.01;
        b.m_typeText = Allocation::CommTypeText('D', false);
        b.m_solicited = true;
        editor->AddRow(b, false);
        editor->UpdateDialogControls();
        Save(m.widget, QStringLiteral("allocation-template"));
        // Opens the entry editor on top of the template dialog, which is why the entry step is
        // queued before the one for loading a template.
        editor->SendMessage(WM_COMMAND, IdcAtAdd);
        m.End(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        Save(m.widget, QStringLiteral("allocation-template-entry"));
        m.End(IDCANCEL);
    });
    script.Then([&](const Modal& m) {
        m.wnd->SetDlgItemText(IdcLatFileName, QStringLiteral("halves.txt"));
        Save(m.widget, QStringLiteral("allocation-load-template"));
        m.End(IDCANCEL);
    });
    dlg.DoModal();
    // Fails when a command opened no dialog and its step was left over; the missing picture would
    // otherwise go unnoticed.
    EXPECT_TRUE(script.Done());
}

// Bool() gives false and true, one run for each language.
INSTANTIATE_TEST_SUITE_P(Languages, AllocationPictures, testing::Bool(), LanguageCase);

} // namespace
