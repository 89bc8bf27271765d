/*
 * Lets the user add, rename and delete the followed feeds. The manage dialog works directly on the
 * channel map that the frame shares, so its changes stand without an OK; the other two dialogs
 * only collect text for it. Its rows carry raw pointers to channels the map owns, so a row must go
 * before its channel does. A download can answer after the dialog has closed, and a shared flag
 * tells the callback which case it has.
 */
#include "windows/news/RssDialogs.h"

#include <QHeaderView>
#include <algorithm>

#include "controls/DialogUpdate.h"
#include "core/trading/FeedFetcher.h"
#include "core/trading/RssFeed.h"
#include "platform/Resources.h"
#include "platformgui/Cursor.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "windows/news/RssFrame.h"
#include "windows/news/RssIds.h"
#include "windows/news/RssListView.h"
#include "windows/news/RssTreeView.h"

using namespace RssIds;

// ------------------------------------------------------------------------------------- add

CRssFeedAddDlg::CRssFeedAddDlg(CWnd* parent) : CDialog(IddRssAdd, parent) {}

bool CRssFeedAddDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* edit = GetDlgItem(IdcRssLocation)) edit->SetFocus();
    // By the MFC convention, false says that the focus has been placed here; true would let the
    // dialog move it to its first control.
    return false;
}

void CRssFeedAddDlg::OnOK()
{
    m_location = GetDlgItemText(IdcRssLocation);
    if (m_location.trimmed().isEmpty()) {
        ShowMessageBox(this, LoadResString(IdsRssEnterLocation), LoadResString(IdsRssAddCaption),
                       MB_OK | MB_ICONWARNING);
        // Leaving without the base call keeps the dialog open for another try.
        return;
    }
    CDialog::OnOK();
}

// ------------------------------------------------------------------------------------ edit

CRssFeedEditDlg::CRssFeedEditDlg(CWnd* parent) : CDialog(IddRssEdit, parent) {}

bool CRssFeedEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdcRssEditName, m_name);
    SetDlgItemText(IdcRssEditLocation, m_location);
    return true;
}

void CRssFeedEditDlg::OnOK()
{
    // Only the name is read back; the address is the channel's key in the map and stays as it was.
    m_name = GetDlgItemText(IdcRssEditName);
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------------- manage

CRssFeedManageDlg::CRssFeedManageDlg(CRssFeedFrame& frame) : CDialog(IddRssManage, &frame), m_frame(frame)
{
    MapCommand(IdcRssAdd, [this] { OnAdd(); });
    MapCommand(IdcRssEdit, [this] { OnEdit(); });
    MapCommand(IdcRssDelete, [this] { OnDelete(); });
    MapNotifyMsg(IdcRssFeedList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnEdit(); });
    MapUpdateCommandUI(IdcRssEdit,
                       [this](CCmdUI* ui) { ui->Enable(!m_adding && List() && List()->GetSelectedCount() > 0); });
    MapUpdateCommandUI(IdcRssDelete,
                       [this](CCmdUI* ui) { ui->Enable(!m_adding && List() && List()->GetSelectedCount() > 0); });
    MapUpdateCommandUI(IdcRssAdd, [this](CCmdUI* ui) { ui->Enable(!m_adding); });
}

// A download's callback may outlive the dialog. It holds the same flag and reads false from here
// on, so it no longer touches the dialog.
CRssFeedManageDlg::~CRssFeedManageDlg()
{
    *m_alive = false;
}

CListCtrl* CRssFeedManageDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdcRssFeedList);
}

bool CRssFeedManageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = List();
    if (!list) return true;
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // Two equal columns: a list 500 wide gives 246 each, and without a widget 340 gives 166.
    // Neither goes below 60.
    const int half = std::max(60, (list->GetWidget() ? list->GetWidget()->width() : 340) / 2 - 4);
    list->InsertColumn(0, LoadResString(IdsRssColName), LVCFMT_LEFT, half);
    list->InsertColumn(1, LoadResString(IdsRssColUrl), LVCFMT_LEFT, half);
    for (const auto& [url, channel] : CRssFeedFrame::Channels())
        if (!CRssFeedTreeView::IsAllChannels(channel.get())) AppendRow(channel.get());
    SortByColumn(0);
    if (CHeaderCtrl* header = list->GetHeaderCtrl())
        if (CHeaderView* view = header->GetHeaderView())
            QObject::connect(view, &QHeaderView::sectionClicked, view, [this](int column) {
                m_ascending = !m_ascending;
                SortByColumn(column);
            });
    UpdateDialogCommandUIWhenIdle(this);
    FocusList();
    return false;
}

void CRssFeedManageDlg::AppendRow(CRssChannel* channel)
{
    CListCtrl* list = List();
    if (!list) return;
    const int row = list->InsertItem(list->GetItemCount(), channel->m_name);
    list->SetItemText(row, 1, channel->m_url);
    // The map keeps ownership of the channel; sorting, editing and deleting find it again through
    // this pointer, whatever row it has moved to.
    list->SetItemData(row, quintptr(channel));
}

void CRssFeedManageDlg::SortByColumn(int column)
{
    CListCtrl* list = List();
    // Only the name column sorts; a click on the address column leaves the rows where they are.
    if (!list || column != 0) return;
    CWaitCursor wait;
    const bool up = m_ascending;
    list->SortItems([up](quintptr a, quintptr b) {
        // Capitals come before small letters here: "Zeta" is less than "alpha".
        const int c = QString::compare(reinterpret_cast<CRssChannel*>(a)->m_name,
                                       reinterpret_cast<CRssChannel*>(b)->m_name, Qt::CaseSensitive);
        return up ? c < 0 : c > 0;
    });
}

void CRssFeedManageDlg::FocusList()
{
    if (CListCtrl* list = List()) list->SetFocus();
}

void CRssFeedManageDlg::OnAdd()
{
    if (m_adding) return;
    CRssFeedAddDlg add(this);
    if (add.DoModal() != IDOK) return FocusList();
    AddFeed(add.m_location);
    FocusList();
}

bool CRssFeedManageDlg::AddFeed(const QString& address)
{
    const QString url = address.trimmed();
    // The trimmed address is the map's key, so blanks around a typed address do not make a second
    // feed.
    if (CRssFeedFrame::Channels().count(url)) {
        ShowMessageBox(this, LoadResString(IdsRssExists), LoadResString(IdsRssError), MB_OK);
        return false;
    }
    const QString caption = LoadResString(IdsRssFeedsCaption);
    const QString failed = LoadResString(IdsRssCannotProcess).replace(QStringLiteral("%s"), url);
    // The callback gets its own share of the flag and its own pointer to the frame, because it
    // must be able to read both once the dialog is gone.
    std::shared_ptr<bool> alive = m_alive;
    const bool started = m_frame.DownloadFeed(
        url, [this, frame = &m_frame, alive, url, failed, caption](std::unique_ptr<CRssChannel> channel) {
            if (*alive) m_adding = false;
            CRssChannelMap& channels = CRssFeedFrame::Channels();
            // The address is looked up again because the feed may have been added while the
            // download ran. The stored channel then stays, the new one is dropped and no message
            // appears; a failed download does report itself.
            if (!channel || channels.count(url)) {
                if (!channel) ShowMessageBox(*alive ? static_cast<CWnd*>(this) : nullptr, failed, caption, MB_OK);
                return;
            }
            // Taken before the move, which leaves channel empty; the new row needs the pointer.
            CRssChannel* stored = channel.get();
            channels[url] = std::move(channel);
            if (*alive)
                AppendRow(stored);
            else if (frame->Tree()) // the dialog went first: the window shows the channel
                frame->Tree()->RebuildTree();
        });
    if (!started) {
        ShowMessageBox(this, failed, caption, MB_OK);
        return false;
    }
    // Set only once the download has started, so that a refused address leaves the buttons
    // enabled. The callback clears it on success and on failure alike.
    m_adding = true;
    return true;
}

void CRssFeedManageDlg::OnEdit()
{
    CListCtrl* list = List();
    // A double click comes here without passing the button's enable test, so an empty selection is
    // caught by the row of -1.
    const int row = list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (row < 0) return;
    auto* channel = reinterpret_cast<CRssChannel*>(list->GetItemData(row));
    CRssFeedEditDlg edit(this);
    edit.m_name = channel->m_name;
    edit.m_location = channel->m_url;
    if (edit.DoModal() == IDOK) {
        // Renames the stored channel in place; the map is keyed by address, so its order and
        // lookup are not affected.
        channel->m_name = edit.m_name;
        list->SetItemText(row, 0, channel->m_name);
    }
    FocusList();
}

void CRssFeedManageDlg::OnDelete()
{
    CListCtrl* list = List();
    const int row = list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (row < 0 || list->GetSelectedCount() != 1) return FocusList();
    if (ShowMessageBox(this, LoadResString(IdsRssDeleteAsk), LoadResString(IdsRssDeleteCaption), MB_YESNO) != IDYES)
        return FocusList();
    // The address is copied out because the row and the channel are both gone by the time the
    // steps below are done.
    const QString url = reinterpret_cast<CRssChannel*>(list->GetItemData(row))->m_url;
    list->DeleteItem(row);
    // The frame's item list is emptied before the erase destroys the channel whose items it may
    // show. List and tree are filled again afterwards from the channels that are left.
    if (m_frame.List()) m_frame.List()->Clear();
    CRssFeedFrame::Channels().erase(url);
    if (m_frame.List()) m_frame.List()->ShowAllChannels();
    if (m_frame.Tree()) m_frame.Tree()->RebuildTree();
    FocusList();
}
