#pragma once
// CDomeStatusBar: the futures ladder's status line: the latest server log, order or execution
// text that concerns the window's contract (the log text names it between blanks), in the theme's
// text colour, orange for a flagged log entry, an execution's side colour for a new execution.
// Texts of sub-type 'C' never replace the one shown.
#include <QObject>
#include <QString>

#include "platform/ColorRef.h"

class CLogMsg;
class COrderUpdateMsg;
class CTradeUpdateMsg;
class CWnd;

class CDomeStatusBar {
public:
    // The window text colour of the colour scheme (the user's own in the unskinned build).
    static COLORREF ThemeText();
    static constexpr COLORREF Orange = 0x0062C4;

    // A double click on the mail indicator opens the messenger.
    void Attach(CWnd* line, CWnd* mail = nullptr);
    // The main window's Messenger command.
    static void OpenMessenger();
    void ShowText(const QString& text, COLORREF colour);
    // Each shows its message's text when it is for symbol (false: left as it was).
    bool ShowLogMessage(const CLogMsg& log, const QString& symbol);
    bool ShowOrderText(const COrderUpdateMsg& update, const QString& symbol);
    bool ShowTradeText(const CTradeUpdateMsg& trade, const QString& symbol);
    // The mail picture, with "M" on blue while mail waits; redrawn only when that changes.
    void UpdateMailIndicator(bool newMail);
    bool MailShown() const { return m_mailShown == 1; }
    const QString& Text() const { return m_text; }
    COLORREF Colour() const { return m_colour; }
    // The ladder's side colours: buying, selling, short, others.
    static COLORREF SideColour(char side);

private:
    class CMailClicks : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override;
    } m_mailClicks;
    CWnd* m_line = nullptr;
    CWnd* m_mail = nullptr;
    int m_mailShown = -1;
    QString m_text;
    COLORREF m_colour = ThemeText();
};
