#pragma once
// CLoginConnectionsDlg (dialog 660, "Login Connections"): the trader picks the data server
// and the quote server of each region from the server list of the login reply. Each list
// marks its chosen row with "*" in a hidden first column; "Default:" chooses between the
// lowest ping times and a manual choice, kept in [ConnectSelect] of "./$JuxGlobal.ini".
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "platformgui/Dialog.h"
#include "protocol/session/LoginMsgs.h"

class CListCtrl;

class CLoginConnectionsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 660;
    enum Controls {
        IdDefault = 2310,
        IdCs = 2295,
        IdQcsNa = 2296,
        IdQcsLa = 2297,
        IdQcsAsia = 2298,
        IdQcsEurope = 2299,
        IdQcsOpt = 2300
    };
    // The lists in the order of the results: CS, NA, LA, ASIA, EUROPE, OPT.
    static constexpr std::array<int, 6> ListIds = {IdCs, IdQcsNa, IdQcsLa, IdQcsAsia, IdQcsEurope, IdQcsOpt};
    enum Defaults { DefaultLowestPing = 0, DefaultManual = 1 };
    enum Columns { ColMark = 0, ColIp, ColPort, ColPing };
    static constexpr quint32 ChosenText = 0xFFFFFF, ChosenBack = 0xC67200;
    static constexpr quint32 OtherText = 0xE6E6E6, OtherBack = 0x181818;

    CLoginConnectionsDlg(const QList<CLoginServerItem>& servers, CWnd* pParent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    // The list of a server item (index into ListIds), -1 when it belongs to none.
    static int ListOf(const CLoginServerItem& server);
    // The row with the lowest ping (at least 0, below 99999; the first of equals), -1 when none.
    static int LowestPingRow(const QList<int>& pings);
    // An address as a number, the first dotted part the highest byte.
    static quint32 AddressNumber(const QString& ip);
    // The file the choices are kept in.
    static QString SettingsFile() { return QStringLiteral("./$JuxGlobal.ini"); }

    // The results: the six "address:port" texts (empty when none is chosen) and the default.
    QStringList m_choices;
    int m_nDefault = -1;

    // For tests: the marked row of a list (index into ListIds), -1 when none.
    int MarkedRow(int list) const;
    CListCtrl* List(int list) const;

private:
    void OnListClicked(int list, int row);
    void OnDefaultChanged();
    void Mark(int list, int row);
    void MarkLowestPings();
    QString RowChoice(int list, int row) const;

    QList<CLoginServerItem> m_servers;
    bool m_bMarking = false;
};
