#pragma once
// The command line of the workstation: its own switches over the shared ones of
// CBaseCmdLineInfo (platform/BaseCmdLineInfo.h).
//
// A password never comes from the command line, which other users of the machine
// can read: a value after "Password:" is ignored (PasswordIgnored says so, for the
// log), and the password is taken from the environment variable ORVIX_PASSWORD,
// which is then removed from the environment.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/BaseCmdLineInfo.h"

class CJxCmdLineInfo : public CBaseCmdLineInfo {
public:
    static constexpr const char* PasswordVariable = "ORVIX_PASSWORD";

    void ParseParam(const QString& param, bool flag, bool last) override;

    // Moves ORVIX_PASSWORD into m_strPassword and removes it from the environment,
    // so that it is read once and no program started later inherits it.
    void TakePasswordFromEnvironment();
    // Forgets the password, overwriting its text first.
    void ClearPassword();
    // The arguments as one line for the log, any "Password:" switch left out.
    static QString LogText(const QStringList& args);

    QStringList m_quoteServerIps;  // "QuoteServerIP:", "Qcs:"
    QList<int> m_quoteServerPorts; // "QuoteServerPort:", "Qcs:"
    QString m_strPassword;         // from ORVIX_PASSWORD only
    QString m_strLabel;            // "Label:"
    bool m_bAdmin = false;         // "Admin"
    bool m_bAxDelay = true;        // "NoAxDelay" clears it
    bool m_bMulti = false;         // "Multi", "JuxMulti"
    bool m_bOtFiles = false;       // "OTFiles"
    bool m_bListOe = false;        // "ListOE"
    bool m_bSheetQuotes = false;   // "SheetQuotes"
    bool m_bSymCode = false;       // "SymCode"
    bool m_bEncrypt = false;       // "Encrypt"
    bool m_bServerParams = false;  // "ServerParams"
    bool m_bFerrow = false;        // "Ferrow"
    bool m_bFixCross = true;       // "NoFixCross" clears it
    bool m_bBilling = false;       // "Billing"
    bool m_bQcsStress = false;     // "QcsStress"
    bool m_bTorvane = false;       // "Torvane": quiet
    bool m_bMoreQuotes = false;    // "MoreQuotes"

    bool m_bPasswordIgnored = false; // a "Password:" switch carried a value
};
