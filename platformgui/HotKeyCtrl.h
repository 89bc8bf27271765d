#pragma once
// The hot-key control: an edit-like field that takes the key combination pressed in it (a
// virtual key and the modifier bits HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT, HOTKEYF_EXT)
// and shows it as text. Delete or Backspace without modifiers empties it (no key); pressing
// only modifiers changes nothing. Keys that the platform's control leaves to the dialog (Tab,
// Esc, Space) are the dialog's to take (SetHotKey). The parent hears EN_CHANGE when the
// combination changes by a key press.
#include <QString>
#include <functional>

#include "platformgui/Wnd.h"

constexpr quint16 HOTKEYF_SHIFT = 0x01;
constexpr quint16 HOTKEYF_CONTROL = 0x02;
constexpr quint16 HOTKEYF_ALT = 0x04;
constexpr quint16 HOTKEYF_EXT = 0x08;

class CHotKeyCtrl : public CWnd {
public:
    CHotKeyCtrl() = default;

    void SetHotKey(quint16 virtualKey, quint16 modifiers);
    void GetHotKey(quint16& virtualKey, quint16& modifiers) const;
    // The text shown for a combination; by default Qt's text of the key sequence.
    void SetTextFormatter(std::function<QString(int virtualKey, int modifiers)> formatter);
    QString GetWindowText() const override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT, UINT, UINT) override {}
    void OnSysChar(UINT, UINT, UINT) override {}

private:
    void TakeKey(UINT vk, UINT flags);
    void ShowText();
    quint16 m_key = 0;
    quint16 m_modifiers = 0;
    std::function<QString(int, int)> m_formatter;
};
