/*
 * Gives pane windows their shared plumbing: reading the bar switches, building the splitter,
 * restoring pane heights, requesting quotes and adding the system commands to a menu. The settings
 * come through m_strSection, which ReadSplitterBars may redirect, so that call belongs before
 * other reads of the section. Quote requests go out through the window manager with this frame as
 * the requester, and nothing is sent while no manager exists.
 */
#include "app/frames/SplitterFrame.h"

#include <QStringList>

#include "app/frames/WindowManager.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "platformgui/Splitter.h"
#include "protocol/marketdata/QuoteMsgs.h"

CSplitterFrame::CSplitterFrame(int windowType, int timerFlags)
{
    m_nWindowType = windowType;
    m_nTimerFlags = timerFlags;
    m_firstOfType = OrderEntryWindowOps().CountWindowsOfType(windowType) == 0;
}

void CSplitterFrame::ReadSplitterBars(const QString& first, const QString& defaults, const QString& file,
                                      bool menuWhenShort)
{
    // An empty section counts as missing. The member itself is changed, so later reads through
    // m_strSection use the defaults as well.
    if (m_strSection == first && Ini::ReadSection(first, file).isEmpty()) m_strSection = defaults;
    const QStringList bars =
        Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), QStringLiteral("1,1,0,1"), file).left(80).split(u',');
    // The text "0,1" hides the title and shows the menu. A field that is present but not a number
    // reads as 0, which is off; the fields after the second are not looked at.
    m_bShowTitleBar = bars.size() < 1 || bars[0].trimmed().toInt() != 0;
    m_bShowMenuBar = bars.size() < 2 ? menuWhenShort : bars[1].trimmed().toInt() != 0;
    m_bShowStatusBar = false;
    ApplyTitleSwitch();
}

CSplitterWnd* CSplitterFrame::CreateSplitter(int rows)
{
    auto* splitter = new CSplitterWnd;
    splitter->SetAutoDelete(true);
    if (!splitter->CreateStatic(this, rows, 1)) return nullptr;
    SetClient(splitter);
    return splitter;
}

int CSplitterFrame::SavedPaneHeight(const QString& text, int def)
{
    const QStringList parts = text.left(80).simplified().split(u' ');
    bool ok = false;
    // "300 180" gives 180, while "300", "300 x" and "300 0" all give def.
    const int h = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
    return ok && h > 0 ? h : def;
}

void CSplitterFrame::SendLevelOneRequest(const QStringList& symbols, bool subscribe,
                                         const std::function<void(CQuoteRqstMsg&)>& fill)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CQuoteRqstMsg request;
    QStringList seen;
    for (const QString& symbol : symbols) {
        const QString sym = symbol.trimmed();
        // Compared after trimming and with case, so " ABC" and "ABC" are requested once but "abc"
        // would be a second symbol.
        if (sym.isEmpty() || seen.contains(sym)) continue;
        seen << sym;
        COrderEntryWindowOps::AddQuoteSymbol(request, sym);
    }
    if (seen.isEmpty()) return;
    request.m_Level = 1;
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    // Runs last, so the window can also change the level and the two flags set above.
    if (fill) fill(request);
    manager->SendQuoteRequest(request, this);
}

void CSplitterFrame::AppendSystemPopup(CMenu& popup, const SystemMenuTexts& texts) const
{
    CMenu system;
    system.CreatePopupMenu();
    const std::pair<UINT, UINT> items[] = {{UINT(SC_RESTORE), texts.restore},
                                           {UINT(SC_MOVE), texts.move},
                                           {UINT(SC_SIZE), texts.size},
                                           {UINT(SC_MINIMIZE), texts.minimize},
                                           {UINT(SC_MAXIMIZE), texts.maximize}};
    // For a minimised window this is false: Restore and Maximize are enabled, Move, Size and
    // Minimize greyed.
    const bool normal = !IsIconic() && !IsZoomed();
    for (const auto& [command, text] : items) {
        const bool enabled = command == UINT(SC_RESTORE)                            ? !normal
                             : command == UINT(SC_MOVE) || command == UINT(SC_SIZE) ? normal
                             : command == UINT(SC_MINIMIZE)                         ? !IsIconic()
                                                                                    : !IsZoomed();
        system.AppendMenu(enabled ? MF_STRING : MF_STRING | MF_GRAYED, command, LoadResString(text));
    }
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, UINT(SC_CLOSE), LoadResString(texts.close));
    popup.AppendMenu(MF_POPUP, UINT_PTR(&system), LoadResString(texts.system));
}
