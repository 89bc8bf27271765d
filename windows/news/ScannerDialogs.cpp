#include "windows/news/ScannerDialogs.h"

#include <QFile>
#include <QFontDialog>
#include <QStringDecoder>

#include "controls/DialogUpdate.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwSettingsIds.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"
#include "windows/news/ScannerFrame.h"
#include "windows/news/ScannerIds.h"
#include "windows/news/ScannerView.h"

using namespace ScannerIds;
using namespace SwSettingsIds;

namespace {
// The colour buttons in the order of the colours, with their defaults.
struct ScColourButton {
    int id;
    COLORREF byDefault;
};
const ScColourButton kScColours[] = {
    {IdcScsBack, RGB(92, 92, 92)},          {IdcScsText, RGB(0, 0, 0)},
    {IdcScsGrid, RGB(45, 45, 45)},          {IdcScs52HighColour, RGB(89, 193, 116)},
    {IdcScsHighColour, RGB(160, 220, 175)}, {IdcScs52LowColour, RGB(233, 112, 112)},
    {IdcScsLowColour, RGB(243, 180, 180)},  {IdcScsLastSizeColour, RGB(241, 236, 180)},
};
// The filter check boxes by condition code 1 to 5.
const int kScFilterBoxes[] = {IdcScs52High, IdcScsHigh, IdcScs52Low, IdcScsLow, IdcScsLastSize};
// The double-click entries, index = action.
const std::pair<UINT, const char*> kScDoubleClicks[] = {
    {IdsSwDcNone, "None"},
    {IdsSwDcSetLink, "Set link symbol"},
    {IdsSwDcFocusWindow, "Switch to focus window"},
    {IdsSwDcLevelOne, "Open Level I"},
    {IdsSwDcLevelTwo, "Open Level II"},
    {IdsSwDcMini, "Open Mini"},
    {IdsSwDcClassicChart, "Open Classic Chart"},
    {IdsSwDcChart, "Open Chart"},
    {IdsSwDcExchangeAlerts, "Open Exchange Alerts"},
};
constexpr qint64 kMaxListFile = 4 << 20;
} // namespace

// ------------------------------------------------------------------------------- settings

std::function<bool(QFont&, QWidget*)> CScannerSettingsDlg::s_chooseFont = [](QFont& font, QWidget* parent) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent, QString(), QFontDialog::DontUseNativeDialog);
    if (ok) font = chosen;
    return ok;
};

CScannerSettingsDlg::CScannerSettingsDlg(CScannerFrame* frame, CWnd* parent)
    : CDialog(IddScSettings, parent), m_frame(frame)
{
    m_columns.SubclassDlgItem(IdcScsColumns, this);
    for (const ScColourButton& c : kScColours)
        m_placed.Place<CColourButton>(this, c.id);
    MapCommand(IdcScsFont, [this] { OnFont(); });
}

bool CScannerSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CScannerView* view = m_frame ? m_frame->View() : nullptr)
        for (int c = 0; c < CScannerView::ColumnCount; ++c) {
            m_columns.AddString(view->ColumnHeading(c));
            m_columns.SetCheck(c, view->GetColumnWidth(c) > 0 ? 1 : 0);
        }
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcScsColourMode),
                   {LoadResString(IdsScColorBackground), LoadResString(IdsScColorText)});
    for (size_t i = 0; i < std::size(kScColours); ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kScColours[i].id)) {
            button->SetColour(m_colours[i]);
            button->SetDefaultColour(kScColours[i].byDefault);
            button->SetDefaultText(PageUtil::Text(IdsSwDefaultColour, "Default"));
        }
    QStringList actions;
    for (const auto& [id, english] : kScDoubleClicks)
        actions << PageUtil::Text(id, english);
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcScsDoubleClick), actions);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcScsColourMode))
        combo->SetCurSel(m_colorMode == 0 || m_colorMode == 1 ? m_colorMode : -1);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcScsDoubleClick))
        combo->SetCurSel(m_doubleClkAct >= 0 && m_doubleClkAct < int(std::size(kScDoubleClicks)) ? m_doubleClkAct : -1);
    for (int code = 1; code <= 5; ++code)
        CheckDlgButton(kScFilterBoxes[code - 1], m_filters[size_t(code)] ? 1 : 0);
    CheckDlgButton(IdcScsGridLines, m_gridLines ? 1 : 0);
    CheckDlgButton(IdcScsMultiSym, m_multiSym ? 1 : 0);
    SetDlgItemText(IdcScsFontText, m_hasFont ? CSwGeneralPg::FontText(m_font) : QString());
    return true;
}

void CScannerSettingsDlg::OnFont()
{
    QFont font = m_font;
    if (!s_chooseFont || !s_chooseFont(font, GetWidget())) return;
    SetDlgItemText(IdcScsFontText, CSwGeneralPg::FontText(font));
    if (m_hasFont) m_font = font;
}

void CScannerSettingsDlg::OnOK()
{
    for (size_t i = 0; i < std::size(kScColours); ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kScColours[i].id)) m_colours[i] = button->GetColour();
    for (int c = 0; c < int(m_ticked.size()); ++c)
        m_ticked[size_t(c)] = m_columns.GetCheck(c) == 1;
    const auto* actions = GetDlgItemAs<CComboBox>(IdcScsDoubleClick);
    if (!actions || actions->GetCurSel() < 0) {
        ShowMessageBox(this, PageUtil::Text(IdsSwNeedDoubleClick, "Please select a double-click action."),
                       LoadResString(IdsScSettingsCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(IdcScsDoubleClick)) control->SetFocus();
        return;
    }
    m_doubleClkAct = actions->GetCurSel();
    if (const auto* mode = GetDlgItemAs<CComboBox>(IdcScsColourMode)) m_colorMode = std::max(0, mode->GetCurSel());
    for (int code = 1; code <= 5; ++code)
        m_filters[size_t(code)] = IsDlgButtonChecked(kScFilterBoxes[code - 1]) != 0;
    m_gridLines = IsDlgButtonChecked(IdcScsGridLines) != 0;
    m_multiSym = IsDlgButtonChecked(IdcScsMultiSym) != 0;
    CDialog::OnOK();
}

// ------------------------------------------------------------------------------- symbol list

CScannerSymbolListDlg::CScannerSymbolListDlg(CScannerFrame* frame, CWnd* parent)
    : CDialog(IddScSymbolList, parent), m_frame(frame)
{
    MapCommand(IdcSslAdd, [this] { Add(); });
    MapCommand(IdcSslRemove, [this] { Remove(); });
    MapCommand(IdcSslRemoveAll, [this] { RemoveAll(); });
    MapCommand(IdcSslLoad, [this] { Load(); });
    MapCommand(IdcSslSave, [this] { Save(); });
    MapUpdateCommandUI(IdcSslAdd, [this](CCmdUI* ui) { ui->Enable(!GetDlgItemText(IdcSslEdit).trimmed().isEmpty()); });
    MapUpdateCommandUI(IdcSslRemove, [this](CCmdUI* ui) {
        auto* list = GetDlgItemAs<CListBox>(IdcSslList);
        ui->Enable(list && list->GetCurSel() >= 0);
    });
    MapUpdateCommandUI(IdcSslRemoveAll, [this](CCmdUI* ui) {
        auto* list = GetDlgItemAs<CListBox>(IdcSslList);
        ui->Enable(list && list->GetCount() > 0);
    });
}

bool CScannerSymbolListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CListBox>(IdcSslList); list && m_frame && m_frame->View())
        for (const QString& s : m_frame->View()->Hits().m_symbols)
            if (!s.isEmpty()) list->AddString(s);
    UpdateDialogCommandUIWhenIdle(this);
    return true;
}

void CScannerSymbolListDlg::Add()
{
    auto* list = GetDlgItemAs<CListBox>(IdcSslList);
    const QString text = GetDlgItemText(IdcSslEdit).trimmed();
    if (!list || text.isEmpty()) return;
    if (list->FindStringExact(-1, text) >= 0) {
        ShowMessageBox(this, LoadResString(IdsScSymbolOnList), LoadResString(IdsScSymbolListCaption),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    list->AddString(text);
    if (CWnd* edit = GetDlgItem(IdcSslEdit)) edit->SendMessage(EM_SETSEL, 0, -1);
    UpdateDialogControls();
}

void CScannerSymbolListDlg::Remove()
{
    auto* list = GetDlgItemAs<CListBox>(IdcSslList);
    if (!list || list->GetCurSel() < 0) return;
    list->DeleteString(list->GetCurSel());
    UpdateDialogControls();
}

void CScannerSymbolListDlg::RemoveAll()
{
    auto* list = GetDlgItemAs<CListBox>(IdcSslList);
    if (!list || list->GetCount() == 0) return;
    if (ShowMessageBox(this, LoadResString(IdsScRemoveAll), LoadResString(IdsScRemoveAllCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    list->ResetContent();
    UpdateDialogControls();
}

void CScannerSymbolListDlg::CannotOpen(const QString& path)
{
    ShowMessageBox(this, LoadResString(IdsScUnableToOpen).replace(QStringLiteral("%s"), path),
                   LoadResString(IdsScSymbolListCaption), MB_OK | MB_ICONWARNING);
}

void CScannerSymbolListDlg::Load()
{
    CFileDialog dlg(true, LoadResString(IdsScStkExt), LoadResString(IdsScStkName),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsScStkFilter), this);
    if (dlg.DoModal() != IDOK) return;
    QStringList lines;
    if (!ReadListFile(dlg.GetPathName(), lines)) return CannotOpen(dlg.GetPathName());
    auto* list = GetDlgItemAs<CListBox>(IdcSslList);
    if (!list) return;
    list->ResetContent();
    for (const QString& line : lines) {
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(line, root, shareClass);
        if (!root.isEmpty()) list->AddString(root);
    }
    UpdateDialogControls();
}

void CScannerSymbolListDlg::Save()
{
    CFileDialog dlg(false, LoadResString(IdsScStkExt), LoadResString(IdsScStkName),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsScStkFilter), this);
    if (dlg.DoModal() != IDOK) return;
    QStringList symbols;
    if (auto* list = GetDlgItemAs<CListBox>(IdcSslList))
        for (int i = 0; i < list->GetCount(); ++i)
            symbols << list->GetText(i);
    if (!WriteListFile(dlg.GetPathName(), symbols)) CannotOpen(dlg.GetPathName());
}

void CScannerSymbolListDlg::OnOK()
{
    if (m_frame && m_frame->View()) {
        CScannerView* view = m_frame->View();
        view->Hits().m_symbols.clear();
        if (auto* list = GetDlgItemAs<CListBox>(IdcSslList))
            for (int i = 0; i < list->GetCount(); ++i)
                view->Hits().m_symbols.insert(list->GetText(i));
        view->RefreshDisplay();
    }
    CDialog::OnOK();
}

bool CScannerSymbolListDlg::ReadListFile(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.read(kMaxListFile);
    // UTF-16 with its mark; a file without one is read as UTF-8.
    QString text;
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        text = QStringDecoder(QStringDecoder::Utf16)(bytes);
    else
        text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xfeff))) text.remove(0, 1);
    lines.clear();
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line == QLatin1String("~~~") || line.startsWith(u'*')) continue;
        lines << line;
    }
    return true;
}

bool CScannerSymbolListDlg::WriteListFile(const QString& path, const QStringList& symbols)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QString text(QChar(0xfeff));
    for (const QString& s : symbols)
        text += s + QStringLiteral("\r\n");
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return file.write(bytes) == bytes.size();
}
