#pragma once
// The rules of trade maintenance without its windows: the form's checks before a send, the
// moments compared, the liquidity and option-symbol readings, the contra party file and the contra
// texts, and the two default lines of "TradeMaint". Shared by the trade maintenance window and the
// trading monitor's Maintain Selected.
//
// The texts stored in the default lines (instrument, open/close, covered, liquidity, commission
// schedule) are the window's language-free codes ("Equity", "OPEN", "COVERED", "Add",
// "(Default)"); the window shows their translations.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace TradeMaint {

// The checks of a send, in the order they run; None when all pass.
enum class Check {
    None,
    Trader,
    Side,
    Symbol,
    Quantity,
    CoverQty,
    Price,
    Account,
    Destination,
    CommSchedule,
    SettCurrAmt,
    Instrument,
    OpenClose,
    CoveredUn,
    TradeMoment, // the order moment is later than the trade moment
    OrderMoment, // the order received moment is later than the order moment
};

// What the checks read of the form (texts already trimmed).
struct CCheckedForm {
    QString trader;
    int sideIndex = -1;
    QString symbol;
    qint64 quantity = 0;
    qint64 coverQty = 0;
    QString price;
    QString account;
    QString destination;
    QString commSchedule;
    double settCurrAmt = 0;
    char instrument = 0; // 'E', 'F', 'O', 'X'; 0 for none chosen
    QString openClose;
    QString coveredUn;
    bool curDateTime = false;
    QDateTime trade;
    QDateTime order;
    QDateTime orderRcvd;
};
Check FirstFailedCheck(const CCheckedForm& form);

// "%Y%m%d%H%M%S" of a moment, as the request carries it.
QString Moment(const QDateTime& moment);

// The liquidity of a typed text: the letter of the first of "Add"/"A", "Remove"/"R",
// "Routed"/"X", "Opg Auction"/"O" that it equals (names: the four shown names in that order),
// with that letter as the native text; else no letter and the text itself.
struct CLiquidity {
    char letter = 0;
    QString native;
};
CLiquidity ParseLiquidity(const QString& text, const std::array<QString, 4>& names);

// An added option's symbol "ROOT[digit] YYMMDD<C|P><strike x 1000>": the root (a final digit
// dropped), "20" + the six characters, the put/call letter and the strike; parts that do not
// read stay empty or 0.
struct COptionSymbol {
    QString underlying;
    QString maturity;
    char16_t putCall = 0;
    double strike = 0;
};
COptionSymbol ParseOptionSymbol(const QString& symbol);

// ---- contra parties

// The longest part of a loaded contra text and text field of a default line.
constexpr int MaxPart = 50;
// The longest comma list written, so that a reader that takes 1,023 characters reads it whole.
constexpr int MaxListChars = 1023;

// One contra of a contra party file: the name shown and the code sent.
struct CContra {
    QString name;
    QString code;
};
// The lines of a contra file (upper case; empty lines skipped): with oneField a whole line is both
// name and code, else "code,name" (both trimmed; a line without a code or name names nothing).
// Lines beyond 255 characters, codes and names beyond 127 are cut there.
QList<CContra> ParseContraLines(const QString& text, bool oneField);

using ContraParts = std::array<QString, 4>; // contra, firm, badge, acronym
// Up to four non-empty comma-separated parts replace parts in order; reading stops at the first
// empty or missing part (the later parts keep their values); each loses its leading blanks.
void ParseContraField(const QString& text, ContraParts& parts);
// The contra of a request: the contra itself, or with carded the four parts joined by commas,
// an empty part written as one blank.
QString BuildContraText(const ContraParts& parts, bool carded);

// Every entry followed by a comma, as many entries in list order as fit in MaxListChars.
QString JoinContraList(const QStringList& entries);
// The non-empty pieces between commas.
QStringList SplitContraList(const QString& text);

// ---- "ContraDefauts" and "OtherDefauts"

struct COtherDefaults {
    int actionIndex = 0;
    QString account;
    QString trader;
    int seqNo = 0;
    int sideIndex = -1;
    int quantity = 0;
    QString symbol;
    QString price;
    QString destination;
    int coverQty = 0;
    QString commSchedule;
    QString liquidity;
    QString orderDate; // 13 to 16, 22 and 23: written, read back, not used
    QString orderTime;
    QString tradeDate;
    QString tradeTime;
    QString acronym;
    QString locateBroker;
    QString instrument;
    QString openClose;
    QString coveredUn;
    QString orderRcvdDate;
    QString orderRcvdTime;
    QString currency;
    QString settCurrency;
};
// The fields joined by commas, an empty text as one blank (a comma inside a text is left out, so
// that the line reads back as written; a text is cut at MaxPart).
QString FormatContraDefaults(const ContraParts& parts);
QString FormatOtherDefaults(const COtherDefaults& defaults);
// Read until the first field that does not read; the fields not read keep their values. The
// contra parts start empty.
void ParseContraDefaults(const QString& line, ContraParts& parts);
void ParseOtherDefaults(const QString& line, COtherDefaults& defaults);

} // namespace TradeMaint
