/*
 * Keeps a list of stocks, prices it from live quotes, scales the quantities and sends the ticked
 * rows as buy, sell or short orders, which it then follows. Stocks come by paste, drop, the add
 * dialog or a stored basket. While m_curBasketNum is -1 they belong to no stored basket and edits
 * change the list alone; otherwise edits go to the database and the list is read back. Timers
 * carry quotes into the rows and order updates into the order list. Modifying an order cancels it
 * first, and a later one-second tick sends the replacement.
 */
#include "addons/basket/BasketWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPalette>

#include "addons/basket/HamperyIds.h"
#include "addons/common/basketdb/BasketDb.h"
#include "addons/basket/BasketIniStore.h"
#include "addons/basket/BasketLink.h"
#include "addons/basket/EditItemDialog.h"
#include "addons/common/util/AddonNumbers.h"
#include "addons/basket/BasketSend.h"
#include "addons/basket/AddStockDialog.h"
#include "addons/basket/ModifyDialog.h"
#include "addons/basket/SaveAsDialog.h"
#include "addons/basket/ColumnLayout.h"
#include "addons/basket/Quantities.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragDrop.h"
#include "platformgui/Edit.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Static.h"
#include "platformgui/StatusBar.h"
#include "platformgui/UpDown.h"

using namespace HamperyIds;

namespace {

// Design lengths are twips; 15 twips make a pixel at 96 dpi.
constexpr int Px(int twips)
{
    // Adding 7 before the division rounds to the nearest pixel: 400 twips are 26.67 pixels, and
    // (400 + 7) / 15 gives 27.
    return (twips + 7) / 15;
}
// Px undoes this exactly for whole pixels: 27 becomes 405, and (405 + 7) / 15 is 27 again. Column
// widths can thus be stored and applied repeatedly without drifting.
constexpr int Twips(int px)
{
    return px * 15;
}

const QString Title = QStringLiteral("Hampery");

// Two numberings meet here. The table index is added to ExecuteFirst to make the control id and is
// what SendBasket hands to the order planner, and EnableButtons splits the table at index 18, so
// entries cannot be moved freely. The flag is the place in the settings string and in the button
// column: "SELL BID" has index 4 but flag 7.
struct OrderButton {
    const char* caption;
    int flag; // position in the button flags
    int side; // 0 buy, 1 sell, 2 short
};
// By button index.
constexpr OrderButton Buttons[CBasketWindow::OrderButtons] = {
    {"BUY BID", 1, 0},    {"BUY ASK", 2, 0},   {"BUY LAST", 3, 0},  {"BUY MKT", 4, 0},   {"SELL BID", 7, 1},
    {"SELL ASK", 8, 1},   {"SELL LAST", 9, 1}, {"SELL MKT", 10, 1}, {"SHRT BID", 13, 2}, {"SHRT ASK", 14, 2},
    {"SHRT LAST", 15, 2}, {"SHRT MKT", 16, 2}, {"BUY MOC", 6, 0},   {"SELL MOC", 12, 1}, {"SHRT MOC", 18, 2},
    {"SHRT MOO", 17, 2},  {"SELL MOO", 11, 1}, {"BUY MOO", 5, 0},   {"BUY", 19, 0},      {"SELL", 20, 1},
    {"SHORT", 21, 2},
};

// While text is dragged over the list it is only parsed, which leaves the window's paste rows
// alone. The drop itself goes through the window's paste path and so replaces the stocks in the
// list instead of adding to them.
class CStockDrop : public CDropTarget {
public:
    explicit CStockDrop(CBasketWindow* window) : CDropTarget(int(PasteText::MaxChars)), m_window(window) {}
    UINT OnDragEnter(CWnd*, const QString& text, QPoint) override { return Accept(text); }
    UINT OnDragOver(CWnd*, const QString& text, QPoint) override { return Accept(text); }
    bool OnDrop(CWnd*, const QString& text, UINT, QPoint) override
    {
        // ProcessInputText must come first: it fills the rows that PasteInputText then reads.
        if (!m_window->ProcessInputText(text)) return false;
        m_window->PasteInputText();
        return true;
    }

private:
    static UINT Accept(const QString& text) { return PasteText::Parse(text) ? DROPEFFECT_COPY : DROPEFFECT_NONE; }
    CBasketWindow* m_window;
};

// Positions count from 1. Position 0 or one past the end gives an empty string, so for the flags
// "101" position 3 gives "1" and position 4 gives nothing, which ArrangeOrderButtons takes as
// neither shown nor hidden.
QString GetCharAt(const QString& text, int position)
{
    return position >= 1 && position <= text.size() ? text.mid(position - 1, 1) : QString();
}

} // namespace

// The link may be null, and so may m_db: the code here tests them before use. Without a link the
// lists and stored baskets still work, but no quotes are registered and Submit reports each order
// as refused.
CBasketWindow::CBasketWindow(CBasketIniStore& ini, CBasketLink* link) : m_ini(ini), m_link(link) {}

// Defaulted here, where the control classes are complete types, because the owning pointers need
// that to delete them.
CBasketWindow::~CBasketWindow() = default;

bool CBasketWindow::Create(CFrameWnd* pFrame, int nID)
{
    if (!CView::Create(pFrame, nID)) return false;
    // The three timers run for the window's life.
    SetTimer(QuoteTimer, 200);
    // The one-second tick paces the rejection boxes, the replacement orders and the redrawing of
    // the order list. Quotes run five times as often, the fill values half as often.
    SetTimer(SecondTimer, 1000);
    SetTimer(TwoSecondTimer, 2000);
    return true;
}

// The inverse of the flag column, by a plain search. The table holds each place from 1 to 21 once,
// and ArrangeOrderButtons relies on that when it uses the result as an index. A place that is not
// in the table gives -1.
int CBasketWindow::ButtonIndexForFlag(int position)
{
    for (int i = 0; i < OrderButtons; ++i)
        if (Buttons[i].flag == position) return i;
    return -1;
}

// Red is in the lowest byte, then green, then blue: 255 is pure red and 16711680 (0xFF0000) pure
// blue. A negative value stands for the button face of the current palette, so it follows the look
// of the desktop.
QColor CBasketWindow::StoredColor(qint32 stored)
{
    if (stored < 0) return QPalette().color(QPalette::Button);
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

QString CBasketWindow::ButtonCaption(int index)
{
    return index >= 0 && index < OrderButtons ? QString::fromLatin1(Buttons[index].caption) : QString();
}

int CBasketWindow::OnCreate()
{
    if (CView::OnCreate() < 0) return -1;
    // The controls are made before the handlers are mapped, since handlers such as SetMod and
    // SetTif use the boxes and the stock list without testing for null.
    CreateControls();
    MapHandlers();
    return 0;
}

void CBasketWindow::CreateControls()
{
    constexpr quint32 child = WS_CHILD | WS_VISIBLE;
    // The top bar flows from the design places: a caption wider in this font than its design
    // width pushes what follows it to the right.
    const QFontMetrics metrics(GetWidget()->font());
    // The first free pixel of the top bar. The account caption starts at pixel 104 and is at least
    // 49 wide, so flow becomes 153, and the account box designed for pixel 152 starts at 153.
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 in place.
    int flow = 0;
    auto place = [&](int x, int w) {
        const QRect r(qMax(Px(x), flow), Px(120), w, Px(315));
        flow = r.right() + 1;
        return r;
    };
    // The caption gets its design width or its text width plus 4 pixels, whichever is larger. Its
    // top is lowered by 3 pixels to sit level with the text in the boxes. Ids run on from
    // LabelFirst by the number of labels made so far, so m_labels must grow by one per call.
    auto label = [&](const QString& text, int x, int w) {
        auto s = std::make_unique<CStatic>();
        QRect r = place(x, qMax(Px(w), metrics.horizontalAdvance(text) + 4));
        r.adjust(0, Px(40), 0, 0);
        s->Create(text, child | SS_LEFTNOWORDWRAP, r, this, LabelFirst + int(m_labels.size()));
        m_labels.push_back(std::move(s));
    };
    auto edit = [&](std::unique_ptr<CEdit>& e, int id, const QString& text, int x, int w) {
        e = std::make_unique<CEdit>();
        e->Create(text, child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, place(x, Px(w)), this, id);
    };
    // The range is no limit on the boxes. OnNotify refuses the control's own change of position
    // and lets Step compute the new text, so the range merely has to leave room for both arrows to
    // keep reporting.
    auto upDown = [&](std::unique_ptr<CSpinButtonCtrl>& u, int id, int x) {
        u = std::make_unique<CSpinButtonCtrl>();
        u->Create({}, child, place(x, Px(255)), this, id);
        u->SetRange32(-1000000, 1000000);
    };
    const QString selectAccount = QStringLiteral("Please Select Account");
    label(QStringLiteral("Account:"), 1560, 735);
    m_account = std::make_unique<CComboBox>();
    m_account->Create({}, child | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL,
                      place(2280, qMax(Px(1780), metrics.horizontalAdvance(selectAccount) + 32)), this, Account);
    m_account->SetWindowText(selectAccount);
    label(QStringLiteral("Delta:"), 4130, 495);
    edit(m_delta, Delta, QStringLiteral("100"), 4610, 400);
    upDown(m_deltaUpDown, DeltaUpDown, 5000);
    label(QStringLiteral("Multiplier:"), 5345, 735);
    edit(m_percent, Multiplier, QStringLiteral("1"), 6060, 465);
    upDown(m_percentUpDown, MultiplierUpDown, 6510);
    label(QStringLiteral("Mod:"), 6840, 495);
    edit(m_mod, Mod, QStringLiteral("0"), 7300, 465);
    upDown(m_modUpDown, ModUpDown, 7750);
    label(QStringLiteral("TIF:"), 8085, 495);
    m_tif = std::make_unique<CComboBox>();
    m_tif->Create({}, child | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, place(8550, Px(855)), this, Tif);
    for (const QString& word : Quantities::TifWords())
        m_tif->AddString(word);
    m_tif->SetCurSel(0);
    label(QStringLiteral("Current Basket:"), 9450, 1100);
    m_labelName = std::make_unique<CStatic>();
    QRect name = place(10600, Px(2295));
    name.adjust(0, Px(45), 0, 0);
    m_labelName->Create(m_curBasketName, child | SS_LEFTNOWORDWRAP, name, this, CurrentName);
    QFont bold = m_labelName->GetWidget()->font();
    bold.setBold(true);
    m_labelName->SetFont(bold);

    m_basketListLabel = std::make_unique<CStatic>();
    m_basketListLabel->Create(QStringLiteral("Baskets"), child, QRect(Px(120), Px(480), Px(1215), Px(255)), this,
                              BasketListLabel);
    // k ties three things together: the control id LoadFirst + k, the entry in m_load, and the
    // entries in m_buttonBasket and m_buttonName that LoadButtonValues fills.
    for (int k = 0; k < 4; ++k) {
        auto b = std::make_unique<CButton>();
        b->Create({}, child | WS_TABSTOP | BS_PUSHBUTTON, QRect(Px(120), Px(480 + 720 * k), Px(1215), Px(540)), this,
                  LoadFirst + k);
        m_load.push_back(std::move(b));
    }
    m_basketList = std::make_unique<CListBox>();
    m_basketList->Create({}, child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                         QRect(Px(120), Px(3480), Px(1215), Px(3375)), this, BasketListBox);
    auto button = [&](std::unique_ptr<CButton>& b, int id, const QString& text, int y) {
        b = std::make_unique<CButton>();
        b->Create(text, child | WS_TABSTOP | BS_PUSHBUTTON, QRect(Px(120), Px(y), Px(1215), Px(375)), this, id);
    };
    button(m_selectAll, SelectAllButton, QStringLiteral("Select All"), 7080);
    button(m_deselectAll, DeselectAllButton, QStringLiteral("Deselect All"), 7560);
    button(m_clear, ClearButton, QStringLiteral("Clear"), 8640);

    m_stocks = std::make_unique<CListCtrl>();
    m_stocks->Create({},
                     child | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_EDITLABELS,
                     QRect(Px(1560), Px(480), Px(10095), Px(6495)), this, StockList);
    m_stocks->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    auto format = [](Qt::Alignment a) {
        return a & Qt::AlignRight ? LVCFMT_RIGHT : a & Qt::AlignHCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
    };
    int c = 0;
    // Columns are inserted in the order of the layout table, so the cell constants used with
    // GetItemText and SetItemText, and the stored widths and positions, must follow that same
    // order.
    for (const ColumnLayout::Column& col : ColumnLayout::StockColumns())
        m_stocks->InsertColumn(c++, QString::fromLatin1(col.header), format(col.alignment), Px(int(col.width)));
    m_baskets = std::make_unique<CListCtrl>();
    m_baskets->Create({}, child | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                      QRect(Px(1560), Px(7080), Px(10095), Px(1695)), this, BasketOrderList);
    m_baskets->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    c = 0;
    for (const ColumnLayout::Column& col : ColumnLayout::BasketColumns())
        m_baskets->InsertColumn(c++, QString::fromLatin1(col.header), format(col.alignment), Px(int(col.width)));

    QFont buttonFont = m_selectAll->GetWidget()->font();
    buttonFont.setBold(true);
    // The id ExecuteFirst + i lets one range handler recover the table index. The height on screen
    // comes from the flag instead: "BUY MOC" has index 12 and flag 6, so it starts at 480 * 6 =
    // 2880 twips, pixel 192. ArrangeOrderButtons later closes the gaps of hidden buttons.
    for (int i = 0; i < OrderButtons; ++i) {
        auto b = std::make_unique<CButton>();
        b->Create(ButtonCaption(i), child | WS_TABSTOP | BS_PUSHBUTTON,
                  QRect(Px(11760), Px(480 * Buttons[i].flag), Px(1215), Px(375)), this, ExecuteFirst + i);
        b->SetFont(buttonFont);
        m_execute.push_back(std::move(b));
    }
    // The target is registered on the stock list, so text dropped on other controls does not reach
    // it.
    m_drop = std::make_unique<CStockDrop>(this);
    m_drop->Register(m_stocks.get());
}

void CBasketWindow::MapHandlers()
{
    MapNotify(Multiplier, EN_CHANGE, [this] { CalcBasket(); });
    MapNotify(Delta, EN_CHANGE, [this] { CalcBasket(); });
    MapNotify(Mod, EN_CHANGE, [this] { SetMod(); });
    MapNotify(Tif, CBN_SELCHANGE, [this] { SetTif(); });
    MapCommand(SelectAllButton, [this] { this->SelectAll(true); });
    MapCommand(DeselectAllButton, [this] { this->SelectAll(false); });
    MapCommand(ClearButton, [this] { ClearList(); });
    MapCommandRange(ExecuteFirst, ExecuteFirst + OrderButtons - 1,
                    [this](UINT id) { SendBasket(int(id) - ExecuteFirst); });
    MapCommand(FileNew, [this] { NewBasket(); });
    MapCommand(FileSave, [this] { SaveBasket(false); });
    MapCommand(RemoveBasket, [this] { RemoveSelectedBasket(); });
    MapCommand(HamperyIds::AddStock, [this] { OpenAddStock(); });
    MapCommand(EditSelected, [this] { EditSelectedStock(); });
    MapCommand(FileSaveAs, [this] { SaveBasket(true); });
    MapCommand(ModifySelected, [this] { ModifySelectedBasket(); });
    MapCommand(CancelSelected, [this] { CancelSelectedBasket(); });
    MapCommand(CancelAll, [this] { CancelAllBaskets(); });
    MapNotify(BasketListBox, LBN_SELCHANGE, [this] { OnBasketListClick(); });
    MapCommandRange(LoadFirst, LoadFirst + 3, [this](UINT id) { OnLoadButton(int(id) - LoadFirst); });
    MapNotify(Account, CBN_KILLFOCUS, [this] { StoreDefaultAccount(false); });
    // Both paste commands take m_pasteRows as the last successful clipboard check left it. The
    // update handler of the Edit menu and StockPopup make that check while they decide whether to
    // enable the command.
    MapCommand(EditPaste, [this] { PasteInputText(); });
    MapCommand(PopupPaste, [this] { PasteInputText(); });
    MapCommand(RemoveSelectedCommand, [this] { this->RemoveSelected(); });
    MapCommand(RemoveAllCommand, [this] { this->RemoveAll(); });
    // Save is for a list that has no stored basket yet; SaveBasket applies the same test again,
    // because a command can also arrive without passing the menu.
    MapUpdateCommandUI(FileSave, [this](CCmdUI* ui) { ui->Enable(m_curBasketNum == -1); });
    MapUpdateCommandUI(EditPaste,
                       [this](CCmdUI* ui) { ui->Enable(ProcessInputText(QGuiApplication::clipboard()->text())); });
}

bool CBasketWindow::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm->idFrom == quintptr(StockList)) {
        if (nm->code == LVN_ITEMCHANGED) {
            auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
            // The state image bits hold the tick, so the exclusive-or is non-zero when a tick
            // changed and zero for a mere change of selection or focus: unticked 0x1000 against
            // ticked 0x2000 gives 0x3000. m_bulk is set while many ticks change at once, and the
            // code that set it brings the value up to date afterwards.
            if (!m_bulk && ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK)) UpdateBasketValue();
            return true;
        }
        if (nm->code == LVN_BEGINLABELEDIT) {
            // The old symbol is kept because the cell is overwritten before OnSymbolEdited runs,
            // and that method needs the old symbol to find the row's quote entry and record id.
            m_editSymbol = m_stocks->GetItemText(reinterpret_cast<NMLVDISPINFO*>(lParam)->item.iItem, Symbol);
            *pResult = 0;
            return true;
        }
        if (nm->code == LVN_ENDLABELEDIT) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            // The window writes the text itself (a saved basket reloads its rows meanwhile).
            *pResult = 0;
            // A null text means the edit was cancelled; the cell and the quote entry then stay as
            // they are.
            if (info->item.pszText) {
                m_stocks->SetItemText(info->item.iItem, Symbol, *info->item.pszText);
                OnSymbolEdited(info->item.iItem, info->item.pszText->trimmed());
            }
            return true;
        }
        if (nm->code == NM_DBLCLK) {
            EditSelectedStock();
            return true;
        }
        if (nm->code == NM_RCLICK) {
            StockPopup(QCursor::pos());
            return true;
        }
    }
    if (nm->idFrom == quintptr(BasketOrderList) && nm->code == NM_RCLICK) {
        BasketPopup(QCursor::pos());
        return true;
    }
    if (nm->idFrom == quintptr(DeltaUpDown) || nm->idFrom == quintptr(MultiplierUpDown) ||
        nm->idFrom == quintptr(ModUpDown)) {
        if (nm->code == UDN_DELTAPOS) {
            // Just the sign of iDelta counts, so a step has the same size however fast the control
            // runs; how far a value moves is decided by the Quantities functions.
            Step(int(nm->idFrom), reinterpret_cast<NMUPDOWN*>(lParam)->iDelta > 0);
            *pResult = 1; // the boxes keep the value, not the control
            return true;
        }
    }
    return CView::OnNotify(wParam, lParam, pResult);
}

// The delta box is the fall-through case. Another arrow control would need its own branch here as
// well as its id in the test in OnNotify.
void CBasketWindow::Step(int box, bool up)
{
    const QLocale locale;
    if (box == ModUpDown)
        m_mod->SetWindowText(Quantities::StepMod(m_mod->GetWindowText(), up, locale));
    else if (box == MultiplierUpDown)
        m_percent->SetWindowText(Quantities::StepMultiplier(m_percent->GetWindowText(), up, locale));
    else
        m_delta->SetWindowText(Quantities::StepDelta(m_delta->GetWindowText(), up, locale));
}

bool CBasketWindow::PreTranslateMessage(MSG* pMsg)
{
    // The focus can be in the combo box itself or in the edit field inside it, whose parent is the
    // combo box, so both are tested. Return stores the account in upper case and is swallowed
    // here. m_account is tested because messages can arrive before the controls are made.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_account) {
        const CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        if (target && (target == m_account.get() || target->GetParent() == m_account.get())) {
            StoreDefaultAccount(true);
            return true;
        }
    }
    // Ctrl+V is taken over just while the stock list has the focus; in the edit boxes it keeps its
    // normal meaning. The key is swallowed even when the clipboard holds no usable stock lines.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'V' && Keys::IsKeyDown(VK_CONTROL) && m_stocks &&
        CWnd::FromHandle(pMsg->hwnd) == m_stocks.get()) {
        PasteClipboard();
        return true;
    }
    return CView::PreTranslateMessage(pMsg);
}

void CBasketWindow::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == QuoteTimer)
        QuoteTick();
    else if (nIDEvent == SecondTimer)
        SecondTick();
    else if (nIDEvent == TwoSecondTimer)
        RefreshBasketValues();
    else
        CView::OnTimer(nIDEvent);
}

void CBasketWindow::StockPopup(QPoint at)
{
    CMenu menu;
    menu.CreatePopupMenu();
    const bool rows = m_stocks->GetItemCount() > 0;
    // This check also loads m_pasteRows, which the Paste entry below will use.
    const bool paste = ProcessInputText(QGuiApplication::clipboard()->text());
    menu.AppendMenu(MF_STRING, HamperyIds::AddStock, QStringLiteral("Add New Stock..."));
    menu.AppendMenu(MF_STRING | (rows ? MF_ENABLED : MF_GRAYED), EditSelected, QStringLiteral("Edit Selected..."));
    menu.AppendMenu(MF_STRING | (rows ? MF_ENABLED : MF_GRAYED), RemoveSelectedCommand,
                    QStringLiteral("Remove Selected"));
    menu.AppendMenu(MF_STRING | (rows ? MF_ENABLED : MF_GRAYED), RemoveAllCommand, QStringLiteral("Remove All"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | (paste ? MF_ENABLED : MF_GRAYED), PopupPaste, QStringLiteral("Paste"));
    // With TPM_RETURNCMD the menu returns the chosen id, 0 when it was dismissed. Sending it as
    // WM_COMMAND runs the handler from MapHandlers. The entries are enabled by the number of rows,
    // not by a selection, so the edit and remove handlers test for a selected row themselves.
    const UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, at.x(), at.y(), this);
    if (chosen) SendMessage(WM_COMMAND, chosen, 0);
}

void CBasketWindow::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    Arrange(cx, cy);
}

// For a client area of 1000 by 700 with the order list shown, the stock list is 1000 - 200 = 800
// wide and 700 - 32 - 122 = 546 high. The order list starts at 32 + 546 + 2 = 580 and ends at 693,
// which leaves a margin of 7. The order buttons move to 104 + 800 + 7 = 911. Without the order
// list the stocks get 700 - 32 - 7 = 661 pixels of height.
void CBasketWindow::Arrange(int width, int height)
{
    // The size is kept before the early return, since it can arrive before the controls exist and
    // ShowBasketOrders uses it to lay the window out again.
    m_client = QSize(width, height);
    if (!m_stocks) return;
    // Each rule on its own: a size the lists cannot take leaves them as they were.
    const int listWidth = width - Px(3000);
    const int top = Px(480);
    int stocksHeight = m_showBasketInfo ? height - top - Px(1695 + 30 + 105) : height - top - Px(105);
    const QRect stocks = m_stocks->GetWidget()->geometry();
    const int w = listWidth > 0 ? listWidth : stocks.width();
    const int h = stocksHeight > 0 ? stocksHeight : stocks.height();
    m_stocks->MoveWindow(Px(1560), top, w, h);
    if (m_showBasketInfo) m_baskets->MoveWindow(Px(1560), top + h + Px(30), w, Px(1695));
    for (auto& b : m_execute) {
        const QRect r = b->GetWidget()->geometry();
        b->MoveWindow(Px(1560) + w + Px(105), r.top(), r.width(), r.height());
    }
}

// The basket list takes over the room of the four load buttons when they are hidden: it then
// starts at pixel 48 with a height of 407, instead of pixel 240 with a height of 225. Its bottom
// edge moves by 10 pixels, from 465 to 455.
void CBasketWindow::ShowBasketButtons(bool show)
{
    for (auto& b : m_load)
        b->ShowWindow(show ? SW_SHOW : SW_HIDE);
    const QRect r = m_basketList->GetWidget()->geometry();
    if (show)
        m_basketList->MoveWindow(r.left(), Px(3600), r.width(), Px(3375));
    else
        m_basketList->MoveWindow(r.left(), Px(720), r.width(), Px(6105));
}

void CBasketWindow::ShowBasketOrders(bool show)
{
    // The flag is set before Arrange runs, because Arrange reads it to share out the height.
    // Before the first size message m_client is invalid and the layout is left to OnSize.
    m_showBasketInfo = show;
    m_baskets->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (m_client.isValid()) Arrange(m_client.width(), m_client.height());
}

// ---- settings and layout

std::vector<double> CBasketWindow::Widths(const CListCtrl& list) const
{
    // Widths travel in twips, the unit of the settings, while the control works in pixels;
    // ApplyWidths is the way back.
    std::vector<double> widths;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        widths.push_back(Twips(list.GetColumnWidth(c)));
    return widths;
}

void CBasketWindow::ApplyWidths(CListCtrl& list, const std::vector<double>& widths)
{
    for (size_t c = 0; c < widths.size(); ++c)
        list.SetColumnWidth(int(c), Px(int(widths[c])));
}

// Turns the header's order, which lists the column at each place, into the place of each column
// counted from 1. The order {2, 0, 1} means column 2 comes first, so the result is {2, 3, 1}.
std::vector<int> CBasketWindow::Positions(const CListCtrl& list) const
{
    std::vector<int> positions(static_cast<size_t>(list.GetColumnCount()));
    const std::vector<int> order = list.GetHeaderCtrl()->GetOrderArray();
    for (size_t place = 0; place < order.size(); ++place)
        if (order[place] >= 0 && size_t(order[place]) < positions.size())
            positions[size_t(order[place])] = int(place + 1);
    return positions;
}

// The inverse of Positions: {2, 3, 1} puts column 0 at place 2, column 1 at place 3 and column 2
// at place 1, which gives the order {2, 0, 1}. The index positions[c] - 1 needs a permutation of 1
// to count, which ColumnLayout::ApplyPositions has to deliver from the stored text.
void CBasketWindow::ApplyPositions(CListCtrl& list, const QString& stored, int count)
{
    const std::vector<int> positions = ColumnLayout::ApplyPositions(stored, count);
    std::vector<int> order(positions.size());
    for (size_t c = 0; c < positions.size(); ++c)
        order[size_t(positions[c] - 1)] = int(c);
    list.GetHeaderCtrl()->SetOrderArray(order);
}

void CBasketWindow::LoadSettings(bool starting)
{
    m_loadingSettings = starting;
    // The reading starts from what the window holds: keys after one it stops at keep it.
    CBasketSettings& s = m_settings;
    // The widths on screen are put into the settings first, so a reading that stops early applies
    // the present widths again and not old ones. The copies write one value per column, so the
    // settings arrays must hold at least as many entries as the lists have columns.
    const std::vector<double> stock = Widths(*m_stocks), basket = Widths(*m_baskets);
    std::copy(stock.begin(), stock.end(), s.stockWidths.begin());
    std::copy(basket.begin(), basket.end(), s.basketWidths.begin());
    CBasketIni ini(m_ini.Folder());
    const CBasketIni::Reading reading =
        ini.Load(s, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                 [this](const QString& key) { ColumnLayout::UpgradeStep(key.toInt(), m_ini, Widths(*m_stocks)); });
    if (!reading.message.isEmpty())
        ShowMessageBox(this, reading.message, QString::fromLatin1(CBasketIni::ErrorCaption), MB_OK);

    std::vector<double> stockWidths(s.stockWidths.begin(), s.stockWidths.end());
    std::vector<double> basketWidths(s.basketWidths.begin(), s.basketWidths.end());
    m_itemsColsFlags = s.itemsColsFlags;
    m_infoColsFlags = s.infoColsFlags;
    // At the start the widths are applied as read. When settings are applied to a running window,
    // the column flags are worked into the widths first, so that columns switched on or off in the
    // settings change.
    if (!m_loadingSettings) {
        ColumnLayout::ApplyVisibility(m_itemsColsFlags, stockWidths, ColumnLayout::StockShownWidth);
        ColumnLayout::ApplyVisibility(m_infoColsFlags, basketWidths, ColumnLayout::BasketShownWidth);
    }
    ApplyWidths(*m_stocks, stockWidths);
    ApplyWidths(*m_baskets, basketWidths);
    // The flags must be in the member before ArrangeOrderButtons runs, since that method reads
    // them from there.
    m_buttonsFlags = s.buttonsFlags;
    ArrangeOrderButtons();
    ApplyPositions(*m_stocks, s.itemsPositions.join(u','), ColumnLayout::StockCount);
    ApplyPositions(*m_baskets, s.infoPositions.join(u','), ColumnLayout::BasketCount);
    // Each side's colour, or the button face for all.
    const qint32 face = CBasketSettings::ButtonFace;
    const qint32 sideColors[3] = {s.colorOrderButtons ? s.buyColor : face, s.colorOrderButtons ? s.sellColor : face,
                                  s.colorOrderButtons ? s.shortColor : face};
    for (int i = 0; i < OrderButtons; ++i) {
        QWidget* button = m_execute[size_t(i)]->GetWidget();
        const qint32 stored = sideColors[Buttons[i].side];
        // The palette starts from the application's own and not from the button's present one, so
        // a caption colour set for an earlier side colour does not survive when the colours are
        // switched off.
        QPalette palette = QApplication::palette(button);
        palette.setColor(QPalette::Button, StoredColor(stored));
        // The caption stays readable on a light colour in the dark look.
        if (stored >= 0)
            palette.setColor(QPalette::ButtonText, StoredColor(stored).lightness() > 127 ? Qt::black : Qt::white);
        button->setPalette(palette);
    }
    m_shareRounding = s.shareRounding;
    m_confirmSend = s.confirmSend;
    m_confirmCancel = s.confirmCancel;
    m_confirmChange = s.confirmChange;
    // Both counters are forced into the range the sending code wraps within: a stored 0 becomes 1,
    // and a trade number above 9999 becomes 9999.
    m_tradeSeqNum = qBound(1, int(s.tradeSeqNum), 9999);
    m_basketSeqNum = qBound(1, int(s.basketSeqNum), 99999);
    ShowBasketButtons(s.basketButtons == 1);
    ShowBasketOrders(s.showBasketInfo);
    m_showAllBaskets = s.showAllBaskets == 1;
    m_reserveQty = s.reserveQty;
    m_useReserve = s.useReserve;
    SetStatus(10, m_useReserve ? QString::number(m_reserveQty) : QString());
    m_numDecimals = s.numDecimals;
    m_volThousands = s.volThousands;
    m_volThreshold = s.volThreshold;
    // The old entries go first, so a divisor or index type no longer in the settings does not live
    // on in the index data.
    m_index.ClearLists();
    for (const auto& [name, divisor] : s.divisors)
        m_index.SetDivisor(name, divisor);
    for (const auto& [name, type] : s.indexTypes)
        m_index.SetIndexType(name, type);
    m_loadingSettings = false;
}

void CBasketWindow::SaveLayout(bool closing)
{
    // A group no reading reached (the reading ended at a key before it) keeps what the file holds.
    const CBasketSettings& read = m_settings;
    const QLocale locale;
    if (read.widthsRead) {
        ColumnLayout::SaveWidths(m_ini, QStringLiteral("StockColumnWidths"), Widths(*m_stocks), locale);
        ColumnLayout::SaveWidths(m_ini, QStringLiteral("BasketColumnWidths"), Widths(*m_baskets), locale);
    }
    if (read.positionsRead) {
        m_ini.Write(QStringLiteral("ColumnPositions"), QStringLiteral("ItemsPositions"),
                    ColumnLayout::PositionsText(Positions(*m_stocks)));
        m_ini.Write(QStringLiteral("ColumnPositions"), QStringLiteral("InfoPositions"),
                    ColumnLayout::PositionsText(Positions(*m_baskets)));
    }
    if (read.buttonsRead) m_ini.Write(QStringLiteral("ButtonsDisplay"), QStringLiteral("Buttons"), m_buttonsFlags);
    // The column flags, divisors and index types are written just when the window closes; the
    // widths, positions and button flags above are written on both kinds of call.
    if (!closing) return;
    if (read.colsFlagsRead) {
        m_ini.Write(QStringLiteral("ColumnDisplay"), QStringLiteral("BasketItemsCols"), m_itemsColsFlags);
        m_ini.Write(QStringLiteral("ColumnDisplay"), QStringLiteral("BasketInfoCols"), m_infoColsFlags);
    }
    if (!read.divisorsRead && !read.indexTypesRead) return;
    QStringList baskets;
    CNamedList<double> divisors;
    CNamedList<QString> types;
    // The names come from the list box, so divisors and types are collected for the baskets listed
    // there. LoadBasketList must have filled it before a closing save, or the lists handed to the
    // settings file are empty.
    for (int i = 0; i < m_basketList->GetCount(); ++i) {
        baskets << m_basketList->GetText(i);
        divisors.append({baskets.last(), m_index.Divisor(baskets.last())});
        types.append({baskets.last(), m_index.IndexType(baskets.last())});
    }
    CBasketIni ini(m_ini.Folder());
    if (read.divisorsRead) ini.SaveDivisors(baskets, divisors);
    if (read.indexTypesRead) ini.SaveIndexTypes(baskets, types);
}

// Goes through the places in the flags, not the table indexes, and moves shown buttons up so that
// no gaps stay. With flags starting "101", "BUY BID" is at pixel 32, "BUY ASK" is hidden and "BUY
// LAST" moves up to pixel 64. A place without "0" or "1" leaves its button as it is and takes no
// slot.
void CBasketWindow::ArrangeOrderButtons()
{
    int k = 0;
    for (int p = 1; p <= OrderButtons; ++p) {
        const int b = ButtonIndexForFlag(p);
        const QString c = GetCharAt(m_buttonsFlags, p);
        CButton& button = *m_execute[size_t(b)];
        if (c == QStringLiteral("1")) {
            const QRect r = button.GetWidget()->geometry();
            button.MoveWindow(r.left(), Px(480 + 480 * k), r.width(), r.height());
            button.ShowWindow(SW_SHOW);
            ++k;
        } else if (c == QStringLiteral("0")) {
            button.ShowWindow(SW_HIDE);
        }
    }
}

// The first 18 table entries name a price or market kind; the entries after them are the plain
// "BUY", "SELL" and "SHORT", used for a basket with imported prices. One group is enabled while
// the other is disabled, so reordering the table would break this split.
void CBasketWindow::EnableButtons(bool disableNormal)
{
    for (int i = 0; i < OrderButtons; ++i)
        m_execute[size_t(i)]->EnableWindow(i < 18 ? !disableNormal : disableNormal);
}

// ---- status bar

void CBasketWindow::SetStatus(int panel, const QString& text)
{
    // Panels are counted from 1 by the callers and panes from 0 by the control. Without a status
    // bar the text is dropped.
    if (m_status) m_status->SetPaneText(panel - 1, text);
}

QString CBasketWindow::StatusText(int panel) const
{
    return m_status ? m_status->GetPaneText(panel - 1) : QString();
}

// ---- quantities

namespace {

// Takes a snapshot of the cells as text, entry r for list row r. A calculation changes the copies,
// so a caller that wants new totals on screen has to write them back, as CalcBasket does.
std::vector<Quantities::Row> RowsOfList(const CListCtrl& list)
{
    std::vector<Quantities::Row> rows(size_t(list.GetItemCount()));
    for (int r = 0; r < list.GetItemCount(); ++r) {
        rows[size_t(r)].basketQty = list.GetItemText(r, CBasketWindow::BsktQty);
        rows[size_t(r)].last = list.GetItemText(r, CBasketWindow::Last);
        rows[size_t(r)].totalQty = list.GetItemText(r, CBasketWindow::TotQty);
        rows[size_t(r)].checked = list.GetCheck(r);
    }
    return rows;
}

} // namespace

// Recomputes the total quantity of the rows from the basket quantity, the multiplier and the
// delta. It also runs when a box changes, which can happen before the stock list exists, hence the
// first test.
void CBasketWindow::CalcBasket()
{
    if (!m_stocks) return;
    std::vector<Quantities::Row> rows = RowsOfList(*m_stocks);
    const Quantities::CalcResult result = Quantities::Calc(rows, m_percent->GetWindowText(), m_delta->GetWindowText(),
                                                           m_shareRounding, m_values, QLocale());
    // failedRow is the first row the calculation could not do, or negative when it did them all.
    // With 5 rows and failedRow 3, rows 0 to 2 get their new totals while rows 3 and 4 keep the
    // old text. Cells that already show the right total are not written again.
    const int done = result.failedRow < 0 ? int(rows.size()) : result.failedRow;
    for (int r = 0; r < done; ++r)
        if (m_stocks->GetItemText(r, TotQty) != rows[size_t(r)].totalQty)
            m_stocks->SetItemText(r, TotQty, rows[size_t(r)].totalQty);
    // After a failure the value panel keeps its last text, and m_calcFailed tells PasteInputText
    // that the pasted data was unusable.
    if (result.failedRow < 0) SetStatus(2, result.value);
    m_calcFailed = result.failedRow >= 0;
}

void CBasketWindow::QuoteTick()
{
    // The quote store calls back for the cells it has to write, by row number; the row numbers
    // given to m_quotes must therefore match the list at this moment. The basket value follows
    // afterwards, as it depends on the last prices just written.
    m_quotes.Tick([this](int row, int cell, const QString& text) { m_stocks->SetItemText(row, cell, text); },
                  m_numDecimals, m_volThousands, m_volThreshold, QLocale());
    UpdateBasketValue();
}

void CBasketWindow::UpdateBasketValue()
{
    if (!m_stocks) return;
    SetStatus(2, Quantities::CheckedValue(RowsOfList(*m_stocks), m_values, QLocale()));
}

void CBasketWindow::SetMod()
{
    // The text of the box replaces the modifier in the whole list, including values set for single
    // rows in the edit dialog. ApplyEdit therefore writes its own modifier after a reload, not
    // before.
    const QString text = m_mod->GetWindowText();
    for (int r = 0; r < m_stocks->GetItemCount(); ++r)
        m_stocks->SetItemText(r, Mod, text);
}

void CBasketWindow::SetTif()
{
    QString word = m_tif->GetWindowText();
    // With nothing chosen in the box the rows get "DAY", so the column is not left blank.
    if (word.isEmpty()) word = QStringLiteral("DAY");
    for (int r = 0; r < m_stocks->GetItemCount(); ++r)
        m_stocks->SetItemText(r, Tif, word);
}

// ---- paste, drop, new, clear

bool CBasketWindow::ProcessInputText(const QString& text)
{
    // A text that does not parse leaves the earlier rows in place. The method is also used as a
    // mere test for enabling menu entries, so it must not touch the list.
    std::optional<std::vector<PasteText::Line>> lines = PasteText::Parse(text);
    if (!lines) return false;
    m_pasteRows = std::move(*lines);
    return true;
}

bool CBasketWindow::PasteClipboard()
{
    if (!ProcessInputText(QGuiApplication::clipboard()->text())) return false;
    PasteInputText();
    return true;
}

// The rows and the quote store are emptied together. m_quotes remembers row numbers, and entries
// left behind would let the next quote tick write into rows that now hold other stocks.
void CBasketWindow::ClearList()
{
    if (m_link) m_link->DeregisterAllQuotes();
    m_stocks->DeleteAllItems();
    m_quotes.Clear();
}

// Rows are appended at the end, which keeps the row numbers already held by m_quotes valid. The
// tick raises a change notice per row, so the caller sets m_bulk around the loop.
void CBasketWindow::AddPastedRow(const PasteText::Line& line)
{
    const QString symbol = line.symbol.trimmed();
    const int row = m_stocks->InsertItem(m_stocks->GetItemCount(), symbol);
    m_stocks->SetItemText(row, BsktQty, line.quantity);
    m_stocks->SetItemText(row, Dest, PasteText::Destination(line));
    m_stocks->SetCheck(row, true);
    m_quotes.Add(symbol, row);
    if (m_link) m_link->RegisterQuote(symbol, QStringLiteral("*"));
}

void CBasketWindow::PasteInputText()
{
    // From here on the list belongs to no stored basket. Otherwise a later edit or removal would
    // be applied to the database records of the basket shown before.
    m_curBasketNum = -1;
    ClearList();
    m_bulk = true;
    for (const PasteText::Line& line : m_pasteRows)
        AddPastedRow(line);
    m_bulk = false;
    CalcBasket();
    // m_calcFailed was just set by CalcBasket. On this way out the pasted rows stay in the list,
    // but the modifier, the time in force and the basket name are not set.
    if (m_calcFailed) {
        ShowMessageBox(this, QStringLiteral("The data you wish to paste is not formatted correctly."), Title,
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SetMod();
    SetTif();
    m_curBasketName = QStringLiteral("Basket");
    m_labelName->SetWindowText(m_curBasketName);
}

void CBasketWindow::NewBasket()
{
    m_curBasketNum = -1;
    ClearList();
    // A new basket has no imported prices, so the normal order buttons come back in case the last
    // basket had switched them off.
    EnableButtons(false);
    CalcBasket();
    SetMod();
    SetTif();
    m_curBasketName = QStringLiteral("Basket");
    m_labelName->SetWindowText(m_curBasketName);
}

void CBasketWindow::SelectAll(bool check)
{
    // Without m_bulk the basket value would be computed anew for each tick: 500 times for 500
    // rows, and not once at the end.
    m_bulk = true;
    for (int r = 0; r < m_stocks->GetItemCount(); ++r)
        m_stocks->SetCheck(r, check);
    m_bulk = false;
    UpdateBasketValue();
}

// Deleting a row moves the rows below it up by one, so the row numbers in m_quotes no longer fit
// and are built again from the list. The record ids set by ReadStocksFromFile are not restored,
// which is why RemoveSelected reloads a stored basket instead of calling this.
void CBasketWindow::RebuildSymbolRows()
{
    m_quotes.Clear();
    for (int r = 0; r < m_stocks->GetItemCount(); ++r)
        m_quotes.Add(m_stocks->GetItemText(r, Symbol).trimmed(), r);
}

void CBasketWindow::RemoveSelected()
{
    const int row = m_stocks->GetNextItem(-1, LVNI_SELECTED);
    if (m_stocks->GetItemCount() == 0 || row < 0) return;
    if (m_curBasketNum != -1 && m_db) {
        // A saved basket: its stored row goes, then the list comes back from the database.
        const qint32 recId = m_quotes.RecId(m_stocks->GetItemText(row, Symbol), row);
        // The record is found by symbol and row together, as one symbol can stand in several rows.
        // Deleting by record number removes just the selected one of them.
        m_db->Exec("DELETE FROM tblBasketDetails WHERE intRecordNum = ?", {recId});
        RefreshStockList();
        return;
    }
    m_stocks->DeleteItem(row);
    RebuildSymbolRows();
    CalcBasket();
    // The unsaved basket's rows renew their quote registrations.
    if (m_link)
        for (int r = 0; r < m_stocks->GetItemCount(); ++r)
            m_link->RegisterQuote(m_stocks->GetItemText(r, Symbol).trimmed(), QStringLiteral("*"));
}

void CBasketWindow::RemoveAll()
{
    if (m_stocks->GetItemCount() == 0) return;
    ClearList();
    CalcBasket();
    // A saved basket keeps its name and place in the list, without stocks.
    if (m_curBasketNum != -1 && m_db)
        m_db->Exec("DELETE FROM tblBasketDetails WHERE intBasketNum = ?", {m_curBasketNum});
}

void CBasketWindow::OnSymbolEdited(int row, const QString& symbol)
{
    // The quote cells still show the old symbol's numbers; they are set to 0 so that nobody reads
    // them as prices of the new one.
    for (int cell : {Bid, Ask, Last, Volume, Change, PctChange, Open, High, Low, OpenChg, PctOpenChg, Close})
        m_stocks->SetItemText(row, cell, QStringLiteral("0"));
    if (m_curBasketNum != -1 && m_db) {
        // A saved basket: the whole list written back with the new symbol, each row keeping its index
        // shares, then loaded again.
        QHash<qint32, QVariant> shares;
        // Keyed by record number, because the save below writes complete stocks and the list has
        // no column to take the index shares from.
        for (const CBasketStock& stored : m_db->BasketStocks(m_curBasketNum))
            shares.insert(stored.recordNum, stored.indexShares);
        std::vector<CBasketStock> stocks;
        for (int r = 0; r < m_stocks->GetItemCount(); ++r) {
            const QString text = m_stocks->GetItemText(r, Symbol);
            // The quote store still knows the edited row under its old symbol, so that row is
            // looked up with m_editSymbol and the others with their present text. Calling
            // m_quotes.Remove first would lose the record id.
            const qint32 recId = m_quotes.RecId(r == row ? m_editSymbol : text, r);
            stocks.push_back({recId, r == row ? symbol : text.trimmed(),
                              AddonNumbers::StrictNumber(m_stocks->GetItemText(r, BsktQty)).value_or(0),
                              m_stocks->GetItemText(r, Dest), shares.value(recId)});
        }
        m_db->SaveBasketStocks(m_curBasketNum, stocks);
        // The reload gives the rows their quote entries, record ids and registrations afresh, so
        // none of the steps for an unsaved basket below are needed.
        ReadStocksFromFile(m_curBasketNum);
        return;
    }
    // The old entry is removed by symbol and row, which keeps the entries of other rows with the
    // same symbol.
    m_quotes.Remove(m_editSymbol.trimmed(), row);
    m_quotes.Add(symbol, row);
    if (m_link) m_link->RegisterQuote(symbol, QStringLiteral("*"));
    CalcBasket();
}

std::vector<int> CBasketWindow::RowsOf(const QString& symbol) const
{
    return m_quotes.RowsOf(symbol);
}

// ---- sending

void CBasketWindow::SendBasket(int index)
{
    if (index < 0 || index >= OrderButtons || m_stocks->GetItemCount() == 0) return;
    const QString account = m_account->GetWindowText();
    if (account.isEmpty()) {
        ShowMessageBox(this, QStringLiteral("Please choose an account to use."), QStringLiteral("Missing Account"),
                       MB_OK);
        m_account->SetFocus();
        return;
    }
    if (!(AddonNumbers::LeadingNumber(m_percent->GetWindowText(), AddonNumbers::Blanks::Anywhere) > 0)) {
        ShowMessageBox(this, QStringLiteral("Basket multiple must be greater than 0"), Title, MB_OK);
        return;
    }
    if (m_confirmSend &&
        ShowMessageBox(this, QStringLiteral("Do you want to send this basket order?"),
                       QStringLiteral("Basket Confirmation"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    std::vector<BasketSend::Row> rows;
    for (int r = 0; r < m_stocks->GetItemCount(); ++r) {
        if (!m_stocks->GetCheck(r)) continue;
        auto cell = [&](int c) { return m_stocks->GetItemText(r, c); };
        // The values follow the field order of BasketSend::Row. The quantity taken is the total
        // after multiplier and delta, not the basket quantity; rows without a tick were skipped
        // above.
        rows.push_back({cell(Symbol), cell(TotQty), cell(Dest), cell(Mod), cell(Tif), cell(Bid), cell(Ask), cell(Last),
                        cell(Price)});
    }
    const QDate today = QDate::currentDate();
    // A basket number no copy took today: client order ids never repeat.
    CAddonError taken;
    const int basketNum =
        m_db ? m_db->TakeBasketSeqNum(today.toString(QStringLiteral("yyyyMMdd")), m_basketSeqNum, &taken)
             : m_basketSeqNum;
    // Without a number nothing has been planned or sent yet, so the send can stop here as a whole
    // and the user can press the button again.
    if (basketNum < 0) {
        ShowMessageBox(this, taken.Text(), Title, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    BasketSend::Plan plan = BasketSend::PlanOrders(rows, index, account, m_curBasketName, basketNum, m_tradeSeqNum,
                                                   today, {m_useReserve, m_reserveQty}, QLocale());
    // Refusals are collected while the orders go out and shown in one box at the end, so one
    // refused order does not hold up those after it.
    std::vector<std::pair<QString, QString>> refused;
    for (const BasketSend::Order& order : plan.orders)
        Submit(order, refused);
    // The next send gets a new basket number, so its trade numbers can begin at 1 again. The
    // basket number runs from 1 to 99999 and starts over: 41 is followed by 42, and 99999 by 1. It
    // is written to the settings right after the send, so a later start goes on from there.
    m_tradeSeqNum = 1;
    m_basketSeqNum = basketNum >= 99999 ? 1 : basketNum + 1;
    CBasketIni(m_ini.Folder()).SaveBasketSeqNum(m_basketSeqNum);
    const QString summary = BasketSend::Summary(plan.notSent, refused);
    if (!summary.isEmpty())
        ShowMessageBox(this, summary, QStringLiteral("Some Orders Were Not Sent"), MB_OK | MB_ICONWARNING);
}

bool CBasketWindow::Submit(const BasketSend::Order& order, std::vector<std::pair<QString, QString>>& refused)
{
    QString failure;
    // Without a link the result is -16, which takes the path of a negative result below. The
    // failure text is tested first, so a call that left one counts as refused whatever its result
    // was. True is returned when there is neither a failure text nor a negative result.
    const qint32 result = m_link ? m_link->SubmitOrder(order, &failure) : -16;
    // A call that failed is listed with its failure: the order may or may not have gone.
    if (!failure.isEmpty())
        refused.emplace_back(order.line, failure);
    else if (result < 0)
        refused.emplace_back(order.line, BasketSend::SubmitErrorText(result));
    else
        return true;
    return false;
}

// ---- order tracking

void CBasketWindow::OnOrderUpdate(const JuxOrderUpdate& update)
{
    // The update is put into the order book and the drawing is left to SecondTick, so a hundred
    // updates within a second cause one rebuild of the list.
    if (m_orderBook.Apply(update)) m_ordersChanged = true;
}

void CBasketWindow::OnOrderReject(const JuxOrderReject& reject)
{
    // The notice is kept for the next one-second tick instead of opening a box while the message
    // is being handled.
    m_rejectNotices << m_orderBook.Reject(reject);
}

void CBasketWindow::SecondTick()
{
    if (!m_rejectNotices.isEmpty() && !m_showingRejects) {
        // The box's modal loop keeps the timers going: later ticks neither open a second box nor
        // drop the notices that arrive meanwhile, which the next box shows.
        m_showingRejects = true;
        // The number of notices on display is fixed before the box opens. If 2 are shown and a
        // third arrives meanwhile, the first 2 are removed afterwards and the third stays for the
        // next box.
        const qsizetype shown = m_rejectNotices.size();
        const QString text = m_rejectNotices.join(QString());
        ShowMessageBox(this, text, QStringLiteral("Rejection Notification"), MB_OK | MB_ICONEXCLAMATION);
        m_rejectNotices.remove(0, qMin(shown, m_rejectNotices.size()));
        m_showingRejects = false;
    }
    // This part also runs in the ticks that come while the rejection box is open, so replacements
    // are sent and the order list is kept up to date without waiting for the user to close it.
    SendReplacements();
    if (m_ordersChanged) {
        UpdateBasketDisplay();
        m_ordersChanged = false;
    }
}

void CBasketWindow::UpdateBasketDisplay()
{
    // The rows are deleted and built again, so the selection is remembered by basket number and
    // given back to the new row with that number. If the basket is no longer listed, nothing is
    // selected.
    const int selected = m_baskets->GetNextItem(-1, LVNI_SELECTED);
    const QString remembered = selected >= 0 ? m_baskets->GetItemText(selected, 0) : QString();
    m_baskets->DeleteAllItems();
    m_orderSymbols.clear();
    m_orderRows = m_orderBook.Rows(m_showAllBaskets, &m_orderSymbols);
    qint64 total = 0, open = 0, filled = 0;
    for (const BasketOrders::COrderRow& row : m_orderRows) {
        // Inserting at 0 puts the row made last on top, so m_orderRows[i] ends up as item count -
        // 1 - i: of three rows, entry 0 is item 2. RefreshBasketValues and SelectedOrderRow reckon
        // with this reversal.
        const int item = m_baskets->InsertItem(0, QString::number(row.basketNum));
        const QString cells[] = {row.basketName,
                                 BasketOrders::TimeText(row.time),
                                 QString::number(row.totalOrders),
                                 QString::number(row.openOrders),
                                 QString::number(row.totalQty),
                                 QString::number(row.openQty),
                                 QString::number(row.filledQty),
                                 BasketOrders::Fixed(row.dlrsBot, 2),
                                 BasketOrders::Fixed(row.dlrsSld, 2)};
        // Fills columns 1 to 9; column 0 was set by InsertItem, and columns 10 to 12 come from
        // RefreshBasketValues at the end, as they also change with the quotes.
        for (int c = 0; c < 9; ++c)
            m_baskets->SetItemText(item, c + 1, cells[c]);
        if (!remembered.isEmpty() && QString::number(row.basketNum) == remembered)
            m_baskets->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        total += row.totalQty;
        open += row.openQty;
        filled += row.filledQty;
    }
    SetStatus(4, QString::number(total));
    SetStatus(6, QString::number(open));
    SetStatus(8, QString::number(filled));
    RefreshBasketValues();
}

void CBasketWindow::RefreshBasketValues()
{
    // A buy is valued at the ask and a sale at the bid. An empty result tells the order book that
    // the symbol has no such price, which a plain 0 could not do.
    auto price = [this](const QString& symbol, bool buy) -> std::optional<double> {
        double p = 0;
        if (buy ? m_quotes.AskPrice(symbol, p) : m_quotes.BidPrice(symbol, p)) return p;
        return std::nullopt;
    };
    const int count = int(m_orderRows.size());
    // Both limits are checked because the two lists are matched by position alone.
    for (int i = 0; i < count && i < m_baskets->GetItemCount(); ++i) {
        const int item = count - 1 - i; // the row made last is on top
        const BasketOrders::CRefresh r = m_orderBook.Refresh(m_orderRows[size_t(i)], price, m_index);
        m_baskets->SetItemText(item, 10, r.pctFilled);
        m_baskets->SetItemText(item, 11, r.index);
        // An empty side leaves the cell with the text it had.
        if (!r.side.isEmpty()) m_baskets->SetItemText(item, 12, r.side);
    }
}

// ---- accounts, basket list, basket buttons

void CBasketWindow::ReadAccounts()
{
    if (!m_db) return;
    CAddonError error;
    const CAccountList list = m_db->LoadAccounts(&error);
    m_account->ResetContent();
    m_account->SetWindowText(QString());
    for (const QString& account : list.accounts)
        m_account->AddString(account.trimmed());
    // The default is set after the list is filled, because ResetContent and the line after it
    // clear what the box showed.
    if (!list.defaultAccount.isEmpty()) m_account->SetWindowText(list.defaultAccount.trimmed());
    if (error) ShowMessageBox(this, error.Text(), QStringLiteral("Error loading file."), MB_OK);
}

// Return calls this with upper set, leaving the box calls it without. An empty box on Return does
// nothing, while an empty box on leaving reads the accounts again and so brings the stored default
// back. Otherwise the reload adds a newly typed account to the choices when the database lists it.
void CBasketWindow::StoreDefaultAccount(bool upper)
{
    if (!m_db) return;
    const QString text = m_account->GetWindowText();
    if (!text.isEmpty()) m_db->SetDefaultAccount(upper ? text.toUpper() : text);
    if (upper && text.isEmpty()) return;
    ReadAccounts();
}

void CBasketWindow::LoadBasketList()
{
    m_basketList->ResetContent();
    if (!m_db) return;
    std::vector<CBasketRow> baskets = m_db->Baskets();
    // Names are compared trimmed and without regard to case, the form in which they are listed.
    // The stable sort keeps the database order for names that compare equal.
    std::stable_sort(baskets.begin(), baskets.end(), [](const CBasketRow& a, const CBasketRow& b) {
        return a.basketName.trimmed().compare(b.basketName.trimmed(), Qt::CaseInsensitive) < 0;
    });
    for (const CBasketRow& b : baskets)
        m_basketList->AddString(b.basketName.trimmed());
    if (!baskets.empty()) FillIndexSharesMap();
}

void CBasketWindow::FillIndexSharesMap()
{
    // Cleared first, so shares of deleted stocks or baskets do not stay in the map.
    m_index.ClearShares();
    if (!m_db) return;
    // One query for every basket's stocks: a start with a thousand baskets reads them at once.
    for (const CBasketDb::CIndexShares& r : m_db->AllIndexShares())
        m_index.AddShares(r.basketName, r.symbol, r.shares.isNull() ? 0 : r.shares.toInt());
}

void CBasketWindow::LoadButtonValues()
{
    // The buttons are emptied before the database is read, so one that no longer has a basket goes
    // blank. The number 0 marks a button without a basket, and OnLoadButton ignores a click on it.
    for (int k = 0; k < 4; ++k) {
        m_load[size_t(k)]->SetWindowText(QString());
        m_buttonBasket[size_t(k)] = 0;
        m_buttonName[size_t(k)].clear();
    }
    if (!m_db) return;
    CAddonError error;
    int k = 0;
    for (const CBasketRow& b : m_db->Baskets(&error)) {
        // The first four baskets marked for a button get one, in the order the database returns
        // them. The loop runs on after the fourth but skips the rest.
        if (b.onButton != 1 || k == 4) continue;
        m_load[size_t(k)]->SetWindowText(b.buttonName.trimmed());
        m_buttonBasket[size_t(k)] = b.basketNum;
        m_buttonName[size_t(k)] = b.basketName.trimmed();
        ++k;
    }
    if (error) ShowMessageBox(this, error.Text(), QStringLiteral("File Error"), MB_OK);
}

void CBasketWindow::OnLoadButton(int k)
{
    if (k < 0 || k > 3 || m_buttonBasket[size_t(k)] == 0) return;
    // The name is set before the stocks are read, since ReadStocksFromFile writes it to the label
    // and RefreshStockList later finds the basket by it.
    m_curBasketName = m_buttonName[size_t(k)];
    ReadStocksFromFile(m_buttonBasket[size_t(k)]);
}

void CBasketWindow::OnBasketListClick()
{
    const int sel = m_basketList->GetCurSel();
    if (sel < 0 || !m_db) return;
    m_curBasketName = m_basketList->GetText(sel);
    m_labelName->SetWindowText(m_curBasketName);
    CAddonError error;
    const qint32 num = m_db->BasketNumber(m_curBasketName, &error);
    if (num < 0) {
        ShowMessageBox(this,
                       QStringLiteral("There was an error getting the ID number of the basket.\r\n") + error.Text(),
                       QStringLiteral("Error!"), MB_OK);
        return;
    }
    ReadStocksFromFile(num);
}

void CBasketWindow::ReadStocksFromFile(qint32 basketNum)
{
    // The number is set even when the basket turns out to have no stocks, so rows added next are
    // stored in this basket.
    m_curBasketNum = basketNum;
    ClearList();
    CAddonError error;
    const std::vector<CBasketStock> stocks = m_db ? m_db->BasketStocks(basketNum, &error) : std::vector<CBasketStock>{};
    // A basket imported with prices in this run shows them in "Price" and sends at them.
    const QList<QPair<QString, QString>> prices =
        m_db ? m_db->ImportPrices(basketNum) : QList<QPair<QString, QString>>{};
    m_bulk = true;
    for (const CBasketStock& stock : stocks) {
        const QString symbol = stock.symbol.trimmed();
        const int row = m_stocks->InsertItem(m_stocks->GetItemCount(), symbol);
        m_stocks->SetItemText(row, BsktQty, AddonNumbers::GeneralText(stock.quantity));
        m_stocks->SetItemText(row, Dest, stock.destination.trimmed().toUpper());
        m_stocks->SetCheck(row, true);
        // The record id ties the row to its database record; RemoveSelected, OnSymbolEdited and
        // ApplyEdit use it to change just that record. The reference is used before the next row
        // is added.
        BasketQuotes::CQuote& quote = m_quotes.Add(symbol, row);
        quote.recId = stock.recordNum;
        // Prices are matched by symbol without regard to case. Two rows with the same symbol get
        // the same price, and if a symbol has several prices the last one counts.
        for (const auto& [priced, price] : prices)
            if (priced.compare(symbol, Qt::CaseInsensitive) == 0) {
                quote.importPrice = AddonNumbers::LeadingNumber(price, AddonNumbers::Blanks::Anywhere);
                quote.Flag(BasketQuotes::Price);
            }
        if (m_link) m_link->RegisterQuote(symbol, QStringLiteral("*"));
    }
    m_bulk = false;
    if (error) {
        ShowMessageBox(this, error.Text(), QStringLiteral("Error loading basket."), MB_OK);
        return;
    }
    // Imported prices switch the window to the plain "BUY", "SELL" and "SHORT" buttons; a basket
    // without them gets the normal ones back.
    EnableButtons(!prices.isEmpty());
    m_labelName->SetWindowText(m_curBasketName);
    // The quantities are computed after m_bulk is off and the rows are complete, in one pass for
    // the whole basket.
    CalcBasket();
    SetMod();
    SetTif();
}

// ---- modifying and cancelling

void CBasketWindow::BasketPopup(QPoint at)
{
    CMenu menu;
    menu.CreatePopupMenu();
    const UINT state = MF_STRING | (m_baskets->GetItemCount() > 0 ? MF_ENABLED : MF_GRAYED);
    menu.AppendMenu(state, ModifySelected, QStringLiteral("Modify Selected Basket..."));
    menu.AppendMenu(state, CancelSelected, QStringLiteral("Cancel Selected Basket"));
    menu.AppendMenu(state, CancelAll, QStringLiteral("Cancel All Open Baskets "));
    const UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, at.x(), at.y(), this);
    if (chosen) SendMessage(WM_COMMAND, chosen, 0);
}

const BasketOrders::COrderRow* CBasketWindow::SelectedOrderRow() const
{
    // With three rows the top item 0 is entry 2 of m_orderRows. With no selection item is -1 and
    // the index would be 3, one past the end, so both are tested before the entry is taken.
    const int item = m_baskets->GetNextItem(-1, LVNI_SELECTED);
    const int index = int(m_orderRows.size()) - 1 - item; // the row made last is on top
    if (item < 0 || index < 0 || index >= int(m_orderRows.size())) return nullptr;
    return &m_orderRows[size_t(index)];
}

bool CBasketWindow::Confirm(bool ask, const QString& text, const QString& caption)
{
    // When the setting asks for no confirmation the answer counts as yes. "No" is the default
    // button, so pressing Return by habit does not go ahead.
    return !ask || ShowMessageBox(this, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool CBasketWindow::WarnNoOpenOrders(bool none, const QString& text)
{
    // Returns the condition it was given, so a caller can warn and leave in one step.
    if (none) ShowMessageBox(this, text, QStringLiteral("No Open Orders"), MB_OK | MB_ICONWARNING);
    return none;
}

void CBasketWindow::ModifySelectedBasket()
{
    if (m_baskets->GetItemCount() == 0) return;
    CModifyDialog dialog(this);
    if (dialog.DoModal() == IDOK) OnModifyBasketSend(dialog.Modifier(), dialog.Word());
}

void CBasketWindow::OnModifyBasketSend(double modifier, const QString& word)
{
    const BasketOrders::COrderRow* row = SelectedOrderRow();
    std::vector<size_t> open;
    qint32 highest = 0;
    if (row) {
        for (size_t i : row->orders) {
            const BasketOrders::COrderUpdate& o = m_orderBook.Orders()[i];
            if (o.lvsQuantity > 0) open.push_back(i);
            // The trade number is what follows the last dash of the client order id: an id ending
            // in "-12" gives 12. Finished orders count too, so the numbers of the replacements do
            // not repeat those of orders already filled or cancelled.
            highest = qMax(highest, qint32(AddonNumbers::LeadingNumber(o.clOrderId.section(u'-', -1), AddonNumbers::Blanks::Anywhere)));
        }
    }
    // Without a selected row the list of open orders is empty as well, so this return also keeps a
    // null row from being used below.
    if (WarnNoOpenOrders(open.empty(), QStringLiteral("There are no orders that can be modified in that basket.")))
        return;
    if (!Confirm(m_confirmChange, QStringLiteral("Do you want to modify all orders for basket #%1").arg(row->basketNum),
                 QStringLiteral("Modify Selected Orders")))
        return;
    const QDate today = QDate::currentDate();
    // With 12 as the highest number in the basket, the first replacement gets 13 and the next one
    // 14.
    int trade = highest + 1;
    for (size_t i : open) {
        const BasketOrders::COrderUpdate& o = m_orderBook.Orders()[i];
        // An old order already waiting for its replacement is not cancelled twice.
        if (std::any_of(m_pending.begin(), m_pending.end(),
                        [&](const CReplacement& p) { return p.recordId == o.orderRecordId; }))
            continue;
        // Quantity and limit price are left open here. How much of the old order was filled, and
        // what the market price is, is known once the cancel has taken effect, so SendReplacements
        // fills them in.
        CReplacement r;
        r.recordId = o.orderRecordId;
        r.word = word;
        r.modifier = modifier;
        r.order.account = o.account;
        r.order.symbol = o.symbol;
        r.order.side = o.side;
        r.order.destination = o.destination;
        r.order.tif = word == QStringLiteral("Market") ? QStringLiteral("D") : o.tif;
        r.order.priceType = word == QStringLiteral("Market") ? 1 : 5;
        r.order.tag = BasketSend::BasketTag(row->basketName, row->basketNum);
        r.order.clientOrderId = BasketSend::ClientOrderId(o.account, today, row->basketNum, trade);
        trade = trade >= 9999 ? 1 : trade + 1;
        QString failure;
        // A replacement is queued just when the cancel request was accepted. Otherwise the old
        // order would still be working and a replacement would double it.
        if (m_link && m_link->CancelOrder(o.account, o.orderRecordId, &failure)) m_pending.push_back(r);
    }
}

void CBasketWindow::SendReplacements()
{
    // Refusals are gathered and shown after the loop. A box runs a modal loop in which the timers
    // go on, and a tick would come back into this method and change m_pending while the loop still
    // walks through it.
    std::vector<std::pair<QString, QString>> refused; // order line, text
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const auto& orders = m_orderBook.Orders();
        const auto old = std::find_if(orders.begin(), orders.end(), [&](const BasketOrders::COrderUpdate& o) {
            return o.orderRecordId == it->recordId;
        });
        // An order missing from the book is treated like one that still works: the replacement
        // waits for a later tick.
        if (old == orders.end() || old->lvsQuantity > 0) {
            ++it; // still working: orvix has not cancelled it (or refused to)
            continue;
        }
        BasketSend::Order order = it->order;
        // What was filled before the cancel is not ordered again: of 500 shares with 200 filled,
        // the replacement asks for 300.
        order.quantity = old->quantity - old->cumExecQuantity;
        const qint32 oldId = old->orderRecordId;
        order.line = order.symbol + u' ' + QString::number(order.quantity) + u' ' + order.destination;
        const QString word = it->word;
        const double modifier = it->modifier;
        // The needed values were copied above because erase invalidates the entry. Erasing before
        // the order is sent also means that a refused replacement is reported once and not tried
        // again on the next tick.
        it = m_pending.erase(it);
        if (order.quantity <= 0) continue; // filled before the cancel
        if (word != QStringLiteral("Market")) {
            double price = 0;
            // Words other than "Bid" and "Ask" use the last price, as "Market" was taken out
            // above. The modifier is added with its sign: a bid of 25.10 with -0.05 gives a limit
            // of 25.05.
            const bool known = word == QStringLiteral("Bid")   ? m_quotes.BidPrice(order.symbol, price)
                               : word == QStringLiteral("Ask") ? m_quotes.AskPrice(order.symbol, price)
                                                               : m_quotes.LastPrice(order.symbol, price);
            if (!known) {
                refused.emplace_back(order.line, QStringLiteral("No price is known for the symbol."));
                continue;
            }
            order.limitPrice = price + modifier;
        }
        // The old order is marked as replaced only after the new one was accepted.
        if (Submit(order, refused)) m_orderBook.MarkReplaced(oldId);
    }
    if (refused.empty()) return;
    ShowMessageBox(this, BasketSend::Summary({}, refused), QStringLiteral("Submit Order Error"),
                   MB_OK | MB_ICONWARNING);
}

void CBasketWindow::CancelSelectedBasket()
{
    if (m_baskets->GetItemCount() == 0) return;
    const BasketOrders::COrderRow* row = SelectedOrderRow();
    // Account and record id are copied before the question is asked, because order updates go on
    // arriving while the box is open.
    std::vector<std::pair<QString, qint32>> open;
    if (row)
        for (const BasketOrders::COrderUpdate& o : m_orderBook.Orders())
            if (o.basketName == row->basketName && o.seqNum == row->basketNum && o.lvsQuantity > 0)
                open.emplace_back(o.account, o.orderRecordId);
    if (WarnNoOpenOrders(open.empty(), QStringLiteral("That basket does not contain any open orders."))) return;
    if (!Confirm(m_confirmCancel, QStringLiteral("Do you want to cancel all orders for basket #%1").arg(row->basketNum),
                 QStringLiteral("Cancel Selected Orders")))
        return;
    // The orders stay open in the list until orvix reports them cancelled.
    for (const auto& [account, id] : open)
        if (m_link) m_link->CancelOrder(account, id, nullptr);
}

void CBasketWindow::CancelAllBaskets()
{
    if (m_baskets->GetItemCount() == 0) return;
    // Looks through the whole order book and not just the rows on screen, which can be limited by
    // the setting for showing all baskets.
    std::vector<std::pair<QString, qint32>> open;
    for (const BasketOrders::COrderUpdate& o : m_orderBook.Orders())
        if (o.lvsQuantity > 0) open.emplace_back(o.account, o.orderRecordId);
    if (WarnNoOpenOrders(open.empty(), QStringLiteral("There are no baskets with open orders."))) return;
    if (!Confirm(m_confirmCancel, QStringLiteral("Do you want to cancel all open basket orders?"),
                 QStringLiteral("Cancel All Basket Orders")))
        return;
    for (const auto& [account, id] : open)
        if (m_link) m_link->CancelOrder(account, id, nullptr);
}

// ---- saving

std::vector<std::pair<QString, std::pair<double, QString>>> CBasketWindow::RowsToSave() const
{
    // The total quantity is saved, so the multiplier and delta in force become part of the new
    // basket: a basket quantity of 100 shown as a total of 200 is stored as 200. Rows without a
    // tick are included, and a text that is no number counts as 0.
    std::vector<std::pair<QString, std::pair<double, QString>>> rows;
    for (int r = 0; r < m_stocks->GetItemCount(); ++r)
        rows.push_back({m_stocks->GetItemText(r, Symbol),
                        {AddonNumbers::StrictNumber(m_stocks->GetItemText(r, TotQty)).value_or(0),
                         m_stocks->GetItemText(r, Dest)}});
    return rows;
}

void CBasketWindow::SaveBasket(bool saveAs)
{
    // Plain Save does nothing for a basket that is already stored, since edits to it go to the
    // database at once. Save As works for both kinds and makes the new basket the current one.
    if ((!saveAs && m_curBasketNum != -1) || !m_db) return;
    std::vector<CSaveAsDialog::Stock> stocks;
    for (const auto& [symbol, rest] : RowsToSave())
        stocks.push_back({symbol, rest.first, rest.second});
    CSaveAsDialog dialog(this, *m_db, std::move(stocks));
    if (dialog.DoModal() == IDOK) SavedAs(dialog.BasketNum(), dialog.BasketName());
    m_labelName->SetWindowText(m_curBasketName);
    LoadBasketList();
}

void CBasketWindow::SavedAs(qint32 basketNum, const QString& name)
{
    m_curBasketNum = basketNum;
    m_curBasketName = name;
    m_labelName->SetWindowText(name);
}

void CBasketWindow::OnContextMenu(CWnd* pWnd, QPoint point)
{
    // The menu with the remove command belongs to the basket list; the other controls get the
    // default handling.
    if (pWnd != m_basketList.get()) {
        CView::OnContextMenu(pWnd, point);
        return;
    }
    // The entry under the mouse is not selected: the command acts on the one selected before.
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, RemoveBasket, QStringLiteral("Remove Selected Basket"));
    const UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, point.x(), point.y(), this);
    if (chosen) SendMessage(WM_COMMAND, chosen, 0);
}

void CBasketWindow::RefreshStockList()
{
    // An unsaved list exists nowhere but on screen, so its rows are kept and only the name and the
    // quote registrations are renewed. A stored basket is read again from the database.
    if (m_curBasketNum == -1) {
        m_curBasketName = QStringLiteral("Basket");
        m_labelName->SetWindowText(m_curBasketName);
        if (m_link)
            for (int r = 0; r < m_stocks->GetItemCount(); ++r)
                m_link->RegisterQuote(m_stocks->GetItemText(r, Symbol).trimmed(), QStringLiteral("*"));
        return;
    }
    if (!m_db) return;
    // The basket is looked up by name, so m_curBasketName must be right before this is called. If
    // the name is not found, the list on screen stays as it is.
    const qint32 num = m_db->BasketNumber(m_curBasketName);
    if (num < 0) return;
    ReadStocksFromFile(num);
    // The stocks may have changed, so the index shares are read again along with them.
    FillIndexSharesMap();
}

void CBasketWindow::RemoveSelectedBasket()
{
    const int sel = m_basketList->GetCurSel();
    if (!m_db || m_basketList->GetCount() == 0 || sel < 0) return;
    const QString name = m_basketList->GetText(sel);
    const qint32 num = m_db->BasketNumber(name);
    if (num >= 0) {
        // The stocks and the basket go in one transaction, stocks first. If the first delete fails
        // the second is not tried, so no basket is removed while its stocks stay behind.
        m_db->Transaction([&] {
            return m_db->Exec("DELETE FROM tblBasketDetails WHERE intBasketNum = ?", {num}) &&
                   m_db->Exec("DELETE FROM tblBaskets WHERE intBasketNum = ?", {num});
        });
    }
    m_basketList->DeleteString(sel);
    if (m_basketList->GetCount() > 0) {
        // The entry that moved into the gap is selected, or the new last one: after removing entry
        // 4 of 5, four are left and min(4, 3) selects entry 3. SetCurSel does not load the stocks
        // here, so the click handler is called for that.
        m_basketList->SetCurSel(qMin(sel, m_basketList->GetCount() - 1));
        OnBasketListClick();
    } else {
        NewBasket();
    }
    ClearList();
    LoadButtonValues();
    RefreshStockList();
}

// ---- adding a stock

void CBasketWindow::OpenAddStock()
{
    // The dialog hands its stocks back through the callback, so the list or the database changes
    // while the dialog is still open. Without a database it offers no destinations.
    CAddStockDialog dialog(this, m_db ? m_db->EnabledDestinationsAsStored() : QStringList(),
                           [this](const QString& symbol, const QString& quantity, const QString& destination) {
                               AddStock(symbol, quantity, destination);
                           });
    dialog.DoModal();
}

void CBasketWindow::AddStock(const QString& symbol, const QString& quantity, const QString& destination)
{
    // Without a stored basket the row goes straight into the list. Otherwise the stock is inserted
    // into the database and the list read back, which also gives the new row its record id.
    if (m_curBasketNum == -1 || !m_db) {
        const QString trimmed = symbol.trimmed();
        const int row = m_stocks->InsertItem(m_stocks->GetItemCount(), trimmed);
        m_stocks->SetItemText(row, BsktQty, quantity);
        // The new row starts with a modifier of 0 and "DAY", whatever the boxes at the top show;
        // the other rows keep their values.
        m_stocks->SetItemText(row, Mod, QStringLiteral("0"));
        m_stocks->SetItemText(row, Tif, QStringLiteral("DAY"));
        m_stocks->SetItemText(row, Dest, destination.toUpper());
        m_bulk = true;
        m_stocks->SetCheck(row, true);
        m_bulk = false;
        m_quotes.Add(trimmed, row);
        if (m_link) m_link->RegisterQuote(trimmed, QStringLiteral("*"));
        CalcBasket();
        return;
    }
    // The quantity the dialog took: the typed number as a whole one (halves to the even neighbour).
    qint32 whole = 0;
    const std::optional<double> typed = AddonNumbers::StrictNumber(quantity);
    if (!typed || !AddonNumbers::ToLong(*typed, &whole)) whole = 0;
    m_db->Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
               {m_curBasketNum, symbol, whole, destination});
    RefreshStockList();
}

void CBasketWindow::ClearTradingData()
{
    m_orderBook.Clear();
    UpdateBasketDisplay();
}

void CBasketWindow::MarkAllOrdersClosed()
{
    for (BasketOrders::COrderUpdate& o : m_orderBook.Orders())
        if (o.lvsQuantity > 0) o.lvsQuantity = 0;
    // The order book is changed directly here and not through OnOrderUpdate, so the mark for the
    // next one-second tick has to be set by hand. Filled quantities stay as they were.
    m_ordersChanged = true;
}

void CBasketWindow::EditSelectedStock()
{
    const int row = m_stocks->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // The dialog shows the quantity as a whole number and the modifier in its general form; a text
    // that is no number shows 0.
    qint32 quantity = 0;
    const std::optional<double> typed = AddonNumbers::StrictNumber(m_stocks->GetItemText(row, BsktQty));
    if (!typed || !AddonNumbers::ToLong(*typed, &quantity)) quantity = 0;
    const double modifier = AddonNumbers::StrictNumber(m_stocks->GetItemText(row, Mod)).value_or(0);
    CEditItemDialog dialog(this, m_db ? m_db->EnabledDestinations() : QStringList(),
                           {m_stocks->GetItemText(row, Symbol), QString::number(quantity),
                            m_stocks->GetItemText(row, Dest), AddonNumbers::GeneralText(modifier),
                            m_stocks->GetItemText(row, Tif)});
    if (dialog.DoModal() != IDOK) return;
    const CEditItemDialog::Item& r = dialog.Result();
    ApplyEdit(row, r.symbol, r.quantity, r.destination, r.modifier, r.tif);
}

void CBasketWindow::ApplyEdit(int row, const QString& symbol, const QString& quantity, const QString& destination,
                              const QString& modifier, const QString& tif)
{
    // A text that is no number, or one too large for a 32-bit integer, gives 0. The old and the
    // new quantity go through the same conversion, so "100" and "100.0" count as equal.
    const auto whole = [](const QString& text) {
        qint32 n = 0;
        const std::optional<double> v = AddonNumbers::StrictNumber(text);
        return v && AddonNumbers::ToLong(*v, &n) ? n : 0;
    };
    const QString origSymbol = m_stocks->GetItemText(row, Symbol);
    const QString origDest = m_stocks->GetItemText(row, Dest);
    const qint32 origQty = whole(m_stocks->GetItemText(row, BsktQty));
    const qint32 qty = whole(quantity);
    // A change of modifier or time in force alone skips this block: they are not part of the
    // stored basket and are set in the list at the end.
    if (destination != origDest || symbol != origSymbol || qty != origQty) {
        for (int cell : {Bid, Ask, Last, Volume, Change, PctChange, Open, High, Low, OpenChg, PctOpenChg, Close})
            m_stocks->SetItemText(row, cell, QStringLiteral("0"));
        // The record id is read while the quote store still knows the row under its old symbol;
        // the branch below removes that entry.
        const qint32 recId = m_quotes.RecId(origSymbol.trimmed(), row);
        if (m_curBasketNum == -1 || !m_db) {
            m_quotes.Remove(origSymbol.trimmed(), row);
            m_quotes.Add(symbol.trimmed(), row);
            m_stocks->SetItemText(row, Symbol, symbol);
            m_stocks->SetItemText(row, BsktQty, quantity);
            m_stocks->SetItemText(row, Dest, destination);
            if (m_link) m_link->RegisterQuote(symbol.trimmed(), QStringLiteral("*"));
            CalcBasket();
        } else {
            // The index shares belong to the symbol, so a new symbol sets them to 0 and an
            // unchanged one keeps them. The old symbol, quantity and destination in the condition
            // let the update match only a record that still holds what the list showed.
            m_db->Exec("UPDATE tblBasketDetails SET strSym = ?, intQty = ?, strDest = ?, "
                       "nIndexShares = CASE WHEN ? THEN 0 ELSE nIndexShares END "
                       "WHERE intBasketNum = ? AND intRecordNum = ? AND strSym = ? AND intQty = ? AND strDest = ?",
                       {symbol, qty, destination, symbol != origSymbol ? 1 : 0, m_curBasketNum, recId, origSymbol,
                        origQty, origDest});
            RefreshStockList();
            // The reload built the rows anew and lost the selection, so it is set again on the
            // same row number.
            if (row < m_stocks->GetItemCount()) m_stocks->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    // The reload may have returned fewer rows. Modifier and time in force come last because the
    // reload runs SetMod and SetTif, which fill both columns from the boxes.
    if (row >= m_stocks->GetItemCount()) return;
    m_stocks->SetItemText(row, Mod, modifier);
    m_stocks->SetItemText(row, Tif, tif);
}

void CBasketWindow::UpdateColumnDisplayStrings()
{
    // The flags are taken from the widths on screen, so columns the user dragged shut or open are
    // covered. SaveLayout writes these strings when the window closes.
    m_itemsColsFlags = ColumnLayout::FlagsFromWidths(Widths(*m_stocks));
    m_infoColsFlags = ColumnLayout::FlagsFromWidths(Widths(*m_baskets));
}

void CBasketWindow::ApplyGeneralSettings()
{
    // False makes the column flags take effect on the widths. The settings come first because the
    // steps after it depend on them: the quantities on the share rounding, the order list on
    // whether all baskets are shown.
    LoadSettings(false);
    RefreshStockList();
    CalcBasket();
    UpdateBasketDisplay();
}
