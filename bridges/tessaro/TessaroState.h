#pragma once
// What Tessaro's handlers share: where their log lines and messages go, the vendor's root, the
// map from the service's symbols to orvix's, the request numbers and the clock.
#include <QHash>
#include <QString>
#include <functional>

class CBaseMsg;
namespace VendorT {
class CRoot;
}

class ITessaroOutput {
public:
    virtual ~ITessaroOutput() = default;
    virtual void Log(const QString& line) = 0;
    // Dropped (false) without a link to orvix.
    virtual bool SendMsg(CBaseMsg& msg) = 0;
    virtual bool SendData(const char* data, int length) = 0;
};

struct CTessaroState {
    CTessaroState(ITessaroOutput& output, VendorT::CRoot& vendorRoot) : out(output), root(vendorRoot) {}

    ITessaroOutput& out;
    VendorT::CRoot& root;
    // The service's symbol (as asked, a depth "2" included) -> orvix's symbol.
    QHash<QString, QString> vendorSymbols;
    // The event being handled.
    QString currentVendorSymbol;
    QString currentMainSymbol;

    // orvix's symbol for a service symbol: the one asked under, else the symbol itself.
    QString MainSymbol(const QString& vendorSymbol) const { return vendorSymbols.value(vendorSymbol, vendorSymbol); }
    // 1 to 999999, then 1 again.
    qint32 NextRequestId()
    {
        if (requestCounter > 999998) requestCounter = 0;
        return ++requestCounter;
    }
    qint32 requestCounter = 0;
    // Milliseconds of a steady clock (tests set it).
    std::function<qint64()> nowMs;
    qint64 NowMs() const;
};
