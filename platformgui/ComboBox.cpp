/*
 * Puts the platform's combo box calls and notifications on top of a QComboBox. Qt's signals and
 * focus events come in through handlers that look the combo up by its handle and pass them to the
 * parent as CBN_ messages. Methods that change the list or the selection raise m_silent first, so
 * the signals they cause are not told. The searches run on a cached copy of the item texts, which
 * any change of the model marks as stale.
 */
#include "platformgui/ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>

#include "platformgui/Edit.h"
#include "platformgui/ListSearch.h"
#include "platformgui/SilentScope.h"
#include "platformgui/WndHost.h"

// Qt opens and closes the list through these two virtual functions, so ShowDropDown(true) tells
// the parent just as a click does. CBN_DROPDOWN goes out before the list opens, which lets the
// parent still fill it; CBN_CLOSEUP goes out after it is hidden.
class CComboHost : public CWndHost<QComboBox> {
public:
    using CWndHost<QComboBox>::CWndHost;
    void showPopup() override
    {
        if (m_pWnd) m_pWnd->NotifyParent(CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (m_pWnd) m_pWnd->NotifyParent(CBN_CLOSEUP);
    }
};

namespace {
// The focus of an editable combo. The first time the box takes the focus other than by a click, its
// edit field's text is selected, so that typing replaces it. An edit field set by SetEditWnd holds the
// focus for the box, so it tells the box's parent when it takes or loses it (CBN_SETFOCUS,
// CBN_KILLFOCUS), as the box itself would. Opening the box's own list moves no focus.
class CComboFocus : public QObject {
public:
    // tell is false for the filter on the box itself, because DefWindowProc already reports the
    // box's own focus messages; a second report from here would double them.
    CComboFocus(QObject* parent, HWND combo, bool tell) : QObject(parent), m_combo(combo), m_tell(tell) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::PopupFocusReason) return false;
        auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(m_combo));
        if (!combo) return false;
        // A click also leaves m_focusedBefore false, so the first later focus by keyboard or code
        // still selects the text.
        if (e->type() == QEvent::FocusIn && !m_focusedBefore && reason != Qt::MouseFocusReason) {
            m_focusedBefore = true;
            if (QComboBox* box = combo->GetComboBox(); box && box->lineEdit()) box->lineEdit()->selectAll();
        }
        if (m_tell) combo->NotifyParent(e->type() == QEvent::FocusIn ? CBN_SETFOCUS : CBN_KILLFOCUS);
        // The event is only watched: the widget must still get it to show its caret and focus.
        return false;
    }

private:
    HWND m_combo;
    bool m_tell;
    bool m_focusedBefore = false;
};

} // namespace

QWidget* CComboBox::CreateWidget(QWidget* parent)
{
    auto* box = new CComboHost(this, parent);
    const HWND self = GetSafeHwnd();
    // The kind is a value in the low two bits, not a set of flags: CBS_DROPDOWNLIST (3) contains
    // the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2), so it has to be compared, not tested with
    // &.
    const quint32 kind = m_style & 0x3;
    box->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    // The field takes no drop itself, as an edit control (CEdit) does not.
    if (QLineEdit* line = box->lineEdit()) line->setAcceptDrops(false);
    if (box->isEditable()) box->installEventFilter(new CComboFocus(box, self, false));
    // Without this, Enter in the edit field would add the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(30);
    // The handlers hold the handle instead of this and look the combo up at each signal; when the
    // lookup finds none, they do nothing.
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [self](int) {
        auto* c = dynamic_cast<CComboBox*>(CWnd::FromHandle(self));
        if (c && !c->m_silent) c->NotifyParent(CBN_SELCHANGE);
    });
    // Qt sends activated for a user's choice even if it is the item already selected, so
    // CBN_SELENDOK can come without a CBN_SELCHANGE.
    QObject::connect(box, &QComboBox::activated, box, [self](int) {
        auto* c = dynamic_cast<CComboBox*>(CWnd::FromHandle(self));
        if (c && !c->m_silent) c->NotifyParent(CBN_SELENDOK);
    });
    ConnectEditField(box);
    // The searches read the items' texts from a copy, made again after any change of the list.
    auto stale = [self] {
        // Does not look at m_silent: changes made by code make the copy stale as well.
        if (auto* c = dynamic_cast<CComboBox*>(CWnd::FromHandle(self))) c->m_bTextsValid = false;
    };
    QAbstractItemModel* model = box->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box, stale);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, stale);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, box, stale);
    QObject::connect(model, &QAbstractItemModel::dataChanged, box, stale);
    QObject::connect(model, &QAbstractItemModel::modelReset, box, stale);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, box, stale);
    return box;
}

void CComboBox::ConnectEditField(QComboBox* box)
{
    QLineEdit* edit = box->lineEdit();
    if (!edit) return;
    const HWND self = GetSafeHwnd();
    // textEdited comes from the user's editing and not from setText, so text set by code is not
    // reported.
    QObject::connect(edit, &QLineEdit::textEdited, box, [self](const QString&) {
        auto* c = dynamic_cast<CComboBox*>(CWnd::FromHandle(self));
        if (!c || c->m_silent) return;
        c->NotifyParent(CBN_EDITUPDATE);
        // The parent may destroy the combo while it handles CBN_EDITUPDATE, so the handle is
        // looked up again before c is used.
        if (CWnd::FromHandle(self)) c->NotifyParent(CBN_EDITCHANGE);
    });
}

bool CComboBox::SetEditWnd(CEdit* edit)
{
    QComboBox* box = GetComboBox();
    if (!box || !box->isEditable() || !edit) return false;
    // Read before the fields are exchanged, since setLineEdit deletes the old field; the text is
    // put into the new one below.
    const QString text = box->currentText();
    if (!edit->IsCreated() &&
        !edit->Create(text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, box->rect(), this, EditFieldId))
        return false;
    QLineEdit* line = edit->GetLineEdit();
    if (!line) return false;
    CSilentScope s(m_silent);
    box->setLineEdit(line);
    // The typed edits complete from the list themselves.
    box->setCompleter(nullptr);
    // The field takes the focus and the keys itself; the keys it leaves go on to the box.
    line->setFocusProxy(nullptr);
    // Focus given to the box now lands in the field, so the box's own focus messages no longer
    // report it. That is why the field gets a CComboFocus with tell set.
    box->setFocusProxy(line);
    line->setText(text);
    if (m_style & CBS_UPPERCASE) edit->ModifyStyle(0, ES_UPPERCASE);
    m_hWndEdit = edit->GetSafeHwnd();
    // The property marks a field that already has its filter, so a second call with the same edit
    // does not send the focus notifications twice. The filter is a child of the field and is
    // deleted with it.
    if (!line->property("orvixComboField").toBool()) {
        line->setProperty("orvixComboField", true);
        line->installEventFilter(new CComboFocus(line, GetSafeHwnd(), true));
    }
    ConnectEditField(box);
    return true;
}

CEdit* CComboBox::GetEditWnd() const
{
    // Looked up at each call, so the result is null once the handle no longer leads to a CEdit.
    return m_hWndEdit ? dynamic_cast<CEdit*>(CWnd::FromHandle(m_hWndEdit)) : nullptr;
}

QComboBox* CComboBox::GetComboBox() const
{
    return qobject_cast<QComboBox*>(m_pWidget);
}

void CComboBox::ApplyStyle()
{
    CWnd::ApplyStyle();
    if (QComboBox* box = GetComboBox()) {
        if (QLineEdit* edit = box->lineEdit()) edit->setReadOnly(false);
    }
}

void CComboBox::SetDroppedHeight(int pixels)
{
    QComboBox* box = GetComboBox();
    if (!box) return;
    // Example: with a font height of 16 an item counts as 18 pixels. If the closed box is 24 high,
    // 210 pixels give (210 - 24) / 18 = 10 items, and GetDroppedHeight then returns 24 + 10 * 18 =
    // 204.
    const int item = qMax(1, box->fontMetrics().height() + 2);
    box->setMaxVisibleItems(qMax(1, (pixels - box->sizeHint().height()) / item));
}

int CComboBox::GetDroppedHeight() const
{
    const QComboBox* box = GetComboBox();
    if (!box) return 0;
    const int item = qMax(1, box->fontMetrics().height() + 2);
    return box->sizeHint().height() + box->maxVisibleItems() * item;
}

void CComboBox::SetDroppedWidth(int pixels)
{
    if (QComboBox* box = GetComboBox()) box->view()->setMinimumWidth(qMax(0, pixels));
}

int CComboBox::GetDroppedWidth() const
{
    const QComboBox* box = GetComboBox();
    return box ? qMax(box->width(), box->view()->minimumWidth()) : 0;
}

void CComboBox::WidenDropTo(const QStringList& texts)
{
    const QComboBox* box = GetComboBox();
    if (!box) return;
    int width = GetDroppedWidth();
    const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    for (const QString& text : texts)
        width = qMax(width, box->fontMetrics().horizontalAdvance(text) + scrollBar);
    SetDroppedWidth(width);
}

int CComboBox::AddString(const QString& text)
{
    QComboBox* box = GetComboBox();
    if (!box) return CB_ERR;
    int at = box->count();
    // Walks past every item that sorts before or equal to the text, so equal texts stay in the
    // order they were added: "ALPHA" added to "Alpha", "beta" goes to index 1. This relies on the
    // list being sorted already; InsertString can break that.
    if (m_style & CBS_SORT) {
        at = 0;
        while (at < box->count() && box->itemText(at).compare(text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    return InsertString(at, text);
}

int CComboBox::InsertString(int nIndex, const QString& text)
{
    QComboBox* box = GetComboBox();
    if (!box || nIndex > box->count()) return CB_ERR;
    // Inserting above the selected item shifts its index, which Qt reports as a change of
    // selection; the parent must not hear of it.
    CSilentScope s(m_silent);
    const int at = nIndex < 0 ? box->count() : nIndex;
    const int cur = box->currentIndex();
    const QString edited = box->isEditable() ? box->currentText() : QString();
    // The edit field keeps its text: no passing change of it is told.
    const QSignalBlocker quiet(cur < 0 ? box->lineEdit() : nullptr);
    box->insertItem(at, text);
    // Qt selects the first item of an empty box; the platform selects nothing.
    if (cur < 0) {
        box->setCurrentIndex(-1);
        if (box->isEditable()) box->setEditText(edited);
    }
    return at;
}

int CComboBox::DeleteString(int nIndex)
{
    QComboBox* box = GetComboBox();
    if (!box || nIndex < 0 || nIndex >= box->count()) return CB_ERR;
    CSilentScope s(m_silent);
    const int cur = box->currentIndex();
    box->removeItem(nIndex);
    // Qt would select a neighbour of the removed item; here the selection is cleared. If another
    // item was selected, it stays so, with its index one lower when it stood below the removed
    // one.
    if (cur == nIndex) box->setCurrentIndex(-1);
    return box->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* box = GetComboBox()) {
        CSilentScope s(m_silent);
        box->clear();
        if (box->isEditable()) box->setEditText(QString());
    }
}

int CComboBox::GetCount() const
{
    QComboBox* box = GetComboBox();
    return box ? box->count() : 0;
}

// The comparison with the item's text minds case: "Arial" edited to "arial" counts as no
// selection, although FindStringExact would find the item.
int CComboBox::GetCurSel() const
{
    QComboBox* box = GetComboBox();
    if (!box) return CB_ERR;
    const int i = box->currentIndex();
    if (i < 0) return CB_ERR;
    // An edit whose text no longer is the chosen item's has no selection.
    if (box->isEditable() && box->currentText() != box->itemText(i)) return CB_ERR;
    return i;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* box = GetComboBox();
    if (!box) return CB_ERR;
    CSilentScope s(m_silent);
    // An index out of range is not ignored: it clears the selection and the edit field. The result
    // is CB_ERR for -1 too, so it does not tell a wanted clearing from a bad index.
    if (nSelect < 0 || nSelect >= box->count()) {
        box->setCurrentIndex(-1);
        if (box->isEditable()) box->setEditText(QString());
        return CB_ERR;
    }
    box->setCurrentIndex(nSelect);
    return nSelect;
}

QString CComboBox::GetLBText(int nIndex) const
{
    QComboBox* box = GetComboBox();
    if (!box || nIndex < 0 || nIndex >= box->count()) return {};
    return box->itemText(nIndex);
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    QComboBox* box = GetComboBox();
    if (!box || nIndex < 0 || nIndex >= box->count()) return CB_ERR;
    return int(box->itemText(nIndex).size());
}

int CComboBox::SetItemData(int nIndex, quintptr data)
{
    QComboBox* box = GetComboBox();
    if (!box || nIndex < 0 || nIndex >= box->count()) return CB_ERR;
    // A changed value makes the model send dataChanged, which also drops the cached texts.
    // Alternating this with FindString on a long list copies all texts each time.
    box->setItemData(nIndex, QVariant::fromValue<quint64>(data));
    return 0;
}

quintptr CComboBox::GetItemData(int nIndex) const
{
    QComboBox* box = GetComboBox();
    if (!box || nIndex < 0 || nIndex >= box->count()) return quintptr(CB_ERR);
    // An item without data gives 0. A bad index gives all bits set, which cannot be told from an
    // item that stores that value.
    return quintptr(box->itemData(nIndex).value<quint64>());
}

// The copy is rebuilt at the first search after a change, so filling a list costs nothing extra
// here. The reference shows new contents after the next rebuild; do not keep it across changes of
// the list.
const QStringList& CComboBox::ItemTexts() const
{
    if (!m_bTextsValid) {
        m_texts.clear();
        if (QComboBox* box = GetComboBox()) {
            m_texts.reserve(box->count());
            for (int i = 0; i < box->count(); ++i)
                m_texts.append(box->itemText(i));
        }
        m_bTextsValid = true;
    }
    return m_texts;
}

int CComboBox::FindString(int nStartAfter, const QString& text) const
{
    const QStringList& texts = ItemTexts();
    const int i = FindListItem(int(texts.size()), nStartAfter, text, false, [&](int k) { return texts[k]; });
    return i < 0 ? CB_ERR : i;
}

int CComboBox::FindStringExact(int nStartAfter, const QString& text) const
{
    const QStringList& texts = ItemTexts();
    const int i = FindListItem(int(texts.size()), nStartAfter, text, true, [&](int k) { return texts[k]; });
    return i < 0 ? CB_ERR : i;
}

int CComboBox::SelectString(int nStartAfter, const QString& text)
{
    const int i = FindString(nStartAfter, text);
    // A text that is not found leaves the selection as it was, since SetCurSel(CB_ERR) would clear
    // it.
    if (i != CB_ERR) SetCurSel(i);
    return i;
}

void CComboBox::ShowDropDown(bool bShow)
{
    if (QComboBox* box = GetComboBox()) {
        if (bShow)
            box->showPopup();
        else
            box->hidePopup();
    }
}

bool CComboBox::GetDroppedState() const
{
    QComboBox* box = GetComboBox();
    return box && box->view() && box->view()->isVisible();
}

bool CComboBox::LimitText(int nMaxChars)
{
    QComboBox* box = GetComboBox();
    if (!box || !box->lineEdit()) return false;
    // Zero or less lifts the limit. Qt cuts a text that is already longer than the new one.
    box->lineEdit()->setMaxLength(nMaxChars <= 0 ? 0x7FFFFFFF : nMaxChars);
    return true;
}

void CComboBox::SetWindowText(const QString& text)
{
    QComboBox* box = GetComboBox();
    if (!box) return CWnd::SetWindowText(text);
    CSilentScope s(m_silent);
    if (box->isEditable()) {
        box->setEditText(text);
    } else {
        // A list-only box can show nothing but its items, so the text selects the item equal to
        // it; without a match the selection stays.
        const int i = FindStringExact(-1, text);
        if (i != CB_ERR) box->setCurrentIndex(i);
    }
}

QString CComboBox::GetWindowText() const
{
    QComboBox* box = GetComboBox();
    return box ? box->currentText() : CWnd::GetWindowText();
}

// Only typed characters are changed: 'a' (0x61) goes on as 'A' (0x41), while text set by
// SetWindowText keeps its case.
LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CBS_UPPERCASE: letters typed into the box's edit field are capitals.
    if (message == WM_CHAR && (m_style & CBS_UPPERCASE) && QChar(char16_t(wParam)).isLower())
        return CWnd::DefWindowProc(message, QChar(char16_t(wParam)).toUpper().unicode(), lParam);
    // The default handling runs first, so the parent is told after the box has dealt with the
    // focus change.
    const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
    if (message == WM_SETFOCUS) NotifyParent(CBN_SETFOCUS);
    if (message == WM_KILLFOCUS) NotifyParent(CBN_KILLFOCUS);
    return r;
}
