#pragma once
// The new-mail indicator every window shows: the mail picture (the new-mail one while mail waits)
// and, in the standard program, "M" in white on blue while mail waits and no text on the dark pane
// otherwise; the unskinned program shows the picture alone in the cell's own colours.
#include <QColor>
#include <QPixmap>
#include <QString>

class CStatic;
class QFont;
class QPainter;
class QRect;

namespace MailPicture {

struct Look {
    QPixmap picture;
    QString text;
    QColor back, textColour; // invalid: the cell keeps its own
};
Look Of(bool mailWaiting);

// The cell painted: its back colour, the picture centred (scaled down to a smaller cell) and the
// text after the picture when the cell is wide enough for both.
void Paint(QPainter& p, const QRect& cell, bool mailWaiting, const QFont& font);
// The same as one picture of the size, for a cell that shows a picture.
QPixmap Render(const QSize& size, bool mailWaiting, const QFont& font, const QColor& underneath);
// A static control of a dialog as the mail cell: its text the indicator's, its picture the cell
// painted at the control's size.
void ShowIn(CStatic& cell, bool mailWaiting);

} // namespace MailPicture
