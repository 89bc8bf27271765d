#include "controls/GridCtrl.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <numeric>

#include "platform/KeyThemeUtils.h"
#include "platform/MessageIds.h"
#include "platform/VirtualKeys.h"
#include "platform/WireFormat.h"
#include "platformgui/WndHost.h"

namespace {
// What a cell keeps besides its text.
enum Roles {
    KindRole = Qt::UserRole + 1,
    DataRole,
    ReadOnlyRole,
    OptionsRole,
    ComboStyleRole,
    DecimalsRole,
    NegativesRole,
    StepRole,
    ShiftStepRole
};

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// The price combo's editor: Up and Down step a number by the cell's steps (Shift: the larger).
class CPriceComboEdit : public QComboBox {
public:
    using QComboBox::QComboBox;
    double m_step = 0;
    double m_shiftStep = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && isEditable()) {
            const double step = (e->modifiers() & Qt::ShiftModifier) ? m_shiftStep : m_step;
            bool ok = false;
            const double value = currentText().trimmed().toDouble(&ok);
            if (ok && step > 0) {
                const double next = value + (e->key() == Qt::Key_Up ? step : -step);
                setEditText(Wire::FormatDoubleText(next, 10, 'g'));
                return;
            }
        }
        QComboBox::keyPressEvent(e);
    }
};
} // namespace

// In-place editors by cell kind.
class CGridDelegate : public QStyledItemDelegate {
public:
    CGridDelegate(CGridCtrl* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto kind = GridCellKind(index.data(KindRole).toInt());
        QWidget* editor = nullptr;
        switch (kind) {
        case GridCellKind::Check: return nullptr;
        case GridCellKind::Combo:
        case GridCellKind::ComboPrice: {
            auto* combo = new CPriceComboEdit(parent);
            const UINT style = index.data(ComboStyleRole).toUInt();
            QStringList options = index.data(OptionsRole).toStringList();
            if (style == GRID_CBS_SORTED_DROPDOWNLIST) options.sort(Qt::CaseInsensitive);
            combo->addItems(options);
            combo->setEditable(kind == GridCellKind::ComboPrice || style == GRID_CBS_DROPDOWN);
            combo->m_step = index.data(StepRole).toDouble();
            combo->m_shiftStep = index.data(ShiftStepRole).toDouble();
            editor = combo;
            break;
        }
        case GridCellKind::Double: {
            auto* edit = new QLineEdit(parent);
            const bool negatives = index.data(NegativesRole).toBool();
            auto* validator = new QDoubleValidator(negatives ? -1e15 : 0, 1e15, index.data(DecimalsRole).toInt(), edit);
            validator->setNotation(QDoubleValidator::StandardNotation);
            validator->setLocale(QLocale::c());
            edit->setValidator(validator);
            editor = edit;
            break;
        }
        case GridCellKind::Upper: {
            auto* edit = new QLineEdit(parent);
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                const int at = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(at);
            });
            editor = edit;
            break;
        }
        case GridCellKind::Text: editor = QStyledItemDelegate::createEditor(parent, option, index); break;
        }
        m_editor = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(at);
            return;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString before = index.data(Qt::DisplayRole).toString();
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        else
            return QStyledItemDelegate::setModelData(editor, model, index);
        model->setData(index, text, Qt::DisplayRole);
        if (text != before) m_grid->EditEnded(index.row() + 1, index.column());
    }

    // Check cells draw their box in the cell's text colour (readable on a dark grid) and
    // toggle on a click anywhere in the cell or on Space.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (GridCellKind(index.data(KindRole).toInt()) != GridCellKind::Check)
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        o.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        const int side = std::min({11, option.rect.width() - 4, option.rect.height() - 4});
        if (side <= 2) return;
        const QRect box(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
        const QColor colour = index.data(Qt::ForegroundRole).value<QBrush>().color();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(colour, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
            painter->setPen(QPen(colour, 2));
            const QPointF a(box.left() + side * 0.2, box.top() + side * 0.5);
            const QPointF b(box.left() + side * 0.42, box.top() + side * 0.75);
            const QPointF c(box.left() + side * 0.82, box.top() + side * 0.22);
            painter->drawLine(a, b);
            painter->drawLine(b, c);
        }
        painter->restore();
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (GridCellKind(index.data(KindRole).toInt()) != GridCellKind::Check)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(index.flags() & Qt::ItemIsUserCheckable)) return false;
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease)
            toggle = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                     option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseButtonDblClick)
            return true; // the second click of a double-click toggles again on its release
        else if (event->type() == QEvent::KeyPress)
            toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (!toggle) return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        // A click tells the parent through the view's click; Space does so here.
        if (event->type() == QEvent::KeyPress) m_grid->CheckToggledByKey(index.row() + 1, index.column());
        return true;
    }

    QWidget* OpenEditor() const { return m_editor; }

    CGridCtrl* m_grid;
    mutable QPointer<QWidget> m_editor;
};

CGridCtrl::CGridCtrl() = default;
CGridCtrl::~CGridCtrl() = default;

QWidget* CGridCtrl::CreateWidget(QWidget* parent)
{
    auto* table = new CScrollHost<QTableWidget>(this, parent);
    const HWND self = GetSafeHwnd();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    table->setSortingEnabled(false);
    table->setWordWrap(false);
    table->setTabKeyNavigation(false);
    m_delegate = new CGridDelegate(this, table);
    table->setItemDelegate(m_delegate);
    CGridDelegate* delegate = m_delegate;
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, table,
                     [delegate](QWidget*) { delegate->m_editor = nullptr; });
    QObject::connect(table, &QTableWidget::cellClicked, table, [self](int row, int col) {
        if (auto* g = dynamic_cast<CGridCtrl*>(CWnd::FromHandle(self))) g->SendGridNotify(NM_CLICK, row + 1, col);
    });
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, ToQColor(m_back));
    palette.setColor(QPalette::Text, ToQColor(m_text));
    table->setPalette(palette);
    return table;
}

QTableWidget* CGridCtrl::GetTableWidget() const
{
    return qobject_cast<QTableWidget*>(m_pWidget);
}

void CGridCtrl::SendGridNotify(UINT code, int nRow, int nCol)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    NM_GRIDVIEW nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = quintptr(m_nID);
    nm.hdr.code = code;
    nm.iRow = nRow;
    nm.iColumn = nCol;
    parent->SendMessage(WM_NOTIFY, WPARAM(m_nID), LPARAM(&nm));
}

void CGridCtrl::CheckToggledByKey(int nRow, int nCol)
{
    SendGridNotify(NM_CLICK, nRow, nCol);
}

void CGridCtrl::EditEnded(int nRow, int nCol)
{
    SendGridNotify(GVN_ENDLABELEDIT, nRow, nCol);
}

// ---------------------------------------------------------------- shape

void CGridCtrl::SetColumnCount(int count)
{
    if (QTableWidget* t = GetTableWidget()) t->setColumnCount(std::max(0, count));
}

int CGridCtrl::GetColumnCount() const
{
    QTableWidget* t = GetTableWidget();
    return t ? t->columnCount() : 0;
}

void CGridCtrl::DeleteNonFixedRows()
{
    if (QTableWidget* t = GetTableWidget()) t->setRowCount(0);
}

int CGridCtrl::GetRowCount() const
{
    QTableWidget* t = GetTableWidget();
    return t ? t->rowCount() + 1 : 1;
}

int CGridCtrl::InsertRow(int nRow)
{
    QTableWidget* t = GetTableWidget();
    if (!t) return -1;
    const int at = (nRow < 1 || nRow > t->rowCount()) ? t->rowCount() : nRow - 1;
    t->insertRow(at);
    for (int c = 0; c < t->columnCount(); ++c)
        EnsureItem(at + 1, c);
    for (int c = 0; c < int(m_columnKinds.size()) && c < t->columnCount(); ++c)
        SetCellKind(at + 1, c, m_columnKinds[size_t(c)]);
    t->setRowHeight(at, GetDefaultRowHeight());
    return at + 1;
}

bool CGridCtrl::DeleteRow(int nRow)
{
    QTableWidget* t = GetTableWidget();
    if (!t || nRow < 1 || nRow > t->rowCount()) return false;
    t->removeRow(nRow - 1);
    return true;
}

void CGridCtrl::SetRowHeight(int nRow, int height)
{
    QTableWidget* t = GetTableWidget();
    if (!t) return;
    if (nRow == 0) return SetHeaderRowHeight(height);
    if (nRow < 1 || nRow > t->rowCount()) return;
    if (height <= 0) {
        t->setRowHidden(nRow - 1, true);
        return;
    }
    t->setRowHidden(nRow - 1, false);
    t->setRowHeight(nRow - 1, height);
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    QTableWidget* t = GetTableWidget();
    if (!t) return 0;
    if (nRow == 0) return GetHeaderRowHeight();
    if (nRow < 1 || nRow > t->rowCount() || t->isRowHidden(nRow - 1)) return 0;
    return t->rowHeight(nRow - 1);
}

int CGridCtrl::GetDefaultRowHeight() const
{
    QTableWidget* t = GetTableWidget();
    return t ? t->verticalHeader()->defaultSectionSize() : 0;
}

void CGridCtrl::SetColumnWidth(int nCol, int width)
{
    if (QTableWidget* t = GetTableWidget(); t && nCol >= 0 && nCol < t->columnCount())
        t->setColumnWidth(nCol, std::max(0, width));
}

void CGridCtrl::SetUpColumns(std::span<const CColumnDef> columns, const CColumnLayout& layout)
{
    SetColumnCount(int(columns.size()));
    m_columnKinds.assign(columns.size(), GridCellKind::Text);
    for (const CColumnDef& c : columns) {
        SetItemText(0, c.id, ColumnSetup::Caption(c));
        if (c.id >= 0 && c.id < int(columns.size())) m_columnKinds[size_t(c.id)] = GridCellKind(c.cellKind);
    }
    const QFontMetrics metrics(GetWidget() ? GetWidget()->font() : QFont());
    const std::vector<int> widths = ColumnSetup::Widths(columns, layout, GetClientWidth() - GetScrollBarWidth(), &metrics);
    for (size_t i = 0; i < columns.size(); ++i)
        SetColumnWidth(columns[i].id, widths[i]);
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    QTableWidget* t = GetTableWidget();
    return t && nCol >= 0 && nCol < t->columnCount() ? t->columnWidth(nCol) : 0;
}

int CGridCtrl::GetClientWidth() const
{
    QTableWidget* t = GetTableWidget();
    return t ? t->width() - 2 * t->frameWidth() : 0;
}

int CGridCtrl::GetScrollBarWidth() const
{
    QTableWidget* t = GetTableWidget();
    return t ? t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t) : 0;
}

void CGridCtrl::SetHeaderRowHeight(int height)
{
    m_headerHeight = height;
    if (QTableWidget* t = GetTableWidget()) t->horizontalHeader()->setFixedHeight(std::max(0, height));
}

int CGridCtrl::GetHeaderRowHeight() const
{
    QTableWidget* t = GetTableWidget();
    if (m_headerHeight >= 0 || !t) return m_headerHeight;
    return t->horizontalHeader()->sizeHint().height();
}

void CGridCtrl::SetDefaultColours(COLORREF text, COLORREF back)
{
    m_text = text;
    m_back = back;
    QTableWidget* t = GetTableWidget();
    if (!t) return;
    QPalette palette = t->palette();
    palette.setColor(QPalette::Base, ToQColor(back));
    palette.setColor(QPalette::Window, ToQColor(back));
    palette.setColor(QPalette::Text, ToQColor(text));
    t->setPalette(palette);
}

void CGridCtrl::UseDarkLook(const QFont& font)
{
    SetDefaultColours(GetDarkThemeColor(8), GetDarkThemeColor(5));
    if (m_pWidget) m_pWidget->setFont(font);
}

void CGridCtrl::ForwardDialogKey(const MSG* pMsg)
{
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
}

// ---------------------------------------------------------------- cells

QTableWidgetItem* CGridCtrl::Item(int nRow, int nCol) const
{
    QTableWidget* t = GetTableWidget();
    if (!t || nCol < 0 || nCol >= t->columnCount()) return nullptr;
    if (nRow == 0) return t->horizontalHeaderItem(nCol);
    if (nRow < 1 || nRow > t->rowCount()) return nullptr;
    return t->item(nRow - 1, nCol);
}

QTableWidgetItem* CGridCtrl::EnsureItem(int nRow, int nCol)
{
    QTableWidget* t = GetTableWidget();
    if (!t || nCol < 0 || nCol >= t->columnCount()) return nullptr;
    if (QTableWidgetItem* item = Item(nRow, nCol)) return item;
    if (nRow < 0 || nRow > t->rowCount()) return nullptr;
    auto* item = new QTableWidgetItem;
    item->setData(KindRole, int(GridCellKind::Text));
    if (nRow == 0) {
        t->setHorizontalHeaderItem(nCol, item);
    } else {
        item->setForeground(ToQColor(m_text));
        t->setItem(nRow - 1, nCol, item);
        ApplyFlags(item);
    }
    return item;
}

void CGridCtrl::ApplyFlags(QTableWidgetItem* item) const
{
    const auto kind = GridCellKind(item->data(KindRole).toInt());
    const bool readOnly = item->data(ReadOnlyRole).toBool();
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == GridCellKind::Check) {
        if (!readOnly) flags |= Qt::ItemIsUserCheckable;
    } else if (!readOnly) {
        flags |= Qt::ItemIsEditable;
    }
    item->setFlags(flags);
}

void CGridCtrl::SetCellKind(int nRow, int nCol, GridCellKind kind)
{
    QTableWidgetItem* item = EnsureItem(nRow, nCol);
    if (!item || nRow == 0) return;
    item->setData(KindRole, int(kind));
    if (kind == GridCellKind::Check) {
        item->setText(QString());
        item->setCheckState(Qt::Unchecked);
    } else {
        item->setData(Qt::CheckStateRole, QVariant());
    }
    ApplyFlags(item);
}

GridCellKind CGridCtrl::GetCellKind(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    return item ? GridCellKind(item->data(KindRole).toInt()) : GridCellKind::Text;
}

bool CGridCtrl::SetItemText(int nRow, int nCol, const QString& text)
{
    QTableWidgetItem* item = EnsureItem(nRow, nCol);
    if (!item) return false;
    item->setText(text);
    return true;
}

QString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    return item ? item->text() : QString();
}

void CGridCtrl::SetItemData(int nRow, int nCol, quintptr data)
{
    if (QTableWidgetItem* item = EnsureItem(nRow, nCol)) item->setData(DataRole, QVariant::fromValue(data));
}

quintptr CGridCtrl::GetItemData(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    return item ? item->data(DataRole).value<quintptr>() : 0;
}

void CGridCtrl::SetItemReadOnly(int nRow, int nCol, bool readOnly)
{
    QTableWidgetItem* item = EnsureItem(nRow, nCol);
    if (!item || nRow == 0) return;
    item->setData(ReadOnlyRole, readOnly);
    ApplyFlags(item);
}

bool CGridCtrl::IsItemReadOnly(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    return !item || nRow == 0 || item->data(ReadOnlyRole).toBool();
}

void CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF colour)
{
    if (QTableWidgetItem* item = EnsureItem(nRow, nCol)) item->setForeground(ToQColor(colour));
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    return item ? FromQColor(item->foreground().color()) : m_text;
}

void CGridCtrl::SetItemRightAligned(int nRow, int nCol, bool right)
{
    if (QTableWidgetItem* item = EnsureItem(nRow, nCol))
        item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void CGridCtrl::SetCheck(int nRow, int nCol, bool on)
{
    QTableWidgetItem* item = Item(nRow, nCol);
    if (item && GetCellKind(nRow, nCol) == GridCellKind::Check) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool CGridCtrl::GetCheck(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    return item && GetCellKind(nRow, nCol) == GridCellKind::Check && item->checkState() == Qt::Checked;
}

void CGridCtrl::SetOptions(int nRow, int nCol, const QStringList& options)
{
    if (QTableWidgetItem* item = EnsureItem(nRow, nCol)) item->setData(OptionsRole, options);
}

QStringList CGridCtrl::GetOptions(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    if (!item) return {};
    QStringList options = item->data(OptionsRole).toStringList();
    if (item->data(ComboStyleRole).toUInt() == GRID_CBS_SORTED_DROPDOWNLIST) options.sort(Qt::CaseInsensitive);
    return options;
}

void CGridCtrl::SetComboStyle(int nRow, int nCol, UINT style)
{
    if (QTableWidgetItem* item = EnsureItem(nRow, nCol)) item->setData(ComboStyleRole, style);
}

UINT CGridCtrl::GetComboStyle(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    return item ? item->data(ComboStyleRole).toUInt() : 0;
}

void CGridCtrl::SetDoubleFormat(int nRow, int nCol, int decimals, bool negatives)
{
    if (QTableWidgetItem* item = EnsureItem(nRow, nCol)) {
        item->setData(DecimalsRole, decimals);
        item->setData(NegativesRole, negatives);
    }
}

void CGridCtrl::SetPriceSteps(int nRow, int nCol, double step, double shiftStep)
{
    if (QTableWidgetItem* item = EnsureItem(nRow, nCol)) {
        item->setData(StepRole, step);
        item->setData(ShiftStepRole, shiftStep);
    }
}

// ---------------------------------------------------------------- focus and selection

CCellID CGridCtrl::GetFocusCell() const
{
    QTableWidget* t = GetTableWidget();
    if (!t) return {};
    const QModelIndex current = t->currentIndex();
    if (!current.isValid()) return {};
    return {current.row() + 1, current.column()};
}

void CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    QTableWidget* t = GetTableWidget();
    if (!t || nRow < 1 || nRow > t->rowCount()) return;
    t->setCurrentCell(nRow - 1, std::clamp(nCol, 0, std::max(0, t->columnCount() - 1)));
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol)
{
    QTableWidget* t = GetTableWidget();
    if (!t) return;
    t->clearSelection();
    if (minRow < 1 || maxRow > t->rowCount()) return;
    t->setRangeSelected(QTableWidgetSelectionRange(minRow - 1, minCol, maxRow - 1, maxCol), true);
}

bool CGridCtrl::IsCellSelected(int nRow, int nCol) const
{
    QTableWidgetItem* item = Item(nRow, nCol);
    return item && nRow > 0 && item->isSelected();
}

void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (QTableWidgetItem* item = Item(nRow, nCol); item && nRow > 0) GetTableWidget()->scrollToItem(item);
}

void CGridCtrl::SortRows(const std::function<bool(int rowA, int rowB)>& less)
{
    QTableWidget* t = GetTableWidget();
    if (!t || t->rowCount() < 2) return;
    std::vector<int> order(size_t(t->rowCount()));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), less);
    struct Row {
        std::vector<QTableWidgetItem*> items;
        bool hidden;
        int height;
    };
    std::vector<Row> rows;
    for (int r : order) {
        Row row{{}, t->isRowHidden(r - 1), t->rowHeight(r - 1)};
        for (int c = 0; c < t->columnCount(); ++c)
            row.items.push_back(t->takeItem(r - 1, c));
        rows.push_back(std::move(row));
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < t->columnCount(); ++c)
            t->setItem(r, c, rows[size_t(r)].items[size_t(c)]);
        t->setRowHeight(r, rows[size_t(r)].height);
        t->setRowHidden(r, rows[size_t(r)].hidden);
    }
}

// ---------------------------------------------------------------- in-place editing

bool CGridCtrl::EditCell(int nRow, int nCol)
{
    QTableWidgetItem* item = Item(nRow, nCol);
    if (!item || nRow == 0 || !(item->flags() & Qt::ItemIsEditable)) return false;
    QTableWidget* t = GetTableWidget();
    t->setCurrentItem(item);
    t->editItem(item);
    return IsEditing();
}

bool CGridCtrl::IsEditing() const
{
    return m_delegate && m_delegate->OpenEditor();
}

void CGridCtrl::EndEditing(bool keep)
{
    if (!IsEditing()) return;
    QWidget* editor = m_delegate->OpenEditor();
    if (keep) emit m_delegate->commitData(editor);
    emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CGridCtrl::EditCellText(int nRow, int nCol, const QString& text)
{
    QTableWidgetItem* item = Item(nRow, nCol);
    if (!item || nRow == 0) return;
    const bool changed = item->text() != text;
    item->setText(text);
    if (changed) EditEnded(nRow, nCol);
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsEditing() && (nChar == UINT(VK_RETURN) || nChar == UINT(VK_ESCAPE))) {
        EndEditing(nChar == UINT(VK_RETURN));
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
