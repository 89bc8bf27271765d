#pragma once
// The strategy panels of Algo Order Entry as one engine over one table per broker: the
// controls with their kinds and record tags, the controls each template enables, the list
// items, and the rules that turn the enabled controls' values into defaults, order fields
// and checks. Headless: the panel widgets are laid out from these tables.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "core/global/AlgoBrokers.h"

class CAlgoStrat;
class COrderFix;
class COrderMsg;
class COrderUpdateItem;

enum class AlgoOeKind { Time, Int, Real, List, Combo, Text, Check };

struct AlgoOeControl {
    int id;
    AlgoOeKind kind;
    int recordTag;     // the strategy record's tag of the value
    const char* label; // the English label (the widget takes its text from the resources)
};

// The values of one panel: every control's value as text ("HHMMSS" times, "0"/"1" checks)
// and the controls enabled now. Only enabled controls are loaded, saved, checked and sent.
struct CAlgoOeValues {
    QString broker;
    QString strategy;
    QHash<int, QString> values;
    QSet<int> enabled;
    bool changing = false; // the window changes a sent order
    QString priceText;     // the view's price field

    bool On(int id) const { return enabled.contains(id); }
    QString Text(int id) const { return values.value(id).trimmed(); }
    qint32 Int(int id) const;
    double Real(int id) const;
    bool Checked(int id) const { return Int(id) != 0; }
    void Set(int id, const QString& value) { values.insert(id, value); }
};

struct AlgoOeCheck {
    QString message; // empty: the values pass
    int focus = 0;   // the control at fault
    bool Passed() const { return message.isEmpty(); }
};
// A failed check: the text of the resource string and the control at fault.
AlgoOeCheck AlgoOeFailure(quint32 textId, int focus);

// The controls of a panel class in table order.
std::span<const AlgoOeControl> AlgoOeControls(AlgoPanel panel);
const AlgoOeControl* FindAlgoOeControl(AlgoPanel panel, int id);
// The controls the strategy's template enables; empty without a template.
QSet<int> AlgoOeTemplateControls(const QString& broker, const QString& strategy);
// A panel for broker and strategy: every control's initial value, the template's controls enabled.
CAlgoOeValues MakeAlgoOeValues(const QString& broker, const QString& strategy);
// The template's controls, then the rules that follow other controls' values.
void RefreshAlgoOeEnabled(CAlgoOeValues& panel);
// After the trader picked an item of list id: its interlocks, then the enabled controls.
void AlgoOeSelectionChanged(CAlgoOeValues& panel, int id);
// The items of a list control of the panel, in list order.
QStringList AlgoOeListItems(const QString& broker, const QString& strategy, int id);

// The spin beside a panel's number field: one click steps the field up (delta 1 or more) or down.
// Whole numbers and percentages step by 1 within the field's bounds, prices and other decimals by
// their step (priceInc: the order-entry price step) and never below 0 unless the field takes
// negatives, quantities by the quantity edit's step (qtyStep) from its minimum of 100. nullopt: the
// field has no spin. The lists with a quantity edit (ITG's MOO and MOC Part and Auction Vol %, 1 to
// 100 by 1; CLEARPOOL's Max Floor, from 0 by 100) step by the Up and Down keys alone: no spin.
bool HasAlgoOeSpin(AlgoPanel panel, int id);
std::optional<QString> StepAlgoOeField(AlgoPanel panel, int id, const QString& text, int delta, double priceInc,
                                       int qtyStep = 100);

// How a decimal field of the panel takes typing: its decimals and whether it takes a minus.
// nullopt: a plain edit.
struct AlgoOeEditForm {
    int decimals;
    bool negatives;
};
std::optional<AlgoOeEditForm> AlgoOeEditFormOf(AlgoPanel panel, int id);
// The whole-number edits that take digits alone (a typed letter, sign or point is refused).
bool IsAlgoOeDigitsOnly(AlgoPanel panel, int id);

// The enabled controls from the strategy record, and back ("Save as Default" resets the record first).
void LoadAlgoOeDefaults(CAlgoOeValues& panel, const CAlgoStrat& record);
void SaveAlgoOeDefaults(const CAlgoOeValues& panel, CAlgoStrat& record);
// The enabled controls from the order being changed and its broker parameter record (null
// when the cache holds none: those controls keep their values).
void LoadAlgoOeOrder(CAlgoOeValues& panel, const COrderUpdateItem& order, const COrderFix* fix);
// The enabled controls' values into the order's fields and its broker parameter texts.
void ApplyAlgoOeValues(const CAlgoOeValues& panel, COrderMsg& order);
// The panel's own checks in order; the first failure with its message and control. order
// may be null (saving defaults).
AlgoOeCheck ValidateAlgoOe(const CAlgoOeValues& panel, const COrderMsg* order);
