/*
 * Runs the modal dialogs that create and edit a basket: the basket editor with its list of rows, a
 * prompt for a basket name, and the editor of a single row. The basket editor works on its own
 * copies of the rows, and StoreBasket writes them into the template held by the frame's store,
 * then brings quotes and the top view up to date. The row editor fills its boxes from the settings
 * and caches, and hands back a finished item either through m_item on IDOK or through the m_onAdd
 * callback. Fields are kept as codes and translated with BasketText or the TIF helpers on their
 * way to and from the screen.
 */
#include "windows/baskets/BasketDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "controls/DialogUpdate.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "windows/baskets/BasketChoices.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketTexts.h"
#include "windows/baskets/BasketTopView.h"

using namespace BasketIds;

namespace {

// The list's columns: heading and the field shown, with the text of an empty field.
struct CRowColumn {
    UINT heading;
    // A pointer to member lets one table drive the display, the storing of placeholders and the
    // sorting of a column.
    QString CTemplateItem::*field;
    // This is the code, not the shown word; ShowRow translates it.
    const char* empty;
    bool right;
};
// The position in this table is the list's column number, which ShowRow and SortByColumn use as an
// index, so a column is moved or added here alone.
const CRowColumn kRowColumns[] = {
    {IdsBbSym, &CTemplateItem::Symbol, "", false},
    {IdsBbSide, &CTemplateItem::Side, "<Default>", false},
    {IdsBbAcct, &CTemplateItem::Account, "<Default>", false},
    {IdsBbQty, &CTemplateItem::Quantity, "<Default>", true},
    {IdsBbDest, &CTemplateItem::Destination, "<Default>", false},
    {IdsBeColPrice, &CTemplateItem::Price, "<Default>", true},
    {IdsBeColPriceType, &CTemplateItem::PriceType, "<Default>", false},
    {IdsBeColStopPrice, &CTemplateItem::StopPrice, "<Default>", true},
    {IdsBbTif, &CTemplateItem::Tif, "<Default>", false},
    {IdsBeColIdxShrs, &CTemplateItem::IndexShares, "0", true},
    {IdsBeColPref, &CTemplateItem::Preference, "", false},
    {IdsBeColDisplayQty, &CTemplateItem::DisplayQty, "Order Qty", true},
};

// Returns the code a cell stands for: an empty Quantity gives "<Default>", an empty IndexShares
// "0", and a filled field its own text.
QString CellCode(const CTemplateItem& item, const CRowColumn& c)
{
    const QString& v = item.*(c.field);
    return v.isEmpty() ? QString::fromLatin1(c.empty) : v;
}

bool IsRefusedName(const QString& name)
{
    return !CBasketStore::IsBasketName(name);
}

// Looks on disk, so it also catches a saved basket that the frame's store does not hold at the
// moment.
bool SavedBasketExists(const QString& name)
{
    return QFileInfo::exists(BasketFile::DefaultPath(name));
}

// Callers allow for a null store: the row editor then works with empty word lists and a quantity
// step of 100.
const CSettingsStore* DlgStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}

} // namespace

// ============================================================================ the basket editor

CBasketTemplatesDlg::CBasketTemplatesDlg(CBasketFrame& frame) : CDialog(IddBasketEdit, &frame), m_frame(frame)
{
    m_list.SubclassDlgItem(IdcBeList, this);
    m_indexType.SubclassDlgItem(IdcBeIndexType, this);
    m_delta.SubclassDlgItem(IdcBeDelta, this);
    m_mult.SubclassDlgItem(IdcBeMult, this);
    // "Edit..." and "Delete" want one selected row, "Delete All" a row.
    UpdateDialogCommandUIWhenIdle(this);
    // The handlers read the list each time they run, so code that adds, deletes or selects rows
    // need not update the buttons itself.
    for (UINT id : {UINT(IdcBeEditRow), UINT(IdcBeDelete)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_list.GetSelectedCount() == 1); });
    MapUpdateCommandUI(IdcBeDeleteAll, [this](CCmdUI* ui) { ui->Enable(m_list.GetItemCount() > 0); });
}

bool CBasketTemplatesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Twelve columns at a tenth of the width each overrun the list, which then scrolls sideways:
    // 800 usable pixels give columns of 80 and a total of 960.
    const int width = (m_list.GetClientRect().width() - m_list.GetScrollBarWidth()) / 10;
    // Every cell of a new row reads "<Default>": no column is narrower than that word.
    const QFontMetrics metrics(m_list.GetWidget()->font());
    // The shown, translated word is measured, with 14 pixels to spare: a word 60 wide makes 74 the
    // least width, and a very short one still gets 40.
    const int least =
        std::max(40, metrics.horizontalAdvance(BasketText::Shown(BasketFile::DefaultCode.toString())) + 14);
    for (int i = 0; i < int(std::size(kRowColumns)); ++i)
        m_list.InsertColumn(i, LoadResString(kRowColumns[i].heading), kRowColumns[i].right ? LVCFMT_RIGHT : LVCFMT_LEFT,
                            std::max(width, least));
    m_mult.SetDecimals(6);
    m_delta.SetDecimals(0);
    for (const char* code : {"<None>", "Price Weighted", "Mkt Cap Weighted", "Eql Dlr Weighted"})
        m_indexType.AddString(BasketText::Shown(QString::fromLatin1(code)));
    for (UINT id : {UINT(IdcBeDeltaSpin), UINT(IdcBeMultSpin)})
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(int(id))) {
            // The spin's position is not the value: StepDelta and StepMult change the edit text
            // themselves. Starting in the middle of the range leaves it room to move both ways.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    QString type = QStringLiteral("<None>");
    m_mult.SetWindowText(QStringLiteral("1.00"));
    SetDlgItemText(IdcBeDivisor, QStringLiteral("1.00"));
    m_delta.SetWindowText(QStringLiteral("100"));
    // An existing basket wins over a proposed one; with neither, the defaults set above stay.
    // Empty fields of the template leave those defaults standing too.
    const CTemplate* shown = m_edited ? m_edited : m_proposed.get();
    if (shown) {
        SetDlgItemText(IdcBeName, shown->Name);
        SetDlgItemText(IdcBeIndex, shown->IndexSymbol);
        if (!shown->Multiplier.isEmpty()) m_mult.SetWindowText(shown->Multiplier);
        if (!shown->Delta.isEmpty()) m_delta.SetWindowText(shown->Delta);
        if (!shown->IndexType.isEmpty()) type = shown->IndexType;
        if (!shown->IndexDivisor.isEmpty()) SetDlgItemText(IdcBeDivisor, shown->IndexDivisor);
        // AddRow copies the item, so edits in the list do not reach the template until StoreBasket
        // runs.
        for (const auto& item : shown->Items)
            AddRow(*item);
    }
    // The name of a stored basket is fixed here; StoreBasket keeps the old name and ignores this
    // box for it.
    if (m_edited)
        if (CWnd* name = GetDlgItem(IdcBeName)) name->EnableWindow(false);
    // The box holds shown words, so the code is translated before it is looked up.
    m_indexType.SetCurSel(m_indexType.FindStringExact(-1, BasketText::Shown(type)));
    if (!m_edited) SetWindowText(LoadResString(IdsBasketNewBasket));
    if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (CWnd* first = GetDlgItem(m_edited ? IdcBeList : IdcBeName)) GotoDlgCtrl(first);
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        if (CHeaderView* view = header->GetHeaderView()) {
            view->setSectionsClickable(true);
            // With the view as context object, Qt drops the connection when the header view is
            // destroyed.
            QObject::connect(view, &QHeaderView::sectionClicked, view, [this](int column) { SortByColumn(column); });
        }
    if (QWidget* self = GetWidget()) {
        // The distances from the right and bottom edges are recorded once, from the template's
        // layout, and LayOut keeps them at every later size.
        const QSize client = self->size();
        auto place = [this](UINT id) {
            CWnd* w = GetDlgItem(int(id));
            return w && w->GetWidget() ? w->GetWidget()->geometry() : QRect();
        };
        const QRect list = place(IdcBeList), add = place(IdcBeAdd), ok = place(IDOK), cancel = place(IDCANCEL);
        if (list.isValid() && add.isValid() && ok.isValid() && cancel.isValid()) {
            // QRect::right() is left + width - 1, so this is one more than the gap; LayOut adds
            // the 1 back. With a client width of 500 and a list at 10 that is 390 wide, right is
            // 399 and the distance 101, and 500 - 101 - 10 + 1 gives 390 again.
            m_listRight = client.width() - list.right();
            m_listBottom = client.height() - list.bottom();
            m_buttonsRight = client.width() - add.left();
            m_okBottom = client.height() - ok.top();
            m_cancelBottom = client.height() - cancel.top();
            // Until this is set LayOut does nothing, so a size message that arrives before the
            // distances are known cannot move the controls.
            m_laidOut = true;
        }
        self->setMinimumSize(100, 269);
    }
    // False tells the dialog that the focus has already been set; true would let it choose the
    // first control.
    return false;
}

void CBasketTemplatesDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayOut();
}

void CBasketTemplatesDlg::LayOut()
{
    QWidget* self = GetWidget();
    if (!m_laidOut || !self) return;
    const QSize client = self->size();
    const UINT buttons[] = {IdcBeAdd, IdcBeEditRow, IdcBeDelete, IdcBeDeleteAll, IdcBeSave, IDOK, IDCANCEL};
    // Every button is checked before anything moves, so the loop below can use the pointers
    // untested and the layout is never left half done.
    for (UINT id : buttons)
        if (!GetDlgItem(int(id)) || !GetDlgItem(int(id))->GetWidget()) return;
    if (QWidget* list = m_list.GetWidget()) {
        const QRect at = list->geometry();
        // The top left corner stays put and the list takes up the change in size, down to 10
        // pixels either way.
        list->setGeometry(at.left(), at.top(), std::max(10, client.width() - m_listRight - at.left() + 1),
                          std::max(10, client.height() - m_listBottom - at.top() + 1));
    }
    for (UINT id : buttons) {
        QWidget* button = GetDlgItem(int(id))->GetWidget();
        // OK and Cancel follow the bottom edge, while the others keep their height in the column.
        // All share one left edge, taken from the Add button.
        const int top = id == IDOK       ? client.height() - m_okBottom
                        : id == IDCANCEL ? client.height() - m_cancelBottom
                                         : button->y();
        button->move(client.width() - m_buttonsRight, top);
        button->update();
    }
}

void CBasketTemplatesDlg::SortByColumn(int column)
{
    if (column < 0 || column >= int(std::size(kRowColumns))) return;
    // A second click on the same column turns the order round, and another column starts
    // ascending: Qty, Qty, Sym sorts up, down, up.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    SortRows();
}

void CBasketTemplatesDlg::SortRows()
{
    // No column has been clicked yet, so the rows keep the order in which they were added.
    if (m_sortColumn < 0) return;
    const CRowColumn& c = kRowColumns[m_sortColumn];
    // Qty and Display Qty by their whole numbers, Idx Shrs by its decimal value, the rest by the
    // texts' character codes.
    const bool whole = c.field == &CTemplateItem::Quantity || c.field == &CTemplateItem::DisplayQty;
    // Numbers need their own comparison, since as text "1000" comes before "900". A placeholder
    // such as "<Default>" does not convert and sorts as 0.
    const bool decimal = c.field == &CTemplateItem::IndexShares;
    const auto compare = [&](const CTemplateItem& a, const CTemplateItem& b) {
        const QString &x = a.*(c.field), &y = b.*(c.field);
        // The difference of the two tests is -1, 0 or 1, and avoids the overflow that subtracting
        // the values could cause.
        if (whole) return (x.toLongLong() > y.toLongLong()) - (x.toLongLong() < y.toLongLong());
        if (decimal) return (x.toDouble() > y.toDouble()) - (x.toDouble() < y.toDouble());
        return x < y ? -1 : y < x ? 1 : 0;
    };
    // The item data are the addresses that AddRow stored. Equal rows compare false in both
    // directions, as a sort predicate must.
    m_list.SortItems([&](quintptr a, quintptr b) {
        const int order =
            compare(*reinterpret_cast<const CTemplateItem*>(a), *reinterpret_cast<const CTemplateItem*>(b));
        return m_ascending ? order < 0 : order > 0;
    });
}

// Rewrites the whole row from its item, so it has to follow any change to that item.
void CBasketTemplatesDlg::ShowRow(int row)
{
    const CTemplateItem& item = RowItem(row);
    for (int col = 0; col < int(std::size(kRowColumns)); ++col)
        m_list.SetItemText(row, col, BasketText::Shown(CellCode(item, kRowColumns[col])));
}

void CBasketTemplatesDlg::AddRow(const CTemplateItem& item)
{
    // The copy lives on the heap because its address becomes the row's item data: it stays valid
    // when m_rows grows or the list is sorted.
    auto copy = std::make_unique<CTemplateItem>(item);
    // What the row shows is what it stores: the placeholders of empty fields included.
    for (const CRowColumn& c : kRowColumns)
        copy.get()->*(c.field) = CellCode(item, c);
    // The row goes to the end even in a sorted list and is placed at the next SortRows.
    const int row = m_list.InsertItem(m_list.GetItemCount(), QString());
    m_list.SetItemData(row, quintptr(copy.get()));
    // m_rows owns the item and the list holds a bare pointer to it, so the two must be added and
    // removed together.
    m_rows.push_back(std::move(copy));
    ShowRow(row);
}

// The row must exist. The reference holds until that row is deleted, whatever sorting does to its
// position.
const CTemplateItem& CBasketTemplatesDlg::RowItem(int row) const
{
    return *reinterpret_cast<const CTemplateItem*>(m_list.GetItemData(row));
}

int CBasketTemplatesDlg::SelectedRow() const
{
    // Starting from -1 searches from the top and gives the first selected row, or -1 when there is
    // none; EditRow and DeleteRow accept that value and do nothing.
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void CBasketTemplatesDlg::EditRow(int row)
{
    if (row < 0 || row >= m_list.GetItemCount()) return;
    CBasketAddEditDlg dlg(this);
    // The dialog works on a copy, so cancelling leaves the row as it was.
    dlg.m_item = RowItem(row);
    if (DoModalDialog(dlg, false) != IDOK) return;
    // The item is overwritten in place: its address stays the same for both the list and m_rows.
    auto* item = reinterpret_cast<CTemplateItem*>(m_list.GetItemData(row));
    *item = dlg.m_item;
    // The row is redrawn before sorting, because SortRows may move it and the index would then
    // mean another row.
    ShowRow(row);
    SortRows();
}

void CBasketTemplatesDlg::DeleteRow(int row)
{
    if (row < 0 || row >= m_list.GetItemCount()) return;
    // The pointer is read first, since after DeleteItem the index belongs to the next row. The
    // item is freed last, when no row refers to it any more.
    const auto* item = reinterpret_cast<const CTemplateItem*>(m_list.GetItemData(row));
    m_list.DeleteItem(row);
    std::erase_if(m_rows, [item](const auto& r) { return r.get() == item; });
    // The selection passes to the row that moved up, or to the new last one: deleting row 2 of
    // rows 0 to 2 selects row 1. Deleting the only row gives -1 and selects nothing.
    const int next = std::min(row, m_list.GetItemCount() - 1);
    if (next >= 0) m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CBasketTemplatesDlg::DeleteAllRows()
{
    // The list is emptied before the items its rows point to are freed.
    m_list.DeleteAllItems();
    m_rows.clear();
}

void CBasketTemplatesDlg::RunAdd()
{
    CBasketAddEditDlg dlg(this);
    // Setting the callback puts the row editor into its adding mode: it stays open and calls this
    // for each accepted row. The result of the dialog is therefore not needed.
    dlg.m_onAdd = [this](const CTemplateItem& item) { AddRow(item); };
    DoModalDialog(dlg, false);
}

void CBasketTemplatesDlg::StepDelta(int delta)
{
    // Just the direction of the step counts, not its size. The value moves by 1 and stays within 1
    // and 100, so a step up from 100 leaves 100.
    const double value = std::clamp(m_delta.GetValue() + (delta >= 1 ? 1.0 : -1.0), 1.0, 100.0);
    m_delta.SetWindowText(QString::asprintf("%.9g", value));
    m_delta.SetSel(0, -1);
}

void CBasketTemplatesDlg::StepMult(int delta)
{
    // Steps are 0.01 with a floor of 0 and no upper bound; from 0.005 a step down gives 0.
    const double value = std::max(0.0, m_mult.GetValue() + (delta >= 1 ? 0.01 : -0.01));
    // Nine significant digits hide the rounding residue of the binary fraction and drop trailing
    // zeros: 1.01 stepped down reads "1".
    m_mult.SetWindowText(QString::asprintf("%.9g", value));
    m_mult.SetSel(0, -1);
}

// Shows the message first and then returns the focus to the name, selecting it when there is a
// text to type over.
void CBasketTemplatesDlg::Refuse(UINT text, bool selectName)
{
    ShowMessageBox(this, LoadResString(text), LoadResString(IdsBasketCaption), MB_OK | MB_ICONWARNING);
    if (auto* name = GetDlgItemAs<CEdit>(IdcBeName)) {
        if (selectName) name->SetSel(0, -1);
        GotoDlgCtrl(name);
    }
}

// Returns false, with a message shown, when a new basket's name is refused. On success m_edited is
// set, so a later Save or OK updates the same basket and skips the name checks.
bool CBasketTemplatesDlg::StoreBasket()
{
    const QString name = GetDlgItemText(IdcBeName).trimmed();
    CBasketStore& store = m_frame.Store();
    CBasketTopView* top = m_frame.TopView();
    // Remembers whether the basket was there before this call; a basket created below has no
    // symbol references to release.
    bool wasInWindow = m_edited != nullptr;
    if (!m_edited) {
        if (name.isEmpty()) {
            Refuse(IdsBasketEnterName, false);
            return false;
        }
        if (store.Find(name)) {
            Refuse(IdsBasketNameTaken, true);
            return false;
        }
        if (SavedBasketExists(name)) {
            Refuse(IdsBasketFileTaken, true);
            return false;
        }
        // A basket name becomes a file name: plain names only.
        if (IsRefusedName(name)) {
            Refuse(IdsBasketBadName, true);
            return false;
        }
        std::unique_ptr<CTemplate> basket = m_proposed ? std::move(m_proposed) : std::make_unique<CTemplate>();
        basket->Name = name;
        // The address is taken before ownership passes to the store, because basket is empty after
        // the move.
        CTemplate* kept = basket.get();
        if (!store.Add(std::move(basket))) {
            Refuse(IdsBasketBadName, true);
            return false;
        }
        m_edited = kept;
        wasInWindow = false;
    }
    CTemplate& t = *m_edited;
    // This has to come before Clear, while the basket still holds the old items whose references
    // are given up.
    if (wasInWindow && top) top->ReleaseSymbolRefs(&t);
    // Path, the temporary flag and the name are not edited here, so they are carried across Clear
    // and put back.
    const QString path = t.Path;
    const bool temporary = t.IsTemporary;
    const QString keptName = t.Name;
    t.Clear();
    t.Path = path;
    t.IsTemporary = temporary;
    t.Name = keptName;
    t.IndexSymbol = GetDlgItemText(IdcBeIndex).trimmed();
    t.IndexType = BasketText::Code(m_indexType.GetWindowText());
    t.Multiplier = m_mult.GetWindowText().trimmed();
    t.Delta = m_delta.GetWindowText().trimmed();
    t.IndexDivisor = GetDlgItemText(IdcBeDivisor).trimmed();
    // Boxes left empty get the same values that a new basket opens with.
    if (t.IndexType.isEmpty()) t.IndexType = BasketFile::NoneCode.toString();
    if (t.Multiplier.isEmpty()) t.Multiplier = QStringLiteral("1.00");
    if (t.Delta.isEmpty()) t.Delta = QStringLiteral("100");
    if (t.IndexDivisor.isEmpty()) t.IndexDivisor = QStringLiteral("1.00");
    QStringList symbols;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // The template gets copies and the list keeps its own items, so the dialog can go on
        // editing after a Save.
        auto item = std::make_unique<CTemplateItem>(RowItem(row));
        item->OrderQty = 0;
        // There is one entry per row, so a symbol used in two rows appears twice.
        symbols << item->Symbol;
        t.Items.push_back(std::move(item));
    }
    m_frame.SubscribeQuotes(t.IndexSymbol, symbols, true);
    // Without a top view the basket is still stored and its quotes subscribed. With one, the
    // references of the new items are added first, then the figures are recalculated, then shown.
    if (top) {
        top->AddSymbolRefs(&t);
        top->RecalcBasket(&t);
        top->Refresh();
    }
    return true;
}

void CBasketTemplatesDlg::SaveBasket()
{
    if (!StoreBasket() || !m_edited) return;
    // When the frame does not save, the dialog stays open without the success message, and the
    // basket remains in the store.
    if (!m_frame.SaveBasket(*m_edited)) return;
    if (CWnd* name = GetDlgItem(IdcBeName)) name->EnableWindow(false);
    ShowMessageBox(this, LoadResString(IdsBasketSaved), LoadResString(IdsBasketCaption), MB_OK | MB_ICONINFORMATION);
}

void CBasketTemplatesDlg::OnOK()
{
    // A refused name leaves the dialog open for correction.
    if (!StoreBasket() || !m_edited) return;
    m_frame.SaveBasket(*m_edited);
    EndDialog(IDOK);
}

bool CBasketTemplatesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IdcBeAdd: RunAdd(); return true;
        case IdcBeEditRow: EditRow(SelectedRow()); return true;
        case IdcBeDelete: DeleteRow(SelectedRow()); return true;
        case IdcBeDeleteAll: DeleteAllRows(); return true;
        case IdcBeSave: SaveBasket(); return true;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool CBasketTemplatesDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && (hdr->idFrom == IdcBeDeltaSpin || hdr->idFrom == IdcBeMultSpin)) {
        // The wider structure is read only after the code has been checked, since other
        // notifications do not carry iDelta.
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        hdr->idFrom == IdcBeDeltaSpin ? StepDelta(delta) : StepMult(delta);
        // Zero lets the spin control carry out its own change of position.
        if (pResult) *pResult = 0;
        return true;
    }
    if (hdr && hdr->idFrom == IdcBeList && hdr->code == NM_DBLCLK) {
        const int row = SelectedRow();
        // A double click with no row selected adds rows instead.
        row >= 0 ? EditRow(row) : RunAdd();
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

bool CBasketTemplatesDlg::PreTranslateMessage(MSG* pMsg)
{
    // On the list: Insert adds a row, Enter edits the selected one, Delete deletes it.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_list.GetSafeHwnd()) {
        switch (pMsg->wParam) {
        case VK_INSERT: RunAdd(); return true;
        // Enter without a selected row goes on to the base class and keeps its usual meaning in a
        // dialog.
        case VK_RETURN:
            if (SelectedRow() >= 0) {
                EditRow(SelectedRow());
                return true;
            }
            break;
        case VK_DELETE: DeleteRow(SelectedRow()); return true;
        default: break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ============================================================================== the name

CTemplateNameDlg::CTemplateNameDlg(CBasketFrame& frame) : CDialog(IddBasketName, &frame), m_frame(frame) {}

void CTemplateNameDlg::OnOK()
{
    const QString name = GetDlgItemText(IdcBnName).trimmed();
    // Zero stands for an accepted name; otherwise the first check that objects decides the
    // message.
    UINT refused = 0;
    if (m_frame.Store().Find(name))
        refused = IdsBasketNameTaken;
    else if (SavedBasketExists(name))
        refused = IdsBasketFileTaken;
    else if (name.isEmpty())
        refused = IdsBasketEnterName;
    else if (IsRefusedName(name))
        refused = IdsBasketBadName;
    if (refused) {
        ShowMessageBox(this, LoadResString(refused), LoadResString(IdsBasketCaption), MB_OK | MB_ICONWARNING);
        if (auto* edit = GetDlgItemAs<CEdit>(IdcBnName)) {
            GotoDlgCtrl(edit);
            edit->SetSel(0, -1);
        }
        return;
    }
    // The name is handed over only after it has passed; this dialog creates no basket itself.
    m_name = name;
    EndDialog(IDOK);
}

// ============================================================================ the row editor

CBasketAddEditDlg::CBasketAddEditDlg(CWnd* parent) : CDialog(IddBasketItem, parent)
{
    m_side.SubclassDlgItem(IdcBiSide, this);
    m_qty.SubclassDlgItem(IdcBiQty, this);
    m_acct.SubclassDlgItem(IdcBiAcct, this);
    m_dest.SubclassDlgItem(IdcBiDest, this);
    m_tif.SubclassDlgItem(IdcBiTif, this);
    m_price.SubclassDlgItem(IdcBiPrice, this);
    m_priceType.SubclassDlgItem(IdcBiPriceType, this);
    m_stopPrice.SubclassDlgItem(IdcBiStopPrice, this);
    m_displayQty.SubclassDlgItem(IdcBiDisplayQty, this);
}

bool CBasketAddEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    using namespace ComboWords;
    const QString def = BasketText::Shown(BasketFile::DefaultCode.toString());
    const QString none = BasketText::Shown(BasketFile::NoneCode.toString());
    const CSettingsStore* s = DlgStore();
    const bool lite = StationRights().IsLiteMode();
    // A callback means adding: the caption and the OK button then say so.
    if (m_onAdd) {
        SetWindowText(LoadResString(IdsBasketAdd));
        SetDlgItemText(IDOK, LoadResString(IdsBasketAdd));
    }
    // Price, stop price and quantity lists; "<Default>" first.
    CPriceCombo& price = m_price.GetCombo();
    price.ResetContent();
    price.AddString(def);
    // Without a settings store the list is empty, which offers every word.
    BasketChoices::AddPriceWords(price, s ? s->m_PriceChoices : QStringList());
    CPriceCombo& stop = m_stopPrice.GetCombo();
    stop.ResetContent();
    stop.AddString(def);
    BasketChoices::AddStopPriceWords(stop);
    m_qty.GetCombo().ResetContent();
    m_qty.GetCombo().AddString(def);
    // The quantity steps by the order-entry quantity step, never below 0.
    CPriceEdit& qty = m_qty.GetEdit();
    // A step of 0 or less in the settings also falls back to 100.
    qty.SetStep(s && s->m_QtyInc > 0 ? s->m_QtyInc : 100);
    qty.SetMinPrice(0);
    qty.SetMaxDecimals(0);
    m_priceType.ResetContent();
    // A lite station gets no "<Default>" price type, so its list starts with "<None>".
    if (!lite) m_priceType.AddString(def);
    m_priceType.AddString(none);
    BasketChoices::AddStopTypes(m_priceType, s ? s->m_StopTypes : QStringList());
    m_tif.ResetContent();
    BasketChoices::AddTifs(m_tif, s ? s->m_Tifs : QStringList());
    m_acct.ResetContent();
    m_acct.AddString(def);
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) m_acct.AddString(id);
    m_dest.ResetContent();
    m_dest.AddString(def);
    // If two entries name the same destination, the lookup lets only the first into the box.
    for (const auto& dest : GlobalCache().m_destProperties)
        if (dest && dest->m_Dest != QLatin1String("*") && dest->m_Type != 'A' && dest->m_Selected &&
            m_dest.FindStringExact(-1, dest->m_Dest) < 0)
            m_dest.AddString(dest->m_Dest);
    m_side.ResetContent();
    m_side.AddString(def);
    m_side.FillWords({Buy, Sell, Short, BuyMinus, SellPlus, ShortExempt, BuyCover}, false);
    m_displayQty.ResetContent();
    m_displayQty.AddString(BasketText::Shown(BasketFile::OrderQtyCode.toString()));

    // Empty texts show their placeholders.
    CTemplateItem& it = m_item;
    // Tif is left as it is, since its box has no "<Default>" entry.
    for (QString* f : {&it.Side, &it.Price, &it.Account, &it.Destination, &it.Quantity, &it.PriceType, &it.StopPrice})
        if (f->isEmpty()) *f = BasketFile::DefaultCode.toString();
    if (it.IndexShares.isEmpty()) it.IndexShares = QStringLiteral("0");
    if (it.DisplayQty.isEmpty()) it.DisplayQty = BasketFile::OrderQtyCode.toString();
    // Selects by shown text; a code that the box does not offer leaves nothing selected.
    auto pick = [](CComboBox& box, const QString& code) {
        const int i = box.FindStringExact(-1, BasketText::Shown(code));
        box.SetCurSel(i);
    };
    pick(m_side, it.Side);
    UpdateSideColours();
    m_price.SetWindowText(BasketText::Shown(it.Price));
    m_qty.SetWindowText(BasketText::Shown(it.Quantity));
    m_displayQty.SetWindowText(BasketText::Shown(it.DisplayQty));
    m_acct.SetWindowText(BasketText::Shown(it.Account));
    pick(m_dest, it.Destination);
    m_tif.SetCurSel(m_tif.FindStringExact(-1, ShownTif(it.Tif)));
    SetDlgItemText(IdcBiSym, it.Symbol);
    SetDlgItemText(IdcBiIdxShares, it.IndexShares);
    SetDlgItemText(IdcBiPref, it.Preference);
    pick(m_priceType, it.PriceType);
    // This resets the stop price to "<Default>", so the item's own text is set after it. In the
    // other order a stored stop of 12.50 would be lost on opening.
    ApplyPriceTypeRule();
    m_stopPrice.SetWindowText(BasketText::Shown(it.StopPrice));
    UpdatePriceTypeState();
    if (CWnd* sym = GetDlgItem(IdcBiSym)) GotoDlgCtrl(sym);
    return false;
}

// Reads a field as its code, so that comparisons and stored items do not depend on the shown
// language. TIFs have their own translation, and plain edit fields are returned as typed.
QString CBasketAddEditDlg::Code(int id) const
{
    switch (id) {
    case IdcBiSide: return BasketText::Code(m_side.GetWindowText().trimmed());
    case IdcBiQty: return BasketText::Code(m_qty.GetWindowText().trimmed());
    case IdcBiAcct: return BasketText::Code(m_acct.GetWindowText().trimmed());
    case IdcBiDest: return BasketText::Code(m_dest.GetWindowText().trimmed());
    case IdcBiTif: return TifCodeOfShown(m_tif.GetWindowText().trimmed());
    case IdcBiPrice: return BasketText::Code(m_price.GetWindowText().trimmed());
    case IdcBiPriceType: return BasketText::Code(m_priceType.GetWindowText().trimmed());
    case IdcBiStopPrice: return BasketText::Code(m_stopPrice.GetWindowText().trimmed());
    case IdcBiDisplayQty: return BasketText::Code(m_displayQty.GetWindowText().trimmed());
    default: return GetDlgItemText(id).trimmed();
    }
}

void CBasketAddEditDlg::UpdateSideColours()
{
    BasketText::ApplySideColours(m_side.GetWidget(), Code(IdcBiSide));
}

void CBasketAddEditDlg::UpdatePriceTypeState()
{
    const QString price = Code(IdcBiPrice);
    const bool on = Code(IdcBiDest) != QLatin1String("SWIPE") &&
                    (BasketText::IsPriceLike(price) || price == BasketFile::DefaultCode);
    // This runs at idle as well, so it acts only on a change. Otherwise it would enable the stop
    // price again after ApplyPriceTypeRule had disabled it: with type STP the price type is
    // enabled, the state matches, and the stop price stays off.
    if (m_priceType.IsWindowEnabled() == on) return;
    m_priceType.EnableWindow(on);
    m_stopPrice.EnableWindow(on);
}

void CBasketAddEditDlg::ApplyPriceTypeRule()
{
    const QString type = Code(IdcBiPriceType);
    // Only these types take a stop price of their own here; for STP the field is disabled.
    const bool on = Code(IdcBiDest) != QLatin1String("SWIPE") &&
                    (type == QLatin1String("STP LMT") || type == QLatin1String("S-STP LMT") ||
                     type == QLatin1String("T-STP") || type == BasketFile::DefaultCode);
    m_stopPrice.EnableWindow(on);
    // Any change of type discards the old stop price: going from "STP LMT" with 12.50 to "STP"
    // leaves "<Default>" in a disabled field.
    m_stopPrice.SetWindowText(BasketText::Shown(BasketFile::DefaultCode.toString()));
}

void CBasketAddEditDlg::OnIdleUpdateCmdUI(WPARAM wParam)
{
    CDialog::OnIdleUpdateCmdUI(wParam);
    // Checking at idle keeps the fields in step even when no command reported a change.
    UpdatePriceTypeState();
}

bool CBasketAddEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The base class goes first, and its answer is returned whatever the reactions below do.
    const bool handled = CDialog::OnCommand(wParam, lParam);
    if (id == IdcBiSide && (code == CBN_SELCHANGE || code == CBN_SELENDOK)) {
        UpdateSideColours();
        // Only a completed choice moves the focus on; a mere change of selection just recolours
        // the box.
        if (code == CBN_SELENDOK) m_side.FocusNext();
    } else if (id == IdcBiDest && code == CBN_SELCHANGE) {
        UpdatePriceTypeState();
    } else if (id == IdcBiPriceType && code == CBN_SELCHANGE) {
        ApplyPriceTypeRule();
    } else if (id == IdcBiPrice) {
        // Any notification from the price box counts, typing included, because the price may turn
        // from a number into a word.
        UpdatePriceTypeState();
    }
    return handled;
}

void CBasketAddEditDlg::OnOK()
{
    const QString symbol = GetDlgItemText(IdcBiSym).trimmed().toUpper();
    const QString caption = LoadResString(IdsBasketCaption);
    if (symbol.isEmpty()) {
        ShowMessageBox(this, LoadResString(IdsBasketEnterSymbol), caption, MB_OK | MB_ICONWARNING);
        if (CWnd* sym = GetDlgItem(IdcBiSym)) GotoDlgCtrl(sym);
        return;
    }
    // A fresh local item is filled, so a refusal further down leaves m_item untouched.
    CTemplateItem item;
    item.Symbol = symbol;
    item.Side = Code(IdcBiSide);
    item.Price = Code(IdcBiPrice);
    item.Account = Code(IdcBiAcct);
    item.Destination = Code(IdcBiDest);
    item.Tif = Code(IdcBiTif);
    item.IndexShares = Code(IdcBiIdxShares);
    item.Preference = Code(IdcBiPref);
    item.Quantity = Code(IdcBiQty);
    item.DisplayQty = Code(IdcBiDisplayQty);
    // A disabled price type is stored as "<None>", whatever text its box still shows.
    item.PriceType = m_priceType.IsWindowEnabled() ? Code(IdcBiPriceType) : BasketFile::NoneCode.toString();
    if (m_stopPrice.IsWindowEnabled()) {
        item.StopPrice = Code(IdcBiStopPrice);
        // An enabled stop price must have a text, though "<Default>" is enough; a disabled one is
        // stored as "<None>".
        if (item.StopPrice.isEmpty()) {
            ShowMessageBox(this, LoadResString(IdsBasketBadStop), caption, MB_OK | MB_ICONWARNING);
            GotoDlgCtrl(&m_stopPrice.GetCombo());
            return;
        }
    } else {
        item.StopPrice = BasketFile::NoneCode.toString();
    }
    // Emptied fields become "<Default>", a TIF with nothing chosen among them.
    for (QString* f : {&item.Side, &item.Price, &item.Account, &item.Destination, &item.Tif, &item.Quantity})
        if (f->isEmpty()) *f = BasketFile::DefaultCode.toString();
    if (item.IndexShares.isEmpty()) item.IndexShares = QStringLiteral("0");
    if (item.DisplayQty.isEmpty()) item.DisplayQty = BasketFile::OrderQtyCode.toString();
    // EditRow reads m_item once the dialog has ended with IDOK, so it is set before closing.
    m_item = item;
    if (!m_onAdd) {
        EndDialog(IDOK);
        return;
    }
    // When adding, the dialog stays open with the other fields as they are and the symbol
    // selected, ready for the next one to be typed over it.
    m_onAdd(item);
    if (auto* sym = GetDlgItemAs<CEdit>(IdcBiSym)) {
        GotoDlgCtrl(sym);
        sym->SetSel(0, -1);
    }
}
