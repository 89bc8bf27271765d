// Options Order Entry's market price words in English and in Chinese: the price list shows them in
// the language, and each one picked goes out as its price type.
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/TestHooks.h"
#include "controls/PriceSpinCombo.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "tests/windows/options/OptionsOeTestUtil.h"

namespace {

using namespace OptionsOeIds;

// The orders the window hands to the road: their price types, kept instead of sent.
class OoePriceTypesTaken : public IOrderSendSink {
public:
    OoePriceTypesTaken() { Global().GetOrderChecker().SetSendSink(this); }
    ~OoePriceTypesTaken() override { Global().GetOrderChecker().SetSendSink(nullptr); }
    OoePriceTypesTaken(const OoePriceTypesTaken&) = delete;
    OoePriceTypesTaken& operator=(const OoePriceTypesTaken&) = delete;
    bool Send(COrderMsg& msg) override
    {
        priceTypes.push_back(msg.m_PriceType);
        limits.push_back(msg.m_LmtPrice);
        return true;
    }
    std::vector<int> priceTypes;
    std::vector<double> limits;
};

using OptionsOePriceWordsSim = OptionsOeSimFixture;

TEST_F(OptionsOePriceWordsSim, TheMarketWordsShowInTheLanguageAndGoOutAsTheirPriceTypes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    Global().m_stationCfg.m_features[2] |= 0x40000u; // closing orders
    Global().m_pSettingsStore->m_OoeAfterAction = 2;
    Global().m_pSettingsStore->m_OoePriceDef = 0;
    const struct {
        unsigned id;
        const char* code;
        int priceType;
    } words[] = {{IDS_PRICE_MKT, "MKT", PriceTypes::Mkt},
                 {IDS_PRICE_MKT_CLO, "MKT CLO", PriceTypes::MktClo},
                 {IDS_PRICE_PEG, "PEG", PriceTypes::Pegged}};
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        if (COptionsOeFrame* old = Find()) old->SendMessage(WM_CLOSE);
        PumpEvents(50);
        COptionsOeFrame* frame = OpenOnContract();
        ASSERT_NE(frame, nullptr);
        COptionsOeView* view = frame->View();
        CPriceSpinCombo* price = view->PriceField();
        ASSERT_NE(price, nullptr);
        CPriceCombo& list = price->GetCombo();
        for (const auto& w : words) {
            const QString shown = LoadResString(w.id);
            SCOPED_TRACE(shown.toStdString());
            const int index = list.FindStringExact(-1, shown);
            ASSERT_GE(index, 0) << "the list shows the word in the language";
            if (chinese) {
                EXPECT_LT(list.FindStringExact(-1, QLatin1String(w.code)), 0) << "no English word";
            }
            list.SetCurSel(index);
            ASSERT_EQ(price->GetWindowText(), shown);
            view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
            OoePriceTypesTaken taken;
            std::vector<QString> boxes;
            const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
            view->HighlightSide(QStringLiteral("BUY"));
            EXPECT_TRUE(view->SendOrder(QStringLiteral("BUY"))) << (boxes.empty() ? "" : boxes.back().toStdString());
            ASSERT_EQ(taken.priceTypes.size(), 1u);
            EXPECT_EQ(taken.priceTypes[0], w.priceType);
            if (w.priceType != PriceTypes::Pegged) {
                EXPECT_EQ(taken.limits[0], 0.0);
            }
        }
    }
}

} // namespace
