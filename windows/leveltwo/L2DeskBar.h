#pragma once
// CL2DeskBar: the desk orders worked from the Level II window (dialog bar 354, id 505): a sorted
// drop-down list of desk orders, each entry's item data its record id. A desk order is chosen in the
// list, attached by the window's opener or dropped on the window from the order desk.
#include <QString>
#include <functional>
#include <optional>

#include "core/trading/OrderDragText.h"
#include "windows/leveltwo/L2ViewMouseBar.h"

class CComboBox;
class CLevelTwoFrame;
class COrderUpdateItem;
struct COrderUpdateFields;

// A desk order dragged from the order desk (COrderDragText), of which the view keeps the number
// (field 6), the flag (field 7) and four texts (fields 5, 8, 3 and 9).
struct CL2DeskDrop {
    static constexpr int MaxText = COrderDragText::MaxText;
    static constexpr int MaxField = COrderDragText::MaxField;
    qint32 number = 0;
    bool flag = false;
    QString texts[4];
    // Null when the text does not begin with "_JUX~" or is out of bounds.
    static std::optional<CL2DeskDrop> Parse(const QString& text);
};

class CL2DeskBar : public CL2ViewMouseBar {
public:
    CL2DeskBar() = default;
    ~CL2DeskBar() override = default;
    bool Create(CLevelTwoFrame* frame);

    // Finds the desk order in the cache, lists it (once) and selects it; the frame's selected desk
    // order becomes it and the window changes to its symbol or loads it into the order entry bar.
    void SelectDeskOrder(int recordId);
    // An order update: the order's entry is rebuilt while it has shares left, else taken out (and,
    // when it was the selected one, the window's desk order and symbol are cleared).
    void OnOrderUpdate(const COrderUpdateFields& update, const COrderUpdateItem* order);
    // The trader chose an entry.
    void OnSelChange();
    // "%s %d (%d) %s %s %s %s - %d": side, quantity, leaves, symbol, price, destination, account, id.
    static QString EntryText(const COrderUpdateFields& order);
    CComboBox* Orders() const;
    int FindEntry(int recordId) const;

    // What the window does with a chosen desk order: its symbol loaded (the view's ChangeSymbol),
    // or, in the window's symbol, the order loaded into the order entry bar (its LoadDeskOrder).
    // The frame connects them when it creates the bar; until then the symbol goes to the frame's
    // symbol and the order stays the frame's selected desk order.
    std::function<void(const QString& symbol)> changeSymbol;
    std::function<void(const COrderUpdateItem& order)> loadDeskOrder;

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Warn(UINT textId, const char* english);
    void Attach(const COrderUpdateItem& order);
};
