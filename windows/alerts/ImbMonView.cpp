/*
 * Shows the rows of CImbMonRows as a list that holds no cell texts: m_shown maps each line to a
 * row number, and GetDispInfo and OnCustomDraw fetch text and colours through it. Those numbers
 * are outdated once rows are sorted, cleared or change visibility, so RefreshDisplay has to follow
 * such a change. LoadSettings only fills members; BuildColumns, ApplyColours and ApplyFont then
 * bring them to the controls. SaveSettings works the other way for columns and reads their order
 * and widths from the live header.
 */
#include "windows/alerts/ImbMonView.h"

#include <QAbstractScrollArea>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/JuxHeaderCtrl.h"
#include "core/cache/MdxInfo.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/ImbMonIds.h"

using namespace ImbMonIds;

namespace {
// The keys as the unskinned build names them (the standard build puts "Skin" before each), with
// both builds' defaults.
struct CImbColourKey {
    const char* key;
    // The default of the standard build; BuildColor chooses between this and the next field.
    COLORREF def;
    COLORREF unskinnedDef;
};
// Indexed by CImbMonView::Colours, so the entries must keep that enum's order and number; a swap
// would store one colour under another's key.
const CImbColourKey kImbColourKeys[] = {
    {"Back1", RGB(12, 12, 12), RGB(0, 0, 0)},
    {"Back2", RGB(24, 24, 24), RGB(24, 24, 24)},
    {"Text", RGB(230, 230, 230), RGB(255, 255, 255)},
    {"BuyBack1", RGB(0, 0, 128), RGB(0, 0, 128)},
    {"BuyText", RGB(230, 230, 230), RGB(255, 255, 255)},
    {"SellBack1", RGB(128, 0, 0), RGB(128, 0, 0)},
    {"SellText", RGB(230, 230, 230), RGB(255, 255, 255)},
    {"GridColor", RGB(45, 45, 45), RGB(48, 48, 48)},
};
// Indexed by column id, not by the place on screen.
constexpr int kImbDefaultWidths[CImbMonRows::ColumnCount] = {70, 70, 50, 80, 80, 70, 70, 70};

QString ColourText(COLORREF c)
{
    // Decimal parts with spaces between, such as "12 12 12", the form in which ReadIniColor is
    // given its default.
    return QStringLiteral("%1 %2 %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}
} // namespace

CImbMonView::CImbMonView() : m_header(std::make_unique<CJuxHeaderCtrl>())
{
    SetHeaderCtrl(m_header.get());
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = BuildColor(kImbColourKeys[i].def, kImbColourKeys[i].unskinnedDef);
    for (int id = 0; id < CImbMonRows::ColumnCount; ++id)
        m_columns[size_t(id)] = CJuxColumn(id, kImbDefaultWidths[id]);
}

// Defined here, where CJuxHeaderCtrl is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CImbMonView::~CImbMonView() = default;

bool CImbMonView::Create(CWnd* parent, UINT id)
{
    return AlertsShared::CreateAlertList(*this, *m_header, parent, id, [this](int column) { SortByColumn(column); });
}

QString CImbMonView::Heading(int id)
{
    // The range check also covers the filler column: its id 8 would otherwise load the text after
    // the headings, IdsImbCaption.
    return id >= 0 && id < CImbMonRows::ColumnCount ? LoadResString(IdsImbColTime + UINT(id)) : QString();
}

int CImbMonView::ColumnId(int column) const
{
    // List columns are inserted in id order, so index and id are the same number even after the
    // user drags a heading. The filler gives -1.
    return column >= 0 && column < CImbMonRows::ColumnCount ? column : -1;
}

const CMdxInfo* CImbMonView::RecordAt(int item) const
{
    return item >= 0 && item < int(m_shown.size()) ? m_rows.Record(m_shown[size_t(item)]) : nullptr;
}

void CImbMonView::RefreshDisplay()
{
    // an item's record, looked up safely: the rows may have changed since the items were shown
    const auto recordOf = [this](int item) -> const void* {
        if (item < 0 || item >= int(m_shown.size())) return nullptr;
        const int row = m_shown[size_t(item)];
        return row < m_rows.RowCount() ? m_rows.Record(row) : nullptr;
    };
    // Lines are matched by record pointer rather than by line number, since the sort and the
    // filters can move a record to another line.
    AlertsShared::RefillKeepingSelection(*this, recordOf, [this] {
        // Sorting comes before m_shown is filled, because m_shown holds row numbers that the sort
        // changes.
        m_rows.SortRows(m_sortId, m_sortAscending);
        m_shown.clear();
        for (int i = 0; i < m_rows.RowCount(); ++i)
            if (m_rows.Visible(i)) m_shown.push_back(i);
        SetItemCount(int(m_shown.size()));
    });
    // A refill can leave the line count unchanged while the records behind the lines differ, so
    // every line is repainted.
    if (!m_shown.empty()) RedrawItems(0, int(m_shown.size()) - 1);
}

void CImbMonView::SortByColumn(int column)
{
    const int id = ColumnId(column);
    if (id < 0) return;
    // A second click on the same heading flips the direction and a new heading starts ascending.
    // The list starts on ColCurImb descending, so the first click there turns it ascending.
    m_sortAscending = id == m_sortId ? !m_sortAscending : true;
    m_sortId = id;
    m_header->SetSortColumn(column);
    m_header->SetSortAscending(m_sortAscending);
    RefreshDisplay();
    if (CHeaderView* header = m_header->GetHeaderView()) header->viewport()->update();
}

void CImbMonView::LoadSettings(const QString& section, const QString& file)
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] =
            ReadIniColor(section, SkinKey(QString::fromLatin1(kImbColourKeys[i].key)),
                         ColourText(BuildColor(kImbColourKeys[i].def, kImbColourKeys[i].unskinnedDef)), file);
    m_gridLines = ReadIniBool(section, SkinKey(u"GridLines"), 1, file);
    m_rows.m_multiSym = ReadIniBool(section, QStringLiteral("MultiSym"), 0, file);
    // A minimum of 1 hides records with no imbalance, and the settings dialog accepts nothing
    // lower.
    m_rows.m_minQty = std::max(1, Ini::ReadInt(section, QStringLiteral("MinQty"), 1, file));
    m_doubleClkAct = std::clamp(Ini::ReadInt(section, QStringLiteral("DoubleClkAct"), 0, file), 0, 8);
    // the order where it names each id once; else every id in its place
    std::array<CJuxColumn, CImbMonRows::ColumnCount> read = m_columns;
    CSettingsStore::ReadColumnOrder(section, QStringLiteral("Columns"), QString(), file, read.data(),
                                    CImbMonRows::ColumnCount);
    CSettingsStore::ReadColumnWidths(section, QStringLiteral("Widths"), file, read.data(), CImbMonRows::ColumnCount);
    const bool valid = AlertsShared::EachColumnOnce(read.data(), CImbMonRows::ColumnCount);
    for (size_t i = 0; i < read.size(); ++i) {
        // The ids must be in order before the next statement, which uses them as an index into the
        // default widths; BuildColumns relies on each id occurring once as well.
        if (!valid) read[i].m_nId = int(i);
        // A negative width takes the column's default, 0 is kept and means hidden, and anything
        // above 4000 is cut to 4000.
        read[i].m_nWidth =
            std::clamp(read[i].m_nWidth < 0 ? kImbDefaultWidths[read[i].m_nId] : read[i].m_nWidth, 0, 4000);
    }
    m_columns = read;
    m_hasFont = AlertsShared::ReadListFont(section, file, m_font);
    // The set is emptied first so that the file's symbols replace the old ones instead of joining
    // them.
    m_rows.m_symbols.clear();
    for (const QString& s : AlertsShared::ReadSymbolList(section, file))
        m_rows.m_symbols.insert(s);
}

void CImbMonView::SaveSettings(const QString& section, const QString& file) const
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        WriteIniColor(section, SkinKey(QString::fromLatin1(kImbColourKeys[i].key)), m_colours[i], file);
    WriteIniInt(section, SkinKey(u"GridLines"), m_gridLines ? 1 : 0, file);
    WriteIniInt(section, QStringLiteral("MultiSym"), m_rows.m_multiSym ? 1 : 0, file);
    WriteIniInt(section, QStringLiteral("MinQty"), m_rows.m_minQty, file);
    WriteIniInt(section, QStringLiteral("DoubleClkAct"), m_doubleClkAct, file);
    std::array<CJuxColumn, CImbMonRows::ColumnCount> columns{};
    const std::vector<int> order = m_header->GetOrderArray();
    for (size_t i = 0; i < columns.size(); ++i) {
        // If the header reports fewer columns than expected, the remaining places fall back to
        // their own number.
        const int id = i < order.size() ? order[i] : int(i);
        // A hidden column is written with width 0, which BuildColumns later reads as hidden; its
        // width from before it was hidden is not saved.
        columns[i] = CJuxColumn(id, m_header->IsItemHidden(id) ? 0 : std::max(0, GetColumnWidth(id)));
    }
    CSettingsStore::WriteColumnOrder(section, QStringLiteral("Columns"), file, columns.data(),
                                     CImbMonRows::ColumnCount);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("Widths"), file, columns.data(), CImbMonRows::ColumnCount,
                                      true);
    // Without a chosen font nothing is written, so the default is not stored as if it were a
    // choice.
    if (m_hasFont) AlertsShared::WriteListFont(section, file, m_font);
    AlertsShared::WriteSymbolList(section, file, m_rows.m_symbols);
}

void CImbMonView::BuildColumns()
{
    // Deletes the first column until the call fails, which lets this method run again on a list
    // that already has columns.
    while (DeleteColumn(0)) {
    }
    // the list's columns are the ids; the saved order places them
    std::array<int, CImbMonRows::ColumnCount> width{};
    std::vector<int> order;
    for (const CJuxColumn& c : m_columns) {
        width[size_t(c.m_nId)] = c.m_nWidth;
        order.push_back(c.m_nId);
    }
    // Time, symbol and exchange stand left and the numeric columns right. A hidden column is
    // inserted one pixel wide and hidden further down, so ids and list indexes stay equal.
    for (int id = 0; id < CImbMonRows::ColumnCount; ++id)
        InsertColumn(id, Heading(id), id <= CImbMonRows::ColExch ? LVCFMT_LEFT : LVCFMT_RIGHT,
                     std::max(1, width[size_t(id)]));
    InsertColumn(CImbMonRows::ColumnCount, QString(), LVCFMT_LEFT, 70); // the filler
    // The filler goes last in the order because StretchLastColumn below widens the last column.
    order.push_back(CImbMonRows::ColumnCount);
    // The order names all nine columns, so it can be set only after the last insert.
    m_header->SetOrderArray(order);
    for (int id = 0; id < CImbMonRows::ColumnCount; ++id)
        m_header->HideItem(id, width[size_t(id)] <= 0);
    m_header->SetSortColumn(m_sortId);
    m_header->SetSortAscending(m_sortAscending);
    m_header->SetOwnerDraw(true);
    m_header->StretchLastColumn();
}

void CImbMonView::ApplyColours()
{
    SetColours(QColorFromRef(m_colours[Text]), QColorFromRef(m_colours[Back2]), QColor(230, 230, 230),
               QColor(64, 64, 96), QColorFromRef(m_colours[GridLines]));
    SetBkColor(QColorFromRef(m_colours[Back1]));
    AlertsShared::ApplyGridHeadingColours(*m_header);
    // The grid lines are part of the style set here, so a change of m_gridLines shows only after
    // this method has run.
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_gridLines ? LVS_EX_GRIDLINES : 0));
    if (!m_shown.empty()) RedrawItems(0, int(m_shown.size()) - 1);
}

void CImbMonView::ApplyFont()
{
    AlertsShared::ApplyListFont(*this, *m_header, m_hasFont, m_font, true);
}

CSymbolDragList CImbMonView::BuildDragList() const
{
    CSymbolDragList list;
    // The search starts at -1 and ends when no further selected line is found. A symbol selected
    // on two markets is listed twice.
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
        if (const CMdxInfo* r = RecordAt(item); r && !r->Symbol.isEmpty()) {
            list.m_symbols << r->Symbol;
            list.m_secondTexts << r->Symbol;
        }
    return list;
}

bool CImbMonView::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers)
{
    // A press alone or a small movement is left to the list's normal handling; only a drag with at
    // least one symbol is taken.
    if (!m_dragStart.Moved(message, point)) return false;
    const CSymbolDragList list = BuildDragList();
    if (list.m_symbols.isEmpty()) return false;
    DoDragSymbols(this, list);
    return true;
}

void CImbMonView::GetDispInfo(NMLVDISPINFO& info)
{
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    // The filler's id of -1 makes CellText return an empty text.
    if (const CMdxInfo* r = RecordAt(info.item.iItem))
        *info.item.pszText = CImbMonRows::CellText(*r, ColumnId(info.item.iSubItem));
}

LRESULT CImbMonView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (LRESULT stage = 0; !AlertsShared::AtCellStage(cd, stage)) return stage;
    const int item = int(cd.nmcd.dwItemSpec);
    const CMdxInfo* r = RecordAt(item);
    // A record was found, so item is known to be within m_shown and can index it.
    const bool striped = r && m_rows.Striped(m_shown[size_t(item)]);
    const bool sameBacks = m_colours[Back1] == m_colours[Back2];
    cd.clrText = QColorFromRef(m_colours[Text]);
    cd.clrTextBk = QColorFromRef(m_colours[striped || sameBacks ? Back2 : Back1]);
    const int id = ColumnId(cd.iSubItem);
    if (r && (id == CImbMonRows::ColCurImb || id == CImbMonRows::ColRegImb)) {
        // Each of the two columns is coloured by its own sign: 500 and -200 show as "500" in the
        // buy colours and "200" in the sell colours. Zero keeps the row's colours.
        const qint32 v = id == CImbMonRows::ColCurImb ? r->Imbalance : r->MktImbalance;
        if (v > 0) {
            cd.clrText = QColorFromRef(m_colours[BuyText]);
            cd.clrTextBk = QColorFromRef(m_colours[BuyBack]);
        } else if (v < 0) {
            cd.clrText = QColorFromRef(m_colours[SellText]);
            cd.clrTextBk = QColorFromRef(m_colours[SellBack]);
        }
    }
    return CDRF_DODEFAULT;
}
