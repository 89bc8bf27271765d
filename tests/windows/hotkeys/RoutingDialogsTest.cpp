// The custom routing dialogs and the destination key editor: what they offer, their checks
// in order, and the table the opener gets back.
#include <QScopeGuard>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/WidgetKeys.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"
#include "windows/hotkeys/AddEditDestKeyDlg.h"
#include "windows/hotkeys/AddEditRouteDlg.h"
#include "windows/hotkeys/CustomRoutingDlg.h"

namespace {
// Drives the custom routing table, its Add/Edit Route dialog and the destination key editor over a
// main frame, with the global destination cache filled by SetUp. The tests call handlers such as
// OnAdd and OnOK directly. Steps for the modal dialogs and message boxes must be queued in script
// before the call that opens them, since that call does not return until they are answered. Row
// texts show the dialog's working state, while m_routes is what the opener gets back after OnOK.
class RoutingDialogsTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        auto& list = Global().GetCache().m_destProperties;
        list.clear();
        // The set is chosen so that filtering shows. Under 'E' the tests expect NSDQ, ARCA and
        // EDGX but neither "*" nor ALGO with its type 'A'; under 'O' they expect CBOE alone. NSDQ
        // stands before ARCA here, so the sorted lists expected below do not simply follow the
        // cache order.
        for (const auto& [code, inst, type] :
             {std::tuple{"*", 'E', 0}, std::tuple{"NSDQ", 'E', 0}, std::tuple{"ARCA", 'E', 0},
              std::tuple{"ALGO", 'E', int('A')}, std::tuple{"CBOE", 'O', 0}, std::tuple{"EDGX", 'E', 0}}) {
            auto item = std::make_unique<CPropDestItemEx>();
            item->m_Dest = QString::fromLatin1(code);
            item->m_Instrument = inst;
            item->m_Type = char(type);
            // release() gives up the unique_ptr's ownership, and the cache entry takes the raw
            // pointer together with the deleter that frees it.
            list.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
        }
    }
    void TearDown() override
    {
        // The cache is global, so these destinations would otherwise still be there for whatever
        // runs next. They go before the base class takes the frame down.
        Global().GetCache().m_destProperties.clear();
        MainFrameTest::TearDown();
    }
    static CComboBox* ComboOf(const Modal& m, int id) { return m.wnd->GetDlgItemAs<CComboBox>(id); }
    static QStringList Items(CComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->GetCount(); ++i)
            items << combo->GetLBText(i);
        return items;
    }
    // Answers the Add/Edit Route dialog with these texts; a refusal's box is recorded.
    void AnswerRoute(const QString& mmid, const QString& route, bool expectRefusal)
    {
        // Captured by copy, because the step runs when the dialog opens, after AnswerRoute has
        // returned.
        script.Then([=](const Modal& m) {
            // The maker is set as text and may be an id the list does not offer, such as "A". The
            // route is picked by exact match, so it has to be one of the offered entries in the
            // language shown.
            ComboOf(m, CAddEditRouteDlg::IdMaker)->SetWindowText(mmid);
            CComboBox* routes = ComboOf(m, CAddEditRouteDlg::IdRoute);
            routes->SetCurSel(routes->FindStringExact(-1, route));
            static_cast<CDialog*>(m.wnd)->OnOK();
            // A refused OK leaves the dialog open, so the step has to end it or the opening call
            // would not return.
            if (expectRefusal) m.End(IDCANCEL);
        });
        // The refusal box opens inside the OnOK above, as the second modal window, so its answer
        // is queued after the dialog's own step.
        if (expectRefusal) {
            script.ThenAnswer(boxes, IDOK);
        }
    }

    // Steps run in the order queued, one for each modal window that opens. Ran() gives the number
    // used.
    ModalScript script;
    // Collects the texts of the answered boxes over the whole test and is not cleared between
    // steps.
    QStringList boxes;
};

// One dialog goes through load, refusal, add, edit, delete and save. Each part relies on the rows
// left by the one before, so a step put in between shifts the row numbers used later.
TEST_F(RoutingDialogsTest, RoutingTableRoundTrip)
{
    CCustomRoutingDlg dlg(frame);
    // "C" has an empty route and gets no row: three entries give two rows, and "C" is also gone
    // from the table after OK.
    dlg.m_routes = {{QStringLiteral("Other OTC"), QStringLiteral("ARCA")},
                    {QStringLiteral("B"), QStringLiteral("NSDQ")},
                    {QStringLiteral("C"), QString()}};
    // Create fills the rows from m_routes, so the table has to be set first.
    ASSERT_TRUE(dlg.Create(CCustomRoutingDlg::TemplateId, frame));
    EXPECT_EQ(dlg.RowTexts(), (QStringList{"B=NSDQ", "Other OTC=ARCA"}));
    EXPECT_FALSE(dlg.HasOneSelected());
    dlg.OnDelete(); // nothing selected: nothing happens
    EXPECT_EQ(dlg.RowTexts().size(), 2);
    EXPECT_TRUE(dlg.HasMaker(QStringLiteral("B")));
    // Maker ids are compared with regard to case.
    EXPECT_FALSE(dlg.HasMaker(QStringLiteral("b")));

    // Adding a second route for "B" is refused, then a new one goes in at its sorted place.
    AnswerRoute(QStringLiteral("B"), QStringLiteral("EDGX"), true);
    // Opens the route dialog modally. After the refusal and cancel the row is still B=NSDQ, as the
    // next row check shows.
    dlg.OnAdd();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Selected Market Maker already has a custom route defined.")});
    AnswerRoute(QStringLiteral("A"), QStringLiteral("Default"), false);
    dlg.OnAdd();
    EXPECT_EQ(dlg.RowTexts(), (QStringList{"A=Default", "B=NSDQ", "Other OTC=ARCA"}));

    // Editing without changing the id passes although the row holds it.
    auto* list = dlg.GetDlgItemAs<CListCtrl>(CCustomRoutingDlg::IdList);
    // Row 1 is "B" now, because "A" was sorted in above it.
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(dlg.HasOneSelected());
    AnswerRoute(QStringLiteral("B"), QStringLiteral("ARCA"), false);
    dlg.OnEdit();
    EXPECT_EQ(dlg.RowTexts(), (QStringList{"A=Default", "B=ARCA", "Other OTC=ARCA"}));
    // The Delete key in the list acts like the button.
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    MSG key;
    // The message names the list's own window as its target, since the key counts as Delete when
    // it is meant for the list. 0x2E is the Windows virtual key code of that key.
    key.hwnd = list->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = 0x2E;
    // True means the key was used up here and is not passed on. Row 0, "A", is the one deleted.
    EXPECT_TRUE(dlg.PreTranslateMessage(&key));
    EXPECT_EQ(dlg.RowTexts(), (QStringList{"B=ARCA", "Other OTC=ARCA"}));
    dlg.OnOK();
    EXPECT_EQ(dlg.m_routes, (QMap<QString, QString>{{"B", "ARCA"}, {"Other OTC", "ARCA"}}));
    // Two steps for the refused add (dialog and box), one for adding "A" and one for the edit make
    // 4. Neither delete opened a box.
    EXPECT_EQ(script.Ran(), 4);
}

// The groups and "Default" are shown in the language shown and kept as their codes, so a table
// written in one language routes alike in another.
// The routing table's popup menu comes up on a right click on a row, and by the menu key, its
// Edit and Delete for the one selected row.
TEST_F(RoutingDialogsTest, ThePopupMenuComesUpOnARowByMouseAndKeyboard)
{
    CCustomRoutingDlg dlg(frame);
    dlg.m_routes = {{QStringLiteral("B"), QStringLiteral("NSDQ")}, {QStringLiteral("C"), QStringLiteral("ARCA")}};
    ASSERT_TRUE(dlg.Create(CCustomRoutingDlg::TemplateId, frame));
    // The window is shown because the test sends events at a row's position and moves the focus to
    // the list.
    dlg.ShowWindow(SW_SHOW);
    auto* list = dlg.GetDlgItemAs<CListCtrl>(CCustomRoutingDlg::IdList);
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Mouse events go to the viewport, the inner widget that draws the rows, and the row's centre
    // is used as a position in it. The keyboard event goes to the list widget itself.
    QWidget* rows = list->GetScrollArea()->viewport();
    const QPoint onRow = list->GetItemRect(0).center();
    for (const bool keyboard : {false, true}) {
        QStringList shown;
        // Registered anew in each round and before the event, because the menu opens while the
        // event is being sent.
        OnNextPopupMenu([&](QMenu* menu) {
            // A disabled command gets " (grey)" added, so the plain names expected below also
            // prove that Edit and Delete are enabled.
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) shown << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (grey)"));
            // Closing chooses no command, so both rows are still there for the second round.
            menu->close();
        });
        if (keyboard) {
            QApplication::setActiveWindow(dlg.GetWidget());
            list->GetWidget()->setFocus();
            // The position is the list's corner, not a row: by keyboard the menu has to go by the
            // selected row.
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), list->GetWidget()->mapToGlobal(QPoint(0, 0)));
            QApplication::sendEvent(list->GetWidget(), &key);
        } else {
            QContextMenuEvent click(QContextMenuEvent::Mouse, onRow, rows->mapToGlobal(onRow));
            QApplication::sendEvent(rows, &click);
        }
        EXPECT_EQ(shown, (QStringList{"Add...", "Edit...", "Delete"})) << keyboard;
    }
    // Its Delete, chosen by keyboard, deletes the selected row.
    OnNextPopupMenu([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String("Delete")) menu->setActiveAction(a);
        // Return triggers the active action, which is why Delete is made active first.
        KeyOnWidget(menu, Qt::Key_Return);
    });
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), list->GetWidget()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list->GetWidget(), &key);
    // Lets events posted by the command run before the rows are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.RowTexts(), QStringList{"C=ARCA"});
    dlg.DestroyWindow();
}

// Under the second test language, rows and combo boxes carry the translated words while HasMaker
// and the saved table use the codes. The test goes in with both forms and expects codes alone to
// come out.
TEST_F(RoutingDialogsTest, GroupsAndDefaultAreShownInTheLanguageAndKeptAsCodes)
{
    // Set up before the switch, so English returns even when an ASSERT leaves the test early. The
    // guard needs its name: an unnamed one would run at once.
    const auto english = qScopeGuard([] { LoadTestLanguage(false); });
    ASSERT_TRUE(LoadTestLanguage(true));
    // Loaded after the switch, as LoadResString answers in the current language.
    const QString listed = LoadResString(HotkeysIds::IDS_OES_OTHER_LISTED);
    const QString otc = LoadResString(HotkeysIds::IDS_OES_OTHER_OTC);
    const QString byDefault = LoadResString(HotkeysIds::IDS_OES_DEFAULT);
    ASSERT_EQ(listed, QStringLiteral("其他上市"));
    ASSERT_EQ(byDefault, QStringLiteral("默认"));
    CCustomRoutingDlg dlg(frame);
    // "Other OTC" by its code, "B" routed by default with a shown word an older session kept.
    dlg.m_routes = {{QStringLiteral("Other OTC"), QStringLiteral("ARCA")}, {QStringLiteral("B"), byDefault}};
    ASSERT_TRUE(dlg.Create(CCustomRoutingDlg::TemplateId, frame));
    EXPECT_EQ(dlg.RowTexts(), (QStringList{QStringLiteral("B=") + byDefault, otc + QStringLiteral("=ARCA")}));
    // The row shows the translated group, yet it is found by its code.
    EXPECT_TRUE(dlg.HasMaker(QStringLiteral("Other OTC")));
    // The group chosen from the list, routed by default.
    AnswerRoute(listed, byDefault, false);
    dlg.OnAdd();
    // Its code typed is the same maker.
    AnswerRoute(QStringLiteral("Other Listed"), QStringLiteral("NSDQ"), true);
    // Refused because the row added just before under the translated word holds this same maker.
    // The differing route plays no part.
    dlg.OnAdd();
    EXPECT_EQ(boxes.size(), 1);
    dlg.OnOK();
    // The translated default kept for "B" and the group picked by its shown word are both saved as
    // codes.
    EXPECT_EQ(dlg.m_routes, (QMap<QString, QString>{
                                {"B", "Default"}, {"Other Listed", "Default"}, {"Other OTC", "ARCA"}}));
}

TEST_F(RoutingDialogsTest, PrefillReplacesEveryRoute)
{
    CCustomRoutingDlg dlg(frame);
    // A group row that prefill does not produce, so its absence below proves replacement and not
    // merging.
    dlg.m_routes = {{QStringLiteral("Other Listed"), QStringLiteral("ARCA")}};
    ASSERT_TRUE(dlg.Create(CCustomRoutingDlg::TemplateId, frame));
    dlg.OnPrefill();
    // Each destination is routed to itself. The instrument was not set here, and the equity
    // destinations come out.
    EXPECT_EQ(dlg.RowTexts(), (QStringList{"ARCA=ARCA", "EDGX=EDGX", "NSDQ=NSDQ"}));
    // For options the one destination is CBOE, and the three equity rows just filled in are gone.
    dlg.m_cInstrument = 'O';
    dlg.OnPrefill();
    EXPECT_EQ(dlg.RowTexts(), (QStringList{"CBOE=CBOE"}));
    // Nothing reaches the table before OK.
    EXPECT_EQ(dlg.m_routes.size(), 1);
}

TEST_F(RoutingDialogsTest, RouteDialogOffersAndChecks)
{
    CCustomRoutingDlg routing(frame);
    ASSERT_TRUE(routing.Create(CCustomRoutingDlg::TemplateId, frame));
    CAddEditRouteDlg dlg(&routing, frame);
    dlg.m_bAdding = false;
    dlg.m_strMMID = QStringLiteral("Other OTC");
    dlg.m_strRoute = QStringLiteral("Default");
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.wnd->GetWindowText(), QStringLiteral("Edit Route"));
        // Makers are the equity destinations and the two groups. Routes have no groups but end
        // with "Default", which stays last and is not sorted in.
        EXPECT_EQ(Items(ComboOf(m, CAddEditRouteDlg::IdMaker)),
                  (QStringList{"ARCA", "EDGX", "NSDQ", "Other Listed", "Other OTC"}));
        EXPECT_EQ(Items(ComboOf(m, CAddEditRouteDlg::IdRoute)), (QStringList{"ARCA", "EDGX", "NSDQ", "Default"}));
        EXPECT_EQ(m.wnd->GetDlgItemText(CAddEditRouteDlg::IdRoute), QStringLiteral("Default"));
        // A refused OK keeps the dialog open, so one step can try both faults. The id is emptied
        // while the route is still valid, then put back before the route is cleared, so each box
        // has a single cause.
        ComboOf(m, CAddEditRouteDlg::IdMaker)->SetWindowText(QString());
        static_cast<CDialog*>(m.wnd)->OnOK(); // no id
        ComboOf(m, CAddEditRouteDlg::IdMaker)->SetWindowText(QStringLiteral("Other OTC"));
        ComboOf(m, CAddEditRouteDlg::IdRoute)->SetCurSel(-1);
        static_cast<CDialog*>(m.wnd)->OnOK(); // no route
        static_cast<CDialog*>(m.wnd)->EndDialog(IDCANCEL);
    });
    // Both boxes open while the step above is still running; their answers follow it in the queue.
    for (int i = 0; i < 2; ++i)
        script.ThenAnswer(boxes, IDOK);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes, (QStringList{"Please select a Market Maker.", "Please select a Route."}));
}

TEST_F(RoutingDialogsTest, DestinationKeyChecksInOrder)
{
    // keyTaken and destKeyed are what the two callbacks answer. In the third case both are true
    // and the key's message is expected, which fixes the order of the checks.
    const struct {
        const char* key;
        const char* dest;
        bool keyTaken;
        bool destKeyed;
        const char* message; // empty: accepted
    } cases[] = {
        {"", "ARCA", false, false, "Please select a key."},
        {"A", "", false, false, "Please select a destination."},
        {"A", "ARCA", true, true, "Selected key is already assigned to a destination."},
        {"A", "ARCA", false, true, "Selected destination already has a key assigned to it."},
        {"Z", "EDGX", false, false, ""},
    };
    for (const auto& c : cases) {
        CAddEditDestKeyDlg dlg(frame);
        dlg.m_bAdding = false;
        dlg.m_strKey = QStringLiteral("D");
        dlg.m_strDestination = QStringLiteral("NSDQ");
        QStringList asked;
        // Notes each question as it is asked, with '+' for adding and '-' for editing. m_bAdding
        // is false here, so "Z" is noted as "key Z-".
        dlg.m_keyInList = [&](const QString& key, bool adding) {
            asked << QStringLiteral("key ") + key + (adding ? u'+' : u'-');
            return c.keyTaken;
        };
        dlg.m_destinationInList = [&](const QString& dest, bool) {
            asked << QStringLiteral("dest ") + dest;
            return c.destKeyed;
        };
        QString box;
        script.Then([&](const Modal& m) {
            EXPECT_EQ(m.wnd->GetWindowText(), QStringLiteral("Edit Destination Key"));
            CComboBox* keys = ComboOf(m, CAddEditDestKeyDlg::IdKey);
            CComboBox* dests = ComboOf(m, CAddEditDestKeyDlg::IdDestination);
            // 19 is the number of letters in the string at the end of this test; the two have to
            // change together.
            EXPECT_EQ(keys->GetCount(), 19);
            EXPECT_EQ(keys->GetLBText(keys->GetCurSel()), QStringLiteral("D"));
            EXPECT_EQ(Items(dests), (QStringList{"ARCA", "EDGX", "NSDQ"}));
            EXPECT_EQ(dests->GetLBText(dests->GetCurSel()), QStringLiteral("NSDQ"));
            keys->SetCurSel(keys->FindStringExact(-1, QString::fromLatin1(c.key)));
            dests->SetCurSel(dests->FindStringExact(-1, QString::fromLatin1(c.dest)));
            // Empty text in a case means no selection. It is set outright and not left to the
            // result of searching for an empty string.
            if (!*c.key) keys->SetCurSel(-1);
            if (!*c.dest) dests->SetCurSel(-1);
            static_cast<CDialog*>(m.wnd)->OnOK();
            if (*c.message) m.End(IDCANCEL);
        });
        if (*c.message)
            script.ThenAnswer(box, IDOK);
        const auto result = dlg.DoModal();
        // Holds for the accepted case too: no box opens, box stays empty and so equals the empty
        // message.
        EXPECT_EQ(box, QString::fromLatin1(c.message)) << c.key << "/" << c.dest;
        if (!*c.message) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dlg.m_strKey, QStringLiteral("Z"));
            EXPECT_EQ(dlg.m_strDestination, QStringLiteral("EDGX"));
            // The key is asked about before the destination, once each.
            EXPECT_EQ(asked, (QStringList{"key Z-", "dest EDGX"}));
        }
    }
    // The letters B, C, H, K, M, S and T are not offered, which leaves 26 - 7 = 19.
    EXPECT_EQ(CAddEditDestKeyDlg::OfferedKeys().join(QString()), QStringLiteral("ADEFGIJLNOPQRUVWXYZ"));
}

} // namespace
