#include "windows/news/FunDataView.h"

#include "controls/ListColumnOrder.h"

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"
#include "windows/news/FunDataIds.h"

using namespace FunDataIds;

namespace {
struct CColourKey {
    const char* key;
    const char* def;
};
// The keys as the unskinned build names them (the standard build puts "Skin" before each) with the standard
// build's defaults, which the settings dialog offers in both builds.
const CColourKey kColourKeys[CFunDataView::ColourCount] = {
    {"BackColor", "24 24 24"},     {"TextColor", "180 180 180"},  {"ValueTextColor", "230 230 230"},
    {"PosTextColor", "64 255 64"}, {"NegTextColor", "255 72 72"}, {"GridColor", "45 45 45"},
};
// The unskinned build's defaults of a window with nothing stored.
const char* const kUnskinnedDefaults[CFunDataView::ColourCount] = {"0 0 0",   "200 200 200", "255 255 255",
                                                                   "0 255 0", "255 0 0",     "48 48 48"};

const char* BuildDefault(int i)
{
    return IsUnskinnedBuild() ? kUnskinnedDefaults[i] : kColourKeys[i].def;
}

std::array<COLORREF, CFunDataView::ColourCount> BuildDefaults()
{
    std::array<COLORREF, CFunDataView::ColourCount> colours{};
    for (int i = 0; i < CFunDataView::ColourCount; ++i)
        colours[size_t(i)] = ParseIniColor(QString::fromLatin1(BuildDefault(i)));
    return colours;
}
} // namespace

CFunDataView::CFunDataView() : m_colours(BuildDefaults()) {}

std::array<COLORREF, CFunDataView::ColourCount> CFunDataView::DefaultColours()
{
    std::array<COLORREF, ColourCount> colours{};
    for (int i = 0; i < ColourCount; ++i)
        colours[size_t(i)] = ParseIniColor(QString::fromLatin1(kColourKeys[i].def));
    return colours;
}

bool CFunDataView::Create(CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL,
                           QRect(), parent, int(id)))
        return false;
    SetItemCount(FunData::Rows);
    return true;
}

void CFunDataView::BuildColumns()
{
    while (DeleteColumn(0)) {
    }
    const QString field = LoadResString(IdsFdField), value = LoadResString(IdsFdValue);
    const QString headings[ColumnCount] = {QString(), field, value, field, value};
    for (int c = 0; c < ColumnCount; ++c)
        InsertColumn(c, headings[c], c == 2 || c == 4 ? LVCFMT_RIGHT : LVCFMT_LEFT, m_widths[size_t(c)]);
    InsertColumn(ColumnCount, QString(), LVCFMT_LEFT, 70);
    ListColumnOrder::Apply(*this, m_order);
    if (CHeaderCtrl* header = GetHeaderCtrl())
        if (QWidget* w = header->GetHeaderView()) w->setVisible(m_showHeader);
    if (m_hasFont) SetFont(m_font);
}

void CFunDataView::ApplyColours()
{
    SetBkColor(QColorFromRef(m_colours[Back]));
    SetTextBkColor(QColorFromRef(m_colours[Back]));
    SetTextColor(QColorFromRef(m_colours[ValueText]));
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_gridLines ? LVS_EX_GRIDLINES : 0));
    RedrawItems(0, FunData::Rows - 1);
}

void CFunDataView::Show(const CQuoteInfo* quote, const FunData::COptions& options)
{
    m_change = 0;
    m_texts = FunData::Fill(quote, options, &m_change);
    RedrawItems(0, FunData::Rows - 1);
}

QString CFunDataView::CellText(int row, int column) const
{
    if (row < 0 || row >= FunData::Rows) return {};
    switch (column) {
    case 1: return FunData::LeftName(row);
    case 2: return m_texts[size_t(row)][0];
    case 3: return FunData::RightName(row);
    case 4: return m_texts[size_t(row)][1];
    default: return {};
    }
}

void CFunDataView::GetDispInfo(NMLVDISPINFO& info)
{
    if ((info.item.mask & LVIF_TEXT) && info.item.pszText)
        *info.item.pszText = CellText(info.item.iItem, info.item.iSubItem);
}

LRESULT CFunDataView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    if (cd.nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return CDRF_DODEFAULT;
    const int row = int(cd.nmcd.dwItemSpec);
    Colour text = cd.iSubItem == 1 || cd.iSubItem == 3 ? FieldText : ValueText;
    if (row == 1 && cd.iSubItem == 4) text = m_change < 0 ? NegText : PosText;
    cd.clrText = QColorFromRef(m_colours[text]);
    cd.clrTextBk = QColorFromRef(m_colours[Back]);
    return CDRF_DODEFAULT;
}

void CFunDataView::LoadSettings(const QString& section, const QString& file)
{
    for (int i = 0; i < ColourCount; ++i)
        m_colours[size_t(i)] = ReadIniColor(section, SkinKey(QString::fromLatin1(kColourKeys[i].key)),
                                            QString::fromLatin1(BuildDefault(i)), file);
    m_gridLines = ReadIniBool(section, SkinKey(u"GridLines"), 1, file);
    m_showHeader = ReadIniBool(section, QStringLiteral("ShowHeader"), 1, file);
    int widths[ColumnCount] = {-1, -1, -1, -1, -1};
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("Widths"), file, widths, ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        if (widths[c] >= 0) m_widths[size_t(c)] = std::min(widths[c], 4000);
    m_order = ListColumnOrder::Read(section, QStringLiteral("Columns"), file, ColumnCount);
    LOGFONTW lf;
    if (CSettingsStore::ReadFont(section, file, lf, LOGPIXELSY_DEFAULT)) {
        m_font = FontFromLogFont(lf);
        m_hasFont = true;
    }
}

void CFunDataView::SaveSettings(const QString& section, const QString& file)
{
    for (int i = 0; i < ColourCount; ++i)
        WriteIniColor(section, SkinKey(QString::fromLatin1(kColourKeys[i].key)), m_colours[size_t(i)], file);
    WriteIniInt(section, SkinKey(u"GridLines"), m_gridLines, file);
    WriteIniInt(section, QStringLiteral("ShowHeader"), m_showHeader, file);
    int widths[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c) {
        widths[c] = GetColumnWidth(c) >= 0 ? GetColumnWidth(c) : m_widths[size_t(c)];
        m_widths[size_t(c)] = widths[c];
    }
    ListColumnOrder::Write(*this, section, QStringLiteral("Columns"), file, m_order);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("Widths"), file, widths, ColumnCount);
    if (m_hasFont) CSettingsStore::WriteFont(section, file, LogFontFromFont(m_font), LOGPIXELSY_DEFAULT);
}
