#pragma once
// The program's message box. ShowMessageBox is the one way a message reaches the trader: an
// icon, a text and a row of standard buttons, built from an in-memory dialog template
// (CXDialogTemplate, one CXDialogItem per control) and run in a modal loop of its own
// (platformgui/ModalLoop.h) with the owner disabled, so timers and server messages keep
// flowing. Ctrl+C copies the whole box to the clipboard. It lives in the window layer because
// app/ (below controls/) shows boxes too.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/WindowMessages.h"

class CWnd;
class QWidget;

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFBUTTON4 = 0x00000300;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TOPMOST = 0x00040000;

constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// owner null: the active window's last active pop-up, or no owner. A null caption is "Error".
// Returns the id of the button pressed; -1 when the box cannot be made or the program quits
// while it is shown.
int ShowMessageBox(CWnd* owner, const QString& text, const QString& caption, UINT style);

// The boxes of the window layer's callers: over pOwner's top-level window (none: the active
// window, else the main window); an empty caption is "Error".
int PlatformMessageBox(CWnd* pOwner, const QString& text, const QString& caption, UINT type);

// The text of a box on the screen (the window of its modal loop); null for another window.
QString MessageBoxText(QWidget* box);

// While a shutdown runs nobody answers a box: with a sink set, no box is shown; its caption and
// text go to the sink and the default button is the answer. An empty sink shows boxes again.
using MessageBoxSink = std::function<void(const QString& caption, const QString& text)>;
void SetUnattendedMessageBoxes(MessageBoxSink sink);

// One control of a box: a button (0x0080) or a static (0x0082), in dialog units.
struct CXDialogItem {
    quint16 classAtom = 0;
    quint16 id = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    quint32 style = 0;
    quint32 exStyle = 0;
    QString text;
};

// The layout of one box, in pixels, then in dialog units of the base units given.
class CXDialogTemplate {
public:
    static constexpr quint16 ButtonAtom = 0x0080;
    static constexpr quint16 StaticAtom = 0x0082;
    static constexpr int IconId = 1000;
    static constexpr int TextId = 1001;
    enum class CloseRule { None, EscapeCancels, EscapeConfirms };

    // What the layout measures with: the dialog base units, the screen's width, the icon's size
    // (empty: none shown) and the text's extent within a square of the given side.
    struct Metrics {
        int baseX = 8;
        int baseY = 16;
        int screenWidth = 1024;
        QSize icon;
        std::function<int(const QString&)> textWidth;
        std::function<QSize(const QString&, int limit)> measureText;
    };

    CXDialogTemplate(const QString& text, const QString& caption, UINT style, const Metrics& metrics);

    const std::vector<CXDialogItem>& Items() const { return m_items; }
    QString Caption() const { return m_caption; }
    QString Text() const { return m_text; }
    UINT Style() const { return m_style; }
    quint32 DialogStyle() const { return m_dialogStyle; }
    QSize DialogSize() const { return m_size; } // dialog units
    int DefaultButtonId() const { return m_defaultId; }
    CloseRule GetCloseRule() const { return m_closeRule; }
    bool HasIcon() const { return m_hasIcon; }

    // The ids of the buttons of a style's set, left to right.
    static std::vector<int> ButtonIds(UINT style);
    static QString ButtonCaption(int id);
    // The text Ctrl+C puts on the clipboard: title, message and the button captions.
    static QString CopyText(const QString& title, const QString& message, const QStringList& buttons);

    // Runs the box over owner (may be null); the pressed button's id, -1 when none was.
    int RunModal(CWnd* owner) const;

private:
    std::vector<CXDialogItem> m_items;
    QString m_text;
    QString m_caption;
    UINT m_style = 0;
    quint32 m_dialogStyle = 0;
    QSize m_size;
    int m_defaultId = 1;
    CloseRule m_closeRule = CloseRule::None;
    bool m_hasIcon = false;
};
