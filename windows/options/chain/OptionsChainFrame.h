#pragma once
// COptionsChainFrame: the options chain window (type 139). A splitter holds the chain view above
// and the spread monitor's pane below. The frame owns what belongs to the window as a whole: the
// underlying's subscription and the request of its option list, the section "OptionsChain-%d" of
// the desktop file ("OptionsChain-0" holds a new window's defaults), its size, title and link group.
#include <QString>
#include <memory>

#include "app/frames/BaseFrame.h"
#include "protocol/marketdata/QuoteMsgs.h"

class COptionsChainView;
class CQuoteMsg;
class CSplitterWnd;
class CSwRow;
class CWnd;

// What the chain asks of the spread monitor in the lower pane (the monitor fills it in).
class IOcSpreadMonitor {
public:
    virtual ~IOcSpreadMonitor() = default;
    // The monitor holds a leg of the option (key symbol), or uses the underlying's root.
    virtual bool UsesSymbol(const QString& symbol) const = 0;
    virtual int SpreadCount() const = 0;
    // A spread of the type around the option, with the number of legs (the equity leg counted).
    virtual void NewSpreadFromChain(int typeId, int legs, bool equityLeg, CSwRow& option) = 0;
    virtual void OnLegQuoteUpdate(const CQuoteMsg&) {}
    virtual void OnLegQuoteReply(CQuoteRplyMsg&) {}
    virtual void RefreshAccountSpreads(const QString&) {}
    virtual void RefreshDirtySpreads() {}
    // The chain's underlying: with "filter by chain symbol" only its spreads show.
    virtual void FilterByChainSymbol(const QString&) {}
    // The order settings changed: the spreads' destination choices.
    virtual void RefreshDestinationLists() {}
};

class COcSpreadLink;

class COptionsChainFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 139;

    COptionsChainFrame();
    ~COptionsChainFrame() override;

    COptionsChainView* ChainView() const { return m_pChainView; }
    CSplitterWnd* Splitter() const { return m_splitter; }
    IOcSpreadMonitor* SpreadMonitor() const { return m_pSpreads; }
    CWnd* SpreadPane() const { return m_pSpreadPane; }
    // The spread monitor takes its build's colours and the chain's grid-line switch.
    void ApplySpreadColours();
    void SetSpreadMonitor(IOcSpreadMonitor* monitor) { m_pSpreads = monitor; }
    bool SpreadMonitorUses(const QString& symbol) const { return m_pSpreads && m_pSpreads->UsesSymbol(symbol); }

    void LoadUnderlying(const QString& text, bool force, bool broadcast);
    void SubscribeUnderlying(const QString& symbol, bool on);
    void RequestOptionQuotes(const QString& symbol, bool listRequest);
    void RegisterPositions(bool registering);
    void RestoreSymbol();
    void UpdateTitle();
    void SaveWindowPos() const;
    void ToggleSpreadPane();
    bool IsSpreadPaneVisible() const;
    // Sends the options to drop (m_msgOptionUnsubscribe) unless the station keeps option quotes.
    void SendOptionUnsubscribe();
    static bool KeepsOptionQuotes();
    QString LoadedSymbol() const;

    CQuoteRqstMsg m_msgOptionUnsubscribe;
    bool m_bSubscribed = false;
    bool m_bRedrawUnderlying = false;
    bool m_bCheckZeroBids = false;

    // ---- CBaseFrame
    void InitFrame() override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick250ms() override;
    void OnTick1s() override;
    void OnCacheRefresh5s() override;
    void OnPositionTotalsUpdated() override;
    void OnAccountListReset() override;
    void OnAccountListComplete() override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void SaveState(int instance) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // Activated while Link Windows mode is on: the window joins the group and loads its underlying.
    void OnActivate(UINT state, bool byMouse) override;
    // Starts Link Windows with the underlying (with its share class; empty before its quote came).
    void StartLinkWindowsFromChain();
    QString LinkSymbol() const;
    // Hot keys (the table's ids and its offset ids) go to the chain view first.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate() override;
    void OnClose() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;

private:
    void MapCommands();
    void SaveSections(int instance);

    CSplitterWnd* m_splitter = nullptr;
    COptionsChainView* m_pChainView = nullptr;
    CWnd* m_pSpreadPane = nullptr;
    IOcSpreadMonitor* m_pSpreads = nullptr;
    std::unique_ptr<COcSpreadLink> m_spreadLink;
    bool m_firstWindow = true;
};
