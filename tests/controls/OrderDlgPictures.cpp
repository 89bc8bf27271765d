// Pictures of the order dialogs in English and Chinese, to look at: written by scripts/pictures into the
// folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
#include "controls/ExposureLmtDlg.h"
#include "controls/NysePlus30SecDlg.h"
#include "controls/NysePlusCfrmDlg.h"
#include "controls/OpenSellConfirmDlg.h"
#include "controls/OrderAttribDlg.h"
#include "controls/OrderConfirmDlg.h"
#include "controls/PosRulesConfirmDlg.h"
#include "controls/PosRulesStrictDlg.h"

namespace {

// Fills the order dialogs with sample values and saves a picture of each, once per language. The
// base class's SetUp runs first, and a fatal failure there stops the test before the order is
// filled. The dialogs share that one order, and each gets its members before Save, which runs it
// and takes the picture. Nothing is checked about the content.
class OrderDlgPictures : public LanguagePictureTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LanguagePictureTest::SetUp());
        OrderDlgFill(order);
    }
    // Both language runs use the same names, so the language suffix keeps the second from
    // overwriting the pictures of the first.
    void Save(CDialog& dlg, const QString& name) { SaveModalPicture(dlg, name + QLatin1Char('-') + Lang()); }
    COrderMsg order;
};

TEST_P(OrderDlgPictures, EveryDialog)
{
    COrderConfirmDlg confirm(order, nullptr, QString());
    confirm.m_estimatedAmount = 2550;
    Save(confirm, QStringLiteral("order-confirm"));

    CExposureLmtDlg exposure(order, 125000, 100000);
    exposure.m_symbolLevel = true;
    exposure.m_includingOrder = true;
    Save(exposure, QStringLiteral("exposure-limit"));

    COpenSellConfirmDlg openSell(order);
    openSell.m_bReplaceTexts = true;
    Save(openSell, QStringLiteral("open-sells"));

    CPosRulesConfirmDlg rulesConfirm;
    // The two position-rules dialogs take a finished line of text instead of the order, so it is
    // built with the confirmation's own function.
    rulesConfirm.SetRule(true, COrderConfirmDlg::OrderText(order, QString()));
    Save(rulesConfirm, QStringLiteral("position-rules-confirm"));
    CPosRulesStrictDlg rulesStrict;
    rulesStrict.SetRule(false, COrderConfirmDlg::OrderText(order, QString()));
    Save(rulesStrict, QStringLiteral("position-rules-strict"));

    COrderAttribDlg attrib;
    // Each destination stands for itself here, with no mapping to another real one.
    attrib.m_realDestOf = [](const QString& dest) { return dest; };
    attrib.m_rcvdTime = attrib.m_locateTime = 1700000000;
    // Peg, trailing stop and locate entry are switched on together so that a single picture shows
    // the fields of all three.
    attrib.m_peg = attrib.m_trailingStop = attrib.m_locateEntry = true;
    attrib.m_autoTstp = true;
    attrib.m_trailAmt = 1;
    attrib.m_trailInc = 0.25;
    Save(attrib, QStringLiteral("order-attributes"));

    // One class serves both forms and the flag picks between them, so each pass builds a new
    // dialog and saves under its own name.
    for (bool locate : {false, true}) {
        CNysePlusCfrmDlg rules(order);
        rules.m_locateForm = locate;
        rules.m_serverTime = 1700000000;
        rules.m_defLocateBroker = QStringLiteral("GSCO");
        Save(rules, locate ? QStringLiteral("locate-confirm") : QStringLiteral("nyse-rules"));
    }
    CNysePlus30SecDlg thirty(order, QStringLiteral("20261217100000"));
    // The clock stands still 12 seconds after the earlier order, so the picture shows 30 - 12 = 18
    // seconds left on every run.
    thirty.m_clock = [] { return ParseDateTimeYmdHms(QStringLiteral("20261217100012")); };
    Save(thirty, QStringLiteral("nyse-30-seconds"));
}

INSTANTIATE_TEST_SUITE_P(Languages, OrderDlgPictures, testing::Values(false, true), LanguageCase);

} // namespace
