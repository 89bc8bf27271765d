#pragma once
// The order attributes dialog of the order entry windows' forms (command 18 and its special hot
// key): shown for the form's destination, quantity and price; on OK its values wait in the order
// checker for the next send, which the window then runs and clears.
#include <QString>

class CWnd;

namespace OeOrderAttributes {

// True on OK (the attributes are pending in the order checker).
bool AskForNextSend(CWnd* parent, const QString& destination, qint32 formQty, const QString& price,
                    bool trailingStop);

} // namespace OeOrderAttributes
