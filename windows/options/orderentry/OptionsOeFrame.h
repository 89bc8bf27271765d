#pragma once
// COptionsOeFrame: the Options Order Entry window (kind 141): one form (COptionsOeView) for single
// option orders: the underlying, the contract chosen by expiration, strike and call or put, its quote
// and greeks, the trader's position in it, and the order sent through the order road. The frame owns
// what is per window: the quote subscriptions, the title, the keys and the section's keys.
#include <QString>
#include <memory>

#include "app/frames/BaseFrame.h"
#include "controls/WindowDrag.h"
#include "platform/ColorRef.h"
#include "core/global/OptionsOeOpenValues.h"

class CMenu;
class COptionsOeStatusBar;
class COptionsOeView;

class COptionsOeFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 141;

    COptionsOeFrame();
    ~COptionsOeFrame() override;

    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnTick125ms() override;
    void OnRequestReply(CBaseMsg& msg) override;
    void RegisterSubscriptions() override;
    void OnAccountListComplete() override;
    void OnRouteListLoaded() override;
    void OnBrokerCodesChanged() override;
    // The station's options orders are all in (or the login that brought them is done): the book
    // shows the station's own.
    void OnOrderListLoaded(char instrument) override;
    void OnStartupComplete() override;
    // As the Focus Window the frame comes to the front; the symbol is not loaded.
    void OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol) override;
    // The greeks again from the cache's option record.
    void OnCacheRefresh5s() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // Escape while Link Windows mode is on ends it (the key is taken).
    bool TranslateEscape(const MSG& msg);
    // The section's keys besides the shared ones: the contract shown and the order fields' choices.
    void WriteSection() override;
    void ReadSection() override;

    // "Save Current as Default": the fields into the kind's default section of $JuxDef.ini.
    void SaveAsDefault();
    void UpdateTitle();
    void RegisterPositionAccounts(bool registering);
    // The exchange alerts, whose opening indications the underlying's bid and ask show.
    void RegisterExchangeAlerts(bool registering);

    void OnBlink() override;
    COptionsOeView* View() const { return m_view; }
    COptionsOeStatusBar* StatusBar() const { return m_statusBar.get(); }
    void ShowStatusBar(bool show);
    // The server's log, order and execution texts of the contract shown, in the status bar's message
    // pane; the latest is kept.
    void ShowStatusText(const QString& text, COLORREF colour);
    const QString& StatusText() const { return m_statusText; }
    bool IsContract(const QString& symbol) const;
    // "Focus To OE": back to the window or client the last Focus Window symbol came from.
    void FocusToSource() const;
    // The right button: a press on the form moves the window with the pointer; a click (or a right
    // click on a book grid) opens the window's menu there.
    bool TranslateRightButton(const MSG& msg);
    // The window is the status bar or one of its panes.
    bool IsOnStatusBar(HWND hwnd) const;
    void ShowWindowMenu(QPoint global);
    void BuildWindowMenu(CMenu& popup) const;

protected:
    int OnCreate() override;
    // The book's per-exchange quotes dropped at the options feed before the window's other keys go.
    void OnDestroy() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void WriteFields(const QString& section, const QString& file) const;
    void ReadFields(const QString& section, const QString& file);
    // The contract (else the underlying) the window's section last showed, loaded again; true for a
    // contract.
    bool RestoreSymbol();
    // WindowPos of the section (floored at 200 x 140) or 400 x 324; a tracking size down to 100 x 112.
    void PlaceWindow();
    // The defaults section ("OptionsOe-0") lives in the defaults file, a window's own in the desktop file.
    QString SectionFile() const;

    COptionsOeView* m_view = nullptr; // owned by its window
    std::unique_ptr<COptionsOeStatusBar> m_statusBar;
    COptionsOeOpenValues m_open;
    bool m_opened = false;
    qint32 m_openDeskRecordId = 0;
    QString m_statusText;
    qint64 m_focusSourceId = 0; // the window or client the last Focus Window symbol came from
    CWindowDrag m_drag;
};
