#pragma once
// CMiniOeFrame: the Mini order entry window, the smallest order window: one form (CMiniOeView)
// in a window of fixed size, usually always on top. The frame owns what is per window: the
// quote subscription of the shown symbol, the position of the account in it, the window's place
// and bars, its title, linking, the key filter that runs before the form sees a key, saving and
// closing. The form fills and sends the orders.
#include <QPoint>
#include <QRect>
#include <QString>

#include "app/frames/BaseFrame.h"
#include "controls/WindowDrag.h"

class CMenu;
class CMiniOeView;

class CMiniOeFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 124;

    CMiniOeFrame();
    ~CMiniOeFrame() override;

    // ---- hooks of the window framework
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol) override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void RegisterSubscriptions() override;
    void OnSymbolEntered() override;
    void OnAccountListReset() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // ---- what the form asks of the frame
    void SubscribeQuote(const QString& symbol, bool subscribe, int option = 0);
    void SetPositionContext(const QString& symbol, const QString& account, bool rechooseSide);
    QString GetQuoteFullSymbol() const;
    void UpdateTitle();
    void SaveWindowPos(bool asDefault);
    void SendPendingForm();
    void Resubscribe(int option);
    void RegisterPositionAccounts(bool registering);
    // Before an arrow key steps the price: a price word becomes the side's default price.
    bool PreparePriceStep();
    void ToggleMenuBar();
    // The window's own keys, before the form's dialog keys; true when the key was used.
    bool TranslateKey(MSG* pMsg);

    CMiniOeView* View() const { return m_view; }

    qint32 m_position = 0;
    bool m_quoteReceived = false;
    bool m_symbolLoaded = true;
    QString m_positionSymbol, m_account;
    QString m_openingSymbol, m_openingAccount;
    qint64 m_focusSourceId = 0; // the window or client the last Focus Window symbol came from
    // The quantity or price field a typed letter left for the symbol field.
    CWnd* m_returnField = nullptr;

protected:
    int OnCreate() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnActivate(UINT state, bool byMouse) override;

private:
    class CKeyFields;
    void MapCommands();
    void ReadBarSwitches();
    void PlaceWindow();
    bool HandleReturn(const MSG& msg);
    bool TranslateRightButton(const MSG& msg);

    CMiniOeView* m_view = nullptr; // owned by its window
    CWindowDrag m_drag;
};
