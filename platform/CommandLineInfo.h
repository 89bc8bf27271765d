#pragma once
// The class library's command-line record in our own form: ParseCommandLine hands
// every argument to ParseParam, a switch with its leading '/' or '-' removed and
// flag set, a plain argument as it is with flag clear. What no subclass knows lands
// in the base: the file to open and the automation server's switches.
#include <QString>
#include <QStringList>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, AppRegister, AppUnregister, FileNothing };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // args without the program's name.
    void ParseCommandLine(const QStringList& args);
    virtual void ParseParam(const QString& param, bool flag, bool last);

    ShellCommand m_nShellCommand = FileNew;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    QString m_strFileName;
    QStringList m_otherSwitches; // switches that nobody knew, in order
};
