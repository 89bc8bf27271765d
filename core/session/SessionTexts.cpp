/*
 * Looks up a session text by its resource id in two stages: the loaded language library is asked
 * first, and a built-in English table answers when that yields nothing. The choice is made anew
 * for each id and each call, so one dialog can mix translated and English texts. Placeholders such
 * as %s come back unfilled; SessionFormat passes the text on to ResFormat with the arguments.
 */
#include "core/session/SessionTexts.h"

#include <QHash>

#include "platform/Resources.h"

namespace {

// The fallback table, keyed by resource id. A text with %s has to keep its placeholders in step
// with the arguments that callers give SessionFormat.
const QHash<int, QString>& EnglishTexts()
{
    // Built once, on the first call that needs a fallback; later calls only read it. If an id were
    // listed twice, the later entry would win.
    static const QHash<int, QString> texts = {
        {IDS_LOGIN_REASON_UNKNOWN, QStringLiteral("Unknown Reason")},
        {IDS_LOGIN_REASON_UNKNOWN_PID, QStringLiteral("Unknown Trader")},
        {IDS_LOGIN_REASON_BAD_PASSWORD, QStringLiteral("Invalid Password")},
        {IDS_LOGIN_REASON_ACCESS_DENIED, QStringLiteral("Access Denied")},
        {IDS_LOG_CONVERTED_NAME, QStringLiteral("The name of the converted file is %s")},
        {IDS_LOG_CONVERSION_COMPLETE, QStringLiteral("Conversion Complete")},
        {IDS_LOGIN_CAPTION_FMT, QStringLiteral("%s Login")},
        {IDS_LOGIN_TRADER_NEEDED, QStringLiteral("Trader name needed to login.")},
        {IDS_LOGIN_CAPTION, QStringLiteral("Login")},
        {IDS_LOGIN_PASSWORD_NEEDED, QStringLiteral("Password needed to login.")},
        {IDS_LOGIN_REASON_DUPE, QStringLiteral("Trader Already Logged In")},
        {IDS_LOGIN_REASON_VERSION, QStringLiteral("Version Not Compatible, Upgrade Needed")},
        {IDS_LOGIN_CONTACT_MANAGER, QStringLiteral("Please contact your manager.")},
        {IDS_NEWPW_ENTER, QStringLiteral("Please enter a password.")},
        {IDS_NEWPW_CAPTION, QStringLiteral("New Password")},
        {IDS_NEWPW_REENTER, QStringLiteral("Please re-enter the password.")},
        {IDS_NEWPW_RULES, QStringLiteral("Password must be at least 8 characters long\nand contain at least 1 letter "
                                         "and 1 number.\nPassword must also not contain '~' or '='.")},
        {IDS_NEWPW_MISMATCH, QStringLiteral("The re-entered password does not match.")},
        {IDS_PROGRESS_REQUESTING_DATA, QStringLiteral("Requesting initial data...")},
        {IDS_DECODE_ERROR, QStringLiteral("Decode Error (%s).")},
        {IDS_PROGRESS_CONNECTING_QCS, QStringLiteral("Connecting to QCS...")},
        {IDS_PROGRESS_CONNECTING_CS_SCSD, QStringLiteral("Connecting to CS (SCSD)...")},
        {IDS_PROGRESS_CONNECTING_CS, QStringLiteral("Connecting to CS...")},
        {IDS_PROGRESS_REFRESHING, QStringLiteral("  Please wait... refreshing data.")},
        {IDS_PROGRESS_QCS_CONNECTED, QStringLiteral("QCS connected")},
        {IDS_PROGRESS_LOGGING_IN, QStringLiteral("Please wait... logging in to system.")},
        {IDS_PROGRESS_STARTING_LOGIN, QStringLiteral("Starting login process...")},
        {IDS_PROGRESS_CS_ACCESS_DENIED, QStringLiteral("Access denied to CS")},
        {IDS_PROGRESS_REDIRECTING_CS, QStringLiteral("Redirecting CS...")},
        {IDS_PROGRESS_REDIRECTING_QCS, QStringLiteral("Redirecting QCS...")},
        {IDS_CONNECTION_TIMED_OUT, QStringLiteral("Connection timed out.")},
        {IDS_PROGRESS_CS_CONNECTED_SCSD, QStringLiteral("CS connected (SCSD)")},
        {IDS_PROGRESS_CS_CONNECTED, QStringLiteral("CS connected")},
        {IDS_PROGRESS_LOGGED_IN_DBS, QStringLiteral("Logged in to DBS")},
        {IDS_PROGRESS_PINGING, QStringLiteral("Pinging IPs...")},
        {IDS_PROGRESS_QCS_ACCESS_DENIED, QStringLiteral("Access denied to QCS")},
    };
    return texts;
}

} // namespace

// Returns an empty string when neither source knows the id, so a caller that shows the result gets
// a blank text and no error.
QString SessionText(int id)
{
    // Asked on every call and not remembered, so a library loaded later takes effect from the next
    // lookup.
    if (IsResourceLibraryLoaded()) {
        const QString text = LoadResString(quint32(id));
        // An empty result counts as "not there": if the library gives nothing for
        // IDS_LOGIN_CAPTION, the lookup goes on to the table and returns "Login".
        if (!text.isEmpty()) return text;
    }
    // value() gives a default QString for an unknown id and adds no entry to the shared table.
    return EnglishTexts().value(id);
}
