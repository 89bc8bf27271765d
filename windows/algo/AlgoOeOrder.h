#pragma once
// Algo Order Entry's order rules above the panel: the form's field checks, an order being
// changed, and the link to the selected desk order. Headless: the view gives its texts.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "windows/algo/AlgoOePanel.h"

class COrderMsg;
class COrderUpdateItem;

// The form's controls, by their ids (the focus of a failed check).
enum AlgoOeFormControl : int {
    AoeSide = 1306,
    AoeQty = 1307,
    AoeSymbol = 1008,
    AoePrice = 1310,
    AoeAccount = 1160,
    AoeTif = 1217,
    AoeDest = 1162,
    AoeStrategy = 1163,
    AoeDeskList = 503, // the desk-order bar's list
};

struct CAlgoOeForm {
    QString side, symbol, price, account, tif, dest, strategy;
    qint32 qty = 0;
};

// A time in force as the form's lists show it ("CLO" as its price word, "DAY" in the language,
// the other codes as they are), and the code of a time in force so shown (or given as its code).
QString ShownAlgoOeTif(const QString& code);
QString AlgoOeTifCode(const QString& shown);
// A typed quantity (the user's separators); nullopt when it is no whole number that fits.
std::optional<qint32> AlgoOeQty(const QString& text);
// Whether an offered list of the settings holds a word, by its code or by the text it shows.
bool AlgoOeOffered(const QStringList& offered, const QString& code);

// The form's checks in order (texts trimmed first); the first failure with its text and control.
// knownAccount: whether the account is the trader's.
AlgoOeCheck CheckAlgoOeForm(const CAlgoOeForm& form, const std::function<bool(const QString&)>& knownAccount);
// A replace of the cached order (after its fields were copied into order): OldQty, LvsQty of the
// new quantity less the filled part, OldAcct, no ClOrdId, the panels' OrderFlags2 bits and the
// auction flags cleared.
void PrepareAlgoOeChange(COrderMsg& order, const COrderUpdateItem& cached);
// Links order to the selected desk order (null: none selected): the symbol and the side must
// match; then OrderFlags 0x1000000 (and 0x100 when the dropped row carried its flag) and
// ParentRecordId. A refusal names the desk-order list.
AlgoOeCheck LinkAlgoOeDesk(COrderMsg& order, const COrderUpdateItem* desk, bool droppedFlag);
