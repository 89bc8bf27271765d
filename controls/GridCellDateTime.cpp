/*
 * Edits a cell's time in a picker laid over the cell and writes the time as text. The picker holds
 * a pointer to the cell's time and changes it only in FinishEdit, which every way of ending
 * reaches: a key, a loss of focus or the grid's EndEdit. FinishEdit stores the time, notifies the
 * grid and hides the picker. The cell owns the picker and keeps it after the end, until the next
 * edit or its own destruction.
 */
#include "controls/GridCellDateTime.h"

#include <QApplication>
#include <algorithm>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QStyle>
#include <ctime>

#include "controls/GridCtrl.h"
#include "controls/InPlaceEdit.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/ResTemplates.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"

// ---------------------------------------------------------------- the picker

CInPlaceDateTime::CInPlaceDateTime(CWnd* pParent, const QRect& rect, quint32 style, UINT nID, int nRow, int nCol,
                                   COLORREF crFore, COLORREF crBack, qint64* pTime, UINT nFirstChar,
                                   const QString& initText)
    : m_pTime(pTime), m_nRow(nRow), m_nCol(nCol), m_sInitText(initText),
      m_pRestoreTime(pTime)
{
    // When the window cannot be made the picker stays without a widget, which is how the cell's
    // Edit recognises the failure.
    if (!Create(QString(), style | WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, int(nID))) return;
    QWidget* w = GetWidget();
    QStyle* st = w->style();
    const QFontMetrics fm(pParent->GetWidget() ? pParent->GetWidget()->font() : w->font());
    const QSize text = fm.size(0, QStringLiteral("23:59:59"));
    SetFormat(QStringLiteral("HH:mm:ss"));
    CDateTimeCtrl::SetTime(QDateTime::fromSecsSinceEpoch(*m_pTime));
    if (pParent->GetWidget()) w->setFont(pParent->GetWidget()->font());
    // Never narrower than the picker needs for its text, frame and arrows.
    const int width = std::max(2 + st->pixelMetric(QStyle::PM_ScrollBarExtent) + text.width(), w->sizeHint().width());
    // The size comes from the text and not from the cell: a text height of 15 gives 15 * 4 / 3 + 2
    // = 22.
    const int height = text.height() * 4 / 3 + 2;
    MoveWindow(rect.left(), rect.top(), width, height);
    SetFocus();
    // A click, Return or a key from Page Up to the down arrow only opens the picker; another
    // starting key is passed on as its first typed character.
    const bool silent = nFirstChar == GRID_EDIT_CLICK || nFirstChar == UINT(VK_RETURN) ||
                        (nFirstChar >= UINT(VK_PRIOR) && nFirstChar <= UINT(VK_DOWN));
    if (!silent) SendMessage(WM_CHAR, WPARAM(nFirstChar), 0);
}

void CInPlaceDateTime::EndByKey(UINT key)
{
    // The key must be stored before the focus moves, because losing the focus already runs
    // FinishEdit, which reports it.
    m_nLastChar = key;
    if (CWnd* parent = GetParent()) parent->SetFocus();
    FinishEdit(); // in case the focus did not move (the parent already had it)
}

void CInPlaceDateTime::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Remembers that a key went down in the picker itself. Without it, the release of a Return
    // pressed before the picker opened would end the edit at once.
    m_bKeySeen = true;
    // With Ctrl held, the arrow and page keys end the edit and are reported as its last key;
    // otherwise they go to the control while m_bExitOnArrows is false.
    const bool paging = nChar == UINT(VK_PRIOR) || nChar == UINT(VK_NEXT) ||
                        (nChar >= UINT(VK_LEFT) && nChar <= UINT(VK_DOWN));
    if (paging && (m_bExitOnArrows || Keys::IsKeyDown(VK_CONTROL))) return EndByKey(nChar);
    // Tab, Return and Escape end on their key-up.
    if (nChar == UINT(VK_TAB) || nChar == UINT(VK_RETURN) || nChar == UINT(VK_ESCAPE)) return;
    CDateTimeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceDateTime::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bKeySeen && (nChar == UINT(VK_TAB) || nChar == UINT(VK_RETURN) || nChar == UINT(VK_ESCAPE))) {
        if (nChar == UINT(VK_ESCAPE)) {
            // The control shows the time it holds: the old time brings back the starting text.
            CDateTimeCtrl::SetTime(QDateTime::fromSecsSinceEpoch(*m_pRestoreTime));
        }
        return EndByKey(nChar);
    }
    CDateTimeCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CInPlaceDateTime::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // These keys are kept from the control as characters too, as they only serve to end the edit.
    if (nChar == UINT(VK_TAB) || nChar == UINT(VK_RETURN) || nChar == UINT(VK_ESCAPE)) return;
    CDateTimeCtrl::OnChar(nChar, nRepCnt, nFlags);
}

void CInPlaceDateTime::OnKillFocus(CWnd* pNewWnd)
{
    CDateTimeCtrl::OnKillFocus(pNewWnd);
    if (pNewWnd != this) FinishEdit();
}

void CInPlaceDateTime::FinishEdit()
{
    if (m_bFinished) return;
    // Set before anything else, so that a focus change during the notification or the hiding
    // cannot send a second end.
    m_bFinished = true;
    QString text;
    // The cell's time is stored before the notification, so the grid's handler already finds the
    // new value. An end without a key reports 0.
    if (QDateTimeEdit* edit = GetDateTimeEdit()) {
        text = edit->text();
        *m_pTime = edit->dateTime().toSecsSinceEpoch();
    }
    CInPlaceEdit::SendEndNotify(*this, m_nRow, m_nCol, text, m_nLastChar);
    // The cell deletes the picker after the end.
    if (QWidget* w = GetWidget()) w->hide();
}

// ---------------------------------------------------------------- the cell

CGridCellDateTime::CGridCellDateTime() : m_nTime(WallClock::NowSecs()) {}

CGridCellDateTime::CGridCellDateTime(UINT style) : m_nTime(WallClock::NowSecs())
{
    Init(style);
}

QString CGridCellDateTime::FormatTime(qint64 time, UINT style, const QString& otherwise)
{
    // The style is compared as a whole, not bit by bit: 9 gives the time, 0 the date, and a value
    // such as 1 returns the otherwise text.
    const char* form = style == GRID_DTS_TIMEFORMAT ? "%X" : style == GRID_DTS_SHORTDATEFORMAT ? "%x" : nullptr;
    if (!form) return otherwise;
    const std::time_t t = std::time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64] = {};
    // strftime returns 0 when the result does not fit the buffer, which gives an empty string.
    const size_t n = std::strftime(buffer, sizeof buffer, form, &local);
    return QString::fromLocal8Bit(buffer, qsizetype(n));
}

void CGridCellDateTime::Init(UINT style)
{
    m_nTime = WallClock::NowSecs();
    m_dwStyle = style;
    // The present text is passed as the fallback, so a style without a format leaves the text as
    // it was.
    SetText(FormatTime(m_nTime, m_dwStyle, GetText()));
    SetFormat(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CGridCellDateTime::SetTime(qint64 time)
{
    m_nTime = time;
    SetText(FormatTime(m_nTime, m_dwStyle, GetText()));
}

bool CGridCellDateTime::Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint, UINT nID, UINT nChar)
{
    if (nChar != GRID_EDIT_CLICK) return true;
    // The picker left over from the last edit is destroyed before a new one is made.
    m_picker.reset();
    m_picker = std::make_unique<CInPlaceDateTime>(&grid, rect, m_dwStyle | GRID_DTS_UPDOWN, nID, row, col,
                                                  grid.GetItemFgColour(row, col), grid.GetItemBkColour(row, col),
                                                  &m_nTime, GRID_EDIT_CLICK, GetText());
    // After a failed creation both the owner and m_pEditWnd are null, so the cell shows no open
    // editor.
    if (!m_picker->GetWidget()) m_picker.reset();
    m_pEditWnd = m_picker.get();
    return true;
}

void CGridCellDateTime::EndEdit()
{
    if (m_pEditWnd) m_pEditWnd->FinishEdit();
}

QSize CGridCellDateTime::GetCellExtent(CGridCtrl& grid, int row, int col) const
{
    QSize size = CGridCell::GetCellExtent(grid, row, col);
    const int scrollHeight = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    size.setHeight(std::max(size.height(), scrollHeight));
    return size;
}

void CGridCellDateTime::OnEndEdit()
{
    // The hidden picker goes at the next edit or with the cell (never inside its own handlers).
    m_pEditWnd = nullptr;
}

CWnd* CGridCellDateTime::GetEditWnd() const
{
    return m_pEditWnd;
}
