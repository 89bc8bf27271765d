// Options Order Entry's market price words in English and in Chinese: the price list shows them in
// the language, and each one picked goes out as its price type.
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/TestHooks.h"
#include "controls/PriceSpinCombo.h"
#include "core/global/Global.h"
#include "core/global/NumberFormat.h"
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
    // Registers itself as the global order checker's send sink for as long as it lives. The
    // destructor sets the sink to null instead of putting an earlier one back, so two of these
    // must not overlap. The tests declare one inside each loop pass: it is gone before the next is
    // built, and each pass starts with empty vectors.
    OoePriceTypesTaken() { Global().GetOrderChecker().SetSendSink(this); }
    ~OoePriceTypesTaken() override { Global().GetOrderChecker().SetSendSink(nullptr); }
    // A copy would clear the sink in its own destructor while the first object still counted on
    // receiving orders.
    OoePriceTypesTaken(const OoePriceTypesTaken&) = delete;
    OoePriceTypesTaken& operator=(const OoePriceTypesTaken&) = delete;
    bool Send(COrderMsg& msg) override
    {
        // The three vectors grow together, one entry per order, so the same index in each belongs
        // to the same order.
        priceTypes.push_back(msg.m_PriceType);
        limits.push_back(msg.m_LmtPrice);
        covers.push_back(msg.m_CoverUncover);
        return true;
    }
    std::vector<int> priceTypes;
    std::vector<double> limits;
    std::vector<char> covers;
};

using OptionsOePriceWordsSim = OptionsOeSimFixture;

TEST_F(OptionsOePriceWordsSim, TheMarketWordsShowInTheLanguageAndGoOutAsTheirPriceTypes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A skip inside Start() ends only Start() and is no fatal failure, so the line above lets it
    // through and the test body has to return by itself.
    if (IsSkipped()) return;
    // Runs on every way out, a failed ASSERT included, so a Chinese pass can't leave its language
    // loaded for the tests that follow in the same process.
    ScopeExit english([] { LoadTestLanguage(false); });
    Global().m_stationCfg.m_features[2] |= 0x40000u; // closing orders
    Global().m_pSettingsStore->m_OoeAfterAction = 2;
    Global().m_pSettingsStore->m_OoePriceDef = 0;
    // The table keeps resource ids, not texts, because the text depends on the language loaded at
    // the time. The code is the fixed English word, used here only to check that the Chinese list
    // doesn't hold it.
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
        // Each pass needs a window opened after its language was loaded, so one still open from
        // before is closed first, and the pump lets its remaining events run before the next
        // opens.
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
            // The search starts at the top of the list and gives a negative result when nothing
            // matches; 0 is a valid first row, hence the check for at least 0.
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
            // The handler holds a reference to boxes, so boxes is declared first and outlives it.
            // The last text caught is printed if SendOrder fails, which tells why the order was
            // refused.
            const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
            view->HighlightSide(QStringLiteral("BUY"));
            EXPECT_TRUE(view->SendOrder(QStringLiteral("BUY"))) << (boxes.empty() ? "" : boxes.back().toStdString());
            // Fatal on purpose: the lines below read element 0, which doesn't exist if no order
            // arrived. It also catches an order sent twice.
            ASSERT_EQ(taken.priceTypes.size(), 1u);
            EXPECT_EQ(taken.priceTypes[0], w.priceType);
            // MKT and MKT CLO must carry a limit of 0.0; for PEG the limit is left unchecked.
            if (w.priceType != PriceTypes::Pegged) {
                EXPECT_EQ(taken.limits[0], 0.0);
            }
        }
    }
}

// A hot key's price word (the file keeps its code) loads into the price field in the language, as the
// field's list shows it, and the order sent from the field goes out as its price type.
class OptionsOeHotKeyPriceWordsSim : public OptionsOeSimFixture, public testing::WithParamInterface<bool> {};

// The expanded bar's price types show in the language; the one picked goes out as its type, and
// only a stop limit opens the stop price.
TEST_P(OptionsOeHotKeyPriceWordsSim, TheStopTypesShowInTheLanguageAndGoOutAsTheirTypes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    Global().m_pSettingsStore->m_OoeAfterAction = 2;
    Global().m_pSettingsStore->m_OoePriceDef = 0;
    const bool chinese = GetParam();
    ASSERT_TRUE(LoadTestLanguage(chinese));
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    // The ask used for both prices below is read from the contract's quote, so the test first
    // waits until the view has it.
    ASSERT_TRUE(WaitFor([&] { return !view->AwaitsContractQuote(); }, 10000));
    Command(frame, CmdOoeExpandedOrderBar);
    const double ask = view->ContractQuote()->m_AskPrice;
    view->SetDlgItemText(IdcOoePrice, NumberFormat().FormatPrice(ask, 2));
    CComboBox* types = view->Combo(IdcOoePriceType);
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(WaitFor([&] { return types->IsWindowEnabled(); }, 5000));
    // The last column tells whether the stop price field must be open for the type: closed for
    // STP, open for STP LMT.
    const struct {
        unsigned id;
        const char* code;
        int priceType;
        bool stop;
    } words[] = {{IDS_WORD_STP, "STP", PriceTypes::LmtStp, false},
                 {IDS_PRICE_STP_LMT, "STP LMT", PriceTypes::LmtStpLmt, true}};
    for (const auto& w : words) {
        const QString shown = LoadResString(w.id);
        SCOPED_TRACE(shown.toStdString());
        const int index = types->FindStringExact(-1, shown);
        ASSERT_GE(index, 0) << "the list shows the type in the language";
        if (chinese) {
            EXPECT_LT(types->FindStringExact(-1, QLatin1String(w.code)), 0) << "no English word";
        }
        types->SetCurSel(index);
        // Called directly after the selection is set from code, so the stop price field's state is
        // brought in line with the new type before it is checked.
        view->EnableExpandedFields();
        EXPECT_EQ(view->GetDlgItem(IdcOoeStopPrice)->IsWindowEnabled(), w.stop);
        // The stop gets the same ask as the limit price. STP comes first in the table, so its
        // order goes out before this test has typed any stop price.
        if (w.stop) view->SetDlgItemText(IdcOoeStopPrice, NumberFormat().FormatPrice(ask, 2));
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
        OoePriceTypesTaken taken;
        std::vector<QString> boxes;
        const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
        view->HighlightSide(QStringLiteral("BUY"));
        EXPECT_TRUE(view->SendOrder(QStringLiteral("BUY"))) << (boxes.empty() ? "" : boxes.back().toStdString());
        ASSERT_EQ(taken.priceTypes.size(), 1u);
        EXPECT_EQ(taken.priceTypes[0], w.priceType);
    }
}


TEST_P(OptionsOeHotKeyPriceWordsSim, AHotKeysPriceWordLoadsInTheLanguageAndGoesOutAsItsPriceType)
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
    } words[] = {{IDS_PRICE_MKT, "MKT", PriceTypes::Mkt}, {IDS_PRICE_MKT_CLO, "MKT CLO", PriceTypes::MktClo}};
    // Must come before the window is opened below, so that its list is filled in the language
    // under test.
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    QList<CHotKeyRow> keys;
    for (const auto& w : words) {
        // The size is read before the key is appended, so the first row gets 11050 with F5 and the
        // second 11051 with F6. The loop further down finds them again as 11050 + i, which holds
        // only while both follow the order of words.
        CHotKeyRow key = OrderHotKey(11050 + int(keys.size()), VK_F5 + int(keys.size()), 1, CHotKeyRow::ModeLoad);
        // The English code goes in even on the Chinese run; turning it into the shown word is what
        // the test checks.
        key.Price = QLatin1String(w.code);
        key.Quantity = 1;
        key.Destination = key.Tif = QStringLiteral("Current"); // the window's own
        keys << key;
    }
    COptionsOeFrame* frame = OpenOnContractWith(keys);
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    CPriceSpinCombo* price = view->PriceField();
    ASSERT_NE(price, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !view->AwaitsContractQuote(); }, 10000)); // the first quote's prefill done
    for (size_t i = 0; i < std::size(words); ++i) {
        const auto& w = words[i];
        SCOPED_TRACE(w.code);
        view->RunHotKey(UINT(11050 + i), false);
        PumpEvents(20);
        EXPECT_EQ(price->GetWindowText(), LoadResString(w.id));
        EXPECT_GE(price->GetCombo().FindStringExact(-1, price->GetWindowText()), 0) << "a word of the field's list";
        // Installed only after the hot key has run, so the one order counted below is the one from
        // SendOrder.
        OoePriceTypesTaken taken;
        std::vector<QString> boxes;
        const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
        view->HighlightSide(QStringLiteral("BUY"));
        EXPECT_TRUE(view->SendOrder(QStringLiteral("BUY"))) << (boxes.empty() ? "" : boxes.back().toStdString());
        ASSERT_EQ(taken.priceTypes.size(), 1u);
        EXPECT_EQ(taken.priceTypes[0], w.priceType);
    }
}

// The "Covered" setting of the quick form, as the settings show it in the language or as its stored
// word, marks the order covered; "Uncovered" in either form uncovered.
TEST_P(OptionsOeHotKeyPriceWordsSim, TheCoveredSettingCountsInEitherForm)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    Global().m_stationCfg.m_features[2] |= 0x40000u; // closing orders
    Global().m_pSettingsStore->m_OoeAfterAction = 2;
    Global().m_pSettingsStore->m_OoePriceDef = 0;
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(WaitFor([&] { return !view->AwaitsContractQuote(); }, 10000));
    // Built after the language is loaded, since LoadResString is called while the table is filled.
    // Each mark is expected twice: once for the stored English word, once for the word from the
    // resources.
    const struct {
        QString setting;
        char mark;
    } cases[] = {{QStringLiteral("Covered"), 'C'},
                 {LoadResString(IDS_WORD_COVERED), 'C'},
                 {QStringLiteral("Uncovered"), 'U'},
                 {LoadResString(IDS_WORD_UNCOVERED), 'U'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        // Changed while the same window stays open, so the marks come out right only if the
        // setting is read again for each order.
        Global().m_pSettingsStore->m_OoeCovered = c.setting;
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
        view->PriceField()->SetWindowText(LoadResString(IDS_PRICE_MKT));
        OoePriceTypesTaken taken;
        std::vector<QString> boxes;
        const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
        view->HighlightSide(QStringLiteral("BUY"));
        EXPECT_TRUE(view->SendOrder(QStringLiteral("BUY"))) << (boxes.empty() ? "" : boxes.back().toStdString());
        ASSERT_EQ(taken.covers.size(), 1u);
        EXPECT_EQ(taken.covers[0], c.mark);
    }
}

// Bool() gives false and true, so each TEST_P above runs once in English and once in Chinese, and
// the lambda puts the language in the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, OptionsOeHotKeyPriceWordsSim, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Chinese" : "English"; });

} // namespace
