/*
 * Takes alerts into the rows as they arrive but leaves the drawing to the 2 s tick, with
 * m_rowsChanged as the link between the two.
 */
#include "windows/alerts/AlertFeedFrame.h"

#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "windows/alerts/AlertsShared.h"

void CAlertFeedFrame::RegisterSubscriptions()
{
    AlertsShared::RegisterAlertFeed(this);
    RebuildRows(true);
}

void CAlertFeedFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    const CAlert2Msg* alert = AlertsShared::ReceivedAlert(msg, [this] { RebuildRows(true); });
    if (alert && TakeAlert(msg, *alert)) m_rowsChanged = true;
}

void CAlertFeedFrame::SaveSettings(bool defaultsCopy)
{
    const QString target = SaveTarget(defaultsCopy);
    if (target.isEmpty() || !HasSettings()) return;
    const QString file = SettingsFiles().m_desktopFile;
    Ini::Batch batch(file);
    WriteSectionTo(target);
    WriteSettings(target, file);
}

void CAlertFeedFrame::OnTick2s()
{
    // Ten alerts since the last tick cost one redraw, and a tick without changes costs none.
    if (!m_rowsChanged) return;
    m_rowsChanged = false;
    RedrawRows();
}
