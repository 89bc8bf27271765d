// CGlobal: what the session's connection, password and profile dialogs ask of the global
// object: the Edit Password checks, the trader's server choices, the profile update.
#include <QRegularExpression>

#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
// The message version of a profile update.
constexpr quint32 ProfileMsgVersion = 556;
// The update-fields bit of the contact texts.
constexpr qint32 ProfileUpdateFields = 0x1;

// "%[^:]:%d": an address up to the first colon (at least one character), a colon and a
// decimal number that may be followed by anything.
bool ReadAddressPort(const QString& text, QString& host, int& port)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon <= 0) return false;
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = number.match(text.mid(colon + 1));
    if (!m.hasMatch()) return false;
    bool ok = false;
    const int value = m.captured(1).toInt(&ok);
    if (!ok) return false;
    host = text.left(colon);
    port = value;
    return true;
}
} // namespace

bool CGlobal::HasStrictPasswordRules() const
{
    return (m_stationCfg.m_features[1] & StrictPasswordRulesBit) != 0;
}

int CGlobal::CheckEditPasswordEntries(const QString& oldPassword, const QString& newPassword, const QString& again,
                                      bool strict, int& field, int& captionId) const
{
    captionId = IDS_NEWPW_CAPTION;
    if (oldPassword.trimmed() != m_password) {
        field = 0;
        captionId = IDS_EDITPW_INVALID_CAPTION;
        return IDS_EDITPW_MISMATCH_SAVED;
    }
    if (newPassword.isEmpty()) {
        field = 1;
        return IDS_NEWPW_ENTER;
    }
    if (again.isEmpty()) {
        field = 2;
        return IDS_NEWPW_REENTER;
    }
    if (!strict && (newPassword.contains(QLatin1Char('~')) || newPassword.contains(QLatin1Char('=')))) {
        field = 1;
        return IDS_EDITPW_INVALID_CHAR;
    }
    if (strict && !IsValidNewPassword(newPassword)) {
        field = 1;
        return IDS_NEWPW_RULES;
    }
    if (newPassword != again) {
        field = 2;
        return IDS_NEWPW_MISMATCH;
    }
    return 0;
}

void CGlobal::ApplyConnectionChoices(const QStringList& choices)
{
    for (int i = 0; i < choices.size() && i < 6; ++i) {
        QString host;
        int port = 0;
        if (!ReadAddressPort(choices[i], host, port)) continue;
        CServerAddress& target = i == 0 ? m_chosenCs : m_chosenQcs[size_t(i - 1)];
        target.host = host;
        target.port = port;
    }
}

bool CGlobal::SendProfileUpdate(const QString& name, const QString& email, const QString& city,
                                const QString& state, const QString& country)
{
    CDataSocket* socket = GetDataSocket();
    if (!socket) return false;
    CStationMaintRqstMsg msg;
    msg.m_Action = 'C';
    msg.m_MsgVersion = ProfileMsgVersion;
    msg.m_Station = GetTraderId();
    msg.m_Name = name;
    msg.m_Email = email;
    msg.m_City = city;
    msg.m_State = state;
    msg.m_Country = country;
    msg.m_UpdateFields |= ProfileUpdateFields;
    socket->FillSourceInfo(msg);
    msg.m_OriginPid = m_cmdInfo.m_strOriginPid;
    msg.m_OriginHostName = msg.m_SourceHostName;
    msg.m_OriginIp = msg.m_SourceIp;
    return SendToServer(msg);
}
