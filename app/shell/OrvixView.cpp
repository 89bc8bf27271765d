/*
 * Paints the console's picture, turns key messages into hot-key commands and holds the symbol
 * lookup dialog. At its initial update the view registers itself in Global(), copies the
 * accelerators built so far and has the frame load its options. Keys enter through
 * PreTranslateMessage, which tries them against two accelerator tables; hot-key commands arrive in
 * OnCmdMsg and run through RunHotKeyCommand. The tables are copies, so a change of the hot keys
 * reaches a live view only when ReloadHotKeys or the build and remove methods renew them.
 */
#include "app/shell/OrvixView.h"

#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "app/frames/SharedDialogs.h"
#include "app/frames/WindowManager.h"
#include "app/shell/MainFrame.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/session/IniTranslate.h"
#include "platform/ColorRef.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/ResourceBundle.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ResImages.h"

namespace {
const QColor Background(52, 52, 52);
// The key messages the view translates (WM_KEYDOWN to the last key message).
constexpr UINT FirstKeyMessage = 0x0100;
constexpr UINT LastKeyMessage = 0x0109;
} // namespace

COrvixView::COrvixView() : CFormView(TemplateId) {}

COrvixView::~COrvixView()
{
    CloseSymbolLookup();
    // The hot-key table's (first) accelerator table goes with the view.
    if (HasAccelerators()) Global().GetHotKeyTable().BuildAcceleratorTable(false);
    // Cleared only if it still points here, so another view that has registered itself since then
    // keeps its place.
    if (Global().m_pConsoleView == this) Global().m_pConsoleView = nullptr;
}

void COrvixView::LoadBackgroundBitmap()
{
    m_picture = LoadResPixmap(ResTypes::Bitmap, quint32(Global().GetEditionBitmapId()));
    Invalidate();
}

void COrvixView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CMainFrame* frame = GetMainFrame()) frame->SetFrameTitle(QString());
    Global().m_pConsoleView = this;
    // The accelerators that the settings load built before the view existed.
    if (const CAccelTemplate* built = Global().GetHotKeyTable().GetAccelerators()) m_accel = *built;
    LoadBackgroundBitmap();
    if (CMainFrame* frame = GetMainFrame()) frame->LoadMainWindowOptions(true);
    // A first start (no saved place) sizes the main window to the form.
    const int saved = ReadIniString(QStringLiteral("Base"), QStringLiteral("WindowPosSaved"), QStringLiteral("0"),
                                    Global().m_desktopFile)
                          .toInt();
    if (saved == 0 && !GetFormSize().isEmpty()) {
        if (CFrameWnd* frame = GetParentFrame()) {
            // The frame around the form at its template size (its size hint: adjustSize() caps a
            // window at two thirds of the screen), then free to be resized.
            QWidget* window = frame->GetWidget();
            const QSize form = GetFormSize();
            // The fixed size makes the window's size hint count the whole form. It has to be
            // lifted after the resize, or the user could not resize the view.
            m_pWidget->setFixedSize(form);
            window->resize(window->sizeHint());
            m_pWidget->setMinimumSize(0, 0);
            m_pWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            // The status bar grows when it is first shown: the window grows with it.
            QTimer::singleShot(0, window, [window, view = QPointer<QWidget>(m_pWidget), form] {
                // Applies pending layout changes first, so that the view's size read below is
                // current. The timer has the window as its context and drops the call if the
                // window is gone; the QPointer covers a view deleted on its own.
                if (QLayout* layout = window->layout()) layout->activate();
                if (!view || !window->isVisible()) return;
                // Only growth counts: a form of 800x600 in a view of 800x578 lacks 0x22, so the
                // window gets 22 rows more. A view larger than the form gives 0x0 and nothing
                // shrinks.
                const QSize missing = (form - view->size()).expandedTo(QSize(0, 0));
                if (missing.width() > 0 || missing.height() > 0)
                    window->resize(window->size() + missing);
            });
        }
    }
}

void COrvixView::OnDraw(QPainter* pDC)
{
    pDC->fillRect(m_pWidget->rect(), Background);
    if (m_picture.isNull()) return;
    pDC->drawPixmap(0, 0, m_picture);
    // Where the form (taller in Chinese) reaches past the picture, its last row and column
    // go on, so that no band of the fill shows at the window's first size.
    const QSize form = GetFormSize();
    const int w = m_picture.width(), h = m_picture.height();
    // A picture of 600x400 under a form of 600x420 has its last row stretched over the 20 rows
    // below it.
    if (form.height() > h) pDC->drawPixmap(QRect(0, h, w, form.height() - h), m_picture, QRect(0, h - 1, w, 1));
    // The strip on the right is as high as the taller of the two, so it fills the corner too: a
    // form of 640x420 over a 600x400 picture gets a strip of 40x420.
    if (form.width() > w)
        pDC->drawPixmap(QRect(w, 0, form.width() - w, qMax(h, form.height())), m_picture, QRect(w - 1, 0, 1, h));
}

// ---------------------------------------------------------------- console view: hot keys

COrvixView::CActions& COrvixView::Actions()
{
    // One set of hooks shared by all views. Where a hook is unset, the callers fall back to the
    // window manager, the window host or the shared dialogs.
    static CActions actions;
    return actions;
}

// With a console view the work goes through it, because its own copies must be renewed along with
// the global table. Without one only the global table is rebuilt, and OnInitialUpdate copies it
// later. The old table is taken down first in both cases; enable false leaves it down.
void COrvixView::ReloadHotKeys(bool enable)
{
    if (COrvixView* view = Global().m_pConsoleView) {
        view->RemoveAccelerators();
        if (enable) view->BuildAccelerators(false);
        return;
    }
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.BuildAcceleratorTable(false);
    if (enable) table.BuildAcceleratorTable(true);
}

void COrvixView::ActivateFirstWindow(bool tabStopsOnly)
{
    if (Actions().activateFirstWindow)
        Actions().activateFirstWindow(tabStopsOnly);
    else if (CWindowManager* manager = CWindowManager::Get())
        manager->ActivateFirstWindow(0, tabStopsOnly);
}

void COrvixView::ActivateLastWindow()
{
    if (Actions().activateLastWindow)
        Actions().activateLastWindow();
    else if (CWindowManager* manager = CWindowManager::Get())
        manager->ActivateLastWindow();
}

void COrvixView::BuildAccelerators(bool extraTable)
{
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.BuildAcceleratorTable(true);
    const CAccelTemplate* built = table.GetAccelerators();
    // No built table leaves an empty one here, not the previous accelerators.
    m_accel = built ? *built : CAccelTemplate();
    // ReloadHotKeys passes false after RemoveAccelerators, so the extra table is empty after a
    // reload.
    if (extraTable) m_extraAccel = m_accel;
}

void COrvixView::RemoveAccelerators()
{
    Global().GetHotKeyTable().BuildAcceleratorTable(false);
    // Both copies must be emptied too, or they would go on matching keys after the global table is
    // gone.
    m_accel = CAccelTemplate();
    m_extraAccel = CAccelTemplate();
}

void COrvixView::RunHotKeyCommand(UINT id)
{
    const CHotKeyRow* row = Global().GetHotKeyTable().FindRow(id);
    // An unknown id or a row of another kind is ignored silently.
    if (!row || row->Type != CHotKeyTable::GlobalKind) return;
    // Handled here because the hot key stops at tab-stop windows only, unlike the Ctrl+Tab cycle
    // in PreTranslateMessage, which passes false.
    if (row->Action == ActionFirstWindow) {
        ActivateFirstWindow(true);
        return;
    }
    Global().RunHotKeyAction(row->Action, Global().GetWindowHost().MainWindow());
}

bool COrvixView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= FirstKeyMessage && pMsg->message <= LastKeyMessage) {
        // A held key's repeats are not hot keys (bit 30: the key was down already).
        const bool repeat = (quint32(pMsg->lParam) & (1u << 30)) != 0;
        CWnd* target = GetParentFrame() ? static_cast<CWnd*>(GetParentFrame()) : this;
        // The tables come before the cycle below, so a hot key set on Ctrl+Tab wins over it. A
        // repeat skips the tables but not the cycle: holding Ctrl+Tab goes on switching windows.
        if (!repeat && (CFrameWnd::TranslateAccelerator(target, m_accel, pMsg) ||
                        CFrameWnd::TranslateAccelerator(target, m_extraAccel, pMsg)))
            return true;
        if (pMsg->message == WM_KEYDOWN && Keys::IsKeyDown(VK_CONTROL)) {
            const bool shift = Keys::IsKeyDown(VK_SHIFT);
            // Ctrl+Left and Ctrl+Shift+Tab go to the last window, Ctrl+Right and Ctrl+Tab to the
            // first.
            const bool last = pMsg->wParam == VK_LEFT || (pMsg->wParam == VK_TAB && shift);
            const bool first = pMsg->wParam == VK_RIGHT || (pMsg->wParam == VK_TAB && !shift);
            if (first || last) {
                // The main window's cycle: every window counts.
                if (first)
                    ActivateFirstWindow(false);
                else
                    ActivateLastWindow();
                return true;
            }
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// Looks in the same two tables with the same target as PreTranslateMessage, but without the repeat
// test, so a held key counts as an accelerator here.
bool COrvixView::IsAcceleratorKey(const MSG* pMsg) const
{
    const CWnd* target = GetParentFrame() ? static_cast<const CWnd*>(GetParentFrame()) : this;
    return CFrameWnd::FindAccelerator(target, m_accel, pMsg) || CFrameWnd::FindAccelerator(target, m_extraAccel, pMsg);
}

bool COrvixView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probe)
{
    if (nCode == CN_COMMAND) {
        if (nID == CmdSwitchToFocusWindow || nID == CmdSymbolLookup || nID == CmdSymbolLookupClosed) {
            // A probe asks only whether the command is handled, so it must return before anything
            // runs.
            if (probe) return true;
            if (nID == CmdSwitchToFocusWindow) {
                if (Actions().switchToFocusWindow)
                    Actions().switchToFocusWindow({});
                else
                    Global().GetWindowHost().SwitchToFocusWindow();
            }
            if (nID == CmdSymbolLookup) ShowSymbolLookup();
            if (nID == CmdSymbolLookupClosed) CloseSymbolLookup();
            return true;
        }
        // Unlike the three commands above, a hot-key command is not ended here: it runs and then
        // still goes to the base class, whose answer is returned.
        if (!probe) {
            const CHotKeyTable& table = Global().GetHotKeyTable();
            if (table.IsHotKeyCommand(nID))
                RunHotKeyCommand(nID);
            else if (table.IsOffsetHotKeyCommand(nID))
                RunHotKeyCommand(nID - CHotKeyTable::OffsetCommand);
        }
    }
    return CFormView::OnCmdMsg(nID, nCode, pCmdUI, probe);
}

void COrvixView::ShowSymbolLookup()
{
    // There is one dialog per view: a second request brings the existing one to the front.
    if (m_pSymLookupDlg) {
        m_pSymLookupDlg->ShowWindow(SW_SHOW);
        if (QWidget* w = m_pSymLookupDlg->GetWidget()) w->activateWindow();
        m_pSymLookupDlg->SetFocus();
        return;
    }
    const auto& create = Actions().createSymbolLookup ? Actions().createSymbolLookup : SharedDialogs().createSymbolLookup;
    // A factory may be unset or return null. The pointer then stays null and the next request
    // tries again.
    if (create) m_pSymLookupDlg = create(this);
    if (m_pSymLookupDlg) m_pSymLookupDlg->ShowWindow(SW_SHOW);
}

void COrvixView::CloseSymbolLookup()
{
    if (!m_pSymLookupDlg) return;
    // The pointer is cleared before the dialog is destroyed, so a call that comes back here during
    // DestroyWindow, for instance through CmdSymbolLookupClosed, ends at the null test and does
    // not destroy it twice.
    CWnd* dlg = std::exchange(m_pSymLookupDlg, nullptr);
    dlg->DestroyWindow();
}
