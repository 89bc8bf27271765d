/*
 * Draws the scanner's rows in a list control that stores none of them. RefreshDisplay gives the
 * control a row count, and the control asks back for texts through GetDispInfo and for colours
 * through OnCustomDraw, both of which find the row with RowAt. LoadSettings fills members only;
 * BuildColumns, ApplyColours and ApplyFont carry them to the control and must run after it. Column
 * ids stay 0 to 3 while the user may drag the columns about, so saving, copying and the settings
 * dialog go through ShownOrder.
 */
#include "windows/news/ScannerView.h"

#include <QAbstractScrollArea>
#include <algorithm>
#include <vector>

#include "app/frames/JuxColumn.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"
#include "windows/news/ScannerIds.h"

using namespace ScannerIds;

namespace {
struct CColourKey {
    const char* key;
    const char* def;
};
// The colour keys as the unskinned build names them (the standard build puts "Skin" before each), with
// the standard build's defaults and the unskinned build's.
struct CBuildColourKey {
    const char* key;
    const char* def;
    const char* unskinnedDef;
};
// The rows stand in the order of m_colours, which the loops below rely on. Moving one would load
// and save a colour under another's key.
const CBuildColourKey kColourKeys[] = {
    {"BackColor", "92 92 92", "192 192 192"},    {"TextColor", "0 0 0", "0 0 0"},
    {"GridLineColor", "45 45 45", "64 64 64"},   {"52HighColor", "89 193 116", "89 193 116"},
    {"HighColor", "160 220 175", "160 220 175"}, {"52LowColor", "233 112 112", "233 112 112"},
    {"LowColor", "243 180 180", "243 180 180"},  {"LastSzColor", "241 236 180", "241 236 180"},
};
// The filter keys by condition code 1 to 5, with their defaults.
const CColourKey kFilterKeys[] = {{"52High", "1"}, {"High", "1"}, {"52Low", "1"}, {"Low", "1"}, {"LastSz", "0"}};

QString Key(const char* key)
{
    return QString::fromLatin1(key);
}

COLORREF ColourOf(const char* text)
{
    // "92 92 92" gives three parts of 92; a missing or unreadable part counts as 0.
    const QStringList p = Key(text).split(u' ');
    return RGB(p.value(0).toInt(), p.value(1).toInt(), p.value(2).toInt());
}

const char* DefaultOf(const CBuildColourKey& key)
{
    return IsUnskinnedBuild() ? key.unskinnedDef : key.def;
}
} // namespace

CScannerView::CScannerView()
{
    SetHeaderCtrl(&m_header);
    // Gives every colour a value from the start, so the view can be drawn before any settings are
    // loaded.
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = ColourOf(DefaultOf(kColourKeys[i]));
}

bool CScannerView::Create(CWnd* parent, UINT id)
{
    // With LVS_OWNERDATA the control knows just the number of items, so the count must be kept in
    // step with the shown rows. Single selection means the frame's Enter key has at most one row
    // to act on.
    if (!CListCtrl::Create(QString(),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                               LVS_SHOWSELALWAYS,
                           QRect(), parent, id))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_gridLines ? LVS_EX_GRIDLINES : 0));
    return true;
}

// The pointer leads into the hit list, so use it at once and do not keep it across a refresh or a
// clear.
const CScannerRow* CScannerView::RowAt(int item) const
{
    const auto& shown = m_hits.Shown();
    return item >= 0 && item < int(shown.size()) ? shown[size_t(item)] : nullptr;
}

void CScannerView::RefreshDisplay()
{
    m_hits.Refresh();
    SetItemCount(int(m_hits.Shown().size()));
    // With all slots full the count stays at 150 while the rows move down, so the items must be
    // redrawn explicitly. The last index is inclusive, hence the test for an empty list.
    if (!m_hits.Shown().empty()) RedrawItems(0, int(m_hits.Shown().size()) - 1);
}

void CScannerView::LoadSettings(const QString& section, const QString& file, bool perInstance)
{
    // Cleared for a template section too, so no symbols from an earlier load remain.
    m_hits.m_symbols.clear();
    if (perInstance) {
        // Every symbol ends with ","; a last one without it, and all after an empty one, are not taken.
        QString list = Ini::ReadString(section, QStringLiteral("SymbolList"), QString(), file).left(4096);
        // "A,B,,C," gives A and B, as the next comma then stands at position 0; "A,B" gives A
        // alone. The same rule drops a symbol cut in two by the limit of 4096 characters.
        for (qsizetype comma = list.indexOf(u','); comma > 0; comma = list.indexOf(u',')) {
            m_hits.m_symbols.insert(list.left(comma));
            list = list.mid(comma + 1);
        }
    }
    m_showHeader = ReadIniBool(section, QStringLiteral("ShowHeader"), 1, file);
    m_showScroll = ReadIniBool(section, QStringLiteral("ShowScroll"), 0, file);
    m_colorText = ReadIniBool(section, QStringLiteral("ColorText"), 0, file);
    for (int code = 1; code <= 5; ++code)
        m_hits.m_filters[size_t(code)] =
            ReadIniBool(section, Key(kFilterKeys[code - 1].key), Key(kFilterKeys[code - 1].def).toInt(), file);
    m_hits.m_multiSym = ReadIniBool(section, QStringLiteral("MultiSym"), 0, file);
    // Not checked against the known actions; the settings dialog shows no selection for a value
    // out of range.
    m_doubleClkAct = Ini::ReadInt(section, QStringLiteral("DoubleClkAct"), 0, file);
    // SkinKey and DefaultOf both depend on the build, so key and default belong to the same one.
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = ReadIniColor(section, SkinKey(Key(kColourKeys[i].key)), Key(DefaultOf(kColourKeys[i])), file);
    m_gridLines = ReadIniBool(section, SkinKey(u"GridLines"), 1, file);
    LOGFONTW font{};
    m_hasFont = CSettingsStore::ReadFont(section, file, font, LOGPIXELSY_DEFAULT);
    if (m_hasFont) m_font = FontFromLogFont(font);
    // The default columns, then "Columns" (the ids as shown) and "ColWidths" (their widths in that order).
    std::array<CJuxColumn, ColumnCount> columns;
    // Starts from the ids in their natural order with the present widths.
    for (int c = 0; c < ColumnCount; ++c)
        columns[size_t(c)].Set(c, m_widths[size_t(c)]);
    CSettingsStore::ReadColumnOrder(section, QStringLiteral("Columns"), QString(), file, columns.data(), ColumnCount);
    // Widths are stored by position, so the order has to be read before them.
    CSettingsStore::ReadColumnWidths(section, QStringLiteral("ColWidths"), file, columns.data(), ColumnCount);
    // Set before the check below, so that a bad list leaves the natural order and the present
    // widths.
    m_order = {0, 1, 2, 3};
    std::array<bool, ColumnCount> seen{};
    for (const CJuxColumn& c : columns) {
        // The ids must be 0 to 3, each once: 1, 0, 2, 3 passes, while 0, 1, 1, 3 stops at the
        // second 1. This leaves the whole method, so any further setting must be read above this
        // loop.
        if (c.m_nId < 0 || c.m_nId >= ColumnCount || seen[size_t(c.m_nId)]) return; // not an order of the columns
        seen[size_t(c.m_nId)] = true;
    }
    for (int k = 0; k < ColumnCount; ++k) {
        // m_order is indexed by position and m_widths by id. If column 1 stands first with a width
        // of 60, m_order[0] is 1 and m_widths[1] is 60.
        m_order[size_t(k)] = columns[size_t(k)].m_nId;
        m_widths[size_t(columns[size_t(k)].m_nId)] = std::clamp(columns[size_t(k)].m_nWidth, 0, 2000);
    }
}

void CScannerView::SaveSettings(const QString& section, const QString& file, bool perInstance)
{
    Ini::Batch batch(file);
    WriteIniInt(section, QStringLiteral("ShowHeader"), m_showHeader, file);
    WriteIniInt(section, QStringLiteral("ShowScroll"), m_showScroll, file);
    WriteIniInt(section, QStringLiteral("ColorText"), m_colorText, file);
    for (int code = 1; code <= 5; ++code)
        WriteIniInt(section, Key(kFilterKeys[code - 1].key), m_hits.m_filters[size_t(code)], file);
    WriteIniInt(section, QStringLiteral("MultiSym"), m_hits.m_multiSym, file);
    WriteIniInt(section, QStringLiteral("DoubleClkAct"), m_doubleClkAct, file);
    for (size_t i = 0; i < m_colours.size(); ++i)
        WriteIniColor(section, SkinKey(Key(kColourKeys[i].key)), m_colours[i], file);
    WriteIniInt(section, SkinKey(u"GridLines"), m_gridLines, file);
    // A window on the default font writes no font.
    if (m_hasFont) CSettingsStore::WriteFont(section, file, LogFontFromFont(m_font), LOGPIXELSY_DEFAULT);
    if (perInstance) {
        QString list;
        // The comma after the last symbol is needed, since LoadSettings ignores a symbol without
        // one. A set has no fixed order, so the list may be written differently each time.
        for (const QString& s : m_hits.m_symbols)
            list += s + u',';
        Ini::WriteString(section, QStringLiteral("SymbolList"), list, file);
    }
    // The columns as shown, each with its width.
    const std::vector<int> order = ShownOrder();
    std::array<CJuxColumn, ColumnCount> columns;
    for (int k = 0; k < ColumnCount; ++k) {
        // Taken from the control, not from m_widths, which does not follow a column the user has
        // dragged wider. A negative answer is stored as 0.
        const int width = GetColumnWidth(order[size_t(k)]);
        columns[size_t(k)].Set(order[size_t(k)], width >= 0 ? width : 0);
    }
    CSettingsStore::WriteColumnOrder(section, QStringLiteral("Columns"), file, columns.data(), ColumnCount);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("ColWidths"), file, columns.data(), ColumnCount, true);
}

QString CScannerView::ColumnHeading(int column)
{
    // Indexed by column id, in step with CScannerHits::ColumnText.
    static const UINT headings[ColumnCount] = {IdsScColTime, IdsScColSym, IdsScColValue, IdsScColTrigger};
    return column >= 0 && column < ColumnCount ? LoadResString(headings[column]) : QString();
}

void CScannerView::ApplyFont()
{
    QWidget* list = GetWidget();
    if (!list) return;
    // QFont() is the application's default, so a window without its own font goes back to that.
    list->setFont(m_hasFont ? m_font : QFont());
    if (CHeaderCtrl* header = GetHeaderCtrl())
        if (QWidget* w = header->GetHeaderView()) {
            // The standard build's headings are bold in its palette's colours; the unskinned build's are
            // white on black at the window font's own weight.
            QFont headingFont = list->font();
            if (!IsUnskinnedBuild()) headingFont.setBold(true);
            w->setFont(headingFont);
            if (IsUnskinnedBuild())
                w->setStyleSheet(QStringLiteral("QHeaderView::section { background: #000000; color: #ffffff; }"));
        }
}

void CScannerView::BuildColumns()
{
    // Removes the first column until none is left, so the method can be run again after a reload.
    while (DeleteColumn(0)) {
    }
    static const int formats[ColumnCount] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT};
    // Inserted in id order, which makes the sub-item number equal to the column id; GetDispInfo
    // depends on that. The order on the screen is set afterwards through the header.
    for (int c = 0; c < ColumnCount; ++c)
        InsertColumn(c, ColumnHeading(c), formats[c], m_widths[size_t(c)]);
    if (CHeaderCtrl* header = GetHeaderCtrl()) {
        header->SetOrderArray(std::vector<int>(m_order.begin(), m_order.end()));
        if (QWidget* w = header->GetHeaderView()) w->setVisible(m_showHeader);
    }
}

void CScannerView::ApplyColours()
{
    SetBkColor(QColorFromRef(m_colours[Back]));
    SetTextBkColor(QColorFromRef(m_colours[Back]));
    SetTextColor(QColorFromRef(m_colours[Text]));
    // Repeats the styles given in Create, because m_gridLines may have changed since then.
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_gridLines ? LVS_EX_GRIDLINES : 0));
    ApplyScrollBars();
    // The headings on the theme's window colour in its window text (the unskinned build's are its own).
    if (CHeaderCtrl* header = GetHeaderCtrl(); header && header->GetHeaderView() && !IsUnskinnedBuild()) {
        QWidget* w = header->GetHeaderView();
        QPalette palette = w->palette();
        for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Window})
            palette.setColor(role, QColorFromRef(GetDarkThemeColor(5)));
        for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
            palette.setColor(role, QColorFromRef(GetDarkThemeColor(8)));
        w->setPalette(palette);
    }
    // Repaints the rows already bound; it does not apply the filters, which is RefreshDisplay's
    // work.
    if (!m_hits.Shown().empty()) RedrawItems(0, int(m_hits.Shown().size()) - 1);
}

void CScannerView::ApplyScrollBars()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
    if (!area) return;
    const Qt::ScrollBarPolicy policy = m_showScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    area->setHorizontalScrollBarPolicy(policy);
    area->setVerticalScrollBarPolicy(policy);
}

// The header's order counts when it names all the columns, as it does once BuildColumns has run.
// Otherwise the loaded order stands in, so callers can always index ColumnCount entries.
std::vector<int> CScannerView::ShownOrder() const
{
    std::vector<int> order(m_order.begin(), m_order.end());
    if (CHeaderCtrl* header = GetHeaderCtrl())
        if (std::vector<int> shown = header->GetOrderArray(); int(shown.size()) == ColumnCount) order = shown;
    return order;
}

QString CScannerView::BuildCopyText() const
{
    // The columns left to right; the first column's text has no tab before it. Every line ends
    // with a line break but one in the last of the slots.
    const std::vector<int> order = ShownOrder();
    QString text;
    const auto& shown = m_hits.Shown();
    for (size_t r = 0; r < shown.size(); ++r) {
        QString line;
        for (size_t k = 0; k < order.size(); ++k) {
            const QString cell = CScannerHits::ColumnText(*shown[r], order[k]);
            // Hidden columns and empty cells add neither text nor a tab.
            if (GetColumnWidth(order[k]) <= 0 || cell.isEmpty()) continue;
            line += k == 0 ? cell : u'\t' + cell;
        }
        // A row with nothing to show leaves no blank line.
        if (line.isEmpty()) continue;
        text += line;
        // r counts from 0, so the row without a line break is number 149, present only when the
        // display is full.
        if (int(r) != CScannerHits::Slots - 1) text += QStringLiteral("\r\n");
    }
    return text;
}

void CScannerView::GetDispInfo(NMLVDISPINFO& info)
{
    // Requests for anything but text are left unanswered, and an item past the shown rows leaves
    // the text untouched.
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    if (const CScannerRow* row = RowAt(info.item.iItem))
        *info.item.pszText = CScannerHits::ColumnText(*row, info.item.iSubItem);
}

LRESULT CScannerView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    // This answer asks for a notice per item; without it the item stage below would not be reached
    // and no row would get its colour.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const CScannerRow* row = RowAt(int(cd.nmcd.dwItemSpec));
    // A selected row keeps the control's own colours, so the selection stays visible over the
    // condition colour.
    if (!row || row->m_code < 1 || row->m_code > 5 || (cd.nmcd.uItemState & CDIS_SELECTED)) return CDRF_DODEFAULT;
    // Codes start at 1 and their colours at FirstCondition: code 3, the 52-week low, takes the
    // third condition colour.
    const QColor condition = QColorFromRef(m_colours[size_t(FirstCondition + row->m_code - 1)]);
    // The condition colours either the text on the plain background or the background behind the
    // plain text, never both.
    cd.clrText = m_colorText ? condition : QColorFromRef(m_colours[Text]);
    cd.clrTextBk = m_colorText ? QColorFromRef(m_colours[Back]) : condition;
    return CDRF_DODEFAULT;
}
