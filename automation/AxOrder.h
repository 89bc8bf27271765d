#pragma once
// CAxOrder: the order object (JUXOrder). A client builds one order property by property, or
// from one record (a{sv} keyed by the record's field names), and submits it as a new order or
// as the replacement of a working one. The properties keep their values from one submission to
// the next. Submissions and replacements are order actions: they run through the server's
// order-action pacer, so the 26th in one second is answered in the next.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSet>
#include <QVariantMap>
#include <functional>

#include "automation/AxObject.h"
#include "protocol/orders/OrderMsgs.h"

class CAxServer;
class COrderMaintRqstMsg;
class CTradeMaintRqstMsg;
struct FieldEntry;

class CAxOrder : public CAxObject {
public:
    // The price-type codes a submission takes (the automation's own 100 to 102 included).
    static constexpr qint32 MinPriceType = 1;
    static constexpr qint32 MaxPriceType = 102;
    // The side letters a submission takes (buy to cover only with its right).
    static constexpr char16_t SideLetters[] = u"BSTECMP";

    CAxOrder(const CAxClass& cls, CAxServer& server);

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;
    bool GetProperty(const CAxMember& property, QVariant& value) override;
    bool SetProperty(const CAxMember& property, const QVariant& value) override;

    COrderMsg& Order() { return m_order; }

    // The record form: every field of the order record from the properties, and back.
    QVariantMap ToRecord();
    void FromRecord(const QVariantMap& record);
    // The record that InitOrderRecord hands out: every field 0, false or empty.
    static QVariantMap EmptyRecord();

    // The OrderFlags bits that SetOrderFlag refuses: those that the submission sets itself after
    // the station's rights allow them, and the value that marks an order as unchecked.
    static bool IsReservedOrderFlag(int bit);

    // The submission (reason Create) or the replacement of the order with the given record id
    // or old client order id (reason Replace); the result code of the submission.
    int Submit();
    int Replace(qint32 recordId, const QString& oldClOrdId);

    // The external fill reports: the order state as an order maintenance request, an execution as
    // a trade maintenance request, each from the cached order (or execution) with the properties
    // the client has put over it. The result code; the request is ready to go when it is 0.
    int ReportExternalFill(const QString& key, qint32 recordId, const QString& clOrdId,
                           COrderMaintRqstMsg& request) const;
    int ReportExternalFillEx(const QString& key, qint32 orderRecordId, const QString& clOrdId, qint32 tradeRecordId,
                             const QString& action, CTradeMaintRqstMsg& request) const;
    // Whether the client has put the property (a record copy puts none).
    bool IsMarked(const char* property) const { return m_marked.contains(QLatin1String(property)); }
    // The field of the order message that holds a property; null for one kept beside it.
    static const FieldEntry* PropertyField(const char* property);

private:
    // The submission's checks in their order, then the send; replace: reason Replace.
    int RunSubmission(bool replace);
    // Runs work as an order action through the pacer, answering with its result code; the
    // object may be gone by the time the action's turn comes.
    void PaceAction(const QDBusMessage& call, const QDBusConnection& bus, std::function<int(CAxOrder&)> work);
    // ReportExternalFill and ReportExternalFillEx; false for any other member.
    bool HandleReportCall(const QDBusMessage& call, const QDBusConnection& bus);

    CAxServer& m_server;
    COrderMsg m_order;
    qint32 m_clientData = 0;
    QString m_contra;
    QSet<QString> m_marked;
};

// Sets the factories of the order classes (JUXOrder, JUXOrderMaint) on the server.
void RegisterAxOrderClasses(CAxServer& server);
