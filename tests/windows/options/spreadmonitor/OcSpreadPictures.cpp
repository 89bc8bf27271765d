// Pictures of the spread monitor in English and Chinese, to look at: its pane with a vertical and a
// custom spread picked from the list, and the dialog of a new spread's name and legs (a menu type
// and the custom one). Written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "platformgui/Wnd.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/options/spreadmonitor/OcCustomSpreadDlg.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include "windows/options/spreadmonitor/SpreadRules.h"
#include "SpreadTestChain.h"

namespace {

class OcSpreadPictures : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(GetParam())); }
    void TearDown() override { LoadTestLanguage(false); }
    void Save(QWidget* widget, const char* name)
    {
        const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
        QDir().mkpath(dir);
        PumpEvents(30);
        EXPECT_TRUE(widget->grab().save(
            QStringLiteral("%1/%2-%3.png").arg(dir, QString::fromLatin1(name), GetParam() ? "chi" : "eng")));
    }
};

TEST_P(OcSpreadPictures, ThePaneAndTheSpreadDialog)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, {}, WS_VISIBLE, QRect(0, 0, 1000, 260), nullptr, 0));
    auto* view = new COcSpreadView;
    ASSERT_TRUE(view->CreatePane(&host, 1));
    view->MoveWindow(0, 0, 1000, 260);
    view->m_sendQuoteRequest = [](CQuoteRqstMsg&) {};
    SrChain chain;
    for (double k : {100.0, 105.0}) {
        chain.QuoteOf(kSrJan, 'C', k).m_BidPrice = k == 100 ? 2.00 : 1.00;
        chain.QuoteOf(kSrJan, 'C', k).m_AskPrice = k == 100 ? 2.10 : 1.05;
    }
    view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    view->NewSpreadFromChain(40936, QStringLiteral("MY STRADDLE"), *chain.Find(kSrJan, 'C', 105), chain, 2, true);
    view->Grid().SetItemText(1, COcSpreadView::ColAcct, QStringLiteral("DEMO1"));
    view->Grid().SetItemText(1, COcSpreadView::ColDest, QStringLiteral("CBOE"));
    Save(host.GetWidget(), "spread-monitor");

    for (int type : {40913, 40936}) {
        COcCustomSpreadDlg dlg(&host);
        dlg.m_strName = SpreadTypes::TypeName(type);
        dlg.m_nSpreadTypeId = type;
        dlg.m_nOptionLegs = 2;
        ASSERT_TRUE(dlg.Create(COcCustomSpreadDlg::TemplateId, &host));
        dlg.ShowWindow(SW_SHOW);
        Save(dlg.GetWidget(), type == 40913 ? "spread-dialog-vertical" : "spread-dialog-custom");
        dlg.DestroyWindow();
    }
    host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, OcSpreadPictures, testing::Bool(), LanguageCase);

} // namespace
