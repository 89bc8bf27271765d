// The order hot-key editor of the Hot Keys page: adding (the dialog stays open for the next
// key) and editing through the page, the checks of OK and their messages, the row fields made
// from the controls, the lists the station allows, the enabling and labels that follow the
// choices, the keyboard alone, and pictures in both languages.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <QLocale>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/ScopedLocale.h"
#include "common/SharedPictures.h"
#include "controls/PriceSpinCombo.h"
#include "common/TestWait.h"
#include "common/AppTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/HotKeyCtrl.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Static.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/hotkeys/AddEditHotkeyDlg.h"
#include "windows/hotkeys/HotkeysFamily.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/HotkeysPage.h"

using namespace HotkeysIds;

namespace {

// The id of the dialog's control that holds the focus: within a price spin combo, the spin combo's.
int HotkeyEditorControlId(CWnd* focus)
{
    // Climbs from the focused window through its parents and ends after the first top-level one. A
    // price spin combo on the way answers with its own id, because the focus then sits in a window
    // inside it whose id would say nothing about the dialog's control. Otherwise the focused
    // window's own id is given, and 0 when nothing has the focus.
    for (CWnd* w = focus; w; w = w->IsTopLevel() ? nullptr : w->GetParent())
        if (dynamic_cast<CPriceSpinCombo*>(w)) return w->GetDlgCtrlID();
    return focus ? focus->GetDlgCtrlID() : 0;
}

// The first feature word of a station with everything the tests need switched on.
// ListsFollowTheStation sets this word and the next to 0 and expects the matching entries and
// controls to go.
constexpr quint32 kStationWord0 = (1u << 8) | (1u << 15) | (1u << 16) | (1u << 17) | (1u << 25);
// The same bit number as one in the word above, but it belongs to the second feature word, so the
// two constants can't be merged or swapped.
constexpr quint32 kCurrencyBit = 1u << 15;

// Runs the page and its editor against the real global station settings, login flags and caches.
// SetUp saves the flags it overwrites and TearDown puts them back; the destination and account
// caches are simply emptied, so a test must not count on what they held before.
class HotkeyEditorTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        // The base goes first: the folder, the settings and the frame used below come from it.
        MainFrameTest::SetUp();
        settings.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        settings.m_HotKeysEnable = true;
        CGlobal& g = Global();
        // The copy's length comes from the station's array, so m_features must have at least as
        // many words. The old values have to be taken before the assignments below change them.
        std::copy(std::begin(g.m_stationCfg.m_features), std::end(g.m_stationCfg.m_features), m_features);
        m_region = g.m_stationCfg.m_regionFlags;
        m_liteMode = g.m_stationCfg.m_liteMode;
        m_loginFlags = g.m_loginReplyFlags;
        g.m_stationCfg.m_features[0] = kStationWord0; // stops, algo, trailing, swipe, repeat
        g.m_stationCfg.m_features[1] = kCurrencyBit;
        g.m_stationCfg.m_regionFlags = 0x8; // MTL and CLO
        g.m_loginReplyFlags = 1;
        CBaseCache& cache = g.GetCache();
        cache.m_destProperties.clear();
        // The entries are chosen to exercise the destination list. ARCA stands twice but must be
        // offered once, "*" must not be offered at all, and type 'A' marks an algorithmic
        // destination: CITADEL is shown as "CITADEL*", while OTHERALGO, which has no strategies,
        // is left out. They are out of alphabetical order because the list is expected sorted.
        for (const auto& [dest, type] : {std::pair{"EDGX", 'X'}, {"ARCA", 'X'}, {"CITADEL", 'A'}, {"OTHERALGO", 'A'},
                                         {"*", 'X'}, {"ARCA", 'X'}}) {
            auto item = MakeOwned<CPropDestItemEx>();
            item->m_Dest = QString::fromLatin1(dest);
            item->m_Instrument = 'E';
            item->m_Type = type;
            cache.m_destProperties.push_back(std::move(item));
        }
        cache.m_accounts.clear();
        // Put in against the alphabet, since the account list is expected to show ACC1 before
        // ZED1.
        for (const char* name : {"ZED1", "ACC1"})
            cache.m_accounts[QString::fromLatin1(name)] = std::make_unique<CAcctItem>();
        // The one order key each test starts with. Its fields differ from what a new key gets
        // (quantity 100 and not "Default", repeat 3 and not 1), so an editor that failed to load
        // the row would show it. Many tests find it by F1, and the duplicate checks use both its
        // key and its name "Buyer".
        CHotKeyRow buyer;
        buyer.NewFormat = true;
        buyer.CommandId = 11000;
        buyer.Type = CHotKeyRow::TypeOrder;
        buyer.Action = 1;
        buyer.VirtualKey = VK_F1;
        buyer.Quantity = 100;
        buyer.Price = QStringLiteral("(Ask)");
        buyer.PriceOffset = 0.02;
        buyer.Destination = QStringLiteral("ARCA");
        buyer.Account = QStringLiteral("ACC1");
        buyer.Tif = QStringLiteral("IOC");
        buyer.Currency = QStringLiteral("CAD");
        buyer.Preference = QStringLiteral("MMID");
        buyer.Name = QStringLiteral("Buyer");
        buyer.Mode = 1;
        buyer.RepeatCount = 3;
        buyer.DisplayQty = 40;
        buyer.PriceInc = 0.05;
        // The file has to be written before the page loads, because the F1 row the tests look up
        // comes from it.
        ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {QStringLiteral("Converted")}, {buyer}));
        RegisterHotkeysEditors();
        page = std::make_unique<CHotkeysPage>();
        page->LoadFrom(settings);
        ASSERT_TRUE(page->Create(CHotkeysPage::TemplateId, frame));
    }
    void TearDown() override
    {
        // The editor was built with a reference to the page, so it is destroyed before the page.
        // Both are tested for null because a failed assertion can end SetUp before they exist, and
        // the tests often destroy the editor themselves.
        if (dlg) dlg->DestroyWindow();
        dlg.reset();
        if (page) page->DestroyWindow();
        page.reset();
        // Undoes RegisterHotkeysEditors, so that no later test finds the editors of this one
        // registered.
        CHotkeysPage::Editors() = {};
        CGlobal& g = Global();
        std::copy(std::begin(m_features), std::end(m_features), g.m_stationCfg.m_features);
        g.m_stationCfg.m_regionFlags = m_region;
        g.m_stationCfg.m_liteMode = m_liteMode;
        g.m_loginReplyFlags = m_loginFlags;
        g.GetCache().m_destProperties.clear();
        g.GetCache().m_accounts.clear();
        MainFrameTest::TearDown();
    }

    // A modeless add-mode editor on the page, its values set by the test before OnOK.
    void OpenAdding()
    {
        dlg = std::make_unique<CAddEditHotkeyDlg>(nullptr, *page, frame);
        // Set before Create, so that the dialog already knows its mode while its window is being
        // built. The null row given to the constructor belongs to the same mode: there is no row
        // to edit yet.
        dlg->m_bAdding = true;
        ASSERT_TRUE(dlg->Create(CAddEditHotkeyDlg::TemplateId, frame));
    }
    // The combo at that id; a price spin combo's own combo.
    static CComboBox* Combo(CWnd* w, int id)
    {
        // ComboAt answers null for an id that isn't a price spin combo, and the plain lookup then
        // serves the ordinary combos. This lets Choose and Entries take the id of either kind.
        if (CComboBox* price = CPriceSpinCombo::ComboAt(w, id)) return price;
        return w->GetDlgItemAs<CComboBox>(id);
    }
    static QStringList Entries(CWnd* w, int id)
    {
        QStringList out;
        for (int i = 0; i < Combo(w, id)->GetCount(); ++i)
            out << Combo(w, id)->GetLBText(i);
        return out;
    }
    // A list choice as the user makes it, or typed text for an editable combo without the entry.
    static void Choose(CWnd* w, int id, const QString& text)
    {
        CComboBox* combo = Combo(w, id);
        const int at = combo->FindStringExact(-1, text);
        // The second comparison accepts only an entry spelled exactly as asked, whatever the
        // search is content with. Anything else goes in as typed text.
        if (at >= 0 && combo->GetLBText(at) == text) {
            combo->SetCurSel(at);
            // Setting the selection from code doesn't notify the parent as a user's pick does, so
            // the message is sent by hand. Without it the dialog would not refill the dependent
            // lists or change its labels.
            w->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
        } else {
            // The selection is dropped first, so that the combo holds the text alone and no entry
            // chosen earlier.
            combo->SetCurSel(-1);
            combo->SetWindowText(text);
            // A price spin combo tells a change of its text as EN_CHANGE.
            const UINT code = w->GetDlgItemAs<CPriceSpinCombo>(id) ? EN_CHANGE : CBN_EDITCHANGE;
            w->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), LPARAM(combo->GetSafeHwnd()));
        }
        // Makes the dialog do its idle work at once. The tests read the enabled state of controls
        // directly after a choice, and no message loop needs to run in between.
        w->SendMessage(WM_KICKIDLE, 0, 0);
    }
    static void SetKey(CWnd* w, int key, int modifiers = 0)
    {
        w->GetDlgItemAs<CHotKeyCtrl>(IdcHkKey)->SetHotKey(quint16(key), quint16(modifiers));
    }
    static bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled(); }
    // The mnemonic's prefix is stripped, so expected labels can be written as they are read on
    // screen.
    static QString Label(CWnd* w, int id) { return CStatic::StripPrefix(w->GetDlgItemText(id)); }
    static void Ok(CWnd* w) { w->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    // Finds the first row with that key and ignores its modifiers: VK_F6 finds the Shift + F6 row.
    // Tests therefore don't use one key with two sets of modifiers. The pointer leads to the
    // page's own row and must not be used after that row is deleted.
    const CHotKeyRow* RowWithKey(int key) const
    {
        for (const CHotKeyRow* r : page->Rows())
            if (r->VirtualKey == key) return r;
        return nullptr;
    }
    // The position of the first row with that key, or -1. The tests use it for the page's rows and
    // the list's items alike. Adding a row can move the others because the list is sorted, so it
    // is looked up afresh each time and not kept.
    int ItemWithKey(int key) const
    {
        for (int i = 0; i < page->GetRowCount(); ++i)
            if (page->GetRow(i)->VirtualKey == key) return i;
        return -1;
    }
    CListCtrl* List() { return page->GetDlgItemAs<CListCtrl>(IdcHkList); }
    // A script step for a message box: it notes the text in boxes, then closes the box with OK. A
    // test queues it after the step of the editor that raises the box.
    ModalScript::Step Answer()
    {
        return [this](const Modal& m) {
            boxes << m.BoxText();
            m.End(IDOK);
        };
    }

    quint32 m_features[8] = {};
    int m_region = 0;
    char m_liteMode = 0;
    qint32 m_loginFlags = 0;
    std::unique_ptr<CHotkeysPage> page;
    // Declared after the page so that, should TearDown not have released them, the editor still
    // goes before the page it refers to.
    std::unique_ptr<CAddEditHotkeyDlg> dlg;
    ModalScript script;
    QStringList boxes;
};

// ---------------------------------------------------------------- through the page

TEST_F(HotkeyEditorTest, AddModeAddsRowsAndStaysOpenUntilClosed)
{
    EXPECT_TRUE(page->GetDlgItem(IdcHkAdd)->IsWindowEnabled());
    const int before = page->GetRowCount();
    QString caption, okText, cancelText, side, quantity, symbol, price, account, mode, repeat, key;
    // The step runs while the editor is open inside OnAdd. The fresh editor's texts are copied out
    // before anything is changed and compared only after the dialog has closed.
    script.Then([&](const Modal& m) {
        caption = m.wnd->GetWindowText();
        okText = m.wnd->GetDlgItemText(IDOK);
        cancelText = m.wnd->GetDlgItemText(IDCANCEL);
        side = m.wnd->GetDlgItemText(IdcHkSide);
        quantity = m.wnd->GetDlgItemText(IdcHkQuantity);
        symbol = m.wnd->GetDlgItemText(IdcHkSymbol);
        price = m.wnd->GetDlgItemText(IdcHkPrice);
        account = m.wnd->GetDlgItemText(IdcHkAccount);
        mode = m.wnd->GetDlgItemText(IdcHkSendMode);
        repeat = m.wnd->GetDlgItemText(IdcHkRepeatCount);
        key = m.wnd->GetDlgItem(IdcHkKey)->GetWindowText();
        SetKey(m.wnd, VK_F5);
        m.wnd->SetDlgItemText(IdcHkName, QStringLiteral("First"));
        Ok(m.wnd); // added; the dialog stays
        EXPECT_EQ(page->GetRowCount(), before + 1);
        Ok(m.wnd); // F5 again: refused (the box below)
        // The editor is still open with F5 and "First" in it from the key just added. Side and key
        // are changed and the name is emptied, as "First" now belongs to a row and would be
        // refused.
        Choose(m.wnd, IdcHkSide, QStringLiteral("SELL"));
        SetKey(m.wnd, VK_F6, CHotKeyRow::ModShift);
        m.wnd->SetDlgItemText(IdcHkName, QString());
        Ok(m.wnd);
        m.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); // "Close"
    });
    // Queued second because it answers the box that opens while the first step is still running,
    // during its second OK.
    script.Then(Answer());
    page->OnAdd();
    PumpEvents(20);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(caption, QStringLiteral("Add Hot Key"));
    EXPECT_EQ(okText, QStringLiteral("Add"));
    EXPECT_EQ(cancelText, QStringLiteral("Close"));
    EXPECT_EQ(side, QStringLiteral("BUY"));
    EXPECT_EQ(quantity, QStringLiteral("Default"));
    EXPECT_EQ(symbol, QStringLiteral("Current"));
    EXPECT_EQ(price, QStringLiteral("Default"));
    EXPECT_EQ(account, QStringLiteral("Default"));
    EXPECT_EQ(mode, QStringLiteral("Default"));
    EXPECT_EQ(repeat, QStringLiteral("1"));
    EXPECT_EQ(key, QString());
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "Proposed hot key already exists or is invalid.  Please enter a different one.")});
    // Three presses of OK, two rows: F5 and Shift + F6. The refused one in the middle must leave
    // nothing behind.
    ASSERT_EQ(page->GetRowCount(), before + 2);
    const CHotKeyRow* first = RowWithKey(VK_F5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Type, CHotKeyRow::TypeOrder);
    // A new row has no command id yet; the ids are given when the page is left, as checked at the
    // end.
    EXPECT_EQ(first->CommandId, 0);
    EXPECT_EQ(first->Action, 1);
    EXPECT_EQ(first->Name, QStringLiteral("First"));
    EXPECT_EQ(first->Quantity, CHotKeyRow::QtyDefault);
    EXPECT_EQ(first->Symbol, QStringLiteral("Current"));
    EXPECT_EQ(first->Price, QStringLiteral("Default"));
    EXPECT_EQ(first->Destination, QStringLiteral("Default"));
    EXPECT_EQ(first->RepeatCount, 1);
    EXPECT_EQ(RowWithKey(VK_F6)->Action, 2);
    EXPECT_EQ(RowWithKey(VK_F6)->Modifiers, CHotKeyRow::ModShift);
    // The list is sorted: the order keys by modifiers, then key.
    EXPECT_EQ(List()->GetItemText(0, 0), QStringLiteral("F1"));
    EXPECT_EQ(List()->GetItemText(1, 0), QStringLiteral("F5"));
    EXPECT_EQ(List()->GetItemText(2, 0), QStringLiteral("Shift + F6"));
    EXPECT_EQ(List()->GetItemText(1, 1), QStringLiteral("First"));
    // The rows are saved with command ids when the page is left.
    ASSERT_TRUE(page->OnKillActive());
    QList<CHotKeyRow> saved;
    ASSERT_TRUE(HotKeyFile::ReadRows(HotKeyFile::WorkingFileName(), saved));
    int numbered = 0;
    // Counts the order rows in the saved file whose id is 11000 or more. The Buyer row keeps its
    // 11000 and the two new rows must have been numbered, which makes 3.
    for (const CHotKeyRow& r : saved)
        if (r.Type == CHotKeyRow::TypeOrder) numbered += r.CommandId >= 11000 ? 1 : 0;
    EXPECT_EQ(numbered, 3);
}

TEST_F(HotkeyEditorTest, EditModeShowsTheRowAndWritesItBackOnlyOnOk)
{
    // OnEdit works on the selected row, so the selection comes first. It also enables the Edit
    // button.
    page->SelectItem(ItemWithKey(VK_F1));
    EXPECT_TRUE(page->GetDlgItem(IdcHkEdit)->IsWindowEnabled());
    QStringList shown;
    script.Then([&](const Modal& m) {
        for (int id : {int(IdcHkSide), int(IdcHkQuantity), int(IdcHkPrice), int(IdcHkAccount), int(IdcHkDestination),
                       int(IdcHkTif), int(IdcHkCurrency), int(IdcHkPreference), int(IdcHkSendMode),
                       int(IdcHkRepeatCount), int(IdcHkDisplayQty), int(IdcHkPriceInc), int(IdcHkName)})
            shown << m.wnd->GetDlgItemText(id);
        shown << m.wnd->GetDlgItem(IdcHkKey)->GetWindowText() << m.wnd->GetWindowText()
              << m.wnd->GetDlgItemText(IDOK) << m.wnd->GetDlgItemText(IDCANCEL);
        // A change followed by Cancel. The row must still say 100 afterwards, which shows that the
        // editor writes to it on OK and not while choices are made.
        Choose(m.wnd, IdcHkQuantity, QStringLiteral("Half Pos"));
        m.End(IDCANCEL);
    });
    page->OnEdit();
    // How the stored fields read in the controls: price "(Ask)" with offset 0.02 becomes "(Ask) +
    // .02", without a zero before the point; mode 1 becomes "Load and Go"; the increment 0.05 gets
    // four decimals.
    EXPECT_EQ(shown, (QStringList{"BUY", "100", "(Ask) + .02", "ACC1", "ARCA", "IOC", "CAD", "MMID", "Load and Go", "3",
                                  "40", "0.0500", "Buyer", "F1", "Edit Hot Key", "OK", "Cancel"}));
    EXPECT_EQ(RowWithKey(VK_F1)->Quantity, 100); // Cancel: untouched

    // Unchanged key and name pass the duplicate checks.
    script.Then([&](const Modal& m) {
        Choose(m.wnd, IdcHkSide, QStringLiteral("SSHRT"));
        Choose(m.wnd, IdcHkQuantity, QStringLiteral("750"));
        Ok(m.wnd);
    });
    page->OnEdit();
    EXPECT_TRUE(script.Done());
    const CHotKeyRow* row = RowWithKey(VK_F1);
    ASSERT_NE(row, nullptr);
    // The side is stored as a code, 3 for SSHRT. Only side and quantity were changed, so the
    // command id, name and currency must come through the editor as they were.
    EXPECT_EQ(row->Action, 3);
    EXPECT_EQ(row->Quantity, 750);
    EXPECT_EQ(row->CommandId, 11000);
    EXPECT_EQ(row->Name, QStringLiteral("Buyer"));
    EXPECT_EQ(row->Currency, QStringLiteral("CAD"));
    const int item = ItemWithKey(VK_F1);
    EXPECT_EQ(List()->GetItemText(item, 2), QStringLiteral("SSHRT"));
    EXPECT_EQ(List()->GetItemText(item, 3), QStringLiteral("750"));
}

// ---------------------------------------------------------------- the checks

TEST_F(HotkeyEditorTest, OkRefusesEachFaultWithItsMessageAndFocus)
{
    // One fault: what the test does to a good new key, the message OK must give, and the id of the
    // control that must have the focus afterwards.
    struct Case {
        const char* what;
        std::function<void(CWnd*)> set;
        const char* message;
        int focus;
    };
    // Each case starts from a new editor holding F9, which would be accepted, so the fault set is
    // what stops it. Two cases also fix the order of the checks: "[Best]" with a preference still
    // has the default account, yet the preference message must come; without the preference the
    // same destination gets the account message.
    const Case cases[] = {
        {"No Delta off SWIPE", [](CWnd* w) { Choose(w, IdcHkPrice, QStringLiteral("No Delta")); },
         "'No Delta' is only valid for destination 'SWIPE'.", IdcHkPrice},
        {"[Best] with a preference",
         [](CWnd* w) {
             Choose(w, IdcHkDestination, QStringLiteral("[Best]"));
             Choose(w, IdcHkPreference, QStringLiteral("ARCA"));
         },
         "Preference must be empty when using destination '[Best]'.", IdcHkPreference},
        {"[Best] with the default account", [](CWnd* w) { Choose(w, IdcHkDestination, QStringLiteral("[Best]")); },
         "Account cannot be 'Default' when using destination '[Best]'.", IdcHkAccount},
        {"algo without strategy", [](CWnd* w) { Choose(w, IdcHkDestination, QStringLiteral("CITADEL*")); },
         "Strategy required for Algo hotkey.", IdcHkPreference},
        {"repeat 0", [](CWnd* w) { w->SetDlgItemText(IdcHkRepeatCount, QStringLiteral("0")); },
         "Repeat count must be between 1 and 100.", IdcHkRepeatCount},
        {"repeat 101", [](CWnd* w) { w->SetDlgItemText(IdcHkRepeatCount, QStringLiteral("101")); },
         "Repeat count must be between 1 and 100.", IdcHkRepeatCount},
        {"no key", [](CWnd* w) { SetKey(w, 0); }, "Please enter a hot key.", IdcHkKey},
        {"key of another row", [](CWnd* w) { SetKey(w, VK_F1); },
         "Proposed hot key already exists or is invalid.  Please enter a different one.", IdcHkKey},
        {"special key's key", [](CWnd* w) { SetKey(w, 'X', CHotKeyRow::ModAlt); },
         "Proposed hot key already exists or is invalid.  Please enter a different one.", IdcHkKey},
        {"name of another row", [](CWnd* w) { w->SetDlgItemText(IdcHkName, QStringLiteral("Buyer")); },
         "Proposed hot key name already exists.  Please enter a different one.", IdcHkName},
    };
    const int before = page->GetRowCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        QString caption;
        int focused = 0;
        script.Then([&](const Modal& m) {
            // The focus can be judged only in an active window, and activation may take a moment,
            // so it is awaited for up to 500 ms.
            m.widget->activateWindow();
            WaitFor([&] { return m.widget->isActiveWindow(); }, 500);
            // The good key goes in before the fault, because some faults are the key itself and
            // must replace it: 0 for no key, F1 of the Buyer row, or Alt + X of a special key.
            SetKey(m.wnd, VK_F9);
            c.set(m.wnd);
            Ok(m.wnd);
            // The control the dialog gives the focus to (once it is active again).
            focused = HotkeyEditorControlId(CWnd::FromWidgetOrAncestor(m.widget->focusWidget()));
            m.End(IDCANCEL);
        });
        // This step runs inside the Ok call of the step above. It notes the box's title, then
        // builds the usual answer and applies it to the same box.
        script.Then([&](const Modal& m) {
            caption = m.widget->windowTitle();
            Answer()(m);
        });
        page->OnAdd();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(caption, QStringLiteral("Add/Edit Hot Key"));
        EXPECT_EQ(focused, c.focus);
        EXPECT_EQ(page->GetRowCount(), before);
    }
}

// ---------------------------------------------------------------- the row from the controls

TEST_F(HotkeyEditorTest, RowFieldsFromTheControls)
{
    // Choices to make and what the row must hold after OK. The choices are applied in the order
    // written, and that matters: the price decides which price types are offered, and the type
    // decides whether the stop price is open.
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> choices; // in order
        std::function<void(const CHotKeyRow&)> check;
    };
    const Case cases[] = {
        {"close half ignores the quantity",
         {{IdcHkQuantity, "500"}, {IdcHkSide, "Close Half"}},
         [](const CHotKeyRow& r) {
             // The action code isn't the place in the list: counted from zero "Close Half" is
             // entry 9, while its code is 8. The 500 was chosen while the side still allowed a
             // quantity, and must be dropped.
             EXPECT_EQ(r.Action, 8);
             EXPECT_EQ(r.Quantity, 0);
         }},
        {"quote price with offset",
         {{IdcHkPrice, "(Bid) + .05"}},
         [](const CHotKeyRow& r) {
             // The text is split into the quote reference and a signed offset: "(Bid) + .05" gives
             // "(Bid)" and 0.05. The plain price in the next case stays text and gets offset 0.
             EXPECT_EQ(r.Price, QStringLiteral("(Bid)"));
             EXPECT_NEAR(r.PriceOffset, 0.05, 1e-9);
         }},
        {"plain price",
         {{IdcHkPrice, "12.34"}},
         [](const CHotKeyRow& r) {
             EXPECT_EQ(r.Price, QStringLiteral("12.34"));
             EXPECT_EQ(r.PriceOffset, 0);
         }},
        {"stop limit",
         {{IdcHkPrice, "(Last)"}, {IdcHkPriceType, "STP LMT"}, {IdcHkStopPrice, "(Ask) - .1"}},
         [](const CHotKeyRow& r) {
             // "STP LMT" is entry 2 of the price types but code 3. The stop price is split as the
             // price is, with the minus sign going into the offset: "(Ask) - .1" gives "(Ask)" and
             // -0.1.
             EXPECT_EQ(r.PriceType, 3);
             EXPECT_EQ(r.StopPrice, QStringLiteral("(Ask)"));
             EXPECT_NEAR(r.StopOffset, -0.1, 1e-9);
         }},
        {"peg type",
         {{IdcHkPrice, "PEG"}, {IdcHkPriceType, "Mid Market"}, {IdcHkStopPrice, "(Bid)"}},
         [](const CHotKeyRow& r) {
             EXPECT_EQ(r.Price, QStringLiteral("PEG"));
             // For a pegged price the same field holds the peg type, here 8 for "Mid Market", and
             // the stop price field holds the peg's limit.
             EXPECT_EQ(r.PriceType, 8);
             EXPECT_EQ(r.StopPrice, QStringLiteral("(Bid)"));
         }},
        {"algo destination",
         {{IdcHkDisplayQty, "300"}, {IdcHkDestination, "CITADEL*"}, {IdcHkPreference, "VWAP"}},
         [](const CHotKeyRow& r) {
             // The star belongs to the list only: it is taken off the name, and IsAlgo records
             // what it meant. The 300 was entered before the destination was chosen, so this also
             // shows that an algorithmic key drops a display quantity already there.
             EXPECT_EQ(r.Destination, QStringLiteral("CITADEL"));
             EXPECT_TRUE(r.IsAlgo);
             EXPECT_EQ(r.Preference, QStringLiteral("VWAP"));
             EXPECT_EQ(r.DisplayQty, 0);
             EXPECT_EQ(r.PriceInc, 0);
             EXPECT_EQ(r.Currency, QString());
         }},
        {"typed preference in capitals, currency and numbers",
         {{IdcHkPreference, "arca"},
          {IdcHkCurrency, "EUR"},
          {IdcHkDisplayQty, "300"},
          {IdcHkPriceInc, "0.0125"},
          {IdcHkRepeatCount, "7"},
          {IdcHkSendMode, "Load"},
          {IdcHkAccount, "ZED1"},
          {IdcHkTif, "GTC"},
          {IdcHkSymbol, "MSFT"}},
         [](const CHotKeyRow& r) {
             // Typed as "arca"; a typed preference is stored in capitals. The case after this one
             // checks that the word "Current" is spared from it.
             EXPECT_EQ(r.Preference, QStringLiteral("ARCA"));
             EXPECT_EQ(r.Currency, QStringLiteral("EUR"));
             EXPECT_EQ(r.DisplayQty, 300);
             EXPECT_NEAR(r.PriceInc, 0.0125, 1e-9);
             EXPECT_EQ(r.RepeatCount, 7);
             EXPECT_EQ(r.Mode, 2);
             EXPECT_EQ(r.Account, QStringLiteral("ZED1"));
             EXPECT_EQ(r.Tif, QStringLiteral("GTC"));
             EXPECT_EQ(r.Symbol, QStringLiteral("MSFT"));
             EXPECT_FALSE(r.IsAlgo);
         }},
        {"preference Current kept as it is",
         {{IdcHkPreference, "Current"}},
         [](const CHotKeyRow& r) { EXPECT_EQ(r.Preference, QStringLiteral("Current")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new editor for each case, so that no choice of the case before is left in the
        // controls.
        OpenAdding();
        for (const auto& [id, text] : c.choices) {
            // The increment and the repeat count are set as plain text, since Choose works on
            // combos.
            if (id == IdcHkPriceInc || id == IdcHkRepeatCount)
                dlg->SetDlgItemText(id, QString::fromLatin1(text));
            else
                Choose(dlg.get(), id, QString::fromLatin1(text));
        }
        SetKey(dlg.get(), VK_F12, CHotKeyRow::ModCtrl);
        dlg->OnOK();
        const CHotKeyRow* row = RowWithKey(VK_F12);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Modifiers, CHotKeyRow::ModCtrl);
        c.check(*row);
        // The row is deleted because the next case uses Ctrl + F12 again and would otherwise be
        // refused as a duplicate.
        page->SelectItem(ItemWithKey(VK_F12));
        page->OnDelete();
        dlg->DestroyWindow();
        dlg.reset();
    }
}

// Under a decimal comma the increment and the price are typed with ',' or with '.' (which goes in as
// ','), shown with ',', and written to the file with '.'.
TEST_F(HotkeyEditorTest, NumbersTypedUnderADecimalCommaReachTheFileAsMeant)
{
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char* increment; // typed
        const char* price;     // typed, or chosen when it begins with '('
        const char* incShown;
        const char* fileFields; // of the record line
    };
    // In the file, field 20 is the increment and field 8 the price offset. The first two cases
    // type the same numbers with either separator and must end alike. The two with quote
    // references check the offset, signed and with four decimals: "(Ask) - .1" gives 8=-0.1000.
    const Case cases[] = {
        {"0,05", "150,75", "0,05", "20=0.0500~"},   {"0.05", "150.75", "0,05", "20=0.0500~"},
        {"1,5", "(Bid) + ,05", "1,5", "8=0.0500~"}, {"0.0125", "(Ask) - .1", "0,0125", "8=-0.1000~"},
        {"2,25", "3", "2,25", "20=2.2500~"},
    };
    // The price fields expected, in step with the cases through i. The offset isn't part of the
    // price: "(Bid) + ,05" leaves 7=(Bid) and puts the 0.05 in field 8.
    const QString prices[] = {"7=150.75~", "7=150.75~", "7=(Bid)~", "7=(Ask)~", "7=3~"};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.increment);
        page->SelectItem(ItemWithKey(VK_F1));
        QString shownInc, shownPrice, typedInc;
        QStringList refused;
        ModalScript local; // a refusal is answered and the editor cancelled, never left waiting
        local.Then([&](const Modal& m) {
            // Read before anything is typed. Only the first pass compares these two, as each later
            // one opens the row that the pass before has changed.
            shownInc = m.wnd->GetDlgItemText(IdcHkPriceInc);
            shownPrice = m.wnd->GetDlgItemText(IdcHkPrice);
            // Emptied first, so that the keys make up the whole text. They are sent one after
            // another to the focused field, so its handling of '.' and ',' is tested as it would
            // be at the keyboard.
            m.wnd->SetDlgItemText(IdcHkPriceInc, QString());
            m.wnd->GetDlgItem(IdcHkPriceInc)->SetFocus();
            TypeTo(m.widget, QString::fromLatin1(c.increment));
            typedInc = m.wnd->GetDlgItemText(IdcHkPriceInc);
            const QString price = QString::fromLatin1(c.price);
            // A quote reference is chosen through the combo; a plain number is typed into the spin
            // combo's inner edit, where a typed '.' has to become ','.
            if (price.startsWith(u'(')) {
                Choose(m.wnd, IdcHkPrice, price);
            } else {
                auto* combo = m.wnd->GetDlgItemAs<CPriceSpinCombo>(IdcHkPrice);
                combo->SetWindowText(QString());
                combo->GetEdit().SetFocus();
                TypeTo(m.widget, price);
            }
            Ok(m.wnd);
        });
        local.ThenAnswer(refused, IDOK, [](const Modal& m) { m.End(IDCANCEL); });
        page->OnEdit();
        // A box means that OK refused the number. Its text would be listed here, and the editor
        // was cancelled by the same step.
        EXPECT_EQ(refused, QStringList());
        if (i == 0) {
            EXPECT_EQ(shownInc, QStringLiteral("0,0500")); // its four decimals
            EXPECT_EQ(shownPrice, QStringLiteral("(Ask) + ,02"));
        }
        EXPECT_EQ(typedInc, QString::fromLatin1(c.incShown));
        ASSERT_TRUE(page->OnKillActive());
        QFile f(HotKeyFile::WorkingFileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file is UTF-16 behind a two-byte mark. The mark is skipped, and the rest is counted
        // in units of two bytes.
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        QString line;
        // Picks the record by its name field. If there is none, line stays empty and the two
        // checks below fail.
        for (const QString& l : text.split(QStringLiteral("\r\n")))
            if (l.contains(QStringLiteral("21=Buyer~"))) line = l;
        EXPECT_TRUE(line.contains(QString::fromLatin1(c.fileFields))) << qPrintable(line);
        EXPECT_TRUE(line.contains(prices[i])) << qPrintable(line);
        // The list shows the price in the user's separator.
        if (i == 0) {
            EXPECT_EQ(List()->GetItemText(ItemWithKey(VK_F1), 5), QStringLiteral("150,75"));
        }
        ++i;
    }
}

// The price words and quote references picked in a Chinese editor are kept as their codes (the
// hot-key file holds no language) and shown again in the language, in the editor and in the page's list.
TEST_F(HotkeyEditorTest, PriceWordsAreKeptAsCodesAndShownInTheLanguage)
{
    // Puts English back when the test ends, also when a failed assertion leaves it early. Without
    // it the later tests would compare their English texts with a Chinese screen.
    struct Restore {
        ~Restore() { LoadTestLanguage(false); }
    } restore;
    ASSERT_TRUE(LoadTestLanguage(true));
    const struct {
        unsigned id;
        const char* code;
        bool stop; // also picked as the stop price of a STP LMT key
    } words[] = {{IDS_PRICE_MKT, "MKT", false},         {IDS_PRICE_MKT_CLO, "MKT CLO", false},
                 {IDS_PRICE_PEG, "PEG", false},         {IDS_PRICE_MTL, "MTL", false},
                 {IDS_PRICE_CLO, "CLO", false},         {IDS_WORD_LAST_PAREN, "(Last)", true},
                 {IDS_WORD_BID_PAREN, "(Bid)", true},   {IDS_WORD_ASK_PAREN, "(Ask)", true},
                 {IDS_WORD_YCLO_PAREN, "(YClo)", true}, {IDS_WORD_OPB_PAREN, "(OpB)", true},
                 {IDS_WORD_OPA_PAREN, "(OpA)", true}};
    for (const auto& w : words) {
        const QString shown = LoadResString(w.id), code = QLatin1String(w.code);
        SCOPED_TRACE(w.code);
        // If the word read the same in Chinese as its code, the checks below would prove nothing,
        // so that is ruled out first.
        ASSERT_NE(shown, code);
        OpenAdding();
        Choose(dlg.get(), IdcHkPrice, shown);
        if (w.stop) {
            // Taken by its position, as its text is in the language: entry 0 is empty, 1 is STP
            // and 2 is STP LMT. The type must be chosen first, because it opens the stop price.
            Choose(dlg.get(), IdcHkPriceType, Combo(dlg.get(), IdcHkPriceType)->GetLBText(2)); // STP LMT
            ASSERT_TRUE(Enabled(dlg.get(), IdcHkStopPrice));
            Choose(dlg.get(), IdcHkStopPrice, shown);
        }
        SetKey(dlg.get(), VK_F12, CHotKeyRow::ModCtrl);
        dlg->OnOK();
        const CHotKeyRow* row = RowWithKey(VK_F12);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Price, code);
        EXPECT_EQ(row->StopPrice, w.stop ? code : QString());
        EXPECT_EQ(List()->GetItemText(ItemWithKey(VK_F12), 5), shown);
        if (w.stop) {
            EXPECT_EQ(List()->GetItemText(ItemWithKey(VK_F12), 7), shown);
        }
        // The file the page writes holds the codes.
        ASSERT_TRUE(page->OnKillActive());
        QFile f(HotKeyFile::WorkingFileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        // The '~' in front belongs to the search: it ties "7=" to the start of a field, so that a
        // field such as 17 can't match. Field 18 holds the stop price and must be there for the
        // words also picked as a stop, and only for them.
        EXPECT_TRUE(text.contains(QStringLiteral("~7=") + code + u'~')) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("~18=") + code + u'~'), w.stop) << text.toStdString();
        EXPECT_FALSE(text.contains(shown)) << text.toStdString();
        // The editor wants a row it can change, hence the cast. It is opened just to read the
        // texts and closed without OK, so the row stays as it was. It is destroyed before the row
        // it points to is deleted.
        CAddEditHotkeyDlg edit(const_cast<CHotKeyRow*>(row), *page, frame);
        ASSERT_TRUE(edit.Create(CAddEditHotkeyDlg::TemplateId, frame));
        EXPECT_EQ(Combo(&edit, IdcHkPrice)->GetWindowText(), shown);
        if (w.stop) {
            EXPECT_EQ(Combo(&edit, IdcHkStopPrice)->GetWindowText(), shown);
        }
        edit.DestroyWindow();
        page->SelectItem(ItemWithKey(VK_F12));
        page->OnDelete();
        dlg->DestroyWindow();
        dlg.reset();
    }
}

// A key's "Default" and "Current" words and its "(Current)" price picked in a Chinese editor are kept
// as their codes and shown again in the language, in the editor and in the page's list.
TEST_F(HotkeyEditorTest, FieldWordsAreKeptAsCodesAndShownInTheLanguage)
{
    struct Restore {
        ~Restore() { LoadTestLanguage(false); }
    } restore;
    ASSERT_TRUE(LoadTestLanguage(true));
    const QString def = LoadResString(IDS_HK_DEFAULT), cur = LoadResString(IDS_HK_CURRENT),
                  curPrice = LoadResString(IDS_WORD_CURRENT_PAREN);
    ASSERT_EQ(def, QString::fromUtf8("默认"));
    ASSERT_EQ(curPrice, QString::fromUtf8("(当前)"));
    // The control, the list column, the word picked and its code, for two keys.
    struct Field {
        int id;
        int column;
        QString CHotKeyRow::*field;
    };
    const Field fields[] = {{IdcHkSymbol, 4, &CHotKeyRow::Symbol},        {IdcHkPrice, 5, &CHotKeyRow::Price},
                            {IdcHkAccount, 8, &CHotKeyRow::Account},      {IdcHkDestination, 9, &CHotKeyRow::Destination},
                            {IdcHkTif, 10, &CHotKeyRow::Tif},             {IdcHkCurrency, 11, &CHotKeyRow::Currency},
                            {IdcHkPreference, 12, &CHotKeyRow::Preference}};
    const struct {
        bool current;
        int key;
    } keys[] = {{false, VK_F11}, {true, VK_F12}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.current ? "Current" : "Default");
        OpenAdding();
        std::vector<std::pair<const Field*, QString>> picked; // the field and the word shown
        for (const Field& f : fields) {
            // Starts with the key's word and then takes the exceptions: symbol and preference get
            // "Current" for both keys, and the price of the second key gets the word in
            // parentheses, which the price list offers as an entry of its own.
            QString word = k.current ? cur : def;
            if (f.id == IdcHkSymbol || f.id == IdcHkPreference) word = cur; // these offer "Current" only
            if (f.id == IdcHkPrice && k.current) word = curPrice;
            Choose(dlg.get(), f.id, word);
            // Makes sure that the control really shows the word before OK is pressed, so a failure
            // further down points to the storing and not to the choice.
            ASSERT_EQ(dlg->GetDlgItemText(f.id), word) << f.id;
            picked.emplace_back(&f, word);
        }
        SetKey(dlg.get(), k.key);
        dlg->OnOK();
        const CHotKeyRow* row = RowWithKey(k.key);
        ASSERT_NE(row, nullptr);
        for (const auto& [f, word] : picked) {
            // Goes back from the word picked to the code expected. A word that is neither
            // "Default" nor "Current" can only be the price's "(Current)".
            const QString code = word == def ? QStringLiteral("Default")
                                 : word == cur ? QStringLiteral("Current")
                                               : QStringLiteral("(Current)");
            EXPECT_EQ(row->*(f->field), code) << f->id;
            EXPECT_EQ(List()->GetItemText(ItemWithKey(k.key), f->column), word) << f->column;
        }
        ASSERT_TRUE(page->OnKillActive());
        QFile file(HotKeyFile::WorkingFileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        EXPECT_FALSE(text.contains(def) || text.contains(cur)) << text.toStdString();
        CAddEditHotkeyDlg edit(const_cast<CHotKeyRow*>(row), *page, frame);
        ASSERT_TRUE(edit.Create(CAddEditHotkeyDlg::TemplateId, frame));
        for (const auto& [f, word] : picked)
            EXPECT_EQ(edit.GetDlgItemText(f->id), word) << f->id;
        edit.DestroyWindow();
        page->SelectItem(ItemWithKey(k.key));
        page->OnDelete();
        dlg->DestroyWindow();
        dlg.reset();
    }
}

// The stop types and the day TIF are offered in the language and kept as their codes; the page's list
// and the editor opened again show them in the language.
TEST_F(HotkeyEditorTest, StopTypesAndTheDayTifAreShownInTheLanguageAndKeptAsCodes)
{
    struct Restore {
        ~Restore() { LoadTestLanguage(false); }
    } restore;
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        const QString stpLmt = LoadResString(IDS_PRICE_STP_LMT), day = LoadResString(IDS_WORD_DAY);
        OpenAdding();
        // A price has to come first: with the default price the type list is off, and the stop
        // types would not be there to look at.
        Choose(dlg.get(), IdcHkPrice, QStringLiteral("10.5"));
        const QStringList types = Entries(dlg.get(), IdcHkPriceType);
        EXPECT_TRUE(types.contains(LoadResString(IDS_WORD_STP))) << types.join(u'|').toStdString();
        EXPECT_TRUE(types.contains(stpLmt));
        EXPECT_TRUE(Entries(dlg.get(), IdcHkTif).contains(day));
        if (chinese) {
            EXPECT_FALSE(types.contains(QStringLiteral("STP LMT")));
            EXPECT_FALSE(Entries(dlg.get(), IdcHkTif).contains(QStringLiteral("DAY")));
        }
        Choose(dlg.get(), IdcHkPriceType, stpLmt);
        EXPECT_TRUE(Enabled(dlg.get(), IdcHkStopPrice)) << "a stop limit takes its limit";
        Choose(dlg.get(), IdcHkTif, day);
        SetKey(dlg.get(), VK_F11);
        dlg->OnOK();
        const CHotKeyRow* row = RowWithKey(VK_F11);
        ASSERT_NE(row, nullptr);
        // The expected code is found through the English name in both passes, so the Chinese pass
        // must store exactly what the English one does.
        EXPECT_EQ(row->PriceType, CHotKeyRow::PriceTypeFromName(QStringLiteral("STP LMT")));
        EXPECT_EQ(row->Tif, QStringLiteral("DAY"));
        EXPECT_EQ(List()->GetItemText(ItemWithKey(VK_F11), 6), stpLmt);
        EXPECT_EQ(List()->GetItemText(ItemWithKey(VK_F11), 10), day);
        CAddEditHotkeyDlg edit(const_cast<CHotKeyRow*>(row), *page, frame);
        ASSERT_TRUE(edit.Create(CAddEditHotkeyDlg::TemplateId, frame));
        EXPECT_EQ(edit.GetDlgItemText(IdcHkPriceType), stpLmt);
        EXPECT_EQ(edit.GetDlgItemText(IdcHkTif), day);
        edit.DestroyWindow();
        page->SelectItem(ItemWithKey(VK_F11));
        page->OnDelete();
        dlg->DestroyWindow();
        dlg.reset();
    }
}

TEST_F(HotkeyEditorTest, QuantityAndDisplayQuantityWords)
{
    // Words are stored as negative codes, so they can't be mistaken for a typed quantity. The two
    // fields don't share all of them: -1 is "Open Pos" as quantity but "Order Qty" as display
    // quantity. A word that a field doesn't know gives 0.
    const struct {
        const char* text;
        int quantity;
        int display;
    } cases[] = {{"Default", -2, -2}, {"Current", -3, -3}, {"Open Pos", -1, 0},  {"Half Pos", -4, 0},
                 {"Quarter Pos", -5, 0}, {"Order Qty", 0, -1}, {"250", 250, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        OpenAdding();
        Choose(dlg.get(), IdcHkQuantity, QString::fromLatin1(c.text));
        Choose(dlg.get(), IdcHkDisplayQty, QString::fromLatin1(c.text));
        SetKey(dlg.get(), VK_F11);
        dlg->OnOK();
        const CHotKeyRow* row = RowWithKey(VK_F11);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Quantity, c.quantity);
        EXPECT_EQ(row->DisplayQty, c.display);
        // The editor shows the row's words again.
        CAddEditHotkeyDlg edit(const_cast<CHotKeyRow*>(row), *page, frame);
        ASSERT_TRUE(edit.Create(CAddEditHotkeyDlg::TemplateId, frame));
        // A 0 means that the word didn't belong to this field, so there is no word to find again;
        // the same holds for the display quantity below.
        if (c.quantity != 0) {
            EXPECT_EQ(edit.GetDlgItemText(IdcHkQuantity), QString::fromLatin1(c.text));
        }
        if (c.display != 0) {
            EXPECT_EQ(edit.GetDlgItemText(IdcHkDisplayQty), QString::fromLatin1(c.text));
        }
        edit.DestroyWindow();
        page->SelectItem(ItemWithKey(VK_F11));
        page->OnDelete();
        dlg->DestroyWindow();
        dlg.reset();
    }
}

// A quantity typed in the user's grouping is the number meant, not the digits before the separator.
TEST_F(HotkeyEditorTest, QuantitiesTypedInTheUsersGrouping)
{
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English)}) {
        const ScopedDisplayLocale shown(locale);
        SCOPED_TRACE(locale.name().toStdString());
        // Read after the display locale has been set, so it is the separator of this pass: German
        // types "2.500" and English "2,500", and both must give 2500. Taking the digits before the
        // separator would give 2.
        const QString sep = QLocale().groupSeparator();
        OpenAdding();
        Choose(dlg.get(), IdcHkQuantity, QStringLiteral("2") + sep + QStringLiteral("500"));
        Choose(dlg.get(), IdcHkDisplayQty, QStringLiteral("1") + sep + QStringLiteral("000"));
        SetKey(dlg.get(), VK_F11);
        dlg->OnOK();
        const CHotKeyRow* row = RowWithKey(VK_F11);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Quantity, 2500);
        EXPECT_EQ(row->DisplayQty, 1000);
        page->SelectItem(ItemWithKey(VK_F11));
        page->OnDelete();
        dlg->DestroyWindow();
        dlg.reset();
    }
}

// ---------------------------------------------------------------- lists, enabling, labels

TEST_F(HotkeyEditorTest, ListsFollowTheStation)
{
    OpenAdding();
    // The fixed entries come first, then the station's destinations in alphabetical order, once
    // each. SWIPE isn't in the cache set up above and comes with the station's permissions; it is
    // gone in the last part of this test.
    EXPECT_EQ(Entries(dlg.get(), IdcHkDestination),
              (QStringList{"", "Default", "Current", "[Best]", "ARCA", "CITADEL*", "EDGX", "SWIPE"}));
    // The item data marks the algorithmic destinations: 1 for "CITADEL*" at entry 5, 0 for ARCA at
    // entry 4.
    EXPECT_EQ(Combo(dlg.get(), IdcHkDestination)->GetItemData(5), 1u);
    EXPECT_EQ(Combo(dlg.get(), IdcHkDestination)->GetItemData(4), 0u);
    EXPECT_EQ(Entries(dlg.get(), IdcHkAccount), (QStringList{"", "Default", "Current", "ACC1", "ZED1"}));
    EXPECT_EQ(Entries(dlg.get(), IdcHkSide), (QStringList{"Current", "BUY", "SELL", "SSHRT", "BUY-", "SELL+", "SSHRT EX",
                                                          "BUY CVR", "Close Pos", "Close Half", "Close Quarter"}));
    EXPECT_EQ(Entries(dlg.get(), IdcHkTif),
              (QStringList{"DAY", "Default", "Current", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"}));
    EXPECT_EQ(Entries(dlg.get(), IdcHkCurrency).mid(0, 4), (QStringList{"", "Default", "Current", "USD"}));
    EXPECT_EQ(Entries(dlg.get(), IdcHkPrice),
              (QStringList{"(Last)", "Default", "Current", "(Current)", "(Bid)", "(Ask)", "MKT", "MKT CLO", "PEG",
                           "(YClo)", "(OpB)", "(OpA)", "No Delta", "MTL", "CLO", "[Best]"}));
    EXPECT_EQ(Entries(dlg.get(), IdcHkStopPrice),
              (QStringList{"Current", "(Last)", "(Bid)", "(Ask)", "(YClo)", "(OpB)", "(OpA)"}));
    EXPECT_EQ(Entries(dlg.get(), IdcHkSendMode), (QStringList{"Default", "Load and Go", "Load"}));
    EXPECT_EQ(Entries(dlg.get(), IdcHkPreference), (QStringList{"", "Current"}));
    EXPECT_TRUE(Enabled(dlg.get(), IdcHkRepeatCount));
    EXPECT_TRUE(Enabled(dlg.get(), IdcHkCurrency));
    // The price types are filled for the price chosen, so a quote reference is picked before the
    // list is read.
    Choose(dlg.get(), IdcHkPrice, QStringLiteral("(Bid)"));
    EXPECT_EQ(Entries(dlg.get(), IdcHkPriceType), (QStringList{"", "STP", "STP LMT", "S-STP", "S-STP LMT", "T-STP"}));
    dlg->DestroyWindow();

    // With the multi-destination lists of both instruments.
    struct CListsHost : CWindowHost {
        // Gives a different list name for each instrument, so that the result shows the editor
        // asks for both 'E' and the other one.
        QStringList MultiDestListNames(char instrument) override
        {
            return {instrument == 'E' ? QStringLiteral("[MULTI]") : QStringLiteral("[OPTS]")};
        }
    } lists;
    CGlobal& g = Global();
    CWindowHost* const host = &g.GetWindowHost();
    g.SetWindowHost(&lists);
    g.m_stationCfg.m_features[1] |= 1;
    OpenAdding();
    // The lists are filled while the editor is created, so the host is needed no longer than that.
    // It is a local object, and the global must not point to it once the test is over.
    g.SetWindowHost(host);
    EXPECT_EQ(Entries(dlg.get(), IdcHkDestination),
              (QStringList{"", "Default", "Current", "[Best]", "[MULTI]", "[OPTS]", "ARCA", "CITADEL*", "EDGX", "SWIPE"}))
        << Entries(dlg.get(), IdcHkDestination).join(u'|').toStdString();
    dlg->DestroyWindow();

    // A lite station without the permissions.
    g.m_stationCfg.m_features[0] = 0;
    g.m_stationCfg.m_features[1] = 0;
    g.m_stationCfg.m_features[2] = 1u << 5; // limited: lite
    g.m_stationCfg.m_liteMode = 'L';
    g.m_stationCfg.m_regionFlags = 0;
    // Confirms that the flags just set really make a lite station, before the shorter lists are
    // put down to that.
    ASSERT_EQ(g.GetLimitedAccountKind(), 'L');
    OpenAdding();
    EXPECT_EQ(Entries(dlg.get(), IdcHkDestination), (QStringList{"", "Default", "Current", "[Best]", "ARCA", "EDGX"}));
    EXPECT_EQ(Entries(dlg.get(), IdcHkTif), QStringList{"DAY"});
    EXPECT_FALSE(Entries(dlg.get(), IdcHkPrice).contains(QStringLiteral("No Delta")));
    EXPECT_FALSE(Entries(dlg.get(), IdcHkPrice).contains(QStringLiteral("MTL")));
    Choose(dlg.get(), IdcHkPrice, QStringLiteral("(Bid)"));
    EXPECT_EQ(Entries(dlg.get(), IdcHkPriceType), QStringList{""});
    EXPECT_FALSE(Enabled(dlg.get(), IdcHkRepeatCount));
    EXPECT_FALSE(Enabled(dlg.get(), IdcHkCurrency));
}

// One editor is used from start to end, so each block starts from what the one before left. That
// is intended: it shows that a choice also undoes the effects of an earlier one. A new block has
// to set all it depends on.
TEST_F(HotkeyEditorTest, EnablingAndLabelsFollowTheChoices)
{
    OpenAdding();
    CWnd* w = dlg.get();
    // "Default" is no price: no price type, no stop price.
    EXPECT_FALSE(Enabled(w, IdcHkPriceType));
    EXPECT_FALSE(Enabled(w, IdcHkStopPrice));
    EXPECT_EQ(Label(w, IdcHkPriceLabel), QStringLiteral("Price:"));
    EXPECT_EQ(Label(w, IdcHkStopLabel), QStringLiteral("Stop Limit price:"));
    EXPECT_EQ(Label(w, IdcHkPriceTypeLabel), QStringLiteral("Price Type"));
    EXPECT_EQ(Label(w, IdcHkPreferenceLabel), QStringLiteral("Preference"));

    // "PEG" replaces the stop types by peg types and selects "Default" at once. The stop price
    // field opens and serves as the peg's limit, which is why the labels change with it.
    Choose(w, IdcHkPrice, QStringLiteral("PEG"));
    EXPECT_EQ(Entries(w, IdcHkPriceType), (QStringList{"Default", "Primary", "Market", "Mid Market", "Best"}));
    EXPECT_EQ(w->GetDlgItemText(IdcHkPriceType), QStringLiteral("Default"));
    EXPECT_TRUE(Enabled(w, IdcHkPriceType));
    EXPECT_TRUE(Enabled(w, IdcHkStopPrice));
    EXPECT_EQ(Label(w, IdcHkPriceTypeLabel), QStringLiteral("Peg type:"));
    EXPECT_EQ(Label(w, IdcHkStopLabel), QStringLiteral("Peg Limit price:"));

    Choose(w, IdcHkPrice, QStringLiteral("Current"));
    // After "PEG" the stop types must be back. Asking by value gives an empty text for a list that
    // is too short, so the check fails without breaking off the test.
    EXPECT_EQ(Entries(w, IdcHkPriceType).value(1), QStringLiteral("STP"));
    EXPECT_TRUE(Enabled(w, IdcHkPriceType));
    EXPECT_FALSE(Enabled(w, IdcHkStopPrice));
    // For a trailing stop the two price fields are an amount and an increment, so both get new
    // labels and the second one opens.
    Choose(w, IdcHkPriceType, QStringLiteral("T-STP"));
    EXPECT_TRUE(Enabled(w, IdcHkStopPrice));
    EXPECT_EQ(Label(w, IdcHkPriceLabel), QStringLiteral("Trail amount:"));
    EXPECT_EQ(Label(w, IdcHkStopLabel), QStringLiteral("Trail increment:"));
    Choose(w, IdcHkStopPrice, QStringLiteral("(Bid)"));
    Choose(w, IdcHkPriceType, QStringLiteral("STP")); // no limit: the stop price goes
    EXPECT_EQ(w->GetDlgItemText(IdcHkStopPrice), QString());
    EXPECT_FALSE(Enabled(w, IdcHkStopPrice));

    // SWIPE: the price type and the stop price are cleared and off.
    Choose(w, IdcHkPrice, QStringLiteral("10.5"));
    Choose(w, IdcHkPriceType, QStringLiteral("STP LMT"));
    Choose(w, IdcHkStopPrice, QStringLiteral("10.4"));
    Choose(w, IdcHkDestination, QStringLiteral("SWIPE"));
    // No entry at all is selected, not even the empty one. The type and the stop price were filled
    // just before, so this shows that they are cleared and not merely disabled.
    EXPECT_EQ(Combo(w, IdcHkPriceType)->GetCurSel(), -1);
    EXPECT_EQ(w->GetDlgItemText(IdcHkStopPrice), QString());
    EXPECT_FALSE(Enabled(w, IdcHkPriceType));
    EXPECT_FALSE(Enabled(w, IdcHkStopPrice));
    EXPECT_EQ(Label(w, IdcHkPriceLabel), QStringLiteral("Thru price delta:"));

    // An algorithmic destination: its strategies, no display quantity, increment or currency.
    Choose(w, IdcHkDestination, QStringLiteral("CITADEL*"));
    EXPECT_EQ(Entries(w, IdcHkPreference), (QStringList{"VWAP", "TWAP", "POV", "ARRIVAL", "SMART"}));
    EXPECT_EQ(Label(w, IdcHkPreferenceLabel), QStringLiteral("Strategy"));
    EXPECT_FALSE(Enabled(w, IdcHkDisplayQty));
    EXPECT_FALSE(Enabled(w, IdcHkPriceInc));
    EXPECT_FALSE(Enabled(w, IdcHkCurrency));
    // Back at an ordinary destination, the strategies give way to the preference entries and the
    // closed fields open again.
    Choose(w, IdcHkDestination, QStringLiteral("ARCA"));
    EXPECT_EQ(Entries(w, IdcHkPreference), (QStringList{"", "Current"}));
    EXPECT_TRUE(Enabled(w, IdcHkDisplayQty));
    EXPECT_TRUE(Enabled(w, IdcHkCurrency));

    // A close side takes no quantity.
    Choose(w, IdcHkSide, QStringLiteral("Close Quarter"));
    EXPECT_FALSE(Enabled(w, IdcHkQuantity));
    Choose(w, IdcHkSide, QStringLiteral("SELL+"));
    EXPECT_TRUE(Enabled(w, IdcHkQuantity));
}

TEST(HotkeyEditorTables, SideColoursAndStrategies)
{
    ASSERT_TRUE(LoadTestLanguage());
    // Buying sides are blue, selling sides red and short sales magenta, with their variants. The
    // sides that can go either way have no colour of their own, which an invalid QColor tells.
    const struct {
        const char* side;
        QColor colour;
    } sides[] = {{"BUY", QColor(0, 0, 255)},        {"BUY-", QColor(0, 0, 255)},      {"BUY CVR", QColor(0, 0, 255)},
                 {"SELL", QColor(255, 0, 0)},       {"SELL+", QColor(255, 0, 0)},     {"SSHRT", QColor(192, 0, 192)},
                 {"SSHRT EX", QColor(192, 0, 192)}, {"Close Pos", QColor()},          {"Current", QColor()}};
    for (const auto& s : sides)
        EXPECT_EQ(CAddEditHotkeyDlg::SideColour(QString::fromLatin1(s.side)), s.colour) << s.side;
    EXPECT_EQ(CAddEditHotkeyDlg::StrategiesOf(QStringLiteral("LIME")),
              CAddEditHotkeyDlg::StrategiesOf(QStringLiteral("WEDBUSH")));
    EXPECT_EQ(CAddEditHotkeyDlg::StrategiesOf(QStringLiteral("ITG")).size(), 12);
    EXPECT_EQ(CAddEditHotkeyDlg::StrategiesOf(QStringLiteral("BAML")).first(), QStringLiteral("INSTINCT"));
    EXPECT_EQ(CAddEditHotkeyDlg::StrategiesOf(QStringLiteral("CLEARPOOL")).last(), QStringLiteral("VWAP"));
    // A destination without known strategies gives an empty list. The editor's destination list
    // leaves out OTHERALGO, although the cache holds it as algorithmic.
    EXPECT_TRUE(CAddEditHotkeyDlg::StrategiesOf(QStringLiteral("OTHERALGO")).isEmpty());
}

TEST_F(HotkeyEditorTest, APeggedRowShowsItsPegType)
{
    CHotKeyRow* row = page->GetRow(ItemWithKey(VK_F1));
    // The row is changed in place and a new editor opened on it for each code, as the controls are
    // filled when the window is created. Code 0 must read "Default" here, where an ordinary price
    // has an empty entry in that place.
    for (const auto& [code, shown] : {std::pair{0, "Default"}, {7, "Market"}}) {
        row->Price = QStringLiteral("PEG");
        row->PriceOffset = 0;
        row->PriceType = code;
        row->StopPrice = QStringLiteral("(Bid)");
        CAddEditHotkeyDlg edit(row, *page, frame);
        ASSERT_TRUE(edit.Create(CAddEditHotkeyDlg::TemplateId, frame));
        EXPECT_EQ(edit.GetDlgItemText(IdcHkPriceType), QString::fromLatin1(shown));
        EXPECT_EQ(edit.GetDlgItemText(IdcHkStopPrice), QStringLiteral("(Bid)"));
        EXPECT_EQ(Label(&edit, IdcHkStopLabel), QStringLiteral("Peg Limit price:"));
        edit.DestroyWindow();
    }
}

// Neither value is offered: GONE isn't in the destination cache and GTD isn't among the TIF
// entries. The editor must show them all the same and write them back on OK, or opening an old key
// and confirming it would quietly change where its orders go.
TEST_F(HotkeyEditorTest, EditingKeepsAStoredValueTheListNoLongerOffers)
{
    CHotKeyRow* row = page->GetRow(ItemWithKey(VK_F1));
    row->Destination = QStringLiteral("GONE");
    row->Tif = QStringLiteral("GTD");
    CAddEditHotkeyDlg edit(row, *page, frame);
    ASSERT_TRUE(edit.Create(CAddEditHotkeyDlg::TemplateId, frame));
    EXPECT_EQ(edit.GetDlgItemText(IdcHkDestination), QStringLiteral("GONE"));
    EXPECT_EQ(edit.GetDlgItemText(IdcHkTif), QStringLiteral("GTD"));
    edit.OnOK();
    EXPECT_EQ(row->Destination, QStringLiteral("GONE"));
    EXPECT_EQ(row->Tif, QStringLiteral("GTD"));
    edit.DestroyWindow();
}

// ---------------------------------------------------------------- keyboard alone

int FocusId()
{
    // Asks for the focus of the whole application, not of one dialog, so the dialog has to be the
    // active window when this is called.
    return HotkeyEditorControlId(CWnd::GetFocus());
}

TEST_F(HotkeyEditorTest, KeyboardAloneAddsAKeyAndCloses)
{
    QList<int> order;
    int afterAdd = 0, mnemonic = 0;
    QString escape;
    script.Then([&](const Modal& m) {
        m.widget->activateWindow();
        WaitFor([&] { return m.widget->isActiveWindow(); }, 500);
        // The first stop is noted before a Tab is sent, so 18 Tabs give 19 entries: the 17
        // controls in their order, then the side and the quantity once more, which proves that the
        // order closes into a ring.
        order << FocusId();
        for (int i = 0; i < 18; ++i) {
            KeyTo(m.widget, Qt::Key_Tab);
            order << FocusId();
        }
        KeyTo(m.widget, Qt::Key_H, Qt::AltModifier); // "Hot key:"
        mnemonic = FocusId();
        // In the key field Escape is taken as the hot key to set, so the dialog must stay open and
        // the field read "Esc". F7 then replaces it.
        KeyTo(m.widget, Qt::Key_Escape); // a key here, not the dialog's Escape
        escape = m.wnd->GetDlgItem(IdcHkKey)->GetWindowText();
        KeyTo(m.widget, Qt::Key_F7);
        KeyTo(m.widget, Qt::Key_Return); // "Add": the row goes in, the focus back to the side list
        afterAdd = FocusId();
        // The focus is on the side list by now, so this Escape reaches the dialog and closes it.
        // That is why the test needs the focus to have left the key field after "Add".
        KeyTo(m.widget, Qt::Key_Escape); // "Close"
    });
    page->OnAdd();
    PumpEvents(20);
    EXPECT_TRUE(script.Done());
    // Price type and stop price are off for the default price.
    const QList<int> expected = {IdcHkSide,       IdcHkQuantity,   IdcHkSymbol,      IdcHkPrice,     IdcHkPriceInc,
                                 IdcHkDisplayQty, IdcHkAccount,    IdcHkDestination, IdcHkPreference, IdcHkTif,
                                 IdcHkCurrency,   IdcHkSendMode,   IdcHkRepeatCount, IdcHkName,      IdcHkKey,
                                 IDOK,            IDCANCEL,        IdcHkSide,        IdcHkQuantity};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(mnemonic, IdcHkKey);
    EXPECT_EQ(escape, QStringLiteral("Esc"));
    EXPECT_EQ(afterAdd, IdcHkSide);
    const CHotKeyRow* row = RowWithKey(VK_F7);
    ASSERT_NE(row, nullptr);
    // The side was never touched, so the row has the 1 of a new editor's "BUY".
    EXPECT_EQ(row->Action, 1);
}

#if ORVIX_PICTURES
// Pictures of the editor in English and Chinese, to look at: written to the folder named by
// ORVIX_SCREENSHOT_DIR, skipped without it.
TEST_F(HotkeyEditorTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    InEachLanguage([&](bool chinese, const QString& lang) {
        OpenAdding();
        dlg->GetWidget()->show();
        // The window has to be shown and its events handled before it is grabbed, so that the
        // picture has the finished dialog.
        PumpEvents(50);
        EXPECT_TRUE(dlg->GetWidget()->grab().save(dir + QStringLiteral("/hotkey_add_") + lang + QStringLiteral(".png")));
        dlg->DestroyWindow();
        dlg.reset();
        // A copy, so the page's own row stays as it is for the second language. The fields set
        // here give the picture an algorithmic destination with its strategy, a price type and a
        // stop price, which the adding picture doesn't have.
        CHotKeyRow algo = *page->GetRow(ItemWithKey(VK_F1));
        algo.Destination = QStringLiteral("CITADEL");
        algo.IsAlgo = true;
        algo.Preference = QStringLiteral("VWAP");
        algo.Price = QStringLiteral("(Bid)");
        algo.PriceType = 5;
        algo.StopPrice = QStringLiteral("(Bid)");
        algo.Action = 6;
        CAddEditHotkeyDlg edit(&algo, *page, frame);
        ASSERT_TRUE(edit.Create(CAddEditHotkeyDlg::TemplateId, frame));
        edit.GetWidget()->show();
        PumpEvents(50);
        EXPECT_TRUE(edit.GetWidget()->grab().save(dir + QStringLiteral("/hotkey_edit_") + lang + QStringLiteral(".png")));
        edit.DestroyWindow();
    });
}
#endif

} // namespace
