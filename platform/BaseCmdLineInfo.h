#pragma once
// The command line that the workstation shares with the programs it starts.
// A switch matches when the parameter begins with its name, case ignored; the
// first match wins and the value is the rest of the parameter as it stands.
#include <QString>
#include <QStringView>

#include "platform/CommandLineInfo.h"

class CBaseCmdLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const QString& param, bool flag, bool last) override;

    QString m_strPid;        // "Pid:", upper case
    QString m_strOriginPid;  // "OriginPid:", upper case
    QString m_strServerIp;   // "ServerIP:", "Cs:"
    QString m_strAcct;       // "Acct:"
    QString m_strSym;        // "Sym:"
    QString m_strSide;       // "Side:"
    int m_nServerPort = 0;   // "ServerPort:", "Cs:"
    int m_nAppId = 0;        // "AppID:"
    bool m_bMgr = false;     // "Mgr"
    bool m_bQuotes = true;   // "NoQuote" clears it
    bool m_bStartup = false; // "Startup"
    int m_nGroup = 0;        // "Group:"

protected:
    // True when param begins with name (case ignored); value gets the rest.
    static bool Match(const QString& param, QStringView name, QString* value = nullptr);
    // "%[^:]:%d": an address of 1 to 99 characters, ':' and a number; false otherwise.
    static bool ReadAddressPort(const QString& value, QString& address, int& port);
};

// Overwrites the text's characters before it is emptied.
void WipeText(QString& text);
