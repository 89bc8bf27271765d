#pragma once
// CTradeMaintFrame: the trade maintenance window, one at a time, section "TradeMaint". Opened with
// a record id it changes or deletes that execution (it asks for the account's traders, then for the
// execution's record); opened without one it adds executions. The form's request goes out from here
// and the server's answers come back here: the status bar says how it went; a change or a delete
// done closes the window.
#include <QString>

#include "app/frames/BaseFrame.h"

class CStatusBar;
class CTradeMaintRqstMsg;
class CTradeMaintView;

class CTradeMaintFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 111;

    CTradeMaintFrame();
    ~CTradeMaintFrame() override;

    CTradeMaintView* View() const { return m_view; }
    void SetStatusText(const QString& text);
    QString StatusText() const;
    // The traders of an account (cached, or asked of the data server), then the pending record.
    void LoadAccountTraders(const QString& account);
    void RequestTradeRecord();
    // Stamps and sends a request with this window as requester; false when not connected.
    bool SendMaintRequest(CTradeMaintRqstMsg& rqst);
    // One quote of the form's symbol (no stream): its name becomes the window's title.
    void RequestSymbolData();

    qint32 m_pendingRecordId = 0;
    QString m_pendingAccount;
    char m_pendingInstrument = 0;

    // ---- CBaseFrame
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void InitFrame() override;
    void OnRequestReply(CBaseMsg& msg) override;
    void RequestQuoteData(CBaseMsg& reply) override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    void CloseWithoutSaving() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    void OnClose() override;

private:
    bool TranslateKey(MSG* pMsg);
    void SaveWindowPos();

    CTradeMaintView* m_view = nullptr;
    CStatusBar* m_statusBar = nullptr;
    void TakeQuoteReply(CBaseMsg& reply);

    char m_sentAction = 0; // the action of the last request sent
    QString m_quoteSymbol; // the symbol last asked for
    bool m_closing = false;
};
