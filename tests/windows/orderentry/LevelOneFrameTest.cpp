// The Level I order entry window opened as the program opens it: its frame, form and bars, its
// placement, section keys, colours and keys, and the quantity rules of its order defaults.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QMainWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

#include "app/frames/PlaceholderFrame.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DropTestUtil.h"
#include "common/MailPictureCheck.h"
#include "common/ScopedLocale.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "core/cache/AutomationHost.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "core/global/OrderEntryWindowOps.h"
#include "controls/SymbolDragList.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "protocol/texts/Formatting.h"
#include "platform/IniFile.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "controls/EditCombos.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LevelOneView.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

namespace {

// Drives the order entry window from outside: a test sends the menu command to the main frame,
// takes the newest frame from the global list, fills controls or calls window methods directly,
// then checks controls, members, the desktop file or the status bar. Quotes, positions and trades
// are built in the test and handed to the window's handlers, so no server is involved. The
// settings, the station configuration, the key state and the global frame list are shared with the
// program, and several tests put back what they change. Modal boxes block their caller, so their
// answers are scripted beforehand. The quantity rules are also tested without a window, through
// static functions.
class LevelOneFrameTest : public OrderEntryWindowTest {
protected:
    // Relies on the command being handled before SendMessage returns and on a new frame being
    // appended to the list. The result is null when the list is empty or its last frame is of
    // another type, so callers check it before use.
    CLevelOneFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
        return Global().m_allFrames.isEmpty() ? nullptr
                                              : dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
    }
    // The window on IBM, 300 to open and half a position to close, the price not prefilled.
    CLevelOneFrame* OpenOnIbmToOpenOrClose()
    {
        CLevelOneFrame* l1 = OpenFromMenu();
        if (!l1) return nullptr;
        l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
        l1->SetSymbol(QStringLiteral("IBM"), false, false);
        l1->m_QtyToOpen = 300;
        // A positive closing quantity is a percentage of the position: 50 on a short position of
        // 300 offers 150. A negative one would be an absolute quantity.
        l1->m_QtyToClose = 50;
        l1->m_QtyIsClose = true;
        l1->m_PriceDef = false;
        return l1;
    }
    // A buy of 100 IBM for ACC1 at the price typed in the form.
    static void FillIbmBuy(CLevelOneFrame* l1, const QString& price)
    {
        // Entry 0 of the side list is BUY. The destination is not filled here; the callers choose
        // it themselves before they send.
        l1->GetSideCombo()->SetCurSel(0);
        l1->GetQtyEdit()->SetWindowText(QStringLiteral("100"));
        l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
        l1->GetPriceCombo()->SetWindowText(price);
        l1->GetAccountCombo()->SetWindowText(QStringLiteral("ACC1"));
    }
    // Asked for at each call, not stored, so Set and Get work on the desktop file in force at that
    // moment.
    static QString Desktop() { return Global().m_desktopFile; }
    // The symbol field's recent list, first to last.
    static QStringList RecentSymbols(CSymbolCombo& combo)
    {
        QStringList texts;
        for (int i = 0; i < combo.GetCount(); ++i)
            texts << combo.GetLBText(i);
        return texts;
    }
    static void Set(const char* section, const char* key, const QString& value)
    {
        Ini::WriteString(QLatin1String(section), QLatin1String(key), value, Desktop());
    }
    static QString Get(const QString& section, const char* key)
    {
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Desktop());
    }
    // A key pressed in the window's focus widget, with its text, and let go of.
    static void Press(CWnd* window, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
    {
        // The base method is named in full because this method hides it; an unqualified call with
        // these arguments would call itself.
        OrderEntryWindowTest::Press(window, key, text, modifiers);
        // The key state outlives the event. A Control key set down before the call, as the Enter
        // test does, would otherwise still count as held for the next key or test.
        Keys::ReleaseAllKeys();
    }
    // The window opened on its quick form, with the trader's account ACC1.
    CLevelOneView* OpenForm(CLevelOneFrame*& l1)
    {
        // The frame is handed back through the reference and the form as the result, since tests
        // need both. The result is null when no window opened or when the active form is not the
        // quick one.
        l1 = OpenFromMenu();
        AddAccount(QStringLiteral("ACC1"));
        return l1 ? dynamic_cast<CLevelOneView*>(l1->GetActiveForm()) : nullptr;
    }
};

// The symbol field's recent list takes the symbol a quote reply answers, never a text typed since
// (keys meant for another window) nor the text under a reply for another symbol.
TEST_F(LevelOneFrameTest, TheRecentSymbolsHoldOnlyAnsweredSymbols)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    CSymbolCombo* combo = l1->GetSymbolCombo();
    combo->SetWindowText(QStringLiteral("AAPL"));
    l1->SetSymbol(QStringLiteral("AAPL"), false, false);
    const auto recent = [combo] { return RecentSymbols(*combo); };
    // A reply with one item goes straight to the window's handler, as if the server had answered
    // for that symbol.
    const auto reply = [l1](const char* symbol) {
        CQuoteRplyMsg answer;
        answer.AddItem().m_Symbol = QLatin1String(symbol);
        l1->OnRequestReply(answer);
    };
    // The field now shows a text that differs from the loaded symbol, AAPL. A list fed from the
    // field would take this text at the next reply.
    combo->SetWindowText(QStringLiteral("AAPL1=AAPL~"));
    reply("MSFT");
    EXPECT_FALSE(recent().contains(QStringLiteral("AAPL1=AAPL~"))) << recent().join(u' ').toStdString();
    reply("AAPL");
    // The value() call gives an empty string for an empty list, so a missing entry fails the
    // comparison instead of reading out of range. The entry is AAPL although the field still shows
    // the other text.
    EXPECT_EQ(recent().value(0), QStringLiteral("AAPL"));
    EXPECT_FALSE(recent().contains(QStringLiteral("AAPL1=AAPL~")));
}

// The window asks for its symbol's quote by root and share class, and leaving a symbol it names the key
// the reply registered it under.
TEST_F(LevelOneFrameTest, ItsQuoteRequestNamesTheRootAndShareClass)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    // Each quote request is kept as its registering flag, true to start and false to stop, with
    // the symbol keys it names.
    QList<std::pair<bool, QStringList>> asked;
    const ScopedWindowRequests requests([&](const CBaseMsg& m, const CRegBase* window) {
        // Other requests and those of other windows are left out, so the counts below are this
        // window's quote requests alone.
        if (const auto* quotes = dynamic_cast<const CQuoteRqstMsg*>(&m); quotes && window == l1)
            asked.append({quotes->m_Registering, quotes->m_Sym});
    });
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("BRK.B"));
    l1->SetSymbol(QStringLiteral("BRK.B"), false, false);
    // Fatal on a wrong count, because the next lines index into the list.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].first);
    EXPECT_EQ(asked[0].second, QStringList{QStringLiteral("BRK@B")});
    // As the server's reply registers the window.
    Global().GetRegTable().Register(QStringLiteral("BRK@B"), MsgTypes::QuoteMsg, l1);
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
    l1->SetSymbol(QStringLiteral("IBM"), false, false);
    // One request came from BRK.B; the change to IBM adds two, first the release of the old key
    // and then the request for the new one.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_FALSE(asked[1].first);
    EXPECT_EQ(asked[1].second, QStringList{QStringLiteral("BRK@B")});
    EXPECT_TRUE(asked[2].first);
    // A symbol without a share class is asked for with a star in the place of the class: IBM
    // becomes IBM@*, where BRK.B became BRK@B.
    EXPECT_EQ(asked[2].second, QStringList{QStringLiteral("IBM@*")});
    // Leaving the symbol also takes the window out of the local table, not just off the server's
    // list.
    EXPECT_FALSE(Global().GetRegTable().Holds(u"BRK@B", MsgTypes::QuoteMsg, l1));
}

// A symbol dragged onto the symbol field is loaded by the window, never typed into the field as the drag's
// text ("AAPL1=AAPL~"); while an order check's refusal stands over the window it takes no drop at all, and
// afterwards the window takes the next one; no drag's text reaches the field's recent list.
TEST_F(LevelOneFrameTest, ASymbolDroppedOnTheSymbolFieldIsLoadedNeverTyped)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    CSymbolCombo* combo = l1->GetSymbolCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->GetComboBox()->lineEdit(), nullptr);
    // The line edit inside the combo box is the widget under the mouse, so the drops are aimed at
    // it and not at the combo box around it.
    QLineEdit* field = combo->GetComboBox()->lineEdit();
    combo->SetWindowText(QStringLiteral("AAPL"));
    l1->SetSymbol(QStringLiteral("AAPL"), false, false);
    const auto recent = [combo] { return RecentSymbols(*combo).join(u' '); };
    // Near the right edge, at half height. A line edit that handled the drop itself would insert
    // the drag's text into the text it already shows.
    const QPoint end(field->width() - 3, field->height() / 2);
    EXPECT_TRUE(DropTextOver(field, SymbolDragText(QStringLiteral("MSFT")), end));
    EXPECT_EQ(combo->GetWindowText().toStdString(), "MSFT");

    // A refusal left open over the window: the drop is refused and the field keeps its symbol; a key typed in
    // the window brings the refusal forward instead.
    bool refusedWhileShown = false, boxForward = false;
    QString underTheBox;
    // ShowMessageBox returns only when its box is closed, so these steps are queued first and run
    // inside the box's own event loop.
    QTimer::singleShot(0, l1->GetWidget(), [&] {
        CModalLoop* box = CModalLoop::Innermost();
        // Negated: the flag is true when the drop was refused.
        refusedWhileShown = !DropTextOver(field, SymbolDragText(QStringLiteral("AAPL")), end);
        // The order entry window is brought forward first, so that finding the box active after
        // the key shows that the key brought it back.
        l1->GetWidget()->window()->activateWindow();
        PumpEvents(20);
        FormWindowTest::Key(field, Qt::Key_X, QStringLiteral("X"));
        // Activation arrives through the event loop, so it is waited for and not read at once.
        boxForward = box && WaitFor([box] { return QApplication::activeWindow() == box->Widget(); });
        // Read while the box is still open: neither the drop nor the typed X may have changed
        // MSFT.
        underTheBox = combo->GetWindowText();
        // The box must be closed from here, or ShowMessageBox would not return and the test would
        // hang.
        if (CWnd* wnd = box && box->Widget() ? CWnd::FromWidget(box->Widget()) : nullptr)
            wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    ShowMessageBox(l1, QStringLiteral("Order refused."), QStringLiteral("Order check"), MB_ICONWARNING);
    EXPECT_TRUE(refusedWhileShown);
    EXPECT_TRUE(boxForward);
    EXPECT_EQ(underTheBox.toStdString(), "MSFT");
    EXPECT_TRUE(DropTextOver(field, SymbolDragText(QStringLiteral("AAPL")), end));
    EXPECT_EQ(combo->GetWindowText().toStdString(), "AAPL");
    // The recent list is filled by a reply, so one is given before the list is searched for the
    // marks of a drag text.
    CQuoteRplyMsg answer;
    answer.AddItem().m_Symbol = QStringLiteral("AAPL");
    l1->OnRequestReply(answer);
    // The tilde and the equals sign occur in the drag text and not in the plain symbols used here,
    // so either one in the list would mean that a drag text got in.
    EXPECT_FALSE(recent().contains(u'~')) << recent().toStdString();
    EXPECT_FALSE(recent().contains(u'=')) << recent().toStdString();
}

// The price list offers the price words the order-entry settings keep, and MTL and CLO only to a
// station with the extended choices.
TEST_F(LevelOneFrameTest, ThePriceListOffersTheChosenWordsAndTheExtendedOnes)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    CStationCfg& station = Global().m_stationCfg;
    const qint32 kept = station.m_regionFlags;
    // Puts the region flags back on leaving the function, also when a fatal check returns early.
    struct Restore {
        CStationCfg& station;
        qint32 kept;
        ~Restore() { station.m_regionFlags = kept; }
    } restore{station, kept};
    const QStringList allWords = settings.m_PriceChoices;
    // The words are looked up by their resource text and not by a literal, so the check holds in
    // the language that is loaded. The start index -1 searches the whole list.
    const auto listed = [l1](quint32 id) {
        return l1->GetPriceCombo()->GetCombo().FindStringExact(-1, LoadResString(id)) >= 0;
    };
    struct Case {
        bool extended;
        bool bidChosen;
    };
    // The two conditions are independent: the region bit alone decides on MTL and CLO, the chosen
    // words alone on (Bid). The third case has the bit set and (Bid) taken out.
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << c.extended << c.bidChosen);
        // Only the one bit is switched; the station's other region flags stay as they were.
        station.m_regionFlags = c.extended ? (kept | CStationCfg::BmfFuturesRegionBit)
                                           : (kept & ~CStationCfg::BmfFuturesRegionBit);
        // Each round starts again from the full list, because the removal below changes the
        // setting itself.
        settings.m_PriceChoices = allWords;
        if (!c.bidChosen) settings.m_PriceChoices.removeAll(LoadResString(IDS_WORD_BID_PAREN));
        // The new flags and words show in the list only once it is filled again.
        l1->FillPriceList();
        EXPECT_EQ(listed(IDS_PRICE_MTL), c.extended);
        EXPECT_EQ(listed(IDS_PRICE_CLO), c.extended);
        EXPECT_EQ(listed(IDS_WORD_BID_PAREN), c.bidChosen);
        // (Ask) is not removed in any case; it shows that the list was filled and that taking
        // (Bid) out left its neighbour alone.
        EXPECT_TRUE(listed(IDS_WORD_ASK_PAREN));
    }
}

// Under NumPadQty a keypad digit is the quantity's wherever it is typed: the price keeps its text; with
// QuickOeQty the digit gives the keypad quantity.
TEST_F(LevelOneFrameTest, AKeypadDigitSetsTheQuantityFromAnyField)
{
    CLevelOneFrame* l1 = nullptr;
    CLevelOneView* form = OpenForm(l1);
    ASSERT_NE(form, nullptr);
    // Both options are switched off again at the end, whichever way the function is left.
    struct Restore {
        CSettingsStore& s;
        ~Restore() { s.m_NumPadQty = s.m_QuickOeQty = false; }
    } restore{settings};
    const struct {
        const char* what;
        bool quick;
        CWnd* field;
        Qt::Key key;
        QString qty;
    } cases[] = {
        {"a digit from the price", false, &form->PriceField().GetEdit(), Qt::Key_5, QStringLiteral("5")},
        {"a digit from the side", false, &form->SideField(), Qt::Key_7, QStringLiteral("7")},
        {"the keypad quantity from the price", true, &form->PriceField().GetEdit(), Qt::Key_3,
         OrderEntryWindowOps().KeypadQtyText(3, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.m_NumPadQty = true;
        settings.m_QuickOeQty = c.quick;
        // Every case starts from the same two texts. The digit replaces the 200, so a 5 gives "5"
        // and not "2005", and a digit that landed in the price would change the 25.5.
        form->QtyField().SetWindowText(QStringLiteral("200"));
        form->PriceField().SetWindowText(QStringLiteral("25.5"));
        c.field->SetFocus();
        // The digit's character comes from its distance to Key_0, so Key_5 gives '5'.
        const char digit = char('0' + (c.key - Qt::Key_0));
        // The modifier is what marks the digit as a keypad one; without it the event would be that
        // of the main row's digit.
        Press(l1, c.key, QString(QChar(digit)), Qt::KeypadModifier);
        EXPECT_EQ(form->QtyField().GetWindowText(), c.qty);
        EXPECT_EQ(form->PriceField().GetWindowText(), QStringLiteral("25.5"));
        // A plain digit also moves the focus to the quantity, so that the next digits can follow
        // there. With the keypad quantity the focus is not checked.
        if (!c.quick) {
            EXPECT_EQ(Focused(l1), &form->QtyField());
        }
    }
}

// The mouse resting on the account or the destination field shows its whole text, in either form.
TEST_F(LevelOneFrameTest, TheAccountAndDestinationFieldsShowTheirTextAsTheirTip)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded);
        l1->SwitchView(expanded);
        // Lets the form switch finish, with the events it posted, before the new form's fields are
        // asked for.
        PumpEvents(20);
        ASSERT_EQ(l1->IsExpandedForm(), expanded);
        // Built anew in each round, because each form has its own combo boxes and pointers taken
        // from the quick form would be stale after the switch. The texts differ by round too, so a
        // tip left over from the first form cannot pass for the second's.
        struct {
            CComboBox* field;
            QString text;
        } cases[] = {{l1->GetAccountCombo(), QStringLiteral("A-LONG-ACCOUNT-NAME-%1").arg(expanded)},
                     {l1->GetDestCombo(), QStringLiteral("ROUTE%1").arg(expanded)}};
        for (auto& c : cases) {
            // SetCurSel needs an entry to select, and the list may not hold this text yet.
            if (c.field->FindStringExact(-1, c.text) < 0) c.field->AddString(c.text);
            c.field->SetCurSel(c.field->FindStringExact(-1, c.text));
            ASSERT_EQ(c.field->GetWindowText(), c.text);
            QWidget* widget = c.field->GetWidget();
            ASSERT_NE(widget, nullptr);
            // The tooltip event is sent directly, which avoids the hover delay. The tip is read
            // only afterwards, since the window may set it while it handles the event.
            QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(widget, &hover);
            EXPECT_EQ(widget->toolTip(), c.text);
        }
    }
}

// The tab key follows the order-entry settings' tab order: the controls in the table's order, a control
// marked off skipped, the first one taking the focus.
TEST_F(LevelOneFrameTest, TheTabKeyFollowsTheSettingsTabOrder)
{
    CLevelOneFrame* l1 = nullptr;
    CLevelOneView* form = OpenForm(l1);
    ASSERT_NE(form, nullptr);
    // A copy of the setting, put back by the guard below when the function ends.
    const CSettingsStore::CTabOrder kept = settings.m_L1TabOrder;
    struct Restore {
        CSettingsStore& s;
        CSettingsStore::CTabOrder order;
        ~Restore() { s.m_L1TabOrder = order; }
    } restore{settings, kept};
    CSettingsStore::CTabOrder order{};
    // Each pair is a control's number and whether it is on. By the order checked below, 2 is the
    // symbol, 3 the price, 1 the quantity, 4 the account, 5 the destination, 11 send and 12 clear;
    // 0, the side, is off. Any slots of the table after these stay at zero, which is off as well.
    const std::pair<int, int> entries[] = {{2, 1}, {3, 1}, {1, 1}, {0, 0}, {4, 1}, {5, 1}, {11, 1}, {12, 1}};
    for (size_t i = 0; i < std::size(entries); ++i)
        order[i] = {entries[i].first, entries[i].second};
    settings.m_L1TabOrder = order;
    QWidget* window = l1->GetWidget()->window();
    // The window is shown and made active first, since keyboard focus goes to widgets of an active
    // window.
    window->show();
    window->activateWindow();
    PumpEvents(20);
    // The window takes up the changed setting here and puts the focus on the first control that is
    // on.
    l1->ApplyTabOrder();
    PumpEvents(20);
    // The field that holds the focus, by its name.
    const auto at = [&]() -> QString {
        // The window's own focus child is asked for, not the application's, so the answer does not
        // depend on the window still being the active one.
        QWidget* f = l1->GetWidget()->window()->focusWidget();
        const struct {
            CWnd* wnd;
            const char* name;
        } fields[] = {{&form->SideField(), "side"},       {&form->QtyField(), "quantity"},
                      {&form->SymbolField(), "symbol"},   {&form->PriceField(), "price"},
                      {&form->AccountField(), "account"}, {&form->DestField(), "destination"},
                      {&form->SendButton(), "send"},      {&form->ClearButton(), "clear"}};
        // A combo box gives the focus to the edit inside it, so a field also matches when the
        // focused widget is one of its descendants. When nothing matches, the class name is
        // returned, which makes a failed check readable.
        for (const auto& field : fields)
            if (QWidget* w = field.wnd->GetWidget(); f && w && (w == f || w->isAncestorOf(f)))
                return QString::fromLatin1(field.name);
        return f ? QString::fromLatin1(f->metaObject()->className()) : QString();
    };
    EXPECT_EQ(at(), "symbol") << "the first of the table";
    // The last step goes from clear back to symbol: the order wraps round, and the side is not met
    // on the way.
    for (const char* next : {"price", "quantity", "account", "destination", "send", "clear", "symbol"}) {
        Press(l1, Qt::Key_Tab);
        EXPECT_EQ(at(), QLatin1String(next));
    }
    for (const char* back : {"clear", "send"}) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab. Starting from the symbol, the
        // order wraps backwards to clear and then send.
        Press(l1, Qt::Key_Backtab, {}, Qt::ShiftModifier);
        EXPECT_EQ(at(), QLatin1String(back));
    }
}

// The dialog is opened twice in a row. The first script step moves it and leaves with Escape, the
// second notes where it opened, so the place must be kept even though nothing was sent.
TEST_F(LevelOneFrameTest, TheOrderAttributesDialogOpensWhereTheTraderLeftIt)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    const QPoint leftAt(131, 83);
    // A start value different from the place expected, so the check fails if the second step does
    // not run.
    QPoint openedAt(-1, -1);
    // Set up before the dialog opens: ShowOrderAttributes does not return until its dialog has
    // ended, so the steps must be waiting for it.
    ModalScript script;
    // Moved and left with "Do Not Send"; opened again, it comes back there.
    script.Then([&](const Modal& m) {
        ASSERT_NE(m.wnd, nullptr);
        // The size is passed on unchanged; only the top left corner moves.
        m.wnd->MoveWindow(QRect(leftAt, m.wnd->GetWindowRect().size()));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.Then([&](const Modal& m) {
        ASSERT_NE(m.wnd, nullptr);
        openedAt = m.wnd->GetWindowRect().topLeft();
        m.End(IDCANCEL);
    });
    l1->ShowOrderAttributes();
    l1->ShowOrderAttributes();
    // Without this count a dialog that did not open would be noticed only through the wrong place.
    EXPECT_EQ(script.Ran(), 2);
    EXPECT_EQ(openedAt, leftAt);
}

// Checks what the menu command builds: the frame's type, its section, both bars and the controls
// of the quick form, then the exchange of that form for the expanded one.
TEST_F(LevelOneFrameTest, TheMenuOpensTheFrameWithItsFormAndBars)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr) << "not the family's frame";
    // Tells this frame from a placeholder, which the menu may also put in the list.
    EXPECT_EQ(dynamic_cast<CPlaceholderFrame*>(Global().m_allFrames.last()), nullptr);
    EXPECT_EQ(l1->m_nWindowType, 101);
    // A window opened from the menu works on section 0, the template. Windows saved in a layout
    // get sections numbered from 1.
    EXPECT_EQ(l1->m_strSection, "OrderEntry-0");
    ASSERT_NE(l1->QuoteBar(), nullptr);
    ASSERT_NE(l1->StatusBar(), nullptr);
    EXPECT_EQ(l1->QuoteBar()->GetDlgCtrlID(), int(IdwL1QuoteBar));
    EXPECT_EQ(l1->StatusBar()->GetDlgCtrlID(), int(IdwL1StatusBar));
    ASSERT_NE(l1->GetSymbolCombo(), nullptr);
    ASSERT_NE(l1->GetSideCombo(), nullptr);
    ASSERT_NE(l1->GetQtyEdit(), nullptr);
    ASSERT_NE(l1->GetPriceCombo(), nullptr);
    ASSERT_NE(l1->GetSendButton(), nullptr);
    // The quick form has none of the expanded form's fields.
    EXPECT_EQ(l1->GetTifCombo(), nullptr);
    EXPECT_EQ(l1->GetTraderCombo(), nullptr);
    EXPECT_EQ(l1->GetSideCombo()->GetCount(), 3);
    EXPECT_TRUE(l1->GetWidget()->isVisible());
    // Asking for the expanded form replaces the quick one.
    l1->SwitchView(true);
    EXPECT_TRUE(l1->IsExpandedForm());
    EXPECT_NE(l1->GetTifCombo(), nullptr);
}

// A new window comes to the front, unless the program runs in manager mode.
TEST_F(LevelOneFrameTest, ANewWindowComesToTheFrontExceptInManagerMode)
{
    QList<CBaseFrame*> fronted;
    // The manager's hook is replaced by a recorder, so the test sees which frames are brought
    // forward.
    manager->m_bringToFront = [&fronted](CBaseFrame* f) { fronted << f; };
    const bool wasManager = Global().m_cmdInfo.m_bMgr;
    // Declared after the list, so it runs before the list is destroyed. The recorder refers to
    // that local list and must not stay in the manager once it is gone.
    const auto restore = qScopeGuard([this, wasManager] {
        Global().m_cmdInfo.m_bMgr = wasManager;
        manager->m_bringToFront = {};
    });
    for (const bool managerMode : {false, true}) {
        SCOPED_TRACE(managerMode ? "manager mode" : "trader");
        Global().m_cmdInfo.m_bMgr = managerMode;
        // Frames fronted in the round before must not count for this one.
        fronted.clear();
        CLevelOneFrame* l1 = OpenFromMenu();
        ASSERT_NE(l1, nullptr);
        // In manager mode the new frame must be absent from the list; in trader mode it must be
        // there.
        EXPECT_EQ(fronted.contains(l1), !managerMode);
    }
}

// A replaced form closes itself a little later, not inside SwitchView. Closing the window in
// between must still destroy both forms, so no events are pumped before the close.
TEST_F(LevelOneFrameTest, AFormReplacedJustBeforeTheWindowClosesGoesWithIt)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    // A QPointer turns null when its widget is destroyed, so it can be tested after the window is
    // gone, which a plain pointer could not.
    const QPointer<QWidget> quick = l1->GetActiveForm()->GetWidget();
    l1->SwitchView(true);
    const QPointer<QWidget> expanded = l1->GetActiveForm()->GetWidget();
    l1->CloseWithoutSaving(); // before the replaced form's own close ran
    // Carries out the deletions that are still queued, so the two pointers show the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(quick.isNull());
    EXPECT_TRUE(expanded.isNull());
}

// ------------------------------------------------------------------ quantity rules

struct QuantityCase {
    // Signed: negative for a short position. The rules work with its size.
    qint32 position;
    bool closing;
    // The lot to open with; the closing quantity, a percentage when positive and absolute when
    // negative; the increment, taken as it is when positive, while a negative one asks for the
    // next multiple of the lot.
    qint32 toOpen, toClose, toInc;
    bool roundUp;
    qint32 expected;
};

// The static function is called with plain numbers. Closing 250 at 50 percent gives 125, rounded
// up to 200. Opening on 250 with a lot of 100 aims at 300 and offers the missing 50; on 300 it
// aims at 400 and offers 100. With a lot of 0 there is no multiple to aim at, so the size of the
// increment is offered, 1 for -1.
TEST(LevelOneQuantity, PositionRulesGiveTheOfferedQuantity)
{
    const QuantityCase cases[] = {
        {-300, true, 100, 50, 0, false, 150},    // half of a short position
        {250, true, 100, 50, 0, true, 200},      // half, rounded up to the hundreds
        {1000, true, 100, -200, 0, false, 200},  // an absolute closing quantity
        {77, true, 100, -200, 0, false, 200},    // whatever the position
        {1000, true, 100, 25, 0, false, 250},    // a percentage of the position
        {250, false, 100, 0, -1, false, 50},     // to the next multiple of QtyToOpen
        {300, false, 100, 0, -1, false, 100},    // already a multiple: the next one
        {-250, false, 100, 0, -1, false, 50},    // a short position the same way
        {250, false, 100, 0, 300, false, 300},   // a plain increment
        {250, false, 0, 0, -1, false, 1},        // no lot to round to: the increment's size
        {250, false, 0, 0, -200, false, 200},    // ... never an endless search
        {250, false, -100, 0, -1, false, 50},    // a negative lot counts by its size
    };
    for (const QuantityCase& c : cases)
        EXPECT_EQ(CLevelOneFrame::PositionQuantity(c.position, c.closing, c.toOpen, c.toClose, c.toInc, c.roundUp),
                  c.expected)
            << "position " << c.position << " close " << c.toClose << " inc " << c.toInc << " open " << c.toOpen;
}

// An order closes when it works against the position: a buy against a short one, a sale against a
// long one. A short sale on a short position adds to it, so it does not close.
TEST(LevelOneQuantity, TheSideDecidesWhetherTheOrderCloses)
{
    EXPECT_TRUE(CLevelOneFrame::ClosesPosition(-300, QStringLiteral("BUY")));
    EXPECT_FALSE(CLevelOneFrame::ClosesPosition(300, QStringLiteral("BUY")));
    EXPECT_TRUE(CLevelOneFrame::ClosesPosition(300, QStringLiteral("SELL")));
    EXPECT_FALSE(CLevelOneFrame::ClosesPosition(-300, QStringLiteral("SSHRT")));
}

// Goes through the position rules on one window: flat, then short, then with a preset quantity.
// The window is set to open with 300 and to close 50 percent.
TEST_F(LevelOneFrameTest, PrefillFromThePositionOffersSideAndQuantity)
{
    CLevelOneFrame* l1 = OpenOnIbmToOpenOrClose();
    ASSERT_NE(l1, nullptr);

    // While the position is zero this text decides the side offered, "Long" for BUY and "Short"
    // for SSHRT, and the quantity is the opening one, 300.
    l1->m_FlatPrice = QStringLiteral("Long");
    l1->m_position = 0;
    l1->PrefillFromPosition(true);
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "BUY");
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "300");

    l1->m_FlatPrice = QStringLiteral("Short");
    l1->PrefillFromPosition(true);
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "SSHRT");

    // A held position outranks the flat setting, which still says "Short": the offer is now the
    // BUY that closes, with half of 300, that is 150.
    l1->m_position = -300;
    l1->PrefillFromPosition(true);
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "BUY");
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "150");
    EXPECT_EQ(l1->DefaultQuantity(QStringLiteral("BUY"), QStringLiteral("IBM"), false), 150);
    // The preset quantity wins when asked for.
    l1->m_presetQty = 700;
    // The last argument decides whether the preset counts. The same call with false still gives
    // 150, so the preset does not replace the rule's result.
    EXPECT_EQ(l1->DefaultQuantity(QStringLiteral("BUY"), QStringLiteral("IBM"), true), 700);
    EXPECT_EQ(l1->DefaultQuantity(QStringLiteral("BUY"), QStringLiteral("IBM"), false), 150);
}

// With "QtyPerSym" the symbol's last quantity sent comes before the position rules, and prefills the form.
TEST_F(LevelOneFrameTest, TheSymbolsLastQuantityComesBeforeThePositionRules)
{
    CLevelOneFrame* l1 = OpenOnIbmToOpenOrClose();
    ASSERT_NE(l1, nullptr);
    // With this position the rules alone would offer 150, which tells their result from the
    // remembered 800.
    l1->m_position = -300;
    auto info = MakeOwned<CSymInfoItem>();
    info->m_Sym = QStringLiteral("IBM");
    info->m_LastQty = 800;
    // The cache takes over ownership of the item; the local pointer is empty afterwards.
    Global().GetCache().m_symInfo.insert_or_assign(QStringLiteral("IBM"), std::move(info));
    // The remembered quantity is in the cache in both rounds, so only the setting can account for
    // the change from 150 to 800.
    for (const bool perSymbol : {false, true}) {
        settings.m_QtyPerSym = perSymbol;
        EXPECT_EQ(l1->DefaultQuantity(QStringLiteral("BUY"), QStringLiteral("IBM"), false), perSymbol ? 800 : 150);
        l1->PrefillFromPosition(true);
        EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), perSymbol ? "800" : "150");
    }
    settings.m_QtyPerSym = false;
    // The item is taken out again, so that no later lookup finds a last quantity for IBM.
    Global().GetCache().m_symInfo.erase(QStringLiteral("IBM"));
}

// Follows the price field through its three states: a reference in words while there is no quote,
// a number once a quote is attached, and no prefill when it is switched off.
TEST_F(LevelOneFrameTest, PricePrefillShowsTheReferenceWithItsOffset)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    l1->SetSymbol(QStringLiteral("IBM"), false, false);
    // These come from the shared settings and apply before a quote is there. Once one is attached,
    // the window's own m_BuyPrice, m_BuyInc and m_BuyStp are used.
    settings.m_BuyPricePre = QStringLiteral("(Bid)");
    settings.m_BuyIncPre = 0.01;
    settings.m_BuyStpPre = 0;
    // The first flag switches the prefill on, the second asks for a number instead of the
    // reference's words.
    l1->m_PriceDef = true;
    l1->m_PriceAsNum = true;
    // Without a quote the "Pre" defaults are in force, and there is nothing to work a number out from.
    l1->PrefillPrice(QStringLiteral("BUY"));
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), "(Bid) + .01");
    // With a quote the number is worked out, at the quote bar's decimals; above a thousand it carries no
    // thousands separator, so the order takes the price shown.
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_QuoteService = 127;
    quote.m_LastPrice = 1234.5;
    quote.m_BidPrice = 1234.49;
    // The row keeps a pointer to this local object. It therefore sees the prices changed in the
    // loop below, and it must be cleared before the function ends.
    l1->QuoteRow().m_pQuote = &quote;
    l1->m_BuyPrice = QStringLiteral("(Last)");
    l1->m_BuyInc = 0;
    l1->m_BuyStp = 0;
    l1->PrefillPrice(QStringLiteral("BUY"));
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), "1234.50");
    // The text is parsed back by the order's own reading of a price, since a thousands separator
    // or a wrong decimal sign could change the number sent.
    EXPECT_DOUBLE_EQ(ParsePriceText(l1->GetPriceCombo()->GetWindowText()), 1234.5);
    // The quote of now, never the shortest form; more decimals when the price has them; the user's
    // separator under a decimal comma.
    struct Case {
        const char* base;
        double offset;
        double last;
        bool german;
        const char* shown;
    };
    const Case cases[] = {
        {"(Last)", 0, 161, false, "161.00"},       {"(Last)", 0, 26.8, false, "26.80"},
        {"(Last)", 0.01, 159.59, false, "159.60"}, {"(Last)", 0, 1.2345, false, "1.2345"},
        {"(Last)", 0, 159.74, true, "159,74"},     {"(Last)", -0.05, 5378.25, true, "5378,20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The locale object exists only in the German rounds and puts the display locale back at
        // the end of each of them.
        std::optional<ScopedDisplayLocale> german;
        if (c.german) german.emplace(QLocale(QLocale::German, QLocale::Germany));
        quote.m_LastPrice = c.last;
        l1->m_BuyPrice = QString::fromLatin1(c.base);
        l1->m_BuyInc = c.offset;
        l1->PrefillPrice(QStringLiteral("BUY"));
        EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), QString::fromLatin1(c.shown));
        // The tolerance covers binary rounding: 5378.25 - 0.05 is shown as 5378,20 but is not
        // stored exactly.
        EXPECT_NEAR(ParsePriceText(l1->GetPriceCombo()->GetWindowText()), c.last + c.offset, 1e-9);
    }
    l1->m_BuyInc = 0;
    // Detached before the local quote goes out of scope, because the window is still open then.
    l1->QuoteRow().m_pQuote = nullptr;
    l1->m_PriceDef = false;
    l1->GetPriceCombo()->SetWindowText(QString());
    // With the prefill off, the empty field must stay empty.
    l1->PrefillPrice(QStringLiteral("BUY"));
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), "");
}

// ------------------------------------------------------------------ section keys

TEST_F(LevelOneFrameTest, TheSectionKeepsTheOrderDefaults)
{
    // Every default gets a value of its own, is saved, overwritten in memory and loaded again, so
    // a key that is not written or not read shows up.
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    // Moved off section 0, because the template does not take the keys tested here.
    l1->m_strSection = QStringLiteral("OrderEntry-3");
    l1->m_QtyToOpen = 400;
    l1->m_QtyToClose = -200;
    l1->m_QtyToInc = -1;
    l1->m_QtyIsClose = true;
    l1->m_FlatPrice = QStringLiteral("Short");
    l1->m_BuyPrice = QStringLiteral("(Ask)");
    l1->m_SellPrice = QStringLiteral("(Bid)");
    l1->m_BuyInc = 0.02;
    l1->m_SellInc = -0.03;
    l1->m_BuyStp = 1;
    l1->m_SellStp = 2;
    l1->m_PriceAsNum = true;
    l1->m_PriceDef = false;
    l1->m_DefListed = QStringLiteral("AB");
    // The blank inside the text is deliberate: it must come back from the file unchanged.
    l1->m_DefOtc = QStringLiteral("XY Z");
    l1->m_DefAcct = QStringLiteral("ACC9");
    l1->m_DefDest = QStringLiteral("ARCA");
    l1->SetLinkGroup(4);
    // Two keys of the older layout are put in the section first. Saving must remove ShowTool and
    // not leave it beside the current keys.
    Set("OrderEntry-3", "QtyToOpen", QString());
    Set("OrderEntry-3", "ShowTool", QStringLiteral("1"));
    l1->SaveSettings(false, false, false);
    // One key holds four values in this order: quantity to open, to close, the increment and the
    // closing flag as 1 or 0.
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-3"), "DefQuantities"), "400,-200,-1,1");
    EXPECT_TRUE(Get(QStringLiteral("OrderEntry-3"), "DefListed").endsWith(QLatin1String("x, x, x, AB")));
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-3"), "LinkGroup"), "4");
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-3"), "ShowTool"), "<none>");

    // Read back over other values.
    l1->m_QtyToOpen = 1;
    // Each value is set to something other than the saved one, so a field that the load skips
    // fails its check below.
    l1->m_QtyToClose = l1->m_QtyToInc = 0;
    l1->m_QtyIsClose = false;
    l1->m_FlatPrice = l1->m_BuyPrice = l1->m_SellPrice = l1->m_DefListed = l1->m_DefOtc = QString();
    l1->m_BuyInc = l1->m_SellInc = 0;
    l1->m_BuyStp = l1->m_SellStp = 0;
    l1->m_PriceAsNum = false;
    l1->m_PriceDef = true;
    l1->m_DefAcct = l1->m_DefDest = QStringLiteral("*");
    l1->LoadSettings(true, 0);
    EXPECT_EQ(l1->m_QtyToOpen, 400);
    EXPECT_EQ(l1->m_QtyToClose, -200);
    EXPECT_EQ(l1->m_QtyToInc, -1);
    EXPECT_TRUE(l1->m_QtyIsClose);
    EXPECT_EQ(l1->m_FlatPrice, "Short");
    EXPECT_EQ(l1->m_BuyPrice, "(Ask)");
    EXPECT_EQ(l1->m_SellPrice, "(Bid)");
    EXPECT_DOUBLE_EQ(l1->m_BuyInc, 0.02);
    EXPECT_DOUBLE_EQ(l1->m_SellInc, -0.03);
    EXPECT_EQ(l1->m_BuyStp, 1);
    EXPECT_EQ(l1->m_SellStp, 2);
    EXPECT_TRUE(l1->m_PriceAsNum);
    EXPECT_FALSE(l1->m_PriceDef);
    EXPECT_EQ(l1->m_DefListed, "AB");
    EXPECT_EQ(l1->m_DefOtc, "XY Z");
    EXPECT_EQ(l1->m_DefAcct, "ACC9");
    EXPECT_EQ(l1->m_DefDest, "ARCA");
}

// The older layout kept each quantity under its own key. The load must accept those keys when
// DefQuantities is missing, and the next save must replace them.
TEST_F(LevelOneFrameTest, AnOlderLayoutIsReadAndWrittenInTheCurrentForm)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    l1->m_strSection = QStringLiteral("OrderEntry-5");
    Set("OrderEntry-5", "QtyToOpen", QStringLiteral("600"));
    Set("OrderEntry-5", "QtyToClose", QStringLiteral("25"));
    Set("OrderEntry-5", "BuyPrice", QStringLiteral("(Last)"));
    // Set against the default, so the check below shows that the load sets it to true when the
    // section says nothing about it.
    l1->m_PriceDef = false;
    l1->LoadSettings(true, 0);
    EXPECT_EQ(l1->m_QtyToOpen, 600);
    EXPECT_EQ(l1->m_QtyToClose, 25);
    EXPECT_EQ(l1->m_BuyPrice, "(Last)");
    EXPECT_TRUE(l1->m_PriceDef);
    l1->SaveSettings(false, false, false);
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-5"), "QtyToOpen"), "<none>");
    // Only the first two of the four values come from the older keys, so the rest of the text is
    // left open.
    EXPECT_TRUE(Get(QStringLiteral("OrderEntry-5"), "DefQuantities").startsWith(QLatin1String("600,25,")));
}

// An ordinary close writes the symbol and the window's place to the template, but not the link
// group or the quantities, which belong to a single window.
TEST_F(LevelOneFrameTest, TheTemplateSectionTakesNoPerWindowKeys)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    // Without a group there might be nothing to write; with one set, the missing key shows that it
    // was held back.
    l1->SetLinkGroup(2);
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("MSFT"));
    l1->SetSymbol(QStringLiteral("MSFT"), false, false);
    // The normal close, because it saves; CloseWithoutSaving would leave nothing to check.
    l1->SendMessage(WM_CLOSE);
    PumpEvents(50);
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-0"), "LinkGroup"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-0"), "DefQuantities"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-0"), "Symbol"), "MSFT");
    EXPECT_NE(Get(QStringLiteral("OrderEntry-0"), "WindowPos"), "<none>");
}

// The window saved as instance 1 writes its own section and section 0 as well, so the next new
// window starts from it. Instance 2 writes only its own.
TEST_F(LevelOneFrameTest, ALayoutSaveOfTheFirstWindowAlsoWritesTheTemplate)
{
    // A window with its account, saved in the layout as the instance given.
    const auto save = [&](int instance, const QString& account) {
        // The helper opens a window of its own for each save, since SaveStateAndClose ends it.
        CLevelOneFrame* l1 = OpenFromMenu();
        ASSERT_NE(l1, nullptr);
        l1->m_DefAcct = account;
        l1->SaveStateAndClose(instance);
        PumpEvents(50);
        EXPECT_EQ(Get(QStringLiteral("OrderEntry-%1").arg(instance), "DefAcct"), account);
    };
    save(1, QStringLiteral("ONE"));
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-0"), "DefAcct"), "ONE");
    // Must come second: the template already holds ONE, and the check after it shows that instance
    // 2 did not overwrite that.
    save(2, QStringLiteral("TWO"));
    EXPECT_EQ(Get(QStringLiteral("OrderEntry-0"), "DefAcct"), "ONE");
}

TEST_F(LevelOneFrameTest, ALayoutSavesAndRestoresItWithItsSymbol)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("MSFT"));
    l1->SetSymbol(QStringLiteral("MSFT"), false, false);
    l1->m_DefAcct = QStringLiteral("L1ACC");
    l1->m_QtyToOpen = 700;

    CLevelOneFrame* restored = nullptr;
    // A fatal check inside the helper ends only the helper. This wrapper ends the test too, before
    // the null pointer could be used. After the round trip the window to look at is the restored
    // one, not the first.
    ASSERT_NO_FATAL_FAILURE(RoundTripLayout(QStringLiteral("LevelOne.lyt"), "OrderEntry-1", restored));
    EXPECT_EQ(restored->QuoteRow().m_strSymbol, "MSFT");
    EXPECT_EQ(restored->GetSymbolCombo()->GetWindowText(), "MSFT");
    EXPECT_EQ(restored->m_DefAcct, "L1ACC");
    EXPECT_EQ(restored->m_QtyToOpen, 700);
}

// A WindowPos of four numbers would hold a size as well; with two, only the place is taken and the
// window keeps the size it opens with.
TEST_F(LevelOneFrameTest, TwoNumbersPlaceTheWindowAndKeepItsSize)
{
    Set("OrderEntry-0", "WindowPos", QStringLiteral("100 200"));
    Set("OrderEntry-0", "WindowPosSaved", QStringLiteral("0"));
    // Opened after the keys are written, because a new window reads its place from the template
    // while it opens.
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->GetMainWindow()->pos(), QPoint(100, 200));
    const QSize size = l1->GetMainWindow()->size();
    EXPECT_GT(size.width(), 200);

    // A second new window from the template takes no place of its own.
    CLevelOneFrame* next = OpenFromMenu();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, l1);
    EXPECT_EQ(next->GetMainWindow()->size(), size);
}

// ------------------------------------------------------------------ colours and keys

TEST_F(LevelOneFrameTest, ShortSalesColourTheSideAndSendOnlyWithTheSetting)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    CBuySellCombo* side = l1->GetSideCombo();
    // Selected by its text, so the test does not depend on the order of the side list.
    side->SetCurSel(side->FindStringExact(-1, QStringLiteral("SSHRT")));
    settings.m_L1ColorCtrls = true;
    // The colours are worked out from the selected side and the setting when this is called, so
    // each change below is followed by another call.
    l1->UpdateSideColors();
    EXPECT_EQ(l1->m_sideBack, COLORREF(0xC000C0));
    EXPECT_EQ(l1->GetSendButton()->m_crFace, COLORREF(0xC000C0));
    side->SetCurSel(side->FindStringExact(-1, QStringLiteral("BUY")));
    l1->UpdateSideColors();
    // A COLORREF holds blue in its high byte, so this is pure blue, the colour for a buy.
    EXPECT_EQ(l1->GetSendButton()->m_crFace, COLORREF(0xFF0000));
    settings.m_L1ColorCtrls = false;
    // The short sale is selected again with the setting off, the same side that was coloured
    // before, so the setting alone makes the difference.
    side->SetCurSel(side->FindStringExact(-1, QStringLiteral("SSHRT")));
    l1->UpdateSideColors();
    EXPECT_NE(l1->m_sideBack, COLORREF(0xC000C0));
    // This value stands for the style's own face, so the button goes back to its normal look and
    // does not keep the last side's colour.
    EXPECT_EQ(l1->GetSendButton()->m_crFace, CJuxButton::kStyleFace);
}

// With the option on, a letter typed in the quantity is added to the symbol in upper case: "IB"
// and an m give "IBM". The window remembers the quantity as the field typed in, and its text stays
// as it was.
TEST_F(LevelOneFrameTest, LettersTypedInTheQuantityGoToTheSymbol)
{
    settings.m_AlphaSym = true;
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IB"));
    l1->GetQtyEdit()->SetFocus();
    Press(l1, Qt::Key_M, QStringLiteral("m"));
    EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), "IBM");
    EXPECT_EQ(l1->m_typingTarget, l1->GetQtyEdit());
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "0");

    settings.m_AlphaSym = false;
    l1->GetQtyEdit()->SetFocus();
    // With the option off, the same kind of key must leave the symbol alone.
    Press(l1, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), "IBM");
}

// The send key on an otherwise new form must end in the message box, whose text the script takes
// and then answers with OK.
TEST_F(LevelOneFrameTest, EnterWithAnEmptySymbolAsksForOne)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    ModalScript script;
    QString text;
    script.ThenAnswer(text, IDOK);
    l1->GetQtyEdit()->SetFocus();
    // Control is set in the program's key state as well as in the event's modifiers, so both say
    // the same. Press lets go of it afterwards.
    Keys::SetKeyDown(VK_CONTROL, true);
    Press(l1, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_EQ(text, "Please enter a symbol.");
}

// An option symbol is replaced by the alternate text sent with it, so IBM is loaded. For the plain
// MSFT the alternate "x" is ignored.
TEST_F(LevelOneFrameTest, ALinkedOptionSymbolLoadsTheAlternateText)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    l1->SetLinkGroup(3);
    l1->OnLinkedSymbol(QStringLiteral("IBM 250117C150.O"), QStringLiteral("IBM"), 3, {});
    EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), "IBM");
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "IBM");
    l1->OnLinkedSymbol(QStringLiteral("MSFT"), QStringLiteral("x"), 3, {});
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "MSFT");
    // Another group's symbol is not for this window.
    l1->OnLinkedSymbol(QStringLiteral("CSCO"), QString(), 5, {});
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "MSFT");
}

TEST_F(LevelOneFrameTest, ADroppedSymbolGoesToTheAutomationClientsWithTheWindowsGroup)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    // Created before the drop, so that it is there when the event is raised.
    CDropEventRecorder host; // the symbol-drop events the window raises for the automation clients
    l1->SetLinkGroup(3);
    CSymbolDragList list;
    list.m_symbols << QStringLiteral("CSCO") << QStringLiteral("INTC");
    // The blanks around it must be gone in the event, which carries ORCL.
    list.m_secondTexts << QStringLiteral(" ORCL ");
    const bool dropped = l1->OnDropSymbols(list.Encode());
    // Called before the count is checked: a refused text must add no second event to the one from
    // the real drop.
    l1->OnDropSymbols(QStringLiteral("not a drag text"));
    EXPECT_TRUE(dropped);
    ASSERT_EQ(host.drops.size(), 1) << "nothing for a text without a symbol";
    // The event holds the link group as text, the first symbol and its second text. INTC, the
    // second symbol of the list, is not reported.
    EXPECT_EQ(host.drops[0], (QStringList{QStringLiteral("3"), QStringLiteral("CSCO"), QStringLiteral("ORCL")}));
}

// Of several dropped symbols only the first is loaded. A refused drop returns false and leaves the
// window on the symbol it had.
TEST_F(LevelOneFrameTest, DroppedSymbolsLoadTheFirstOne)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    CSymbolDragList list;
    list.m_symbols << QStringLiteral("CSCO") << QStringLiteral("INTC");
    EXPECT_TRUE(l1->OnDropSymbols(list.Encode()));
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "CSCO");
    // A second text goes in place of its symbol.
    list.m_secondTexts << QStringLiteral("ORCL");
    EXPECT_TRUE(l1->OnDropSymbols(list.Encode()));
    EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), "ORCL");
    // Text that holds no symbol loads nothing.
    EXPECT_FALSE(l1->OnDropSymbols(QStringLiteral("not a drag text")));
    EXPECT_FALSE(l1->OnDropSymbols(QString()));
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "ORCL");
}

// While the mode is on, activating a window makes it take the mode's group and symbol. The option
// symbol gives way to its alternate text here too, so IBM is loaded.
TEST_F(LevelOneFrameTest, ActivatedInLinkWindowsModeItJoinsTheGroup)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    manager->StartLinkWindows(QStringLiteral("IBM 250117C150.O"), QStringLiteral("IBM"));
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    // The message is sent by hand, so the test does not depend on the window system really
    // activating the window.
    l1->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(l1->GetLinkGroup(), manager->LinkWindowsGroup());
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "IBM");
    // Escape in the window ends the mode.
    l1->GetQtyEdit()->SetFocus();
    Press(l1, Qt::Key_Escape);
    EXPECT_FALSE(manager->IsLinkWindowsOn());
}

// The window takes a message only when its symbol and account fit the context set below.
// Positions, the mail sign and executions are then followed to their cells in the status bar.
TEST_F(LevelOneFrameTest, PositionsAndExecutionsOfTheContextReachTheStatusBar)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    settings.m_L1PosChg = 1;
    l1->SetSymbol(QStringLiteral("IBM"), false, false);
    l1->UpdateContext(true, QStringLiteral("IBM"), QStringLiteral("ACC1"));
    CPositionMsg pos;
    // Written in lower case on purpose: accounts are compared without regard to case, so this
    // still is ACC1.
    pos.m_Acct = QStringLiteral("acc1");
    pos.m_Sym = QStringLiteral("IBM");
    pos.m_OpeningPosition = 100;
    pos.m_SharesBot = 50;
    pos.m_SharesSld = 200;
    l1->OnServerMessage(pos, nullptr);
    // The opening position plus bought less sold: 100 + 50 - 200 = -50, shown as "Short 50".
    EXPECT_EQ(l1->m_position, -50);
    EXPECT_EQ(l1->StatusBar()->PositionText(), "Short 50");
    // Another account's position is not the window's.
    pos.m_Acct = QStringLiteral("ACC2");
    // If this message were taken, the position would become 100 + 50 - 0 = 150, so an unchanged
    // -50 shows that it was passed over.
    pos.m_SharesSld = 0;
    l1->OnServerMessage(pos, nullptr);
    EXPECT_EQ(l1->m_position, -50);

    // The blink shows waiting mail.
    CBaseFrame::s_bNewMail = true;
    // The blink handler is called directly, so the test need not wait for its timer.
    l1->OnBlink();
    EXPECT_TRUE(l1->StatusBar()->MailShown());
    CJuxStatic& mail = l1->StatusBar()->Label(IdcL1MailText);
    // Gives the label time to repaint before its picture is grabbed.
    PumpEvents(5);
    EXPECT_EQ(mail.GetWindowText(), "M");
    EXPECT_TRUE(CellShowsMailPicture(mail.GetWidget()->grab().toImage(), true));
    // The flag is static and shared by the frames, so it is cleared again here, which also tests
    // that the picture goes.
    CBaseFrame::s_bNewMail = false;
    l1->OnBlink();
    EXPECT_FALSE(l1->StatusBar()->MailShown());
    PumpEvents(5);
    EXPECT_TRUE(CellShowsMailPicture(mail.GetWidget()->grab().toImage(), false));

    CTradeUpdateMsg trade;
    trade.m_Sym = QStringLiteral("IBM");
    trade.m_Side = 'B';
    trade.m_Type = 'N';
    trade.m_LogMsg = QStringLiteral("BOT 100 IBM");
    l1->OnServerMessage(trade, nullptr);
    EXPECT_EQ(l1->StatusBar()->InfoText(), "BOT 100 IBM");
    // A buy is shown in blue, the same value the send button takes for a buy.
    EXPECT_EQ(l1->StatusBar()->InfoColor(), COLORREF(0xFF0000));
    // A cancelled execution leaves the text.
    trade.m_Type = 'C';
    trade.m_LogMsg = QStringLiteral("cancelled");
    l1->OnServerMessage(trade, nullptr);
    EXPECT_EQ(l1->StatusBar()->InfoText(), "BOT 100 IBM");
}

// The drag starts on the quantity field, not on free window area, so the right button must work
// over a child control too. After it the menu is built without being shown, and its entries are
// checked by position.
TEST_F(LevelOneFrameTest, TheRightButtonDragsTheWindowAndOpensItsMenu)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    // A known starting place, away from the screen's edge.
    l1->GetMainWindow()->move(100, 100);
    RightDragMovesWindow(*l1, l1->GetQtyEdit()->GetSafeHwnd(), l1->GetWindowRect().topLeft() + QPoint(40, 30),
                         QPoint(25, 15));
    // Letting go of the button must end the drag, or later mouse moves would still move the
    // window.
    EXPECT_FALSE(l1->m_drag.Active());

    CMenu popup;
    l1->BuildContextMenu(popup);
    ASSERT_EQ(popup.GetMenuItemCount(), 6);
    EXPECT_EQ(popup.GetMenuItemID(5), UINT(ID_APP_EXIT));
    EXPECT_EQ(popup.GetMenuItemID(4), UINT(ID_WINDOW_EXIT));
    CMenu* system = popup.GetSubMenu(2);
    ASSERT_NE(system, nullptr);
    // The entries of this submenu are looked up by command, not by position: Maximize is greyed,
    // Move is not.
    EXPECT_TRUE(system->GetMenuState(UINT(SC_MAXIMIZE), MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(system->GetMenuState(UINT(SC_MOVE), MF_BYCOMMAND) & MF_GRAYED);
    CMenu* actions = popup.GetSubMenu(0);
    ASSERT_NE(actions, nullptr);
    EXPECT_NE(actions->FindItem(IdcL1LocalSettings, MF_BYCOMMAND), nullptr);
}

TEST_F(LevelOneFrameTest, TheSecondSymbolFlagStepsThePriceByFiveCents)
{
    CLevelOneFrame* l1 = OpenFromMenu();
    ASSERT_NE(l1, nullptr);
    l1->SetPriceSteps(QStringLiteral("IBM"));
    EXPECT_DOUBLE_EQ(l1->GetPriceCombo()->GetEdit().GetStep(), 0.01);
    // The flag is read when the steps are set, hence the second call after it.
    l1->m_symbolFlag2 = true;
    l1->SetPriceSteps(QStringLiteral("IBM"));
    EXPECT_DOUBLE_EQ(l1->GetPriceCombo()->GetEdit().GetStep(), 0.05);
}

// ------------------------------------------------------------------ the form's checks

TEST_F(LevelOneFrameTest, TheFormRefusesMissingFieldsInOrder)
{
    CLevelOneFrame* l1 = nullptr;
    CLevelOneView* form = OpenForm(l1);
    ASSERT_NE(form, nullptr);
    // The account was added after the window opened, so the list is filled again to hold ACC1.
    l1->FillAccountCombo();
    // The changes add up: each one repairs what the last message complained of, so that the next
    // check is reached. A null focus means that the focus is not checked in that step.
    struct Step {
        std::function<void()> change;
        const char* message;
        CWnd* focus;
    };
    CBuySellCombo* side = l1->GetSideCombo();
    const Step steps[] = {
        {[] {}, "Please select a side.", side},
        {[&] { side->SetCurSel(0); }, "Quantity must be greater than zero.", l1->GetQtyEdit()},
        {[&] { l1->GetQtyEdit()->SetWindowText(QStringLiteral("100")); }, "Please enter a symbol.",
         l1->GetSymbolCombo()},
        {[&] {
             l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
             // With the prefill off, the typed price stays as the step sets it.
             l1->m_PriceDef = false;
             l1->GetPriceCombo()->SetWindowText(QStringLiteral("0"));
         },
         "Invalid price.", nullptr},
        {[&] { l1->GetPriceCombo()->SetWindowText(QStringLiteral("No Delta")); },
         "'No Delta' is only valid for destination 'SWIPE'.", nullptr},
        {[&] { l1->GetPriceCombo()->SetWindowText(QStringLiteral("ABC")); }, "Invalid price.", nullptr},
        {[&] { l1->GetPriceCombo()->SetWindowText(QStringLiteral("(Ask) - 0.02")); },
         "Please enter or select an account.", l1->GetAccountCombo()},
        {[&] { l1->GetAccountCombo()->SetWindowText(QStringLiteral("NOPE")); },
         "Entered account is not valid for this trader.", l1->GetAccountCombo()},
        {[&] { l1->GetAccountCombo()->SetWindowText(QStringLiteral("ACC1")); }, "Please select a destination.",
         l1->GetDestCombo()},
    };
    for (const Step& step : steps) {
        step.change();
        ModalScript script;
        QString text;
        // Scripted before the check runs, since the message box blocks ValidateForm until it is
        // answered.
        script.ThenAnswer(text, IDOK);
        EXPECT_FALSE(form->ValidateForm());
        EXPECT_EQ(text, step.message);
        if (step.focus) {
            CWnd* focus = Focused(l1);
            // The focus may be on the edit inside a combo box, so its parent is accepted as well.
            EXPECT_TRUE(focus == step.focus || (focus && focus->GetParent() == step.focus)) << step.message;
        }
    }
}

// THREE stands for three routes, so the send could ask for up to three confirmations. Cancelling
// the first must end the whole send.
TEST_F(LevelOneFrameTest, ADeclinedConfirmationStopsTheRestOfTheList)
{
    CLevelOneFrame* l1 = nullptr;
    CLevelOneView* form = OpenForm(l1);
    ASSERT_NE(form, nullptr);
    settings.m_MultiLists[QStringLiteral("THREE")] = {QStringLiteral("NSDQ"), QStringLiteral("ARCA"),
                                                      QStringLiteral("BATS")};
    Global().m_stationCfg.m_features[1] |= 0x1;
    settings.m_OrderConfirm = true;
    settings.m_L1AfterAction = 1;
    CDestCombo* dest = l1->GetDestCombo();
    // The list's name must itself be an entry of the destination field, so that it can be selected
    // like a route.
    for (const char* d : {"NSDQ", "ARCA", "BATS", "THREE"}) dest->AddString(QLatin1String(d));
    dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("THREE")));
    FillIbmBuy(l1, QStringLiteral("10.5"));

    ModalScript script;
    int confirmations = 0;
    script.Then([&](const Modal& m) {
        ++confirmations;
        m.End(IDCANCEL);
    });
    // A second step is kept ready although it should not run: a further confirmation would then be
    // counted and closed, and would not hang the test.
    script.Then([&](const Modal& m) {
        ++confirmations;
        m.End(IDCANCEL);
    });
    form->OnSend();
    PumpEvents(50);
    // Cleared right after the send and before the checks; only this bit is touched.
    Global().m_stationCfg.m_features[1] &= ~0x1u;
    EXPECT_EQ(confirmations, 1);
    // Nothing went: the fields stay for the trader.
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "100");
    // The state of a send to several destinations must be over, or it would carry on into the next
    // order.
    EXPECT_FALSE(l1->m_multiDest);
}

// A refusal must leave quantity, price and side as typed, so that the trader can correct the order
// and send it again.
TEST_F(LevelOneFrameTest, ARefusedOrderKeepsTheFields)
{
    CLevelOneFrame* l1 = nullptr;
    CLevelOneView* form = OpenForm(l1);
    ASSERT_NE(form, nullptr);
    settings.m_L1AfterAction = 1;
    // The order checks refuse a market order whose quote has no price.
    Global().m_stationCfg.m_features[1] |= 0x2000;
    CDestCombo* dest = l1->GetDestCombo();
    dest->AddString(QStringLiteral("NSDQ"));
    dest->SetCurSel(0);
    FillIbmBuy(l1, QStringLiteral("MKT"));
    ModalScript script;
    // Up to three boxes are answered with OK. Their number is not checked, because the test is
    // about the fields.
    for (int i = 0; i < 3; ++i) script.Then([](const Modal& m) { m.End(IDOK); });
    form->OnSend();
    PumpEvents(50);
    Global().m_stationCfg.m_features[1] &= ~0x2000u;
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "100");
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), "MKT");
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "BUY");
}

TEST_F(LevelOneFrameTest, TheWindowInEnglishAndChinese)
{
    // The window is opened inside the loop, so that its texts are loaded in the language of that
    // round.
    InEachLanguage([&](bool chinese, const QString&) {
        CLevelOneFrame* l1 = OpenFromMenu();
        ASSERT_NE(l1, nullptr);
        l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
        l1->GetSideCombo()->SetCurSel(0);
        l1->GetQtyEdit()->SetWindowText(QStringLiteral("100"));
        const QSize shot = FormWindowTest::Shoot(l1->GetMainWindow(), chinese ? QStringLiteral("level-one-chi.png")
                                                                              : QStringLiteral("level-one-eng.png"));
        EXPECT_GT(shot.width(), 300);
        // Nothing is saved, so the second round opens the window from the same template as the
        // first.
        l1->CloseWithoutSaving();
        PumpEvents(20);
    });
}

} // namespace
