#include "core/session/CmdLineInfo.h"

#include <cstdlib>

#include "platform/WireFormat.h"

void CJxCmdLineInfo::ParseParam(const QString& param, bool flag, bool last)
{
    QString v;
    if (Match(param, u"QuoteServerIP:", &v)) {
        m_quoteServerIps.append(v);
    } else if (Match(param, u"Password:", &v)) {
        if (!v.isEmpty()) m_bPasswordIgnored = true;
        WipeText(v);
    } else if (Match(param, u"QuoteServerPort:", &v)) {
        m_quoteServerPorts.append(Wire::ToInt(v));
    } else if (Match(param, u"Cs:", &v)) {
        QString address;
        int port = 0;
        if (ReadAddressPort(v, address, port)) {
            m_strServerIp = address;
            m_nServerPort = port;
        }
    } else if (Match(param, u"Qcs:", &v)) {
        QString address;
        int port = 0;
        if (ReadAddressPort(v, address, port)) {
            m_quoteServerIps.append(address);
            m_quoteServerPorts.append(port);
        }
    } else if (Match(param, u"DDE")) {
    } else if (Match(param, u"Admin")) {
        m_bAdmin = true;
    } else if (Match(param, u"NoAxDelay")) {
        m_bAxDelay = false;
    } else if (Match(param, u"OTFiles")) {
        m_bOtFiles = true;
    } else if (Match(param, u"ListOE")) {
        m_bListOe = true;
    } else if (Match(param, u"Multi") || Match(param, u"JuxMulti")) {
        m_bMulti = true;
    } else if (Match(param, u"SheetQuotes")) {
        m_bSheetQuotes = true;
    } else if (Match(param, u"SymCode")) {
        m_bSymCode = true;
    } else if (Match(param, u"Encrypt")) {
        m_bEncrypt = true;
    } else if (Match(param, u"ServerParams")) {
        m_bServerParams = true;
    } else if (Match(param, u"Ferrow")) {
        m_bFerrow = true;
    } else if (Match(param, u"Label:", &v)) {
        m_strLabel = v;
    } else if (Match(param, u"NoFixCross")) {
        m_bFixCross = false;
    } else if (Match(param, u"Billing")) {
        m_bBilling = true;
    } else if (Match(param, u"QcsStress")) {
        m_bQcsStress = true;
    } else if (Match(param, u"MoreQuotes")) {
        m_bMoreQuotes = true;
    } else if (Match(param, u"Torvane")) {
        m_bTorvane = true;
    } else {
        CBaseCmdLineInfo::ParseParam(param, flag, last);
    }
}

void CJxCmdLineInfo::TakePasswordFromEnvironment()
{
    const char* value = getenv(PasswordVariable);
    if (!value) return;
    ClearPassword();
    m_strPassword = QString::fromLocal8Bit(value);
    // Overwrite the environment's copy before removing it.
    for (char* p = const_cast<char*>(value); *p; ++p)
        *p = 0;
    unsetenv(PasswordVariable);
}

void CJxCmdLineInfo::ClearPassword()
{
    WipeText(m_strPassword);
}

QString CJxCmdLineInfo::LogText(const QStringList& args)
{
    QStringList kept;
    for (const QString& a : args) {
        const QString bare = a.size() > 1 && (a[0] == u'/' || a[0] == u'-') ? a.mid(1) : a;
        if (bare.startsWith(u"Password:", Qt::CaseInsensitive)) continue;
        kept.append(a.contains(u' ') ? u'"' + a + u'"' : a);
    }
    return kept.join(u' ');
}
