#pragma once
// CAlertFeedFrame: a window over the market alerts of the "-ALERT-" feed (the Imbalance Monitor,
// Exchange Alerts). It registers the feed and builds its rows from the cache's market records,
// takes each alert a server message brings (the station's configuration, which may change the
// entitlements, rebuilds the rows) and every 2 s draws its list and totals again when an alert
// changed its rows since. Its settings go to its section of the desktop file.
#include <QString>

#include "app/frames/SectionSavingFrame.h"

class CAlert2Msg;

class CAlertFeedFrame : public CSectionSavingFrame {
public:
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnTick2s() override;

    // Every row again from the cache's market records; clear: the rows there are go first.
    virtual void RebuildRows(bool clear) = 0;
    // The section's keys (WriteSectionTo), then the window's own (WriteSettings), into the section or
    // (defaultsCopy) the defaults; nothing while the window has no settings.
    void SaveSettings(bool defaultsCopy) final;

protected:
    explicit CAlertFeedFrame(int windowType) : CSectionSavingFrame(windowType, Tick2s) {}

    // The alert the message brings (its type one of AlertsShared::AlertTypes) into the rows; false
    // when the window takes no alert of its kind, which leaves the rows as they were.
    virtual bool TakeAlert(CBaseMsg& msg, const CAlert2Msg& alert) = 0;
    // The list and the totals drawn again after alerts changed the rows.
    virtual void RedrawRows() = 0;
    // The window's own keys into target of the file.
    virtual void WriteSettings(const QString& target, const QString& file) = 0;

private:
    bool m_rowsChanged = false;
};
