/*
 * Draws a push button with a colour swatch and opens a popup grid from which the user picks a
 * table colour, the automatic colour or one from a colour dialog. A click reaches ChooseColour,
 * which creates the popup; the popup reports each move and the final result to the button as CPN_
 * messages, and the button's OnWndMsg updates its colour and informs the parent. The two windows
 * keep each other's handles, not pointers. EndSelection reports the result once, and PostNcDestroy
 * covers a popup destroyed without it.
 */
#include "platformgui/ColourButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>

#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/QtColour.h"

namespace {

constexpr int ColourEdge = 2; // the platform's edge width

QString ColourText(UINT id, const char* builtIn)
{
    const QString text = IsResourceLibraryLoaded() ? LoadResString(id) : QString();
    return text.isEmpty() ? QString::fromLatin1(builtIn) : text;
}

// The position in the table is both the cell number and the choice number. Values are COLORREFs,
// 0xBBGGRR: 0x0000FF is red and 0xFF0000 blue.
const CColourPopup::Entry ColourTable[CColourPopup::ColourCount] = {
    {0x000000, "Black"},        {0x002AA5, "Brown"},         {0x404000, "Dark Olive Green"}, {0x005500, "Dark Green"},
    {0x5E0000, "Dark Teal"},    {0x8B0000, "Dark blue"},     {0x82004B, "Indigo"},           {0x282828, "Dark grey"},
    {0x00008B, "Dark red"},     {0x2068FF, "Orange"},        {0x008B8B, "Dark yellow"},      {0x009300, "Green"},
    {0x8E8E38, "Teal"},         {0xFF0000, "Blue"},          {0xC07B7B, "Blue-grey"},        {0x666666, "Grey - 40"},
    {0x0000FF, "Red"},          {0x5BADFF, "Light orange"},  {0x32CD32, "Lime"},             {0x71B33C, "Sea green"},
    {0xD4FF7F, "Aqua"},         {0xC09E7D, "Light blue"},    {0x800080, "Violet"},           {0x7F7F7F, "Grey - 50"},
    {0xCBC0FF, "Pink"},         {0x00D7FF, "Gold"},          {0x00FFFF, "Yellow"},           {0x00FF00, "Bright green"},
    {0xD0E040, "Turquoise"},    {0xFFFFC0, "Skyblue"},       {0x480048, "Plum"},             {0xC0C0C0, "Light grey"},
    {0xE1E4FF, "Rose"},         {0x8CB4D2, "Tan"},           {0xE0FFFF, "Light yellow"},     {0x98FB98, "Pale green "},
    {0xEEEEAF, "Pale turquoise"}, {0x8B8368, "Pale blue"},   {0xFAE6E6, "Lavender"},         {0xFFFFFF, "White"},
};

// An edge of one pixel: raised (light top-left) or sunken (dark top-left).
void ColourEdgeRect(QPainter& p, const QRect& r, bool raised)
{
    const QColor light(0x3C, 0x3C, 0x3C);
    const QColor dark(0x1E, 0x1E, 0x1E);
    p.setPen(raised ? light : dark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? dark : light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

// ---- the button -------------------------------------------------------------------------------

CColourButton::CColourButton()
    : m_defaultText(ColourText(IDS_COLOUR_AUTOMATIC, "Automatic")),
      m_customText(ColourText(IDS_COLOUR_MORE_COLORS, "More Colors..."))
{
}

void CColourButton::OnWidgetCreated(const QString& text)
{
    CButton::OnWidgetCreated(text);
    Redraw();
}

void CColourButton::SetColour(COLORREF colour)
{
    m_colour = colour;
    Redraw();
}

void CColourButton::Redraw()
{
    if (!m_pWidget) return;
    // The tip gives red, green and blue in decimal, with the default standing in for
    // CLR_AUTOMATIC: 0x2068FF reads 255 104 32.
    m_pWidget->setToolTip(QStringLiteral("%1 %2 %3")
                              .arg(GetRValue(m_colour == CLR_AUTOMATIC ? m_default : m_colour))
                              .arg(GetGValue(m_colour == CLR_AUTOMATIC ? m_default : m_colour))
                              .arg(GetBValue(m_colour == CLR_AUTOMATIC ? m_default : m_colour)));
    m_pWidget->repaint();
}

void CColourButton::TellParent(UINT message, COLORREF colour)
{
    if (CWnd* parent = GetParent()) parent->SendMessage(message, WPARAM(colour), LPARAM(GetDlgCtrlID()));
}

CColourPopup* CColourButton::GetPopup() const
{
    // The popup deletes itself, so only its handle is kept and looked up when needed.
    return m_hPopup ? dynamic_cast<CColourPopup*>(FromHandle(m_hPopup)) : nullptr;
}

void CColourButton::ChooseColour()
{
    if (!m_pWidget || GetPopup()) return;
    m_active = true;
    // Kept to tell at CPN_SELENDOK whether the colour really changed, since tracking may alter
    // m_colour in between.
    m_colourBefore = m_colour;
    const QRect r = GetWindowRect();
    // QRect's bottom is its last row, so one pixel more starts the popup just below: top 10 and
    // height 20 give bottom 29 and a popup at 30.
    auto* popup = new CColourPopup(r.bottomLeft() + QPoint(0, 1), m_colour, this, m_defaultText, m_customText);
    m_hPopup = popup->IsCreated() ? popup->GetSafeHwnd() : 0;
    // A popup whose creation failed never reached SetAutoDelete, so it is deleted here.
    if (!m_hPopup) delete popup;
    Redraw();
    TellParent(CPN_DROPDOWN, m_colour);
}

bool CColourButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        ChooseColour();
        return true; // the parent does not hear the click
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

bool CColourButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const COLORREF colour = COLORREF(wParam);
    switch (message) {
    case CPN_SELCHANGE:
        TellParent(CPN_SELCHANGE, colour);
        // With tracking on, the button previews the choice under the mouse or keys; a later cancel
        // restores the old colour.
        if (m_trackSelection) SetColour(colour);
        *pResult = 1;
        return true;
    case CPN_SELENDOK:
        m_active = false;
        // Cleared before the parent hears anything, so a handler that looks at the button finds
        // the popup gone.
        m_hPopup = 0;
        // The button stores the resolved default, while CPN_CLOSEUP and CPN_SELENDOK carry
        // CLR_AUTOMATIC as sent. CPN_SELCHANGE comes last, carries the stored colour and goes out
        // only if that differs from the colour at opening.
        SetColour(colour == CLR_AUTOMATIC ? m_default : colour);
        TellParent(CPN_CLOSEUP, colour);
        TellParent(CPN_SELENDOK, colour);
        if (m_colour != m_colourBefore) TellParent(CPN_SELCHANGE, m_colour);
        *pResult = 1;
        return true;
    case CPN_SELENDCANCEL:
        m_active = false;
        m_hPopup = 0;
        // On a cancel the message brings the colour the popup opened with, which undoes tracked
        // previews.
        SetColour(colour);
        TellParent(CPN_CLOSEUP, colour);
        TellParent(CPN_SELENDCANCEL, colour);
        *pResult = 1;
        return true;
    default: return CButton::OnWndMsg(message, wParam, lParam, pResult);
    }
}

bool CColourButton::OnPaintEvent(QPaintEvent*)
{
    QAbstractButton* button = GetButton();
    if (!button) return false;
    QPainter p(button);
    QStyleOptionButton opt;
    opt.initFrom(button);
    // m_active keeps the button looking pressed and focused while the popup holds the mouse and
    // keys.
    const bool selected = m_active || button->isDown();
    const bool focused = m_active || button->hasFocus();
    const bool enabled = button->isEnabled();
    if (selected) opt.state |= QStyle::State_Sunken;
    else opt.state |= QStyle::State_Raised;
    if (focused) opt.state |= QStyle::State_HasFocus;
    button->style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, button);
    QRect r = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    if (selected) r.translate(1, 1);
    r.adjust(1, 1, -1, -1);
    // The arrow, then an etched line that closes the swatch.
    const int x = r.right() - ColourEdge / 2;
    const int y = r.center().y();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? QColor(0xE6, 0xE6, 0xE6) : QColor(0x80, 0x80, 0x80));
    p.drawPolygon(QPolygon({QPoint(x - 4, y - 1), QPoint(x, y - 1), QPoint(x - 2, y + 1)}));
    // With r.right() at 50, x is 49, the arrow spans 45 to 49 with its tip at 47, the etched line
    // takes 42 and 43, and the swatch ends at 37.
    const int lineX = x - 4 - ColourEdge / 2 - 2;
    p.setPen(QColor(0x1E, 0x1E, 0x1E));
    p.drawLine(lineX, r.top(), lineX, r.bottom());
    p.setPen(QColor(0x3C, 0x3C, 0x3C));
    p.drawLine(lineX + 1, r.top(), lineX + 1, r.bottom());
    if (enabled) {
        const QRect swatch(QPoint(r.left() + 1, r.top() + 1), QPoint(lineX - 2 * ColourEdge - 1, r.bottom() - 1));
        p.setPen(Qt::black);
        p.setBrush(QColorFromRef(m_colour == CLR_AUTOMATIC ? m_default : m_colour));
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    return true;
}

// Moves the colour between a dialog's button and a variable: out of the button when
// saveAndValidate is set, into it otherwise. With no such button the variable stays as it was.
void ExchangeColourButton(bool saveAndValidate, CWnd* dialog, int id, COLORREF& colour)
{
    auto* button = dialog ? dialog->GetDlgItemAs<CColourButton>(id) : nullptr;
    if (!button) return;
    if (saveAndValidate)
        colour = button->GetColour();
    else
        button->SetColour(colour);
}

// ---- the popup --------------------------------------------------------------------------------

std::function<bool(COLORREF, COLORREF&)> CColourPopup::s_colourDialog;

bool RunColourDialog(COLORREF initial, COLORREF& chosen)
{
    if (CColourPopup::s_colourDialog) return CColourPopup::s_colourDialog(initial, chosen);
    const QColor start = initial == CLR_AUTOMATIC ? QColor(Qt::black) : QColorFromRef(initial);
    const QColor c = QColorDialog::getColor(start, nullptr, QString());
    if (!c.isValid()) return false;
    chosen = RGB(c.red(), c.green(), c.blue());
    return true;
}

const CColourPopup::Entry* CColourPopup::Table()
{
    return ColourTable;
}

// Builds, places and shows the popup. If creation fails it returns early, so the caller must check
// IsCreated. The 100 by 100 size is provisional until Layout runs.
CColourPopup::CColourPopup(QPoint topLeft, COLORREF colour, CColourButton* parent, const QString& defaultText,
                           const QString& customText)
    : m_defaultText(defaultText), m_customText(customText), m_initial(colour), m_chosenColour(colour),
      m_hButton(parent ? parent->GetSafeHwnd() : 0)
{
    m_margin = ColourEdge;
    // With the margin at 2 this is max(18, 11), so a cell is 18 pixels wide.
    m_box = qMax(18, 2 * m_margin + 7);
    if (!CreateEx(0, QString(), WS_POPUP, QRect(topLeft, QSize(100, 100)), parent, 0)) return;
    SetAutoDelete(true);
    // A pop-up of Qt's: it has the mouse and the keys, and a click outside closes it.
    m_pWidget->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_pWidget->setAttribute(Qt::WA_DeleteOnClose, false);
    // Set before Layout, which measures the captions in this font.
    m_pWidget->setFont(QApplication::font());
    Layout(topLeft, parent ? parent->GetWindowRect() : QRect());
    if (m_initial == CLR_AUTOMATIC && !m_defaultText.isEmpty()) {
        m_chosen = Automatic;
    } else {
        // A colour not found in the table is marked as Custom when that caption exists; the first
        // table match wins.
        m_chosen = m_customText.isEmpty() ? NoChoice : Custom;
        for (int i = 0; i < ColourCount; ++i) {
            if (ColourTable[i].colour == m_initial) {
                m_chosen = i;
                break;
            }
        }
    }
    const HWND self = GetSafeHwnd();
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_pWidget, [self](Qt::ApplicationState state) {
        if (auto* me = dynamic_cast<CColourPopup*>(FromHandle(self))) me->OnActivateApp(state == Qt::ApplicationActive);
    });
    // setWindowFlags hides a widget, so show has to come after it.
    m_pWidget->show();
    m_pWidget->setFocus();
}

// Stacks the automatic caption, the grid and the custom caption from top to bottom, and sets the
// rectangles that HitTest and OnPaintEvent use. An empty caption takes no room.
void CColourPopup::Layout(QPoint topLeft, const QRect& buttonRect)
{
    const int m = m_margin;
    const int b = m_box;
    int tw = 0;
    int th = 0;
    if (!m_defaultText.isEmpty() || !m_customText.isEmpty()) {
        const QFontMetrics fm(m_pWidget->font());
        const QSize d = fm.size(Qt::TextSingleLine, m_defaultText);
        const QSize c = fm.size(Qt::TextSingleLine, m_customText);
        tw = qMax(d.width(), c.width()) + 2 * m;
        th = qMax(d.height(), c.height()) + 4 * m + 2;
    }
    m_rows = (ColourCount + Columns - 1) / Columns;
    int width = 2 * m + Columns * b;
    int height = 2 * m + m_rows * b;
    if (!m_defaultText.isEmpty()) {
        width = qMax(width, tw);
        m_defaultRect = QRect(QPoint(m, m), QPoint(width - m - 1, 2 * m + th - 1));
        height += 3 * m + th;
        // With a margin of 2 and text 16 high, th is 26: the automatic caption covers y 2 to 29
        // and the shift is 30, so the first cell starts at 32.
        m_cellShift = 2 * m + th;
    }
    if (!m_customText.isEmpty()) {
        width = qMax(width, tw);
        m_customRect = QRect(QPoint(m, height), QPoint(width - m - 1, m + height + th - 1));
        height += 3 * m + th;
    }
    if (!m_defaultText.isEmpty()) m_defaultRect.setRight(width - m - 1);
    QRect r(topLeft, QSize(width, height));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect v = screen->virtualGeometry();
        if (r.right() > v.right()) r.moveRight(v.right());
        if (r.left() < v.left()) r.moveLeft(0);
        // If it would pass the bottom of the desktop, the popup opens above the button instead.
        if (r.bottom() > v.bottom() && buttonRect.isValid()) r.moveBottom(buttonRect.top() - 1);
    }
    m_pWidget->setGeometry(r);
}

QRect CColourPopup::CellRect(int i) const
{
    // With eight columns, for instance, cell 10 is column 2 of row 1; at box 18, margin 2 and
    // shift 30 it starts at (38, 50).
    return QRect((i % Columns) * m_box + m_margin, (i / Columns) * m_box + m_margin + m_cellShift, m_box, m_box);
}

int CColourPopup::HitTest(QPoint pt) const
{
    if (!m_customText.isEmpty() && m_customRect.contains(pt)) return Custom;
    if (!m_defaultText.isEmpty() && m_defaultRect.contains(pt)) return Automatic;
    const int x = pt.x() - m_margin;
    const int y = pt.y() - m_margin - m_cellShift;
    // Tested before dividing, because integer division rounds toward zero and would put x = -5 in
    // column 0.
    if (x < 0 || y < 0) return NoChoice;
    const int row = y / m_box;
    const int column = x / m_box;
    const int index = column + row * Columns;
    // Captions can make the popup wider than the grid, and the last row can be short, so column
    // and index are checked too.
    return row < m_rows && column < Columns && index < ColourCount ? index : NoChoice;
}

void CColourPopup::Send(UINT message, COLORREF colour)
{
    if (CWnd* button = FromHandle(m_hButton)) button->SendMessage(message, WPARAM(colour), 0);
}

// Makes a choice current and announces it. From 0 up a choice is a table index; Automatic, Custom
// and NoChoice have to stay negative for the tests here and in MoveBy.
void CColourPopup::Select(int choice)
{
    if (choice > ColourCount) choice = Custom;
    m_current = choice;
    if (m_pWidget) {
        m_pWidget->update();
        // The colour's name as the tip of the cell under the mouse.
        m_pWidget->setToolTip(choice >= 0 ? QString::fromLatin1(ColourTable[choice].name) : QString());
    }
    // Custom has no colour of its own yet, so it announces the initial one and leaves
    // m_chosenColour alone.
    COLORREF colour = m_initial;
    if (choice == Automatic) {
        colour = CLR_AUTOMATIC;
        m_chosenColour = colour;
    } else if (choice >= 0) {
        colour = ColourTable[choice].colour;
        m_chosenColour = colour;
    }
    Send(CPN_SELCHANGE, colour);
}

// Walks a ring: automatic, the colours in table order, custom, then automatic again, skipping
// absent captions. With both present, Left from colour 0 gives Automatic, then Custom, then the
// last colour. With eight columns, Up from 12 gives 4.
void CColourPopup::MoveBy(int key)
{
    const bool hasDefault = !m_defaultText.isEmpty();
    const bool hasCustom = !m_customText.isEmpty();
    const int last = ColourCount - 1;
    const int cur = m_current;
    const int row = cur >= 0 ? cur / Columns : cur;
    const int column = cur >= 0 ? cur % Columns : cur;
    // Where Right and Down go past the last colour; without captions they wrap to colour 0.
    auto beyond = [&] { return hasCustom ? Custom : hasDefault ? Automatic : 0; };
    int next = cur;
    switch (key) {
    case VK_LEFT:
        if (cur == Automatic) next = hasCustom ? Custom : last;
        else if (cur == Custom) next = last;
        else if (cur < 0) next = 0;
        else if (column == 0 && row == 0) next = hasDefault ? Automatic : hasCustom ? Custom : last;
        else if (column == 0) next = (row - 1) * Columns + Columns - 1;
        else next = cur - 1;
        break;
    case VK_UP:
        if (cur == Automatic) next = hasCustom ? Custom : last;
        else if (cur == Custom) next = last;
        else if (cur < 0) next = 0;
        else if (row == 0) next = hasDefault ? Automatic : hasCustom ? Custom : last;
        else next = cur - Columns;
        break;
    case VK_RIGHT:
        if (cur == Automatic) next = 0;
        else if (cur == Custom) next = hasDefault ? Automatic : 0;
        else if (cur < 0) next = 0;
        else {
            next = column == Columns - 1 ? (row + 1) * Columns : cur + 1;
            if (next > last) next = beyond();
        }
        break;
    case VK_DOWN:
        if (cur == Automatic) next = 0;
        else if (cur == Custom) next = hasDefault ? Automatic : 0;
        else if (cur < 0) next = 0;
        else {
            next = cur + Columns;
            if (next > last) next = beyond();
        }
        break;
    default: return;
    }
    Select(next);
}

void CColourPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_RETURN:
    // EndSelection destroys the window and may delete this object, so these cases return instead
    // of reaching the base call.
    case VK_SPACE: EndSelection(false); return;
    case VK_ESCAPE: EndSelection(true); return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: MoveBy(int(nChar)); break;
    default: break;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CColourPopup::OnMouseMove(UINT nFlags, QPoint point)
{
    const int hit = HitTest(point);
    if (hit != NoChoice && hit != m_current) Select(hit);
    CWnd::OnMouseMove(nFlags, point);
}

void CColourPopup::OnLButtonUp(UINT, QPoint point)
{
    // A release inside the popup but off the cells takes the current choice, or the initial colour
    // if none was made; outside, it cancels.
    EndSelection(!m_pWidget->rect().contains(point));
}

void CColourPopup::OnClose()
{
    // Qt closes a pop-up on a click outside it.
    EndSelection(true);
}

void CColourPopup::OnActivateApp(bool active)
{
    if (!active) EndSelection(true);
}

void CColourPopup::EndSelection(bool cancel)
{
    // The popup may be closed or the application deactivated while the colour dialog is open or
    // the window is going down; these flags keep that from sending a second result.
    if (m_ended || m_dialogOpen) return;
    if (!cancel && m_current == Custom) {
        m_dialogOpen = true;
        COLORREF picked = m_initial;
        const bool ok = RunColourDialog(m_initial, picked);
        m_dialogOpen = false;
        // Cancelling the dialog cancels the whole popup rather than returning to the grid.
        if (ok)
            m_chosenColour = picked;
        else
            cancel = true;
    }
    // Set before sending and destroying, so that OnClose or PostNcDestroy during teardown adds no
    // cancel.
    m_ended = true;
    if (cancel) {
        m_chosenColour = m_initial;
        Send(CPN_SELENDCANCEL, m_initial);
    } else {
        Send(CPN_SELENDOK, m_chosenColour);
    }
    DestroyWindow();
}

void CColourPopup::PostNcDestroy()
{
    if (auto* button = dynamic_cast<CColourButton*>(FromHandle(m_hButton))) {
        // Destroyed without a result, the popup leaves the button waiting with m_active set; the
        // cancel resets it to the initial colour.
        if (button->IsActive() && !m_ended) button->SendMessage(CPN_SELENDCANCEL, WPARAM(m_initial), 0);
    }
    CWnd::PostNcDestroy();
}

bool CColourPopup::OnPaintEvent(QPaintEvent*)
{
    QPainter p(m_pWidget);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor back(0x2D, 0x2D, 0x2D);
    p.fillRect(m_pWidget->rect(), back);
    auto face = [&](int choice, const QRect& r) {
        const bool current = choice == m_current;
        // The current choice is drawn raised and takes precedence over the one the popup opened
        // with, which is sunken.
        const bool chosen = choice == m_chosen && !current;
        p.fillRect(r, chosen ? QColor(0x3C, 0x3C, 0x3C) : back);
        if (current) ColourEdgeRect(p, r, true);
        else if (chosen) ColourEdgeRect(p, r, false);
    };
    auto caption = [&](const QRect& r, const QString& text) {
        p.setPen(QColor(0xE6, 0xE6, 0xE6));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    };
    const int m = m_margin;
    if (!m_defaultText.isEmpty()) {
        const QRect r = m_defaultRect.adjusted(1, 1, -1, -1);
        face(Automatic, r);
        p.setPen(QColor(0x1E, 0x1E, 0x1E));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(2 * m, 2 * m, -2 * m - 1, -2 * m - 1));
        caption(r, m_defaultText);
    }
    for (int i = 0; i < ColourCount; ++i) {
        const QRect cell = CellRect(i);
        face(i, cell);
        const QRect swatch = cell.adjusted(m + 1, m + 1, -(m + 1), -(m + 1));
        p.fillRect(swatch, QColorFromRef(ColourTable[i].colour));
        p.setPen(QColor(0x1E, 0x1E, 0x1E));
        p.setBrush(Qt::NoBrush);
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    if (!m_customText.isEmpty()) {
        p.setPen(QColor(0x1E, 0x1E, 0x1E));
        p.drawLine(2 * m, m_customRect.top(), m_pWidget->width() - 2 * m, m_customRect.top());
        p.setPen(QColor(0x3C, 0x3C, 0x3C));
        p.drawLine(2 * m, m_customRect.top() + 1, m_pWidget->width() - 2 * m, m_customRect.top() + 1);
        // Starts 5 pixels down at margin 2, which keeps the face clear of the two-line separator
        // above.
        const QRect r = m_customRect.adjusted(1, 2 * m + 1, -1, -1);
        face(Custom, r);
        caption(r, m_customText);
    }
    ColourEdgeRect(p, m_pWidget->rect().adjusted(0, 0, -1, -1), true);
    return true;
}
