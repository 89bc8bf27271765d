#pragma once
// The command line of a quote-feed bridge: the base switches (Pid, ServerIP, ServerPort) and the
// bridge's own, each a case-insensitive prefix of the parameter, tested first. A password never
// comes from the command line: a "Password:" switch is taken off and ignored (the secret comes
// from the inherited descriptor, SatelliteSecret::Take).
#include <QString>

#include "platform/BaseCmdLineInfo.h"

class CBridgeCmdLineInfo : public CBaseCmdLineInfo {
public:
    enum class Bridge { Tessaro, Quillon };

    explicit CBridgeCmdLineInfo(Bridge bridge) : m_bridge(bridge) {}
    void ParseParam(const QString& param, bool flag, bool last) override;

    bool m_bAdmin = false;           // "Admin"
    QString m_strUsername;           // "Username:"
    QString m_strUserGroup;          // "UserGroup:" (Tessaro)
    QString m_strVendorIp;           // "SungardIP:" (Tessaro; "VendorIP:" too): the outside service's address
    int m_nVendorPort = 0;           // "SungardPort:" (Tessaro; "VendorPort:" too)
    QString m_strQuoteServerIp;      // "QuoteServerIP:" (Quillon), kept but not used
    int m_nQuoteServerPort = 0;      // "QuoteServerPort:" (Quillon), kept but not used
    bool m_bPasswordIgnored = false; // a "Password:" switch was given and dropped

private:
    Bridge m_bridge;
};
