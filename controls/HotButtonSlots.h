#pragma once
// The hot-button bar's slots as an order window stores them (key "HkButtons"): each slot written
// "~id,face,text," one after the other. Reading splits at commas: a piece that begins with "~" opens
// a slot with its id, the next piece is the face colour, the one after it the text colour; at most
// count slots are read, from at most 4095 characters; a malformed number reads as 0.
// And the place of the buttons over the bar's rows: the first n mod rows rows hold one more button,
// each row's buttons share the width (the last takes what the division leaves over).
#include <QList>
#include <QRect>
#include <QString>

#include "controls/HkButtonBarDlg.h"

namespace HotButtonSlots {

using Slot = CHkButtonBarDlg::Slot;
using Slots = CHkButtonBarDlg::Slots;

// The first count slots (all 24 by default) in their stored form.
QString Format(const Slots& stored, int count = CHkButtonBarDlg::MaxButtons);
Slots Parse(const QString& text, int count = CHkButtonBarDlg::MaxButtons);

// The rule of the rows: the first row's top, the row's height and the step from one row's top to
// the next (a window may leave a line between rows or not), and where the first button begins.
struct RowRule {
    int top = 1;
    int height = 20;
    int step = 21;
    int left = 3; // the first button's left edge
};

// The rectangles of count buttons over rows rows (at least 1) in a bar width wide.
QList<QRect> Layout(int count, int rows, int width, const RowRule& rule);

// The command a button of a hot key sends: the key's own command, or its offset (send) command when
// the key's mode sends (or leaves it to the table's mode, which sends); 0 for no hot key command.
int CommandOf(int hotKeyId);

} // namespace HotButtonSlots
