#pragma once
// CGsNotifPg (dialog 345, "Notifications"): what happens when mail, executions, rejects, DESK
// order updates and account status changes arrive: a notification box, a beep and a sound
// file per event, and two more notification boxes. Filled from the settings store
// (LoadFrom), checked when the user leaves it (OnKillActive), written after OK (SaveTo).
#include <QString>

#include <array>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CGsNotifPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 345;
    enum Event { EventMail, EventTrade, EventReject, EventDesk, EventAcctStatus, EventCount };
    // The controls of one event's group.
    struct CGroupIds {
        int box, beep, sound, browse, label;
    };
    static constexpr std::array<CGroupIds, EventCount> GroupIds = {{
        {1063, 1113, 1062, 1064, 1065}, // mail
        {1066, 1114, 1067, 1068, 1069}, // executions
        {1070, 1115, 1075, 1076, 1081}, // rejects
        {1071, 1116, 1077, 1078, 1082}, // DESK orders
        {2326, 1117, 1079, 1080, 1083}, // account status
    }};
    enum Controls {
        IdDeskGroup = 1084, // the DESK group's frame, hidden with it
        IdAlertBox = 1472,
        IdPriceChangeBox = 1473
    };
    enum Texts : UINT {
        TextCaption = 3623,
        TextSoundFolder = 3633,
        TextMailSound = 3637,
        TextRejectSound = 3638,
        TextDeskSound = 3639,
        TextTradeSound = 4663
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
