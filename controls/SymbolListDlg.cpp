#include "controls/SymbolListDlg.h"

#include "controls/SymbolListDlgIds.h"
#include "controls/SymbolListFile.h"
#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"

using namespace SymbolListDlgIds;

CSymbolListDlg::CSymbolListDlg(const QStringList& symbols, const QString& caption, CWnd* parent)
    : CDialog(IddSymbolList, parent), m_symbols(symbols), m_caption(caption)
{
    MapCommand(IdcSlAdd, [this] { Add(); });
    MapCommand(IdcSlRemove, [this] { Remove(); });
    MapCommand(IdcSlRemoveAll, [this] { RemoveAll(); });
    MapCommand(IdcSlLoad, [this] { Load(); });
    MapCommand(IdcSlSave, [this] { Save(); });
    MapUpdateCommandUI(IdcSlAdd, [this](CCmdUI* ui) { ui->Enable(!GetDlgItemText(IdcSlSymbol).trimmed().isEmpty()); });
    MapUpdateCommandUI(IdcSlRemove, [this](CCmdUI* ui) {
        auto* list = GetDlgItemAs<CListBox>(IdcSlList);
        ui->Enable(list && list->GetCurSel() >= 0);
    });
    MapUpdateCommandUI(IdcSlRemoveAll, [this](CCmdUI* ui) {
        auto* list = GetDlgItemAs<CListBox>(IdcSlList);
        ui->Enable(list && list->GetCount() > 0);
    });
}

bool CSymbolListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CListBox>(IdcSlList))
        for (const QString& s : m_symbols)
            if (!s.isEmpty()) list->AddString(s);
    UpdateDialogControls();
    return true;
}

QStringList CSymbolListDlg::Entries() const
{
    QStringList out;
    if (auto* list = GetDlgItemAs<CListBox>(IdcSlList))
        for (int i = 0; i < list->GetCount(); ++i)
            if (!list->GetText(i).isEmpty()) out << list->GetText(i);
    return out;
}

void CSymbolListDlg::Add()
{
    auto* list = GetDlgItemAs<CListBox>(IdcSlList);
    const QString text = GetDlgItemText(IdcSlSymbol).trimmed();
    if (!list || text.isEmpty()) return;
    if (list->FindStringExact(-1, text) >= 0) {
        ShowMessageBox(this, LoadResString(IdsSlOnList), LoadResString(IdsSlCaption), MB_OK | MB_ICONWARNING);
    } else {
        list->AddString(text);
    }
    if (CWnd* edit = GetDlgItem(IdcSlSymbol)) edit->SendMessage(EM_SETSEL, 0, -1);
    UpdateDialogControls();
}

void CSymbolListDlg::Remove()
{
    auto* list = GetDlgItemAs<CListBox>(IdcSlList);
    if (list && list->GetCurSel() >= 0) list->DeleteString(list->GetCurSel());
    UpdateDialogControls();
}

void CSymbolListDlg::RemoveAll()
{
    auto* list = GetDlgItemAs<CListBox>(IdcSlList);
    if (!list || list->GetCount() == 0) return;
    if (ShowMessageBox(this, LoadResString(IdsSlRemoveAll), LoadResString(IdsSlRemoveAllCaption),
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
        list->ResetContent();
    UpdateDialogControls();
}

void CSymbolListDlg::Load()
{
    CFileDialog dlg(true, LoadResString(IdsSlDefExt), LoadResString(IdsSlInitialName),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsSlFilter), this);
    if (dlg.DoModal() == IDOK) ReadListFile(dlg.GetPathName());
}

void CSymbolListDlg::Save()
{
    CFileDialog dlg(false, LoadResString(IdsSlDefExt), LoadResString(IdsSlInitialName),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsSlFilter), this);
    if (dlg.DoModal() == IDOK) WriteListFile(dlg.GetPathName());
}

bool CSymbolListDlg::ReadListFile(const QString& path)
{
    if (path.isEmpty()) return false;
    QStringList symbols;
    const CBaseCache& cache = GlobalCache();
    if (!SymbolListFile::Read(path, symbols, [&cache](const QString& s) { return cache.IsSpreadSymbol(s); })) {
        ShowMessageBox(this, ResFormat(LoadResString(IdsSlUnableToOpen), path), m_caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (auto* list = GetDlgItemAs<CListBox>(IdcSlList)) {
        list->ResetContent();
        for (const QString& s : symbols)
            list->AddString(s);
    }
    UpdateDialogControls();
    return true;
}

bool CSymbolListDlg::WriteListFile(const QString& path)
{
    if (SymbolListFile::Write(path, Entries())) return true;
    ShowMessageBox(this, ResFormat(LoadResString(IdsSlUnableToOpen), path), m_caption, MB_OK | MB_ICONWARNING);
    return false;
}

void CSymbolListDlg::OnOK()
{
    m_symbols = Entries();
    CDialog::OnOK();
}
