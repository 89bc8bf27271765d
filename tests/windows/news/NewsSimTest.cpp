// The news window against orvix-sim: today's headlines of a symbol newest first, the symbol field
// applied by Enter, a story with its bold head (in UTF-8, Chinese included), the service filter
// and the section kept across a restart.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QMenu>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "platformgui/CheckListBox.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/TextEdits.h"
#include "windows/news/NewsHeadlineView.h"

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "tests/windows/news/NewsSimTestUtil.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/DialogBar.h"
#include "platformgui/QtColour.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/RichTextView.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "windows/news/NewsDialogs.h"
#include "windows/news/NewsFamily.h"
#include "windows/news/NewsFrame.h"
#include "windows/news/NewsIds.h"

class NewsWindowSim : public NewsFamilySimTest {
protected:
    void Start() { NewsFamilySimTest::Start(20); }
    static CNewsFrame* Last()
    {
        for (qsizetype i = Global().m_allFrames.size(); i-- > 0;)
            if (auto* n = dynamic_cast<CNewsFrame*>(Global().m_allFrames[i])) return n;
        return nullptr;
    }
    // The Stock Watch's news icon opens News on its symbol this way.
    static CNewsFrame* Open(const QString& symbol)
    {
        Global().OpenNewsWindow(symbol);
        return Last();
    }
    // Start(), then a window on the symbol (Open): null when the start was skipped or a step failed, the
    // failure recorded.
    CNewsFrame* StartOnSymbol(const QString& symbol)
    {
        return StartAndOpen([&] { Start(); }, [&] { return Open(symbol); });
    }
    static void Select(CNewsFrame* n, int row)
    {
        n->Headlines()->SetItemState(-1, 0, LVIS_SELECTED);
        n->Headlines()->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
};

TEST_F(NewsWindowSim, HeadlinesNewestFirstAndAStoryInUtf8)
{
    CNewsFrame* n = StartOnSymbol(QStringLiteral("IBM"));
    if (!n) return;
    CNewsHeadlineView* list = n->Headlines();
    // Up to 100 of today's headlines of IBM, newest first.
    ASSERT_TRUE(WaitFor([&] { return list->RowCount() >= 100; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(list->RowAt(0)->m_seqNo, QStringLiteral("IBM-120"));
    for (int i = 1; i < list->RowCount(); ++i)
        ASSERT_GE(list->RowAt(i - 1)->m_time, list->RowAt(i)->m_time) << i;
    for (int i = 0; i < list->RowCount(); ++i)
        ASSERT_TRUE(list->RowAt(i)->m_keys.contains(QStringLiteral("IBM")));
    EXPECT_EQ(list->GetItemText(0, CNewsHeadlineView::Headline), QStringLiteral("IBM headline of the day 120"));
    ASSERT_TRUE(WaitFor([&] { return n->GetTitle().contains(QStringLiteral("[IBM]")); }, 5000))
        << qPrintable(n->GetTitle());

    // Typed, the field shows the highlight until Enter applies it.
    CComboBox* box = n->SymbolBox();
    box->SetFocus();
    box->SetWindowText(QStringLiteral("MSFT"));
    n->UpdateColour();
    EXPECT_FALSE(n->FieldShowsApplied());
    KeyTo(n->GetMainWindow(), Qt::Key_Return);
    EXPECT_TRUE(n->FieldShowsApplied());
    EXPECT_FALSE(n->GetTitle().contains(QStringLiteral("MSFT"))) << qPrintable(n->GetTitle()); // until the name comes
    ASSERT_TRUE(WaitFor([&] { return list->RowCount() >= 100 && list->RowAt(0)->m_seqNo == u"MSFT-120"; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return n->GetTitle().contains(QStringLiteral("[MSFT]")); }, 5000))
        << qPrintable(n->GetTitle());
    // Backspace empties the whole field; Tab goes to the headlines, Shift+Tab from there back.
    box->SetFocus();
    KeyTo(n->GetMainWindow(), Qt::Key_Backspace);
    EXPECT_TRUE(box->GetWindowText().isEmpty());
    box->SetWindowText(QStringLiteral("MSFT"));
    KeyTo(n->GetMainWindow(), Qt::Key_Tab);
    EXPECT_TRUE(list->GetWidget()->hasFocus());

    // Enter on a SIM headline: its story, in UTF-8, with its bold head.
    int sim = -1;
    for (int i = 0; i < list->RowCount() && sim < 0; ++i)
        if (list->RowAt(i)->m_service == u"SIM") sim = i;
    ASSERT_GE(sim, 0);
    Select(n, sim);
    list->SetFocus();
    KeyTo(n->GetMainWindow(), Qt::Key_Return);
    CRichTextView* story = n->Story();
    ASSERT_TRUE(WaitFor([&] { return story->GetText().contains(QStringLiteral("\u8d22\u62a5")); }, 10000))
        << qPrintable(story->GetText());
    const QString text = story->GetText();
    EXPECT_TRUE(text.contains(QStringLiteral("SIM (%1)").arg(list->RowAt(sim)->m_seqNo)));
    EXPECT_TRUE(
        text.contains(QStringLiteral("SYMS:  MSFT\n\n") + list->RowAt(sim)->m_text + QStringLiteral("\n---\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\u2013 MSFT"))); // the dash came through UTF-8 too
    const int head = int(text.indexOf(QStringLiteral("---")));
    EXPECT_EQ(story->BoldChars(), head);
    EXPECT_TRUE(story->IsBoldAt(0));
    EXPECT_TRUE(story->IsBoldAt(head - 2));
    EXPECT_FALSE(story->IsBoldAt(head + 5));
    EXPECT_EQ(story->Links(), QStringList{QStringLiteral("https://example.com/MSFT")});
    // The same story without symbols (as a bridge sends it) shows none, not its headline's.
    {
        CNewsStoryRplyMsg bare;
        bare.m_Service = list->RowAt(sim)->m_service;
        bare.m_SeqNo = list->RowAt(sim)->m_seqNo;
        bare.m_Time = QStringLiteral("20240105093015");
        bare.m_HeadlineLen = 5;
        bare.m_Text = QStringLiteral("Head.Body");
        n->ShowStory(bare);
        EXPECT_TRUE(story->GetText().contains(QStringLiteral(" (%1)\nSYMS:  \n\nHead.\n---\nBody").arg(bare.m_SeqNo)))
            << qPrintable(story->GetText());
    }
    // In one-pane mode the story fills the window; a double click in it gives the window back to the
    // headlines.
    {
        CNewsFrame::CSettingsValues v = n->CurrentSettings();
        v.bothPanes = false;
        n->TakeSettings(v);
        ASSERT_TRUE(WaitFor([&] {
            Select(n, 0);
            return list->SelectedRow() != nullptr;
        }, 5000)); // the list is refilled with the settings
        for (int i = 0; i < list->RowCount(); ++i)
            if (list->RowAt(i)->m_service == u"SIM") sim = i;
        Select(n, sim);
        n->OpenStory();
        QWidget* pane = story->GetWidget();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(pane)) pane = area->viewport();
        ASSERT_TRUE(WaitFor([&] { return story->GetWidget()->hasFocus(); }, 5000));
        const QPointF at(pane->rect().center());
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, pane->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pane, &twice);
        EXPECT_TRUE(WaitFor([&] { return list->GetWidget()->hasFocus(); }, 5000));
        v.bothPanes = true;
        n->TakeSettings(v);
        ASSERT_TRUE(WaitFor([&] { return story->GetText().contains(QStringLiteral("\u8d22\u62a5")); }, 10000));
    }
    // Print writes the story to a PDF.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("story.pdf"));
    QString printedTo;
    ASSERT_TRUE(n->PrintStory(pdf, &printedTo));
    EXPECT_GT(QFileInfo(printedTo).size(), 500);

    // The column header moves the window with the right button; a click in place opens the window menu.
    CHeaderCtrl* header = list->GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    MSG msg =
        RightDragMovesWindow(*n, header->GetSafeHwnd(), n->GetWindowRect().topLeft() + QPoint(60, 70), QPoint(30, 20));
    EXPECT_TRUE(n->m_lastContextMenu.isEmpty());
    OnNextPopupMenu([](QMenu* menu) { menu->close(); });
    msg.message = WM_RBUTTONDOWN;
    EXPECT_TRUE(n->PreTranslateMessage(&msg));
    msg.message = WM_RBUTTONUP;
    EXPECT_TRUE(n->PreTranslateMessage(&msg));
    EXPECT_EQ(n->m_lastContextMenu.value(0), QStringLiteral("Actions"));
    EXPECT_TRUE(n->m_lastContextMenu.contains(QStringLiteral("System")));
    EXPECT_TRUE(n->m_lastContextMenu.contains(QStringLiteral("Exit All")));

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        InEachLanguage([&](bool chinese, const QString& lang) {
            list->BuildColumns();
            n->SetFrameTitle(QString());
            for (int i = 0; i < 2; ++i) // the menu again in the language
                n->SendMessage(WM_COMMAND, NewsIds::IdcNewsMenuBar, 0);
            PumpEvents(300);
            n->GetMainWindow()->grab().save(
                QDir(QString::fromLocal8Bit(dir))
                    .filePath(QStringLiteral("news-sim-%1.png").arg(chinese ? "chi" : "eng")));
        });
    }
#endif
}

TEST_F(NewsWindowSim, TheServiceFilterAndTheSectionAcrossARestart)
{
    CNewsFrame* n = StartOnSymbol(QStringLiteral("IBM"));
    if (!n) return;
    ASSERT_TRUE(WaitFor([&] { return n->Headlines()->RowCount() >= 100; }, 10000));
    // Only the services that begin with DJ.
    CNewsFrame::CSettingsValues v = n->CurrentSettings();
    v.filterOn = true;
    v.hide = 0;
    v.patterns = {QStringLiteral("DJ*")};
    v.columns[CNewsHeadlineView::Seq] = true;
    n->TakeSettings(v);
    ASSERT_TRUE(WaitFor([&] { return n->Headlines()->RowCount() > 0 && n->Selection().symbol == u"IBM"; }, 10000));
    PumpEvents(300);
    for (int i = 0; i < n->Headlines()->RowCount(); ++i)
        ASSERT_EQ(n->Headlines()->RowAt(i)->m_service, QStringLiteral("DJN"));
    EXPECT_EQ(n->Headlines()->GetColumnWidth(CNewsHeadlineView::Seq), 70);
    // The filler column reaches the list's right edge once the list is refilled.
    {
        CNewsHeadlineView* list = n->Headlines();
        const auto shownWidth = [list] {
            int sum = 0;
            for (int c = 0; c <= CNewsHeadlineView::ColumnCount; ++c)
                sum += list->GetColumnWidth(c);
            return sum;
        };
        ASSERT_NE(list->Header()->GetHeaderView(), nullptr);
        EXPECT_TRUE(WaitFor([&] { return shownWidth() == list->Header()->GetHeaderView()->width(); }, 5000))
            << shownWidth() << " " << list->Header()->GetHeaderView()->width();
        EXPECT_GT(list->GetColumnWidth(CNewsHeadlineView::ColumnCount), 0);
    }
    // The streamed headlines keep to the filter too.
    const int rows = n->Headlines()->RowCount();
    PumpEvents(500);
    for (int i = 0; i < n->Headlines()->RowCount(); ++i)
        ASSERT_NE(n->Headlines()->RowAt(i)->m_service, QStringLiteral("SIM"));
    EXPECT_LE(rows, n->Headlines()->RowCount());

    // The exit saves it; the next start opens it again with its symbol, filter and columns.
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_EQ(Last(), nullptr);
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("News-1"), QStringLiteral("ServicesFilter"), QString(), file),
              QStringLiteral("DJ*"));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("News-1"), QStringLiteral("Symbol"), QString(), file),
              QStringLiteral("IBM"));
    RestoreDesktopAgain();
    CNewsFrame* again = Last();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(WaitFor([&] { return again->Headlines()->RowCount() > 0; }, 10000));
    EXPECT_EQ(again->Selection().symbol, QStringLiteral("IBM"));
    EXPECT_EQ(again->Selection().patterns, QStringList{QStringLiteral("DJ*")});
    EXPECT_EQ(again->Headlines()->GetColumnWidth(CNewsHeadlineView::Seq), 70);
    for (int i = 0; i < again->Headlines()->RowCount(); ++i)
        ASSERT_EQ(again->Headlines()->RowAt(i)->m_service, QStringLiteral("DJN"));
}

// The settings dialog with its services dialog, and the symbol list dialog of multi-symbol mode,
// driven as a trader does: a pattern listed twice in other letter case is refused, cancelling the
// services dialog keeps the patterns, and the symbol list's changes act on the window at once.
TEST_F(NewsWindowSim, TheSettingsServicesAndSymbolListDialogs)
{
    CNewsFrame* n = StartOnSymbol(QStringLiteral("IBM"));
    if (!n) return;
    for (bool chinese : {false, true}) {
#if !ORVIX_PICTURES
        if (chinese) break;
#else
        ASSERT_TRUE(LoadTestLanguage(chinese));
        const QString lang = QString::fromLatin1(chinese ? "chi" : "eng");
#endif
        n->SymbolBox()->SetWindowText(QStringLiteral("IBM"));
        n->ApplySymbol(false, true, false);
        QString refused;
        bool headlineLineEnabled = true;
        ModalScript script;
        script.Then([&](const Modal& m) { // the settings dialog
            PumpEvents(30);
            // The Headline column's line cannot be unticked.
            if (auto* columns = m.wnd->GetDlgItemAs<CCheckListBox>(NewsIds::IdcNewsColumns))
                headlineLineEnabled = columns->IsEnabled(CNewsHeadlineView::Headline);
#if ORVIX_PICTURES
            m.widget->grab().save(QDir(PictureDir()).filePath(QStringLiteral("news-settings-%1.png").arg(lang)));
#endif
            m.wnd->CheckDlgButton(NewsIds::IdcNewsServiceFilter, BST_CHECKED);
            m.wnd->CheckDlgButton(NewsIds::IdcNewsMultiSym, BST_CHECKED);
            m.wnd->SendMessage(WM_COMMAND, NewsIds::IdcNewsServicesBtn, 0);
            // Once more, cancelled: the patterns stay.
            m.wnd->SendMessage(WM_COMMAND, NewsIds::IdcNewsServicesBtn, 0);
            m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        });
        script.Then([&](const Modal& m) { // the services dialog: DJ*, then dj* refused
            PumpEvents(30);
            // The pattern is typed in a filter field (one trailing wildcard).
            EXPECT_NE(m.wnd->GetDlgItemAs<CFilterEdit>(NewsIds::IdcNewsPattern), nullptr);
            m.wnd->SetDlgItemText(NewsIds::IdcNewsPattern, QStringLiteral("DJ*"));
            m.wnd->SendMessage(WM_COMMAND, NewsIds::IdcNewsPatternAdd, 0);
            m.wnd->SetDlgItemText(NewsIds::IdcNewsPattern, QStringLiteral("dj*"));
            m.wnd->SendMessage(WM_COMMAND, NewsIds::IdcNewsPatternAdd, 0);
            PumpEvents(30);
#if ORVIX_PICTURES
            m.widget->grab().save(QDir(PictureDir()).filePath(QStringLiteral("news-services-%1.png").arg(lang)));
#endif
            m.wnd->CheckDlgButton(NewsIds::IdcNewsShowServices, BST_CHECKED);
            m.wnd->CheckDlgButton(NewsIds::IdcNewsHideServices, BST_UNCHECKED);
            m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        });
        script.ThenAnswer(refused, IDOK); // "Item is already on list."
        script.Then([&](const Modal& m) {
            m.wnd->SendMessage(WM_COMMAND, NewsIds::IdcNewsPatternDelete, 0);
            m.End(IDCANCEL);
        });
        n->OnSettings();
        EXPECT_TRUE(script.Done()) << script.Ran();
        EXPECT_FALSE(headlineLineEnabled);
        if (!chinese) {
            EXPECT_EQ(refused, QStringLiteral("Item is already on list."));
        }
        EXPECT_EQ(n->Selection().patterns, QStringList{QStringLiteral("DJ*")});
        EXPECT_FALSE(n->Selection().hide);
        EXPECT_TRUE(n->Selection().multi);
        // Multi-symbol mode took the former symbol into its list.
        EXPECT_EQ(n->Selection().symbols, QSet<QString>{QStringLiteral("IBM")});

        // The symbol list dialog: MSFT added, IBM removed.
        ModalScript list;
        list.Then([&](const Modal& m) {
            PumpEvents(30);
            EXPECT_NE(m.wnd->GetDlgItemAs<CSymbolEdit>(NewsIds::IdcNewsListEdit), nullptr);
            m.wnd->SetDlgItemText(NewsIds::IdcNewsListEdit, QStringLiteral("msft"));
            m.wnd->SendMessage(WM_COMMAND, NewsIds::IdcNewsListAdd, 0);
#if ORVIX_PICTURES
            PumpEvents(30);
            m.widget->grab().save(QDir(PictureDir()).filePath(QStringLiteral("news-symbols-%1.png").arg(lang)));
#endif
            m.End(IDCANCEL);
        });
        n->OnSymbolList();
        EXPECT_TRUE(list.Done());
        EXPECT_TRUE(n->Selection().symbols.contains(QStringLiteral("MSFT")));
        n->RemoveSymbol(QStringLiteral("IBM"));
        EXPECT_EQ(n->Selection().symbols, QSet<QString>{QStringLiteral("MSFT")});
        // The list asked again: only MSFT's headlines once its reply is in.
        const auto onlyMsft = [&] {
            for (int i = 0; i < n->Headlines()->RowCount(); ++i)
                if (!n->Headlines()->RowAt(i)->m_keys.contains(QStringLiteral("MSFT"))) return false;
            return n->Headlines()->RowCount() > 0;
        };
        ASSERT_TRUE(WaitFor(onlyMsft, 10000));
        for (int i = 0; i < n->Headlines()->RowCount(); ++i) {
            ASSERT_EQ(n->Headlines()->RowAt(i)->m_service, QStringLiteral("DJN"));
        }
        EXPECT_TRUE(n->GetTitle().startsWith(LoadResString(NewsIds::IdsNewsMultipleSymbols)))
            << qPrintable(n->GetTitle());
#if ORVIX_PICTURES
        n->Headlines()->BuildColumns();
        for (int i = 0; i < 2; ++i)
            n->SendMessage(WM_COMMAND, NewsIds::IdcNewsMenuBar, 0);
        PumpEvents(200);
        n->GetMainWindow()->grab().save(QDir(PictureDir()).filePath(QStringLiteral("news-multi-%1.png").arg(lang)));
#endif
        // Back to one symbol for the next language.
        CNewsFrame::CSettingsValues v = n->CurrentSettings();
        v.multi = false;
        v.filterOn = false;
        v.patterns.clear();
        n->TakeSettings(v);
    }
#if ORVIX_PICTURES
    ASSERT_TRUE(LoadTestLanguage(false));
#endif
}

namespace {
// The unskinned build stands the symbol bar and its controls on the system's window colour; the
// standard build leaves the bar as the theme paints it.
TEST_F(NewsWindowSim, TheUnskinnedSymbolBarStandsOnTheWindowColour)
{
    ScopedBuild build(true);
    CNewsFrame* n = StartOnSymbol(QStringLiteral("IBM"));
    if (!n) return;
    QWidget* bar = n->SymbolBar()->GetWidget();
    ASSERT_NE(bar, nullptr);
    const QColor window = QColorFromRef(GetDarkThemeColor(5));
    EXPECT_TRUE(bar->autoFillBackground());
    EXPECT_EQ(bar->palette().color(QPalette::Window), window);
    // A control on the bar takes the bar's background.
    CWnd* add = n->SymbolBar()->GetDlgItem(NewsIds::IdcNewsAdd);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetWidget()->palette().color(QPalette::Window), window);
#if ORVIX_PICTURES
    InEachLanguage([&](bool, const QString& lang) {
        for (int i = 0; i < 2; ++i) // the menu again in the language
            n->SendMessage(WM_COMMAND, NewsIds::IdcNewsMenuBar, 0);
        PumpEvents(300);
        n->GetMainWindow()->grab().save(
            QDir(PictureDir()).filePath(QStringLiteral("news-unskinned-%1.png").arg(lang)));
    });
#endif
}
} // namespace
