#pragma once
// The caption bars of the unskinned build: in multi-instance mode every frame draws its own title
// bar in the running instance's two title colours, so that the windows of instances running side by
// side can be told apart. The frame becomes frameless and the bar, a widget at its top, takes over
// what the window manager did: moving by the bar, resizing from the edges, maximising on a double
// click, the minimise, maximise and close buttons, and Alt+F4. The bar is drawn once per state
// (active, inactive) and size into an image and copied from it at every repaint.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/frames/FrameCaption.h"
#include "platform/ColorRef.h"
#include "unskinned/SubclassWnd.h"

// The background painter: one colour per state; -1 is the palette's caption colour of that state.
class CCaptionBackground {
public:
    virtual ~CCaptionBackground() = default;
    virtual void Paint(QPainter& dc, int width, int height, bool active) const;
    virtual COLORREF GetActiveColor() const;
    virtual COLORREF GetInactiveColor() const;
    void SetColors(COLORREF active, COLORREF inactive)
    {
        m_crActive = active;
        m_crInactive = inactive;
    }

private:
    COLORREF m_crActive = COLORREF(-1);
    COLORREF m_crInactive = COLORREF(-1);
};

class CCaptionBarWidget;

class CCaption : public CSubclassWnd, public CFrameCaption {
public:
    static constexpr int Height = 24;       // the bar
    static constexpr int ButtonsWidth = 75; // the three buttons at its right
    static constexpr int Border = 4;        // the frame's edges that resize it
    enum class Button { None, Minimise, Maximise, Close };

    CCaption();
    ~CCaption() override;

    // CFrameCaption
    void Hook(CWnd* frame) override;
    bool IsHooked() const override { return CCtSubclassWnd::IsHooked(); }
    void UseInstanceColors() override;
    void Refresh() override;
    void Flash(bool invert) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetBackground(std::unique_ptr<CCaptionBackground> background);
    CCaptionBackground* GetBackground();
    // Black on a light background (lightness 150 or more on 0..240, pure yellow, pure green), else
    // the palette's caption text colour of the state.
    COLORREF GetTextColor(bool active);
    static COLORREF TextColorOn(COLORREF back, COLORREF text);
    bool IsActive() const { return m_bActive; }

    // The bar's image of the current state and size, drawn when it is not cached.
    const QImage& Image(const QSize& size);
    // How many images were drawn (the cache's test and benchmark count them).
    int RenderCount() const { return m_renders; }
    // The button at a point of the bar.
    Button ButtonAt(const QPoint& at, int width) const;
    void Press(Button button);
    QWidget* Bar() const;

protected:
    virtual void PaintContents(QPainter& dc);
    virtual void PaintBackground(QPainter& dc);
    virtual int PaintIcon(QPainter* dc);
    virtual int PaintButtons(QPainter* dc);
    virtual void PaintText(QPainter& dc);
    virtual void PaintBottomEdge(QPainter& dc);
    QRect GetTextRect();
    bool HasSystemMenu() const;
    QFont GetCaptionFont() const;
    bool OnNcActivate(bool active);
    // The frame's edge under a point of its widget (none: 0).
    Qt::Edges EdgesAt(const QPoint& at) const;

    QImage m_bmCache[2]; // inactive, active
    int m_cx = 0;
    int m_cy = 0;
    bool m_bActive = false;
    int m_renders = 0;
    std::unique_ptr<CCaptionBackground> m_pBackground;
    QPointer<CCaptionBarWidget> m_bar;
    // A move or resize by the mouse where the window system does not do it.
    QPoint m_dragStart;
    QRect m_dragFrom;
    Qt::Edges m_dragEdges;
    Qt::WindowFlags m_flags; // the frame's before it was hooked
};

// The one-line caption that the frames use: an icon of its own when one is set.
class CSingleLineCaption : public CCaption {
public:
    QIcon m_hIcon;

protected:
    int PaintIcon(QPainter* dc) override;
};

// Makes the frames' captions; the unskinned build's main installs it (SetFrameCaptionMaker).
std::unique_ptr<CFrameCaption> MakeSingleLineCaption();
