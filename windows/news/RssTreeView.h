#pragma once
// CRssFeedTreeView: the RSS reader's channel pane. The root stands for "All Channels", a child
// for each followed channel, each with its unread count; choosing one shows its items in the item
// list. It renames and deletes channels.
#include <QString>

#include "core/trading/RssChannel.h"
#include "platformgui/TreeCtrl.h"

class CRssFeedFrame;

class CRssFeedTreeView : public CTreeCtrl {
public:
    explicit CRssFeedTreeView(CRssFeedFrame& frame);
    bool Create(CWnd* parent, UINT id);

    void RebuildTree();
    // Every item's text and font from its channel's unread count.
    void RefreshTexts();
    void SelectChannel(CRssChannel* channel);
    CRssChannel* GetSelectedChannel() const;
    CRssChannel* GetFirstVisibleChannel() const;
    // The question is asked unless ask is false (a test's answer Yes).
    void DeleteSelectedChannel();
    void RenameSelectedChannel();
    int SumUnread() const;
    void LoadColors(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);
    void ApplyColors();
    void ApplyFont();
    // The text an item shows for its channel.
    static QString ItemText(const CRssChannel& channel, int unread);
    static bool IsAllChannels(const CRssChannel* channel);

    COLORREF m_channelBack = 0;
    COLORREF m_channelText = 0;

protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CRssChannel* ChannelOf(HTREEITEM item) const;
    void ShowContextMenu(QPoint screen);
    CRssFeedFrame& m_frame;
    bool m_selecting = false; // a selection the program makes
};
