#pragma once
// The order hot keys of the Level I window's forms, once for both forms: the pending hot key's
// row loaded into the form (ApplyHotKeyRow) or built and sent at once (RunHotKeyOrder, with
// SendHotKeyOrder per destination). They work on the frame's accessors; where the expanded form
// differs they ask the frame's IsExpandedForm().
//
// A row's text fields: "Current" is the form's own field, "Default" (or empty) the symbol's
// default; the quick form, which has no time in force, currency or preference field, takes
// "Current" as "Default" for them.
#include <QString>

#include "core/global/HotKeyRow.h"

class CLevelOneFrame;
class COrderMsg;

class CLevelOneHotKeyOrders {
public:
    // How the orders of one row ended.
    enum class Result { Sent, Refused, Stopped };

    explicit CLevelOneHotKeyOrders(CLevelOneFrame& frame) : m_frame(frame) {}

    void ApplyHotKeyRow();
    void RunHotKeyOrder();
    // The row's orders to the destination (empty: the row's own), then the after-send action
    // when every one went.
    Result SendHotKeyOrder(const CHotKeyRow& row, const QString& destination);
    QString ResolveRowDestination(const CHotKeyRow& row) const;

    static bool IsCurrentWord(const QString& text);
    static bool IsDefaultWord(const QString& text);
    // A row's symbol that names the window's own: "Current", or none at all (a key that names no
    // symbol fills the ticket shown instead of emptying it).
    static bool IsWindowSymbol(const QString& text);
    // The side letter of the row's action (0: none).
    char RowSide(const CHotKeyRow& row) const;
    qint32 RowQuantity(const CHotKeyRow& row, const QString& root, char side) const;
    QString RowPriceText(const CHotKeyRow& row) const;
    QString RowAccount(const CHotKeyRow& row, const QString& destination, const QString& root) const;
    // The price-type text of the row's stop kinds 1 to 5 (empty for the others).
    static QString StopKindText(int kind);
    // The row's second price (a stop limit's limit, a trailing stop's increment) as a number.
    double RowSecondPrice(const CHotKeyRow& row) const;

private:
    Result SendRowOrders(const CHotKeyRow& row, const QString& destination);
    bool BuildOrder(const CHotKeyRow& row, const QString& destination, const QString& root, COrderMsg& order);
    // Whether the quick form must give way to the expanded form to show the row.
    bool RowNeedsExpandedForm(const CHotKeyRow& row, const QString& destination, const QString& root) const;
    QString SymbolRoot() const;

    CLevelOneFrame& m_frame;
};
