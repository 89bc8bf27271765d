/*
 * Runs two dialogs that turn the user's choices into public members for the opener to read after
 * IDOK. The first pairs a price source with a signed increment; the second overwrites chosen
 * execution fields, each combo governed by its own check box, with lists taken from cached names,
 * ini settings or a contra file. Each OnOK warns and returns while input is incomplete, so
 * EndDialog(IDOK) is reached only after the checks. Loading the contra list also sets the flags
 * and the map that ContraCode reads, so OnInitDialog has to run before it.
 */
#include "windows/monitor/TmChangeSelectedDlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QFile>
#include <QStringDecoder>

#include "controls/PageUtil.h"
#include "core/trading/TradeMaint.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"

using namespace MonitorDlgsIds;

namespace {
// The most that is read of a contra file, 4,194,304 bytes; whatever follows in a longer file is
// ignored.
constexpr qint64 ContraFileMax = 4 * 1024 * 1024;

void SelectedCombosEnable(CDialog* dlg, std::initializer_list<std::pair<int, int>> pairs)
{
    for (auto [box, list] : pairs)
        if (CWnd* w = dlg->GetDlgItem(list)) w->EnableWindow(dlg->IsDlgButtonChecked(box) != 0);
}
} // namespace

// ------------------------------------------------------------------------- Change Selected Orders

CTmChangeSelectedDlg::CTmChangeSelectedDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_increment.SubclassDlgItem(IdcCsIncrement, this);
    m_spin.SubclassDlgItem(IdcCsIncrementSpin, this);
    // The shown text is compared with the same resource string that filled the list, so the test
    // holds in whichever language is loaded.
    MapUpdateCommandUI(IdcCsIncrement, [this](CCmdUI* ui) {
        ui->Enable(GetDlgItemText(IdcCsPrice) != LoadResString(IDS_PRICE_MKT));
    });
    // Runs the handler above on each new choice, so the increment is switched off or on as soon as
    // the price moves to or from the market entry.
    MapNotify(IdcCsPrice, CBN_SELCHANGE, [this] { UpdateDialogControls(); });
}

bool CTmChangeSelectedDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spin.SetRange32(0, 32767);
    // Midway in the range (32767 / 2, rounded down), which leaves room to step both ways. Only the
    // delta of a click is used, not this position.
    m_spin.SetPos32(16383);
    m_increment.SetAllowNegative(true);
    m_increment.SetDecimals(6);
    m_increment.SetStep(m_dStep);
    m_increment.SetExchangedValue(m_dIncrement);
    auto* list = GetDlgItemAs<CComboBox>(IdcCsPrice);
    // The order of these texts must match Mode, because OnOK takes the list index as the price
    // choice: index 0 is Current and index 4 is Market.
    PageUtil::Fill(list, {LoadResString(IdsCsCurrent), LoadResString(IDS_WORD_LAST_PAREN),
                          LoadResString(IDS_WORD_BID_PAREN), LoadResString(IDS_WORD_ASK_PAREN),
                          LoadResString(IDS_PRICE_MKT)});
    list->SetCurSel(Current);
    UpdateDialogControls();
    return true;
}

bool CTmChangeSelectedDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && hdr->idFrom == IdcCsIncrementSpin) {
        m_increment.Step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        // By the Win32 convention for this notification, zero lets the spin's own position change
        // go ahead.
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CTmChangeSelectedDlg::OnOK()
{
    const auto* list = GetDlgItemAs<CComboBox>(IdcCsPrice);
    // -1 stands for a missing list or no selection. It differs from Market, so the increment is
    // still checked first and an unreadable one is reported before the missing price.
    const int choice = list ? list->GetCurSel() : -1;
    // An increment that does not read changes nothing (a market order takes none).
    double increment = 0;
    if (choice != Market && !m_increment.GetValue(increment)) {
        GotoDlgCtrl(&m_increment);
        return;
    }
    const QString caption = LoadResString(IdsCsCaption);
    if (choice < 0) {
        WarnAndFocus(LoadResString(IdsCsSelectPrice), caption, IdcCsPrice);
        return;
    }
    // The current price plus nothing would leave every order as it is. Last with 0 passes, and so
    // does Current with 0.05.
    if (choice == Current && increment == 0) {
        WarnAndFocus(LoadResString(IdsCsNoChange), caption, IdcCsPrice);
        return;
    }
    // The members are written only here, so a refused OK leaves the values the opener set.
    m_nPriceChoice = choice;
    m_dIncrement = choice == Market ? 0 : increment;
    EndDialog(IDOK);
}

// ------------------------------------------------------------------------------ Maintain Selected

CTmChgSelectedTradesDlg::CTmChgSelectedTradesDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    // The five boxes share one handler that sets all five combos again, whichever box was clicked.
    for (int id : {IdcCtUseAcct, IdcCtUseClearable, IdcCtUseComm, IdcCtUsePrime, IdcCtUseContra})
        MapCommand(id, [this] {
            SelectedCombosEnable(this, {{IdcCtUseAcct, IdcCtAcct},
                                        {IdcCtUseClearable, IdcCtClearable},
                                        {IdcCtUseComm, IdcCtComm},
                                        {IdcCtUsePrime, IdcCtPrime},
                                        {IdcCtUseContra, IdcCtContra}});
        });
}

// With LoadContra set, the names come from the file named in the last-used ini; otherwise they
// come from the comma list of the global ini. A file that is unnamed or does not open gives an
// empty list, with no fallback to the global one.
void CTmChgSelectedTradesDlg::LoadContraList()
{
    const QString section = QStringLiteral("TradeMaint");
    m_bLoadContra = Ini::ReadInt(section, QStringLiteral("LoadContra"), 0, m_strLastIni) != 0;
    m_bFileOneField = Ini::ReadInt(section, QStringLiteral("FileOneField"), 0, m_strLastIni) != 0;
    const QString file = Ini::ReadString(section, QStringLiteral("ContraFile"), QString(), m_strLastIni).left(1024);
    m_contraMap.clear();
    QStringList names;
    if (m_bLoadContra) {
        QFile f;
        if (!file.isEmpty() && RegularFile::OpenForReading(file, f) == RegularFile::Opened::Yes) {
            const QByteArray bytes = f.read(ContraFileMax);
            // UTF-16 as the program writes its files; UTF-8 where the file has no NUL byte.
            const bool wide = bytes.startsWith("\xFF\xFE") || bytes.contains('\0');
            // An ASCII letter in UTF-16LE carries a zero byte ('A' is 41 00), so such a file is
            // recognised even without a byte order mark.
            QStringDecoder decode(wide ? QStringConverter::Utf16LE : QStringConverter::Utf8);
            QString text = decode(bytes);
            // A mark left in the text would become part of the first contra name and spoil its
            // lookup.
            if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
            for (const TradeMaint::CContra& c : TradeMaint::ParseContraLines(text, m_bFileOneField)) {
                names << c.name;
                // When a name occurs twice, the code of its later line replaces the earlier one.
                m_contraMap.insert(c.name, c.code);
            }
        }
    } else {
        // Blank entries are dropped: "ABC, ,DEF" gives ABC and DEF.
        for (const QString& c : Ini::ReadString(section, QStringLiteral("Contra"), QString(), m_strGlobalIni).split(u','))
            if (!c.trimmed().isEmpty()) names << c.trimmed();
    }
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcCtContra), names);
}

bool CTmChgSelectedTradesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QStringList accounts;
    for (const QString& a : m_accounts)
        if (!a.isEmpty()) accounts << a;
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcCtAcct), accounts);
    QStringList comms{LoadResString(IdsCtDefault)};
    for (const QString& c : m_commSchedules)
        if (!c.isEmpty()) comms << c;
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcCtComm), comms);
    LoadContraList();
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcCtClearable),
                   {LoadResString(IdsCtMarkClearable), LoadResString(IdsCtMarkNonClearable)});
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcCtPrime), {LoadResString(IdsCtMarkPrime), LoadResString(IdsCtMarkNonPrime)});
    // Widens the drop-down of each list with free-length names. With a box of 80 pixels, a longest
    // text of 150 and a scroll bar of 16, the view gets at least 150 + 16 + 8 = 174.
    for (int id : {IdcCtAcct, IdcCtComm, IdcCtContra})
        if (QComboBox* box = GetDlgItemAs<CComboBox>(id)->GetComboBox()) {
            int widest = 0;
            for (int i = 0; i < box->count(); ++i)
                widest = qMax(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
            box->view()->setMinimumWidth(qMax(box->width(), widest + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8));
        }
    return true;
}

bool CTmChgSelectedTradesDlg::Refuse(UINT text, int focusId)
{
    return WarnAndFocus(LoadResString(text), LoadResString(IdsCtCaption), focusId);
}

// Everything is read into the members before any check, so after a refusal they hold the refused
// input and mean something only on IDOK.
void CTmChgSelectedTradesDlg::OnOK()
{
    m_bUseAcct = IsDlgButtonChecked(IdcCtUseAcct);
    m_bUseClearable = IsDlgButtonChecked(IdcCtUseClearable);
    m_bUseComm = IsDlgButtonChecked(IdcCtUseComm);
    m_bUsePrime = IsDlgButtonChecked(IdcCtUsePrime);
    m_bUseContra = IsDlgButtonChecked(IdcCtUseContra);
    m_strAcct = GetDlgItemText(IdcCtAcct).trimmed();
    m_nClearable = GetDlgItemAs<CComboBox>(IdcCtClearable)->GetCurSel();
    m_strComm = GetDlgItemText(IdcCtComm);
    m_nPrime = GetDlgItemAs<CComboBox>(IdcCtPrime)->GetCurSel();
    // ContraCode looks up this trimmed upper-case text by exact match.
    m_strContra = GetDlgItemText(IdcCtContra).trimmed().toUpper();
    if (m_bUseAcct && m_strAcct.isEmpty()) return void(Refuse(IdsCtSelectAcct, IdcCtAcct));
    if (!m_bUseAcct && !m_bUseClearable && !m_bUseComm && !m_bUsePrime && !m_bUseContra)
        return void(Refuse(IdsCtEnableValue, IdcCtUseAcct));
    // An index of -1 means that nothing is selected.
    if (m_bUseClearable && m_nClearable < 0) return void(Refuse(IdsCtSelectClearable, IdcCtClearable));
    if (m_bUsePrime && m_nPrime < 0) return void(Refuse(IdsCtSelectPrime, IdcCtPrime));
    EndDialog(IDOK);
}

// Relies on the same resource text that OnInitDialog puts first in the commission list.
QString CTmChgSelectedTradesDlg::CommSchedule() const
{
    return m_strComm == LoadResString(IdsCtDefault) ? QString() : m_strComm;
}

bool CTmChgSelectedTradesDlg::ContraCode(QString& code) const
{
    if (!m_bLoadContra || m_bFileOneField) {
        code = m_strContra;
        return true;
    }
    const auto it = m_contraMap.constFind(m_strContra);
    // On a miss, code keeps whatever the caller had in it.
    if (it == m_contraMap.cend()) return false;
    code = *it;
    return true;
}
