/*
 * Lays a property sheet out with a tree in place of its tabs. OnInitDialog hides the tab control,
 * puts a frame where it was, widens the window and fills the tree from the page titles, in which
 * "::" separates the levels. An item's data holds its page index, or NoPage if it only groups
 * others. A selection in the tree switches the page through OnPageTreeSelChanging, and a switch
 * made in code selects the item through SelectCurrentPageItem; m_bPageTreeSelChangedActive keeps
 * one from setting off the other. The frame draws the caption and, where no page covers it, a
 * message.
 */
#include "controls/TreePropSheet.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <new>

#include "controls/JuxTreeCtrl.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResFormat.h"
#include "platformgui/PropertyPage.h"

namespace {
constexpr int MaxTitleLength = 260;
constexpr int NoPage = -1;

// DT_LEFT and DT_TOP are 0 and cannot be tested, so they are what remains when no other flag is
// set; with both DT_CENTER and DT_RIGHT the centre wins.
Qt::Alignment AlignmentOf(UINT format)
{
    Qt::Alignment a = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}
} // namespace

// ---- CPropPageFrame ------------------------------------------------------------------------------

void CPropPageFrame::SafeInvalidate()
{
    // The setters may run before the frame has a window; the value is then kept for the first
    // paint.
    if (CWnd* wnd = GetFrameWnd(); wnd && wnd->IsCreated()) wnd->Invalidate();
}

void CPropPageFrame::EnableCaption(bool enable)
{
    m_bShowCaption = enable;
    SafeInvalidate();
}

void CPropPageFrame::SetCaptionHeight(int height)
{
    m_nCaptionHeight = height;
    SafeInvalidate();
}

void CPropPageFrame::SetCaptionText(const QString& text, const QPixmap& icon)
{
    m_strCaption = text;
    m_icon = icon;
    SafeInvalidate();
}

void CPropPageFrame::SetMessageText(const QString& text)
{
    m_strMsg = text;
    SafeInvalidate();
}

void CPropPageFrame::SetMessageFormat(UINT format)
{
    m_dwMsgFormat = format;
    SafeInvalidate();
}

void CPropPageFrame::Paint(QPainter& dc)
{
    if (m_bShowCaption) DrawCaptionBar(dc, GetCaptionRect(), m_strCaption, m_icon);
    DrawMessage(dc, GetMessageRect(), m_strMsg, m_dwMsgFormat);
}

QRect CPropPageFrame::GetMessageRect()
{
    CWnd* wnd = GetFrameWnd();
    return wnd ? wnd->GetClientRect() : QRect();
}

QRect CPropPageFrame::GetCaptionRect()
{
    return {};
}

void CPropPageFrame::DrawMessage(QPainter& dc, QRect rect, const QString& text, UINT format)
{
    dc.save();
    dc.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    dc.setPen(QApplication::palette().color(QPalette::WindowText));
    int flags = int(AlignmentOf(format));
    if (!(format & DT_SINGLELINE) && (format & DT_WORDBREAK)) flags |= Qt::TextWordWrap;
    dc.drawText(rect, flags, text);
    dc.restore();
}

void CPropPageFrame::DrawCaptionBar(QPainter&, QRect, const QString&, const QPixmap&) {}

// ---- CPropPageFrameDefault -----------------------------------------------------------------------

bool CPropPageFrameDefault::CreateFrame(quint32 style, const QRect& rect, CWnd* pParent, int nID)
{
    if (!CreateEx(0, QStringLiteral("Page Frame"), style, rect, pParent, nID)) return false;
    // The dialog's face colour as background.
    m_pWidget->setAutoFillBackground(true);
    m_pWidget->setBackgroundRole(QPalette::Window);
    return true;
}

void CPropPageFrameDefault::SetCaptionText(const QString& text, const QPixmap& icon)
{
    CPropPageFrame::SetCaptionText(text, icon);
}

QRect CPropPageFrameDefault::GetCaptionRect()
{
    if (!m_bShowCaption) return {};
    QRect r = GetClientRect();
    r.setHeight(m_nCaptionHeight);
    return r;
}

QRect CPropPageFrameDefault::GetMessageRect()
{
    QRect r = GetClientRect();
    // One row stays free between the two: a caption of 20 fills rows 0 to 19 and the message
    // starts at 21.
    if (m_bShowCaption) r.setTop(m_nCaptionHeight + 1);
    return r;
}

void CPropPageFrameDefault::DrawCaptionBar(QPainter& dc, QRect rect, const QString& text, const QPixmap& icon)
{
    dc.save();
    dc.fillRect(rect, QColor(0x80, 0x80, 0x80));
    int x = rect.left();
    if (!icon.isNull()) {
        x = rect.left() + 3;
        // Centres the icon: 16 pixels high in a bar of 20 from row 0 gives y = 2. With a width of
        // 16 from x = 3 the text then starts at 3 + 16 + 3 + 2 = 24.
        const int y = rect.top() + (rect.height() - icon.height()) / 2;
        dc.drawPixmap(x, y, icon);
        x += icon.width() + 3;
    }
    x += 2;
    const QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    dc.setFont(font);
    dc.setPen(QApplication::palette().color(QPalette::HighlightedText));
    const QRect textRect(x, rect.top(), qMax(0, rect.right() - x), rect.height());
    const QString shown = dc.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    dc.drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    dc.restore();
}

bool CPropPageFrameDefault::OnPaintEvent(QPaintEvent*)
{
    QPainter dc(m_pWidget);
    Paint(dc);
    return true;
}

// ---- CTreePropSheet --------------------------------------------------------------------------------

CTreePropSheet::CTreePropSheet(const QString& caption, CWnd* pParent, int selectPage)
    : CPropertySheet(caption, pParent, selectPage)
{
    MapNotifyMsg(TreeId, TVN_SELCHANGING, [this](NMHDR* nm, LRESULT* result) { *result = OnPageTreeSelChanging(nm); });
    MapNotifyMsg(TreeId, TVN_SELCHANGED, [this](NMHDR* nm, LRESULT*) { OnPageTreeSelChanged(nm); });
}

CTreePropSheet::~CTreePropSheet()
{
    delete m_pwndPageTree;
    delete m_pFrame;
}

bool CTreePropSheet::SetTreeMode(bool treeMode, bool pageCaption, bool treeImages)
{
    // The layout is done once in OnInitDialog, so the mode cannot change after the window exists.
    // With treeMode false the other two arguments are ignored.
    if (IsCreated()) return false;
    m_bTreeViewMode = treeMode;
    if (treeMode) {
        m_bPageCaption = pageCaption;
        m_bTreeImages = treeImages;
    }
    return true;
}

bool CTreePropSheet::SetTreeWidth(int width)
{
    if (IsCreated()) return false;
    m_nPageTreeWidth = width;
    return true;
}

QString CTreePropSheet::FormatEmptyPageText(const QString& format, const QString& caption)
{
    return ResFormat(format, caption);
}

CTreeCtrl* CTreePropSheet::NewTreeCtrl()
{
    return new CJuxTreeCtrl;
}

CPropPageFrame* CTreePropSheet::NewPageFrame()
{
    return new CPropPageFrameDefault;
}

bool CTreePropSheet::OnInitDialog()
{
    const bool focus = CPropertySheet::OnInitDialog();
    if (!m_bTreeViewMode) return focus;

    // The tabs give their place to the frame.
    if (CWnd* tab = GetTabControl()) {
        tab->ShowWindow(SW_HIDE);
        tab->EnableWindow(false);
    }
    const QRect rectFrame = m_rectTab;
    m_pFrame = NewPageFrame();
    if (!m_pFrame) throw std::bad_alloc();
    const quint32 frameStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (IsThemedAppearance() ? 0 : WS_BORDER);
    m_pFrame->CreateFrame(frameStyle, rectFrame, this, FrameId);
    CWnd* frame = m_pFrame->GetFrameWnd();
    if (frame && frame->GetWidget()) frame->GetWidget()->lower(); // under the pages
    m_pFrame->EnableCaption(m_bPageCaption);

    // Room for the tree on the left.
    const int width = m_nPageTreeWidth;
    QSize size = m_pWidget->size();
    m_pWidget->setFixedSize(size.width() + width, size.height());
    CenterWindow();
    // Runs before the tree exists, so the tree is not shifted and takes the freed strip: with a
    // width of 150 the window grows by 150, the children move right by 150 and the tree gets 145,
    // leaving a gap of 5.
    MoveChildren(width, 0);
    QRect rectTree = rectFrame;
    rectTree.setWidth(width - 5);

    const int captionHeight = MeasureTabRowHeight();
    m_pFrame->SetCaptionHeight(captionHeight);
    if (!m_bPageCaption) {
        // The hidden row of tabs gives its height back.
        if (frame && frame->GetWidget()) {
            QWidget* w = frame->GetWidget();
            // The top goes down, then everything goes up: with a row of 20, a frame on rows 10 to
            // 309 becomes 30 to 309 and after MoveChildren 10 to 289, so it loses the height at
            // its bottom edge.
            w->setGeometry(w->geometry().adjusted(0, captionHeight, 0, 0));
        }
        MoveChildren(0, -captionHeight);
        // The tree is not created yet and MoveChildren cannot reach it, so its rectangle is cut by
        // hand.
        rectTree.setBottom(rectTree.bottom() - (captionHeight + 1));
        size = m_pWidget->size();
        m_pWidget->setFixedSize(size.width(), size.height() - captionHeight);
        // Moving down by half the lost height keeps the window centred.
        m_pWidget->move(m_pWidget->pos() + QPoint(0, captionHeight / 2));
    }

    m_pwndPageTree = NewTreeCtrl();
    if (!m_pwndPageTree) throw std::bad_alloc();
    m_pwndPageTree->CreateEx(WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY, QStringLiteral("PageTree"),
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, rectTree, this,
                             TreeId);
    RebuildTree();
    for (HTREEITEM item = m_pwndPageTree->GetRootItem(); item; item = m_pwndPageTree->GetNextSiblingItem(item)) {
        m_pwndPageTree->Expand(item, TVE_EXPAND);
        for (HTREEITEM child = m_pwndPageTree->GetChildItem(item); child;
             child = m_pwndPageTree->GetNextSiblingItem(child))
            m_pwndPageTree->Expand(child, TVE_EXPAND);
    }
    if (GetActivePage()) {
        SelectCurrentPageItem();
        m_pwndPageTree->SetFocus();
        // False tells the caller that the focus is already set, here on the tree.
        return false;
    }
    return focus;
}

void CTreePropSheet::OnDestroy()
{
    CPropertySheet::OnDestroy();
    if (m_pwndPageTree) {
        m_pwndPageTree->DestroyWindow();
        delete m_pwndPageTree;
        // Nulled because other methods test this pointer before they use the tree, and the
        // destructor deletes whatever is left in it.
        m_pwndPageTree = nullptr;
    }
    if (m_pFrame) {
        if (CWnd* frame = m_pFrame->GetFrameWnd(); frame && frame->IsCreated()) frame->DestroyWindow();
        delete m_pFrame;
        m_pFrame = nullptr;
    }
}

void CTreePropSheet::AddPage(CPropertyPage* page)
{
    CPropertySheet::AddPage(page);
    if (m_bTreeViewMode && m_pwndPageTree) {
        RebuildTree();
        SelectCurrentPageItem();
    }
}

void CTreePropSheet::RemovePage(int index)
{
    CPropertySheet::RemovePage(index);
    if (m_bTreeViewMode && m_pwndPageTree) {
        // A full rebuild is needed since the items hold page indexes: after page 1 of four is
        // removed, pages 2 and 3 become 1 and 2.
        RebuildTree();
        SelectCurrentPageItem();
    }
}

bool CTreePropSheet::SetActivePage(int index)
{
    const bool done = CPropertySheet::SetActivePage(index);
    if (m_bTreeViewMode && m_pwndPageTree) {
        // Uses the index that is active now, so if the base stays on the old page the selection
        // goes back to it.
        SelectCurrentPageItem();
        UpdateFrameCaption();
    }
    return done;
}

void CTreePropSheet::SelectCurrentPageItem()
{
    if (!m_pwndPageTree) return;
    // Makes OnPageTreeSelChanging return at once; without it the selection would activate the page
    // a second time.
    m_bPageTreeSelChangedActive = true;
    m_pwndPageTree->SelectItem(FindPageItem(GetActiveIndex()));
    m_bPageTreeSelChangedActive = false;
}

void CTreePropSheet::RebuildTree()
{
    if (!m_pwndPageTree) return;
    m_pwndPageTree->DeleteAllItems();
    for (int i = 0; i < GetPageCount(); ++i) {
        const HTREEITEM leaf = FindOrAddPath(GetPageTitle(i).left(MaxTitleLength), TVI_ROOT);
        m_pwndPageTree->SetItemData(leaf, quintptr(i));
    }
}

// Cuts the first level off path and returns it: "A::B::C" gives "A" and leaves "B::C". A path
// without a separator is returned whole and left empty, which ends the recursion in FindOrAddPath.
QString CTreePropSheet::TakeFirstPathPart(QString& path)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = path.indexOf(QLatin1String("::"), from);
        if (at < 0) break;
        int backslashes = 0;
        for (qsizetype j = at - 1; j >= 0 && path[j] == u'\\'; --j)
            ++backslashes;
        // An odd run of backslashes escapes the separator: in "A\::B::C" the search goes on and
        // the part is "A::B". An even run is made of escaped backslashes, so "A\\::B" does split,
        // and the part keeps one backslash after the A.
        if (backslashes % 2 == 0) {
            QString part = path.left(at);
            path = path.mid(at + 2);
            part.replace(QLatin1String("\\::"), QLatin1String("::"));
            part.replace(QLatin1String("\\\\"), QLatin1String("\\"));
            return part;
        }
        from = at + 2;
    }
    QString part = path;
    path.clear();
    return part;
}

// Goes down one level per call and adds only what is missing, so "A::B" and "A::C" share the item
// A.
HTREEITEM CTreePropSheet::FindOrAddPath(QString path, HTREEITEM parent)
{
    const QString part = TakeFirstPathPart(path);
    HTREEITEM item = nullptr;
    for (HTREEITEM child = m_pwndPageTree->GetChildItem(parent); child;
         child = m_pwndPageTree->GetNextSiblingItem(child)) {
        if (m_pwndPageTree->GetItemText(child) == part) {
            item = child;
            break;
        }
    }
    if (!item) {
        item = m_pwndPageTree->InsertItem(part, parent);
        m_pwndPageTree->SetItemData(item, quintptr(qintptr(NoPage)));
    }
    return path.isEmpty() ? item : FindOrAddPath(path, item);
}

HTREEITEM CTreePropSheet::FindPageItem(int page) const
{
    // The range check also stops -1 from matching the items that have no page.
    if (!m_pwndPageTree || page < 0 || page >= GetPageCount()) return nullptr;
    // Depth first: children before later siblings.
    QList<HTREEITEM> stack;
    for (HTREEITEM item = m_pwndPageTree->GetRootItem(); item; item = m_pwndPageTree->GetNextSiblingItem(item))
        stack.append(item);
    // Reversed because takeLast() works from the end: with A holding A1, then B, the visit goes A,
    // A1, B.
    std::reverse(stack.begin(), stack.end());
    while (!stack.isEmpty()) {
        HTREEITEM item = stack.takeLast();
        if (qintptr(m_pwndPageTree->GetItemData(item)) == page) return item;
        QList<HTREEITEM> children;
        for (HTREEITEM c = m_pwndPageTree->GetChildItem(item); c; c = m_pwndPageTree->GetNextSiblingItem(c))
            children.append(c);
        std::reverse(children.begin(), children.end());
        stack.append(children);
    }
    return nullptr;
}

// Gives the next item as if all branches were open: the first child, else the next sibling, else
// the next sibling of the nearest ancestor that has one; after the last item it wraps to the
// first.
HTREEITEM CTreePropSheet::GetNextItem(HTREEITEM item) const
{
    CTreeCtrl* tree = m_pwndPageTree;
    if (!tree) return nullptr;
    if (!item) return tree->GetRootItem();
    if (HTREEITEM child = tree->GetChildItem(item)) return child;
    for (HTREEITEM at = item; at; at = tree->GetParentItem(at)) {
        if (HTREEITEM next = tree->GetNextSiblingItem(at)) return next;
    }
    return tree->GetRootItem();
}

HTREEITEM CTreePropSheet::GetPrevItem(HTREEITEM item) const
{
    CTreeCtrl* tree = m_pwndPageTree;
    if (!tree) return nullptr;
    // Goes to the last child again and again: with A holding A1 and A2, and A2 holding A2a, the
    // item before B is A2a. This makes GetPrevItem the reverse of GetNextItem.
    auto lastDescendant = [tree](HTREEITEM at) {
        for (HTREEITEM child = tree->GetChildItem(at); child; child = tree->GetChildItem(at)) {
            at = child;
            while (HTREEITEM next = tree->GetNextSiblingItem(at))
                at = next;
        }
        return at;
    };
    if (item) {
        if (HTREEITEM prev = tree->GetPrevSiblingItem(item)) return lastDescendant(prev);
        if (HTREEITEM parent = tree->GetParentItem(item)) return parent;
    }
    // Before the first top-level item: the last item of the whole tree.
    HTREEITEM last = tree->GetRootItem();
    if (!last) return nullptr;
    while (HTREEITEM next = tree->GetNextSiblingItem(last))
        last = next;
    return lastDescendant(last);
}

void CTreePropSheet::OnNextPageKey(bool previous)
{
    if (!m_bTreeViewMode || !m_pwndPageTree) {
        CPropertySheet::OnNextPageKey(previous);
        return;
    }
    const HTREEITEM item = m_pwndPageTree->GetSelectedItem();
    // Selecting goes through OnPageTreeSelChanging, so a page that refuses to close stops this key
    // as well.
    if (HTREEITEM target = previous ? GetPrevItem(item) : GetNextItem(item)) m_pwndPageTree->SelectItem(target);
}

QList<CWnd*> CTreePropSheet::TabOrder() const
{
    QList<CWnd*> order = CPropertySheet::TabOrder();
    // The tree first, then the page, then the buttons.
    if (m_pwndPageTree && order.removeOne(m_pwndPageTree)) order.prepend(m_pwndPageTree);
    return order;
}

bool CTreePropSheet::DeactivateCurrentPage()
{
    return HideActivePage();
}

LRESULT CTreePropSheet::OnPageTreeSelChanging(NMHDR* nm)
{
    if (m_bPageTreeSelChangedActive) return 0;
    // The base's SetActivePage is called below instead of the override, which would select an item
    // while this selection is still pending and clear the flag.
    m_bPageTreeSelChangedActive = true;
    auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
    const qintptr page = tv->itemNew ? qintptr(m_pwndPageTree->GetItemData(tv->itemNew)) : NoPage;
    LRESULT result = 0;
    // An item without a page hides the current one, which uncovers the frame's message. If the
    // page cannot be left, the result of 1 cancels the selection.
    if (page < 0 || page >= GetPageCount()) {
        if (!DeactivateCurrentPage()) result = 1;
    } else if (!CPropertySheet::SetActivePage(int(page))) {
        result = 1;
    }
    m_pwndPageTree->SetFocus();
    m_bPageTreeSelChangedActive = false;
    return result;
}

void CTreePropSheet::OnPageTreeSelChanged(NMHDR*)
{
    UpdateFrameCaption();
}

void CTreePropSheet::UpdateFrameCaption()
{
    if (!m_pwndPageTree || !m_pFrame) return;
    const HTREEITEM item = m_pwndPageTree->GetSelectedItem();
    if (!item) return;
    const QString title = m_pwndPageTree->GetItemText(item);
    // The message is set only when no page covers it; the caption, if shown, follows the item in
    // both cases.
    if (!IsPageShown()) m_pFrame->SetMessageText(FormatEmptyPageText(m_strEmptyPageMessage, title));
    if (m_pFrame->GetShowCaption()) m_pFrame->SetCaptionText(title);
}
