/*
 * Turns key presses into a stored virtual key with modifier bits and shows the pair as text in a
 * read-only line edit. Plain and system key messages both end in TakeKey, which reads the held
 * modifiers, stores the pair through SetHotKey and then tells the parent. SetHotKey itself sends
 * no notification, so a combination set by the program raises no EN_CHANGE.
 */
#include "platformgui/HotKeyCtrl.h"

#include <QKeySequence>
#include <QLineEdit>

#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/KeyMap.h"
#include "platformgui/WndHost.h"

QWidget* CHotKeyCtrl::CreateWidget(QWidget* parent)
{
    auto* edit = new CWndHost<QLineEdit>(this, parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
}

void CHotKeyCtrl::SetHotKey(quint16 virtualKey, quint16 modifiers)
{
    m_key = virtualKey;
    // Modifiers without a key are dropped, so "no key" is stored as 0 in both fields.
    m_modifiers = virtualKey ? modifiers : 0;
    ShowText();
}

void CHotKeyCtrl::GetHotKey(quint16& virtualKey, quint16& modifiers) const
{
    virtualKey = m_key;
    modifiers = m_modifiers;
}

void CHotKeyCtrl::SetTextFormatter(std::function<QString(int, int)> formatter)
{
    m_formatter = std::move(formatter);
    ShowText();
}

QString CHotKeyCtrl::GetWindowText() const
{
    auto* edit = qobject_cast<QLineEdit*>(GetWidget());
    return edit ? edit->text() : QString();
}

void CHotKeyCtrl::ShowText()
{
    auto* edit = qobject_cast<QLineEdit*>(GetWidget());
    if (!edit) return;
    QString text;
    if (m_key != 0 && m_formatter) {
        text = m_formatter(m_key, m_modifiers);
    } else if (m_key != 0) {
        Qt::KeyboardModifiers keypad = Qt::NoModifier;
        const int qtKey = VirtualKeyToQtKey(m_key, (m_modifiers & HOTKEYF_EXT) != 0, &keypad);
        // An unknown key counts as 0, which leaves only the modifiers in the sequence.
        int combination = qtKey == Qt::Key_unknown ? 0 : qtKey;
        if (m_modifiers & HOTKEYF_SHIFT) combination |= Qt::SHIFT;
        if (m_modifiers & HOTKEYF_CONTROL) combination |= Qt::CTRL;
        if (m_modifiers & HOTKEYF_ALT) combination |= Qt::ALT;
        text = QKeySequence(combination).toString(QKeySequence::NativeText);
    }
    edit->setText(text);
}

void CHotKeyCtrl::TakeKey(UINT vk, UINT flags)
{
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == 0x5B || vk == 0x5C) return;
    quint16 modifiers = 0;
    if (Keys::IsKeyDown(VK_SHIFT)) modifiers |= HOTKEYF_SHIFT;
    if (Keys::IsKeyDown(VK_CONTROL)) modifiers |= HOTKEYF_CONTROL;
    if (Keys::IsKeyDown(VK_MENU)) modifiers |= HOTKEYF_ALT;
    // Only the bare key clears; Ctrl+Delete has modifiers 0x02 and is stored. The extended bit is
    // added after this test, since the main keyboard's Delete carries it and would otherwise never
    // clear.
    if ((vk == VK_DELETE || vk == VK_BACK) && modifiers == 0) {
        SetHotKey(0, 0);
    } else {
        // The key message's flags carry the extended-key bit (bit 24 of lParam) in bit 8.
        if (flags & 0x100) modifiers |= HOTKEYF_EXT;
        SetHotKey(quint16(vk), modifiers);
    }
    NotifyParent(EN_CHANGE);
}

void CHotKeyCtrl::OnKeyDown(UINT nChar, UINT, UINT nFlags)
{
    TakeKey(nChar, nFlags);
}

void CHotKeyCtrl::OnSysKeyDown(UINT nChar, UINT, UINT nFlags)
{
    TakeKey(nChar, nFlags);
}
