#pragma once
// What the order and order maintenance objects share: the order-action pacing, the automation
// send of an order (stamped as the order road stamps it, without its dialogs) and the quiet
// answers that the order checks get while an automation order runs through them.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/orders/OrderChecker.h"

class CAxServer;
class CBaseCache;
class CGlobal;
class COrderMsg;

// Result codes of the automation order actions.
namespace AxOrderCodes {
enum : int {
    Sent = 0,
    NoAccount = -1,
    NoConnection = -16,
    NotReplaceable = -34,
    OneActionPerSecond = -37,
};
} // namespace AxOrderCodes

// Runs work as one order action (25 a second for submissions and cancels together, unless the
// station's permission lifts the limit): at once, or as a delayed reply when its turn comes. While
// actions wait the main window's status bar says so ("Sending queued API orders...", or
// "...cancels..." when the action that had to wait is a cancel).
void AxPaceOrderAction(CAxServer& server, const QDBusMessage& call, const QDBusConnection& bus,
                       std::function<QDBusMessage(const QDBusMessage&)> work, bool cancel = false);

// A record argument (a{sv}) as a map; empty when the argument is not one.
QVariantMap AxRecordArgument(const QVariant& argument);

// The automation send of a new order or a replacement: a copy of order goes out, stamped, and
// order stays as it was. 0 sent; -37 a second action on the order in one second; -16 nothing
// went out (no data-server connection, or the send failed).
int AxSendOrderCopy(CGlobal& global, const COrderMsg& order);
// The same for a cancel that the caller built and keeps; it is stamped in place.
int AxSendPreparedOrder(CGlobal& global, COrderMsg& msg);

// The order checks' questions and reports while an automation order runs through them: every
// question is answered No, every dialog is declined and nothing is shown; the title of the refusal
// is kept for its result code. The throttle's wait sleeps on the checker's clock without serving
// events: other automation calls and the windows' orders would otherwise run inside this call and
// under these answers. Installed for the life of the object.
class CAxQuietCheckUi : public IOrderCheckUi {
public:
    explicit CAxQuietCheckUi(COrderChecker& checker);
    ~CAxQuietCheckUi() override;
    CAxQuietCheckUi(const CAxQuietCheckUi&) = delete;
    CAxQuietCheckUi& operator=(const CAxQuietCheckUi&) = delete;

    // The title (or caption) of the last refusal; empty when none was made.
    const QString& RefusalTitle() const { return m_title; }
    bool ExposureRefused() const { return m_exposure; }
    bool FloatingRefused() const { return m_floating; }

    bool AskYesNo(CRegBase* window, const QString& caption, const QString& text, bool warning) override;
    void ShowReport(CDataSocket* client, CRegBase* window, const QString& text, const QString& line,
                    const QString& title) override;
    void ShowMessage(CRegBase* window, const QString& caption, const QString& text, int icon) override;
    void SetStatusText(int, const QString&) override {}
    void Pump() override;
    int ReadSettingInt(const QString& section, const QString& key, int defaultValue) override;
    double ReadSettingDouble(const QString& section, const QString& key, double defaultValue) override;
    bool ConfirmOpenSells(CDataSocket*, CRegBase*, const COrderMsg&, const QString&, const QString&) override;
    int ShowPositionRules(CDataSocket*, CRegBase*, bool, bool, const QString&, const QString&, const QString&) override;
    QString ReadSettingText(const QString& section, const QString& key) override;
    void RejectBeep() override {}
    void PlayRejectSound(const QString&) override {}
    void ShowExposureViolation(CDataSocket*, CRegBase*, const COrderMsg&, const QString&,
                               const ExposureViolation& violation) override;

private:
    COrderChecker& m_checker;
    IOrderCheckUi* m_previous;
    QString m_title;
    bool m_exposure = false;
    bool m_floating = false;
};

// The cache's cancel and replace bookkeeping for a cancel or a replacement: 1 it goes out now,
// 0 it is held and the cache sends it once the order's pending action is confirmed, -34 the
// cache does not hold the order (nothing goes out).
int AxTrackCancelReplace(CBaseCache& cache, COrderMsg& msg);
