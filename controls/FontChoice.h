#pragma once
// The font dialog of a settings dialog: the font chosen from the initial one, or the test's answer
// where a test has set one.
#include <QFont>

class CWnd;

namespace FontChoice {
// A test's answer to the font dialog (the initial font, the chosen one); false for a cancel.
using Hook = bool (*)(const QFont& initial, QFont& chosen);
// True with the chosen font; false when the trader cancelled.
bool Run(CWnd* parent, const QFont& initial, QFont& chosen, Hook hook);
} // namespace FontChoice
