/*
 * Sends the run's configured time-zone hours to one connection as a general message, or nothing
 * when none are set.
 */
#include "sim/ClockHandlers.h"

#include "protocol/session/SessionMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimServer.h"

void SendTimeZone(SimConnection& conn)
{
    const QString& hours = conn.Server().Options().timeZoneHours;
    if (hours.isEmpty()) return;
    CGeneralMsg zone;
    zone.m_Action = 90016;
    zone.m_Value = hours;
    conn.Send(zone);
}
