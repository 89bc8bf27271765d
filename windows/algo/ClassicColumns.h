#pragma once
// The columns of the classic algo window's two panes, headless: each pane's column ids in order
// with their English names (the names the rules use), headings, cell kinds and the staged-order
// field each shows; the texts a cell shows of a staged order or a cached order, and what the
// cells put into an order message. Aggression, Risk Factor and PEG cells show the trader's
// language; the records and the wire carry the language-free codes.
#include <QString>
#include <QStringList>
#include <span>

#include "platform/WindowMessages.h"

class CStagedOrder;
class COrderMsg;
class COrderUpdateItem;

namespace ClassicColumns {

enum class Cell { Check, Plain, Combo, SortedCombo, TypedCombo, Qty, Int, Dec, Price, Time };
enum class Sort { Check, Text, Integer, Decimal, Aggression, Time };

struct Def {
    const char* name; // the English heading
    UINT heading;     // its resource text
    Cell cell;
    bool right;     // data cells right-aligned
    int decimals;   // Dec cells
    bool negatives; // Int and Dec cells
    int tag;        // the CStagedOrder field (0: none)
    bool readOnly;  // on the order pane
    Sort sort;
};

// 58 stage columns (ids 0-57) and 59 order columns (ids 0-58).
std::span<const Def> StageColumns();
std::span<const Def> OrderColumns();
constexpr int StageCount = 58;
constexpr int OrderCount = 59;
// The id of a column name in a table; -1 when none ("PEG" and "Peg" name the same column).
int IdOf(std::span<const Def> table, const QString& name);

// The trader's texts of the codes, and back (an unknown text is kept as it stands).
QString AggressionText(int level);
// The texts of levels 1 to 10, in order.
const QStringList& AggressionTexts();
int AggressionLevelOf(const QString& text);
QString RiskText(const QString& code);
QString RiskCode(const QString& text);
QString PegText(const QString& execInst);
QString PegCode(const QString& text); // "R", "P", "M", "T" or empty
QString YesText();
// The urgency level of a Risk Factor code: Low 1, Medium 5, High and Extreme 10, else 0.
int UrgencyLevel(const QString& code);

// A whole-number cell as the trader typed it (grouped by the user's thousands separator or not);
// 0 for a text that is no whole number.
qint32 WholeCell(const QString& text);

// The text a cell of a stage column shows of a staged order (times as seconds in timeValue).
QString StagedCellText(const CStagedOrder& order, const Def& def, qint64& timeValue);
// The staged order's field of a stage column from a cell's text (times from timeValue).
void SetStagedCell(CStagedOrder& order, const Def& def, const QString& text, qint64 timeValue);
// The text an order pane cell shows of a cached order (times as seconds in timeValue).
QString OrderCellText(const COrderUpdateItem& order, const Def& def, qint64& timeValue);
// The text of an order message's field as a stage cell shows it (a rejected order back on the stage).
QString MessageCellText(const COrderMsg& order, const Def& def, qint64& timeValue);
// Puts a parameter cell's text into the order message (the columns read only whole by the
// callers: Side, Sym, Account, Destination, Strategy, Qty, Price, Price Type, Tif, Risk Factor
// and PEG are left to them).
void SetOrderParameter(COrderMsg& order, const Def& def, const QString& text, qint64 timeValue);

} // namespace ClassicColumns
