#pragma once
// The classic algo window's rules, headless: the strategies of each real destination, the
// parameter cells each destination and strategy let the trader type, the "%/Slice" and
// "Duration" lock, the price type rule, and the pre-send check of an order.
//
// Destination, strategy and column names are the language-free names the rows and the wire
// carry (column names are the panes' English headers); choice lists are named, the panes show
// them in the trader's language.
#include <QList>
#include <QString>
#include <QStringList>

class COrderMsg;

namespace ClassicRules {

// The 44 strategy parameter columns, in the order of the rule's reset.
const QStringList& ParameterColumns();
// Those and "Price": the columns whose text colour follows the cell's state.
const QStringList& ColourColumns();

// The strategies a real destination offers, in order (empty for a destination without any).
const QStringList& StrategyList(const QString& realDest);

enum class Choices { None, RiskLowToHigh, RiskLowToExtreme, Peg };
// The texts of a choice list, language-free ("Low", "Medium", ...; "Primary", "Market", "Mid Market").
QStringList ChoiceCodes(Choices choices);

struct CParamCell {
    QString column;
    // Editable only before the order is sent.
    bool newOnly = false;
    Choices choices = Choices::None;
};
struct CStrategyCells {
    QList<CParamCell> cells;
    // A Risk Factor text the rule sets ("High" for GETDONE), or empty.
    QString forcedRiskFactor;
};
// The parameter cells a destination and strategy make editable; none for a pair without a rule.
const CStrategyCells& StrategyCells(const QString& realDest, const QString& strategy);
// The columns of StrategyCells that are editable for an order sent (open) or not yet sent.
QStringList EditableParameters(const QString& realDest, const QString& strategy, bool sent);

// The "%/Slice" and "Duration" lock: a text holds a value when its leading whole number is not 0.
struct CSliceDuration {
    bool sliceEditable = false;
    bool durationEditable = false;
};
bool HoldsValue(const QString& text);
CSliceDuration SliceDurationLock(const QString& slice, bool sliceApplicable, bool sliceEditable,
                                 const QString& duration, bool durationApplicable, bool durationEditable);
// The stage's "Price Type" cell may be typed exactly when the price holds one of numericChars.
bool PriceTypeEditable(const QString& price, const QString& numericChars);

// The pre-send check: trims Sym and Acct, then appends the first reason the order fails (one line,
// in the trader's language) to errorText and returns false; true when the order passes.
bool ValidateOrder(COrderMsg& order, QString& errorText);

} // namespace ClassicRules
