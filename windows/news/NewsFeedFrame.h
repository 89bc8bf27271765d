#pragma once
// CNewsFeedFrame: the news feed window. It lists the articles of the channels its cache file names
// ("SeekingAlpha.xml"), all of them, those of one symbol or those of any symbol of a set, keeps
// read marks and deletions, refreshes every channel on its timer and keeps its "SeekingAlpha-n"
// section.
#include <QFont>
#include <QSet>
#include <QString>
#include <QTimer>

#include "windows/news/RssSavedFrame.h"
#include "core/trading/FeedFetcher.h"
#include "core/trading/RssChannel.h"

class CComboBox;
class CDialogBar;
class CNewsFeedListView;

class CNewsFeedFrame : public CRssSavedFrame {
public:
    static constexpr int WindowType = 159;

    CNewsFeedFrame();
    ~CNewsFeedFrame() override;

    static CRssChannelMap& Channels();
    static QString CacheFile();
    // The address of a channel's download: its link with a changing query added ("&" when the
    // link has a query already).
    static QString RequestAddress(const QString& link, int counter);
    // The number the next request address takes: one count for every news feed window of the run.
    static inline int s_requestCounter = 0;
    // The symbols of a "SymbolList" text: each followed by ","; an empty part ends the list.
    static QStringList ParseSymbolList(const QString& text);

    CNewsFeedListView* List() const { return m_list; }
    CDialogBar* FilterBar() const { return m_filterBar; }
    CComboBox* SymbolBox() const;
    // Whether the filter lets an article through.
    bool Passes(const CRssFeedItem& item) const;
    // The symbol box's text becomes the filter (or joins the set), the list is filled again.
    void ApplySymbolFilter(bool tellLinkGroup);
    void AddFilterSymbol();
    void RemoveFilterSymbol();
    void RemoveAllSymbols();
    // "Symbol List...": the set edited in the symbol list dialog (multiple symbols only).
    void ShowSymbolList();
    void RefreshFeeds();
    void MergeDownload(const QString& key, std::unique_ptr<CRssChannel> downloaded);
    void LoadCache();
    void SaveCache();
    void LoadSettings();
    void SaveSettings(bool defaultsCopy) override;
    void ShowSettings();
    void UpdateTitle();
    void ShowSetButtons();
    void ApplyUnreadStyle();
    // The symbol box's background: the window colour while its text is the filter (or with a set),
    // cyan for a symbol typed and not yet applied.
    void UpdateEditColour();
    bool EditShowsUnapplied() const { return m_fieldLook == 1; }

    QString m_filterSymbol;
    QString m_companyName; // of the filter symbol, from its quote reply
    bool m_nameCame = false; // a quote reply gave the filter symbol's name (empty or not)
    bool m_multiSym = false;
    QSet<QString> m_symbols;
    QFont m_listFont, m_unreadFont, m_defaultFont;
    int m_unreadStyle = 0;
    int m_refreshIndex = 0;
    int m_cacheLimit = 5;

    // ---- CBaseFrame
    void InitFrame() override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void OnActivate(UINT state, bool byMouse) override;
    void OnTick250ms() override { UpdateEditColour(); }

protected:
    int OnCreate() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    QString SectionKind() const override { return QStringLiteral("SeekingAlpha"); }
    void OnClosing() override;

private:
    void MapCommands();
    RssFeed::CReadOptions ReadOptions() const;

    CDialogBar* m_filterBar = nullptr;
    CNewsFeedListView* m_list = nullptr;
    QString m_quoted; // the symbol whose quote the window subscribed
    int m_fieldLook = -1; // the symbol box's colour shown: 0 applied, 1 typed
};
