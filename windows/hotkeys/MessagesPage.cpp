#include "windows/hotkeys/MessagesPage.h"

#include <QLocale>
#include <QByteArray>
#include <algorithm>
#include <array>
#include <variant>
#include <vector>

#include "app/settings/SettingsStore.h"
#include "app/settings/SettingsStore.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/OeMiscPageUtil.h"

namespace {
using P = CMessagesPage;
using S = CSettingsStore;
const QString kMessagesMisc = QStringLiteral("OES-Misc");
constexpr int AmountDecimals = 6;
} // namespace

// One value of the page: its control, key, page and store members and Restore Defaults value.
struct CMessagesPage::Binding {
    int id;
    const char* key;
    std::variant<bool P::*, double P::*, int P::*> page;
    std::variant<bool S::*, double S::*, int S::*> store;
    double restore;
    // The controls a check box enables (0: none).
    std::array<int, 5> enables{};
};

const CMessagesPage::Binding* CMessagesPage::Bindings(int& count)
{
    static const Binding bindings[] = {
        {IdPriceWarnConfirm, "PriceWarnConfirm", &P::m_bPriceWarnConfirm, &S::m_PriceWarnConfirm, 1,
         {IdBelowBid, IdAboveAsk, IdBidUnit, IdAskUnit}},
        {IdBelowBid, "BelowBid", &P::m_dBelowBid, &S::m_BelowBid, 0},
        {IdBidUnit, "BidUnit", &P::m_nBidUnit, &S::m_BidUnit, 0},
        {IdAboveAsk, "AboveAsk", &P::m_dAboveAsk, &S::m_AboveAsk, 0},
        {IdAskUnit, "AskUnit", &P::m_nAskUnit, &S::m_AskUnit, 0},
        {IdLastPriceConfirm, "LastPriceConfirm", &P::m_bLastPriceConfirm, &S::m_LastPriceConfirm, 0,
         {IdAwayFromLast, IdLastUnit}},
        {IdAwayFromLast, "AwayFromLast", &P::m_dAwayFromLast, &S::m_AwayFromLast, 0},
        {IdLastUnit, "LastUnit", &P::m_nLastUnit, &S::m_LastUnit, 0},
        {IdPriceWarnConfirmOpt, "PriceWarnConfirmOpt", &P::m_bPriceWarnConfirmOpt, &S::m_PriceWarnConfirmOpt, 1,
         {IdBelowBidOpt, IdAboveAskOpt, IdBidUnitOpt, IdAskUnitOpt, IdPriceWarnSpread}},
        {IdBelowBidOpt, "BelowBidOpt", &P::m_dBelowBidOpt, &S::m_BelowBidOpt, 0},
        {IdBidUnitOpt, "BidUnitOpt", &P::m_nBidUnitOpt, &S::m_BidUnitOpt, 0},
        {IdAboveAskOpt, "AboveAskOpt", &P::m_dAboveAskOpt, &S::m_AboveAskOpt, 0},
        {IdAskUnitOpt, "AskUnitOpt", &P::m_nAskUnitOpt, &S::m_AskUnitOpt, 0},
        {IdPriceWarnSpread, "PriceWarnSpread", &P::m_bPriceWarnSpread, &S::m_PriceWarnSpread, 0},
        {IdLastPriceConfirmOpt, "LastPriceConfirmOpt", &P::m_bLastPriceConfirmOpt, &S::m_LastPriceConfirmOpt, 0,
         {IdAwayFromLastOpt, IdLastUnitOpt}},
        {IdAwayFromLastOpt, "AwayFromLastOpt", &P::m_dAwayFromLastOpt, &S::m_AwayFromLastOpt, 0},
        {IdLastUnitOpt, "LastUnitOpt", &P::m_nLastUnitOpt, &S::m_LastUnitOpt, 0},
        {IdOrderConfirm, "OrderConfirm", &P::m_bOrderConfirm, &S::m_OrderConfirm, 0},
        {IdStatusConfirm, "StatusConfirm", &P::m_bStatusConfirm, &S::m_StatusConfirm, 0},
        {IdCxlConfirm, "CxlConfirm", &P::m_bCxlConfirm, &S::m_CxlConfirm, 0},
        {IdTradeMaintCfrm, "TradeMaintCfrm", &P::m_bTradeMaintCfrm, &S::m_TradeMaintCfrm, 1},
        {IdMultiCxlConfirm, "MultiCxlConfirm", &P::m_bMultiCxlConfirm, &S::m_MultiCxlConfirm, 1},
        {IdMultiCoverConfirm, "MultiCoverConfirm", &P::m_bMultiCoverConfirm, &S::m_MultiCoverConfirm, 1},
        {IdHkRepeatBox, "HkRepeatBox", &P::m_bHkRepeatBox, &S::m_HkRepeatBox, 1},
        {IdEnableMultOverCfrm, "EnableMultOverCfrm", &P::m_bEnableMultOverCfrm, &S::m_EnableMultOverCfrm, 0,
         {IdMultOverCfrm}},
        {IdMultOverCfrm, "MultOverCfrm", &P::m_dMultOverCfrm, &S::m_MultOverCfrm, 0},
        {IdEnableDeltaOverCfrm, "EnableDeltaOverCfrm", &P::m_bEnableDeltaOverCfrm, &S::m_EnableDeltaOverCfrm, 0,
         {IdDeltaOverCfrm}},
        {IdDeltaOverCfrm, "DeltaOverCfrm", &P::m_dDeltaOverCfrm, &S::m_DeltaOverCfrm, 0},
        {IdCxlBox, "CxlBox", &P::m_bCxlBox, &S::m_CxlBox, 1},
        {IdOpenSellsBox, "OpenSellsBox", &P::m_bOpenSellsBox, &S::m_OpenSellsBox, 0},
    };
    count = int(std::size(bindings));
    return bindings;
}

CMessagesPage::CMessagesPage() : CPropertyPage(TemplateId)
{
    for (int id : {IdPriceWarnConfirm, IdLastPriceConfirm, IdPriceWarnConfirmOpt, IdLastPriceConfirmOpt,
                   IdEnableMultOverCfrm, IdEnableDeltaOverCfrm})
        MapCommand(id, [this] { UpdateControls(); });
    for (size_t i = 0; i < AmountIds.size(); ++i) m_amounts[i].SubclassDlgItem(AmountIds[i], this);
}

void CMessagesPage::LoadFrom(const CSettingsStore& s)
{
    int count = 0;
    const Binding* bindings = Bindings(count);
    for (int i = 0; i < count; ++i) {
        const Binding& b = bindings[i];
        if (auto* flag = std::get_if<bool P::*>(&b.page)) this->*(*flag) = s.*std::get<bool S::*>(b.store);
        if (auto* number = std::get_if<double P::*>(&b.page)) this->*(*number) = s.*std::get<double S::*>(b.store);
        if (auto* unit = std::get_if<int P::*>(&b.page)) this->*(*unit) = s.*std::get<int S::*>(b.store);
    }
    m_dPriceInc = s.m_PriceInc;
}

bool CMessagesPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (size_t i = 0; i < AmountIds.size(); ++i) {
        m_amounts[i].SetDecimals(AmountDecimals);
        // The six price amounts step by the equity price increment.
        if (i < 6) m_amounts[i].SetStep(m_dPriceInc);
    }
    int count = 0;
    const Binding* bindings = Bindings(count);
    const QString currency = QLocale().currencySymbol();
    for (int i = 0; i < count; ++i) {
        const Binding& b = bindings[i];
        if (std::holds_alternative<int P::*>(b.page)) {
            OeMisc::FillCombo(GetDlgItemAs<CComboBox>(b.id),
                              {currency.isEmpty() ? QStringLiteral("$") : currency,
                               LoadResString(OeMisc::TextPercent)});
        }
    }
    ShowValues();
    return true;
}

void CMessagesPage::ShowValues()
{
    int count = 0;
    const Binding* bindings = Bindings(count);
    for (int i = 0; i < count; ++i) {
        const Binding& b = bindings[i];
        if (auto* flag = std::get_if<bool P::*>(&b.page)) CheckDlgButton(b.id, this->*(*flag) ? 1 : 0);
        if (auto* number = std::get_if<double P::*>(&b.page))
            if (auto* edit = GetDlgItemAs<CDoubleEdit>(b.id)) edit->SetValue(this->*(*number));
        if (auto* unit = std::get_if<int P::*>(&b.page))
            GetDlgItemAs<CComboBox>(b.id)->SetCurSel(this->*(*unit));
    }
    UpdateControls();
}

void CMessagesPage::UpdateControls()
{
    int count = 0;
    const Binding* bindings = Bindings(count);
    for (int i = 0; i < count; ++i) {
        const bool on = IsDlgButtonChecked(bindings[i].id) != 0;
        for (int id : bindings[i].enables)
            if (CWnd* control = id ? GetDlgItem(id) : nullptr) control->EnableWindow(on);
    }
}

void CMessagesPage::OnRestoreDefaults()
{
    int count = 0;
    const Binding* bindings = Bindings(count);
    for (int i = 0; i < count; ++i) {
        const Binding& b = bindings[i];
        if (auto* flag = std::get_if<bool P::*>(&b.page)) this->*(*flag) = b.restore != 0;
        if (auto* number = std::get_if<double P::*>(&b.page)) this->*(*number) = b.restore;
        if (auto* unit = std::get_if<int P::*>(&b.page)) this->*(*unit) = int(b.restore);
    }
    ShowValues();
}

bool CMessagesPage::OnKillActive()
{
    int count = 0;
    const Binding* bindings = Bindings(count);
    // The numbers first: a text that is no number keeps the page and changes nothing.
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i) {
        if (!std::holds_alternative<double P::*>(bindings[i].page)) continue;
        double v = 0;
        if (!OeMisc::ReadDoubleItem(*this, bindings[i].id, v)) return false;
        numbers.push_back(v);
    }
    size_t next = 0;
    for (int i = 0; i < count; ++i) {
        const Binding& b = bindings[i];
        if (auto* flag = std::get_if<bool P::*>(&b.page)) this->*(*flag) = IsDlgButtonChecked(b.id) != 0;
        if (auto* number = std::get_if<double P::*>(&b.page)) this->*(*number) = numbers[next++];
        if (auto* unit = std::get_if<int P::*>(&b.page)) {
            const int sel = GetDlgItemAs<CComboBox>(b.id)->GetCurSel();
            if (sel >= 0) this->*(*unit) = sel;
        }
    }
    return true;
}

void CMessagesPage::SaveTo(CSettingsStore& s)
{
    // The keys in the settings file's order.
    static const char* const order[] = {
        "OrderConfirm",       "CxlConfirm",          "StatusConfirm",   "PriceWarnConfirm", "LastPriceConfirm",
        "PriceWarnConfirmOpt", "PriceWarnSpread",    "LastPriceConfirmOpt", "CxlBox",       "OpenSellsBox",
        "MultiCxlConfirm",    "MultiCoverConfirm",   "TradeMaintCfrm",  "HkRepeatBox",      "EnableMultOverCfrm",
        "EnableDeltaOverCfrm", "BelowBid",           "AboveAsk",        "AwayFromLast",     "BelowBidOpt",
        "AboveAskOpt",        "AwayFromLastOpt",     "MultOverCfrm",    "DeltaOverCfrm",    "BidUnit",
        "AskUnit",            "LastUnit",            "BidUnitOpt",      "AskUnitOpt",       "LastUnitOpt"};
    int count = 0;
    const Binding* bindings = Bindings(count);
    const QString& file = SettingsFiles().m_desktopFile;
    for (const char* key : order) {
        const Binding* b = std::find_if(bindings, bindings + count,
                                        [key](const Binding& x) { return qstrcmp(x.key, key) == 0; });
        if (b == bindings + count) continue;
        const QString name = QLatin1String(key);
        if (auto* flag = std::get_if<bool P::*>(&b->page)) {
            s.*std::get<bool S::*>(b->store) = this->*(*flag);
            WriteIniInt(kMessagesMisc, name, this->*(*flag) ? 1 : 0, file);
        } else if (auto* number = std::get_if<double P::*>(&b->page)) {
            s.*std::get<double S::*>(b->store) = this->*(*number);
            WriteIniDouble(kMessagesMisc, name, this->*(*number), file);
        } else if (auto* unit = std::get_if<int P::*>(&b->page)) {
            s.*std::get<int S::*>(b->store) = this->*(*unit);
            WriteIniInt(kMessagesMisc, name, this->*(*unit), file);
        }
    }
}
