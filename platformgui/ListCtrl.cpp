#include "platformgui/ListCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <cmath>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "platformgui/HeaderCtrl.h"
#include "platformgui/WndHost.h"

// The widget of a virtual list: a scroll area whose viewport the list paints. Rows scroll by
// whole rows, columns by pixels; the header and the totals bar sit in the viewport's margins.
class CReportView : public CScrollHost<QAbstractScrollArea> {
public:
    explicit CReportView(CListCtrl* list, QWidget* parent) : CScrollHost<QAbstractScrollArea>(list, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        m_totals = new CTotals(this);
        m_totals->hide();
    }
    CListCtrl* List() const { return static_cast<CListCtrl*>(m_pWnd); }
    QWidget* Totals() const { return m_totals; }
    void SetMargins(int left, int top, int right, int bottom) { setViewportMargins(left, top, right, bottom); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!List()) return;
        QPainter p(viewport());
        List()->PaintRows(p, e->rect());
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        if (List()) List()->LayoutView();
    }
    void scrollContentsBy(int, int) override
    {
        if (!List()) return;
        List()->ScrollToColumns();
        viewport()->update();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (List() && e->button() == Qt::LeftButton)
            List()->OnViewMouse(e->position().toPoint(), e->modifiers(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (List() && e->button() == Qt::LeftButton) List()->OnViewMouse(e->position().toPoint(), e->modifiers(), true);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (List() && List()->OnViewKey(e->key(), e->modifiers())) return;
        QAbstractScrollArea::keyPressEvent(e);
    }

private:
    class CTotals : public QWidget {
    public:
        explicit CTotals(CReportView* view) : QWidget(view), m_view(view) {}

    protected:
        void paintEvent(QPaintEvent*) override
        {
            if (!m_view->List()) return;
            QPainter p(this);
            m_view->List()->PaintTotals(p);
        }

    private:
        CReportView* m_view;
    };
    CTotals* m_totals = nullptr;
};

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

QWidget* CListCtrl::CreateWidget(QWidget* parent)
{
    if (IsVirtual()) {
        auto* view = new CReportView(this, parent);
        view->setFrameShape((m_style & WS_BORDER) || (m_exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                    : QFrame::NoFrame);
        view->verticalScrollBar()->setSingleStep(1);
        m_rowHeight = view->fontMetrics().height() + 4;
        return view;
    }
    auto* tree = new CScrollHost<QTreeWidget>(this, parent);
    const HWND self = GetSafeHwnd();
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setItemsExpandable(false);
    tree->setColumnCount(0);
    tree->setHeaderHidden(m_style & LVS_NOCOLUMNHEADER);
    tree->header()->setSectionsClickable(!(m_style & LVS_NOSORTHEADER));
    tree->header()->setStretchLastSection(false);
    tree->setSelectionMode((m_style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setFrameShape((m_style & WS_BORDER) || (m_exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                : QFrame::NoFrame);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [self](QTreeWidgetItem* now, QTreeWidgetItem*) {
        auto* l = dynamic_cast<CListCtrl*>(CWnd::FromHandle(self));
        if (l && l->GetTreeWidget())
            l->SendNotify(LVN_ITEMCHANGED, now ? l->GetTreeWidget()->indexOfTopLevelItem(now) : -1);
    });
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [self](QTreeWidgetItem* item, int) {
        auto* l = dynamic_cast<CListCtrl*>(CWnd::FromHandle(self));
        if (l && l->GetTreeWidget()) l->SendNotify(NM_CLICK, l->GetTreeWidget()->indexOfTopLevelItem(item));
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [self](QTreeWidgetItem* item, int) {
        auto* l = dynamic_cast<CListCtrl*>(CWnd::FromHandle(self));
        if (l && l->GetTreeWidget()) l->SendNotify(NM_DBLCLK, l->GetTreeWidget()->indexOfTopLevelItem(item));
    });
    return tree;
}

QTreeWidget* CListCtrl::GetTreeWidget() const
{
    return qobject_cast<QTreeWidget*>(m_pWidget);
}

CReportView* CListCtrl::GetReportView() const
{
    return dynamic_cast<CReportView*>(m_pWidget);
}

void CListCtrl::OnWidgetCreated(const QString& text)
{
    CWnd::OnWidgetCreated(text);
    CReportView* view = GetReportView();
    if (!view) return;
    if (!m_pHeader) {
        m_ownHeader = std::make_unique<CHeaderCtrl>();
        m_pHeader = m_ownHeader.get();
    }
    const quint32 visible = (m_style & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE;
    m_pHeader->Create({}, WS_CHILD | visible, {}, this, 0);
    if (CHeaderView* h = m_pHeader->GetHeaderView()) {
        h->setFocusPolicy(Qt::NoFocus);
        h->setSectionsClickable(!(m_style & LVS_NOSORTHEADER));
        const auto relayout = [view] {
            if (view->List()) view->List()->LayoutView();
            view->viewport()->update();
            view->Totals()->update();
        };
        QObject::connect(h, &QHeaderView::sectionResized, view, relayout);
        QObject::connect(h, &QHeaderView::sectionMoved, view, relayout);
        QObject::connect(h, &QHeaderView::sectionCountChanged, view, relayout);
        QObject::connect(h, &QHeaderView::geometriesChanged, view, relayout);
    }
    LayoutView();
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The header's reports go on to the window around the list.
    if ((message == WM_COLUMNFIT || message == WM_COLUMNORDER) && !IsTopLevel()) {
        if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

bool CListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (nm && parent && m_pHeader && nm->hwndFrom == m_pHeader->GetSafeHwnd()) {
        const LRESULT r = parent->SendMessage(WM_NOTIFY, wParam, lParam);
        if (pResult) *pResult = r;
        return true;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CListCtrl::LayoutView()
{
    CReportView* view = GetReportView();
    CHeaderView* h = m_pHeader ? m_pHeader->GetHeaderView() : nullptr;
    if (!view || !h) return;
    const int headerH = h->isVisibleTo(view) ? m_pHeader->GetLayoutHeight() : 0;
    const int totalsH = m_totalsShown ? m_rowHeight + 1 : 0;
    view->SetMargins(0, headerH + (m_totalsTop ? totalsH : 0), 0, m_totalsTop ? 0 : totalsH);
    const QRect vp = view->viewport()->geometry();
    h->setGeometry(vp.left(), vp.top() - headerH - (m_totalsTop ? totalsH : 0), vp.width(), headerH);
    view->Totals()->setVisible(m_totalsShown);
    view->Totals()->setGeometry(vp.left(), m_totalsTop ? vp.top() - totalsH : vp.bottom() + 1, vp.width(), totalsH);
    const int perPage = qMax(1, vp.height() / qMax(1, m_rowHeight));
    view->verticalScrollBar()->setRange(0, qMax(0, m_itemCount - perPage));
    view->verticalScrollBar()->setPageStep(perPage);
    view->horizontalScrollBar()->setRange(0, qMax(0, h->length() - vp.width()));
    view->horizontalScrollBar()->setPageStep(vp.width());
    view->horizontalScrollBar()->setSingleStep(20);
    ScrollToColumns();
}

void CListCtrl::ScrollToColumns()
{
    CReportView* view = GetReportView();
    CHeaderView* h = m_pHeader ? m_pHeader->GetHeaderView() : nullptr;
    if (!view || !h) return;
    h->setOffset(view->horizontalScrollBar()->value());
    view->Totals()->update();
}

void CListCtrl::SetItemCount(int nItems)
{
    if (!IsVirtual()) return;
    m_itemCount = qMax(0, nItems);
    m_states.assign(size_t(m_itemCount), 0);
    if (m_focus >= m_itemCount) m_focus = -1;
    if (m_anchor >= m_itemCount) m_anchor = -1;
    if (m_focus >= 0) m_states[size_t(m_focus)] |= LVIS_FOCUSED;
    LayoutView();
    if (CReportView* view = GetReportView()) view->viewport()->update();
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    if (IsVirtual()) return nItem >= 0 && nItem < m_itemCount ? m_states[size_t(nItem)] & nMask : 0;
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return 0;
    UINT state = tree->topLevelItem(nItem)->isSelected() ? LVIS_SELECTED : 0;
    if (tree->currentItem() == tree->topLevelItem(nItem)) state |= LVIS_FOCUSED;
    return state & nMask;
}

int CListCtrl::GetTopIndex() const
{
    CReportView* view = GetReportView();
    return view ? view->verticalScrollBar()->value() : 0;
}

int CListCtrl::GetCountPerPage() const
{
    CReportView* view = GetReportView();
    return view ? qMax(1, view->viewport()->height() / qMax(1, m_rowHeight)) : 0;
}

QRect CListCtrl::GetItemRect(int nItem) const
{
    CReportView* view = GetReportView();
    if (!view || nItem < 0 || nItem >= m_itemCount) return {};
    const QRect r(0, (nItem - GetTopIndex()) * m_rowHeight, view->viewport()->width(), m_rowHeight);
    return r.intersects(view->viewport()->rect()) ? r : QRect();
}

int CListCtrl::HitTest(QPoint point) const
{
    if (!GetReportView() || point.y() < 0) return -1;
    const int row = GetTopIndex() + point.y() / qMax(1, m_rowHeight);
    return row < m_itemCount ? row : -1;
}

bool CListCtrl::RedrawItems(int nFirst, int nLast)
{
    CReportView* view = GetReportView();
    if (!view || nFirst > nLast) return false;
    const int top = GetTopIndex();
    const int first = qMax(nFirst, top);
    const int last = qMin(nLast, top + GetCountPerPage());
    if (first <= last)
        view->viewport()->update(0, (first - top) * m_rowHeight, view->viewport()->width(),
                                 (last - first + 1) * m_rowHeight);
    return true;
}

void CListCtrl::ShowTotals(bool show, bool top)
{
    m_totalsShown = show;
    m_totalsTop = top;
    LayoutView();
}

void CListCtrl::SetTotalText(int nCol, const QString& text)
{
    if (nCol < 0) return;
    if (size_t(nCol) >= m_totals.size()) m_totals.resize(size_t(nCol) + 1);
    m_totals[size_t(nCol)] = text;
    if (CReportView* view = GetReportView()) view->Totals()->update();
}

QWidget* CListCtrl::GetTotalsWidget() const
{
    CReportView* view = GetReportView();
    return view ? view->Totals() : nullptr;
}

void CListCtrl::SetColours(const QColor& text, const QColor& back, const QColor& selText, const QColor& selBack,
                           const QColor& lines)
{
    m_text = text;
    m_back = back;
    m_selText = selText;
    m_selBack = selBack;
    m_lines = lines;
    if (CReportView* view = GetReportView()) view->viewport()->update();
}

void CListCtrl::GetDispInfo(NMLVDISPINFO& info)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    info.hdr.hwndFrom = GetSafeHwnd();
    info.hdr.idFrom = quintptr(m_nID);
    info.hdr.code = LVN_GETDISPINFO;
    parent->SendMessage(WM_NOTIFY, WPARAM(m_nID), LPARAM(&info));
}

LRESULT CListCtrl::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return CDRF_DODEFAULT;
    cd.nmcd.hdr.hwndFrom = GetSafeHwnd();
    cd.nmcd.hdr.idFrom = quintptr(m_nID);
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    return parent->SendMessage(WM_NOTIFY, WPARAM(m_nID), LPARAM(&cd));
}

void CListCtrl::DrawItem(LISTDRAWITEM& item)
{
    item.painter->fillRect(item.rcItem, (item.itemState & LVIS_SELECTED) ? m_selBack : m_back);
}

// Single-line texts of Latin-1 characters (figures, symbols, names) drawn as glyph runs from
// tables made once per font: no shaping and no allocation per cell. Other texts go to drawText.
class CListGlyphs {
public:
    bool Draw(QPainter& p, const QRect& cell, Qt::Alignment align, const QString& text)
    {
        if (text.size() > MaxGlyphs || !Prepare(p.font())) return false;
        const qsizetype n = text.size();
        qreal width = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c >= 256 || !m_glyph[c]) return false;
            m_run[i] = m_glyph[c];
            m_pos[i] = QPointF(width, 0);
            width += m_advance[c];
        }
        qreal x = cell.left();
        if (align & Qt::AlignRight)
            x = cell.left() + cell.width() - width;
        else if (align & Qt::AlignHCenter)
            x = cell.left() + (cell.width() - width) / 2;
        // Glyphs outside the cell are left out, as the cell clips them.
        qsizetype first = 0, count = n;
        while (first < n && x + m_pos[first].x() < cell.left())
            ++first;
        while (count > first &&
               x + m_pos[count - 1].x() + m_advance[text[count - 1].unicode()] > cell.left() + cell.width() + 1)
            --count;
        if (count <= first) return true;
        const qreal baseline = cell.top() + (cell.height() - m_ascent - m_descent) / 2 + m_ascent;
        m_glyphRun.setRawData(m_run.data() + first, m_pos.data() + first, int(count - first));
        p.drawGlyphRun(QPointF(std::round(x), std::round(baseline)), m_glyphRun);
        return true;
    }

private:
    static constexpr int MaxGlyphs = 128;
    bool Prepare(const QFont& font)
    {
        if (m_ready && font == m_font) return m_valid;
        m_ready = true;
        m_font = font;
        m_raw = QRawFont::fromFont(font);
        m_valid = m_raw.isValid();
        if (!m_valid) return false;
        std::array<QChar, 256> chars;
        for (int c = 0; c < 256; ++c)
            chars[size_t(c)] = QChar(c);
        int count = 256;
        m_raw.glyphIndexesForChars(chars.data(), 256, m_glyph.data(), &count);
        std::array<QPointF, 256> advances;
        m_raw.advancesForGlyphIndexes(m_glyph.data(), advances.data(), 256, QRawFont::UseDesignMetrics);
        for (int c = 0; c < 256; ++c)
            m_advance[size_t(c)] = advances[size_t(c)].x();
        m_glyph[0] = 0;
        m_ascent = m_raw.ascent();
        m_descent = m_raw.descent();
        m_glyphRun.setRawFont(m_raw);
        return true;
    }
    bool m_ready = false;
    bool m_valid = false;
    QFont m_font;
    QRawFont m_raw;
    QGlyphRun m_glyphRun;
    std::array<quint32, 256> m_glyph{};
    std::array<qreal, 256> m_advance{};
    std::array<quint32, MaxGlyphs> m_run{};
    std::array<QPointF, MaxGlyphs> m_pos{};
    qreal m_ascent = 0;
    qreal m_descent = 0;
};

namespace {
Qt::Alignment ListCellAlignment(int format)
{
    switch (format & HDF_JUSTIFYMASK) {
    case HDF_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case HDF_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

void CListCtrl::PaintRows(QPainter& p, const QRect& clip)
{
    CReportView* view = GetReportView();
    CHeaderView* h = m_pHeader ? m_pHeader->GetHeaderView() : nullptr;
    if (!view || !h) return;
    const int width = view->viewport()->width();
    const int top = GetTopIndex();
    const int first = top + qMax(0, clip.top()) / m_rowHeight;
    const int last = qMin(m_itemCount - 1, top + clip.bottom() / m_rowHeight);
    const int filledTo = (qMax(first, last + 1) - top) * m_rowHeight;
    if (filledTo <= clip.bottom())
        p.fillRect(QRect(clip.left(), filledTo, clip.width(), clip.bottom() - filledTo + 1), m_back);
    if (first > last) return;

    NMLVCUSTOMDRAW cd;
    cd.nmcd.hdc = &p;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.rc = clip;
    const LRESULT pre = OnCustomDraw(cd);
    const bool rowsDraw = pre & CDRF_NOTIFYITEMDRAW;
    const bool ownerDraw = m_style & LVS_OWNERDRAWFIXED;
    const QFont& listFont = view->font();
    const int columns = h->count();
    const bool grid = m_listExStyle & LVS_EX_GRIDLINES;
    p.setFont(listFont);

    for (int row = first; row <= last; ++row) {
        const QRect rowRect(0, (row - top) * m_rowHeight, width, m_rowHeight);
        const UINT state = m_states[size_t(row)];
        const bool selected = state & LVIS_SELECTED;
        if (ownerDraw) {
            LISTDRAWITEM di{&p, row, rowRect, state};
            DrawItem(di);
            continue;
        }
        QColor rowText = selected ? m_selText : m_text;
        QColor rowBack = selected ? m_selBack : m_back;
        LRESULT rowFlags = CDRF_DODEFAULT;
        const QFont* rowFont = &listFont;
        if (rowsDraw) {
            cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            cd.nmcd.rc = rowRect;
            cd.nmcd.dwItemSpec = quintptr(row);
            cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | ((state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
            cd.iSubItem = 0;
            cd.clrText = rowText;
            cd.clrTextBk = rowBack;
            cd.font = nullptr;
            rowFlags = OnCustomDraw(cd);
            if (rowFlags & CDRF_SKIPDEFAULT) continue;
            if (cd.clrText.isValid()) rowText = cd.clrText;
            if (cd.clrTextBk.isValid()) rowBack = cd.clrTextBk;
            if ((rowFlags & CDRF_NEWFONT) && cd.font) rowFont = cd.font;
        }
        p.fillRect(rowRect.intersected(clip), rowBack);
        for (int v = 0; v < columns; ++v) {
            const int col = h->logicalIndex(v);
            if (h->isSectionHidden(col)) continue;
            const int x = h->sectionViewportPosition(col);
            const int w = h->sectionSize(col);
            if (x + w <= clip.left() || x > clip.right() || w <= 0) continue;
            const QRect cell(x, rowRect.top(), w, m_rowHeight);
            QColor text = rowText;
            const QFont* font = rowFont;
            if (rowFlags & CDRF_NOTIFYSUBITEMDRAW) {
                cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
                cd.nmcd.rc = cell;
                cd.iSubItem = col;
                cd.clrText = rowText;
                cd.clrTextBk = rowBack;
                cd.font = nullptr;
                const LRESULT cellFlags = OnCustomDraw(cd);
                if (cellFlags & CDRF_SKIPDEFAULT) continue;
                if (cd.clrTextBk.isValid() && cd.clrTextBk != rowBack) p.fillRect(cell, cd.clrTextBk);
                if (cd.clrText.isValid()) text = cd.clrText;
                if ((cellFlags & CDRF_NEWFONT) && cd.font) font = cd.font;
            }
            m_textBuf.resize(0);
            NMLVDISPINFO info;
            info.item.iItem = row;
            info.item.iSubItem = col;
            info.item.state = state;
            info.item.pszText = &m_textBuf;
            GetDispInfo(info);
            if (grid) {
                UsePen(p, m_lines);
                p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
                p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            }
            if (m_textBuf.isEmpty()) continue;
            if (font != &listFont) p.setFont(*font);
            UsePen(p, text);
            const QRect textRect = cell.adjusted(4, 0, -4, 0);
            const Qt::Alignment align = ListCellAlignment(m_pHeader->GetItemFormat(col));
            if (!m_glyphs) m_glyphs = std::make_unique<CListGlyphs>();
            if (!m_glyphs->Draw(p, textRect, align, m_textBuf)) p.drawText(textRect, int(align), m_textBuf);
            if (font != &listFont) p.setFont(listFont);
        }
    }
}

void CListCtrl::UsePen(QPainter& p, const QColor& colour)
{
    if (p.pen().color() == colour && p.pen().style() == Qt::SolidLine) return;
    for (const QPen& pen : m_pens) {
        if (pen.color() == colour && pen.style() == Qt::SolidLine) {
            p.setPen(pen);
            return;
        }
    }
    m_pens[m_nextPen] = QPen(colour);
    p.setPen(m_pens[m_nextPen]);
    m_nextPen = (m_nextPen + 1) % m_pens.size();
}

void CListCtrl::PaintTotals(QPainter& p)
{
    QWidget* totals = GetTotalsWidget();
    CHeaderView* h = m_pHeader ? m_pHeader->GetHeaderView() : nullptr;
    if (!totals || !h) return;
    const QRect r = totals->rect();
    p.fillRect(r, m_back);
    p.setPen(m_lines);
    p.drawLine(r.left(), m_totalsTop ? r.bottom() : r.top(), r.right(), m_totalsTop ? r.bottom() : r.top());
    p.setFont(totals->font());
    p.setPen(m_text);
    const int y = m_totalsTop ? 0 : 1;
    for (int col = 0; col < h->count() && size_t(col) < m_totals.size(); ++col) {
        if (h->isSectionHidden(col) || m_totals[size_t(col)].isEmpty()) continue;
        const QRect cell(h->sectionViewportPosition(col), y, h->sectionSize(col), m_rowHeight);
        p.drawText(cell.adjusted(4, 0, -4, 0), int(ListCellAlignment(m_pHeader->GetItemFormat(col))),
                   m_totals[size_t(col)]);
    }
}

void CListCtrl::SendStateChange(int item, UINT oldState, UINT newState)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    NMLISTVIEW nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = quintptr(m_nID);
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = item;
    nm.uChanged = LVIF_STATE;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    parent->SendMessage(WM_NOTIFY, WPARAM(m_nID), LPARAM(&nm));
}

void CListCtrl::SetState(int item, UINT state, UINT mask, bool notify)
{
    if (item < 0 || item >= m_itemCount) return;
    const UINT old = m_states[size_t(item)];
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old) return;
    if ((mask & LVIS_FOCUSED) && (now & LVIS_FOCUSED) && m_focus != item) {
        if (m_focus >= 0) SetState(m_focus, 0, LVIS_FOCUSED, notify);
        m_focus = item;
    }
    if (!(now & LVIS_FOCUSED) && m_focus == item) m_focus = -1;
    m_states[size_t(item)] = quint8(now);
    Update(item);
    if (notify) SendStateChange(item, old, now);
}

void CListCtrl::SelectOnly(int item)
{
    for (int i = 0; i < m_itemCount; ++i) {
        if (i != item && (m_states[size_t(i)] & LVIS_SELECTED)) SetState(i, 0, LVIS_SELECTED, true);
    }
}

void CListCtrl::SetFocusRow(int item, bool select, bool extend, bool toggle)
{
    if (item < 0 || item >= m_itemCount) return;
    const bool single = m_style & LVS_SINGLESEL;
    if (single || (!extend && !toggle)) {
        SelectOnly(item);
        m_anchor = item;
    }
    if (extend && !single && m_anchor >= 0) {
        SelectOnly(-1);
        for (int i = qMin(m_anchor, item); i <= qMax(m_anchor, item); ++i)
            SetState(i, LVIS_SELECTED, LVIS_SELECTED, true);
    }
    UINT state = LVIS_FOCUSED;
    UINT mask = LVIS_FOCUSED;
    if (toggle && !single) {
        state |= (m_states[size_t(item)] & LVIS_SELECTED) ? 0 : LVIS_SELECTED;
        mask |= LVIS_SELECTED;
        m_anchor = item;
    } else if (select) {
        state |= LVIS_SELECTED;
        mask |= LVIS_SELECTED;
    }
    SetState(item, state, mask, true);
    EnsureVisible(item);
}

void CListCtrl::OnViewMouse(QPoint point, Qt::KeyboardModifiers mods, bool dbl)
{
    const int row = HitTest(point);
    if (!dbl) SetFocusRow(row, true, mods & Qt::ShiftModifier, mods & Qt::ControlModifier);
    SendNotify(dbl ? NM_DBLCLK : NM_CLICK, row);
}

bool CListCtrl::OnViewKey(int key, Qt::KeyboardModifiers mods)
{
    if (m_itemCount == 0) return false;
    const int page = qMax(1, GetCountPerPage() - 1);
    const int at = m_focus < 0 ? -1 : m_focus;
    int to = -1;
    switch (key) {
    case Qt::Key_Down: to = qMin(m_itemCount - 1, at + 1); break;
    case Qt::Key_Up: to = qMax(0, at - 1); break;
    case Qt::Key_PageDown: to = qMin(m_itemCount - 1, qMax(0, at) + page); break;
    case Qt::Key_PageUp: to = qMax(0, at - page); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = m_itemCount - 1; break;
    case Qt::Key_Space:
        if (at >= 0) SetFocusRow(at, true, false, mods & Qt::ControlModifier);
        return at >= 0;
    default: return false;
    }
    const bool ctrl = mods & Qt::ControlModifier;
    if (ctrl) {
        SetState(to, LVIS_FOCUSED, LVIS_FOCUSED, true);
        EnsureVisible(to);
    } else {
        SetFocusRow(to, true, mods & Qt::ShiftModifier, false);
    }
    return true;
}

void CListCtrl::SendNotify(UINT code, int item)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    NMLISTVIEW nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = quintptr(m_nID);
    nm.hdr.code = code;
    nm.iItem = item;
    if (code == LVN_ITEMCHANGED) {
        nm.uChanged = 0x8; // LVIF_STATE
        nm.uNewState = LVIS_SELECTED;
    }
    if (item >= 0) nm.lParam = LPARAM(GetItemData(item));
    parent->SendMessage(WM_NOTIFY, WPARAM(m_nID), LPARAM(&nm));
}

int CListCtrl::InsertColumn(int nCol, const QString& heading, int nFormat, int nWidth)
{
    if (IsVirtual()) {
        if (!m_pHeader || nCol < 0) return -1;
        const int fmt = nFormat == LVCFMT_RIGHT ? HDF_RIGHT : nFormat == LVCFMT_CENTER ? HDF_CENTER : HDF_LEFT;
        return m_pHeader->InsertItem(nCol, heading, fmt, nWidth >= 0 ? nWidth : 100);
    }
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nCol < 0) return -1;
    const int count = tree->columnCount();
    const int at = qMin(nCol, count);
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << tree->headerItem()->text(i);
    labels.insert(at, heading);
    tree->setColumnCount(count + 1);
    // Cells right of the new column move one place.
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = tree->topLevelItem(r);
        for (int c = count; c > at; --c)
            item->setText(c, item->text(c - 1));
        item->setText(at, QString());
    }
    tree->setHeaderLabels(labels);
    const Qt::Alignment align = nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                                : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    tree->headerItem()->setTextAlignment(at, align | Qt::AlignVCenter);
    tree->headerItem()->setData(at, Qt::UserRole, int(align));
    if (nWidth >= 0) tree->setColumnWidth(at, nWidth);
    return at;
}

bool CListCtrl::DeleteColumn(int nCol)
{
    if (IsVirtual()) return m_pHeader && m_pHeader->DeleteItem(nCol);
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nCol < 0 || nCol >= tree->columnCount()) return false;
    const int count = tree->columnCount();
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = tree->topLevelItem(r);
        for (int c = nCol; c + 1 < count; ++c)
            item->setText(c, item->text(c + 1));
    }
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        if (i != nCol) labels << tree->headerItem()->text(i);
    }
    tree->setColumnCount(count - 1);
    tree->setHeaderLabels(labels);
    return true;
}

bool CListCtrl::SetColumnWidth(int nCol, int cx)
{
    if (IsVirtual()) return m_pHeader && m_pHeader->SetItemWidth(nCol, cx);
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nCol < 0 || nCol >= tree->columnCount()) return false;
    tree->setColumnWidth(nCol, qMax(0, cx));
    return true;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    if (IsVirtual()) return m_pHeader ? m_pHeader->GetItemWidth(nCol) : 0;
    QTreeWidget* tree = GetTreeWidget();
    return tree && nCol >= 0 && nCol < tree->columnCount() ? tree->columnWidth(nCol) : 0;
}

int CListCtrl::GetColumnCount() const
{
    if (IsVirtual()) return m_pHeader ? m_pHeader->GetItemCount() : 0;
    QTreeWidget* tree = GetTreeWidget();
    return tree ? tree->columnCount() : 0;
}

int CListCtrl::InsertItem(int nItem, const QString& text)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return -1;
    const int at = qBound(0, nItem, tree->topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    for (int c = 0; c < tree->columnCount(); ++c)
        item->setTextAlignment(c, Qt::Alignment(tree->headerItem()->data(c, Qt::UserRole).toInt()) | Qt::AlignVCenter);
    tree->insertTopLevelItem(at, item);
    return at;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, const QString& text)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount() || nSubItem < 0) return false;
    tree->topLevelItem(nItem)->setText(nSubItem, text);
    return true;
}

QString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    if (IsVirtual()) {
        if (nItem < 0 || nItem >= m_itemCount) return {};
        QString text;
        NMLVDISPINFO info;
        info.item.iItem = nItem;
        info.item.iSubItem = nSubItem;
        info.item.state = m_states[size_t(nItem)];
        info.item.pszText = &text;
        const_cast<CListCtrl*>(this)->GetDispInfo(info);
        return text;
    }
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return {};
    return tree->topLevelItem(nItem)->text(nSubItem);
}

bool CListCtrl::DeleteItem(int nItem)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return false;
    delete tree->takeTopLevelItem(nItem);
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    if (IsVirtual()) {
        SetItemCount(0);
        return true;
    }
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return false;
    tree->clear();
    return true;
}

int CListCtrl::GetItemCount() const
{
    if (IsVirtual()) return m_itemCount;
    QTreeWidget* tree = GetTreeWidget();
    return tree ? tree->topLevelItemCount() : 0;
}

bool CListCtrl::SetItemData(int nItem, quintptr data)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return false;
    tree->topLevelItem(nItem)->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(data));
    return true;
}

quintptr CListCtrl::GetItemData(int nItem) const
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return 0;
    return quintptr(tree->topLevelItem(nItem)->data(0, Qt::UserRole).value<quint64>());
}

bool CListCtrl::EnsureVisible(int nItem, bool)
{
    if (CReportView* view = GetReportView()) {
        if (nItem < 0 || nItem >= m_itemCount) return false;
        const int top = GetTopIndex();
        const int perPage = GetCountPerPage();
        if (nItem < top)
            view->verticalScrollBar()->setValue(nItem);
        else if (nItem >= top + perPage)
            view->verticalScrollBar()->setValue(nItem - perPage + 1);
        return true;
    }
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return false;
    tree->scrollToItem(tree->topLevelItem(nItem));
    return true;
}

int CListCtrl::GetNextItem(int nItem, UINT nFlags) const
{
    if (IsVirtual()) {
        if (nFlags & LVNI_FOCUSED) return m_focus > nItem ? m_focus : -1;
        for (int i = qMax(0, nItem + 1); i < m_itemCount; ++i) {
            if (!(nFlags & LVNI_SELECTED) || (m_states[size_t(i)] & LVIS_SELECTED)) return i;
        }
        return -1;
    }
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return -1;
    for (int i = qMax(0, nItem + 1); i < tree->topLevelItemCount(); ++i) {
        if (!(nFlags & LVNI_SELECTED) || tree->topLevelItem(i)->isSelected()) return i;
    }
    return -1;
}

bool CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    if (IsVirtual()) {
        if (nItem == -1) {
            for (int i = 0; i < m_itemCount; ++i)
                SetState(i, nState, nMask & LVIS_SELECTED, true);
            return true;
        }
        if (nItem < 0 || nItem >= m_itemCount) return false;
        SetState(nItem, nState, nMask, true);
        return true;
    }
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return false;
    if (nMask & LVIS_SELECTED) tree->topLevelItem(nItem)->setSelected(nState & LVIS_SELECTED);
    return true;
}

void CListCtrl::SetItemTextColor(int nItem, const QColor& colour)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return;
    QTreeWidgetItem* item = tree->topLevelItem(nItem);
    for (int c = 0; c < qMax(1, tree->columnCount()); ++c)
        item->setData(c, Qt::ForegroundRole, colour.isValid() ? QVariant(colour) : QVariant());
}

quint32 CListCtrl::SetExtendedStyle(quint32 exStyle)
{
    if (CReportView* view = GetReportView()) {
        const quint32 was = m_listExStyle;
        m_listExStyle = exStyle;
        view->viewport()->update();
        return was;
    }
    const quint32 old = m_listExStyle;
    m_listExStyle = exStyle;
    if (QTreeWidget* tree = GetTreeWidget()) {
        tree->setSelectionBehavior((exStyle & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                                    : QAbstractItemView::SelectItems);
        tree->setAllColumnsShowFocus(exStyle & LVS_EX_FULLROWSELECT);
    }
    return old;
}

int CListCtrl::GetScrollBarWidth() const
{
    return m_pWidget ? m_pWidget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pWidget) : 0;
}
