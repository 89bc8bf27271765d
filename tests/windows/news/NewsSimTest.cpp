// The news window against orvix-sim: today's headlines of a symbol newest first, the symbol field
// applied by Enter, a story with its bold head (in UTF-8, Chinese included), the service filter
// and the section kept across a restart.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/ComboBox.h"
#include "platformgui/RichTextView.h"
#include "windows/news/NewsDialogs.h"
#include "windows/news/NewsFamily.h"
#include "windows/news/NewsFrame.h"

class NewsWindowSim : public SimAppTest {
protected:
    void Start()
    {
        RegisterNewsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12 accounts=DEMO1\n", {"--quote-rate", "20"},
                                         QStringLiteral("DEMO"), "secret12", 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
    }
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
    static void Select(CNewsFrame* n, int row)
    {
        n->Headlines()->SetItemState(-1, 0, LVIS_SELECTED);
        n->Headlines()->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
};

TEST_F(NewsWindowSim, HeadlinesNewestFirstAndAStoryInUtf8)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CNewsFrame* n = Open(QStringLiteral("IBM"));
    ASSERT_NE(n, nullptr);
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
    ASSERT_TRUE(WaitFor([&] { return list->RowCount() >= 100 && list->RowAt(0)->m_seqNo == u"MSFT-120"; }, 10000));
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
    // Print writes the story to a PDF.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("story.pdf"));
    QString printedTo;
    ASSERT_TRUE(n->PrintStory(pdf, &printedTo));
    EXPECT_GT(QFileInfo(printedTo).size(), 500);

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        for (bool chinese : {false, true}) {
            ASSERT_TRUE(LoadTestLanguage(chinese));
            list->BuildColumns();
            n->SetFrameTitle(QString());
            PumpEvents(300);
            n->GetMainWindow()->grab().save(
                QDir(QString::fromLocal8Bit(dir))
                    .filePath(QStringLiteral("news-sim-%1.png").arg(chinese ? "chi" : "eng")));
        }
        ASSERT_TRUE(LoadTestLanguage(false));
    }
#endif
}

TEST_F(NewsWindowSim, TheServiceFilterAndTheSectionAcrossARestart)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CNewsFrame* n = Open(QStringLiteral("IBM"));
    ASSERT_NE(n, nullptr);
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
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    PumpEvents(50);
    CNewsFrame* again = Last();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(WaitFor([&] { return again->Headlines()->RowCount() > 0; }, 10000));
    EXPECT_EQ(again->Selection().symbol, QStringLiteral("IBM"));
    EXPECT_EQ(again->Selection().patterns, QStringList{QStringLiteral("DJ*")});
    EXPECT_EQ(again->Headlines()->GetColumnWidth(CNewsHeadlineView::Seq), 70);
    for (int i = 0; i < again->Headlines()->RowCount(); ++i)
        ASSERT_EQ(again->Headlines()->RowAt(i)->m_service, QStringLiteral("DJN"));
}
