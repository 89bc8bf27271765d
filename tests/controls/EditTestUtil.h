#pragma once
// A window that holds typed edits and combos and records what they tell it: each command,
// character and click, and whether it came at once (sent) or from the queue (posted).
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <vector>

#include "common/WidgetKeys.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Wnd.h"

class CEditTestHost : public CWnd {
public:
    struct Note {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool posted;
    };
    std::vector<Note> notes;

    CEditTestHost()
    {
        Create(QStringLiteral("fields"), WS_OVERLAPPEDWINDOW, QRect(40, 40, 420, 300), nullptr, 0);
        GetWidget()->show();
        GetWidget()->activateWindow();
        QApplication::processEvents();
    }
    ~CEditTestHost() override
    {
        if (IsCreated()) DestroyWindow();
    }
    // Runs the posted messages; what arrives meanwhile counts as posted.
    void Pump()
    {
        m_bPumping = true;
        PumpMessages();
        QApplication::processEvents();
        m_bPumping = false;
    }
    void Clear() { notes.clear(); }
    // The notes of one message (and, when given, one notification code in wParam's high word).
    std::vector<Note> Of(UINT message, int code = -1) const
    {
        std::vector<Note> out;
        for (const Note& n : notes)
            if (n.message == message && (code < 0 || HIWORD(n.wParam) == unsigned(code))) out.push_back(n);
        return out;
    }

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_COMMAND || message == WM_CHAR || message == WM_LBUTTONDOWN) {
            notes.push_back({message, wParam, lParam, m_bPumping});
            if (message != WM_COMMAND) {
                *pResult = 0;
                return true;
            }
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }

private:
    bool m_bPumping = false;
};

// A key pressed and released on the widget (the text is what the key types).
inline void EditKey(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {})
{
    KeyOnWidget(w, key, mods, text);
}

// Characters typed one by one (a capital with Shift, as the keyboard gives it).
inline void EditType(QWidget* w, const QString& chars)
{
    for (QChar c : chars) {
        int key = c.toUpper().unicode();
        if (c == u' ') key = Qt::Key_Space;
        if (c == u'\b') key = Qt::Key_Backspace;
        if (c == u'\r') key = Qt::Key_Return;
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        EditKey(w, key, mods, QString(c));
    }
}
