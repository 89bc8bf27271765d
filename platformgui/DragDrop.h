#pragma once
// Text drag and drop between windows: a source drags a text (text/plain, the copy effect); a window
// registers a CDropTarget, which is told when a drag enters, moves over, leaves and drops on it.
// A drop's text reaches the target cut to the target's limit, so a hostile drag cannot make it
// read without bound.
#include <QPoint>
#include <QPointer>
#include <QString>

#include "platformgui/Wnd.h"

class QMimeData;

constexpr UINT DROPEFFECT_NONE = 0;
constexpr UINT DROPEFFECT_COPY = 1;
constexpr UINT DROPEFFECT_MOVE = 2;

class CDropTarget {
public:
    explicit CDropTarget(int maxTextChars = 1 << 16) : m_maxText(maxTextChars) {}
    virtual ~CDropTarget();
    CDropTarget(const CDropTarget&) = delete;
    CDropTarget& operator=(const CDropTarget&) = delete;

    // The window takes drops from now on (one window per target); false when it has no widget.
    bool Register(CWnd* pWnd);
    void Revoke();
    CWnd* GetWindow() const;
    int GetMaxTextChars() const { return m_maxText; }

    // Points are in the window's client coordinates. The default effect: copy when the drag has text.
    virtual UINT OnDragEnter(CWnd* pWnd, const QString& text, QPoint point);
    virtual UINT OnDragOver(CWnd* pWnd, const QString& text, QPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // The drop of a text; true when the window took it.
    virtual bool OnDrop(CWnd* pWnd, const QString& text, UINT effect, QPoint point);

    // The text of a drag's data (text/plain), at most maxChars characters; empty without text.
    static QString TextOf(const QMimeData* data, int maxChars);

private:
    HWND m_hWnd = 0;
    QPointer<QObject> m_filter; // goes with the window's widget
    int m_maxText;
};

// Drags the text from the source window with the allowed effects; returns the effect that the
// drop target chose (DROPEFFECT_NONE when none took it).
UINT DoDragText(CWnd* pSource, const QString& text, UINT allowedEffects = DROPEFFECT_COPY);
