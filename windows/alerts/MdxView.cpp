#include "windows/alerts/MdxView.h"

#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "windows/alerts/MdxIds.h"

using namespace MdxIds;

namespace {
struct CMdxColourKey {
    const char* key;
    const char* def;
};
const CMdxColourKey kMdxColourKeys[] = {{"SkinMdxStatusBack", "24 24 24"},
                                        {"SkinMdxStatusText", "230 230 230"},
                                        {"SkinMdxStatusBuy", "88 184 254"},
                                        {"SkinMdxStatusSell", "255 72 72"},
                                        {"SkinHotBack", "96 96 0"}};

COLORREF MdxColourOf(const char* text)
{
    const QStringList p = QString::fromLatin1(text).split(u' ');
    return RGB(p.value(0).toInt(), p.value(1).toInt(), p.value(2).toInt());
}
} // namespace

CMdxView::CMdxView()
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = MdxColourOf(kMdxColourKeys[i].def);
}

bool CMdxView::Create(CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(QString(),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, QRect(),
                           parent, id))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    return true;
}

const CMdxRow* CMdxView::RowAt(int item) const
{
    const auto& shown = m_rows.Shown();
    return item >= 0 && item < int(shown.size()) ? shown[size_t(item)] : nullptr;
}

QString CMdxView::FirstSymbol() const
{
    QStringList keys(m_rows.m_symbols.begin(), m_rows.m_symbols.end());
    keys.sort();
    return keys.value(0);
}

void CMdxView::RefreshDisplay()
{
    if (m_liveSort && m_sortColumn >= 0)
        m_rows.SortRows(m_sortColumn, m_sortAscending);
    else
        m_rows.MapRowsToItems();
    SetItemCount(int(m_rows.Shown().size()));
    if (!m_rows.Shown().empty()) RedrawItems(0, int(m_rows.Shown().size()) - 1);
}

void CMdxView::LoadSettings(const QString& section, const QString& file, bool perInstance)
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = ReadIniColor(section, QString::fromLatin1(kMdxColourKeys[i].key),
                                    QString::fromLatin1(kMdxColourKeys[i].def), file);
    m_multiSym = ReadIniBool(section, QStringLiteral("MultiSym"), 0, file);
    m_liveSort = ReadIniBool(section, QStringLiteral("LiveSort"), 0, file);
    const QStringList widths = Ini::ReadString(section, QStringLiteral("MdxStatusWidths"), QString(), file)
                                   .left(200)
                                   .simplified()
                                   .split(u' ', Qt::SkipEmptyParts);
    for (int c = 0; c < CMdxRows::ColumnCount && c < widths.size(); ++c)
        m_widths[size_t(c)] = std::clamp(widths[c].toInt(), 0, 4000);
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
    // Every symbol ends with ","; text after the last comma, and all after an empty entry, are not taken.
    QString list = Ini::ReadString(section, QStringLiteral("SymbolList"), QString(), file).left(4096);
    for (qsizetype comma = list.indexOf(u','); comma > 0; comma = list.indexOf(u',')) {
        m_rows.m_symbols.insert(list.left(comma));
        list = list.mid(comma + 1);
    }
}

void CMdxView::SaveSettings(const QString& section, const QString& file, bool perInstance)
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        WriteIniColor(section, QString::fromLatin1(kMdxColourKeys[i].key), m_colours[i], file);
    WriteIniInt(section, QStringLiteral("MultiSym"), m_multiSym, file);
    WriteIniInt(section, QStringLiteral("LiveSort"), m_liveSort, file);
    QStringList widths;
    for (int c = 0; c < CMdxRows::ColumnCount; ++c)
        widths << QString::number(std::max(0, GetColumnWidth(c)));
    Ini::WriteString(section, QStringLiteral("MdxStatusWidths"), widths.join(u' '), file);
    if (!perInstance) return;
    QStringList keys(m_rows.m_symbols.begin(), m_rows.m_symbols.end());
    keys.sort();
    QString list;
    for (const QString& s : keys)
        list += s + u',';
    Ini::WriteString(section, QStringLiteral("SymbolList"), list, file);
    Ini::WriteString(section, QStringLiteral("Symbol"), FirstSymbol(), file);
}

void CMdxView::BuildColumns()
{
    while (DeleteColumn(0)) {
    }
    static const UINT headings[CMdxRows::ColumnCount] = {IdsMdxColTime, IdsMdxColType, IdsMdxColSym,  IdsMdxColMessage,
                                                         IdsMdxColSide, IdsMdxColQty,  IdsMdxColExch, IdsMdxColClr,
                                                         IdsMdxColRef,  IdsMdxColPair};
    for (int c = 0; c < CMdxRows::ColumnCount; ++c) {
        const bool right = c == 5 || c >= 7;
        InsertColumn(c, LoadResString(headings[c]), right ? LVCFMT_RIGHT : LVCFMT_LEFT, m_widths[size_t(c)]);
    }
}

void CMdxView::ApplyColours()
{
    SetBkColor(QColorFromRef(m_colours[Back]));
    SetTextBkColor(QColorFromRef(m_colours[Back]));
    SetTextColor(QColorFromRef(m_colours[Text]));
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
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    if (cd.nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return CDRF_DODEFAULT;
    const CMdxRow* row = RowAt(int(cd.nmcd.dwItemSpec));
    cd.clrText = QColorFromRef(m_colours[Text]);
    cd.clrTextBk = QColorFromRef(m_colours[Back]);
    if (row && (cd.iSubItem == 4 || cd.iSubItem == 5) && !row->m_side.isEmpty())
        cd.clrText = QColorFromRef(m_colours[row->m_data.m_BuyVolume > 0 ? Buy : Sell]);
    return CDRF_DODEFAULT;
}
