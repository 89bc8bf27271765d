#include "windows/quotes/TsSettingsDlg.h"

#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/MessageBox.h"
#include "windows/quotes/TimeSalesIds.h"

using namespace TimeSalesIds;

CTsSettingsDlg::CTsSettingsDlg(const CTsSettings& settings, CWnd* parent)
    : CDialog(IddTsSettings, parent), m_settings(settings)
{
}

QString CTsSettingsDlg::CleanMarketLetters(const QString& text)
{
    QString letters;
    for (QChar c : text.left(255).toUpper())
        if (c >= u'A' && c <= u'Z' && !letters.contains(c)) letters += c;
    return letters;
}

bool CTsSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int id : {IdcTsSizeFilter, IdcTsIrregular, IdcTsUseExceptions, IdcTsMarketSymbol, IdcTsMarketAll, IdcTsMarketList})
        MapCommand(UINT(id), [this] { UpdateEnabling(); });
    MapCommand(IdcTsRestoreDefaults, [this] {
        const CTsSettings defaults;
        m_settings.mode = defaults.mode;
        m_settings.market = defaults.market;
        m_settings.multiSymbol = m_settings.sizeFilter = m_settings.mixedLotFilter = m_settings.irregularFilter = false;
        m_settings.filterSize = 0;
        m_settings.newestAtBottom = false;
        m_settings.colourByTick = false;
        m_settings.gridLines = false;
        m_settings.colours = CTsSettings::DefaultColours();
        ShowValues();
    });
    ShowValues();
    return true;
}

void CTsSettingsDlg::ShowValues()
{
    const CTsSettings& s = m_settings;
    const int mode = s.mode == 1 ? IdcTsModeAll : s.mode == 3 ? IdcTsModeQuotes : IdcTsModeTrades;
    for (int id : {IdcTsModeAll, IdcTsModeTrades, IdcTsModeQuotes})
        CheckDlgButton(id, id == mode ? BST_CHECKED : BST_UNCHECKED);
    const int market = s.market == 1 ? IdcTsMarketAll : s.market == 2 ? IdcTsMarketList : IdcTsMarketSymbol;
    for (int id : {IdcTsMarketSymbol, IdcTsMarketAll, IdcTsMarketList})
        CheckDlgButton(id, id == market ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IdcTsMarketLetters, s.marketList);
    CheckDlgButton(IdcTsSizeFilter, s.sizeFilter);
    SetDlgItemText(IdcTsFilterSize, QString::number(s.filterSize));
    CheckDlgButton(IdcTsMixedLots, s.mixedLotFilter);
    CheckDlgButton(IdcTsIrregular, s.irregularFilter);
    CheckDlgButton(IdcTsUseExceptions, s.useExceptions);
    SetDlgItemText(IdcTsExceptionCodes, CTsSettings::ExceptionText(s.exceptions));
    CheckDlgButton(IdcTsMultiSymbol, s.multiSymbol);
    CheckDlgButton(IdcTsNewestAtBottom, s.newestAtBottom);
    CheckDlgButton(IdcTsCompareBidAsk, !s.colourByTick);
    CheckDlgButton(IdcTsUseLastTick, s.colourByTick);
    CheckDlgButton(IdcTsGridLines, s.gridLines);
    UpdateEnabling();
}

void CTsSettingsDlg::UpdateEnabling()
{
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    const auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    enable(IdcTsFilterSize, checked(IdcTsSizeFilter));
    enable(IdcTsUseExceptions, checked(IdcTsIrregular));
    enable(IdcTsExceptionCodes, checked(IdcTsIrregular) && checked(IdcTsUseExceptions));
    enable(IdcTsMarketLetters, checked(IdcTsMarketList));
}

void CTsSettingsDlg::OnOK()
{
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    bool sizeOk = false;
    const int size = GetDlgItemText(IdcTsFilterSize).trimmed().toInt(&sizeOk);
    if (checked(IdcTsSizeFilter) && (!sizeOk || size < 1)) {
        ShowMessageBox(this, LoadResString(IdsTsEnterFilterSize), LoadResString(IdsTsSettingsCaption),
                       MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(IdcTsFilterSize)) w->SetFocus();
        return;
    }
    CTsSettings& s = m_settings;
    s.mode = checked(IdcTsModeAll) ? 1 : checked(IdcTsModeQuotes) ? 3 : 2;
    s.market = checked(IdcTsMarketAll) ? 1 : checked(IdcTsMarketList) ? 2 : 0;
    s.marketList = CleanMarketLetters(GetDlgItemText(IdcTsMarketLetters));
    s.sizeFilter = checked(IdcTsSizeFilter);
    s.filterSize = sizeOk ? std::max(0, size) : 0;
    s.mixedLotFilter = checked(IdcTsMixedLots);
    s.irregularFilter = checked(IdcTsIrregular);
    s.useExceptions = checked(IdcTsUseExceptions);
    s.exceptions = CTsSettings::ParseExceptions(GetDlgItemText(IdcTsExceptionCodes));
    s.multiSymbol = checked(IdcTsMultiSymbol);
    s.newestAtBottom = checked(IdcTsNewestAtBottom);
    s.colourByTick = checked(IdcTsUseLastTick);
    s.gridLines = checked(IdcTsGridLines);
    CDialog::OnOK();
}
