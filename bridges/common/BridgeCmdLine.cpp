/*
 * Takes one parameter at a time, keeps it if it is one of the bridge's own switches and passes the
 * rest to the base class. The first match wins, and the kind of bridge decides which switches are
 * known: "UserGroup:" given to Quillon goes on to the base parser.
 */
#include "bridges/common/BridgeCmdLine.h"

#include <cstdlib>

void CBridgeCmdLineInfo::ParseParam(const QString& param, bool flag, bool last)
{
    QString v;
    const bool tessaro = m_bridge == Bridge::Tessaro;
    if (Match(param, u"Admin")) {
        m_bAdmin = true;
    } else if (tessaro && (Match(param, u"SungardIP:", &v) || Match(param, u"VendorIP:", &v))) {
        m_strVendorIp = v;
    } else if (tessaro && (Match(param, u"SungardPort:", &v) || Match(param, u"VendorPort:", &v))) {
        // Text that does not start with a number gives 0, the same as the member's default.
        m_nVendorPort = int(std::atol(v.toLatin1().constData()));
    } else if (Match(param, u"Username:", &v)) {
        m_strUsername = v;
    } else if (Match(param, u"Password:", &v)) {
        WipeText(v);
        m_bPasswordIgnored = true;
    } else if (tessaro && Match(param, u"UserGroup:", &v)) {
        m_strUserGroup = v;
    } else if (!tessaro && Match(param, u"QuoteServerIP:", &v)) {
        m_strQuoteServerIp = v;
    } else if (!tessaro && Match(param, u"QuoteServerPort:", &v)) {
        m_nQuoteServerPort = std::atoi(v.toLatin1().constData());
    } else {
        CBaseCmdLineInfo::ParseParam(param, flag, last);
    }
}
