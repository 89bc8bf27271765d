/*
 * Keeps the news headlines as rows in memory and shows them in a virtual list, which holds no text
 * itself and asks for it row by row. Streamed headlines and replies to requests arrive by separate
 * methods but share one gate, AddRow, which applies the service filter and turns away duplicates.
 * The set of seen headlines and the row vector are changed together, except that trimming leaves
 * the set alone. After a change to the rows, Refresh must run so that the list's item count
 * matches the vector. Colours, widths and column order are loaded before BuildColumns and
 * ApplyColours put them to use.
 */
#include "windows/news/NewsHeadlineView.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/ListColumnOrder.h"
#include "platform/Appearance.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "windows/news/NewsIds.h"
#include "windows/news/NewsStory.h"

using namespace NewsIds;

namespace {
// Serves both the streamed message and the reply item, which carry the same field names. The
// symbol text is built once here, so painting a row only hands out a ready string.
template <class Fields> std::unique_ptr<CNewsRow> RowOf(const Fields& h)
{
    auto row = std::make_unique<CNewsRow>();
    row->m_hot = h.m_Hot;
    row->m_service = h.m_Service;
    row->m_date = h.m_Date;
    row->m_seqNo = h.m_SeqNo;
    row->m_time = h.m_Time;
    row->m_text = h.m_Text;
    row->m_keys = h.m_Key;
    row->m_symbolsText = CNewsRow::BuildSymbolText(h.m_Key);
    return row;
}
} // namespace

CNewsHeadlineView::CNewsHeadlineView(const CNewsSelection& selection)
    : m_sel(selection), m_header(std::make_unique<CJuxHeaderCtrl>())
{
    SetHeaderCtrl(m_header.get());
}

CNewsHeadlineView::~CNewsHeadlineView() = default;

void CNewsHeadlineView::PostFitColumns()
{
    QWidget* widget = GetWidget();
    if (!widget) return;
    // By handle: the list may be gone when the pass comes.
    QTimer::singleShot(0, widget, [hWnd = GetSafeHwnd()] {
        // The cast also covers a handle that no longer maps to a headline list: it gives null and
        // the pass does nothing. m_columnsReady keeps the pass off a half-built set of columns.
        auto* list = dynamic_cast<CNewsHeadlineView*>(CWnd::FromHandle(hWnd));
        if (list && list->m_columnsReady && list->m_header->GetHeaderView()) list->m_header->StretchLastColumn();
    });
}

bool CNewsHeadlineView::Create(CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(QString(),
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                               LVS_SHOWSELALWAYS,
                           QRect(), parent, int(id)))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    return true;
}

bool CNewsHeadlineView::Entitled(int number) const
{
    // Number 127 passes without asking the callback, and with no callback set all numbers pass.
    return number == 127 || !m_entitled || m_entitled(number);
}

bool CNewsHeadlineView::ServiceAllowed(const QString& service) const
{
    return NewsFilters::ServiceAllowed(service, m_sel.filterOn, m_sel.patterns, m_sel.hide);
}

void CNewsHeadlineView::AddHeadline(const CNewsHeadlineMsg& msg)
{
    if (!NewsFilters::SymbolPasses(msg.m_Key, m_sel.multi, m_sel.symbols, m_sel.symbol)) return;
    if (!Entitled(int(msg.m_QuoteEntitlement0)) || msg.m_Text.isEmpty()) return;
    if (AddRow(RowOf(msg), false)) Refresh();
}

void CNewsHeadlineView::AddReply(CNewsHeadlineRplyMsg& reply)
{
    // With a single symbol applied, a reply for another one is dropped whole, such as one that
    // arrives after the user has moved on.
    if (!m_sel.multi && !m_sel.symbol.isEmpty() && reply.m_Key != m_sel.symbol) return;
    for (CNewsHeadlineItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        if (!Entitled(item->m_QuoteEntitlement0)) continue;
        std::unique_ptr<CNewsRow> row = RowOf(*item);
        // A late reply to the list asked before a symbol left the set brings none of its headlines.
        if (m_sel.multi && row && !NewsFilters::SymbolPasses(row->m_keys, true, m_sel.symbols, m_sel.symbol)) continue;
        // Rows are appended untrimmed here. Trimming before the sort below could drop newer
        // headlines and keep older ones, since the cut is made at the end of the vector.
        AddRow(std::move(row), true);
    }
    SortNewestFirst();
    TrimRows();
    Refresh();
    PostFitColumns();
}

bool CNewsHeadlineView::AddRow(std::unique_ptr<CNewsRow> row, bool atEnd)
{
    // The service test must come before the insert into m_seen. A headline refused by the filter
    // would otherwise count as seen and be turned away later, even once its service is allowed.
    if (!row || !ServiceAllowed(row->m_service)) return false;
    if (!m_seen.Insert(row->m_service, row->m_seqNo)) return false;
    if (atEnd) {
        m_rows.push_back(std::move(row));
        return true;
    }
    // A streamed headline goes on top without a sort, whatever its time; the next reply's sort
    // puts it in time order.
    m_rows.insert(m_rows.begin(), std::move(row));
    TrimRows();
    return true;
}

void CNewsHeadlineView::TrimRows()
{
    // Trimmed rows stay in the set, so a trimmed headline does not come back.
    if (m_rows.size() > size_t(RowLimit)) m_rows.resize(size_t(RowLimit));
}

void CNewsHeadlineView::SortNewestFirst()
{
    // Times are compared as text, descending. The stable sort leaves headlines of equal time in
    // the order they had.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a->m_time, b->m_time) > 0; });
}

void CNewsHeadlineView::RemoveSymbolRows(const QString& symbol)
{
    // Runs backwards so that an erase shifts only rows already visited: erasing row 3 of 5 moves
    // row 4 to 3, and the loop goes on with 2.
    for (size_t i = m_rows.size(); i-- > 0;) {
        const CNewsRow& row = *m_rows[i];
        if (!row.m_keys.contains(symbol)) continue;
        // A headline stays if another of its symbols is still in the set: with keys A and B,
        // removing A keeps the row while B is listed. Skipping the symbol itself makes the result
        // the same whether or not the caller has already taken it out of the set.
        const bool kept = std::any_of(row.m_keys.begin(), row.m_keys.end(), [&](const QString& k) {
            return !k.isEmpty() && k != symbol && m_sel.symbols.contains(k);
        });
        if (kept) continue;
        // Unlike a trimmed row, a removed one is forgotten, so it can return if the symbol is
        // added again. This must precede the erase, which destroys the row that the reference
        // points to.
        m_seen.Remove(row.m_service, row.m_seqNo);
        m_rows.erase(m_rows.begin() + qsizetype(i));
    }
    Refresh();
    PostFitColumns();
}

void CNewsHeadlineView::Clear()
{
    m_seen.Clear();
    m_rows.clear();
    Refresh();
    PostFitColumns();
}

// The pointer belongs to m_rows and is good only until that row is trimmed, removed or cleared.
const CNewsRow* CNewsHeadlineView::RowAt(int item) const
{
    return item >= 0 && item < int(m_rows.size()) ? m_rows[size_t(item)].get() : nullptr;
}

const CNewsRow* CNewsHeadlineView::SelectedRow() const
{
    return GetSelectedCount() == 1 ? RowAt(GetNextItem(-1, LVNI_SELECTED)) : nullptr;
}

QString CNewsHeadlineView::ColumnText(const CNewsRow& row, int column)
{
    switch (column) {
    case DateTime: return NewsStory::DateTimeText(row.m_time);
    case Headline: return row.m_text;
    case Syms: return row.m_symbolsText;
    case Srvc: return row.m_service;
    case Seq: return row.m_seqNo;
    default: return {};
    }
}

void CNewsHeadlineView::Refresh()
{
    const CNewsRow* selected = SelectedRow();
    SetItemCount(int(m_rows.size()));
    if (selected) {
        for (int i = 0; i < int(m_rows.size()); ++i)
            if (m_rows[size_t(i)].get() == selected) {
                SetItemState(-1, 0, LVIS_SELECTED);
                SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                break;
            }
    }
    // The same count can hide changed rows: at RowLimit, a new headline pushes out the last one
    // and moves the others down while the count stays put.
    if (!m_rows.empty()) RedrawItems(0, int(m_rows.size()) - 1);
}

void CNewsHeadlineView::LoadSettings(const QString& section, const QString& file)
{
    m_back = ReadBuildColor(section, u"NewsBack", "255 255 255", "24 24 24", file);
    m_text = ReadBuildColor(section, u"NewsText", "0 0 0", "230 230 230", file);
    m_hot = ReadBuildColor(section, u"HotBack", "255 255 128", "96 96 0", file);
    m_order = ListColumnOrder::Read(section, QStringLiteral("NewsColumns"), file, ColumnCount);
    int widths[6] = {-1, -1, -1, -1, -1, -1};
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("NewsWidths"), file, widths, 6);
    static constexpr std::array<int, ColumnCount> defaults{120, 320, 50, 50, 0};
    // A negative width means none was stored and takes the default, while 0 is a valid width. So
    // -1 for the second column gives 320, and 5000 is cut to 4000.
    for (int c = 0; c < ColumnCount; ++c)
        m_widths[size_t(c)] = widths[c] >= 0 ? std::min(widths[c], 4000) : defaults[size_t(c)];
}

void CNewsHeadlineView::SaveSettings(const QString& section, const QString& file)
{
    WriteIniColor(section, SkinKey(u"NewsBack"), m_back, file);
    WriteIniColor(section, SkinKey(u"NewsText"), m_text, file);
    WriteIniColor(section, SkinKey(u"HotBack"), m_hot, file);
    int widths[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c) {
        const int shown = GetColumnWidth(c);
        // A negative answer from the list keeps the width loaded earlier instead of storing a bad
        // one.
        widths[c] = shown >= 0 ? shown : m_widths[size_t(c)];
        m_widths[size_t(c)] = widths[c];
    }
    ListColumnOrder::Write(*this, section, QStringLiteral("NewsColumns"), file, m_order);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("NewsWidths"), file, widths, ColumnCount);
}

void CNewsHeadlineView::BuildColumns()
{
    m_columnsReady = false;
    while (DeleteColumn(0)) {
    }
    static const UINT headings[ColumnCount] = {IdsNewsColDateTime, IdsNewsColHeadline, IdsNewsColSyms, IdsNewsColSrvc,
                                               IdsNewsColSeq};
    // Columns go in by their fixed index, which ColumnText later receives as the subitem. The
    // user's order is applied afterwards and changes only the display.
    for (int c = 0; c < ColumnCount; ++c)
        InsertColumn(c, LoadResString(headings[c]), LVCFMT_LEFT, m_widths[size_t(c)]);
    InsertColumn(ColumnCount, QString(), LVCFMT_LEFT, 70); // the filler
    ListColumnOrder::Apply(*this, m_order);
    m_columnsReady = true;
    m_header->StretchLastColumn();
    m_header->SetOwnerDraw(true);
}

void CNewsHeadlineView::ApplyColours()
{
    SetBkColor(QColorFromRef(m_back));
    SetTextBkColor(QColorFromRef(m_back));
    SetTextColor(QColorFromRef(m_text));
    if (!m_rows.empty()) RedrawItems(0, int(m_rows.size()) - 1);
}

void CNewsHeadlineView::GetDispInfo(NMLVDISPINFO& info)
{
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    // An index past the rows leaves the text untouched.
    if (const CNewsRow* row = RowAt(info.item.iItem)) *info.item.pszText = ColumnText(*row, info.item.iSubItem);
}

LRESULT CNewsHeadlineView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    // Asks for a call per row; the rows in turn ask for the post-paint call that draws the strip.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
        // The strip of the back colour down the row's left edge.
        if (cd.nmcd.hdc)
            cd.nmcd.hdc->fillRect(QRect(cd.nmcd.rc.left(), cd.nmcd.rc.top(), 4, cd.nmcd.rc.height()),
                                  QColorFromRef(m_back));
        return CDRF_DODEFAULT;
    }
    if (cd.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const CNewsRow* row = RowAt(int(cd.nmcd.dwItemSpec));
    // A selected row keeps the list's selection colours, even when hot, but still gets its strip.
    if (!row || (cd.nmcd.uItemState & CDIS_SELECTED)) return CDRF_NOTIFYPOSTPAINT;
    cd.clrText = QColorFromRef(m_text);
    cd.clrTextBk = QColorFromRef(row->m_hot ? m_hot : m_back);
    return CDRF_NOTIFYPOSTPAINT;
}
