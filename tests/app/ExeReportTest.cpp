// The execution report: its title with the time of each report, the detail's side colours and
// bold face, an empty detail leaving the message the whole text area, stepping back through a
// modeless report's stack, and a report that cannot be closed.
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/ExeReportDlg.h"
#include "app/frames/ModalDialog.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "platform/ResourceIds.h"

namespace {

// Drives the execution report dialog through its window messages, keys and control texts, as a
// user would. Modeless() sets the closable flag and the side before it creates and shows the
// window, so the tests see a dialog built with both in place; it gives nullptr when creation
// fails. Each report is one entry on a stack: OK or Esc drops the newest, and a close message ends
// the window. The tests finish a dialog by closing or destroying its window, and look its handle
// up again to learn whether it is still there.
class ExeReportTest : public MainFrameTest {
protected:
    CExeReportDlg* Modeless(const QString& detail, bool closable = true, char side = 0)
    {
        auto* dlg = new CExeReportDlg(frame, QStringLiteral("Order rejected"), detail, QStringLiteral("Report"),
                                      ReportIcons::SystemExclamation, 0, ReportDefaultColour, true);
        dlg->SetClosable(closable);
        dlg->SetSide(side);
        if (!dlg->Create(CExeReportDlg::TemplateId, frame)) return nullptr;
        dlg->ShowWindow(SW_SHOWNOACTIVATE);
        return dlg;
    }
};

TEST(ExeReportColours, DetailColourBySide)
{
    // The letters pair up: B with M, S with P, T with E. Any other value, shown here by 'X' and 0,
    // falls back to light grey.
    const struct {
        char side;
        COLORREF colour;
    } cases[] = {{'B', RGB(88, 184, 254)},  {'M', RGB(88, 184, 254)}, {'S', RGB(255, 72, 72)},
                 {'P', RGB(255, 72, 72)},   {'T', RGB(255, 80, 255)}, {'E', RGB(255, 80, 255)},
                 {'X', RGB(230, 230, 230)}, {0, RGB(230, 230, 230)}};
    for (const auto& c : cases)
        EXPECT_EQ(CExeReportDlg::SideColour(c.side), c.colour) << c.side;
}

TEST_F(ExeReportTest, EachReportStacksItsTitleWithTheTimeAndOkStepsBack)
{
    CExeReportDlg* dlg = Modeless(QStringLiteral("BUY 100 IBM"), true, 'S');
    ASSERT_NE(dlg, nullptr);
    QWidget* detail = dlg->GetDlgItem(CExeReportDlg::IdDetail)->GetWidget();
    EXPECT_TRUE(detail->font().bold());
    // The side passed in, 'S', decides the colour. The detail text begins with BUY and has no say
    // in it.
    EXPECT_EQ(detail->palette().color(QPalette::WindowText), QColor(255, 72, 72));
    EXPECT_TRUE(dlg->GetWidget()->windowTitle().startsWith(QStringLiteral("Report (")));
    EXPECT_TRUE(dlg->GetWidget()->windowTitle().contains(QLatin1Char(':')));
    dlg->AddEntry(QStringLiteral("SELL 5 F"));
    dlg->AddEntry(QStringLiteral("SELL 7 GE"));
    // The report given at construction counts as the first entry, so two additions make three.
    EXPECT_EQ(dlg->TitleHistory().size(), 3);
    EXPECT_EQ(dlg->GetDlgItemText(CExeReportDlg::IdDetail), "SELL 7 GE");
    // OK takes off "SELL 7 GE" and uncovers "SELL 5 F"; Esc then uncovers the first report.
    dlg->SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(dlg->GetDlgItemText(CExeReportDlg::IdDetail), "SELL 5 F");
    KeyTo(dlg->GetWidget(), Qt::Key_Escape);
    EXPECT_EQ(dlg->GetDlgItemText(CExeReportDlg::IdDetail), "BUY 100 IBM");
    // The handle is kept because dlg must not be relied on once the window has been closed.
    const HWND hwnd = dlg->GetSafeHwnd();
    dlg->SendMessage(WM_CLOSE);
    // Lets work that closing left to the event loop finish before the handle is looked up.
    PumpEvents(10);
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

TEST_F(ExeReportTest, AnEmptyDetailLeavesTheMessageTheWholeTextArea)
{
    CExeReportDlg* dlg = Modeless(QString());
    ASSERT_NE(dlg, nullptr);
    QWidget* text = dlg->GetDlgItem(CExeReportDlg::IdText)->GetWidget();
    QWidget* detail = dlg->GetDlgItem(CExeReportDlg::IdDetail)->GetWidget();
    EXPECT_FALSE(detail->isVisible());
    // The hidden detail keeps a geometry, and the message must cover all of it.
    EXPECT_TRUE(text->geometry().contains(detail->geometry()));
    dlg->DestroyWindow();
}

TEST_F(ExeReportTest, AReportThatIsNotClosableIgnoresOkEscAndTheCloseBox)
{
    CExeReportDlg* dlg = Modeless(QStringLiteral("Connecting..."), false);
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->GetDlgItem(IDOK)->IsWindowVisible());
    const HWND hwnd = dlg->GetSafeHwnd();
    // The button is hidden, so the command is sent directly: the refusal has to be in the handler
    // too.
    dlg->SendMessage(WM_COMMAND, IDOK);
    KeyTo(dlg->GetWidget(), Qt::Key_Escape);
    dlg->SendMessage(WM_CLOSE);
    PumpEvents(10);
    ASSERT_EQ(CWnd::FromHandle(hwnd), dlg);
    // The single entry is still there, so neither OK nor Esc stepped back.
    EXPECT_EQ(dlg->DetailHistory().size(), 1);
    dlg->DestroyWindow();
}

TEST_F(ExeReportTest, TheModelessReportTakesTheNoticesSideAndCanBeClosed)
{
    CExeReportDlg* dlg = ShowReportModeless(nullptr, nullptr, QStringLiteral("Order filled"),
                                            QStringLiteral("BUY 100 IBM"), QStringLiteral("Report"),
                                            ReportIcons::Asterisk, 0, ReportDefaultColour, false, 'B');
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->IsClosable());
    EXPECT_EQ(dlg->GetDlgItemText(1137), "Order filled");
    EXPECT_EQ(dlg->GetDlgItemText(1076), "BUY 100 IBM");
    EXPECT_EQ(dlg->GetDlgItem(1076)->GetWidget()->palette().color(QPalette::WindowText), QColor(88, 184, 254));
    const HWND hwnd = dlg->GetSafeHwnd();
    // With one report on the stack there is nothing to step back to, so OK closes the window.
    dlg->SendMessage(WM_COMMAND, IDOK);
    PumpEvents(10);
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

} // namespace
