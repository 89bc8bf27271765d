#pragma once
// CCardedTeFrame: the Carded Trade Entry window, one form (CCardedTeView) in a window of fixed size
// with its menu. The frame owns the window's place, bars and section ("CardedTe-%d"), the quote
// request of the form's symbol, the keys that run before the form sees them, the send of the
// form's trade request and the server's answers to it.
#include <QString>

#include "app/frames/BaseFrame.h"
#include "windows/orderentry/CardedTeLists.h"

class CCardedTeView;
class CQuoteRqstMsg;
class CTradeMaintRqstMsg;

class CCardedTeFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 138;

    CCardedTeFrame();
    ~CCardedTeFrame() override;

    // ---- hooks of the window framework
    void InitFrame() override;
    void OnRequestReply(CBaseMsg& msg) override;
    // The first reply for the subscribed symbol (often answered from the cache) asks the server
    // once more for the symbol's quote, so the price field gets the server's latest.
    void RequestQuoteData(CBaseMsg& reply) override;
    void SaveState(int instance) override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // ---- what the form asks of the frame
    // Subscribes the symbol's quote (the previous one let go); registering off lets go only.
    void RequestQuote(const QString& symbol, bool registering);
    // Stamps and sends the request with this window as requester; false when not connected.
    bool SendTradeRequest(CTradeMaintRqstMsg& rqst);
    // "WindowPos" of the own section and of "CardedTe-0".
    void SaveWindowPos();
    bool RunListDialog(CardedTeLists::Kind kind);
    void RunSettingsDialog();
    void ShowTradeRejected();
    // The window's own keys, before the form's dialog keys; true when the key was used.
    bool TranslateKey(MSG* pMsg);

    CCardedTeView* View() const { return m_view; }
    int m_rejections = 0; // shown to the trader this run

protected:
    int OnCreate() override;
    void OnClose() override;
    // Minimising or maximising keeps the normal placement in both sections.
    void OnSysCommand(UINT nID, LPARAM lParam) override;

private:
    static void FillQuoteRequest(CQuoteRqstMsg& request, const QString& symbol, bool registering);
    void MapCommands();

    CCardedTeView* m_view = nullptr; // owned by its window
    QString m_quoteSymbol;           // subscribed
    bool m_quoteAskedAgain = false;  // for m_quoteSymbol
    bool m_firstOfKind = false;
};
