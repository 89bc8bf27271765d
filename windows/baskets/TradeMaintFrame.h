#pragma once
// CTradeMaintFrame: the trade maintenance window, one at a time, section "TradeMaint". Opened with
// a record id it changes or deletes that execution (it asks for the account's traders, then for the
// execution's record); opened without one it adds executions. The form's request goes out from here
// and the server's answers come back here: the status bar says how it went; a change or a delete
// done closes the window.
#include <QString>

#include "controls/OeFormFrame.h"

class CTradeMaintRqstMsg;
class CTradeMaintView;

class CTradeMaintFrame : public COeFormFrame<CTradeMaintFrame, CTradeMaintView> {
public:
    static constexpr int WindowType = 111;

    CTradeMaintFrame();
    ~CTradeMaintFrame() override;

    void SetStatusText(const QString& text);
    // The traders of an account (cached, or asked of the data server), then the pending record.
    void LoadAccountTraders(const QString& account);
    void RequestTradeRecord();
    // Stamps and sends a request with this window as requester; false when not connected.
    bool SendMaintRequest(CTradeMaintRqstMsg& rqst);
    // One quote of the form's symbol (no stream): its name becomes the window's title.
    void RequestSymbolData();

    // ---- CBaseFrame
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void InitFrame() override;
    void OnRequestReply(CBaseMsg& msg) override;
    void RequestQuoteData(CBaseMsg& reply) override;

protected:
    // "WindowPos" of the section.
    void WriteState() override;
    bool TranslateKeyDown(MSG* pMsg) override;

private:
    void TakeQuoteReply(CBaseMsg& reply);

    char m_sentAction = 0; // the action of the last request sent
    QString m_quoteSymbol; // the symbol last asked for
    QString m_quoteKey;    // and its entry in the request ("BRK@B")
};
