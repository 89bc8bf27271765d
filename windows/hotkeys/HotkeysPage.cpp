#include "windows/hotkeys/HotkeysPage.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <numeric>
#include <QPalette>
#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "controls/ReportPrint.h"
#include "core/cache/RecordForm.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyTable.h"
#include "core/global/HotKeyTexts.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/MessageIds.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/hotkeys/ActionHotkeyDlg.h"
#include "windows/hotkeys/HotkeysIds.h"

using namespace HotkeysIds;

namespace {

const QString kColumnsSection = QStringLiteral("OES-Hotkeys"); // [OES-Hotkeys] of ".\$JuxGlobal.ini"

QString Text(UINT id)
{
    return LoadResString(id);
}

// The controls that "Enable hot keys" switches.
constexpr int kSwitched[] = {IdcHkMode,   IdcHkOverride,  IdcHkList,     IdcHkAdd,   IdcHkEdit,
                             IdcHkDelete, IdcHkDeleteAll, IdcHkDefaults, IdcHkPrint, IdcHkLevelOne};

// Sixths of the width with these additions, at least 8 pixels; the first column takes the remainder.
constexpr CColumnDef kHotkeyColumns[CHotkeysPage::ColumnCount] = {{0, IdsHkColHotKey, 1, 0, LVCFMT_LEFT, true},
                                                                  {1, IdsHkColName, 1, 6},
                                                                  {2, IdsHkColAction, 1, 14},
                                                                  {3, IdsHkColQty, 1, 0, LVCFMT_RIGHT},
                                                                  {4, IdsHkColSym, 1, -8},
                                                                  {5, IdsHkColPrice, 1, 6},
                                                                  {6, IdsHkColType, 1, -10},
                                                                  {7, IdsHkColStopPrice, 1, 6},
                                                                  {8, IdsHkColAcct, 1, -10},
                                                                  {9, IdsHkColDest, 1, -10},
                                                                  {10, IdsHkColTif, 1, -10},
                                                                  {11, IdsHkColCur, 1, -10},
                                                                  {12, 0, 1, 6, LVCFMT_LEFT, false, "Pref/Strat"},
                                                                  {13, IdsHkColDisplayQty, 1, 6},
                                                                  {14, IdsHkColPriceInc, 1, 6},
                                                                  {15, IdsHkColMode, 1, 6},
                                                                  {16, IdsHkColRepeat, 1, -10, LVCFMT_RIGHT}};
constexpr CColumnLayout kHotkeyLayout = {.divisions = 6, .minWidth = 8};
// The printed columns: "Hot Key" to "Price Inc".
constexpr int kPrintedColumns = 15;

CHotKeyRow Special(int action, int key = 0, int modifiers = 0)
{
    CHotKeyRow r;
    r.Type = CHotKeyRow::TypeSpecial;
    r.Action = action;
    r.VirtualKey = quint16(key);
    r.Modifiers = quint16(modifiers);
    return r;
}

// The special hot keys without a key that the built-in set and the completion of a file
// share, after code 34 (Space).
constexpr int kKeylessAfterSpace[] = {35, 36, 37, 38, 39, 40, 41, 42, 44, 43, 45, 46, 47, 48,
                                      49, 50, 51, 52, 53, 54, 56, 55, 60, 61, 62, 63, 66};

} // namespace

CHotkeysPage::CEditors& CHotkeysPage::Editors()
{
    static CEditors editors;
    return editors;
}

CHotkeysPage::CHotkeysPage() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written. The mode and override lists are shown and read by the
    // page's own code; the mode and the override key are loaded from the hot-key table.
    m_binding.Bind(IdcHkEnable, C::Check, Enable, &S::m_HotKeysEnable);
    m_binding.Bind(IdcHkLevelOne, C::Check, LevelOne, &S::m_HotKeysLevelOne);
    m_binding.Bind(IdcHkMode, C::None, Mode, &S::m_HotKeysMode);
    m_binding.Bind(IdcHkOverride, C::None, Override, &S::m_HotKeysOverride);
    m_binding.Bind(0, C::None, CxlSeqLifo, &S::m_CxlSeqLifo);
    ColumnOrder.fill(-1);
    ColumnWidths.fill(-1);
    MapCommand(IdcHkEnable, [this] { OnEnableChanged(); });
    MapNotify(IdcHkMode, CBN_SELENDOK, [this] { OnModeSelected(); });
    MapNotify(IdcHkMode, CBN_SELCHANGE, [this] { OnModeSelected(); });
    MapCommand(IdcHkAdd, [this] { OnAdd(); });
    MapCommand(IdcHkEdit, [this] { OnEdit(); });
    MapCommand(IdcHkDelete, [this] { OnDelete(); });
    MapCommand(IdcHkDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdcHkPrint, [this] { OnPrint(); });
    MapCommand(IdcHkRestoreColumns, [this] { OnRestoreColumns(); });
    MapNotifyMsg(IdcHkList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnEdit(); });
    MapNotifyMsg(IdcHkList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { UpdateButtons(); });
    MapNotifyMsg(IdcHkList, NM_CLICK, [this](NMHDR*, LRESULT*) { UpdateButtons(); });
}

CHotkeysPage::~CHotkeysPage() = default;

CListCtrl* CHotkeysPage::List() const
{
    return GetDlgItemAs<CListCtrl>(IdcHkList);
}

int CHotkeysPage::Box(const QString& text, UINT captionId, UINT type)
{
    return PlatformMessageBox(this, text, Text(captionId), type);
}

// ---------------------------------------------------------------- the sheet's side

void CHotkeysPage::LoadFrom(const CSettingsStore& store)
{
    m_binding.Load(store);
    const CHotKeyTable& table = GlobalHotKeyTable();
    Mode = table.m_hotKeyMode;
    Override = table.GetExtraModifierSetting();
    m_globalIni = store.m_globalIni;
    m_desktopFile = SettingsFiles().m_desktopFile;
}

void CHotkeysPage::SaveTo(CSettingsStore& store)
{
    m_binding.Save(store);
    CHotKeyTable& table = GlobalHotKeyTable();
    table.m_hotKeyMode = Mode;
    table.SetExtraModifier(Override);
}

bool CHotkeysPage::CommitFile()
{
    QByteArray bytes;
    return DataFile::ReadBytesLogged(HotKeyFile::WorkingFileName(), bytes) &&
           DataFile::WriteBytes(HotKeyFile::FileName(), bytes);
}

// ---------------------------------------------------------------- the dialog

bool CHotkeysPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_desktopFile.isEmpty()) m_desktopFile = SettingsFiles().m_desktopFile;
    if (CComboBox* mode = GetDlgItemAs<CComboBox>(IdcHkMode)) {
        mode->ResetContent();
        for (UINT id : {IdsHkModeLoad, IdsHkModeLoadAndGo, IdsHkModeLoadOnly})
            mode->AddString(Text(id));
    }
    if (CComboBox* over = GetDlgItemAs<CComboBox>(IdcHkOverride)) {
        over->ResetContent();
        for (UINT id : {IdsHkOverrideCtrl, IdsHkOverrideShift, IdsHkOverrideAlt})
            over->AddString(Text(id));
    }
    SetUpList();
    LoadFile();
    SortList();
    Initialised = true;
    ShowState();
    OnEnableChanged();
    return true;
}

void CHotkeysPage::SelectComboText(int id, const QString& text)
{
    if (CComboBox* combo = GetDlgItemAs<CComboBox>(id)) combo->SetCurSel(combo->FindStringExact(-1, text));
}

void CHotkeysPage::ShowState()
{
    m_binding.Show(*this);
    const UINT mode = Mode == 2 ? IdsHkModeLoad : Mode == 1 ? IdsHkModeLoadAndGo : Mode == 3 ? IdsHkModeLoadOnly : 0u;
    if (CComboBox* combo = GetDlgItemAs<CComboBox>(IdcHkMode)) combo->SetCurSel(-1);
    if (mode) SelectComboText(IdcHkMode, Text(mode));
    const UINT over = Override == 1   ? IdsHkOverrideCtrl
                      : Override == 2 ? IdsHkOverrideShift
                      : Override == 3 ? IdsHkOverrideAlt
                                      : 0u;
    if (CComboBox* combo = GetDlgItemAs<CComboBox>(IdcHkOverride)) combo->SetCurSel(-1);
    if (over) SelectComboText(IdcHkOverride, Text(over));
}

void CHotkeysPage::OnEnableChanged()
{
    const bool on = IsDlgButtonChecked(IdcHkEnable) != 0;
    for (int id : kSwitched) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    }
    OnModeSelected();
    UpdateButtons();
    // The rows are drawn grey while hot keys are off.
    for (int i = 0; i < GetRowCount(); ++i)
        FillItem(i);
}

void CHotkeysPage::OnModeSelected()
{
    const bool on = IsDlgButtonChecked(IdcHkEnable) != 0;
    CComboBox* mode = GetDlgItemAs<CComboBox>(IdcHkMode);
    const bool loadOnly = mode && mode->GetWindowText() == Text(IdsHkModeLoadOnly);
    if (CWnd* over = GetDlgItem(IdcHkOverride)) over->EnableWindow(on && !loadOnly);
}

void CHotkeysPage::UpdateButtons()
{
    const bool on = IsDlgButtonChecked(IdcHkEnable) != 0;
    if (CWnd* w = GetDlgItem(IdcHkAdd)) w->EnableWindow(on && bool(Editors().addOrderKey));
    if (CWnd* w = GetDlgItem(IdcHkEdit)) w->EnableWindow(on && CanEdit());
    if (CWnd* w = GetDlgItem(IdcHkDelete)) w->EnableWindow(on && CanDelete());
}

int CHotkeysPage::GetSingleSelection() const
{
    CListCtrl* list = List();
    if (!list) return -1;
    const int first = list->GetNextItem(-1, LVNI_SELECTED);
    if (first < 0 || list->GetNextItem(first, LVNI_SELECTED) >= 0) return -1;
    return first;
}

void CHotkeysPage::SelectItem(int item)
{
    CListCtrl* list = List();
    if (!list) return;
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, i == item ? LVIS_SELECTED : 0, LVIS_SELECTED);
    if (item >= 0) {
        list->SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
        list->EnsureVisible(item);
    }
    UpdateButtons();
}

bool CHotkeysPage::CanEdit() const
{
    const CHotKeyRow* row = GetRow(GetSingleSelection());
    if (!row) return false;
    if (row->Type == CHotKeyRow::TypeOrder) return bool(Editors().editOrderKey);
    return row->Type == CHotKeyRow::TypeSpecial; // the special-key editors are the page's own
}

bool CHotkeysPage::CanDelete() const
{
    const CHotKeyRow* row = GetRow(GetSingleSelection());
    return row && row->Type == CHotKeyRow::TypeOrder;
}

// ---------------------------------------------------------------- the list

void CHotkeysPage::SetUpList()
{
    CListCtrl* list = List();
    if (!list) return;
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    while (list->GetColumnCount() > 0)
        list->DeleteColumn(0);
    ColumnSetup::SetUp(*list, kHotkeyColumns, kHotkeyLayout);
    list->ModifyStyle(0, LVS_SINGLESEL);
    if (CHeaderView* header = list->GetHeaderCtrl() ? list->GetHeaderCtrl()->GetHeaderView() : nullptr)
        header->setSectionsClickable(false);
    ReadColumns();
}

void CHotkeysPage::ReadColumns()
{
    CListCtrl* list = List();
    CHeaderCtrl* header = list ? list->GetHeaderCtrl() : nullptr;
    if (!header) return;
    std::array<int, ColumnCount> order;
    order.fill(-1);
    CSettingsStore::ReadIntListNoDefault(kColumnsSection, QStringLiteral("Columns"), m_globalIni, order.data(),
                                         ColumnCount);
    std::array<int, ColumnCount> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    bool permutation = true;
    for (int i = 0; i < ColumnCount; ++i)
        permutation = permutation && sorted[size_t(i)] == i;
    if (permutation) ColumnOrder = order;
    CSettingsStore::ReadIntListNoDefault(kColumnsSection, QStringLiteral("Widths"), m_globalIni, ColumnWidths.data(),
                                         ColumnCount);
    OnRestoreColumns();
    if (permutation) header->SetOrderArray(std::vector<int>(ColumnOrder.cbegin(), ColumnOrder.cend()));
    for (int c = 0; c < ColumnCount; ++c) {
        if (ColumnWidths[size_t(c)] > 0) list->SetColumnWidth(c, ColumnWidths[size_t(c)]);
    }
}

void CHotkeysPage::SaveColumns()
{
    CListCtrl* list = List();
    CHeaderCtrl* header = list ? list->GetHeaderCtrl() : nullptr;
    if (!header) return;
    for (int v = 0; v < ColumnCount; ++v)
        ColumnOrder[size_t(v)] = header->OrderToIndex(v);
    for (int c = 0; c < ColumnCount; ++c)
        ColumnWidths[size_t(c)] = list->GetColumnWidth(c);
    CSettingsStore::WriteIntList(kColumnsSection, QStringLiteral("Columns"), m_globalIni, ColumnOrder.data(),
                                 ColumnCount);
    CSettingsStore::WriteAllIntList(kColumnsSection, QStringLiteral("Widths"), m_globalIni, ColumnWidths.data(),
                                    ColumnCount);
}

void CHotkeysPage::OnRestoreColumns()
{
    CListCtrl* list = List();
    CHeaderCtrl* header = list ? list->GetHeaderCtrl() : nullptr;
    if (!header) return;
    std::vector<int> natural(static_cast<size_t>(ColumnCount));
    std::iota(natural.begin(), natural.end(), 0);
    header->SetOrderArray(natural);
    ColumnSetup::Size(*list, kHotkeyColumns, kHotkeyLayout);
    list->Invalidate();
}

QString CHotkeysPage::ColumnText(const CHotKeyRow& row, int column)
{
    switch (column) {
    case 0: return CHotKeyTexts::FormatHotkeyText(row.VirtualKey, row.Modifiers);
    case 1: return row.Name;
    case 2: return CHotKeyTexts::GetHotkeyActionName(row.Action);
    default: break;
    }
    if (row.Type != CHotKeyRow::TypeOrder) return {};
    switch (column) {
    case 3:
        if (row.Quantity >= 1) return QString::number(row.Quantity);
        switch (row.Quantity) {
        case CHotKeyRow::QtyOpenPos: return Text(IdsHkQtyOpenPos);
        case CHotKeyRow::QtyDefault: return Text(IDS_HK_DEFAULT);
        case CHotKeyRow::QtyCurrent: return Text(IDS_HK_CURRENT);
        case CHotKeyRow::QtyHalfPos: return Text(IdsHkQtyHalfPos);
        case CHotKeyRow::QtyQuarterPos: return Text(IdsHkQtyQuarterPos);
        default: return {};
        }
    case 4: return CHotKeyRow::ShownFieldWord(row.Symbol);
    case 5: return CHotKeyRow::ShownPriceField(FormatPriceOffset(row.Price, row.PriceOffset));
    case 6: return ShownPriceWords(CHotKeyRow::PriceTypeName(row.PriceType));
    case 7: return CHotKeyRow::ShownPriceField(FormatPriceOffset(row.StopPrice, row.StopOffset));
    case 8: return CHotKeyRow::ShownFieldWord(row.Account);
    case 9: return CHotKeyRow::ShownFieldWord(row.Destination);
    case 10: return ShownTif(CHotKeyRow::ShownFieldWord(row.Tif));
    case 11: return CHotKeyRow::ShownFieldWord(row.Currency);
    case 12: return CHotKeyRow::ShownFieldWord(row.Preference);
    case 13:
        if (row.DisplayQty >= 1) return QString::number(row.DisplayQty);
        switch (row.DisplayQty) {
        case CHotKeyRow::DisplayDefault: return Text(IDS_HK_DEFAULT);
        case CHotKeyRow::DisplayCurrent: return Text(IDS_HK_CURRENT);
        case CHotKeyRow::DisplayOrderQty: return Text(IdsHkDisplayOrderQty);
        default: return QStringLiteral("0");
        }
    case 14: return row.PriceInc == 0 ? QString() : FormatDoubleGrouped(row.PriceInc, false);
    case 15:
        switch (row.Mode) {
        case CHotKeyRow::ModeLoadAndGo: return Text(IdsHkModeLoadAndGo);
        case CHotKeyRow::ModeLoad: return Text(IdsHkModeLoad);
        case CHotKeyRow::ModeLoadOnly: return Text(IdsHkModeLoadOnly);
        default: return Text(IDS_HK_DEFAULT);
        }
    case 16: return QString::number(row.RepeatCount);
    default: return {};
    }
}

void CHotkeysPage::FillItem(int item)
{
    CListCtrl* list = List();
    const CHotKeyRow* row = GetRow(item);
    if (!list || !row) return;
    for (int c = 0; c < ColumnCount; ++c)
        list->SetItemText(item, c, ColumnText(*row, c));
    QColor colour;
    if (IsDlgButtonChecked(IdcHkEnable) == 0)
        colour = list->GetWidget()->palette().color(QPalette::Disabled, QPalette::Text);
    else if (row->Type == CHotKeyRow::TypeSpecial)
        colour = QColor(88, 184, 254);
    else if (row->Type == CHotKeyRow::TypeOrder && row->IsAlgo)
        colour = QColor(64, 255, 64);
    else if (row->Type == 1)
        colour = QColor(0, 0, 255);
    else if (row->Type == 5)
        colour = QColor(255, 0, 0);
    list->SetItemTextColor(item, colour);
}

CHotKeyRow* CHotkeysPage::GetRow(int item) const
{
    return item >= 0 && item < GetRowCount() ? m_rows[size_t(item)].get() : nullptr;
}

QList<const CHotKeyRow*> CHotkeysPage::Rows() const
{
    QList<const CHotKeyRow*> out;
    for (const auto& r : m_rows)
        out.append(r.get());
    return out;
}

int CHotkeysPage::AddRowToList(const CHotKeyRow& row)
{
    m_rows.push_back(std::make_unique<CHotKeyRow>(row));
    const int item = GetRowCount() - 1;
    if (CListCtrl* list = List()) {
        list->InsertItem(item, QString());
        FillItem(item);
    }
    return item;
}

void CHotkeysPage::DeleteItem(int item)
{
    if (!GetRow(item)) return;
    m_rows.erase(m_rows.begin() + item);
    if (CListCtrl* list = List()) list->DeleteItem(item);
}

bool CHotkeysPage::IsKeyUsed(int virtualKey, int modifiers) const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&](const auto& r) { return r->VirtualKey == virtualKey && r->Modifiers == modifiers; });
}

bool CHotkeysPage::IsNameUsed(const QString& name) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const auto& r) { return r->Name == name; });
}

bool CHotkeysPage::SortsBefore(const CHotKeyRow& a, const CHotKeyRow& b)
{
    const int ka = a.Type == CHotKeyRow::TypeOrder ? 0 : a.Type;
    const int kb = b.Type == CHotKeyRow::TypeOrder ? 0 : b.Type;
    if (ka != kb) return ka < kb;
    if (a.Type == CHotKeyRow::TypeSpecial)
        return CHotKeyTexts::GetHotkeyActionName(a.Action).compare(CHotKeyTexts::GetHotkeyActionName(b.Action)) < 0;
    if (a.Modifiers != b.Modifiers) return a.Modifiers < b.Modifiers;
    return a.VirtualKey < b.VirtualKey;
}

void CHotkeysPage::SortList()
{
    const CHotKeyRow* selected = GetRow(GetSingleSelection());
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) { return SortsBefore(*a, *b); });
    RefillList(selected);
}

void CHotkeysPage::RefillList(const CHotKeyRow* select)
{
    CListCtrl* list = List();
    if (!list) return;
    list->DeleteAllItems();
    int selectedItem = -1;
    for (int i = 0; i < GetRowCount(); ++i) {
        list->InsertItem(i, QString());
        FillItem(i);
        if (m_rows[size_t(i)].get() == select) selectedItem = i;
    }
    if (selectedItem >= 0) SelectItem(selectedItem);
    UpdateButtons();
}

// ---------------------------------------------------------------- reading and writing

void CHotkeysPage::LoadFile()
{
    m_rows.clear();
    if (CListCtrl* list = List()) list->DeleteAllItems();
    QList<CHotKeyRow> rows;
    if (!HotKeyFile::ReadRows(HotKeyFile::FileName(), rows)) {
        FillDefaults();
        Enable = 0;
        return;
    }
    int highest = FirstCommandId;
    for (const CHotKeyRow& row : rows) {
        AddRowToList(row);
        highest = std::max(highest, int(row.CommandId));
    }
    AddMissingSpecialKeys(highest);
}

void CHotkeysPage::AddMissingSpecialKeys(int highestId)
{
    const auto carried = [this](int action) {
        return std::any_of(m_rows.begin(), m_rows.end(), [action](const auto& r) { return r->Action == action; });
    };
    QList<CHotKeyRow> added;
    bool conflict = false;
    const auto add = [&](CHotKeyRow row) {
        if (carried(row.Action)) return;
        row.CommandId = quint16(highestId + 1 + int(added.size()));
        added.append(row);
    };
    const QString desktop = m_desktopFile.isEmpty() ? SettingsFiles().m_desktopFile : m_desktopFile;
    const bool escCancels = Ini::ReadInt(QStringLiteral("OES-Misc"), QStringLiteral("EscKeyCxl"), 1, desktop) != 0;
    add(Special(9, escCancels ? VK_ESCAPE : 0));
    const struct {
        int action;
        char letter;
    } altKeys[] = {{10, 'X'}, {16, 'O'}, {17, 'W'}, {18, 'R'}, {19, 'V'}, {20, 'L'},
                   {21, 'H'}, {22, 'A'}, {23, 'Y'}, {24, 'E'}, {25, 'M'}, {26, 'N'}};
    for (const auto& k : altKeys) {
        if (carried(k.action)) continue;
        const bool used = IsKeyUsed(k.letter, CHotKeyRow::ModAlt);
        conflict = conflict || used;
        add(Special(k.action, used ? 0 : k.letter, CHotKeyRow::ModAlt));
    }
    for (int action : {27, 30, 31, 32, 33})
        add(Special(action));
    add(Special(34, VK_SPACE));
    for (int action : kKeylessAfterSpace)
        add(Special(action));
    if (added.isEmpty()) return;
    if (!HotKeyFile::AppendRows(HotKeyFile::FileName(), added)) return; // nothing is added
    for (const CHotKeyRow& row : added)
        AddRowToList(row);
    if (conflict) Box(Text(IdsHkMissingKeys), IdsHkCaption, MB_OK | MB_ICONWARNING);
}

void CHotkeysPage::FillDefaults()
{
    const int alt = CHotKeyRow::ModAlt;
    AddRowToList(Special(9, VK_ESCAPE));
    const struct {
        int action;
        char letter;
    } altKeys[] = {{22, 'A'}, {13, 'B'}, {24, 'E'}, {21, 'H'}, {20, 'L'}, {25, 'M'}, {26, 'N'}, {16, 'O'}, {12, 'P'},
                   {11, 'Q'}, {18, 'R'}, {14, 'S'}, {15, 'T'}, {19, 'V'}, {17, 'W'}, {10, 'X'}, {23, 'Y'}};
    for (const auto& k : altKeys)
        AddRowToList(Special(k.action, k.letter, alt));
    for (int action : {27, 30, 31, 32, 33})
        AddRowToList(Special(action));
    AddRowToList(Special(34, VK_SPACE));
    for (int action : kKeylessAfterSpace)
        AddRowToList(Special(action));
    const struct {
        int action;
        int key;
    } orders[] = {{2, VK_F1}, {3, VK_F2}, {1, VK_F3}};
    for (const auto& o : orders) {
        CHotKeyRow r;
        r.Type = CHotKeyRow::TypeOrder;
        r.Action = o.action;
        r.VirtualKey = quint16(o.key);
        r.Quantity = 1000;
        r.Price = QStringLiteral("MKT");
        r.Account = r.Destination = r.Tif = r.Currency = QStringLiteral("Default");
        AddRowToList(r);
    }
}

bool CHotkeysPage::SaveFile()
{
    UsedIds.clear();
    for (const auto& r : m_rows) {
        if ((r->Type == CHotKeyRow::TypeSpecial || r->Type == CHotKeyRow::TypeOrder) && r->CommandId >= FirstCommandId)
            UsedIds.insert(r->CommandId);
    }
    QList<CHotKeyRow> written;
    for (const auto& r : m_rows) {
        if (r->Type != CHotKeyRow::TypeSpecial && r->Type != CHotKeyRow::TypeOrder) continue;
        if (r->CommandId < FirstCommandId) {
            int id = FirstCommandId;
            while (id <= LastCommandId && UsedIds.contains(quint16(id)))
                ++id;
            r->CommandId = id <= LastCommandId ? quint16(id) : 0;
            if (r->CommandId) UsedIds.insert(r->CommandId);
        }
        written.append(*r);
    }
    const QStringList markers = {Text(IdsHkMarkerConverted), Text(IdsHkMarkerCxlLast), Text(IdsHkMarkerQuickChange)};
    if (!HotKeyFile::WriteRows(HotKeyFile::WorkingFileName(), markers, written)) {
        Box(ResFormat(Text(IdsHkUnableToOpen), QStringLiteral("./") + HotKeyFile::WorkingFileName()),
            IdsHkSettingsCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

bool CHotkeysPage::OnKillActive()
{
    if (!Initialised || !IsCreated()) return true; // never shown: nothing to take or save
    m_binding.Read(*this);
    const QString mode =
        GetDlgItemAs<CComboBox>(IdcHkMode) ? GetDlgItemAs<CComboBox>(IdcHkMode)->GetWindowText() : QString();
    const QString over =
        GetDlgItemAs<CComboBox>(IdcHkOverride) ? GetDlgItemAs<CComboBox>(IdcHkOverride)->GetWindowText() : QString();
    SaveColumns();
    if (mode.isEmpty()) {
        Box(Text(IdsHkSelectMode), IdsHkCaption, MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IdcHkMode));
        return false;
    }
    if (over.isEmpty()) {
        Box(Text(IdsHkSelectOverride), IdsHkCaption, MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IdcHkOverride));
        return false;
    }
    Mode = mode == Text(IdsHkModeLoadAndGo) ? 1 : mode == Text(IdsHkModeLoadOnly) ? 3 : 2;
    Override = over == Text(IdsHkOverrideShift) ? 2 : over == Text(IdsHkOverrideAlt) ? 3 : 1;
    SaveFile(); // a failure has been told and does not keep the trader here
    return true;
}

// ---------------------------------------------------------------- commands

void CHotkeysPage::OnAdd()
{
    if (!Editors().addOrderKey) return;
    const int before = GetRowCount();
    Editors().addOrderKey(*this);
    if (GetRowCount() != before) SetModified();
    SortList();
}

void CHotkeysPage::OnEdit()
{
    const int item = GetSingleSelection();
    CHotKeyRow* row = GetRow(item);
    if (!row || !CanEdit() || IsDlgButtonChecked(IdcHkEnable) == 0) return;
    bool ok = false;
    if (row->Type == CHotKeyRow::TypeOrder) {
        ok = Editors().editOrderKey(*this, *row);
    } else if (row->Action == 9) {
        bool lifo = CxlSeqLifo;
        if (Editors().editCxlLast) {
            ok = Editors().editCxlLast(*this, *row, lifo);
        } else {
            CEditSpecialHotkeyExDlg dlg(*row, *this, this);
            dlg.m_cxlSeqLifo = lifo;
            ok = dlg.DoModal() == IDOK;
            lifo = dlg.m_cxlSeqLifo;
        }
        if (ok) CxlSeqLifo = lifo;
    } else if (Editors().editSpecialKey) {
        ok = Editors().editSpecialKey(*this, *row);
    } else {
        CEditSpecialHotkeyDlg dlg(*row, *this, this);
        ok = dlg.DoModal() == IDOK;
    }
    if (!ok) return;
    SetModified();
    FillItem(item);
    SortList();
}

void CHotkeysPage::OnDelete()
{
    const int item = GetSingleSelection();
    const CHotKeyRow* row = GetRow(item);
    if (!row || row->Type != CHotKeyRow::TypeOrder) return; // special hot keys stay
    DeleteItem(item);
    SetModified();
    UpdateButtons();
}

void CHotkeysPage::OnDeleteAll()
{
    if (Box(Text(IdsHkDeleteAllQuestion), IdsHkDeleteAllCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    for (int i = GetRowCount() - 1; i >= 0; --i) {
        if (GetRow(i)->Type == CHotKeyRow::TypeOrder) DeleteItem(i);
    }
    SetModified();
    UpdateButtons();
}

void CHotkeysPage::OnDefaults()
{
    m_rows.clear();
    if (CListCtrl* list = List()) list->DeleteAllItems();
    FillDefaults();
    SortList();
    Enable = 0;
    ShowState();
    OnEnableChanged();
    SetModified();
}

void CHotkeysPage::OnPrint()
{
    ReportPrint::PrintWithDialog(this, {false, [this](bool) { return MakeReport(); }});
}

ReportPrint::CReport CHotkeysPage::MakeReport() const
{
    ReportPrint::CReport report;
    report.title = Text(IdsHkPrintTitle);
    report.heading = Text(IdsHkPrintHeading);
    report.trader = StationRights().m_cmdInfo.m_strPid;
    report.ruled = true;
    CListCtrl* list = List();
    if (list && list->GetWidget()) report.screenFont = list->GetWidget()->font();
    for (int c = 0; c < kPrintedColumns; ++c) {
        const CColumnDef& def = kHotkeyColumns[c];
        report.titles << (def.caption ? Text(def.caption) : QString::fromLatin1(def.text));
        report.widths.push_back(list ? list->GetColumnWidth(c) : 0);
        report.alignments.push_back(def.align == LVCFMT_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
    }
    report.rows.resize(m_rows.size());
    std::iota(report.rows.begin(), report.rows.end(), 0);
    report.cell = [this](int row, int column) { return ColumnText(*m_rows[size_t(row)], column); };
    return report;
}

bool CHotkeysPage::PreTranslateMessage(MSG* pMsg)
{
    CListCtrl* list = List();
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_DELETE) && list && list->GetWidget() &&
        (pMsg->hwnd == list->GetSafeHwnd() || list->GetWidget()->isAncestorOf(QApplication::focusWidget()) ||
         list->GetWidget()->hasFocus())) {
        OnDelete();
        return true;
    }
    return CPropertyPage::PreTranslateMessage(pMsg);
}

void CHotkeysPage::OnContextMenu(CWnd* pWnd, QPoint point)
{
    CListCtrl* list = List();
    if (!list || pWnd != list) return;
    if (point == QPoint(-1, -1)) point = list->ClientToScreen(QPoint(0, 0));
    ShowListMenu(point);
}

void CHotkeysPage::ShowListMenu(QPoint screenPoint)
{
    CMenu menu;
    if (!menu.LoadMenu(IdmHkListMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    const bool on = IsDlgButtonChecked(IdcHkEnable) != 0;
    popup->EnableMenuItem(IdcHkAdd, on && Editors().addOrderKey ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IdcHkEdit, on && CanEdit() ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IdcHkDelete, on && CanDelete() ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IdcHkDeleteAll, on ? MF_ENABLED : MF_GRAYED);
    const UINT chosen = popup->TrackPopupMenu(TPM_LEFTBUTTON | TPM_RETURNCMD, screenPoint.x(), screenPoint.y(), this);
    switch (chosen) {
    case IdcHkAdd: OnAdd(); break;
    case IdcHkEdit: OnEdit(); break;
    case IdcHkDelete: OnDelete(); break;
    case IdcHkDeleteAll: OnDeleteAll(); break;
    case IdcHkRestoreColumns: OnRestoreColumns(); break;
    default: break;
    }
}
