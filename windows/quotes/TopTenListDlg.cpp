/*
 * Turns the trader's choice of a list type and a market into a pair of codes. OnInitDialog fills
 * both combos and selects what m_type and m_market hold; OnOK refuses half a choice and maps the
 * chosen texts back to codes through ReadType and ReadMarket. The two members change only once
 * OnOK accepts, so after a refusal they still hold the values given in.
 */
#include "windows/quotes/TopTenListDlg.h"

#include "controls/PageUtil.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenSettings.h"

using namespace TopTenIds;

CSelectTopTenDlg::CSelectTopTenDlg(CWnd* parent) : CDialog(IddTopTenList, parent) {}

CComboBox* CSelectTopTenDlg::TypeCombo() const
{
    return GetDlgItemAs<CComboBox>(IdcTtType);
}

CComboBox* CSelectTopTenDlg::MarketCombo() const
{
    return GetDlgItemAs<CComboBox>(IdcTtMarket);
}

// Compares with the names TypeName gives, which also filled the combo. The match is exact and
// case-sensitive: with the built-in texts "$ Losers" gives 2.
int CSelectTopTenDlg::ReadType(const QString& text)
{
    for (int type = 0; type < 5; ++type)
        if (text == CTopTenSettings::TypeName(type)) return type;
    return -1;
}

int CSelectTopTenDlg::ReadMarket(const QString& text)
{
    for (int market :
         {int(CTopTenSettings::MarketUs), int(CTopTenSettings::MarketBrazil), int(CTopTenSettings::MarketCanada)})
        if (text == CTopTenSettings::MarketName(market)) return market;
    return -1;
}

bool CSelectTopTenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CComboBox* type = TypeCombo();
    CComboBox* market = MarketCombo();
    for (int i = 0; i < 5; ++i)
        type->AddString(CTopTenSettings::TypeName(i));
    for (const char* name : {"US", "BRAZIL", "CANADA"})
        market->AddString(QString::fromLatin1(name));
    const QString typeName = CTopTenSettings::TypeName(m_type);
    const QString marketName = CTopTenSettings::MarketName(m_market);
    // A code outside the known ones has an empty name; it selects nothing instead of searching for
    // an empty text.
    type->SetCurSel(typeName.isEmpty() ? -1 : type->FindStringExact(-1, typeName));
    market->SetCurSel(marketName.isEmpty() ? -1 : market->FindStringExact(-1, marketName));
    return true;
}

void CSelectTopTenDlg::OnOK()
{
    CComboBox* type = TypeCombo();
    CComboBox* market = MarketCombo();
    const bool haveType = type->GetCurSel() >= 0;
    const bool haveMarket = market->GetCurSel() >= 0;
    const QString caption = PageUtil::Text(IdsTtTitle, "Top Ten");
    // Half a choice returns before CDialog::OnOK, so the dialog stays open with the focus on the
    // empty combo. Two empty combos pass and give -1 for both.
    if (haveType && !haveMarket) {
        ShowMessageBox(this, PageUtil::Text(IdsTtNoMarket, "Please select a market to search from."), caption,
                       MB_OK | MB_ICONWARNING);
        market->SetFocus();
        return;
    }
    if (haveMarket && !haveType) {
        ShowMessageBox(this, PageUtil::Text(IdsTtNoType, "Please select the search type."), caption,
                       MB_OK | MB_ICONWARNING);
        type->SetFocus();
        return;
    }
    m_type = haveType ? ReadType(type->GetLBText(type->GetCurSel())) : -1;
    m_market = haveMarket ? ReadMarket(market->GetLBText(market->GetCurSel())) : -1;
    CDialog::OnOK();
}
