/*
 * Replaces the title bar of a hooked frame with one drawn and driven here. Hooking strips the
 * frame's own title flags and adds a child bar along its top, while unhooking puts the flags back.
 * The bar only shows an image cached by the caption and hands clicks back to it, and the caption
 * turns them into system commands sent to the frame. Messages of the frame pass through the
 * caption's window procedure, which keeps the bar's width and active look current and makes the
 * borders resize the window. Whatever changes the drawn content, other than size or active state,
 * must call Refresh, or the old image stays.
 */
#include "unskinned/Caption.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/MessageIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/QtColour.h"

namespace {
COLORREF PaletteColour(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    const QColor c = QApplication::palette().color(group, role);
    return RGB(c.red(), c.green(), c.blue());
}

constexpr Qt::WindowFlags kTitleHints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

QPalette::ColorGroup GroupOf(bool active)
{
    return active ? QPalette::Active : QPalette::Inactive;
}
} // namespace

// ---- CCaptionBackground --------------------------------------------------------------------------

void CCaptionBackground::Paint(QPainter& dc, int width, int height, bool active) const
{
    dc.fillRect(0, 0, width, height, QColorFromRef(active ? GetActiveColor() : GetInactiveColor()));
}

COLORREF CCaptionBackground::GetActiveColor() const
{
    // A stored value of COLORREF(-1) means "follow the palette". The palette is read on each call,
    // so a system colour change shows at the next redraw without resetting anything.
    return m_crActive == COLORREF(-1) ? PaletteColour(QPalette::Active, QPalette::Highlight) : m_crActive;
}

COLORREF CCaptionBackground::GetInactiveColor() const
{
    return m_crInactive == COLORREF(-1) ? PaletteColour(QPalette::Inactive, QPalette::Highlight) : m_crInactive;
}

// ---- the bar -------------------------------------------------------------------------------------

class CCaptionBarWidget : public QWidget {
public:
    // The caption pointer is not owned. The caption deletes the bar when it is unhooked or
    // destroyed, so the pointer stays valid for the bar's whole life.
    CCaptionBarWidget(CCaption* caption, QWidget* frame) : QWidget(frame), m_caption(caption)
    {
        // Qt skips erasing the background, so the image has to cover the whole bar.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("orvixCaption"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_caption->Image(size()));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) return;
        // A press on a button is only remembered here. The command waits for the release, so
        // sliding off the button before letting go cancels it.
        m_pressed = m_caption->ButtonAt(e->position().toPoint(), width());
        if (m_pressed != CCaption::Button::None) return;
        QWidget* frame = window();
        // The window system moves the window where it can; else the bar does.
        if (frame->windowHandle() && frame->windowHandle()->startSystemMove()) return;
        m_moving = true;
        m_start = e->globalPosition().toPoint();
        m_from = frame->pos();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // The position is worked out from the start of the drag, not step by step, so no error
        // builds up. With the frame at (100, 50), a press at (300, 60) and the pointer now at
        // (320, 65), the frame goes to (120, 55).
        if (m_moving) window()->move(m_from + e->globalPosition().toPoint() - m_start);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_moving = false;
        // The remembered button is cleared before Press runs, because that call can close the
        // frame. Nothing of the bar is touched after it.
        const CCaption::Button pressed = std::exchange(m_pressed, CCaption::Button::None);
        if (pressed != CCaption::Button::None && m_caption->ButtonAt(e->position().toPoint(), width()) == pressed)
            m_caption->Press(pressed);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // A double click on the free part of the bar toggles between maximised and restored, as
        // Press picks the command from the current state.
        if (e->button() == Qt::LeftButton &&
            m_caption->ButtonAt(e->position().toPoint(), width()) == CCaption::Button::None)
            m_caption->Press(CCaption::Button::Maximise);
    }

private:
    CCaption* m_caption;
    CCaption::Button m_pressed = CCaption::Button::None;
    bool m_moving = false;
    QPoint m_start;
    QPoint m_from;
};

// ---- CCaption ------------------------------------------------------------------------------------

CCaption::CCaption() = default;

CCaption::~CCaption()
{
    // The bar holds a raw pointer to this caption, so it must not outlive it.
    delete m_bar.data();
}

QWidget* CCaption::Bar() const
{
    return m_bar.data();
}

// Takes over a frame, or lets go of the present one when given null. Letting go when nothing is
// hooked does nothing, so repeated calls are harmless.
void CCaption::Hook(CWnd* frame)
{
    QWidget* w = IsHooked() && HookedWindow() ? HookedWindow()->GetWidget() : nullptr;
    if (!frame) {
        if (!IsHooked()) return;
        delete m_bar.data();
        if (w) {
            // Qt hides a window when its flags change, so its visibility is noted first and a
            // shown window is shown again. The same is done when hooking.
            const bool shown = w->isVisible();
            w->setContentsMargins(0, 0, 0, 0);
            w->setWindowFlags(m_flags);
            if (shown) w->show();
        }
        HookWindow(HWND(0));
        return;
    }
    // Moving to another frame first restores the old one, because m_flags has room for the flags
    // of one frame only.
    if (IsHooked()) Hook(nullptr);
    CSubclassWnd::Hook(frame);
    w = frame->GetWidget();
    if (!w) return;
    const bool shown = w->isVisible();
    // Frameless: the window system draws no title bar (and Qt drops the flag beside title hints).
    m_flags = w->windowFlags();
    w->setWindowFlags((m_flags & ~kTitleHints) | Qt::FramelessWindowHint);
    // The margins keep the frame's layout clear of the bar at the top and of the strips on the
    // other sides, where EdgesAt looks for a resize.
    w->setContentsMargins(Border, Height, Border, Border);
    // Without tracking, Qt reports moves only while a button is held, and the resize cursors would
    // not appear on hovering.
    w->setMouseTracking(true);
    m_bar = new CCaptionBarWidget(this, w);
    m_bar->setGeometry(0, 0, w->width(), Height);
    m_bar->show();
    m_bar->raise();
    if (shown) w->show();
    m_bActive = w->isActiveWindow();
    Refresh();
}

void CCaption::UseInstanceColors()
{
    // With no settings store the background keeps the colours it has.
    if (const CSettingsStore* store = Global().m_pSettingsStore)
        GetBackground()->SetColors(store->m_ActiveColor, store->m_InactiveColor);
    Refresh();
}

void CCaption::Refresh()
{
    // Clearing both images forces a fresh drawing for the active and the inactive look. A mere
    // change of active state needs no Refresh, since it only picks the other image.
    m_cx = m_cy = 0;
    m_bmCache[0] = m_bmCache[1] = QImage();
    if (m_bar) m_bar->update();
}

void CCaption::SetBackground(std::unique_ptr<CCaptionBackground> background)
{
    m_pBackground = std::move(background);
    Refresh();
}

CCaptionBackground* CCaption::GetBackground()
{
    // The default background is made on first use, so passing null to SetBackground brings the
    // default back.
    if (!m_pBackground) m_pBackground = std::make_unique<CCaptionBackground>();
    return m_pBackground.get();
}

// Picks black text on light backgrounds and the given colour on the others.
COLORREF CCaption::TextColorOn(COLORREF back, COLORREF text)
{
    const int r = GetRValue(back), g = GetGValue(back), b = GetBValue(back);
    // Lightness on a scale of 0 to 240, rounded. RGB(200, 200, 200) gives 188 and so black text,
    // while RGB(0, 120, 215) gives 101 and keeps the given colour. Pure yellow and pure green come
    // to just 120 though they look bright, hence their own tests below.
    const int lightness = ((std::max({r, g, b}) + std::min({r, g, b})) * 240 + 255) / 510;
    if (lightness >= 150 || back == RGB(255, 255, 0) || back == RGB(0, 255, 0)) return RGB(0, 0, 0);
    return text;
}

COLORREF CCaption::GetTextColor(bool active)
{
    const COLORREF back = active ? GetBackground()->GetActiveColor() : GetBackground()->GetInactiveColor();
    return TextColorOn(back, PaletteColour(GroupOf(active), QPalette::HighlightedText));
}

LRESULT CCaption::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* frame = HookedWindow();
    QWidget* w = frame ? frame->GetWidget() : nullptr;
    switch (message) {
    case WmSetText:
    case WmSysColorChange:
    case WmSettingChange:
        // The title and palette colours are baked into the cached images, so these messages must
        // drop the cache as well as reach the default handling.
        CallDefault();
        Refresh();
        return 0;
    case WmNcActivate: return OnNcActivate(wParam != 0);
    case WmWindowPosChanged:
        // The bar is placed by hand, not by a layout, so it has to follow the frame's width here.
        if (m_bar && w) m_bar->setGeometry(0, 0, w->width(), Height);
        break;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the frame, with or without a window manager.
        if (int(wParam) == VK_F4 && frame) {
            frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (w) {
            // The casts to short keep the sign: a low word of 0xFFFB is x = -5, which occurs when
            // a drag leaves the frame on the left.
            const QPoint at(short(lParam & 0xFFFF), short((lParam >> 16) & 0xFFFF));
            if (m_dragEdges) {
                // Global coordinates are needed because the frame's own origin shifts while its
                // left or top edge is dragged.
                const QPoint d = w->mapToGlobal(at) - m_dragStart;
                QRect r = m_dragFrom;
                // Each setter moves one side and leaves the opposite one in place. Dragging the
                // left edge of a 400 wide frame 30 to the right leaves it 370 wide.
                if (m_dragEdges & Qt::LeftEdge) r.setLeft(r.left() + d.x());
                if (m_dragEdges & Qt::RightEdge) r.setRight(r.right() + d.x());
                if (m_dragEdges & Qt::TopEdge) r.setTop(r.top() + d.y());
                if (m_dragEdges & Qt::BottomEdge) r.setBottom(r.bottom() + d.y());
                // A step that would go below the minimum size is dropped whole, and the frame
                // keeps its last accepted geometry.
                if (r.width() >= w->minimumWidth() && r.height() >= w->minimumHeight()) w->setGeometry(r);
                return 0;
            }
            const Qt::Edges edges = EdgesAt(at);
            if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
                w->setCursor(Qt::SizeFDiagCursor);
            else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
                w->setCursor(Qt::SizeBDiagCursor);
            else if (edges & (Qt::LeftEdge | Qt::RightEdge))
                w->setCursor(Qt::SizeHorCursor);
            else if (edges)
                w->setCursor(Qt::SizeVerCursor);
            else
                w->unsetCursor();
        }
        break;
    case WM_LBUTTONDOWN:
        if (w) {
            const QPoint at(short(lParam & 0xFFFF), short((lParam >> 16) & 0xFFFF));
            if (const Qt::Edges edges = EdgesAt(at)) {
                // The window system is asked to resize first. Only if it can't does the drag start
                // here, to be carried on by WM_MOUSEMOVE and ended by WM_LBUTTONUP.
                if (!w->windowHandle() || !w->windowHandle()->startSystemResize(edges)) {
                    m_dragEdges = edges;
                    m_dragStart = w->mapToGlobal(at);
                    m_dragFrom = w->geometry();
                }
                return 0;
            }
        }
        break;
    case WM_LBUTTONUP:
        if (m_dragEdges) {
            m_dragEdges = {};
            return 0;
        }
        break;
    default: break;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

// Inverting starts from the look now shown, so repeated calls with true blink the bar. A call with
// false returns it to the frame's real state. A disabled frame stays inactive throughout.
void CCaption::Flash(bool invert)
{
    const CWnd* frame = HookedWindow();
    const QWidget* w = frame ? frame->GetWidget() : nullptr;
    OnNcActivate(invert ? !m_bActive : (w && w->isActiveWindow()));
}

bool CCaption::OnNcActivate(bool active)
{
    // A disabled frame (a modal dialog over it) shows the inactive look.
    const CWnd* frame = HookedWindow();
    if (const QWidget* w = frame ? frame->GetWidget() : nullptr; w && !w->isEnabled()) active = false;
    if (active == m_bActive) return true;
    m_bActive = active;
    if (m_bar) m_bar->update();
    return true;
}

// Corners yield two edges at once, which selects the diagonal cursors and resizes both ways. A
// maximised frame has no edges to drag.
Qt::Edges CCaption::EdgesAt(const QPoint& at) const
{
    const CWnd* frame = HookedWindow();
    const QWidget* w = frame ? frame->GetWidget() : nullptr;
    if (!w || w->isMaximized()) return {};
    Qt::Edges edges;
    if (at.x() < Border) edges |= Qt::LeftEdge;
    if (at.x() >= w->width() - Border) edges |= Qt::RightEdge;
    if (at.y() < Border) edges |= Qt::TopEdge;
    if (at.y() >= w->height() - Border) edges |= Qt::BottomEdge;
    return edges;
}

// Draws at most once per size and active state until Refresh. The reference points into the cache,
// so its content changes with the next redraw of that slot. An empty size gives a null image.
const QImage& CCaption::Image(const QSize& size)
{
    if (size.width() != m_cx || size.height() != m_cy) {
        m_bmCache[0] = m_bmCache[1] = QImage();
        m_cx = size.width();
        m_cy = size.height();
    }
    QImage& image = m_bmCache[m_bActive ? 1 : 0];
    if (image.isNull() && m_cx > 0 && m_cy > 0) {
        image = QImage(m_cx, m_cy, QImage::Format_ARGB32_Premultiplied);
        QPainter dc(&image);
        PaintContents(dc);
        ++m_renders;
    }
    return image;
}

void CCaption::PaintContents(QPainter& dc)
{
    // The background fills the whole area, so it must come first or it would cover the rest.
    PaintBackground(dc);
    PaintIcon(&dc);
    PaintButtons(&dc);
    PaintBottomEdge(dc);
    PaintText(dc);
}

void CCaption::PaintBackground(QPainter& dc)
{
    GetBackground()->Paint(dc, m_cx, m_cy, m_bActive);
}

bool CCaption::HasSystemMenu() const
{
    const CWnd* frame = HookedWindow();
    return frame && (frame->GetStyle() & WS_SYSMENU);
}

// Returns the width taken at the left. With a null painter it only measures, which is how
// GetTextRect finds where the title starts.
int CCaption::PaintIcon(QPainter* dc)
{
    // Only a frame with a system menu shows its icon; the title then starts after it.
    if (!HasSystemMenu()) return 0;
    const CWnd* frame = HookedWindow();
    const QWidget* w = frame ? frame->GetWidget() : nullptr;
    if (dc && w) w->windowIcon().paint(dc, QRect(2, (Height - 16) / 2, 16, 16));
    return 22;
}

namespace {
// The pixels from a to b, b left out: a line of the buttons, across, down or at 45 degrees.
void PixelLine(QPainter& dc, int ax, int ay, int bx, int by)
{
    // The steps are -1, 0 or 1, so the line must be level, upright or exactly diagonal, or the
    // loop would miss its end. From (5, 14) to (15, 4) it draws ten points, the last at (14, 5).
    const int dx = (bx > ax) - (bx < ax), dy = (by > ay) - (by < ay);
    for (int x = ax, y = ay; x != bx || y != by; x += dx, y += dy)
        dc.drawPoint(x, y);
}

// A button's outline, its four corners left open.
void ButtonOutline(QPainter& dc, int x, int y0)
{
    PixelLine(dc, x + 1, y0, x + 20, y0);
    PixelLine(dc, x + 20, y0 + 1, x + 20, y0 + 20);
    PixelLine(dc, x + 19, y0 + 20, x, y0 + 20);
    PixelLine(dc, x, y0 + 19, x, y0);
}
} // namespace

int CCaption::PaintButtons(QPainter* dc)
{
    if (!dc) return ButtonsWidth;
    // Flat buttons: white outlines, the close button filled red.
    const int x0 = m_cx - 27, y0 = (m_cy - 21) / 2;
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setPen(QPen(Qt::white, 1));
    dc->setBrush(Qt::NoBrush);
    ButtonOutline(*dc, x0, y0);
    dc->fillRect(x0 + 1, y0 + 1, 19, 19, QColor(255, 0, 0));
    // Three adjoining lines for each diagonal make the strokes of the cross thicker.
    const int cross[6][4] = {{5, 6, 15, 16}, {6, 5, 16, 15}, {5, 5, 16, 16},
                             {5, 14, 15, 4}, {6, 15, 16, 5}, {5, 15, 16, 4}};
    for (const auto& l : cross)
        PixelLine(*dc, x0 + l[0], y0 + l[1], x0 + l[2], y0 + l[3]);
    const int max = x0 - 23;
    ButtonOutline(*dc, max, y0);
    dc->drawRect(max + 5, y0 + 5, 10, 10);
    // Two more rows under the top line of the square make it look like a small window with a title
    // bar.
    dc->fillRect(max + 6, y0 + 6, 9, 2, Qt::white);
    const int min = x0 - 46;
    ButtonOutline(*dc, min, y0);
    dc->fillRect(min + 5, y0 + 13, 7, 3, Qt::white);
    dc->restore();
    return ButtonsWidth;
}

// Uses Height where the painting uses the image height; they agree because the bar is always given
// that height. The gaps between buttons count as free title area, so in a bar 300 wide x = 271
// hits nothing and a press there moves the frame.
CCaption::Button CCaption::ButtonAt(const QPoint& at, int width) const
{
    const int x0 = width - 27, y0 = (Height - 21) / 2;
    if (at.y() < y0 || at.y() > y0 + 20) return Button::None;
    if (at.x() >= x0 && at.x() <= x0 + 20) return Button::Close;
    if (at.x() >= x0 - 23 && at.x() <= x0 - 3) return Button::Maximise;
    if (at.x() >= x0 - 46 && at.x() <= x0 - 26) return Button::Minimise;
    return Button::None;
}

// The buttons act through system commands, so the frame handles them in its own message handling.
void CCaption::Press(Button button)
{
    CWnd* frame = HookedWindow();
    if (!frame || !frame->GetWidget()) return;
    switch (button) {
    case Button::Close: frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE); break;
    case Button::Minimise: frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE); break;
    case Button::Maximise:
        frame->SendMessage(WM_SYSCOMMAND, frame->GetWidget()->isMaximized() ? SC_RESTORE : SC_MAXIMIZE);
        break;
    case Button::None: break;
    }
}

void CCaption::PaintBottomEdge(QPainter& dc)
{
    dc.fillRect(0, m_cy - 1, m_cx, 1, QApplication::palette().color(QPalette::Button));
}

QFont CCaption::GetCaptionFont() const
{
    // One font for the process: the system's title font when first asked, kept until exit (never
    // destroyed, so none outlives the application's fonts).
    static const QFont* const font = new QFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return *font;
}

QRect CCaption::GetTextRect()
{
    const int left = PaintIcon(nullptr);
    // The height stops one row short to leave the bottom edge line free. On a bar too narrow for
    // icon and buttons the width is held at 0 instead of going negative.
    return QRect(left, 0, std::max(0, m_cx - left - PaintButtons(nullptr) - 4), m_cy - 1);
}

void CCaption::PaintText(QPainter& dc)
{
    const CWnd* frame = HookedWindow();
    if (!frame || !frame->GetWidget()) return;
    const QRect r = GetTextRect();
    dc.setFont(GetCaptionFont());
    dc.setPen(QColorFromRef(GetTextColor(m_bActive)));
    const QString title = dc.fontMetrics().elidedText(frame->GetWidget()->windowTitle(), Qt::ElideRight, r.width());
    dc.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
}

// ---- CSingleLineCaption --------------------------------------------------------------------------

int CSingleLineCaption::PaintIcon(QPainter* dc)
{
    // Its own icon wins when one is set. Otherwise, or without a system menu, the base class
    // decides, and both report the same 22 pixels so the title stays in place.
    if (m_hIcon.isNull() || !HasSystemMenu()) return CCaption::PaintIcon(dc);
    if (dc) m_hIcon.paint(dc, QRect(2, (Height - 16) / 2, 16, 16));
    return 22;
}

std::unique_ptr<CFrameCaption> MakeSingleLineCaption()
{
    return std::make_unique<CSingleLineCaption>();
}
