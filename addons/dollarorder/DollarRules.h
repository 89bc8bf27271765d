#pragma once
// The dollar-amount add-on's rules without a window: the command line, the share quantity of the remaining
// amount, the order it sends, the fills it counts, the fill-report offer, the quote cells, and its settings
// and list files.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace Valumo {

struct DeskOrder {
    QString side, symbol, account, commName;
    double amount = 0; // dollars, kept to the cent above $167,772.16 too
    qint32 recordId = 0;
    bool hasRecord = false;
    double rate = 0, minAmount = 0;
};
// Each argument is one "/Key:value" switch; a value keeps any "/" it holds ("BRK/B"). error: the start-up
// message of a number that does not convert.
DeskOrder ReadCommandLine(const QStringList& args, QString* error = nullptr);
// "Valumo - BUY $100000 XYZ Acct=A1 Ord ID =7"; the amount in at most 7 significant digits ($1234568).
QString Caption(const DeskOrder& d);
// The shortest plain decimal text of v rounded to the given significant digits (12345678 to 7: "12345680").
QString SignificantText(double v, int digits);

// The one side rule of the quantity, the fees and the fills: a side word beginning "B" buys ("B", "BUY",
// "BUY CVR"), any other sells.
bool IsBuySide(const QString& side);

struct QuantityInputs {
    bool buy = true;
    QString priceChoice; // "(Bid)", "(Ask)", "(Last)" or a price
    QString bid, ask, last;
    QString commission, minCommission, secFee; // box texts
    double remaining = 0, commissionPaid = 0;
    int method = 1; // 1: no more than the amount; other: at least
};
struct QuantityResult {
    std::optional<qint64> shares; // nullopt: the run ended (silently unless error is set)
    QString error;
    double q = 0;
};
QuantityResult CalcQty(const QuantityInputs& in);

// The order a Send builds.
struct DollarOrder {
    QString account, symbol, side, destination, commName, tif, execInst, clientOrderId;
    qint32 quantity = 0;
    double limitPrice = 0;
    bool tifShownDay = false; // the TIF box then shows "DAY"
};
struct SendInputs {
    QString account, symbol, qty, side, destination, commName, tif, price;
    QString bid, ask, last;
    bool arcaNow = false, convNyOdd = false;
};
// nullopt (and error) when the quantity or the price is no number.
std::optional<DollarOrder> BuildOrder(const SendInputs& in, const QString& clientOrderId, QString* error = nullptr);
QString ClientOrderId(const QString& account, QDate day, int seq);
int NextSeq(int seq);

// What the fills of the sent order amount to.
struct FillTotals {
    qint32 shares = 0;
    double gross = 0, commission = 0, secFee = 0, avgPrice = 0, net = 0;
    double completed = 0, remaining = 0; // the two rows' Total $ Amt (completed shows 0 below 0)
};
// One fill; false (nothing counted) when a box holds no number.
bool AddFill(FillTotals& t, qint32 qty, double price, bool buy, const QString& commission, const QString& minCommission,
             const QString& secFee, double original);
// The report is offered once, when the quantity comes to 0 after a fill of a desk order.
bool ShouldOfferFill(qint64 shares, bool hasDeskRecord, bool offered, qint32 filledShares);
double RoundHalfEven(double v, int decimals);

// Quote cells.
QString PriceText(double v);       // "#.00": ".50", "12.30"
QString VolumeText(qint64 volume); // 999, 1k, 2k (halves to even)

// vlo.ini, vlo_accounts.txt, vlo_exec_accounts.txt in the program folder.
struct Settings {
    int seqNum = 1;
    QString secFee = QStringLiteral("41.80");
    double defaultComm = 0, defaultMinComm = 0;
    QString execAccount;
    int calcMethod = 0, sellCalcMethod = 0; // missing keys: at least the amount
    bool arcaNow = false, convNyOdd = false, sideEnabled = false;
};
struct CommissionRow {
    QString account, perShare, minimum;
};
class Files {
public:
    explicit Files(QString folder) : m_folder(std::move(folder)) {}
    // The sequence restarts on a new day (yyyymmdd in CurDate).
    // error: today's SeqNum is no number (the start-up's box); the keys after it are then not read.
    Settings LoadIni(QDate today, const Settings& current = {}, QString* error = nullptr) const;
    void WriteSeqNum(int next) const;
    // The account's commission and minimum, else the defaults; nullopt when the file holds no line.
    // error: the text of the box when the file cannot be read (a missing file among them).
    std::optional<std::pair<QString, QString>> ReadComm(const QString& deskAccount, const Settings& s,
                                                        QString* error = nullptr) const;
    QStringList ReadExecAccounts(QString* error = nullptr) const; // every line, trimmed
    // The settings dialog's lists (lines with fewer than two fields skipped; empty lines skipped).
    QList<CommissionRow> CommissionRows() const;
    QStringList ExecAccountList() const;
    // The dialog's OK: the keys as typed and both lists rewritten.
    struct DialogValues {
        QString execDefault, secFee, defaultComm, defaultMinComm;
        bool noMore = true, sellNoMore = true;
        int arcaNow = 0, convNyOdd = 0, enableSymbol = 0, enableSide = 0;
    };
    bool Save(const DialogValues& v, const QList<CommissionRow>& rows, const QStringList& execAccounts) const;
    QString IniPath() const;

private:
    QString m_folder;
};

} // namespace Valumo
