#pragma once
// The RSS reader's feed dialogs: the address of a new feed (CRssFeedAddDlg), a feed's name and
// address (CRssFeedEditDlg), and "Manage RSS Feeds" (CRssFeedManageDlg), which adds, renames and
// deletes channels at once. Adding downloads the feed in the background: the dialog stays
// responsive and its buttons wait until the answer or the time-out.
#include <QString>
#include <memory>

#include "platformgui/Dialog.h"

class CListCtrl;
class CRssChannel;
class CRssFeedFrame;

class CRssFeedAddDlg : public CDialog {
public:
    explicit CRssFeedAddDlg(CWnd* parent = nullptr);
    QString m_location;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CRssFeedEditDlg : public CDialog {
public:
    explicit CRssFeedEditDlg(CWnd* parent = nullptr);
    QString m_name;
    QString m_location;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CRssFeedManageDlg : public CDialog {
public:
    explicit CRssFeedManageDlg(CRssFeedFrame& frame);
    ~CRssFeedManageDlg() override;

    // Add with a typed address (the Add dialog's answer): false when it is already followed or
    // refused before any download starts.
    bool AddFeed(const QString& address);
    bool Adding() const { return m_adding; }
    CListCtrl* List() const;
    void SortByColumn(int column);

protected:
    bool OnInitDialog() override;

private:
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void AppendRow(CRssChannel* channel);
    void FocusList();

    CRssFeedFrame& m_frame;
    bool m_ascending = false;
    bool m_adding = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
