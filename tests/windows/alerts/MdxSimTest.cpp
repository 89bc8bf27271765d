// The Exchange Alerts window against orvix-sim: the streamed alerts in their texts, only the
// entitled ones, the filter bar's boxes, Enter in the symbol box and the section kept.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "platformgui/StatusBar.h"

#include "MdxTestUtil.h"
#include "common/SharedPictures.h"
#include "common/StatusBarMail.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/MdxFrame.h"
#include "windows/alerts/MdxIds.h"
#include "windows/alerts/MdxView.h"

class MdxSim : public MdxSimTestBase {};

TEST_F(MdxSim, ShowsTheEntitledAlertsInTheirTexts)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CMdxFrame* f = Open();
    ASSERT_NE(f, nullptr);
    CMdxView* v = f->View();
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(QStringLiteral("[All Symbols]")));
    ASSERT_TRUE(WaitFor(
        [&] {
            return v->Rows().Rows().front() && !v->Rows().Rows().front()->IsBlank() && v->Rows().Rows()[3] &&
                   !v->Rows().Rows()[3]->IsBlank();
        },
        15000))
        << broker.sim.StdErr().constData();
    // Every kind the sim streams, with the hidden categories ticked: each in its texts, the ones of
    // a service the station lacks left out.
    CDialogBar* bar = f->FilterBar();
    bar->CheckDlgButton(int(MdxIds::IdcMdxInfoImb), 1);
    bar->CheckDlgButton(int(MdxIds::IdcMdxSecInfo), 1);
    f->OnFilterChanged();
    const QStringList wanted = {
        QStringLiteral("MOC Imb Buy  BVol="),       QStringLiteral("Trading Halt  HltReason=News Dissemination"),
        QStringLiteral("Price Indication  HighP="), QStringLiteral("SSR: Activated"),
        QStringLiteral("Info Imb Sell  SVol="),     QStringLiteral("Halt News Pending")};
    const auto seen = [&] {
        QStringList found;
        for (const auto& row : v->Rows().Rows())
            for (const QString& w : wanted)
                if (!row->IsBlank() && row->m_message.startsWith(w) && !found.contains(w)) found << w;
        return found.size();
    };
    ASSERT_TRUE(WaitFor([&] { return seen() == int(wanted.size()); }, 30000)) << seen();
    f->OnTick2s();
    v->RefreshDisplay();
    ASSERT_GE(v->GetItemCount(), 6);
    // A message of a service the station lacks adds nothing; 127 needs none; a US alert without a
    // category adds nothing either.
    const auto filled = [&] {
        int n = 0;
        for (const auto& row : v->Rows().Rows())
            n += !row->IsBlank() && row->m_data.m_Symbol == QLatin1String("ZZZT");
        return n;
    };
    const struct {
        int service;
        quint32 status;
        int added;
    } cases[] = {{QuoteServices::ArcaImbalance, 1, 0}, {127, 1, 1}, {127, 0, 0}, {QuoteServices::NyseL1, 8, 1}};
    for (const auto& c : cases) {
        CAlert2Msg m;
        m.m_Symbol = QStringLiteral("ZZZT");
        m.m_Exch = QStringLiteral("N");
        m.m_QuoteService = c.service;
        m.m_StatusBits = c.status;
        const int before = filled();
        f->OnServerMessage(m, nullptr);
        EXPECT_EQ(filled() - before, c.added) << c.service << " " << c.status;
    }
    EXPECT_EQ(v->GetItemText(0, 0), v->Rows().Shown().front()->m_time);

    // The boxes unticked hide their categories at once.
    for (UINT id : {MdxIds::IdcMdxRegImb, MdxIds::IdcMdxHalts, MdxIds::IdcMdxIndication, MdxIds::IdcMdxInfoImb,
                    MdxIds::IdcMdxSecInfo})
        bar->CheckDlgButton(int(id), 0);
    f->OnFilterChanged();
    v->RefreshDisplay();
    EXPECT_EQ(v->GetItemCount(), 0);
    for (UINT id : {MdxIds::IdcMdxRegImb, MdxIds::IdcMdxHalts, MdxIds::IdcMdxIndication, MdxIds::IdcMdxInfoImb,
                    MdxIds::IdcMdxSecInfo})
        bar->CheckDlgButton(int(id), 1);
    f->OnFilterChanged();

    // Enter in the symbol box applies the symbol.
    auto* box = bar->GetDlgItemAs<CComboBox>(MdxIds::IdcMdxSymbol);
    ASSERT_NE(box, nullptr);
    box->SetFocus();
    box->SetWindowText(QStringLiteral("IBM"));
    MSG enter{};
    enter.hwnd = box->GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = WPARAM(VK_RETURN);
    EXPECT_TRUE(f->PreTranslateMessage(&enter));
    EXPECT_EQ(v->Rows().m_symbols, QSet<QString>{QStringLiteral("IBM")});
    // The title is the security name the quote reply brings.
    EXPECT_TRUE(WaitFor(
        [&] { return f->GetMainWindow()->windowTitle().contains(QStringLiteral("International Business Machines")); },
        5000))
        << f->GetMainWindow()->windowTitle().toStdString();

    // The section: the boxes, the time window and the symbol come back.
    bar->CheckDlgButton(int(MdxIds::IdcMdxArca), 1);
    bar->CheckDlgButton(int(MdxIds::IdcMdxNyse), 0);
    f->OnFilterChanged();
    f->SetSymbolFilter(QStringLiteral("MSFT"), false, false);
    v->Rows().m_filters.SetFrom(true, QStringLiteral("093000"));
    f->SaveState(2);
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("MdxStatus-2"), QStringLiteral("Arca"), QString(), file),
              QStringLiteral("1"));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("MdxStatus-2"), QStringLiteral("Symbol"), QString(), file),
              QStringLiteral("MSFT"));
    CMdxRows back;
    back.m_filters.Load(QStringLiteral("MdxStatus-2"), file);
    EXPECT_TRUE(back.m_filters.m_arca);
    EXPECT_FALSE(back.m_filters.m_nyse);

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // A window of each language, opened in it, over the alerts streamed meanwhile.
        f->CloseWithoutSaving();
        PumpEvents(100);
        InEachLanguage([&](bool chinese, const QString& lang) {
            CMdxFrame* w = Open();
            ASSERT_NE(w, nullptr);
            w->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxInfoImb), 1);
            w->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxSecInfo), 1);
            w->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxNyse), 1);
            w->SetSymbolFilter(QString(), false, true);
            w->OnFilterChanged();
            ASSERT_TRUE(WaitFor(
                [&] { return w->View()->Rows().Rows()[11] && !w->View()->Rows().Rows()[11]->IsBlank(); }, 15000));
            w->OnTick2s();
            w->View()->RefreshDisplay();
            PumpEvents(300);
            w->GetMainWindow()->grab().save(
                QDir(QString::fromLocal8Bit(dir))
                    .filePath(QStringLiteral("mdx-sim-%1.png").arg(chinese ? "chi" : "eng")));
            w->CloseWithoutSaving();
            PumpEvents(100);
        });
    }
#endif
}

// The status bar's mail pane, after the five totals' panes: a double click opens the messenger.
TEST_F(MdxSim, ADoubleClickOnTheMailPaneOpensTheMessenger)
{
    CMdxFrame* f = StartAndOpen([&] { Start(); }, [&] { return Open(); });
    if (!f) return;
    ASSERT_NO_FATAL_FAILURE(ExpectMailBarOpensTheMessenger(f, 5));
}

// The mail pane shows new mail at the window's blink.
TEST_F(MdxSim, TheMailPaneShowsNewMail)
{
    CMdxFrame* f = StartAndOpen([&] { Start(); }, [&] { return Open(); });
    if (!f) return;
    CStatusBar* bar = f->MailBar();
    ASSERT_NE(bar, nullptr);
    const bool was = CBaseFrame::s_bNewMail;
    const auto restore = qScopeGuard([was] { CBaseFrame::s_bNewMail = was; });
    CBaseFrame::s_bNewMail = true;
    f->OnBlink();
    EXPECT_EQ(bar->GetPaneMail(5), 1);
    CBaseFrame::s_bNewMail = false;
    f->OnBlink();
    EXPECT_EQ(bar->GetPaneMail(5), 0);
}
