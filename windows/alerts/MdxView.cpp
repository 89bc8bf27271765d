/*
 * Draws and sorts the alert list out of the rows that CMdxRows keeps, and moves its look between
 * the settings file and the list. LoadSettings only fills members; BuildColumns, ApplyColours and
 * ApplyFont carry them to the controls, so they have to run after it. Every path from a line to
 * its data goes through the shown rows of m_rows, and a change of those rows goes through
 * RefillKeepingSelection together with a new item count. Widths and column order are read back
 * from the header when they are saved or copied, because the trader can change them there.
 */
#include "windows/alerts/MdxView.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/SymbolDragList.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/MdxIds.h"

using namespace MdxIds;

namespace {
// The keys as the unskinned build names them (the standard build puts "Skin" before each), with both
// builds' defaults.
struct CMdxColourKey {
    const char* key;
    const char* def;
    const char* unskinnedDef;
};
// The entries stand in the order of the Colours enum, since the constructor, LoadSettings and
// SaveSettings pair them with m_colours by index. A new colour needs its place in both.
const CMdxColourKey kMdxColourKeys[] = {{"MdxStatusBack", "24 24 24", "255 255 224"},
                                        {"MdxStatusText", "230 230 230", "0 0 0"},
                                        {"MdxStatusBuy", "88 184 254", "0 0 255"},
                                        {"MdxStatusSell", "255 72 72", "255 0 0"},
                                        {"HotBack", "96 96 0", "255 255 128"}};

const char* MdxDefaultOf(const CMdxColourKey& key)
{
    return IsUnskinnedBuild() ? key.unskinnedDef : key.def;
}

COLORREF MdxColourOf(const char* text)
{
    // Three decimal parts split at single spaces: "255 72 72" gives RGB(255, 72, 72). A part that
    // is absent or not a number counts as 0.
    const QStringList p = QString::fromLatin1(text).split(u' ');
    return RGB(p.value(0).toInt(), p.value(1).toInt(), p.value(2).toInt());
}
} // namespace

CMdxView::CMdxView() : m_header(std::make_unique<CJuxHeaderCtrl>())
{
    SetHeaderCtrl(m_header.get());
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = MdxColourOf(MdxDefaultOf(kMdxColourKeys[i]));
}

bool CMdxView::Create(CWnd* parent, UINT id)
{
    return AlertsShared::CreateAlertList(*this, *m_header, parent, id, [this](int column) { SortByColumn(column); });
}

// Defined here because the header only declares CJuxHeaderCtrl, and the unique_ptr needs the whole
// type to delete it.
CMdxView::~CMdxView() = default;

const CMdxRow* CMdxView::RowAt(int item) const
{
    const auto& shown = m_rows.Shown();
    // Null for an item outside the shown rows; the callers test for it before they read a row.
    return item >= 0 && item < int(shown.size()) ? shown[size_t(item)] : nullptr;
}

QString CMdxView::FirstSymbol() const
{
    // A QSet has no fixed order, so the keys are sorted to give the same first symbol each time.
    // Without symbols the result is an empty string.
    QStringList keys(m_rows.m_symbols.begin(), m_rows.m_symbols.end());
    keys.sort();
    return keys.value(0);
}

std::function<const void*(int)> CMdxView::ShownRow() const
{
    // The shown rows are looked up at each call, not captured, so the same function answers for
    // the lines before a refill and after it.
    return [this](int item) -> const void* {
        return item >= 0 && item < int(m_rows.Shown().size()) ? m_rows.Shown()[size_t(item)] : nullptr;
    };
}

void CMdxView::RefreshDisplay()
{
    AlertsShared::RefillKeepingSelection(*this, ShownRow(), [this] {
        // m_sortColumn is -1 until a header is clicked, so live sorting has no effect before that
        // and the rows are mapped in their stored order.
        if (m_liveSort && m_sortColumn >= 0)
            m_rows.SortRows(m_sortColumn, m_sortAscending);
        else
            m_rows.MapRowsToItems();
        SetItemCount(int(m_rows.Shown().size()));
    });
    // The last index is the size less one, hence no redraw for an empty list.
    if (!m_rows.Shown().empty()) RedrawItems(0, int(m_rows.Shown().size()) - 1);
}

void CMdxView::LoadSettings(const QString& section, const QString& file, bool perInstance)
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = ReadIniColor(section, SkinKey(QString::fromLatin1(kMdxColourKeys[i].key)),
                                    QString::fromLatin1(MdxDefaultOf(kMdxColourKeys[i])), file);
    m_multiSym = ReadIniBool(section, QStringLiteral("MultiSym"), 0, file);
    m_liveSort = ReadIniBool(section, QStringLiteral("LiveSort"), 0, file);
    const QStringList widths = Ini::ReadString(section, QStringLiteral("MdxStatusWidths"), QString(), file)
                                   .left(200)
                                   .simplified()
                                   .split(u' ', Qt::SkipEmptyParts);
    // A width that is absent from the text keeps its present value; one that is not a number
    // becomes 0, which hides the column. Larger ones are cut to 4000.
    for (int c = 0; c < CMdxRows::ColumnCount && c < widths.size(); ++c)
        m_widths[size_t(c)] = std::clamp(widths[c].toInt(), 0, 4000);
    // The saved display order where it names each column once; else every column in its place.
    int order[CMdxRows::ColumnCount + 1];
    const int n = CSettingsStore::ReadIntList(section, QStringLiteral("MdxStatusColumns"), QString(), file, order,
                                              CMdxRows::ColumnCount + 1);
    // read starts as the plain order and seen marks the columns already placed, so a repeated or
    // out-of-range number can be told at once.
    std::array<int, CMdxRows::ColumnCount> read{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<bool, CMdxRows::ColumnCount> seen{};
    bool valid = true;
    for (int i = 0; i < std::min(n, int(CMdxRows::ColumnCount)); ++i) {
        if (order[i] < 0 || order[i] >= CMdxRows::ColumnCount || seen[size_t(order[i])]) valid = false;
        if (!valid) break;
        seen[size_t(order[i])] = true;
        read[size_t(i)] = order[i];
    }
    // A shorter list is filled up with the remaining places. Saved 1, 0 becomes 1, 0, 2, 3 and so
    // on. Saved 3, 0 fails, since place 3 would name column 3 a second time, and the plain order
    // is used.
    for (int i = std::max(0, std::min(n, int(CMdxRows::ColumnCount))); valid && i < CMdxRows::ColumnCount; ++i) {
        if (seen[size_t(i)]) valid = false;
        read[size_t(i)] = i;
    }
    m_order = valid ? read : std::array<int, CMdxRows::ColumnCount>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    LOGFONTW lf{};
    // without a font of its own the list takes the program's
    m_hasFont =
        (IsUnskinnedBuild() ||
         !Ini::ReadString(section, QStringLiteral("MdxStatus") + SkinKey(u"Font"), QString(), file).isEmpty()) &&
        CSettingsStore::ReadFont(section, file, lf, LOGPIXELSY_DEFAULT, QStringLiteral("MdxStatus"));
    if (m_hasFont) m_font = FontFromLogFont(lf);
    // The symbol filter belongs to one window: when perInstance is off it stays empty, which lets
    // every symbol through.
    m_rows.m_symbols.clear();
    if (!perInstance) return;
    if (m_multiSym) {
        LoadSymbolList(section, file);
    } else {
        const QString symbol = Ini::ReadString(section, QStringLiteral("Symbol"), QString(), file).left(255).trimmed();
        if (!symbol.isEmpty()) m_rows.m_symbols.insert(symbol);
    }
}

void CMdxView::LoadSymbolList(const QString& section, const QString& file)
{
    m_rows.m_symbols.clear();
    for (const QString& s : AlertsShared::ReadSymbolList(section, file))
        m_rows.m_symbols.insert(s);
}

void CMdxView::SaveSettings(const QString& section, const QString& file, bool perInstance)
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        WriteIniColor(section, SkinKey(QString::fromLatin1(kMdxColourKeys[i].key)), m_colours[i], file);
    WriteIniInt(section, QStringLiteral("MultiSym"), m_multiSym, file);
    WriteIniInt(section, QStringLiteral("LiveSort"), m_liveSort, file);
    QStringList widths;
    // ShownWidth gives 0 for a hidden column, so the column is hidden again after the next load.
    for (int c = 0; c < CMdxRows::ColumnCount; ++c)
        widths << QString::number(ShownWidth(c));
    Ini::WriteString(section, QStringLiteral("MdxStatusWidths"), widths.join(u' '), file);
    const std::array<int, CMdxRows::ColumnCount> order = ColumnOrder();
    CSettingsStore::WriteIntList(section, QStringLiteral("MdxStatusColumns"), file, order.data(),
                                 CMdxRows::ColumnCount);
    if (m_hasFont)
        CSettingsStore::WriteFont(section, file, LogFontFromFont(m_font), LOGPIXELSY_DEFAULT,
                                  QStringLiteral("MdxStatus"));
    if (perInstance) SaveSymbolList(section, file);
}

void CMdxView::SaveSymbolList(const QString& section, const QString& file) const
{
    AlertsShared::WriteSymbolList(section, file, m_rows.m_symbols);
    Ini::WriteString(section, QStringLiteral("Symbol"), FirstSymbol(), file);
}

void CMdxView::BuildColumns()
{
    // Column 0 is deleted until that fails, so the columns can be built anew without doubling
    // them.
    while (DeleteColumn(0)) {
    }
    static const UINT headings[CMdxRows::ColumnCount] = {IdsMdxColTime, IdsMdxColType, IdsMdxColSym,  IdsMdxColMessage,
                                                         IdsMdxColSide, IdsMdxColQty,  IdsMdxColExch, IdsMdxColClr,
                                                         IdsMdxColRef,  IdsMdxColPair};
    for (int c = 0; c < CMdxRows::ColumnCount; ++c) {
        // Qty, Clr, Ref and Pair are aligned right, the other columns left.
        const bool right = c == 5 || c >= 7;
        InsertColumn(c, LoadResString(headings[c]), right ? LVCFMT_RIGHT : LVCFMT_LEFT, m_widths[size_t(c)]);
    }
    // The filler has index 10, outside ColumnCount, so the loops over the columns never save, hide
    // or copy it. It goes last in the order, where StretchLastColumn lets it take the spare width.
    InsertColumn(CMdxRows::ColumnCount, QString(), LVCFMT_LEFT, 70); // the filler
    std::vector<int> order(m_order.begin(), m_order.end());
    order.push_back(CMdxRows::ColumnCount);
    m_header->SetOrderArray(order);
    for (int c = 0; c < CMdxRows::ColumnCount; ++c)
        m_header->HideItem(c, m_widths[size_t(c)] <= 0);
    m_header->SetOwnerDraw(true);
    m_header->StretchLastColumn();
}

int CMdxView::ShownWidth(int column) const
{
    return m_header->IsItemHidden(column) ? 0 : std::max(0, GetColumnWidth(column));
}

void CMdxView::SetShownWidth(int column, int width)
{
    // Hiding leaves the list's own column width alone and records 0 in m_widths; a positive width
    // shows the column first and then sizes it.
    m_header->HideItem(column, width <= 0);
    if (width > 0) SetColumnWidth(column, width);
    m_widths[size_t(column)] = std::max(0, width);
}

std::array<int, CMdxRows::ColumnCount> CMdxView::ColumnOrder() const
{
    std::array<int, CMdxRows::ColumnCount> out{};
    size_t at = 0;
    // The bounds test drops the filler. If the header does not name all ten columns, the loaded
    // order stands in, so that a partial order is never saved.
    for (int column : m_header->GetOrderArray())
        if (column >= 0 && column < CMdxRows::ColumnCount && at < out.size()) out[at++] = column;
    return at == out.size() ? out : m_order;
}

void CMdxView::ApplyFont()
{
    AlertsShared::ApplyListFont(*this, *m_header, m_hasFont, m_font);
}

void CMdxView::SortByColumn(int column)
{
    // A click on the filler does not sort.
    if (column < 0 || column >= CMdxRows::ColumnCount) return;
    // Compared before m_sortColumn is overwritten: a first click on Qty sorts ascending, a second
    // one descending, and a click on Time then starts ascending again.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    m_header->SetSortColumn(column);
    m_header->SetSortAscending(m_sortAscending);
    AlertsShared::RefillKeepingSelection(*this, ShownRow(), [this, column] {
        // This sorts once even while live sorting is off; with it on, RefreshDisplay repeats the
        // sort by the same column and direction.
        m_rows.SortRows(column, m_sortAscending);
        SetItemCount(int(m_rows.Shown().size()));
    });
    if (!m_rows.Shown().empty()) RedrawItems(0, int(m_rows.Shown().size()) - 1);
    if (CHeaderView* header = m_header->GetHeaderView()) header->viewport()->update();
}

QString CMdxView::BuildCopyText() const
{
    const std::array<int, CMdxRows::ColumnCount> order = ColumnOrder();
    QStringList lines;
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) {
        const CMdxRow* row = RowAt(item);
        QStringList cells;
        // Hidden columns give no cell at all, but a line without a row still gives empty cells, so
        // that each copied line has the same number of tabs.
        for (int column : order)
            if (ShownWidth(column) >= 1) cells << (row ? CMdxRows::ColumnText(*row, column) : QString());
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n"));
}

CSymbolDragList CMdxView::BuildDragList() const
{
    CSymbolDragList list;
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
        if (const CMdxRow* row = RowAt(item); row && !row->m_data.m_Symbol.isEmpty())
            list.m_symbols << row->m_data.m_Symbol;
    return list;
}

bool CMdxView::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers)
{
    if (message == WM_LBUTTONDOWN) {
        m_pressed = true;
        m_pressAt = point;
    } else if (message == WM_LBUTTONUP) {
        // Releasing the button before the pointer has moved far enough leaves a plain click.
        m_pressed = false;
    } else if (message == WM_MOUSEMOVE && m_pressed &&
               (point - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag starts, so one press starts at most one drag. The distance is
        // the sum of both axes: 6 across and 4 down count as 10.
        m_pressed = false;
        const CSymbolDragList list = BuildDragList();
        if (!list.m_symbols.isEmpty() && !list.Encode().isEmpty()) {
            DoDragSymbols(this, list);
            return true;
        }
    }
    // False lets the list handle the message itself, as it must for selecting lines; only a drag
    // that was started returns true.
    return false;
}

void CMdxView::ApplyColours()
{
    SetBkColor(QColorFromRef(m_colours[Back]));
    SetTextBkColor(QColorFromRef(m_colours[Back]));
    SetTextColor(QColorFromRef(m_colours[Text]));
    // The buy and sell colours are picked in OnCustomDraw, so the lines have to be repainted
    // before new ones show.
    if (!m_rows.Shown().empty()) RedrawItems(0, int(m_rows.Shown().size()) - 1);
}

void CMdxView::GetDispInfo(NMLVDISPINFO& info)
{
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    if (const CMdxRow* row = RowAt(info.item.iItem))
        *info.item.pszText = CMdxRows::ColumnText(*row, info.item.iSubItem);
}

LRESULT CMdxView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (LRESULT stage = 0; !AlertsShared::AtCellStage(cd, stage)) return stage;
    const CMdxRow* row = RowAt(int(cd.nmcd.dwItemSpec));
    // Both colours are set for each cell, so the buy or sell colour of one cell cannot carry over
    // to the next.
    cd.clrText = QColorFromRef(m_colours[Text]);
    cd.clrTextBk = QColorFromRef(m_colours[Back]);
    // Only Side (4) and Qty (5) are coloured, and only when the row has a side. A buy volume above
    // 0 makes it a buy; any other value makes it a sell.
    if (row && (cd.iSubItem == 4 || cd.iSubItem == 5) && !row->m_side.isEmpty())
        cd.clrText = QColorFromRef(m_colours[row->m_data.m_BuyVolume > 0 ? Buy : Sell]);
    return CDRF_DODEFAULT;
}
