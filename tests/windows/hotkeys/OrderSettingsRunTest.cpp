// The "Settings..." run: which pages the sheet shows, what OK, Cancel and the propagation
// question save and tell, and the working copy of the hot keys going in every case.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "app/settings/GsGeneralPg.h"
#include "app/settings/GsQuotesPg.h"
#include "app/settings/PriceTypesPg.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/AppWindowHost.h"
#include "common/CaseNames.h"
#include "common/DialogKeys.h"
#include "common/PageControls.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "core/cache/AutomationHost.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "protocol/transport/DataSocket.h"
#include "windows/hotkeys/BasketPg.h"
#include "windows/hotkeys/CustomRoutingDlg.h"
#include "windows/hotkeys/FoePg.h"
#include "windows/hotkeys/GenOesPage.h"
#include "windows/hotkeys/HotkeysFamily.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/HotkeysPage.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/OeSettingsSheet.h"
#include "windows/hotkeys/OesQuickKeysPg.h"
#include "windows/hotkeys/OptionsOePg.h"
#include "windows/hotkeys/OrderSettingsRun.h"
#include "windows/hotkeys/QuickOePage.h"

namespace {
// Bits of the station's feature words. The two rights are set in word 0, where SetUp turns both on
// for every test.
constexpr quint32 FuturesRight = 1u << 12;
constexpr quint32 OptionsRight = 1u << 20;
// Belongs to word 3, unlike the two rights above; it picks the dialog template of the futures page
// and not whether the page is there.
constexpr quint32 FuturesOeFlag = 1u << 24;

// A window that records what the settings sheet tells it.
class CRecordingFrame : public CBaseFrame {
public:
    QString KindName() const override { return QStringLiteral("OrderEntry"); }
    void OnOrderSettingsChanged(int value, const QString& mask) override
    {
        // Recorded as "value:mask", so "0:" is a notice with an empty mask and "0:1" one with mask
        // 1. An empty list means the window was not told at all.
        told << QStringLiteral("%1:%2").arg(value).arg(mask);
    }
    void OnPositionTotalsUpdated() override { ++totalsRebuilt; }
    QStringList told;
    int totalsRebuilt = 0;
};

// Answers the modal windows as they come up, in order: each step gets the window of the
// innermost modal loop (a sheet or a message box) and that loop.
class ModalDriver {
public:
    using Step = std::function<void(QWidget* window, CModalLoop* loop)>;
    // The code under test blocks in a modal loop, but timers still fire inside that loop, and this
    // is how the driver gets its turn. The timer is a member, so the captured this cannot outlive
    // the driver.
    ModalDriver()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }
    // Steps have to be queued before the call that opens the window, since that call returns only
    // once the window is closed.
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    bool Done() const { return m_steps.empty(); }

private:
    void Poll()
    {
        CModalLoop* loop = CModalLoop::Innermost();
        // Nothing to answer yet, or no step left. A window that comes up without a step stays
        // open, so a test needs one step for each window it expects.
        if (!loop || !loop->Widget() || m_steps.empty()) return;
        QWidget* window = loop->Widget();
        // One step per window. When a message box in front of the sheet closes, the sheet is the
        // innermost window again, and without this mark it would use up the step meant for the
        // next window.
        if (window->property("orvixDriven").toBool()) return;
        window->setProperty("orvixDriven", true);
        // The step leaves the queue before it runs, so if it opens another window the following
        // step is already at the front. Done() therefore means that all steps were handed out, not
        // that they have finished.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // The step runs after Poll has returned. Qt does not fire a timer again while its handler
        // is still running, so a step run directly from here that opened another modal window
        // would stop the polling that should answer it.
        QTimer::singleShot(0, [step = std::move(step), window, loop] { step(window, loop); });
    }
    QTimer m_timer;
    std::deque<Step> m_steps;
};

COeSettingsSheet* SheetOf(QWidget* window)
{
    // Gives null when the widget belongs to some other kind of window, such as a message box.
    return dynamic_cast<COeSettingsSheet*>(CWnd::FromWidget(window));
}

void Press(QWidget* window, int id)
{
    COeSettingsSheet* sheet = SheetOf(window);
    ASSERT_NE(sheet, nullptr);
    // The cast is unchecked, so id has to be that of a button on the sheet itself, such as IDOK or
    // IDCANCEL.
    static_cast<CButton*>(sheet->GetDlgItem(id))->Click();
}

// Each test runs the sheet against a temporary folder, one recording window and one local client.
// A test queues the driver's steps, calls Run(), which blocks until the sheet is closed, and then
// compares what the store, the desktop file, the window and the satellite messages hold. The
// global object is shared with other tests, so SetUp sets the parts it relies on and TearDown
// takes out the pointers to fixture members.
class OrderSettingsRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare captions and questions with English texts.
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")));
        m_previous = QDir::currentPath();
        // The working copy of the hot keys is named without a folder, so it is made and looked for
        // in the current directory, which is now the temporary one.
        QDir::setCurrent(dir.path());
        CGlobal& g = Global();
        g.m_desktopFile = dir.path() + QStringLiteral("/$JuxLast.ini");
        g.m_cmdInfo.m_bMgr = g.m_cmdInfo.m_bMulti = g.m_cmdInfo.m_bListOe = false;
        // Rights left over from an earlier test would add pages or controls, so every word is
        // cleared before the two rights are set.
        for (quint32& word : g.m_stationCfg.m_features)
            word = 0;
        g.m_stationCfg.m_features[0] = FuturesRight | OptionsRight;
        store.m_globalIni = dir.path() + QStringLiteral("/$JuxGlobal.ini");
        store.m_valuesIni = dir.path() + QStringLiteral("/$JuxValues.ini");
        // The store reads its settings here, so the file names have to be set first.
        store.LoadUserSettings();
        manager = std::make_unique<CWindowManager>(g);
        manager->m_sendToSatellite = [this](CDataSocket*, int kind, const QString& value) {
            // Recorded as "kind:value", in place of sending anything.
            satellite << QStringLiteral("%1:%2").arg(kind).arg(value);
        };
        client.m_state = SocketStates::Ok;
        // The list holds the address of a fixture member, so TearDown has to take it out before
        // the member goes.
        g.m_localClients.append(&client);
        window = new CRecordingFrame;
        ASSERT_TRUE(window->Create(QStringLiteral("OrderEntry"), WS_OVERLAPPEDWINDOW, QRect(50, 50, 200, 150)));
        manager->RegisterFrame(window);
        // The file must exist before the run; otherwise finding it gone afterwards would prove
        // nothing.
        WriteWorkingCopy();
    }
    void TearDown() override
    {
        CGlobal& g = Global();
        g.m_localClients.removeAll(&client);
        // Goes over a copy of the list, so that a frame leaving m_allFrames while it is destroyed
        // does not disturb the loop.
        for (CBaseFrame* frame : QList<CBaseFrame*>(g.m_allFrames))
            frame->DestroyWindow();
        g.m_allFrames.clear();
        // The manager goes after the frames that were registered with it.
        manager.reset();
        g.m_cmdInfo.m_bMgr = g.m_cmdInfo.m_bListOe = false;
        // Leaves the temporary folder before dir removes it; Windows does not delete a directory
        // that is a process's current one.
        QDir::setCurrent(m_previous);
    }
    void WriteWorkingCopy() { WriteFileBytes(QStringLiteral("$JuxHotKey.tmp"), "working copy"); }
    bool WorkingCopyExists() const { return QFile::exists(QStringLiteral("$JuxHotKey.tmp")); }
    QByteArray DesktopFile() const { return ReadFileBytes(Global().m_desktopFile); }
    // Runs the sheet; the driver's steps answer it.
    void Run()
    {
        OrderSettingsRun::Run(store);
        // Fails if an expected window never came up and its step was left over.
        EXPECT_TRUE(driver.Done());
    }

    // Declared first and so destroyed last, after the members that use files in it.
    QTemporaryDir dir;
    QString m_previous;
    CSettingsStore store;
    std::unique_ptr<CWindowManager> manager;
    CDataSocket client;
    CRecordingFrame* window = nullptr;
    QStringList satellite;
    ModalDriver driver;
};

TEST_F(OrderSettingsRunTest, PagesFollowTheStationAndTheCommandLine)
{
    struct Case {
        quint32 rights;
        bool manager, listOe;
        bool futures, options, basket, quickKeys;
    };
    // The cases cover full rights, no rights with the list flag, and the manager flag with the
    // futures right alone. The quick keys page follows the list flag, and the basket page is
    // missing for the manager.
    const Case cases[] = {
        {FuturesRight | OptionsRight, false, false, true, true, true, false},
        {0, false, true, false, false, true, true},
        {FuturesRight, true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        Global().m_stationCfg.m_features[0] = c.rights;
        Global().m_cmdInfo.m_bMgr = c.manager;
        Global().m_cmdInfo.m_bListOe = c.listOe;
        int count = 0;
        // Reset for each case, because the loop below only ever turns these flags on.
        bool futures = false, options = false, basket = false, quickKeys = false, generalFirst = false;
        driver.Then([&](QWidget* w, CModalLoop*) {
            COeSettingsSheet* sheet = SheetOf(w);
            count = sheet->GetPageCount();
            generalFirst = dynamic_cast<CGsGeneralPg*>(sheet->GetPage(0)) != nullptr;
            for (int i = 0; i < count; ++i) {
                CPropertyPage* page = sheet->GetPage(i);
                futures |= dynamic_cast<CFoePg*>(page) != nullptr;
                options |= dynamic_cast<COptionsOePg*>(page) != nullptr;
                basket |= dynamic_cast<CBasketPg*>(page) != nullptr;
                quickKeys |= dynamic_cast<COesQuickKeysPg*>(page) != nullptr;
            }
            Press(w, IDCANCEL);
        });
        Run();
        EXPECT_TRUE(generalFirst);
        EXPECT_EQ(futures, c.futures);
        EXPECT_EQ(options, c.options);
        EXPECT_EQ(basket, c.basket);
        EXPECT_EQ(quickKeys, c.quickKeys);
        // Fourteen pages are always there and up to four are optional: the cases give 14 + 3 = 17,
        // 14 + 2 = 16 and 14 + 1 = 15.
        EXPECT_EQ(count, 14 + int(c.futures) + int(c.options) + int(c.basket) + int(c.quickKeys));
    }
}

TEST_F(OrderSettingsRunTest, FuturesFlagChoosesTheFuturesDialog)
{
    for (const bool flag : {true, false}) {
        Global().m_stationCfg.m_features[3] = flag ? FuturesOeFlag : 0;
        // Stays 0 if the sheet has no futures page; the right set in SetUp is what brings the page
        // in.
        UINT templateId = 0;
        driver.Then([&](QWidget* w, CModalLoop*) {
            COeSettingsSheet* sheet = SheetOf(w);
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (auto* foe = dynamic_cast<CFoePg*>(sheet->GetPage(i))) templateId = foe->GetTemplateId();
            Press(w, IDCANCEL);
        });
        Run();
        EXPECT_EQ(templateId, flag ? CFoePg::TemplateIdFuturesOe : CFoePg::TemplateId);
    }
}

TEST_F(OrderSettingsRunTest, OkWithoutChangesTellsEveryoneWithAnEmptyMask)
{
    QString caption;
    driver.Then([&](QWidget* w, CModalLoop*) {
        caption = w->windowTitle();
        Press(w, IDOK);
    });
    Run();
    EXPECT_EQ(caption, CGlobal::GetProductTitle() + QStringLiteral(" Settings"));
    // One message of kind 82 with nothing after the colon: OK is announced even when no setting
    // changed.
    EXPECT_EQ(satellite, QStringList{QStringLiteral("82:")});
    EXPECT_EQ(window->told, QStringList{QStringLiteral("0:")});
    EXPECT_FALSE(WorkingCopyExists());
}

TEST_F(OrderSettingsRunTest, CancelSavesNothingAndDeletesTheWorkingCopy)
{
    // Read before the run, so that the comparison covers the whole file and not just chosen keys.
    const QByteArray before = DesktopFile();
    driver.Then([&](QWidget* w, CModalLoop*) { Press(w, IDCANCEL); });
    Run();
    EXPECT_TRUE(satellite.isEmpty());
    EXPECT_TRUE(window->told.isEmpty());
    EXPECT_EQ(DesktopFile(), before);
    EXPECT_FALSE(WorkingCopyExists());
}

// Nothing is written while the sheet is up: a ticked "Enable hot keys" leaves Apply grey, and
// Cancel then leaves the files and the store as they were and tells no one.
TEST_F(OrderSettingsRunTest, AChangedPageWritesNothingBeforeOkAndApplyStaysGrey)
{
    const QByteArray before = DesktopFile();
    bool greyAfterTick = false, pressedApply = false;
    QByteArray whileOpen;
    QStringList toldWhileOpen;
    driver.Then([&](QWidget* w, CModalLoop*) {
        COeSettingsSheet* sheet = SheetOf(w);
        CHotkeysPage* hotKeys = nullptr;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CHotkeysPage*>(sheet->GetPage(i))) hotKeys = page;
        ASSERT_NE(hotKeys, nullptr);
        sheet->SetActivePage(hotKeys);
        auto* enable = hotKeys->GetDlgItemAs<CButton>(HotkeysIds::IdcHkEnable);
        ASSERT_NE(enable, nullptr);
        // The box must start unticked, or the click would not be the change this test is about.
        ASSERT_EQ(enable->GetCheck(), 0);
        enable->Click();
        greyAfterTick = !sheet->IsApplyEnabled();
        // Asks for Apply directly, past the grey button: it has to refuse and write nothing.
        pressedApply = sheet->ApplyNow();
        // Taken while the sheet is still open, to tell a write made by the tick or by Apply from
        // one made at closing.
        whileOpen = DesktopFile();
        toldWhileOpen = window->told;
        Press(w, IDCANCEL);
    });
    Run();
    EXPECT_TRUE(greyAfterTick);
    EXPECT_FALSE(pressedApply);
    EXPECT_EQ(whileOpen, before);
    EXPECT_TRUE(toldWhileOpen.isEmpty());
    EXPECT_EQ(DesktopFile(), before);
    EXPECT_FALSE(store.m_HotKeysEnable);
    EXPECT_TRUE(window->told.isEmpty());
    EXPECT_TRUE(satellite.isEmpty());
}

// The Quick OE page by keyboard in the sheet: Tab to the list, Home selects the first row, Tab
// to the down button (the up button is grey and skipped), Space moves the row; Tab to "Add...",
// Space, a key and a destination chosen by their first letters, Enter; OK writes the new order of
// "DestMap" and the store reads it again.
TEST_F(OrderSettingsRunTest, QuickOeRowsMoveAndAddByKeyboardAndOkWritesTheirOrder)
{
    // Gives the page the editor that its "Add..." button opens.
    RegisterHotkeysEditors();
    auto& dests = Global().GetCache().m_destProperties;
    // A guard rather than a last line, so that the shared cache is emptied on every way out of the
    // test.
    const auto clear = qScopeGuard([&dests] { dests.clear(); });
    for (const char* code : {"*", "ARCA", "EDGX", "NSDQ"}) {
        auto item = std::make_unique<CPropDestItemEx>();
        item->m_Dest = QString::fromLatin1(code);
        item->m_Instrument = 'E';
        dests.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
    }
    // The list holds the row order and the map ties each key to its destination, so the two have
    // to name the same destinations.
    store.m_QuickOeDestList = {QStringLiteral("ARCA"), QStringLiteral("NSDQ")};
    store.m_QuickOeDestMap = {{QStringLiteral("A"), QStringLiteral("ARCA")}, {QStringLiteral("D"), QStringLiteral("NSDQ")}};
    bool reachedList = false, reachedDown = false, reachedAdd = false;
    // Starts at a value that is no row index, which shows if the step never got as far as reading
    // the selection.
    int selected = -2;
    QString title;
    driver.Then([&](QWidget* w, CModalLoop* loop) {
        COeSettingsSheet* sheet = SheetOf(w);
        CQuickOePage* quick = nullptr;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CQuickOePage*>(sheet->GetPage(i))) quick = page;
        ASSERT_NE(quick, nullptr);
        sheet->SetActivePage(quick);
        const Modal m{loop, w, sheet};
        reachedList = SheetTabTo(m, CQuickOePage::IdDestList, 40);
        KeyTo(m.widget, Qt::Key_Home);
        selected = quick->SelectedRow();
        reachedDown = SheetTabTo(m, CQuickOePage::IdDown, 6);
        KeyTo(m.widget, Qt::Key_Space);
        reachedAdd = SheetTabTo(m, CQuickOePage::IdAdd, 40);
        KeyTo(m.widget, Qt::Key_Space); // the editor runs (the next step) and returns
        Press(w, IDOK);
    });
    // Runs while the step above is still waiting in its last Space key, because the editor has a
    // modal loop of its own.
    driver.Then([&](QWidget* w, CModalLoop*) {
        title = w->windowTitle();
        TypeTo(w, QStringLiteral("z"));
        KeyTo(w, Qt::Key_Tab);
        // EDGX is the one destination in the cache that starts with this letter.
        TypeTo(w, QStringLiteral("e"));
        KeyTo(w, Qt::Key_Return);
    });
    Run();
    EXPECT_TRUE(reachedList);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(reachedDown);
    EXPECT_TRUE(reachedAdd);
    EXPECT_EQ(title, QStringLiteral("Add Destination Key"));
    // The rows start as A_ARCA, D_NSDQ. Moving the first one down gives D_NSDQ, A_ARCA, and the
    // new key is added at the end as Z_EDGX. Every pair is followed by a comma, the last one too.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OES-QuickOE"), QStringLiteral("DestMap"), QString(), Global().m_desktopFile),
              QStringLiteral("D_NSDQ,A_ARCA,Z_EDGX,"));
    EXPECT_EQ(store.m_QuickOeDestList, (QStringList{QStringLiteral("NSDQ"), QStringLiteral("ARCA"), QStringLiteral("EDGX")}));
}

// The General page's unrealised-price choices reach the account sums at OK, which rebuild the
// account totals; OK without a change of them rebuilds nothing.
TEST_F(OrderSettingsRunTest, UnrealisedPriceChoicesReachTheAccountSums)
{
    // A copy of values shared by the whole process, put back at the end by Restore.
    const CItemPricing saved = CItemInfo::Pricing();
    // The application's window host tells the windows of the rebuilt totals.
    CAppWindowHost host;
    Global().SetWindowHost(&host);
    // The destructor also runs when the test ends early. It is declared after host, so the global
    // pointer is cleared while host still exists.
    struct Restore {
        CItemPricing pricing;
        ~Restore()
        {
            CItemInfo::Pricing() = pricing;
            Global().SetWindowHost(nullptr);
        }
    } restore{saved};
    EXPECT_EQ(CItemInfo::Pricing().m_equityMarkMode, 2) << "the defaults, as the settings were read";
    EXPECT_EQ(CItemInfo::Pricing().m_optionMarkMode, 1);
    const struct {
        int unrealPrice, unrealOpt; // combo items: the stored value minus 1, the stored value
        int equityMode, optionMode, rebuilds;
    } cases[] = {{0, 0, 1, 0, 1}, {0, 0, 1, 0, 0}, {1, 1, 2, 1, 1}};
    // The cases build on each other. The first goes from modes 2 and 1 to 1 and 0 and rebuilds
    // once; the second picks the same items again and rebuilds nothing; the third goes back to 2
    // and 1 and rebuilds once more. Changing their order changes the expected counts.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unrealPrice << ' ' << c.unrealOpt);
        window->totalsRebuilt = 0;
        driver.Then([&](QWidget* w, CModalLoop*) {
            COeSettingsSheet* sheet = SheetOf(w);
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (auto* general = dynamic_cast<CGsGeneralPg*>(sheet->GetPage(i))) {
                    sheet->SetActivePage(i);
                    PumpEvents(5);
                    ChooseOnPage(*general, CGsGeneralPg::IdUnrealPrice, c.unrealPrice);
                    ChooseOnPage(*general, CGsGeneralPg::IdUnrealOpt, c.unrealOpt);
                }
            Press(w, IDOK);
        });
        Run();
        EXPECT_EQ(CItemInfo::Pricing().m_equityMarkMode, c.equityMode);
        EXPECT_EQ(CItemInfo::Pricing().m_optionMarkMode, c.optionMode);
        EXPECT_EQ(window->totalsRebuilt, c.rebuilds);
    }
}

// Switching "Combine queued ActiveX quotes" has the automation server hand on the quotes it
// combined so far; OK without that change leaves them.
TEST_F(OrderSettingsRunTest, CombinedQuotesSwitchEmptiesTheServersCombinedQuotes)
{
    struct CCountingHost : CAutomationHost {
        void EmptyCombinedQuotes() override { ++emptied; }
        int emptied = 0;
    } host;
    Global().SetAutomationHost(&host);
    // Declared after host, so it runs first and the global pointer never refers to a destroyed
    // host.
    const auto restore = qScopeGuard([] {
        Global().SetAutomationHost(nullptr);
        Global().m_stationCfg.m_features[4] = 0;
    });
    Global().m_stationCfg.m_features[4] = 1u << 3; // the automation right shows the box
    // The last round shows that a switch saved in the round before does not count as a change
    // again.
    for (bool click : {false, true, false}) {
        SCOPED_TRACE(click ? "switched" : "unchanged");
        host.emptied = 0;
        driver.Then([&](QWidget* w, CModalLoop*) {
            COeSettingsSheet* sheet = SheetOf(w);
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (auto* quotes = dynamic_cast<CGsQuotesPg*>(sheet->GetPage(i))) {
                    sheet->SetActivePage(i);
                    PumpEvents(5);
                    // Turns over whatever state the box has, so the click is a change from either
                    // side.
                    if (click)
                        CheckOnPage(*quotes, CGsQuotesPg::IdAxCombineQuotes,
                                    !quotes->IsDlgButtonChecked(CGsQuotesPg::IdAxCombineQuotes));
                }
            Press(w, IDOK);
        });
        Run();
        EXPECT_EQ(host.emptied, click ? 1 : 0);
    }
    // The box was switched once in three rounds, so true here also shows that the last OK kept the
    // value.
    EXPECT_TRUE(store.m_AxCombineQuotes);
}

TEST_F(OrderSettingsRunTest, SheetOpensOnGeneralWithTheSubcategoryMessage)
{
    driver.Then([&](QWidget* w, CModalLoop*) {
        COeSettingsSheet* sheet = SheetOf(w);
        // These are checked inside the step, since the sheet is there only while it runs, and
        // without ASSERT, so that the Cancel below is always reached.
        EXPECT_EQ(sheet->GetActiveIndex(), 0);
        EXPECT_EQ(sheet->GetEmptyPageText(), QStringLiteral("Please select a subcategory."));
        EXPECT_EQ(sheet->GetTreeWidth(), 150);
        Press(w, IDCANCEL);
    });
    Run();
}

// ---- the propagation question

TEST_F(OrderSettingsRunTest, PropagationQuestionListsOnlyTheBuyPrice)
{
    const CSettingsStore::COrderDefaults before = store.GetOrderDefaults();
    CSettingsStore::COrderDefaults after = before;
    // Picks a value that differs from the current one whatever that is: 1 becomes 2, anything else
    // becomes 1.
    after.buyStp = before.buyStp == 1 ? 2 : 1;
    struct Case {
        int answer;
        OrderSettingsRun::Propagation expected;
    };
    const Case cases[] = {{IDYES, OrderSettingsRun::Propagation::SaveAndPropagate},
                          {IDNO, OrderSettingsRun::Propagation::Save},
                          {IDCANCEL, OrderSettingsRun::Propagation::Cancel}};
    for (const Case& c : cases) {
        QString text, title;
        driver.Then([&](QWidget* w, CModalLoop* loop) {
            text = MessageBoxText(w);
            ASSERT_FALSE(text.isNull());
            title = w->windowTitle();
            // Ends the box's loop with the answer itself, without going through its buttons.
            loop->Exit(c.answer);
        });
        // The first argument is whether to propagate, the last whether the station has futures.
        EXPECT_EQ(OrderSettingsRun::AskPropagation(true, before, after, true), c.expected);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(title, QStringLiteral("Propagation Confirmation"));
        EXPECT_TRUE(text.contains(QStringLiteral("Price if buying:  ")));
        for (const char* other : {"Price if selling", "Qty to open", "Pre-mkt", "Futures quantity"})
            EXPECT_FALSE(text.contains(QLatin1String(other))) << other;
    }
    // The mask is sent as decimal text; a changed buy price alone gives 32.
    EXPECT_EQ(CSettingsStore::BuildPropagationMask(before, after, true), QStringLiteral("32"));
}

TEST_F(OrderSettingsRunTest, NoQuestionWithoutChangesOrWithoutPropagate)
{
    const CSettingsStore::COrderDefaults before = store.GetOrderDefaults();
    CSettingsStore::COrderDefaults after = before;
    EXPECT_EQ(OrderSettingsRun::AskPropagation(true, before, after, true), OrderSettingsRun::Propagation::Save);
    after.qtyToOpen += 100;
    // The quantity has changed, but with propagation off the answer is to save without asking.
    EXPECT_EQ(OrderSettingsRun::AskPropagation(false, before, after, true), OrderSettingsRun::Propagation::Save);
    // A station without futures never asks about, nor sends, the futures quantity.
    CSettingsStore::COrderDefaults futuresOnly = before;
    futuresOnly.futuresQty += 5;
    EXPECT_EQ(OrderSettingsRun::AskPropagation(true, before, futuresOnly, false), OrderSettingsRun::Propagation::Save);
    EXPECT_TRUE(CSettingsStore::BuildPropagationMask(before, futuresOnly, false).isEmpty());
    // 0x20000 comes out in decimal, as "131072". The same change gives an empty mask when the last
    // argument is false.
    EXPECT_EQ(CSettingsStore::BuildPropagationMask(before, futuresOnly, true), QString::number(0x20000));
}

// The whole run: a quantity changed on the Equities page, the question answered, and what
// the windows are told and the file holds.
TEST_F(OrderSettingsRunTest, AChangedDefaultIsAskedAboutAndPropagatedByTheAnswer)
{
    struct Case {
        int answer;
        const char* told; // what the window hears; empty: nothing saved
        bool saved;
    };
    const Case cases[] = {{IDYES, "0:1", true}, {IDNO, "0:", true}, {IDCANCEL, "", false}};
    for (const Case& c : cases) {
        window->told.clear();
        // Read again in every round, because a saved answer moves the start of the next one: from
        // q, Yes leaves q + 100, No leaves q + 200, and Cancel asks about q + 300 but leaves q +
        // 200.
        const int before = store.m_QtyToOpen;
        const int typed = before + 100;
        QString question;
        driver.Then([&](QWidget* w, CModalLoop*) {
            COeSettingsSheet* sheet = SheetOf(w);
            CGenOesPage* equities = nullptr;
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (auto* page = dynamic_cast<CGenOesPage*>(sheet->GetPage(i))) equities = page;
            ASSERT_NE(equities, nullptr);
            sheet->SetActivePage(equities);
            // Without this tick no question comes up, and the step queued for it would be left
            // over.
            equities->CheckDlgButton(CGenOesPage::IdPropagate, 1);
            equities->SetDlgItemText(CGenOesPage::IdQtyToOpen, QString::number(typed));
            Press(w, IDOK);
        });
        // The question appears while the sheet's OK is still being handled, so it needs a step of
        // its own.
        driver.Then([&](QWidget* w, CModalLoop* loop) {
            question = MessageBoxText(w);
            ASSERT_FALSE(question.isNull());
            loop->Exit(c.answer);
        });
        Run();
        EXPECT_TRUE(question.contains(QStringLiteral("Qty to open position:  %1").arg(typed)))
            << question.toStdString();
        // No saves the quantity and still tells the window, with an empty mask. Cancel at the
        // question drops the change although the sheet was left with OK, and the window hears
        // nothing.
        EXPECT_EQ(window->told, c.saved ? QStringList{QString::fromLatin1(c.told)} : QStringList());
        EXPECT_EQ(store.m_QtyToOpen, c.saved ? typed : before);
        // In the Cancel round the expected number is the one written by the No round, so the order
        // of the cases matters here.
        EXPECT_EQ(Ini::ReadInt(QStringLiteral("OES-General"), QStringLiteral("QtyToOpen"), 0, Global().m_desktopFile),
                  c.saved ? typed : before);
        EXPECT_FALSE(WorkingCopyExists());
        // The run has deleted the file; the next round needs it back for its check to mean
        // something.
        WriteWorkingCopy();
    }
}

// The family's registration gives the pages their editors: the routes' "..." opens the custom
// routing dialog on a copy, which only OK hands back.
TEST_F(OrderSettingsRunTest, TheRegisteredRoutesEditorIsTheCustomRoutingDialog)
{
    RegisterHotkeysEditors();
    ASSERT_TRUE(OePage::HasRoutesEditor());
    QMap<QString, QString> routes{{QStringLiteral("ARCA"), QStringLiteral("ARCX")}};
    for (const int button : {IDCANCEL, IDOK}) {
        QStringList shown;
        driver.Then([&](QWidget* w, CModalLoop*) {
            auto* dlg = dynamic_cast<CCustomRoutingDlg*>(CWnd::FromWidget(w));
            ASSERT_NE(dlg, nullptr);
            shown = dlg->RowTexts();
            if (button == IDOK) dlg->OnDelete(); // nothing selected: nothing deleted
            static_cast<CButton*>(dlg->GetDlgItem(button))->Click();
        });
        // The result tells which button closed the dialog, not whether the routes differ: OK
        // returns true here although they are the same as before.
        const bool changed = OePage::EditRoutes(nullptr, QLatin1Char('E'), routes);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(changed, button == IDOK);
        EXPECT_EQ(shown, QStringList{QStringLiteral("ARCA=ARCX")});
        EXPECT_EQ(routes.value(QStringLiteral("ARCA")), QStringLiteral("ARCX"));
    }
}

// ---- keyboard and pictures

// Ctrl+Tab until the page of that title is shown (false when the walk comes round).
bool WalkToPage(QWidget* w, COeSettingsSheet* sheet, const QString& title)
{
    // The limit ends the walk for a title that is not there. It is well above the 18 pages the
    // sheet can reach, 14 fixed and 4 optional.
    for (int i = 0; i < 40; ++i) {
        if (sheet->IsPageShown() && sheet->GetPageTitle(sheet->GetActiveIndex()) == title) return true;
        KeyTo(w, Qt::Key_Tab, Qt::ControlModifier);
    }
    return false;
}

TEST_F(OrderSettingsRunTest, KeyboardAloneChangesAPriceTypeAndConfirms)
{
    // Read before the run, so that the test holds whether the choice starts on or off.
    const bool lastWasOn = store.m_PriceChoices.contains(QStringLiteral("(Last)"));
    driver.Then([&](QWidget* w, CModalLoop*) {
        w->activateWindow();
        // Keys and focus depend on the window being active, and activation is not immediate, so
        // the step waits for it, at most 5 seconds.
        WaitFor([w] { return w->isActiveWindow(); }, 5000);
        COeSettingsSheet* sheet = SheetOf(w);
        if (!WalkToPage(w, sheet, QStringLiteral("Price Types"))) {
            ADD_FAILURE() << "Ctrl+Tab did not reach the Price Types page";
            // The sheet is closed even on failure, as Run() would otherwise go on waiting for it.
            Press(w, IDCANCEL);
            return;
        }
        KeyTo(w, Qt::Key_Tab); // into the page: the prices box
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), CPriceTypesPg::PricesBoxId);
        KeyTo(w, Qt::Key_Home);
        KeyTo(w, Qt::Key_Space);  // "(Last)" toggled
        KeyTo(w, Qt::Key_Return); // OK
    });
    Run();
    EXPECT_EQ(store.m_PriceChoices.contains(QStringLiteral("(Last)")), !lastWasOn);
    // The file holds the choices joined by commas, in the order in which the store keeps them.
    EXPECT_EQ(
        Ini::ReadString(QStringLiteral("OES-PriceTypes"), QStringLiteral("Prices"), QString(), Global().m_desktopFile),
        store.m_PriceChoices.join(QLatin1Char(',')));
}

#if ORVIX_PICTURES
// Adds the language parameter to the fixture, so the pictures are taken with the same folder,
// rights and driver as the tests above.
class OrderSettingsSheetPictures : public OrderSettingsRunTest, public testing::WithParamInterface<bool> {};

TEST_P(OrderSettingsSheetPictures, WholeSheet)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    const bool chinese = GetParam();
    const QString lang = chinese ? QStringLiteral("chi") : QStringLiteral("eng");
    // Replaces the English texts that SetUp loaded.
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") +
                                    (chinese ? QStringLiteral("OrvixRes_CHI") : QStringLiteral("OrvixRes_ENG"))));
    // The store reads its texts in the language shown, as it does at start-up.
    store.LoadUserSettings();
    driver.Then([&](QWidget* w, CModalLoop*) {
        COeSettingsSheet* sheet = SheetOf(w);
        PumpMessages();
        // Every page as the tree shows it, in the sheet's order.
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            // Goes through the tree rather than SetActivePage, so the tree's selection matches the
            // page in the picture.
            sheet->GetPageTreeControl()->SelectItem(sheet->FindPageItem(i));
            PumpMessages();
            // The page number is padded to two digits, so files sort in page order: page 3 in
            // English is OeSettingsSheet_03_eng.png.
            EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/OeSettingsSheet_%1_").arg(i, 2, 10, QLatin1Char('0')) +
                                       lang + QStringLiteral(".png")));
        }
        Press(w, IDCANCEL);
    });
    Run();
    // The loaded texts are shared by the process, and tests that run later compare with English
    // ones.
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")));
}

INSTANTIATE_TEST_SUITE_P(Languages, OrderSettingsSheetPictures, testing::Bool(), LanguageCase);
#endif

} // namespace
