/*
 * Looks up handlers for commands, notifications and update requests in one target's tables, and
 * applies what an update handler decides to an action or a control. CCmdUI::DoUpdate drives an
 * update: it passes itself to the target's OnCmdMsg, whose handler can call back Enable, SetCheck
 * or SetText. An exact id beats a range, and of overlapping ranges the one mapped last wins.
 */
#include "platformgui/CmdTarget.h"

#include <QAction>

#include "platform/ResTemplates.h"
#include "platformgui/Button.h"
#include "platformgui/Wnd.h"

bool CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probe)
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto it = m_updates.find(nID);
        std::function<void(CCmdUI*)> fn;
        if (it != m_updates.end()) {
            fn = it->second;
        } else {
            for (const Range& r : m_updateRanges) {
                // There is no break: a later matching range overwrites an earlier one, the same
                // precedence the reverse loop below gives commands.
                if (nID >= r.first && nID <= r.last) fn = r.update;
            }
        }
        if (!fn) return false;
        if (probe || !pCmdUI) return true;
        // Cleared before the call, so only this handler's ContinueRouting can make the result
        // false and let routing go on.
        pCmdUI->m_bContinueRouting = false;
        fn(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    auto it = m_commands.find({nID, nCode});
    if (it != m_commands.end()) {
        if (!probe) {
            auto fn = it->second; // the handler may remap itself
            fn();
        }
        return true;
    }
    // Ranges hold commands only; a notification code such as EN_CHANGE needs an exact entry.
    if (nCode != CN_COMMAND) return false;
    for (auto r = m_commandRanges.rbegin(); r != m_commandRanges.rend(); ++r) {
        if (nID >= r->first && nID <= r->last) {
            if (!probe) {
                auto fn = r->command;
                fn(nID);
            }
            return true;
        }
    }
    return false;
}

void CCmdTarget::MapCommand(UINT nID, std::function<void()> handler)
{
    m_commands[{nID, CN_COMMAND}] = std::move(handler);
}

void CCmdTarget::MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    m_commandRanges.push_back(Range{first, last, std::move(handler), {}});
}

void CCmdTarget::MapNotify(UINT nID, UINT nCode, std::function<void()> handler)
{
    // BN_CLICKED is 0, like CN_COMMAND, so mapping it here replaces a MapCommand handler of the
    // same id.
    m_commands[{nID, int(nCode)}] = std::move(handler);
}

void CCmdTarget::MapUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler)
{
    m_updates[nID] = std::move(handler);
}

void CCmdTarget::MapUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler)
{
    m_updateRanges.push_back(Range{first, last, {}, std::move(handler)});
}

void CCmdUI::Enable(bool on)
{
    if (m_pAction) {
        m_pAction->setEnabled(on);
    } else if (m_pOther) {
        // A control loses the focus before it is disabled, as the platform's dialogs do.
        if (!on && m_pOther->HasFocus()) {
            if (CWnd* parent = m_pOther->GetParent()) {
                if (CWnd* next = parent->GetNextDlgTabItem(m_pOther, false)) next->SetFocus();
            }
        }
        m_pOther->EnableWindow(on);
    }
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pAction) {
        // An action must be checkable before it can be checked; a nonzero check, 2 included, shows
        // as on.
        m_pAction->setCheckable(true);
        m_pAction->setChecked(check != 0);
    } else if (auto* button = dynamic_cast<CButton*>(m_pOther)) {
        button->SetCheck(check);
    }
}

void CCmdUI::SetRadio(bool on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const QString& text)
{
    if (m_pAction) {
        m_pAction->setText(text);
    } else if (m_pOther) {
        m_pOther->SetWindowText(text);
    }
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    // Separators and the system commands (0xF000-0xF1FF) are left alone. The window families' own ids
    // above that block take their state from their update handlers, but are not greyed for want of a
    // table handler: some of their windows take those commands in their own command functions.
    if (!target || m_nID == 0 || (m_nID >= 0xF000 && m_nID <= 0xF1FF)) return true;
    m_bEnableChanged = false;
    const bool handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, false);
    // If a handler called Enable and then continued routing, its state is kept. Id 0xF200 reaches
    // the handlers but is not greyed here; 0xF100 has already returned above.
    if (!handled && disableIfNoHandler && !m_bEnableChanged && m_nID < 0xF000) Enable(target->HasCommandHandler(m_nID));
    return handled;
}
