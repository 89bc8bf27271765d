/*
 * Builds a sheet window from a template made in memory, adds a row of tabs when the window starts,
 * and shows one page window at a time below it. m_active names the chosen page; tab clicks and
 * keys change it through SetActivePage, which hides the old page, shows the new one and brings the
 * tab row back in line. A page's window is made on first showing and after that only hidden until
 * the page is removed or the sheet is destroyed. Edits on a page reach PageChanged, which sets
 * Apply from the marks of the pages and the handler.
 */
#include "platformgui/PropertySheet.h"

#include <QTabBar>
#include <QWidget>

#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/DialogTemplate.h"
#include "platformgui/Edit.h"
#include "platformgui/PropertyPage.h"
#include "platformgui/WndHost.h"

namespace {
// Dialog units of the sheet's layout: the margin round the tabs and the buttons, the buttons'
// size and the gap between them; pixels: the tab control's border round a page.
constexpr int MarginDu = 7;
constexpr int ButtonCxDu = 50;
constexpr int ButtonCyDu = 14;
constexpr int ButtonGapDu = 4;
constexpr int TabBorderPx = 2;

QString TextOr(UINT id, const char* english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// The row of tabs: one tab per page, the chosen one the active page.
class CSheetTab : public CWnd {
public:
    QTabBar* Bar() const { return qobject_cast<QTabBar*>(m_pWidget); }

protected:
    QWidget* CreateWidget(QWidget* parent) override
    {
        auto* bar = new CWndHost<QTabBar>(this, parent);
        bar->setDrawBase(true);
        bar->setExpanding(false);
        // Without a focus policy a click on a tab does not take the keyboard focus from a field.
        bar->setFocusPolicy(Qt::NoFocus);
        return bar;
    }
};
} // namespace

// selectPage is taken unchecked because no page has been added yet; OnInitDialog falls back to
// page 0 when it names none.
CPropertySheet::CPropertySheet(const QString& caption, CWnd* pParent, int selectPage)
    : CDialog(0, pParent), m_active(selectPage)
{
    BuildTemplate(caption);
    MapCommand(ID_APPLY_NOW, [this] { ApplyNow(); });
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::BuildTemplate(const QString& caption)
{
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    // A provisional size: LayOut sets the real one, and places the buttons, once fonts and pages
    // can be measured.
    t.cx = 10;
    t.cy = 10;
    t.pointSize = 8;
    t.faceName = QStringLiteral("MS Shell Dlg");
    t.caption = caption;
    auto button = [&](int id, const QString& text, quint32 style) {
        CDialogItemTemplate item;
        item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
        item.id = id;
        item.cx = ButtonCxDu;
        item.cy = ButtonCyDu;
        item.className = QStringLiteral("Button");
        item.text = text;
        t.items.append(item);
    };
    button(IDOK, TextOr(IDS_SHEET_OK, "OK"), BS_DEFPUSHBUTTON);
    button(IDCANCEL, TextOr(IDS_SHEET_CANCEL, "Cancel"), BS_PUSHBUTTON);
    button(ID_APPLY_NOW, TextOr(IDS_SHEET_APPLY, "&Apply"), BS_PUSHBUTTON | WS_DISABLED);
    SetTemplate(t);
}

void CPropertySheet::SetTitle(const QString& caption)
{
    // The template carries the caption into a window made later; a window already open needs its
    // text set as well.
    CDialogTemplate t = GetTemplate();
    t.caption = caption;
    SetTemplate(t);
    if (IsCreated()) SetWindowText(caption);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page) return i;
    return -1;
}

QString CPropertySheet::GetPageTitle(int index) const
{
    CPropertyPage* page = GetPage(index);
    if (!page) return {};
    // A page given only a resource id may still hold an empty template, so the template is loaded
    // into a local copy just for its caption.
    CDialogTemplate t = page->GetTemplate();
    if (t.caption.isEmpty() && t.items.isEmpty()) LoadResDialog(page->GetTemplateId(), t);
    return t.caption;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Null and repeated pages are ignored. Before the window exists only the list grows, and
    // OnInitDialog makes the tabs; in an open sheet the first page is shown at once, while later
    // ones just gain a tab.
    if (!page || GetPageIndex(page) >= 0) return;
    m_pages.append(page);
    if (!IsCreated()) return;
    SyncTabs();
    if (m_pages.size() == 1) {
        m_active = 0;
        ShowActivePage();
    }
}

void CPropertySheet::RemovePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page) return;
    const bool wasActive = index == m_active;
    if (page->IsCreated()) page->DestroyWindow();
    m_pages.removeAt(index);
    // Keeps m_active on the same page when an earlier one goes. With three pages and page 2
    // active, removing page 0 makes it 1, and removing page 2 itself also makes it 1; when no page
    // is left it is 0.
    if (index < m_active || m_active >= m_pages.size()) m_active = qMax(0, m_active - 1);
    if (!IsCreated()) return;
    SyncTabs();
    if (wasActive && !m_pages.isEmpty()) ShowActivePage();
}

bool CPropertySheet::IsPageShown() const
{
    CPropertyPage* page = GetActivePage();
    // isHidden looks at the page's own flag, so a page counts as shown even while the sheet round
    // it is not visible yet.
    return page && page->IsCreated() && !page->GetWidget()->isHidden();
}

bool CPropertySheet::HideActivePage()
{
    CPropertyPage* page = GetActivePage();
    if (!IsPageShown()) return true;
    if (!page->OnKillActive()) return false;
    // Watching stops only once the page has agreed to leave; after a refusal it stays shown and
    // its edits still count.
    page->WatchChanges(false);
    page->ShowWindow(SW_HIDE);
    return true;
}

bool CPropertySheet::ShowActivePage()
{
    CPropertyPage* page = GetActivePage();
    if (!page || !IsCreated()) return false;
    // Making the window and OnSetActive may both set field values, and their notices would
    // otherwise mark the page as edited.
    page->WatchChanges(false);
    if (!page->IsCreated()) {
        if (!page->Create(page->GetTemplateId(), this)) return false;
    }
    page->MoveWindow(m_rectPage);
    page->OnSetActive();
    page->ShowWindow(SW_SHOW);
    page->GetWidget()->raise();
    // The page has filled its fields: from now on a change is the trader's.
    page->WatchChanges(true);
    return true;
}

void CPropertySheet::SetApplyHandler(std::function<bool()> apply)
{
    m_onApply = std::move(apply);
    // The handler is half of the condition for Apply: setting one lights the button if a page is
    // already changed, and an empty one greys it.
    PageChanged();
}

bool CPropertySheet::IsApplyEnabled() const
{
    const CWnd* apply = GetDlgItem(ID_APPLY_NOW);
    return apply && apply->IsWindowEnabled();
}

void CPropertySheet::PageChanged()
{
    // All pages are counted again, since one page losing its mark says nothing about the others.
    bool changed = false;
    for (CPropertyPage* page : m_pages)
        changed = changed || page->IsModified();
    if (CWnd* apply = IsCreated() ? GetDlgItem(ID_APPLY_NOW) : nullptr) apply->EnableWindow(changed && m_onApply);
}

bool CPropertySheet::ApplyNow()
{
    if (!IsApplyEnabled() || !m_onApply) return false;
    CPropertyPage* page = GetActivePage();
    // The shown page reads and checks its fields as when it is left; it stays shown.
    if (IsPageShown() && !page->OnKillActive()) return false;
    // When the handler returns false every mark stays, so Apply remains lit and can be pressed
    // again.
    if (!m_onApply()) return false;
    for (CPropertyPage* p : m_pages)
        p->SetModified(false);
    return true;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index)) return false;
    // Before the window exists the index is only noted; OnInitDialog shows that page.
    if (!IsCreated()) {
        m_active = index;
        return true;
    }
    if (index == m_active && IsPageShown()) return true;
    if (!HideActivePage()) {
        // A click has already moved the tab row to the new tab, so it is put back on the page that
        // stays.
        SyncTabs();
        return false;
    }
    const int previous = m_active;
    m_active = index;
    if (!ShowActivePage()) {
        // A page whose window cannot be made: the one left comes back.
        m_active = previous;
        ShowActivePage();
        SyncTabs();
        return false;
    }
    SyncTabs();
    return true;
}

void CPropertySheet::SyncTabs()
{
    auto* tab = dynamic_cast<CSheetTab*>(m_pTab);
    QTabBar* bar = tab ? tab->Bar() : nullptr;
    if (!bar) return;
    // Adding, removing and choosing tabs can emit currentChanged, whose handler would call
    // SetActivePage in the middle of the update; the count holds it back.
    ++m_syncingTabs;
    // Tabs are matched to pages by position: when three pages become two, the last tab goes and
    // the other two get their titles again.
    while (bar->count() > m_pages.size())
        bar->removeTab(bar->count() - 1);
    for (int i = 0; i < m_pages.size(); ++i) {
        if (i < bar->count())
            bar->setTabText(i, GetPageTitle(i));
        else
            bar->addTab(GetPageTitle(i));
    }
    bar->setCurrentIndex(m_active);
    --m_syncingTabs;
}

int CPropertySheet::MeasureTabRowHeight() const
{
    // A row with one empty tab, as the tab control measures it.
    QTabBar probe;
    probe.setFont(GetFont());
    probe.addTab(QString());
    return probe.sizeHint().height();
}

QSize CPropertySheet::LargestPageSize() const
{
    QSize size(0, 0);
    for (CPropertyPage* page : m_pages) {
        CDialogTemplate t = page->GetTemplate();
        if (t.caption.isEmpty() && t.items.isEmpty() && !LoadResDialog(page->GetTemplateId(), t)) continue;
        // Each page is mapped to pixels by its own template, so pages with different fonts can be
        // compared. Width and height grow separately: 200 by 100 and 150 by 180 give 200 by 180.
        const QSize s = DialogUnits(t).MapSize(t.cx, t.cy);
        size = size.expandedTo(s);
    }
    return size;
}

bool CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* tab = new CSheetTab;
    tab->SetAutoDelete(true);
    if (tab->Create(QString(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, QRect(), this, 0x3020)) m_pTab = tab;
    if (m_pTab) {
        // The handler keeps the window handle, not a pointer to the sheet, and looks the sheet up
        // at each signal; if the lookup yields no sheet, it does nothing.
        const HWND self = GetSafeHwnd();
        QObject::connect(tab->Bar(), &QTabBar::currentChanged, tab->Bar(), [self](int index) {
            auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(self));
            if (sheet && !sheet->m_syncingTabs) sheet->SetActivePage(index);
        });
    }
    // Must run before ShowActivePage, which moves the page into the rectangle computed here.
    LayOut();
    if (!GetPage(m_active)) m_active = 0;
    SyncTabs();
    ShowActivePage();
    return true;
}

void CPropertySheet::LayOut()
{
    const int margin = MapDialogRect(QRect(0, 0, MarginDu, MarginDu)).width();
    const QSize button = MapDialogRect(QRect(0, 0, ButtonCxDu, ButtonCyDu)).size();
    const int gap = MapDialogRect(QRect(0, 0, ButtonGapDu, 0)).width();
    const int tabRow = MeasureTabRowHeight();
    const QSize page = LargestPageSize();
    // With a margin of 11, a tab row of 24 and a largest page of 300 by 200, the tab rectangle is
    // 304 by 228 at (11, 11) and the page rectangle starts at (13, 37).
    m_rectTab = QRect(margin, margin, page.width() + 2 * TabBorderPx, tabRow + page.height() + 2 * TabBorderPx);
    m_rectPage =
        QRect(m_rectTab.left() + TabBorderPx, m_rectTab.top() + tabRow + TabBorderPx, page.width(), page.height());
    // The tab window covers the row alone; the rest of m_rectTab is room for the page and its
    // border.
    if (m_pTab) m_pTab->MoveWindow(QRect(m_rectTab.topLeft(), QSize(m_rectTab.width(), tabRow)));
    // The buttons at the bottom right, under the tabs.
    const int y = m_rectTab.bottom() + 1 + margin;
    int x = m_rectTab.right() + 1;
    // Placed from the right edge leftwards, so they read OK, Cancel, Apply on screen; a button
    // that is absent leaves no hole.
    for (int id : {int(ID_APPLY_NOW), int(IDCANCEL), int(IDOK)}) {
        if (CWnd* b = GetDlgItem(id)) {
            x -= button.width();
            b->MoveWindow(QRect(QPoint(x, y), button));
            x -= gap;
        }
    }
    const QSize client(m_rectTab.right() + 1 + margin, y + button.height() + margin);
    m_pWidget->setFixedSize(client);
    CenterWindow();
}

void CPropertySheet::MoveChildren(int dx, int dy)
{
    for (CWnd* c : GetChildren()) {
        if (QWidget* w = c->GetWidget()) w->move(w->pos() + QPoint(dx, dy));
    }
    // The rectangles move with the windows, so a page shown later lands where the moved ones are.
    m_rectPage.translate(dx, dy);
    m_rectTab.translate(dx, dy);
}

void CPropertySheet::OnOK()
{
    // This also ends the watching, so nothing marks the page while the sheet closes.
    if (!HideActivePage()) return;
    // The page stays in view until the sheet goes.
    if (CPropertyPage* page = GetActivePage(); page && page->IsCreated()) page->ShowWindow(SW_SHOW);
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnDestroy()
{
    // The pages' windows go with the sheet; the page objects stay with their owner.
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated()) page->DestroyWindow();
    // Once this is null, SyncTabs finds no bar and returns.
    m_pTab = nullptr;
    CDialog::OnDestroy();
}

void CPropertySheet::OnNextPageKey(bool previous)
{
    const int n = GetPageCount();
    if (n == 0) return;
    // Adding n - 1 steps back without going below zero: with three pages, back from page 0 gives
    // (0 + 2) % 3 = 2, and forward from page 2 gives 0.
    SetActivePage((m_active + (previous ? n - 1 : 1)) % n);
}

QList<CWnd*> CPropertySheet::TabOrder() const
{
    QList<CWnd*> order;
    auto add = [&order](CWnd* w) {
        // A stop must have the tab style and a widget that is neither hidden nor disabled, so a
        // greyed Apply is passed over.
        if (w && (w->GetStyle() & WS_TABSTOP) && w->GetWidget() && !w->GetWidget()->isHidden() && w->IsWindowEnabled())
            order.append(w);
    };
    if (IsPageShown()) {
        for (CWnd* c : GetActivePage()->GetChildren())
            add(c);
    }
    // Page windows are children of the sheet too; they are left out because the shown page's
    // controls are already in the list.
    for (CWnd* c : GetChildren())
        if (!dynamic_cast<CPropertyPage*>(c)) add(c);
    return order;
}

bool CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && !Keys::IsKeyDown(VK_MENU)) {
        const int key = int(pMsg->wParam);
        if (key == VK_TAB && Keys::IsKeyDown(VK_CONTROL)) {
            OnNextPageKey(Keys::IsKeyDown(VK_SHIFT));
            return true;
        }
        if (key == VK_TAB) {
            const QList<CWnd*> order = TabOrder();
            if (order.isEmpty()) return true;
            CWnd* focus = GetFocus();
            qsizetype at = -1;
            // The focus may sit inside a listed control, as in a combo box's edit, so the search
            // climbs through the parents until one is in the list, stopping at the sheet or a
            // top-level window.
            for (CWnd* w = focus; w && at < 0 && w != this; w = w->IsTopLevel() ? nullptr : w->GetParent())
                at = order.indexOf(w);
            const bool back = Keys::IsKeyDown(VK_SHIFT);
            const qsizetype n = order.size();
            // With four stops, Tab from 3 goes to 0 and Shift+Tab from 0 goes to 3. When the focus
            // is on none of them, Tab takes the first and Shift+Tab the last.
            const qsizetype next = at < 0 ? (back ? n - 1 : 0) : (at + (back ? n - 1 : 1)) % n;
            order[next]->GetWidget()->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
        if (key == VK_RETURN) {
            // A focused push button on a page is pressed; the sheet's own keys do the rest.
            CWnd* focus = GetFocus();
            auto* button = dynamic_cast<CButton*>(focus);
            if (button && button->IsPushButton() && button->GetParent() != this) {
                button->Click();
                return true;
            }
            auto* edit = dynamic_cast<CEdit*>(focus);
            // Both styles are needed: such an edit keeps Enter for a new line, so the key must not
            // go on to the dialog's own handling.
            if (edit && (edit->GetStyle() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
                return false;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}
