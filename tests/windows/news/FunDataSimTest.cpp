// The Fundamental Data window against orvix-sim: IBM's fundamentals and live Level I fields, the
// link group's symbol followed, a symbol dropped from another window, the section across a restart.
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <QApplication>

#include "platformgui/HeaderCtrl.h"

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/DropTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "tests/windows/news/NewsSimTestUtil.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "windows/news/FunDataFrame.h"
#include "windows/news/FunDataIds.h"
#include "windows/news/FunDataView.h"
#include "windows/news/NewsFamily.h"

class FunDataSim : public NewsFamilySimTest {
protected:
    static CFunDataFrame* Last()
    {
        for (qsizetype i = Global().m_allFrames.size(); i-- > 0;)
            if (auto* f = dynamic_cast<CFunDataFrame*>(Global().m_allFrames[i])) return f;
        return nullptr;
    }
};

TEST_F(FunDataSim, FundamentalsLinkGroupDropAndRestart)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenFundamentalData();
    CFunDataFrame* f = Last();
    ASSERT_NE(f, nullptr);
    CFunDataView* v = f->View();
    // Without a symbol the title is the trader's name.
    EXPECT_EQ(f->GetTitle(), Global().GetTraderId());
    // Typed and applied by Enter.
    f->SymbolBox()->SetFocus();
    f->SymbolBox()->SetWindowText(QStringLiteral("IBM"));
    f->UpdateColour();
    EXPECT_FALSE(f->FieldShowsSymbol());
    KeyTo(f->GetMainWindow(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !v->CellText(0, 2).isEmpty() && !v->CellText(10, 2).isEmpty(); }, 10000))
        << qPrintable(f->Symbol() + u'|' + f->m_company + u'|' + v->CellText(0, 4) + u'|' + v->CellText(0, 2));
    EXPECT_EQ(v->CellText(0, 1), QStringLiteral("52wkH"));
    EXPECT_EQ(v->CellText(6, 2), QStringLiteral("Quarterly"));
    EXPECT_EQ(v->CellText(8, 2), QStringLiteral("USD"));
    EXPECT_TRUE(v->CellText(9, 2).startsWith(QStringLiteral("US")));
    EXPECT_TRUE(v->CellText(2, 2).endsWith(u'k'));
    EXPECT_FALSE(v->CellText(10, 4).isEmpty()); // VWAP
    EXPECT_TRUE(v->CellText(4, 4).contains(u'x'));
    EXPECT_TRUE(f->GetTitle().contains(QStringLiteral("[IBM]"))) << qPrintable(f->GetTitle());
    f->UpdateColour();
    EXPECT_TRUE(f->FieldShowsSymbol());
    // The Level I half follows the updates.
    const QString last = v->CellText(0, 4);
    ASSERT_TRUE(WaitFor([&] { return v->CellText(0, 4) != last; }, 10000));

    // In a link group it follows the group's symbol.
    f->SetLinkGroup(4);
    CWindowManager::Get()->BroadcastLinkedSymbol(QStringLiteral("MSFT"), QString(), 4, nullptr, nullptr);
    ASSERT_TRUE(WaitFor([&] { return f->Symbol() == u"MSFT" && !v->CellText(0, 2).isEmpty(); }, 10000));
    // A symbol dropped from the Stock Watch; the automation clients get the list's symbol and its
    // second text.
    {
        CDropEventRecorder host;
        EXPECT_TRUE(f->OnDrop(SymbolDragText(QStringLiteral("IBM")), true));
        host.Expect({QStringLiteral("4"), QStringLiteral("IBM"), QString()});
    }
    ASSERT_TRUE(WaitFor([&] { return f->Symbol() == u"IBM" && !v->CellText(0, 2).isEmpty(); }, 10000));
    {
        CDropEventRecorder host;
        EXPECT_TRUE(f->OnDrop(SymbolDragText(QStringLiteral("AAPL.O"), QStringLiteral("AAPL")), true));
        host.Expect({QStringLiteral("4"), QStringLiteral("AAPL.O"), QStringLiteral("AAPL")});
    }
    ASSERT_TRUE(WaitFor([&] { return f->Symbol() == u"AAPL" && !v->CellText(0, 2).isEmpty(); }, 10000));
    {
        CDropEventRecorder host;
        EXPECT_FALSE(f->OnDrop(QStringLiteral("AAPL"), true));
        host.Expect({});
    }

#if ORVIX_PICTURES
    if (!PictureDir().isEmpty())
        InEachLanguage([&](bool, const QString& lang) {
            v->BuildColumns();
            f->Refill();
            for (int i = 0; i < 2; ++i)
                f->SendMessage(WM_COMMAND, FunDataIds::IdcFdMenuBar, 0);
            PumpEvents(300);
            SavePicture(f->GetMainWindow(), QStringLiteral("fundata-sim-") + lang);
        });
#endif

    // The settings dialog: Restore Defaults gives back the default colours, grid lines off stays off.
    v->m_colours[CFunDataView::Back] = RGB(1, 2, 3);
    for (bool chinese : {false, true}) {
#if !ORVIX_PICTURES
        if (chinese) break;
#else
        ASSERT_TRUE(LoadTestLanguage(chinese));
#endif
        ModalScript script;
        script.Then([&](const Modal& m) {
            PumpEvents(30);
#if ORVIX_PICTURES
            m.widget->grab().save(
                QDir(PictureDir()).filePath(QStringLiteral("fundata-settings-%1.png").arg(chinese ? "chi" : "eng")));
#endif
            m.wnd->SendMessage(WM_COMMAND, FunDataIds::IdcFdRestore, 0);
            m.wnd->CheckDlgButton(FunDataIds::IdcFdGridLines, BST_UNCHECKED);
            m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        });
        f->OnSettings();
        EXPECT_TRUE(script.Done());
    }
#if ORVIX_PICTURES
    ASSERT_TRUE(LoadTestLanguage(false));
#endif
    EXPECT_EQ(v->m_colours, CFunDataView::DefaultColours());
    EXPECT_FALSE(v->m_gridLines);
    // Restore Defaults gives back the program's font too, not the list's own.
    QFont own = QApplication::font();
    own.setPointSize(own.pointSize() + 7);
    own.setItalic(true);
    v->m_font = own;
    v->m_hasFont = true;
    v->BuildColumns();
    ModalScript restore;
    restore.Then([&](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, FunDataIds::IdcFdRestore, 0);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    f->OnSettings();
    EXPECT_TRUE(restore.Done());
    EXPECT_EQ(v->m_font, QApplication::font());

    // A column dragged to the front comes back there.
    CHeaderCtrl* header = v->GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->GetHeaderView(), nullptr);
    header->GetHeaderView()->moveSection(3, 1);
    ASSERT_EQ(header->GetOrderArray(), (std::vector<int>{0, 3, 1, 2, 4, 5}));

    // The exit saves it; the next start shows AAPL again.
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_EQ(Last(), nullptr);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("FunData-1"), QStringLiteral("Symbol"), QString(),
                              SettingsFiles().m_desktopFile),
              QStringLiteral("AAPL"));
    RestoreDesktopAgain();
    CFunDataFrame* again = Last();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !again->View()->CellText(0, 2).isEmpty(); }, 10000));
    EXPECT_EQ(again->Symbol(), QStringLiteral("AAPL"));
    EXPECT_EQ(again->GetLinkGroup(), 4);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("FunData-1"), QStringLiteral("Columns"), QString(),
                              SettingsFiles().m_desktopFile),
              QStringLiteral("0 3 1 2 4"));
    ASSERT_NE(again->View()->GetHeaderCtrl(), nullptr);
    EXPECT_EQ(again->View()->GetHeaderCtrl()->GetOrderArray(), (std::vector<int>{0, 3, 1, 2, 4, 5}));
}
