#pragma once
// CBOBFrame: the book of brokers of ".BR" stocks (window type 153, "BookOfBrokers-n"): who bought
// and sold a symbol, or what a broker traded. The server's book-of-brokers reply (178) sets the
// rows; the symbol's trades ("-MDCHARTS-") add to them. Broker mode asks again every 20 s.
#include <QString>

#include "app/frames/BaseFrame.h"
#include "controls/WindowDrag.h"

class CBOBView;

class CBOBFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 153;
    static constexpr qint32 BySymbol = 32, ByBroker = 64;

    CBOBFrame();
    ~CBOBFrame() override;

    CBOBView* View() const { return m_view; }
    const QString& SubscribedRoot() const { return m_subscribedRoot; }
    bool ReplySeen() const { return m_replySeen; }
    // The symbol's book of brokers subscribed or cancelled (a cancel unregisters it at the server).
    void SubscribeBookOfBrokers(const QString& symbol, bool subscribe);
    void SubscribeTrades(const QString& symbol, bool subscribe);
    void SubscribeTradesOf(const QStringList& symbols, bool subscribe);
    void RequestBrokerSnapshot(const QString& code);
    void LoadSettings();
    void SaveSettings(const QString& section);
    QString SectionFile(const QString& section) const;

    // ---- CBaseFrame
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void RegisterSubscriptions() override;
    void OnTick1s() override;
    void OnTick5s() override;
    void OnTick20s() override;
    void OnBrokerCodesChanged() override;
    void SaveState(int instance) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // A window hot key: 30 sends the symbol box's text to the focus window, the others run as everywhere.
    void RunHotKey(UINT id);
    void SendSymbolToFocusWindow();
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate() override;
    void OnClose() override;

private:
    void MapCommands();
    void RunBrokerCodes();
    void RunBrokerLookup();
    bool TranslateRightButton(const MSG& msg);

    CBOBView* m_view = nullptr;
    QString m_subscribedRoot;
    bool m_replySeen = false;
    CWindowDrag m_drag;
    QStringList m_lastHeaderMenu;
};
