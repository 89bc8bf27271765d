#pragma once
// CGsNotifPg (dialog 345, "Notifications"): what happens when mail, executions, rejects, DESK
// order updates and account status changes arrive: a notification box, a beep and a sound
// file per event, and two more notification boxes. Filled from the settings store
// (LoadFrom), checked when the user leaves it (OnKillActive), written after OK (SaveTo).
#include <QString>

#include <array>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"
#include "platform/ResourceIds.h"

class CSettingsStore;

class CGsNotifPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = IDD_GS_NOTIF_PG;
    enum Event { EventMail, EventTrade, EventReject, EventDesk, EventAcctStatus, EventCount };
    // The controls of one event's group.
    struct CGroupIds {
        int box, beep, sound, browse, label;
    };
    static constexpr std::array<CGroupIds, EventCount> GroupIds = {{
        {IDC_GS_NOTIF_PG_MAIL_BOX, IDC_GS_NOTIF_PG_MAIL_BEEP, IDC_GS_NOTIF_PG_MAIL_SOUND, IDC_GS_NOTIF_PG_MAIL_BROWSE,
         IDC_GS_NOTIF_PG_MAIL_LABEL}, // mail
        {IDC_GS_NOTIF_PG_TRADE_BOX, IDC_GS_NOTIF_PG_TRADE_BEEP, IDC_GS_NOTIF_PG_TRADE_SOUND,
         IDC_GS_NOTIF_PG_TRADE_BROWSE, IDC_GS_NOTIF_PG_TRADE_LABEL}, // executions
        {IDC_GS_NOTIF_PG_REJECT_BOX, IDC_GS_NOTIF_PG_REJECT_BEEP, IDC_GS_NOTIF_PG_REJECT_SOUND,
         IDC_GS_NOTIF_PG_REJECT_BROWSE, IDC_GS_NOTIF_PG_REJECT_LABEL}, // rejects
        {IDC_GS_NOTIF_PG_DESK_BOX, IDC_GS_NOTIF_PG_DESK_BEEP, IDC_GS_NOTIF_PG_DESK_SOUND, IDC_GS_NOTIF_PG_DESK_BROWSE,
         IDC_GS_NOTIF_PG_DESK_LABEL}, // DESK orders
        {IDC_GS_NOTIF_PG_ACCT_STATUS_BOX, IDC_GS_NOTIF_PG_ACCT_STATUS_BEEP, IDC_GS_NOTIF_PG_ACCT_STATUS_SOUND,
         IDC_GS_NOTIF_PG_ACCT_STATUS_BROWSE, IDC_GS_NOTIF_PG_ACCT_STATUS_LABEL}, // account status
    }};
    enum Controls {
        IdDeskGroup = IDC_GS_NOTIF_PG_DESK_GROUP, // the DESK group's frame, hidden with it
        IdAlertBox = IDC_GS_NOTIF_PG_ALERT_BOX,
        IdPriceChangeBox = IDC_GS_NOTIF_PG_PRICE_CHANGE_BOX
    };
    enum Texts : UINT {
        TextCaption = IDS_GS_GENERAL_PG_CAPTION,
        TextSoundFolder = IDS_GS_NOTIF_PG_SOUND_FOLDER,
        TextMailSound = IDS_GS_NOTIF_PG_MAIL_SOUND,
        TextRejectSound = IDS_GS_NOTIF_PG_REJECT_SOUND,
        TextDeskSound = IDS_GS_NOTIF_PG_DESK_SOUND,
        TextTradeSound = IDS_GS_NOTIF_PG_TRADE_SOUND
    };

    CGsNotifPg();

    // One event's settings: the notification box, the beep, the sound and its file (a path).
    struct CEventSettings {
        bool m_bBox = false;
        bool m_bBeep = false;
        bool m_bSound = false;
        QString m_strFile;
    };
    std::array<CEventSettings, EventCount> m_events;
    bool m_bAlertBox = false;
    bool m_bPriceChangeBox = true;
    // The DESK group is shown only to stations that may use the order desk.
    bool m_bShowDesk = true;
    bool m_bManager = false;

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

    // The name shown for a sound file: the text after the last separator.
    static QString FileNameOf(const QString& path);

private:
    void ShowValues();
    void ReadControls();
    void UpdateEnabling();
    void OnBrowse(int event);

    CSettingsBinding m_binding;
};
