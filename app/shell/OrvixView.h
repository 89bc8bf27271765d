#pragma once
// COrvixView: the client of the main window, a form view (template 132) that paints
// the program's background picture on its background colour, translates the program's
// hot keys into commands, runs the global hot-key actions and loads the main window's
// options at its initial update.
#include <QPixmap>
#include <QString>
#include <functional>

#include "platform/ResTemplates.h"
#include "platformgui/View.h"

class COrvixView : public CFormView {
public:
    static constexpr UINT TemplateId = 132;
    // Commands and notices of the view.
    enum : UINT { CmdSwitchToFocusWindow = 32853, CmdSymbolLookup = 32858, CmdSymbolLookupClosed = 1134 };
    // The global hot-key action that activates the first window of the tab cycle.
    static constexpr int ActionFirstWindow = 44;

    COrvixView();
    ~COrvixView() override;

    void OnInitialUpdate() override;
    void OnDraw(QPainter* pDC) override;
    // The edition picture (CGlobal::GetEditionBitmapId: 699 with the SunGard feed,
    // 615 with the restricted window, else 684).
    void LoadBackgroundBitmap();

    // ---- console view: hot keys
    // The hot-key table's accelerators destroyed and, when enable is set, built anew; the
    // console view (when there is one) takes the new table. Every settings load and the
    // order-entry settings sheet's OK call it.
    static void ReloadHotKeys(bool enable);
    // Has the hot-key table build its accelerator table and takes it; with extraTable also
    // keeps it as the second table.
    void BuildAccelerators(bool extraTable);
    // Forgets the accelerator tables (the hot-key table's first one is destroyed).
    void RemoveAccelerators();
    // A hot key by its command id: only a global one (kind 3) runs.
    void RunHotKeyCommand(UINT id);
    bool PreTranslateMessage(MSG* pMsg) override;
    bool IsAcceleratorKey(const MSG* pMsg) const override;
    bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probe) override;
    bool HasAccelerators() const { return !m_accel.entries.isEmpty(); }

    // What the view asks of the window layer; unless set (tests) the window steps go to the
    // window manager (ActivateFirstWindow with no type filter, ActivateLastWindow) and the focus
    // window to the window host's SwitchToFocusWindow. A global hot key's action always runs
    // through CGlobal::RunHotKeyAction with the main window.
    struct CActions {
        std::function<void(bool tabStopsOnly)> activateFirstWindow;
        std::function<void()> activateLastWindow;
        std::function<void(const QString& symbol)> switchToFocusWindow;
        // The modeless symbol lookup dialog over the view (unless set: the shared dialogs').
        std::function<CWnd*(CWnd* parent)> createSymbolLookup;
    };
    static CActions& Actions();

    QPixmap m_picture;
    CWnd* m_pSymLookupDlg = nullptr;

private:
    void ActivateFirstWindow(bool tabStopsOnly);
    void ActivateLastWindow();
    void ShowSymbolLookup();
    void CloseSymbolLookup();

    CAccelTemplate m_accel;
    CAccelTemplate m_extraAccel;
};
