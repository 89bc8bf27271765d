/*
 * Shows a row of column headings with a QHeaderView over a model that has columns but no rows. The
 * model keeps text, tip and format; width, order and visibility live in the view. CHeaderCtrl
 * changes both and takes logical column numbers, which stay the same when a heading is dragged to
 * another place. The view turns a mouse press, move and release into calls of its owner's hooks,
 * which may refuse a resize or a drag, and the owner passes the outcome on to its parent or report
 * target as messages.
 */
#include "platformgui/HeaderCtrl.h"

#include <QAbstractTableModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "platformgui/WndHost.h"

// The columns of a header: a model without rows.
class CHeaderModel : public QAbstractTableModel {
public:
    struct Column {
        QString text;
        QString tip;
        int format = HDF_LEFT;
    };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& = {}) const override { return 0; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        // A table's cells have no children, so a valid parent has no columns.
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= int(m_columns.size())) return {};
        const Column& c = m_columns[size_t(section)];
        switch (role) {
        case Qt::DisplayRole: return c.text;
        case Qt::ToolTipRole: return c.tip.isEmpty() ? QVariant() : QVariant(c.tip);
        case Qt::TextAlignmentRole: return int(HeaderAlignment(c.format) | Qt::AlignVCenter);
        default: return {};
        }
    }
    static Qt::Alignment HeaderAlignment(int format)
    {
        // Only the justify bits count; other format bits may be set without changing the
        // alignment.
        switch (format & HDF_JUSTIFYMASK) {
        case HDF_RIGHT: return Qt::AlignRight;
        case HDF_CENTER: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
        }
    }
    void Insert(int at, Column c)
    {
        // The begin and end calls must enclose the change, since the view adds its section on
        // these signals. The index has to lie in 0 to the column count; InsertItem sees to that.
        beginInsertColumns({}, at, at);
        m_columns.insert(m_columns.begin() + at, std::move(c));
        endInsertColumns();
    }
    void Remove(int at)
    {
        beginRemoveColumns({}, at, at);
        m_columns.erase(m_columns.begin() + at);
        endRemoveColumns();
    }
    // The pointer leads into the vector and is good only until the next Insert or Remove.
    Column* At(int i) { return i >= 0 && i < int(m_columns.size()) ? &m_columns[size_t(i)] : nullptr; }
    void Changed(int i) { emit headerDataChanged(Qt::Horizontal, i, i); }

private:
    std::vector<Column> m_columns;
};

// The model is a child of the view and is deleted with it.
CHeaderView::CHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_columns(new CHeaderModel(this))
{
    setModel(m_columns);
    setSectionsMovable(false);
    setSectionsClickable(true);
    setStretchLastSection(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Lets the user drag a column down to no width at all, which the style's own minimum would
    // prevent.
    setMinimumSectionSize(0);
}

CHeaderView::~CHeaderView() = default;

void CHeaderView::SetDragDrop(bool on)
{
    m_dragDrop = on;
    // A press under way keeps the answer its owner gave; the release sets it again.
    if (m_pressed < 0) setSectionsMovable(on);
}

int CHeaderView::DividerAt(int x) const
{
    // A divider is caught within this many pixels on either side of a column's right edge.
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    // Searched from the last visible place to the first, so that where two dividers overlap the
    // later column wins. With a grip of 4 and right edges at 100 and 103, x = 101 gives the second
    // column, and so a very narrow column can still be widened.
    for (int v = count() - 1; v >= 0; --v) {
        const int col = logicalIndex(v);
        if (isSectionHidden(col)) continue;
        const int right = sectionViewportPosition(col) + sectionSize(col);
        if (x >= right - grip && x <= right + grip) return col;
    }
    return -1;
}

void CHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (m_owner) {
        // Saved and restored around the hook, so that a pen or font set for one heading does not
        // carry over to the next.
        painter->save();
        m_owner->DrawItem(*painter, logicalIndex, rect);
        painter->restore();
        return;
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

void CHeaderView::mousePressEvent(QMouseEvent* e)
{
    // A new press starts from a clean state. After it at most one of m_tracking and m_pressed
    // holds a column: a divider sets the first, a heading the second.
    m_tracking = m_pressed = -1;
    m_refused = false;
    if (m_owner && e->button() == Qt::LeftButton) {
        const int x = int(e->position().x());
        const int divider = DividerAt(x);
        if (divider >= 0) {
            if (!m_owner->OnBeginTrack(divider)) {
                // The base class never sees a refused press, so it starts no resize; the flag
                // keeps the moves and the release that follow from it as well.
                m_refused = true;
                e->accept();
                return;
            }
            m_tracking = divider;
        } else {
            m_pressed = logicalIndexAt(x);
            // The place before the drag is kept, for the release to tell whether the column moved
            // and to put it back.
            m_pressedVisual = m_pressed >= 0 ? visualIndex(m_pressed) : -1;
            // Whether sections can move is decided anew for this press. It must be set before the
            // base class gets the event, which begins a move only if sections are movable then.
            setSectionsMovable(m_dragDrop && m_pressed >= 0 && m_owner->OnBeginDrag(m_pressed));
        }
    }
    QHeaderView::mousePressEvent(e);
}

void CHeaderView::mouseMoveEvent(QMouseEvent* e)
{
    if (m_refused && (e->buttons() & Qt::LeftButton)) {
        e->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(e);
}

void CHeaderView::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_refused) {
        m_refused = false;
        e->accept();
        return;
    }
    // Taken and cleared at once, so that a SetDragDrop call from one of the hooks below finds no
    // press under way and takes effect directly.
    const int tracking = std::exchange(m_tracking, -1);
    const int pressed = std::exchange(m_pressed, -1);
    // The drop is judged on the columns as they were before it.
    const bool dropAllowed =
        m_owner && pressed >= 0 && sectionsMovable() && m_owner->OnEndDrag(pressed, int(e->position().x()));
    // The base class finishes the move here; the places compared below are those after the drop.
    QHeaderView::mouseReleaseEvent(e);
    // Back from the answer for one column to the general setting.
    setSectionsMovable(m_dragDrop);
    if (!m_owner) return;
    if (tracking >= 0) {
        m_owner->OnEndTrack(tracking);
    } else if (pressed >= 0 && visualIndex(pressed) != m_pressedVisual) {
        if (dropAllowed) {
            m_owner->OnColumnOrderChanged();
        } else {
            // A refused drop is undone: a column dragged from place 1 to 3 goes back to 1. Signals
            // are blocked meanwhile, so listeners do not take the way back for another move, and
            // the repaint is asked for directly.
            const QSignalBlocker quiet(this);
            moveSection(visualIndex(pressed), m_pressedVisual);
            viewport()->update();
        }
    }
}

void CHeaderView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const int divider = m_owner ? DividerAt(int(e->position().x())) : -1;
    // When the owner refuses, the base class is left out and its signal for a double-clicked
    // divider is not sent.
    if (divider >= 0 && !m_owner->OnDividerDblClick(divider)) {
        e->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(e);
}

// --- CHeaderCtrl -------------------------------------------------------------------------------

CHeaderCtrl::~CHeaderCtrl()
{
    // The widget outlives this object for a moment (it goes later, hidden first): from now on it
    // neither calls the owner's hooks nor tells the window around it of its changes.
    if (CHeaderView* h = GetHeaderView()) {
        h->SetOwner(nullptr);
        if (QWidget* around = h->parentWidget()) QObject::disconnect(h, nullptr, around, nullptr);
    }
}

QWidget* CHeaderCtrl::CreateWidget(QWidget* parent)
{
    auto* view = new CScrollHost<CHeaderView>(this, parent);
    // The hooks are called only from here on; without an owner the view behaves as a plain
    // QHeaderView.
    view->SetOwner(this);
    return view;
}

CHeaderView* CHeaderCtrl::GetHeaderView() const
{
    return dynamic_cast<CHeaderView*>(m_pWidget);
}

int CHeaderCtrl::GetItemCount() const
{
    const CHeaderView* h = GetHeaderView();
    return h ? h->count() : 0;
}

int CHeaderCtrl::InsertItem(int nCol, const QString& text, int format, int width)
{
    CHeaderView* h = GetHeaderView();
    if (!h || nCol < 0) return -1;
    // A number past the end appends: with 3 columns, 10 becomes 3, and the caller learns the real
    // place from the result. A negative number is refused.
    const int at = qMin(nCol, h->count());
    h->Columns()->Insert(at, {text, {}, format});
    // The section exists only after the insertion, so the width comes second.
    h->resizeSection(at, qMax(0, width));
    return at;
}

bool CHeaderCtrl::DeleteItem(int nCol)
{
    CHeaderView* h = GetHeaderView();
    if (!h || nCol < 0 || nCol >= h->count()) return false;
    // The columns behind it move down by one: after column 1 is deleted, the former column 2 is
    // column 1.
    h->Columns()->Remove(nCol);
    return true;
}

QString CHeaderCtrl::GetItemText(int nCol) const
{
    const CHeaderView* h = GetHeaderView();
    const CHeaderModel::Column* c = h ? h->Columns()->At(nCol) : nullptr;
    return c ? c->text : QString();
}

namespace {
// A column's field changed by change, then the view told; false without such a column.
template <class Change> bool ChangeHeaderColumn(CHeaderView* h, int nCol, Change change)
{
    // Used at once, before anything can insert or remove a column and move the vector's contents.
    CHeaderModel::Column* c = h ? h->Columns()->At(nCol) : nullptr;
    if (!c) return false;
    change(*c);
    h->Columns()->Changed(nCol);
    return true;
}
} // namespace

bool CHeaderCtrl::SetItemText(int nCol, const QString& text)
{
    return ChangeHeaderColumn(GetHeaderView(), nCol, [&](CHeaderModel::Column& c) { c.text = text; });
}

int CHeaderCtrl::GetItemFormat(int nCol) const
{
    const CHeaderView* h = GetHeaderView();
    const CHeaderModel::Column* c = h ? h->Columns()->At(nCol) : nullptr;
    // A missing column gives 0, which is also the platform's HDF_LEFT; check the number first
    // where the difference matters.
    return c ? c->format : 0;
}

bool CHeaderCtrl::SetItemFormat(int nCol, int format)
{
    return ChangeHeaderColumn(GetHeaderView(), nCol, [&](CHeaderModel::Column& c) { c.format = format; });
}

void CHeaderCtrl::SetItemToolTip(int nCol, const QString& tip)
{
    CHeaderView* h = GetHeaderView();
    // The view is not told, as the tip is not painted; headerData hands it out when it is asked
    // for.
    if (CHeaderModel::Column* c = h ? h->Columns()->At(nCol) : nullptr) c->tip = tip;
}

int CHeaderCtrl::GetItemWidth(int nCol) const
{
    const CHeaderView* h = GetHeaderView();
    // A hidden column has width 0 too, so 0 does not mean that the column is missing.
    return h && nCol >= 0 && nCol < h->count() ? h->sectionSize(nCol) : 0;
}

bool CHeaderCtrl::SetItemWidth(int nCol, int width)
{
    CHeaderView* h = GetHeaderView();
    if (!h || nCol < 0 || nCol >= h->count()) return false;
    // For a hidden column QHeaderView remembers the width and applies it when the column is shown
    // again.
    h->resizeSection(nCol, qMax(0, width));
    return true;
}

bool CHeaderCtrl::HideItem(int nCol, bool hide)
{
    CHeaderView* h = GetHeaderView();
    if (!h || nCol < 0 || nCol >= h->count()) return false;
    h->setSectionHidden(nCol, hide);
    return true;
}

bool CHeaderCtrl::IsItemHidden(int nCol) const
{
    const CHeaderView* h = GetHeaderView();
    return h && nCol >= 0 && nCol < h->count() && h->isSectionHidden(nCol);
}

QRect CHeaderCtrl::GetItemRect(int nCol) const
{
    const CHeaderView* h = GetHeaderView();
    if (!h || nCol < 0 || nCol >= h->count() || h->isSectionHidden(nCol)) return {};
    // In viewport coordinates, so the rectangle shifts as the header scrolls. A hidden column
    // gives an empty one.
    return QRect(h->sectionViewportPosition(nCol), 0, h->sectionSize(nCol), h->height());
}

int CHeaderCtrl::OrderToIndex(int nOrder) const
{
    const CHeaderView* h = GetHeaderView();
    // Place to column, the reverse of IndexToOrder: in the order 2, 0, 1, place 0 gives column 2,
    // and IndexToOrder(2) gives 0.
    return h && nOrder >= 0 && nOrder < h->count() ? h->logicalIndex(nOrder) : -1;
}

int CHeaderCtrl::IndexToOrder(int nCol) const
{
    const CHeaderView* h = GetHeaderView();
    return h && nCol >= 0 && nCol < h->count() ? h->visualIndex(nCol) : -1;
}

std::vector<int> CHeaderCtrl::GetOrderArray() const
{
    std::vector<int> order;
    // Hidden columns are listed as well, so the result has the length SetOrderArray asks for.
    for (int v = 0; v < GetItemCount(); ++v)
        order.push_back(OrderToIndex(v));
    return order;
}

bool CHeaderCtrl::SetOrderArray(const std::vector<int>& order)
{
    CHeaderView* h = GetHeaderView();
    if (!h || int(order.size()) != h->count()) return false;
    // The places are filled from the left, and a later move does not disturb those already filled.
    // From 0, 1, 2 to the order 2, 0, 1, the first step moves column 2 to the front and the others
    // then stand right. The list must name each column once.
    for (int v = 0; v < int(order.size()); ++v) {
        const int col = order[size_t(v)];
        if (col < 0 || col >= h->count()) return false;
        h->moveSection(h->visualIndex(col), v);
    }
    return true;
}

CWnd* CHeaderCtrl::GetReportTarget() const
{
    // Receives the posted WM_COLUMNFIT and WM_COLUMNORDER; the notifications of NotifyParent do
    // not go by this.
    return GetParent();
}

void CHeaderCtrl::DrawItem(QPainter& painter, int nCol, const QRect& rect)
{
    if (CHeaderView* h = GetHeaderView()) h->PaintDefault(&painter, rect, nCol);
}

LRESULT CHeaderCtrl::NotifyParent(UINT code, int nCol)
{
    // Sent, not posted, because the callers need the answer: 0 lets the action go on, anything
    // else refuses it.
    NMHEADER nm;
    nm.iItem = nCol;
    return SendNotifyToParent(nm.hdr, code);
}

int CHeaderCtrl::GetLayoutHeight() const
{
    const CHeaderView* h = GetHeaderView();
    // The preferred height, not the present one, so that it can be asked before the header is laid
    // out.
    return h ? h->sizeHint().height() : 0;
}

bool CHeaderCtrl::OnBeginTrack(int nCol)
{
    return NotifyParent(HDN_BEGINTRACK, nCol) == 0;
}

void CHeaderCtrl::OnEndTrack(int)
{
    // Posted, so that the target adjusts its columns after the view's release handling is over and
    // not in the middle of it.
    if (CWnd* target = GetReportTarget()) target->PostMessage(WM_COLUMNFIT);
}

bool CHeaderCtrl::OnDividerDblClick(int nCol)
{
    return NotifyParent(HDN_DIVIDERDBLCLICK, nCol) == 0;
}

bool CHeaderCtrl::OnBeginDrag(int)
{
    // Lets any column be dragged. The view asks only while drag and drop is switched on.
    return true;
}

bool CHeaderCtrl::OnEndDrag(int, int)
{
    // Accepts the drop wherever it lands; with false the view would put the column back.
    return true;
}

void CHeaderCtrl::OnColumnOrderChanged()
{
    // The new order is already in place, so the target can read it with GetOrderArray when the
    // message arrives.
    if (CWnd* target = GetReportTarget()) target->PostMessage(WM_COLUMNORDER);
}
