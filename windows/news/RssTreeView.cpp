/*
 * Shows the followed channels under one root and turns a selection into the rows of the item list.
 * Each tree item carries a raw pointer to a channel owned by the frame's channel map, so
 * RebuildTree must follow a removal from that map before the items are used again. RefreshTexts
 * derives text and font from the unread counts without touching the structure. User selections
 * reach the list through OnChildNotify; m_selecting silences that path while RebuildTree or
 * SelectChannel changes the selection.
 */
#include "windows/news/RssTreeView.h"

#include <QTreeWidget>

#include "core/trading/RssFeed.h"
#include "platform/Appearance.h"
#include "platform/IniValues.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "windows/news/RssDialogs.h"
#include "windows/news/RssFrame.h"
#include "windows/news/RssIds.h"
#include "windows/news/RssListView.h"

using namespace RssIds;

CRssFeedTreeView::CRssFeedTreeView(CRssFeedFrame& frame) : m_frame(frame) {}

bool CRssFeedTreeView::Create(CWnd* parent, UINT id)
{
    if (!CWnd::Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, QRect(), parent, int(id)))
        return false;
    if (QTreeWidget* tree = GetTreeWidget()) {
        tree->setHeaderHidden(true);
        tree->setRootIsDecorated(true);
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position of this signal is in viewport coordinates for a scrolling widget such as
        // the tree, so the viewport does the mapping, not the tree itself.
        QObject::connect(tree, &QWidget::customContextMenuRequested, tree,
                         [this, tree](const QPoint& at) { ShowContextMenu(tree->viewport()->mapToGlobal(at)); });
    }
    return true;
}

bool CRssFeedTreeView::IsAllChannels(const CRssChannel* channel)
{
    // The empty address is needed as well as the name: a real feed that has been given the same
    // name still has its address and stays an ordinary channel.
    return channel && channel->m_name == RssFeed::AllChannels() && channel->m_url.isEmpty();
}

QString CRssFeedTreeView::ItemText(const CRssChannel& channel, int unread)
{
    const QString base = IsAllChannels(&channel) ? LoadResString(IdsRssAllChannels) : channel.m_name;
    // Three unread items in "Markets" give "Markets (3)"; with none the name stands alone.
    return unread >= 1 ? QStringLiteral("%1 (%2)").arg(base).arg(unread) : base;
}

CRssChannel* CRssFeedTreeView::ChannelOf(HTREEITEM item) const
{
    return item ? reinterpret_cast<CRssChannel*>(GetItemData(item)) : nullptr;
}

int CRssFeedTreeView::SumUnread() const
{
    int sum = 0;
    // The root's own count is left out because RefreshTexts stores this very sum in it; adding it
    // would count every item twice.
    for (const auto& [url, channel] : CRssFeedFrame::Channels())
        if (!IsAllChannels(channel.get())) sum += channel->GetUnreadCount();
    return sum;
}

void CRssFeedTreeView::RebuildTree()
{
    // Emptying the tree can change the selection, and OnChildNotify must not refill the list from
    // items that are being removed.
    m_selecting = true;
    DeleteAllItems();
    CRssChannelMap& channels = CRssFeedFrame::Channels();
    const auto all = channels.find(RssFeed::AllChannels());
    // Without the "All Channels" entry there is no root to hang the channels on, and the tree
    // stays empty.
    if (all != channels.end()) {
        HTREEITEM root = InsertItem(QString());
        SetItemData(root, quintptr(all->second.get()));
        std::vector<CRssChannel*> sorted;
        for (const auto& [url, channel] : channels)
            if (url != RssFeed::AllChannels()) sorted.push_back(channel.get());
        // Names sort without regard to case, and channels with equal names keep the map's order,
        // so repeated rebuilds do not shuffle them.
        std::stable_sort(sorted.begin(), sorted.end(), [](const CRssChannel* a, const CRssChannel* b) {
            return QString::compare(a->m_name, b->m_name, Qt::CaseInsensitive) < 0;
        });
        for (CRssChannel* channel : sorted)
            SetItemData(InsertItem(QString(), root), quintptr(channel));
        Expand(root, TVE_EXPAND);
    }
    m_selecting = false;
    // The items were inserted without text; this gives them their names, counts and fonts.
    RefreshTexts();
}

void CRssFeedTreeView::RefreshTexts()
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return;
    const auto apply = [this](QTreeWidgetItem* item) {
        CRssChannel* channel = ChannelOf(item);
        if (!channel) return;
        // The root's count is not kept up elsewhere in this class: it is recomputed and stored in
        // its channel on each refresh.
        if (IsAllChannels(channel)) channel->SetUnreadCount(SumUnread());
        const int unread = channel->GetUnreadCount();
        item->setText(0, ItemText(*channel, unread));
        item->setFont(0, unread > 0 ? m_frame.m_unreadChannelFont : m_frame.m_channelFont);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        for (int c = 0; c < top->childCount(); ++c)
            apply(top->child(c));
        apply(top);
    }
}

CRssChannel* CRssFeedTreeView::GetSelectedChannel() const
{
    return ChannelOf(GetSelectedItem());
}

CRssChannel* CRssFeedTreeView::GetFirstVisibleChannel() const
{
    return ChannelOf(GetRootItem());
}

void CRssFeedTreeView::SelectChannel(CRssChannel* channel)
{
    QTreeWidget* tree = GetTreeWidget();
    CRssFeedListView* list = m_frame.List();
    QTreeWidgetItem* found = nullptr;
    // A null channel skips the search and ends in the branch below, which clears the list.
    for (QTreeWidgetItemIterator it(tree); channel && tree && *it && !found; ++it)
        if (ChannelOf(*it) == channel) found = *it;
    if (!found) {
        if (list) list->Clear();
        return;
    }
    // The notification is held back because the list is filled explicitly below. That also works
    // when the channel was already selected and no change would be reported.
    m_selecting = true;
    SelectItem(found);
    m_selecting = false;
    if (list) list->ShowChannel(channel);
}

void CRssFeedTreeView::DeleteSelectedChannel()
{
    HTREEITEM item = GetSelectedItem();
    CRssChannel* channel = ChannelOf(item);
    // The root stands for all the feeds and can be neither deleted nor, further down, renamed.
    if (!channel || IsAllChannels(channel)) return;
    if (ShowMessageBox(this, LoadResString(IdsRssDeleteAsk), LoadResString(IdsRssDeleteCaption), MB_YESNO) != IDYES)
        return;
    // The list's rows point to items that go with their channel, so they must be dropped before
    // the channel is erased.
    if (CRssFeedListView* list = m_frame.List()) list->Clear();
    // The selection goes where the tree puts it when its selected item goes: the next channel, else the
    // one before, else the root.
    int at = -1;
    QTreeWidget* tree = GetTreeWidget();
    QTreeWidgetItem* gone = tree ? tree->currentItem() : nullptr;
    if (gone && gone->parent()) at = gone->parent()->indexOfChild(gone);
    // An answer still in flight for it finds no stored channel and is dropped.
    CRssFeedFrame::Channels().erase(channel->m_url);
    // The tree still holds the erased channel's pointer until this rebuild; channel itself must
    // not be used any more either.
    RebuildTree();
    CRssChannel* next = GetFirstVisibleChannel();
    // With A, B, C under the root, deleting B (at 1) selects C, now at 1. Deleting C (at 2) is
    // limited to 1 and selects B. Deleting the last remaining channel leaves the root as the
    // choice.
    if (QTreeWidgetItem* root = tree ? tree->topLevelItem(0) : nullptr; root && at >= 0 && root->childCount() > 0)
        next = ChannelOf(root->child(std::min(at, root->childCount() - 1)));
    SelectChannel(next);
}

void CRssFeedTreeView::RenameSelectedChannel()
{
    CRssChannel* channel = GetSelectedChannel();
    if (!channel || IsAllChannels(channel)) return;
    CRssFeedEditDlg dlg(this);
    dlg.m_name = channel->m_name;
    // The address is handed over for display; only the name is taken back, so the channel keeps
    // its key in the map.
    dlg.m_location = channel->m_url;
    if (dlg.DoModal() != IDOK) return;
    channel->m_name = dlg.m_name;
    RefreshTexts();
    // The rows show the channel's name in a column of their own, so the list is filled again.
    if (CRssFeedListView* list = m_frame.List()) list->ShowChannel(channel);
}

void CRssFeedTreeView::LoadColors(const QString& section, const QString& file)
{
    // Loading fills the members alone; the tree changes colour when ApplyColors runs.
    m_channelBack = ReadBuildColor(section, u"ChannelBg", "255 255 255", "24 24 24", file);
    m_channelText = ReadBuildColor(section, u"ChannelText", "0 0 0", "230 230 230", file);
}

void CRssFeedTreeView::SaveSettings(const QString& section, const QString& file)
{
    WriteIniColor(section, SkinKey(u"ChannelBg"), m_channelBack, file);
    WriteIniColor(section, SkinKey(u"ChannelText"), m_channelText, file);
}

void CRssFeedTreeView::ApplyColors()
{
    if (QTreeWidget* tree = GetTreeWidget()) {
        QPalette p = tree->palette();
        p.setColor(QPalette::Base, QColorFromRef(m_channelBack));
        p.setColor(QPalette::Window, QColorFromRef(m_channelBack));
        p.setColor(QPalette::Text, QColorFromRef(m_channelText));
        // The selected channel: the theme's highlight and highlight text (13, 14; the system's in the
        // unskinned build).
        p.setColor(QPalette::Highlight, QColorFromRef(GetDarkThemeColor(13)));
        p.setColor(QPalette::HighlightedText, QColorFromRef(GetDarkThemeColor(14)));
        tree->setPalette(p);
    }
}

void CRssFeedTreeView::ApplyFont()
{
    SetFont(m_frame.m_channelFont);
    // Each item has a font of its own from RefreshTexts, which overrides the widget's, so a new
    // font shows on the items only after this call.
    RefreshTexts();
}

bool CRssFeedTreeView::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT*)
{
    if (message != WM_NOTIFY) return false;
    const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lParam);
    if (nm->hdr.code != TVN_SELCHANGED) return false;
    // If nothing is selected any more, ChannelOf gives null and ShowChannel leaves the rows as
    // they are.
    if (!m_selecting && m_frame.List()) m_frame.List()->ShowChannel(ChannelOf(nm->itemNew));
    return true;
}

void CRssFeedTreeView::ShowContextMenu(QPoint screen)
{
    QTreeWidget* tree = GetTreeWidget();
    QTreeWidgetItem* item = tree ? tree->itemAt(tree->viewport()->mapFromGlobal(screen)) : nullptr;
    // A click on empty space opens no menu, since there is no channel for its commands.
    if (!item) return;
    if (item != GetSelectedItem()) {
        // The clicked item has to be selected before the menu opens, because deleting and renaming
        // act on the selected channel.
        SelectItem(item); // the selection change shows its channel
    }
    CMenu bar;
    if (!bar.LoadMenu(IdrRssContextMenu)) return;
    // Both panes share one menu resource: the tree takes its second submenu, the item list its
    // first.
    if (CMenu* popup = bar.GetSubMenu(1)) popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), &m_frame);
}
