#pragma once
// CSplitterFrame: a window of panes over each other in a splitter, its settings in a section of the
// desktop file ("Kind-n", "Kind-0" the defaults of a new window): the basket window and the desk.
#include <QString>
#include <QStringList>
#include <functional>

#include "app/frames/BaseFrame.h"

class CMenu;
class CQuoteRqstMsg;
class CSplitterWnd;

class CSplitterFrame : public CBaseFrame {
protected:
    // A window of that type, on those ticks (CBaseFrame's timer flags); whether it is the first of its
    // type is taken as it is made.
    CSplitterFrame(int windowType, int timerFlags);
    // Window 1 without a section of its own (first) takes the kind's defaults (defaults); then the title
    // and menu switches from the section's "ControlBars" (up to 80 characters, "1,1,0,1" when missing; a
    // text without a menu field leaves the menu bar at menuWhenShort), no status bar, and no caption
    // without the title.
    void ReadSplitterBars(const QString& first, const QString& defaults, const QString& file, bool menuWhenShort);
    // The splitter of rows panes over each other, owned by and the client of the frame; null when it
    // cannot be made.
    CSplitterWnd* CreateSplitter(int rows);
    // A pane's saved size, "%d %d" (its width and height): the height, or def when the text does not parse.
    static int SavedPaneHeight(const QString& text, int def);
    // A level 1 request, snapshot and subscription or its end, of the symbols, each once ("BRK.B" as root
    // "BRK" of share class "B", a symbol without a class as "*"); fill sets what the window adds. Nothing
    // without a symbol.
    void SendLevelOneRequest(const QStringList& symbols, bool subscribe,
                             const std::function<void(CQuoteRqstMsg&)>& fill = {});
    // The texts of the window menu's "System" popup, ids of the window's string table.
    struct SystemMenuTexts {
        UINT restore, move, size, minimize, maximize, close, system;
    };
    // The "System" popup appended to popup: Restore only for a minimised or maximised window, Move and
    // Size only for neither, Minimize and Maximize while the window is not so, then Close.
    void AppendSystemPopup(CMenu& popup, const SystemMenuTexts& texts) const;

    // No other window of the type was open when this one was made.
    bool m_firstOfType = true;
};
