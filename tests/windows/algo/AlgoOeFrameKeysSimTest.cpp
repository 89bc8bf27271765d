// The Algo Order Entry window's own keys against orvix-sim: the cancel hot keys cancel the open
// orders of the window's symbol after their question (and nothing without a symbol), the keypad
// sets the quantity, a letter typed in the quantity or the price starts a symbol, and the title
// carries the account when asked to.
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "common/WindowSettingsRestore.h"
#include "controls/PriceSpinCombo.h"
#include "controls/SymbolDragList.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "tests/windows/algo/AlgoOeTestUtil.h"
#include "tests/windows/BoxAnswer.h"

using namespace AlgoOeWindowIds;

namespace {

using AlgoOeKeysSim = AlgoOeSimFixture;

int OpenOrders(const char* symbol)
{
    int n = 0;
    if (const auto* orders = Global().GetCache().GetOrderMap('E'))
        for (const auto& [k, o] : *orders)
            if (o->m_Dest == "BAML" && o->m_RecordId > 0 && o->m_Sym == symbol && o->m_LvsQty > 0) ++n;
    return n;
}

void InstallCancelKeys()
{
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {},
                                      {SpecialHotKey(12022, VK_F11, 0, 22), SpecialHotKey(12009, VK_F10, 0, 9)}));
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.BuildAcceleratorTable(false);
    ASSERT_TRUE(table.BuildAcceleratorTable(true));
}

// Three buys of XYZ and one of ABC wait at the broker; Cxl Last cancels one of XYZ's; Cxl All on
// XYZ asks about XYZ, No keeps them, Yes cancels the other two and leaves ABC's. A window on no symbol asks nothing,
// cancels nothing.
TEST_F(AlgoOeKeysSim, ACancelKeyCancelsTheSymbolsOpenOrdersAfterItsQuestion)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(broker.sim.Command("quote ABC 50.00 50.02 50.01"));
    Global().m_pSettingsStore->m_MultiCxlConfirm = true;
    ASSERT_NO_FATAL_FAILURE(InstallCancelKeys());

    Global().OpenAlgoOrderEntry(false);
    CAlgoFrame* empty = Find();
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->Symbol().isEmpty());
    {
        std::vector<QString> boxes;
        const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
        EXPECT_FALSE(empty->CancelFamily(22));
        empty->SendMessage(WM_COMMAND, WPARAM(12022), 0);
        EXPECT_TRUE(boxes.empty());
    }
    empty->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));

    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("1.00"));
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    PressSend(view);
    ASSERT_TRUE(WaitFor([] { return OpenOrders("XYZ") == 1; }, 10000)) << broker.sim.StdErr().constData();
    PressSend(view);
    ASSERT_TRUE(WaitFor([] { return OpenOrders("XYZ") == 2; }, 10000)) << broker.sim.StdErr().constData();
    PressSend(view);
    ASSERT_TRUE(WaitFor([] { return OpenOrders("XYZ") == 3; }, 10000)) << broker.sim.StdErr().constData();
    CWnd* symbol = view->GetDlgItem(IdcAlgoOeSymbol);
    TypeInto(symbol, QStringLiteral("abc"));
    Key(symbol, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([&] { return frame->Quote() && frame->Quote()->m_AskPrice > 0; }, 10000));
    view->Combo(IdcAlgoOePrice)->SetWindowText(QStringLiteral("1.00"));
    PressSend(view);
    ASSERT_TRUE(WaitFor([] { return OpenOrders("ABC") == 1; }, 10000)) << broker.sim.StdErr().constData();
    TypeInto(symbol, QStringLiteral("xyz"));
    Key(symbol, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([&] { return frame->Quote() && frame->Quote()->m_Symbol == "XYZ"; }, 10000));

    frame->SendMessage(WM_COMMAND, WPARAM(12009), 0);
    ASSERT_TRUE(WaitFor([] { return OpenOrders("XYZ") == 2; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(OpenOrders("ABC"), 1);

    QString text, caption;
    {
        ModalScript script;
        script.Then(AnswerKeepingCaption(text, caption, IDNO));
        frame->SendMessage(WM_COMMAND, WPARAM(12022), 0);
        ASSERT_TRUE(WaitFor([&] { return script.Ran() == 1; }, 5000));
    }
    EXPECT_EQ(text, "Are you sure you want to cancel all of the open orders for XYZ?");
    EXPECT_EQ(caption, "Cancel All Open Orders Confirmation");
    PumpEvents(300);
    EXPECT_EQ(OpenOrders("XYZ"), 2);
    {
        ModalScript script;
        script.Then([](const Modal& m) { m.End(IDYES); });
        frame->SendMessage(WM_COMMAND, WPARAM(12022), 0);
        ASSERT_TRUE(WaitFor([&] { return script.Ran() == 1; }, 5000));
    }
    ASSERT_TRUE(WaitFor([] { return OpenOrders("XYZ") == 0; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(OpenOrders("ABC"), 1);
}

// Each cancel key asks its own question about the window's symbol.
TEST_F(AlgoOeKeysSim, EachCancelKeyAsksItsQuestion)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_MultiCxlConfirm = true;
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("1.00"));
    ASSERT_NE(frame, nullptr);
    const struct {
        int action;
        const char* text;
    } cases[] = {
        {22, "Are you sure you want to cancel all of the open orders for XYZ?"},
        {23, "Are you sure you want to cancel all of the open BUY orders for XYZ?"},
        {24, "Are you sure you want to cancel all of the open SELL orders for XYZ?"},
        {25, "Are you sure you want to cancel all of the open SHORT orders for XYZ?"},
        {26, "Are you sure you want to cancel all of the open SELL and SHORT orders for XYZ?"},
        {54, "Are you sure you want to cancel all of the open best orders for XYZ?"},
        {55, "Are you sure you want to cancel all of the open best BUY orders for XYZ?"},
        {56, "Are you sure you want to cancel all of the open best SELL and SHORT orders for XYZ?"},
        {63, "Are you sure you want to cancel the open outside orders for XYZ?"},
        {66, "Are you sure you want to cancel all of the open orders for XYZ?"},
    };
    for (const auto& c : cases) {
        std::vector<QString> boxes;
        const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
        EXPECT_FALSE(frame->CancelFamily(c.action)) << c.action; // the default button is No
        ASSERT_EQ(boxes.size(), 1u) << c.action;
        EXPECT_EQ(boxes[0], c.text) << c.action;
    }
}

// The keypad types the quantity (or, with quick quantities, its multiple); a letter in the
// quantity or the price goes to the symbol field; the account shows in the title when asked.
TEST_F(AlgoOeKeysSim, KeypadQuantitiesLettersAndTheTitlesAccount)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    store.m_NumPadQty = true;
    store.m_QuickOeQty = false;
    store.m_AlphaSym = true;
    store.m_AcctInTitle = true;
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("1.00"));
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    frame->SetAccountSymbol();
    EXPECT_TRUE(frame->GetWindowText().contains(QStringLiteral("[XYZ-DEMO1]"))) << frame->GetWindowText().toStdString();
    // The station's prefix goes in front, the link group after; the symbol may lead.
    CBaseFrame::s_strInstanceLabel = QStringLiteral("DESK2");
    frame->SetLinkGroup(2);
    store.m_SymOnLeft = true;
    frame->UpdateTitle();
    const QString title = frame->GetWindowText();
    CBaseFrame::s_strInstanceLabel.clear();
    store.m_SymOnLeft = false;
    frame->SetLinkGroup(0);
    EXPECT_TRUE(title.startsWith(QStringLiteral("DESK2 - [XYZ-DEMO1] "))) << title.toStdString();
    EXPECT_TRUE(title.endsWith(QStringLiteral(" - (2)"))) << title.toStdString();
    // A symbol without a quote item has no name before the bracket.
    frame->LoadSymbol(QStringLiteral("NOSUCHSYM"), false, false);
    ASSERT_EQ(frame->Quote(), nullptr);
    EXPECT_EQ(frame->GetWindowText(), " [NOSUCHSYM-DEMO1]");
    frame->LoadSymbol(QStringLiteral("XYZ"), false, false);

    CWnd* qty = view->GetDlgItem(IdcAlgoOeQty);
    CWnd* symbol = view->GetDlgItem(IdcAlgoOeSymbol);
    CWnd* send = view->GetDlgItem(IdcAlgoOeSend);
    // A keypad digit from elsewhere moves to the quantity and starts it.
    send->SetFocus();
    Key(send, Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier);
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "7");
    EXPECT_TRUE(qty->GetWidget()->hasFocus());
    // In the quantity the digit is typed.
    Key(qty, Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "75");

    // Quick quantities: keypad 0 is ten units.
    store.m_QuickOeQty = true;
    Key(qty, Qt::Key_0, QStringLiteral("0"), Qt::KeypadModifier);
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), Global().KeypadQtyText(10, false));
    Key(qty, Qt::Key_3, QStringLiteral("3"), Qt::KeypadModifier);
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), Global().KeypadQtyText(3, false));

    // A letter in the quantity starts a symbol, upper case.
    Key(qty, Qt::Key_M, QStringLiteral("m"));
    EXPECT_TRUE(symbol->GetWidget()->hasFocus());
    EXPECT_EQ(view->FieldText(IdcAlgoOeSymbol), "M");
    Key(symbol, Qt::Key_S, QStringLiteral("s"));
    EXPECT_EQ(view->FieldText(IdcAlgoOeSymbol), "MS");
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), Global().KeypadQtyText(3, false));
    // Enter goes back to the quantity, all of it selected, and the symbol is loaded.
    Key(symbol, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(qty->GetWidget()->hasFocus());
    EXPECT_EQ(frame->Symbol(), "MS");
    // Backspace in the symbol empties it.
    symbol->SetFocus();
    Key(symbol, Qt::Key_Backspace, QString());
    EXPECT_EQ(view->FieldText(IdcAlgoOeSymbol), "");
    TypeInto(symbol, QStringLiteral("ms"));
    // Without the option the letter stays out of a quantity.
    store.m_AlphaSym = false;
    store.m_NumPadQty = false;
    qty->SetFocus();
    Key(qty, Qt::Key_Q, QStringLiteral("q"));
    EXPECT_TRUE(qty->GetWidget()->hasFocus());
    EXPECT_EQ(view->FieldText(IdcAlgoOeSymbol), "MS");
}

// The quote line's highlight settings come from the watch list's default section, their defaults
// where it has none, and again when the order-entry settings change.
TEST_F(AlgoOeKeysSim, TheHighlightSettingsComeFromTheWatchListsDefaultSection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString& file = Global().m_desktopFile;
    Ini::DeleteSection(QStringLiteral("StockWatch-0"), file);
    Global().OpenAlgoOrderEntry(false);
    CAlgoFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    QuoteBarHilite h = frame->Hilite();
    EXPECT_EQ(h.type, 3);
    EXPECT_EQ(h.mode, 3);
    EXPECT_EQ(h.basedOn, 3);
    EXPECT_TRUE(h.bidAsk);
    EXPECT_FALSE(h.last || h.symbol || h.hiLow || h.finite || h.alerts || h.buy || h.sell || h.opgInd || h.buyDay ||
                 h.sellDay);

    const char* keys[][2] = {{"HiliteType", "2"},     {"Hilite", "1"},       {"BasedOn", "22"},
                             {"HiliteDuration", "4"}, {"HiliteBidAsk", "0"}, {"HiliteLast", "1"},
                             {"HiliteSymbol", "1"},   {"HiliteHiLow", "1"},  {"FiniteHilite", "1"},
                             {"HiliteAlerts", "1"},   {"HiliteBuy", "1"},    {"HiliteSell", "1"},
                             {"HiliteOpgInd", "1"},   {"HiliteBuyDay", "1"}, {"HiliteSellDay", "1"}};
    for (const auto& k : keys)
        Ini::WriteString(QStringLiteral("StockWatch-0"), QLatin1String(k[0]), QLatin1String(k[1]), file);
    // The window's own section holds none of them.
    Ini::WriteString(frame->Section(), QStringLiteral("HiliteType"), QStringLiteral("3"), file);
    frame->OnOrderSettingsChanged(0, QString());
    h = frame->Hilite();
    EXPECT_EQ(h.type, 2);
    EXPECT_EQ(h.mode, 1);
    EXPECT_EQ(h.basedOn, 22);
    EXPECT_EQ(h.duration, 4);
    EXPECT_FALSE(h.bidAsk);
    EXPECT_TRUE(h.last && h.symbol && h.hiLow && h.finite && h.alerts && h.buy && h.sell && h.opgInd && h.buyDay &&
                h.sellDay);
    Ini::DeleteSection(QStringLiteral("StockWatch-0"), file);
}

} // namespace

namespace {

// Escape in any field ends Link Windows mode and goes no further.
// Link Windows > Start offers the window's symbol to the windows activated next, with the link cursor.
TEST_F(AlgoOeKeysSim, LinkWindowsStartOffersTheWindowsSymbol)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("MKT"));
    if (!frame) return;
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    ScopeExit stop([manager] { manager->StopLinkWindows(); });
    ASSERT_TRUE(WaitFor([&] { return frame->QuoteRow().m_pQuote != nullptr; }, 10000));
    ASSERT_FALSE(manager->IsLinkWindowsOn());
    frame->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    EXPECT_EQ(manager->LinkText1(), frame->Symbol());
    EXPECT_FALSE(frame->Symbol().isEmpty());
    EXPECT_TRUE(frame->m_bPendingLink);
    EXPECT_EQ(frame->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AlgoOeKeysSim, EscapeEndsLinkWindowsMode)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("MKT"));
    if (!frame) return;
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    for (UINT id : {UINT(IdcAlgoOeQty), UINT(IdcAlgoOeSymbol)}) {
        manager->StartLinkWindows(QString(), QString());
        ASSERT_TRUE(manager->IsLinkWindowsOn());
        CWnd* field = frame->View()->GetDlgItem(id);
        field->SetFocus();
        Key(field, Qt::Key_Escape, QString());
        EXPECT_FALSE(manager->IsLinkWindowsOn()) << id;
    }
}

// Link Windows: a window activated while the mode is on joins the offered group and takes its symbol
// (an option's underlying for an option text); the Focus Window takes a symbol only while it is one.
TEST_F(AlgoOeKeysSim, ActivatedInLinkWindowsModeItJoinsTheGroupAndTheFocusWindowTakesSymbols)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("MKT"));
    if (!frame) return;
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    ScopeExit stop([manager] { manager->StopLinkWindows(); });
    const struct {
        const char* name;
        bool linkWindows;
        const char *text1, *text2, *loaded;
    } links[] = {
        {"mode off: nothing", false, "MSFT", "", "XYZ"},
        {"mode on: the group's symbol", true, "MSFT", "", "MSFT"},
        {"mode on, an option: its second text", true, "IBM 270115C150.O", "IBM", "IBM"},
    };
    for (const auto& c : links) {
        SCOPED_TRACE(c.name);
        frame->LoadSymbol(QStringLiteral("XYZ"), false, false);
        frame->SetLinkGroup(0);
        if (c.linkWindows) manager->StartLinkWindows(QString::fromLatin1(c.text1), QString::fromLatin1(c.text2));
        frame->OnActivate(1, false); // activated
        EXPECT_EQ(frame->GetLinkGroup(), c.linkWindows ? manager->LinkWindowsGroup() : 0);
        EXPECT_EQ(frame->Symbol(), c.loaded);
        EXPECT_EQ(frame->View()->FieldText(IdcAlgoOeSymbol), c.loaded);
        manager->StopLinkWindows();
    }
    for (const bool focusWindow : {false, true}) {
        SCOPED_TRACE(focusWindow ? "the Focus Window" : "not the Focus Window");
        frame->LoadSymbol(QStringLiteral("XYZ"), false, false);
        frame->m_bFocusWindow = focusWindow;
        manager->SwitchToFocusWindow(nullptr, nullptr, QStringLiteral("CSCO"));
        EXPECT_EQ(frame->Symbol(), focusWindow ? "CSCO" : "XYZ");
    }
    // "Focus To OE" (30) goes back to the window the Focus Window's symbol came from.
    CBaseFrame* main = manager->MainWindow();
    ASSERT_NE(main, nullptr);
    frame->m_bFocusWindow = true;
    manager->SwitchToFocusWindow(nullptr, main, QStringLiteral("ORCL"));
    EXPECT_EQ(frame->Symbol(), "ORCL");
    ASSERT_TRUE(WaitFor([&] { return frame->GetMainWindow()->isActiveWindow(); }, 5000));
    CHotKeyRow focusToOe;
    focusToOe.Type = CHotKeyRow::TypeSpecial;
    focusToOe.Action = 30;
    frame->RunHotKeyAction(focusToOe);
    EXPECT_TRUE(WaitFor([&] { return main->GetMainWindow()->isActiveWindow(); }, 5000));
    frame->m_bFocusWindow = false;
}

// The side and Send take the side's colours while "ColorCtrls" is on, the plain ones when it is off.
TEST_F(AlgoOeKeysSim, TheSideColoursFollowTheSideUnderColorCtrls)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("MKT"));
    if (!frame) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_L1ColorCtrls);
    const struct {
        bool colorCtrls;
        const char* side;
        const char* background;
    } cases[] = {
        {true, "BUY", "#0000ff"}, {true, "SELL", "#ff0000"}, {true, "SSHRT", "#c000c0"}, {true, "", ""},
        {false, "BUY", ""},       {false, "SELL", ""},
    };
    QWidget* send = frame->View()->GetDlgItem(IdcAlgoOeSend)->GetWidget();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.side) + (c.colorCtrls ? " on" : " off"));
        store.m_L1ColorCtrls = c.colorCtrls;
        frame->View()->SetSideCode(QString::fromLatin1(c.side));
        const QString style = send->styleSheet();
        if (*c.background)
            EXPECT_TRUE(style.contains(QLatin1String(c.background))) << style.toStdString();
        else
            EXPECT_FALSE(style.contains(QLatin1String("background"))) << style.toStdString();
    }
}

// A left drag begun in the symbol field drags the symbol out; a click, an empty field and a field
// the desk mode disabled drag nothing.
TEST_F(AlgoOeKeysSim, ALeftDragInTheSymbolFieldDragsTheSymbolOut)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    QStringList dragged;
    view->m_dragSymbols = [&dragged](const CSymbolDragList& out) { dragged += out.m_symbols; };
    CWnd* field = view->GetDlgItem(IdcAlgoOeSymbol);
    // The press lands in the field's edit.
    ASSERT_NE(view->SymbolBox().GetEditWnd(), nullptr);
    QWidget* box = view->SymbolBox().GetEditWnd()->GetWidget();
    const auto send = [box](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(local), QPointF(box->mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };
    const QPoint at(5, 5);
    const QPoint away = at + QPoint(QApplication::startDragDistance() + 2, 0);
    // A click.
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(dragged.isEmpty());
    const struct {
        const char* name;
        const char* text;
        bool enabled;
        QStringList out;
    } cases[] = {
        {"a symbol", "XYZ", true, {QStringLiteral("XYZ")}},
        {"an empty field", "", true, {}},
        {"a disabled field", "XYZ", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dragged.clear();
        field->SetWindowText(QString::fromLatin1(c.text));
        field->EnableWindow(c.enabled);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, away, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(dragged, c.out);
    }
    field->EnableWindow(true);
}

// The symbol field keeps each symbol whose quote came in on top of its list, completes typed
// letters from that list while "SymAutoComplete" says so (taken again on a settings change), and
// loads a symbol chosen from it.
TEST_F(AlgoOeKeysSim, TheSymbolFieldKeepsRecentSymbolsCompletesFromThemAndLoadsAChosenOne)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_SymAutoComplete, store.m_AlphaSym);
    store.m_AlphaSym = false;
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("1.00"));
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    CSymbolCombo& box = view->SymbolBox();
    CWnd* field = view->GetDlgItem(IdcAlgoOeSymbol);
    const auto list = [&box] {
        QStringList out;
        for (int i = 0; i < box.GetCount(); ++i) out << box.GetLBText(i);
        return out;
    };
    ASSERT_TRUE(WaitFor([&] { return box.GetCount() == 1; }, 10000));
    EXPECT_EQ(list(), QStringList{QStringLiteral("XYZ")});
    TypeInto(field, QStringLiteral("ms"));
    Key(field, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([&] { return box.GetCount() == 2; }, 10000));
    EXPECT_EQ(list(), (QStringList{QStringLiteral("MS"), QStringLiteral("XYZ")}));
    // A symbol loaded again moves to the top, once.
    TypeInto(field, QStringLiteral("xyz"));
    Key(field, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([&] { return list().value(0) == QLatin1String("XYZ"); }, 10000));
    EXPECT_EQ(list(), (QStringList{QStringLiteral("XYZ"), QStringLiteral("MS")}));

    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        store.m_SymAutoComplete = on;
        // The change subscribes the symbol again; its reply shows the symbol in the field.
        field->SetWindowText(QString());
        frame->OnOrderSettingsChanged(0, {});
        EXPECT_EQ(box.GetAutoComplete(), on);
        ASSERT_TRUE(WaitFor([&] { return view->FieldText(IdcAlgoOeSymbol) == QLatin1String("XYZ"); }, 10000));
        TypeInto(field, QStringLiteral("m"));
        PumpEvents(5);
        EXPECT_EQ(view->FieldText(IdcAlgoOeSymbol), on ? "MS" : "M");
    }
    // A symbol chosen from the list is loaded.
    ASSERT_EQ(frame->Symbol(), "XYZ");
    auto* combo = qobject_cast<QComboBox*>(field->GetWidget());
    ASSERT_NE(combo, nullptr);
    box.SetCurSel(1);
    emit combo->activated(1);
    EXPECT_EQ(view->FieldText(IdcAlgoOeSymbol), "MS");
    EXPECT_EQ(frame->Symbol(), "MS");
}

// The keypad Enter under "TransmitKey", Ctrl+Enter and, under "EnterXmit", any Enter send the
// order from any field (with no quantity the send stops at its check, which shows why); the
// others send nothing outside the Send button. A keypad Enter puts the order on the wire.
TEST_F(AlgoOeKeysSim, TheEnterKeysSendAsTheirSettingsSay)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_TransmitKey, store.m_EnterXmit);
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("1.00"));
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    CWnd* qty = view->GetDlgItem(IdcAlgoOeQty);
    CWnd* account = view->GetDlgItem(IdcAlgoOeAccount);
    const struct {
        const char* name;
        bool transmitKey, enterXmit;
        Qt::KeyboardModifiers modifiers;
        bool sends;
    } cases[] = {
        {"keypad Enter under TransmitKey", true, false, Qt::KeypadModifier, true},
        {"keypad Enter without TransmitKey", false, false, Qt::KeypadModifier, false},
        {"Ctrl+Enter", false, false, Qt::ControlModifier, true},
        {"plain Enter", true, false, Qt::NoModifier, false},
        {"plain Enter under EnterXmit", false, true, Qt::NoModifier, true},
        {"keypad Enter under EnterXmit", false, true, Qt::KeypadModifier, true},
    };
    for (const auto& c : cases)
        for (CWnd* field : {qty, account}) {
            SCOPED_TRACE(c.name);
            store.m_TransmitKey = c.transmitKey;
            store.m_EnterXmit = c.enterXmit;
            qty->SetWindowText(QStringLiteral("0"));
            std::vector<QString> boxes;
            {
                const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
                field->SetFocus();
                const int key = c.modifiers.testFlag(Qt::KeypadModifier) ? Qt::Key_Enter : Qt::Key_Return;
                Key(field, key, QStringLiteral("\r"), c.modifiers);
            }
            EXPECT_EQ(boxes, c.sends ? std::vector<QString>{QStringLiteral("Quantity must be greater than zero.")}
                                     : std::vector<QString>{});
        }
    store.m_TransmitKey = true;
    store.m_EnterXmit = false;
    qty->SetWindowText(QStringLiteral("200"));
    qty->SetFocus();
    Key(qty, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
    ASSERT_TRUE(WaitFor([] { return OpenOrders("XYZ") == 1; }, 10000)) << broker.sim.StdErr().constData();
}

// The price entry steps by the order-entry settings' price steps, by key and by its spin, the
// quantity by "QtyInc"; a settings change gives them the new steps.
TEST_F(AlgoOeKeysSim, ThePriceAndQuantityStepByTheirIncrements)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 200, QStringLiteral("1.00"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_PriceInc, store.m_AlphaSym, store.m_QtyInc);
    store.m_AlphaSym = false;
    auto* price = view->GetDlgItemAs<CPriceSpinCombo>(IdcAlgoOePrice);
    ASSERT_NE(price, nullptr);
    CWnd* edit = &price->GetEdit();
    EXPECT_TRUE(price->GetEdit().GetOptionFlag()) << "the price field is told its owner set its steps";
    const struct {
        double inc;
        int key;
        const char* shown;
    } steps[] = {{0.05, Qt::Key_Up, "1.05"}, {0.05, Qt::Key_Down, "0.95"}, {0.25, Qt::Key_Up, "1.25"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.inc << " key " << step.key);
        store.m_PriceInc = step.inc;
        frame->OnOrderSettingsChanged(0, {});
        view->SetDlgItemText(IdcAlgoOePrice, QStringLiteral("1.00"));
        edit->SetFocus();
        Key(edit, step.key, QString());
        EXPECT_EQ(view->FieldText(IdcAlgoOePrice), step.shown);
    }
    view->SetDlgItemText(IdcAlgoOePrice, QStringLiteral("1.00"));
    price->GetSpin().Step(1);
    EXPECT_EQ(view->FieldText(IdcAlgoOePrice), "1.25") << "the spin's up arrow";
    // The quantity's up-down, by "QtyInc", never below 0.
    auto* qtySpin = view->GetDlgItemAs<CSpinButtonCtrl>(IdcAlgoOeQtySpin);
    ASSERT_NE(qtySpin, nullptr);
    const struct {
        int inc;
        const char* from;
        int direction;
        const char* shown;
    } qtySteps[] = {{100, "200", 1, "300"}, {100, "200", -1, "100"}, {100, "50", -1, "0"}, {25, "200", 1, "225"}};
    for (const auto& step : qtySteps) {
        SCOPED_TRACE(testing::Message() << step.inc << " from " << step.from << " by " << step.direction);
        store.m_QtyInc = step.inc;
        frame->OnOrderSettingsChanged(0, {});
        view->SetDlgItemText(IdcAlgoOeQty, QString::fromLatin1(step.from));
        qtySpin->Step(step.direction);
        EXPECT_EQ(view->FieldText(IdcAlgoOeQty), step.shown);
    }
}

} // namespace
