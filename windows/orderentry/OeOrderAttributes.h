#pragma once
// The order attributes dialog of the order entry windows' forms (command 18 and its special hot
// key): shown for the form's destination, quantity and price; on OK its values wait in the order
// checker for the next send, which the window then runs and clears.
#include <QPoint>
#include <QString>

class COrderMsg;
class CQuoteItem;
class CSettingsStore;
class CWnd;

namespace OeOrderAttributes {

// True on OK (the attributes are pending in the order checker). The quote prices a pegged
// order's preset limit; it may be null. The opener's kept place of the dialog, when it keeps one,
// is where the dialog opens (centred while negative) and takes the place it was left at.
bool AskForNextSend(CWnd* parent, const QString& destination, qint32 formQty, const QString& price,
                    const CQuoteItem* quote, QPoint* place = nullptr);

// The automatic trailing stop of a form's new order, for a station with trailing stops and an
// order that is no trailing stop itself: the pending attributes' while the dialog's send runs,
// else the settings' ("AutoTstp", "TrailAmt", "TrailInc").
void ApplyAutoTrailingStop(COrderMsg& order, const CSettingsStore& settings);

// The destination's orders are all or none: its minimum quantity says so ("All or None").
// Its display quantity -1 only shows the whole order.
bool IsAllOrNoneDestination(const QString& destination);

} // namespace OeOrderAttributes
