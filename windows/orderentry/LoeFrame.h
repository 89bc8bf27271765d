#pragma once
// CLoeFrame: the List order entry window: one form (CLoeView) of order rows sent at once. The
// frame owns what is per window: its section ("Loe-<n>", "Loe-0" the template of new windows),
// place and bars, the registrations for order updates and alerts, the key filter that runs
// before the form sees a key, the right-button move and context menu, saving and closing.
#include <QPoint>
#include <QString>
#include <QStringList>

#include "app/frames/SectionSavingFrame.h"
#include "controls/WindowDrag.h"

class CMenu;
class CLoeView;

class CLoeFrame : public CSectionSavingFrame {
public:
    static constexpr int WindowType = 136;
    static constexpr int DefaultWidth = 282;
    static constexpr int DefaultHeight = 402;

    CLoeFrame();
    ~CLoeFrame() override;

    // ---- hooks of the window framework
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void RegisterSubscriptions() override;
    void OnTick250ms() override;
    void OnRouteListLoaded() override;
    void OnAccountListReset() override;
    void OnAccountListComplete() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // A focus window remembers the window or client that switched to it.
    void OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol) override;

    // Fills the window: rows for the symbols with a side, else what its section holds.
    void InitList(const QString& side, const QStringList& symbols);
    void RegisterAccountsAndAlerts(bool registering);
    void OnStationConfig();
    // The window's own keys, before the form's dialog keys; true when the key was used.
    bool TranslateKey(MSG* pMsg);
    bool OnArrowKey(UINT key, bool alt);
    void SetMessageText(const QString& text);
    // A hot-key row's window action (rows of other types do nothing here).
    void RunHotKey(UINT id);
    void RunWindowAction(int action);

    void SaveWindowPos(const QString& section);
    void ReadFrameFlags();
    void WriteFrameFlags(const QString& section);
    bool HasTitleBar() const { return m_bShowTitleBar; }
    bool HasMenuBar() const { return m_bShowMenuBar; }
    // Whether the window stays after the opening (a numbered section without "Keep" closes).
    bool IsRefused() const { return m_refused; }

    CLoeView* View() const { return m_view; }
    // The window or client program that last switched to this focus window (0: none).
    qint64 m_focusSourceId = 0;

protected:
    int OnCreate() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    QString SectionKind() const override { return QStringLiteral("Loe"); }
    // The form's rows and settings (a layout's save writes nothing before the form is made).
    void SaveSettings(bool defaultsCopy) override;
    bool HasSettings() const override { return m_view != nullptr; }
    // The quotes of the rows let go, the order updates and alerts no longer heard.
    void OnClosing() override;

private:
    void MapCommands();
    bool HandleReturn(const MSG& msg);
    bool TranslateRightButton(const MSG& msg);
    bool IsOnGridHeader(CWnd* target, QPoint screen) const;

    CLoeView* m_view = nullptr; // owned by its window
    bool m_refused = false;
    QString m_openSide;
    QStringList m_openSymbols;
    int m_openX = -1, m_openY = -1;
    CWindowDrag m_drag;
    QString m_baseTitle;
};
