// The broker code dialogs: the list sorted by name, Add replacing every row of its pair, OK writing
// the file and the cache's map (the later of two rows of a pair wins) while Cancel changes nothing;
// the entry editor's refusals in order with the focus on the field to mend, the question when an
// added pair exists; the lookup listing only exchange "BR" and asking for a selection.
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "controls/BrokerCodeDlgs.h"
#include "controls/BrokerCodeIds.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/ListCtrl.h"

using namespace BrokerCodeIds;

namespace {

class BrokerCodeDlgsTest : public MenuWindowsTest {
protected:
    // Reads the rows back from disk rather than from a dialog, so a test sees what was really
    // written.
    static std::vector<CBrokerCodeRow> FileRows()
    {
        std::vector<CBrokerCodeRow> rows;
        BrokerCodes::ReadFile(CBaseCache::BrokerCodesFile, rows);
        return rows;
    }
    // Keeps the row order, so comparing the result with a list checks the sorting as well as the
    // content.
    static QStringList Names(const std::vector<CBrokerCodeRow>& rows)
    {
        QStringList out;
        for (const CBrokerCodeRow& r : rows)
            out << r.m_name;
        return out;
    }
};

TEST_F(BrokerCodeDlgsTest, AddReplacesThePairAndOkWritesFileAndMap)
{
    // The names are out of order and the pair BR and 8 occurs twice, so both the sorting and the
    // replacing of several rows can be seen.
    ASSERT_TRUE(
        BrokerCodes::WriteFile(CBaseCache::BrokerCodesFile,
                               {{"N", "1", "Zeta"}, {"BR", "8", "Beta"}, {"BR", "8", "Alpha"}, {"BR", "9", "Lower"}}));
    // Starts from an empty map: if it is still empty after Cancel, the dialog did not fill it.
    Global().GetCache().m_brokerCodes.clear();
    // Cancel after an Add: nothing written, the map untouched.
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* list = dynamic_cast<CBrokerCodeListDlg*>(m.wnd);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Names(list->Rows()), (QStringList{"Alpha", "Beta", "Lower", "Zeta"}));
        // Stands in for the modal entry editor: it fills the row as a user would and answers OK,
        // so no second dialog needs a step in the script.
        list->m_runEditor = [](bool add, CBrokerCodeRow& row) {
            EXPECT_TRUE(add);
            row = {"BR", "8", "Gamma"};
            return qintptr(IDOK);
        };
        list->OnAdd();
        // Alpha and Beta both hold the pair BR and 8, so adding Gamma removes two rows and puts in
        // one: four rows become three.
        EXPECT_EQ(Names(list->Rows()), (QStringList{"Gamma", "Lower", "Zeta"}));
        m.End(IDCANCEL);
    });
    CBrokerCodeListDlg::Run(frame);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(FileRows().size(), 4u);
    EXPECT_TRUE(Global().GetCache().m_brokerCodes.empty());

    // The same with OK, then an Edit to another row's pair: both rows written, the later one named.
    script.Then([&](const Modal& m) {
        auto* list = static_cast<CBrokerCodeListDlg*>(m.wnd);
        list->m_runEditor = [](bool add, CBrokerCodeRow& row) {
            row = add ? CBrokerCodeRow{"BR", "8", "Gamma"} : CBrokerCodeRow{"BR", "9", "Omega"};
            return qintptr(IDOK);
        };
        list->OnAdd();
        // OnEdit takes the selected row; after the Add and the sorting, Gamma is at index 0.
        list->List()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); // Gamma
        list->OnEdit();
        // Unlike Add, Edit leaves the other row of the same pair in place, so Lower and Omega both
        // stay.
        EXPECT_EQ(Names(list->Rows()), (QStringList{"Lower", "Omega", "Zeta"}));
        list->SendMessage(WM_COMMAND, IDOK, 0);
    });
    CBrokerCodeListDlg::Run(frame);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Names(FileRows()), (QStringList{"Lower", "Omega", "Zeta"}));
    const auto& map = Global().GetCache().m_brokerCodes;
    // Three rows give two entries because the key is made of exchange and code: Lower and Omega
    // share BR_9, and Omega, the later row, overwrites Lower.
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(QStringLiteral("BR_9")), QStringLiteral("Omega"));
    EXPECT_EQ(map.at(QStringLiteral("N_1")), QStringLiteral("Zeta"));
}

TEST_F(BrokerCodeDlgsTest, EditorRefusesInOrderAndAsksForAnExistingPair)
{
    // The message texts are compared word for word in English below, so the language is set first.
    ASSERT_TRUE(LoadTestLanguage(false));
    ASSERT_TRUE(BrokerCodes::WriteFile(CBaseCache::BrokerCodesFile, {{"BR", "8", "Alpha"}}));
    // The editor looks for an existing pair in this list's rows, so the list is created without a
    // modal loop and stays open behind the editor.
    CBrokerCodeListDlg list(frame);
    ASSERT_TRUE(list.Create(IddBrokerCodeList, frame));
    ASSERT_EQ(list.Rows().size(), 1u);
    // One refused input: the three fields, the message expected and the control that must have the
    // focus afterwards.
    struct Case {
        const char *exch, *code, *name, *text;
        UINT focus;
    } cases[] = {
        {"", "", "", "Please enter a broker name.", IdcBcName},
        {"", "1", "N", "Please enter an exchange code", IdcBcExch},
        {"BR", "", "N", "Please enter a broker code.", IdcBcCode},
        {"B,R", "1", "N", "An exchange code cannot contain a comma.", IdcBcExch},
        {"BR", "1,2", "N", "A broker code cannot contain a comma.", IdcBcCode},
    };
    QStringList boxes;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CBrokerCodeDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetWindowText(), QStringLiteral("Add Broker"));
        // Every OnOK in this loop opens a message box that is answered by a step queued further
        // down. The first case leaves all three fields empty and expects the name message, which
        // shows that the name is checked before the other two.
        for (const Case& c : cases) {
            dlg->SetDlgItemText(int(IdcBcExch), QString::fromUtf8(c.exch));
            dlg->SetDlgItemText(int(IdcBcCode), QString::fromUtf8(c.code));
            dlg->SetDlgItemText(int(IdcBcName), QString::fromUtf8(c.name));
            dlg->OnOK();
            EXPECT_TRUE(m.widget->isVisible()) << c.text;
            // The focus may be on an inner widget of the control, so the search goes up to the
            // window that carries the control's id.
            EXPECT_EQ(CWnd::FromWidgetOrAncestor(m.widget->focusWidget())->GetDlgCtrlID(), int(c.focus)) << c.text;
        }
        dlg->SetDlgItemText(int(IdcBcExch), QStringLiteral("BR"));
        // 51 characters, one more than the 50 the message allows.
        dlg->SetDlgItemText(int(IdcBcCode), QString(51, u'7'));
        dlg->OnOK(); // over the bound
        dlg->SetDlgItemText(int(IdcBcCode), QStringLiteral("8"));
        dlg->OnOK(); // the pair exists: No keeps the editor
        EXPECT_TRUE(m.widget->isVisible());
        dlg->OnOK(); // Yes
    });
    // Six answers, one for each of the five cases and one for the code that is too long. The No
    // and the Yes must come after them, since the boxes take the steps in the order they open.
    for (size_t i = 0; i < std::size(cases) + 1; ++i)
        script.ThenAnswer(boxes, IDOK);
    script.ThenAnswer(boxes, IDNO);
    script.ThenAnswer(boxes, IDYES);
    CBrokerCodeDlg dlg(true, &list, frame);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    // Five cases, the length message and the question asked twice make eight boxes.
    ASSERT_EQ(boxes.size(), qsizetype(std::size(cases)) + 3);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(boxes[qsizetype(i)], QString::fromUtf8(cases[i].text));
    EXPECT_TRUE(boxes[qsizetype(std::size(cases))].contains(QStringLiteral("at most 50")));
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("A broker having Exchange Code BR and Broker Code 8")));
    // The name N was typed in the last case of the loop and not changed since; only exchange and
    // code were set anew.
    EXPECT_EQ(dlg.m_row, (CBrokerCodeRow{"BR", "8", "N"}));
    // No modal loop ends this window, so the test destroys it itself.
    list.DestroyWindow();
}

TEST_F(BrokerCodeDlgsTest, LookupListsOnlyExchangeBrAndAsksForASelection)
{
    ASSERT_TRUE(LoadTestLanguage(false));
    // The exchange is compared with its case: the row with the small letters br must be left out
    // just like the one for N.
    ASSERT_TRUE(BrokerCodes::WriteFile(
        CBaseCache::BrokerCodesFile,
        {{"BR", "27", "Beta"}, {"br", "9", "Small"}, {"N", "1", "Other"}, {"BR", "8", "Alpha"}}));
    QString box;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CBrokerCodeLookupDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(Names(dlg->Rows()), (QStringList{"Alpha", "Beta"}));
        dlg->OnOK(); // nothing chosen
        EXPECT_TRUE(m.widget->isVisible());
        auto* list = dlg->GetDlgItemAs<CListCtrl>(int(IdcBcList));
        // Sorted by name, index 1 is Beta, so the code read at the end must be 27.
        list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        dlg->OnOK();
    });
    // Queued after the dialog's own step because the box opens while that step is still running.
    script.ThenAnswer(box, IDOK);
    CBrokerCodeLookupDlg dlg(frame);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(box, QStringLiteral("Please select a broker code."));
    EXPECT_EQ(dlg.Code(), QStringLiteral("27"));
}

} // namespace
