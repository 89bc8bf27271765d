#pragma once
// CJUXEvents: the order events object. Its creator receives every order update, execution,
// reject and confirmation the station receives, the link-symbol and symbol-drop events and the
// shutdown notice, in the form the process-wide switches choose when each event fires.
#include "automation/AxWorkers.h"

class CJUXEvents : public CAxEventClient {
public:
    using CAxEventClient::CAxEventClient;

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;
    bool GetProperty(const CAxMember& property, QVariant& value) override;
};
