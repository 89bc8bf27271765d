/*
 * Paints and drives a report list in one of two modes: a virtual list keeps a row count and row
 * states and asks its parent for each text, a stored list keeps its rows in m_rows. CReportView
 * passes paint, mouse, key and scroll events to CListCtrl, where SetFocusRow and SetState turn
 * them into states and notifications. m_states has one entry per row and must change together with
 * m_rows and m_itemCount; RowsChanged closes such a change. The columns live in the header, whose
 * positions the rows and the totals bar follow, and LayoutView fits margins and scroll ranges to
 * all of them.
 */
#include "platformgui/ListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <array>
#include <cmath>
#include <utility>
#include <vector>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "platformgui/HeaderCtrl.h"
#include "platformgui/WndHost.h"

namespace {
// The parts of a paint's region to paint rows for: its rectangles joined while their rows touch, so
// that the rows between two changed runs are not painted again (the painter clips to the region).
std::vector<QRect> ListRowBands(const QRegion& region, int rowHeight)
{
    std::vector<QRect> bands;
    // Without a usable row height there is nothing to divide by, so the whole region is one band.
    if (rowHeight <= 0) return {region.boundingRect()};
    int lastRow = 0;
    for (const QRect& r : region) {
        const int first = r.top() / rowHeight, last = r.bottom() / rowHeight;
        // The region's rectangles come sorted from top to bottom, so comparing with the last row
        // reached is enough. With rows of 20, rectangles at 0-19 and 20-39 cover rows 0 and 1 and
        // join; one at 60-79 is row 3, beyond 1 + 1, and starts a band. No row falls into two
        // bands, so none is painted twice.
        if (!bands.empty() && first <= lastRow + 1) {
            bands.back() |= r;
            lastRow = std::max(lastRow, last);
        } else {
            bands.push_back(r);
            lastRow = last;
        }
    }
    return bands;
}
} // namespace

// The widget of a virtual list: a scroll area whose viewport the list paints. Rows scroll by
// whole rows, columns by pixels; the header and the totals bar sit in the viewport's margins.
class CReportView : public CScrollHost<QAbstractScrollArea> {
public:
    explicit CReportView(CListCtrl* list, QWidget* parent) : CScrollHost<QAbstractScrollArea>(list, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Qt does not clear the viewport before a paint, so PaintRows has to fill the backgrounds
        // itself, also below the last row.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        // A child of the view and not of the viewport, so that it can sit in the margin and does
        // not scroll with the rows.
        m_totals = new CTotals(this);
        m_totals->hide();
    }
    // Can be null, so the event handlers test it before they use the list.
    CListCtrl* List() const { return static_cast<CListCtrl*>(m_pWnd); }
    QWidget* Totals() const { return m_totals; }
    // setViewportMargins is protected in the scroll area; this opens it to LayoutView.
    void SetMargins(int left, int top, int right, int bottom) { setViewportMargins(left, top, right, bottom); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!List()) return;
        QPainter p(viewport());
        const QRegion region = e->region();
        // Points to a local, so it is valid only while the bands are painted and is cleared right
        // after.
        List()->m_paintRegion = &region;
        for (const QRect& band : ListRowBands(region, List()->GetRowHeight()))
            List()->PaintRows(p, band);
        List()->m_paintRegion = nullptr;
        // Comes after all bands, because the mark overlaps the edges of rows that would paint over
        // it.
        List()->PaintInsertMark(p);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        if (List()) List()->LayoutView();
    }
    // The scroll values are a row index and a column offset, not a distance to shift pixels by, so
    // the header is moved along and the whole viewport painted again.
    void scrollContentsBy(int, int) override
    {
        if (!List()) return;
        List()->ScrollToColumns();
        viewport()->update();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_pressKept = false;
        // The drag code sees the press first; when it takes it, neither selection nor click
        // notification follows.
        if (List() && e->button() == Qt::LeftButton &&
            List()->OnDragMouse(WM_LBUTTONDOWN, e->position().toPoint(), e->modifiers()))
            return;
        // A plain press on a row of a selection of several keeps the selection, so that the rows
        // can be dragged together; without a drag the release selects the row alone.
        if (List() && e->button() == Qt::LeftButton && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
            List()->KeepsSelectionAt(e->position().toPoint())) {
            m_pressKept = true;
            m_keptAt = e->position().toPoint();
            return;
        }
        if (List() && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton))
            List()->OnViewMouse(e->position().toPoint(), e->modifiers(), false, e->button() == Qt::RightButton);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (List() && (e->buttons() & Qt::LeftButton)) {
            // Moved past the drag distance, the press is a gesture (a drag, a band), no click.
            if ((e->position().toPoint() - m_keptAt).manhattanLength() >= QApplication::startDragDistance())
                m_pressKept = false;
            if (List()->OnDragMouse(WM_MOUSEMOVE, e->position().toPoint(), e->modifiers())) m_pressKept = false;
        } else if (List() && e->buttons() == Qt::NoButton) {
            // Moves without a button arrive only with mouse tracking on, which SetExtendedStyle
            // switches on for LVS_EX_TRACKSELECT.
            List()->OnViewHover(e->position().toPoint());
        }
    }
    bool viewportEvent(QEvent* e) override
    {
        if (e->type() == QEvent::Leave && List()) List()->OnViewLeave();
        return CScrollHost<QAbstractScrollArea>::viewportEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (List() && e->button() == Qt::LeftButton) {
            List()->OnDragMouse(WM_LBUTTONUP, e->position().toPoint(), e->modifiers());
            // The drag code hears of the release before the postponed click is made up for. The
            // exchange clears the flag so that the click is sent once, at the point of the press.
            if (std::exchange(m_pressKept, false)) List()->OnViewMouse(m_keptAt, e->modifiers(), false);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The first press of the pair was already handled as a click, so this one only reports
        // NM_DBLCLK and leaves the selection alone.
        if (List() && e->button() == Qt::LeftButton) List()->OnViewMouse(e->position().toPoint(), e->modifiers(), true);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // A key the list does not use goes on to the scroll area.
        if (List() && List()->OnViewKey(e->key(), e->modifiers())) return;
        QAbstractScrollArea::keyPressEvent(e);
    }
    void changeEvent(QEvent* e) override
    {
        QAbstractScrollArea::changeEvent(e);
        if (e->type() == QEvent::FontChange && List()) List()->OnViewFontChange();
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QAbstractScrollArea::focusInEvent(e);
        if (List()) List()->OnViewFocus();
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
    bool m_pressKept = false;
    QPoint m_keptAt;
};

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

QWidget* CListCtrl::CreateWidget(QWidget* parent)
{
    auto* view = new CReportView(this, parent);
    view->setFrameShape((m_style & WS_BORDER) || (m_exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                : QFrame::NoFrame);
    view->verticalScrollBar()->setSingleStep(1);
    m_rowHeight = RowHeightFor(view->fontMetrics());
    // A list takes the theme's colours, as the windows and dialogs around it do, until its owner
    // sets its own.
    const QPalette& pal = view->palette();
    m_text = pal.color(QPalette::Text);
    m_back = pal.color(QPalette::Base);
    m_selText = pal.color(QPalette::HighlightedText);
    m_selBack = pal.color(QPalette::Highlight);
    BlendLines();
    return view;
}

// With a font 15 pixels high a virtual list has rows of 19 and a stored list rows of 16.
int CListCtrl::RowHeightFor(const QFontMetrics& metrics) const
{
    return metrics.height() + (IsVirtual() ? 4 : 1);
}

// Only a new row height needs a new layout; the glyph tables compare fonts themselves at the next
// text.
void CListCtrl::OnViewFontChange()
{
    CReportView* view = GetReportView();
    if (!view) return;
    const int height = RowHeightFor(view->fontMetrics());
    if (height == m_rowHeight) return;
    m_rowHeight = height;
    LayoutView();
    view->viewport()->update();
}

QAbstractScrollArea* CListCtrl::GetScrollArea() const
{
    return GetReportView();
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
    // A header set beforehand is kept and belongs to whoever set it; otherwise the list makes and
    // owns one.
    if (!m_pHeader) {
        m_ownHeader = std::make_unique<CHeaderCtrl>();
        m_pHeader = m_ownHeader.get();
    }
    // A list without a column header still gets one, only hidden, because the columns, their
    // widths and their order are kept in it.
    const quint32 visible = (m_style & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE;
    m_pHeader->Create({}, WS_CHILD | visible, {}, this, 0);
    if (CHeaderView* h = m_pHeader->GetHeaderView()) {
        // The keyboard focus stays with the view, which handles the row keys.
        h->setFocusPolicy(Qt::NoFocus);
        h->setSectionsClickable(!(m_style & LVS_NOSORTHEADER));
        h->SetDragDrop(m_listExStyle & LVS_EX_HEADERDRAGDROP);
        // The view is also the receiver of the connections, so they end with it and the captured
        // pointer does not outlive it.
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

// The header's notifications go on unchanged, with the header still as the sender, and the
// parent's answer returns to the header. They count as handled whatever that answer is.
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

// Places header, totals bar and viewport, then sets the scroll ranges. With a header of 20 and
// totals of 17 on top, the viewport's margin is 37, the header starts 37 above the viewport and
// the totals 17 above it. With the totals at the bottom the margins are 20 and 17.
void CListCtrl::LayoutView()
{
    CReportView* view = GetReportView();
    CHeaderView* h = m_pHeader ? m_pHeader->GetHeaderView() : nullptr;
    if (!view || !h) return;
    // Asks whether the header would show within the view, so the height is right even before the
    // list itself is on screen.
    const int headerH = h->isVisibleTo(view) ? m_pHeader->GetLayoutHeight() : 0;
    const int totalsH = m_totalsShown ? m_rowHeight + 1 : 0;
    // The margins have to be set before the viewport's geometry is read, since they change it.
    view->SetMargins(0, headerH + (m_totalsTop ? totalsH : 0), 0, m_totalsTop ? 0 : totalsH);
    const QRect vp = view->viewport()->geometry();
    h->setGeometry(vp.left(), vp.top() - headerH - (m_totalsTop ? totalsH : 0), vp.width(), headerH);
    view->Totals()->setVisible(m_totalsShown);
    view->Totals()->setGeometry(vp.left(), m_totalsTop ? vp.top() - totalsH : vp.bottom() + 1, vp.width(), totalsH);
    // Counts whole rows and at least one. A viewport of 100 with rows of 16 holds 6, so with 50
    // items the top row can go up to 44.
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
    // The header's offset is the one place where the column scrolling is kept; rows and totals
    // take their x positions from it.
    h->setOffset(view->horizontalScrollBar()->value());
    view->Totals()->update();
}

// For virtual lists only. The selection is dropped without a notification, while focus and anchor
// survive if their rows still exist.
void CListCtrl::SetItemCount(int nItems)
{
    if (!IsVirtual()) return;
    m_itemCount = qMax(0, nItems);
    m_states.assign(size_t(m_itemCount), 0);
    m_rows.clear();
    if (m_focus >= m_itemCount) m_focus = -1;
    if (m_anchor >= m_itemCount) m_anchor = -1;
    // The states were just zeroed, so the focus bit is put back to agree with m_focus.
    if (m_focus >= 0) m_states[size_t(m_focus)] |= LVIS_FOCUSED;
    LayoutView();
    if (CReportView* view = GetReportView()) view->viewport()->update();
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return nItem >= 0 && nItem < m_itemCount ? m_states[size_t(nItem)] & nMask : 0;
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

// Empty for a row that is out of view; a row cut off by the lower edge still has its full
// rectangle.
QRect CListCtrl::GetItemRect(int nItem) const
{
    CReportView* view = GetReportView();
    if (!view || nItem < 0 || nItem >= m_itemCount) return {};
    const QRect r(0, (nItem - GetTopIndex()) * m_rowHeight, view->viewport()->width(), m_rowHeight);
    return r.intersects(view->viewport()->rect()) ? r : QRect();
}

// Only the height counts: a point right of the last column still hits its row. Above the viewport
// or below the last row gives -1.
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
    // One row more than the whole rows of a page, to include the one cut off by the lower edge.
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
    // The vector grows to the highest column that was given a text; columns passed over hold empty
    // texts.
    if (size_t(nCol) >= m_totals.size()) m_totals.resize(size_t(nCol) + 1);
    m_totals[size_t(nCol)] = text;
    if (CReportView* view = GetReportView()) view->Totals()->update();
}

QWidget* CListCtrl::GetTotalsWidget() const
{
    CReportView* view = GetReportView();
    return view ? view->Totals() : nullptr;
}

// Takes the line colour as given. A later SetTextColor or SetTextBkColor blends a new one over it.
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

// Asks the parent, which writes into the string that pszText points to before SendMessage returns.
// Without a parent the info stays as it was, and the text with it.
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
    // The row of an owner-drawn list gets only its background here, no texts or grid.
    item.painter->fillRect(item.rcItem, (item.itemState & LVIS_SELECTED) ? m_selBack : m_back);
}

// Single-line texts of Latin-1 characters (figures, symbols, names) drawn as glyph runs from
// tables made once per font: no shaping and no allocation per cell. Other texts go to drawText.
class CListGlyphs {
public:
    // Decides before it paints anything: on false nothing was drawn and the caller can use
    // drawText. A text with no glyph inside the cell still counts as drawn.
    bool Draw(QPainter& p, const QRect& cell, Qt::Alignment align, const QString& text)
    {
        if (text.size() > MaxGlyphs || !Prepare(p.font())) return false;
        const qsizetype n = text.size();
        qreal width = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            // Glyph 0 means that the font lacks the character, so the whole text is left to
            // drawText, which can take another font.
            if (c >= 256 || !m_glyph[c]) return false;
            m_run[i] = m_glyph[c];
            m_pos[i] = QPointF(width, 0);
            width += m_advance[c];
        }
        qreal x = cell.left();
        // In a cell at 10 that is 100 wide, a text of 40 starts at 70 when right-aligned and at 40
        // when centred.
        if (align & Qt::AlignRight)
            x = cell.left() + cell.width() - width;
        else if (align & Qt::AlignHCenter)
            x = cell.left() + (cell.width() - width) / 2;
        // Glyphs outside the cell are left out, as the cell clips them.
        qsizetype first = 0, count = n;
        // Whole glyphs are dropped, not cut. A text too wide for its cell loses its end when
        // left-aligned and its beginning when right-aligned; the one pixel allowed on the right
        // keeps a glyph that only just reaches over.
        while (first < n && x + m_pos[first].x() < cell.left())
            ++first;
        while (count > first &&
               x + m_pos[count - 1].x() + m_advance[text[count - 1].unicode()] > cell.left() + cell.width() + 1)
            --count;
        if (count <= first) return true;
        const qreal baseline = cell.top() + (cell.height() - m_ascent - m_descent) / 2 + m_ascent;
        // setRawData does not copy, so the glyphs and positions have to stay in members until the
        // run is drawn; the next text overwrites them.
        m_glyphRun.setRawData(m_run.data() + first, m_pos.data() + first, int(count - first));
        p.drawGlyphRun(QPointF(std::round(x), std::round(baseline)), m_glyphRun);
        return true;
    }

    // The width the glyph tables give the text; -1 when they cannot draw it.
    qreal Width(const QFont& font, const QString& text)
    {
        if (text.size() > MaxGlyphs || !Prepare(font)) return -1;
        qreal width = 0;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c >= 256 || !m_glyph[c]) return -1;
            width += m_advance[c];
        }
        return width;
    }

private:
    static constexpr int MaxGlyphs = 128;
    // Fills the tables when the font differs from the last one. A font without a usable raw font
    // is remembered as well, so it is not tried again for each cell.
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
        // Marks the null character as not drawable, so a text that contains it goes to drawText.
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

// Paints one band, given in viewport coordinates: the space below the rows, then each row's
// background, cells and texts. The parent can step in by custom draw for the band, a row or a
// cell, and each finer stage is sent only if the coarser one asked for it.
void CListCtrl::PaintRows(QPainter& p, const QRect& clip)
{
    CReportView* view = GetReportView();
    CHeaderView* h = m_pHeader ? m_pHeader->GetHeaderView() : nullptr;
    if (!view || !h) return;
    const int width = view->viewport()->width();
    const int top = GetTopIndex();
    // With rows of 16 and row 10 on top, a band from 32 to 63 covers rows 12 and 13.
    const int first = top + qMax(0, clip.top()) / m_rowHeight;
    const int last = qMin(m_itemCount - 1, top + clip.bottom() / m_rowHeight);
    // The first pixel below the rows of this band. The maximum matters when the band lies wholly
    // below the last row: last is then smaller than first and the fill starts at the band's first
    // row.
    const int filledTo = (qMax(first, last + 1) - top) * m_rowHeight;
    if (filledTo <= clip.bottom())
        p.fillRect(QRect(clip.left(), filledTo, clip.width(), clip.bottom() - filledTo + 1),
                   m_empty.isValid() ? m_empty : m_back);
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
        // The owner draws the whole row, so custom draw, grid and check box do not apply to it.
        if (ownerDraw) {
            LISTDRAWITEM di{&p, row, rowRect, state};
            DrawItem(di);
            continue;
        }
        QColor rowText = selected ? m_selText : m_text;
        QColor rowBack = selected ? m_selBack : m_back;
        // A stored row's own colours give way to the selection colours while it is selected.
        if (!selected && !IsVirtual()) {
            const CStoredRow& stored = m_rows[size_t(row)];
            if (stored.text.isValid()) rowText = stored.text;
            if (stored.back.isValid()) rowBack = stored.back;
        }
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
            // Nothing more of the row is painted, not even its background, and no post-paint stage
            // is sent.
            if (rowFlags & CDRF_SKIPDEFAULT) continue;
            // A colour the parent made invalid leaves the default in place.
            if (cd.clrText.isValid()) rowText = cd.clrText;
            if (cd.clrTextBk.isValid()) rowBack = cd.clrTextBk;
            if ((rowFlags & CDRF_NEWFONT) && cd.font) rowFont = cd.font;
        }
        if (IsVirtual()) {
            p.fillRect(rowRect.intersected(clip), rowBack);
        } else {
            // A stored row's colours cover its columns; right of them is the list's background.
            const int columnsEnd = qBound(0, h->length() - h->offset(), width);
            p.fillRect(QRect(0, rowRect.top(), columnsEnd, m_rowHeight).intersected(clip), rowBack);
            if (columnsEnd < width)
                p.fillRect(QRect(columnsEnd, rowRect.top(), width - columnsEnd, m_rowHeight).intersected(clip),
                           m_empty.isValid() ? m_empty : m_back);
        }
        for (int v = 0; v < columns; ++v) {
            // The loop runs in the order shown, but texts, formats and notifications go by the
            // logical index, so a column dragged elsewhere keeps its contents.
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
                // Set again for each cell, so that a colour the parent gave one cell does not run
                // on into the next.
                cd.clrText = rowText;
                cd.clrTextBk = rowBack;
                cd.font = nullptr;
                const LRESULT cellFlags = OnCustomDraw(cd);
                if (cellFlags & CDRF_SKIPDEFAULT) continue;
                if (cd.clrTextBk.isValid() && cd.clrTextBk != rowBack) p.fillRect(cell, cd.clrTextBk);
                if (cd.clrText.isValid()) text = cd.clrText;
                if ((cellFlags & CDRF_NEWFONT) && cd.font) font = cd.font;
            }
            // Emptied for each cell, so that a text the parent leaves unset does not repeat the
            // cell before.
            m_textBuf.resize(0);
            NMLVDISPINFO info;
            info.item.iItem = row;
            info.item.iSubItem = col;
            info.item.state = state;
            info.item.pszText = &m_textBuf;
            if (const CStoredRow* stored = IsVirtual() ? nullptr : &m_rows[size_t(row)])
                m_textBuf = size_t(col) < stored->texts.size() ? stored->texts[size_t(col)] : QString();
            else
                GetDispInfo(info);
            if (grid) {
                // Each cell draws only its right and bottom edge; the neighbours supply the
                // others, so no line is doubled.
                UsePen(p, m_lines);
                p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
                p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            }
            QRect textRect = cell.adjusted(4, 0, -4, 0);
            if (col == 0 && HasCheckBoxes()) {
                const QRect box = CheckBoxRect(cell);
                p.fillRect(box, m_back);
                UsePen(p, text);
                p.drawRect(box.adjusted(0, 0, -1, -1));
                if (m_rows[size_t(row)].checked) {
                    const QRect in = box.adjusted(3, 3, -3, -3);
                    p.drawLine(in.left(), in.center().y(), in.center().x() - 1, in.bottom());
                    p.drawLine(in.center().x() - 1, in.bottom(), in.right(), in.top());
                }
                textRect.setLeft(box.right() + 5);
            }
            // Only the text is skipped; grid and check box are already drawn.
            if (m_textBuf.isEmpty()) continue;
            if (font != &listFont) p.setFont(*font);
            UsePen(p, text);
            const Qt::Alignment align = ListCellAlignment(m_pHeader->GetItemFormat(col));
            if (!m_glyphs) m_glyphs = std::make_unique<CListGlyphs>();
            // Stored texts too long for their cell end in an ellipsis.
            if (!IsVirtual()) {
                // Measured with the tables that Draw uses, so that the decision to shorten agrees
                // with what is drawn; -1 means they cannot draw the text, and the font metrics
                // measure it.
                qreal width = m_glyphs->Width(p.font(), m_textBuf);
                if (width < 0) width = p.fontMetrics().horizontalAdvance(m_textBuf);
                if (width > textRect.width())
                    m_textBuf = p.fontMetrics().elidedText(m_textBuf, Qt::ElideRight, textRect.width());
            }
            if (!m_glyphs->Draw(p, textRect, align, m_textBuf)) p.drawText(textRect, int(align), m_textBuf);
            // The next cell expects the list's font in the painter and sets a font only when its
            // own differs.
            if (font != &listFont) p.setFont(listFont);
        }
        if (rowFlags & CDRF_NOTIFYPOSTPAINT) {
            cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
            cd.nmcd.rc = rowRect;
            cd.iSubItem = 0;
            OnCustomDraw(cd);
        }
    }
}

void CListCtrl::SetInsertMark(int item, bool after)
{
    // A mark set again at the same place costs no repaint.
    if (item == m_insertMark && after == m_insertMarkAfter) return;
    m_insertMark = item;
    m_insertMarkAfter = after;
    if (CReportView* view = GetReportView()) view->viewport()->update();
}

void CListCtrl::PaintInsertMark(QPainter& p)
{
    // Empty for no mark and for a row out of view, and then nothing is drawn.
    const QRect row = GetItemRect(m_insertMark);
    if (row.isEmpty()) return;
    // Two pixels high: for a row from 16 to 31 the mark lies on 15-16 before it and on 30-31 after
    // it.
    const int y = m_insertMarkAfter ? row.bottom() : row.top();
    p.fillRect(QRect(row.left(), y - 1, row.width(), 2), m_text);
}

// Keeps a few pens and replaces them in turn, so that cells alternating between a handful of
// colours do not make a new pen each time.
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
    // The bar is one pixel higher than a row, for the line towards the rows: below the cells when
    // the bar is on top, above them when it is at the bottom.
    const int y = m_totalsTop ? 0 : 1;
    // Stops at the last column that was given a total, so PaintTotalCell is not asked about
    // columns beyond it.
    for (int col = 0; col < h->count() && size_t(col) < m_totals.size(); ++col) {
        if (h->isSectionHidden(col)) continue;
        const QRect cell(h->sectionViewportPosition(col), y, h->sectionSize(col), m_rowHeight);
        if (PaintTotalCell(p, col, cell) || m_totals[size_t(col)].isEmpty()) continue;
        p.drawText(cell.adjusted(4, 0, -4, 0), int(ListCellAlignment(m_pHeader->GetItemFormat(col))),
                   m_totals[size_t(col)]);
    }
}

// Returning true says that the cell has been drawn and keeps its text from being painted over it.
bool CListCtrl::PaintTotalCell(QPainter&, int, const QRect&)
{
    return false;
}

// Uses the tables the rows are drawn with, so a width computed here fits what is painted.
qreal CListCtrl::TextWidth(const QFont& font, const QString& text)
{
    if (!m_glyphs) m_glyphs = std::make_unique<CListGlyphs>();
    const qreal width = m_glyphs->Width(font, text);
    return width >= 0 ? width : QFontMetricsF(font).horizontalAdvance(text);
}

void CListCtrl::SendStateChange(int item, UINT oldState, UINT newState)
{
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.uChanged = LVIF_STATE;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.lParam = LPARAM(GetItemData(item));
    SendNotifyToParent(nm.hdr, LVN_ITEMCHANGED);
}

// Changes only the bits in mask: a selected and focused row given state 0 and mask LVIS_SELECTED
// stays focused. No change means no repaint and no notification. It also keeps m_focus in step
// with the single row that has the focus bit.
void CListCtrl::SetState(int item, UINT state, UINT mask, bool notify)
{
    if (item < 0 || item >= m_itemCount) return;
    const UINT old = m_states[size_t(item)];
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old) return;
    if ((mask & LVIS_FOCUSED) && (now & LVIS_FOCUSED) && m_focus != item) {
        // The old row loses the focus first, so there are never two focused rows and the parent
        // hears the loss before the gain. The inner call clears the bit and therefore does not
        // recurse again.
        if (m_focus >= 0) SetState(m_focus, 0, LVIS_FOCUSED, notify);
        m_focus = item;
    }
    if (!(now & LVIS_FOCUSED) && m_focus == item) m_focus = -1;
    m_states[size_t(item)] = quint8(now);
    Update(item);
    // Sent last, so that a parent that asks for states while handling it sees the new ones.
    if (notify) SendStateChange(item, old, now);
}

// Clears the selection of the other rows but does not select the item itself; that is left to the
// caller. With -1 it clears all.
void CListCtrl::SelectOnly(int item)
{
    for (int i = 0; i < m_itemCount; ++i) {
        if (i != item && (m_states[size_t(i)] & LVIS_SELECTED)) SetState(i, 0, LVIS_SELECTED, true);
    }
}

// The one path for clicks, keys and hovering. A plain call selects the row alone and makes it the
// anchor, extend selects from the anchor to the row, and toggle flips the row and moves the
// anchor. With LVS_SINGLESEL extend and toggle are ignored.
void CListCtrl::SetFocusRow(int item, bool select, bool extend, bool toggle)
{
    if (item < 0 || item >= m_itemCount) return;
    const bool single = m_style & LVS_SINGLESEL;
    if (single || (!extend && !toggle)) {
        SelectOnly(item);
        m_anchor = item;
    }
    // The anchor stays where it is: with anchor 2, extending to 5 selects 2 to 5, and extending to
    // 1 afterwards selects 1 and 2.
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

void CListCtrl::OnViewMouse(QPoint point, Qt::KeyboardModifiers mods, bool dbl, bool right)
{
    const int row = HitTest(point);
    if (HasCheckBoxes() && !right && row >= 0 && m_pHeader) {
        CHeaderView* h = m_pHeader->GetHeaderView();
        if (h && !h->isSectionHidden(0)) {
            const QRect cell(h->sectionViewportPosition(0), GetItemRect(row).top(), h->sectionSize(0), m_rowHeight);
            // A click on the box only flips the check mark; selection, focus and click
            // notification are left out.
            if (CheckBoxRect(cell).contains(point)) {
                SetCheck(row, !GetCheck(row));
                return;
            }
        }
    }
    // A right click keeps a selection it falls in, for the context menu to act on.
    if (!dbl && !(right && row >= 0 && (m_states[size_t(row)] & LVIS_SELECTED)))
        SetFocusRow(row, true, !right && (mods & Qt::ShiftModifier), !right && (mods & Qt::ControlModifier));
    // Also sent for a click below the rows, with item -1; SetFocusRow ignored that row, so the
    // selection is unchanged.
    SendNotify(dbl ? NM_DBLCLK : right ? NM_RCLICK : NM_CLICK, row, point);
}

bool CListCtrl::KeepsSelectionAt(QPoint point) const
{
    const int row = HitTest(point);
    return row >= 0 && (m_states[size_t(row)] & LVIS_SELECTED) && GetSelectedCount() > 1;
}

void CListCtrl::OnViewFocus()
{
    // A stored list given the focus without a focused row focuses its first, unselected.
    if (!IsVirtual() && m_focus < 0 && m_itemCount > 0) SetState(0, LVIS_FOCUSED, LVIS_FOCUSED, true);
}

bool CListCtrl::OnViewKey(int key, Qt::KeyboardModifiers mods)
{
    if (m_itemCount == 0) return false;
    // One row less than a page, so that a row of the old page stays in view.
    const int page = qMax(1, GetCountPerPage() - 1);
    const int at = m_focus < 0 ? -1 : m_focus;
    int to = -1;
    switch (key) {
    // Without a focused row at is -1, so Down leads to the first row, and so does Up.
    case Qt::Key_Down: to = qMin(m_itemCount - 1, at + 1); break;
    case Qt::Key_Up: to = qMax(0, at - 1); break;
    case Qt::Key_PageDown: to = qMin(m_itemCount - 1, qMax(0, at) + page); break;
    case Qt::Key_PageUp: to = qMax(0, at - page); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = m_itemCount - 1; break;
    case Qt::Key_Space:
        if (at >= 0 && HasCheckBoxes() && !(mods & Qt::ControlModifier)) {
            SetCheck(at, !GetCheck(at));
            return true;
        }
        if (at >= 0) SetFocusRow(at, true, false, mods & Qt::ControlModifier);
        return at >= 0;
    case Qt::Key_F2: return at >= 0 && EditLabel(at);
    default: return false;
    }
    const bool ctrl = mods & Qt::ControlModifier;
    // With Ctrl only the focus moves and the selection stays, so that Ctrl+Space can then toggle
    // single rows.
    if (ctrl) {
        SetState(to, LVIS_FOCUSED, LVIS_FOCUSED, true);
        EnsureVisible(to);
    } else {
        SetFocusRow(to, true, mods & Qt::ShiftModifier, false);
    }
    return true;
}

void CListCtrl::SendNotify(UINT code, int item, QPoint point)
{
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.ptAction = point;
    if (item >= 0) nm.lParam = LPARAM(GetItemData(item));
    SendNotifyToParent(nm.hdr, code);
}

int CListCtrl::InsertColumn(int nCol, const QString& heading, int nFormat, int nWidth)
{
    if (!m_pHeader || nCol < 0) return -1;
    const int fmt = nFormat == LVCFMT_RIGHT ? HDF_RIGHT : nFormat == LVCFMT_CENTER ? HDF_CENTER : HDF_LEFT;
    const int at = m_pHeader->InsertItem(nCol, heading, fmt, nWidth >= 0 ? nWidth : 100);
    // Texts of the columns from the new one on move up one id.
    for (CStoredRow& row : m_rows) {
        // A row holds texts only up to the last column set, so a shorter one has nothing to move;
        // what it lacks reads as empty.
        if (at >= 0 && size_t(at) < row.texts.size()) row.texts.insert(row.texts.begin() + at, QString());
    }
    return at;
}

bool CListCtrl::DeleteColumn(int nCol)
{
    if (!m_pHeader || !m_pHeader->DeleteItem(nCol)) return false;
    for (CStoredRow& row : m_rows) {
        if (size_t(nCol) < row.texts.size()) row.texts.erase(row.texts.begin() + nCol);
    }
    if (CReportView* view = GetReportView()) view->viewport()->update();
    return true;
}

bool CListCtrl::SetColumnWidth(int nCol, int cx)
{
    return m_pHeader && m_pHeader->SetItemWidth(nCol, qMax(0, cx));
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return m_pHeader ? m_pHeader->GetItemWidth(nCol) : 0;
}

int CListCtrl::GetColumnCount() const
{
    return m_pHeader ? m_pHeader->GetItemCount() : 0;
}

// Null in a virtual list and for a bad index, which is how the calls for stored rows reject both.
// The pointer is good only until rows are inserted, deleted or reordered.
CListCtrl::CStoredRow* CListCtrl::StoredRow(int item)
{
    return !IsVirtual() && item >= 0 && size_t(item) < m_rows.size() ? &m_rows[size_t(item)] : nullptr;
}

const CListCtrl::CStoredRow* CListCtrl::StoredRow(int item) const
{
    return !IsVirtual() && item >= 0 && size_t(item) < m_rows.size() ? &m_rows[size_t(item)] : nullptr;
}

// Called after m_rows and m_states have both been changed, since painting indexes either one up to
// the count set here.
void CListCtrl::RowsChanged()
{
    m_itemCount = int(m_rows.size());
    LayoutView();
    if (CReportView* view = GetReportView()) view->viewport()->update();
}

int CListCtrl::InsertItem(int nItem, const QString& text)
{
    if (IsVirtual() || !m_pWidget) return -1;
    // An index below 0 inserts at the top, one beyond the end appends.
    const int at = qBound(0, nItem, int(m_rows.size()));
    CStoredRow row;
    row.texts.push_back(text);
    m_rows.insert(m_rows.begin() + at, std::move(row));
    m_states.insert(m_states.begin() + at, quint8(0));
    // Focus and anchor stay with their rows: inserting at 2 moves a focus on 2 to 3.
    if (m_focus >= at) ++m_focus;
    if (m_anchor >= at) ++m_anchor;
    RowsChanged();
    return at;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, const QString& text)
{
    CStoredRow* row = StoredRow(nItem);
    if (!row || nSubItem < 0) return false;
    if (size_t(nSubItem) >= row->texts.size()) row->texts.resize(size_t(nSubItem) + 1);
    row->texts[size_t(nSubItem)] = text;
    Update(nItem);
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
        // A virtual list stores no texts, so each call asks the parent anew.
        const_cast<CListCtrl*>(this)->GetDispInfo(info);
        return text;
    }
    const CStoredRow* row = StoredRow(nItem);
    return row && nSubItem >= 0 && size_t(nSubItem) < row->texts.size() ? row->texts[size_t(nSubItem)] : QString();
}

bool CListCtrl::DeleteItem(int nItem)
{
    if (!StoredRow(nItem)) return false;
    m_rows.erase(m_rows.begin() + nItem);
    m_states.erase(m_states.begin() + nItem);
    // A deleted focused row leaves the list without a focus; it does not pass to a neighbour, and
    // no state change is sent.
    if (m_focus == nItem)
        m_focus = -1;
    else if (m_focus > nItem)
        --m_focus;
    if (m_anchor == nItem)
        m_anchor = -1;
    else if (m_anchor > nItem)
        --m_anchor;
    RowsChanged();
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    if (IsVirtual()) {
        SetItemCount(0);
        return true;
    }
    m_rows.clear();
    m_states.clear();
    m_focus = m_anchor = -1;
    RowsChanged();
    return true;
}

int CListCtrl::GetItemCount() const
{
    return m_itemCount;
}

bool CListCtrl::SetItemData(int nItem, quintptr data)
{
    CStoredRow* row = StoredRow(nItem);
    if (!row) return false;
    row->data = data;
    return true;
}

quintptr CListCtrl::GetItemData(int nItem) const
{
    const CStoredRow* row = StoredRow(nItem);
    return row ? row->data : 0;
}

// order[i] is the old index of the row that comes to i, and each old row must appear exactly once,
// because the rows are moved out of the old vector. With {2, 0, 1} old row 2 comes first and a
// focus on old row 0 ends on 1.
void CListCtrl::ReorderRows(const std::vector<int>& order)
{
    if (order.size() != m_rows.size()) return;
    std::vector<CStoredRow> rows;
    std::vector<quint8> states;
    rows.reserve(order.size());
    states.reserve(order.size());
    int focus = -1, anchor = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        const int from = order[i];
        rows.push_back(std::move(m_rows[size_t(from)]));
        states.push_back(m_states[size_t(from)]);
        if (from == m_focus) focus = int(i);
        if (from == m_anchor) anchor = int(i);
    }
    m_rows = std::move(rows);
    m_states = std::move(states);
    m_focus = focus;
    m_anchor = anchor;
    RowsChanged();
}

// Scrolls no further than needed: with row 10 on top and 6 rows a page, row 18 brings row 13 to
// the top and is itself the last whole row.
bool CListCtrl::EnsureVisible(int nItem, bool)
{
    CReportView* view = GetReportView();
    if (!view || nItem < 0 || nItem >= m_itemCount) return false;
    const int top = GetTopIndex();
    const int perPage = GetCountPerPage();
    if (nItem < top)
        view->verticalScrollBar()->setValue(nItem);
    else if (nItem >= top + perPage)
        view->verticalScrollBar()->setValue(nItem - perPage + 1);
    return true;
}

int CListCtrl::GetNextItem(int nItem, UINT nFlags) const
{
    // At most one row has the focus, so it is the answer only when it lies after nItem. To start
    // from the top, callers pass -1.
    if (nFlags & LVNI_FOCUSED) return m_focus > nItem ? m_focus : -1;
    for (int i = qMax(0, nItem + 1); i < m_itemCount; ++i) {
        if (!(nFlags & LVNI_SELECTED) || (m_states[size_t(i)] & LVIS_SELECTED)) return i;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const
{
    return int(std::count_if(m_states.cbegin(), m_states.cend(), [](quint8 s) { return s & LVIS_SELECTED; }));
}

bool CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    if (nItem == -1) {
        for (int i = 0; i < m_itemCount; ++i)
            SetState(i, nState, nMask & (LVIS_SELECTED | ((nState & LVIS_FOCUSED) ? 0 : LVIS_FOCUSED)), true);
        return true;
    }
    if (nItem < 0 || nItem >= m_itemCount) return false;
    SetState(nItem, nState, nMask, true);
    return true;
}

void CListCtrl::SetItemTextColor(int nItem, const QColor& colour)
{
    SetRowColour(nItem, &CStoredRow::text, colour);
}

QColor CListCtrl::GetItemTextColor(int nItem) const
{
    return RowColour(nItem, &CStoredRow::text, m_text);
}

void CListCtrl::SetItemBkColor(int nItem, const QColor& colour)
{
    SetRowColour(nItem, &CStoredRow::back, colour);
}

QColor CListCtrl::GetItemBkColor(int nItem) const
{
    return RowColour(nItem, &CStoredRow::back, m_back);
}

void CListCtrl::SetRowColour(int nItem, QColor CStoredRow::*colourOf, const QColor& colour)
{
    if (CStoredRow* row = StoredRow(nItem)) {
        row->*colourOf = colour;
        Update(nItem);
    }
}

// An invalid colour means that the row has none of its own and shows the list's.
QColor CListCtrl::RowColour(int nItem, QColor CStoredRow::*colourOf, const QColor& listColour) const
{
    const CStoredRow* row = StoredRow(nItem);
    return row && (row->*colourOf).isValid() ? row->*colourOf : listColour;
}

// The grid lines in the theme's colours: a fifth of the way from the background to the texts.
void CListCtrl::BlendLines()
{
    // From a background value of 255 to a text value of 0 this gives 204.
    const auto blend = [](int from, int to) { return from + (to - from) / 5; };
    m_lines = QColor(blend(m_back.red(), m_text.red()), blend(m_back.green(), m_text.green()),
                     blend(m_back.blue(), m_text.blue()));
}

void CListCtrl::SetTextColor(const QColor& colour)
{
    m_text = colour;
    BlendLines();
    if (CReportView* view = GetReportView()) view->viewport()->update();
}

void CListCtrl::SetTextBkColor(const QColor& colour)
{
    m_back = colour;
    BlendLines();
    if (CReportView* view = GetReportView()) view->viewport()->update();
}

void CListCtrl::SetBkColor(const QColor& colour)
{
    // The colour of the space below the rows and, in a stored list, right of the columns; the rows
    // keep m_back.
    m_empty = colour;
    if (CReportView* view = GetReportView()) view->viewport()->update();
}

quint32 CListCtrl::SetExtendedStyle(quint32 exStyle)
{
    const quint32 was = m_listExStyle;
    m_listExStyle = exStyle;
    if (CHeaderView* h = m_pHeader ? m_pHeader->GetHeaderView() : nullptr)
        h->SetDragDrop(exStyle & LVS_EX_HEADERDRAGDROP);
    if (CReportView* view = GetReportView()) {
        // Hot tracking follows the pointer while no button is held.
        if (exStyle & LVS_EX_TRACKSELECT) view->viewport()->setMouseTracking(true);
        view->viewport()->update();
    }
    return was;
}

int CListCtrl::SetHoverTime(int ms)
{
    return std::exchange(m_hoverTime, qMax(0, ms));
}

void CListCtrl::OnViewHover(QPoint point)
{
    if (!(m_listExStyle & LVS_EX_TRACKSELECT)) return;
    m_hoverPoint = point;
    if (!m_hoverTimer) {
        m_hoverTimer = std::make_unique<QTimer>();
        m_hoverTimer->setSingleShot(true);
        // The timer belongs to the list and is destroyed with it, so the captured pointer stays
        // valid.
        QObject::connect(m_hoverTimer.get(), &QTimer::timeout, [this] { SelectHoveredRow(); });
    }
    // Each move starts the wait again, so a row is selected only after the pointer has rested for
    // the hover time.
    m_hoverTimer->start(m_hoverTime);
}

void CListCtrl::OnViewLeave()
{
    if (m_hoverTimer) m_hoverTimer->stop();
}

void CListCtrl::SelectHoveredRow()
{
    // Looked up when the time is over, so it is the row now under the point, even if the list was
    // scrolled meanwhile.
    const int row = HitTest(m_hoverPoint);
    if (row < 0 || row >= m_itemCount) return;
    // A row already selected and focused is left alone, which keeps a selection of several rows it
    // belongs to.
    if ((m_states[size_t(row)] & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED)) return;
    SetFocusRow(row, true, false, false);
}

int CListCtrl::GetScrollBarWidth() const
{
    return m_pWidget ? m_pWidget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pWidget) : 0;
}

// Shared by painting, clicks and the label editor, so the box drawn is the box that reacts. Rows
// of 16 give a side of 12, rows of 20 the full 13.
QRect CListCtrl::CheckBoxRect(const QRect& cell) const
{
    const int side = qMax(8, qMin(13, m_rowHeight - 4));
    return QRect(cell.left() + 3, cell.top() + (cell.height() - side) / 2, side, side);
}

bool CListCtrl::SetCheck(int nItem, bool check)
{
    CStoredRow* row = StoredRow(nItem);
    if (!row) return false;
    if (row->checked == check) return true;
    row->checked = check;
    Update(nItem);
    const UINT state = m_states[size_t(nItem)];
    // The check mark is reported as a state change: checking goes from 0x1000 to 0x2000,
    // unchecking the other way. These bits are made up for the notification from the row's checked
    // flag and are not kept in m_states.
    SendStateChange(nItem, state | (check ? 0x1000u : 0x2000u), state | (check ? 0x2000u : 0x1000u));
    return true;
}

bool CListCtrl::GetCheck(int nItem) const
{
    const CStoredRow* row = StoredRow(nItem);
    return row && row->checked;
}

namespace {

// The in-place editor of a row's first text: Enter keeps, Escape drops, leaving it keeps.
class CLabelEdit : public QLineEdit {
public:
    CLabelEdit(CListCtrl* list, QWidget* parent) : QLineEdit(parent), m_list(list) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            m_list->EndEditLabel(e->key() != Qt::Key_Escape);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        m_list->EndEditLabel(true);
    }

private:
    CListCtrl* m_list;
};

} // namespace

bool CListCtrl::EditLabel(int nItem)
{
    CReportView* view = GetReportView();
    if (!(m_style & LVS_EDITLABELS) || !view || !StoredRow(nItem) || !m_pHeader) return false;
    // An edit still open on another row is ended first and its text kept.
    EndEditLabel(true);
    NMLVDISPINFO info;
    info.item.iItem = nItem;
    // A result other than zero from the parent forbids the edit.
    if (SendNotifyToParent(info.hdr, LVN_BEGINLABELEDIT)) return false;
    // Must come before GetItemRect, which is empty for a row out of view.
    EnsureVisible(nItem);
    CHeaderView* h = m_pHeader->GetHeaderView();
    QRect cell = GetItemRect(nItem);
    if (h) cell = QRect(h->sectionViewportPosition(0), cell.top(), qMax(h->sectionSize(0), 40), m_rowHeight);
    if (HasCheckBoxes()) cell.setLeft(CheckBoxRect(cell).right() + 2);
    auto* edit = new CLabelEdit(this, view->viewport());
    edit->setText(GetItemText(nItem, 0));
    edit->setGeometry(cell);
    edit->selectAll();
    edit->show();
    edit->setFocus();
    m_labelEdit = edit;
    m_labelItem = nItem;
    return true;
}

QWidget* CListCtrl::GetEditControl() const
{
    return m_labelEdit.data();
}

void CListCtrl::EndEditLabel(bool keep)
{
    auto* edit = qobject_cast<QLineEdit*>(m_labelEdit.data());
    if (!edit) return;
    // Cleared before the editor is hidden and the focus moved: both can make it lose the focus and
    // call this again, and that call must find no editor.
    m_labelEdit = nullptr;
    const int item = m_labelItem;
    m_labelItem = -1;
    QString text = edit->text();
    edit->hide();
    // Deferred, because the call can come from the editor's own key or focus handler.
    edit->deleteLater();
    if (CReportView* view = GetReportView()) view->setFocus();
    if (!StoredRow(item)) return;
    NMLVDISPINFO info;
    info.item.iItem = item;
    // A null text tells the parent that the edit was dropped.
    info.item.pszText = keep ? &text : nullptr;
    const LRESULT accepted = SendNotifyToParent(info.hdr, LVN_ENDLABELEDIT, LRESULT(1));
    // The row is looked up again because the parent may have deleted it while handling the
    // notification. The parent had a pointer to the text, so a change it made there is what gets
    // stored.
    if (keep && accepted && StoredRow(item)) SetItemText(item, 0, text);
}
