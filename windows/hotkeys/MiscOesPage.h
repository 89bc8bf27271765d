#pragma once
// CMiscOesPage (dialog 176, "Miscellaneous"): the smart swipe options and the editors of the
// smart swipe and multi destination lists, the action on a partial fill of an OCO group, the
// auto-hedge options, the Level II text tips, the soft share limit and other order-entry
// switches. The settings sheet fills it from the settings store (LoadFrom) before it is shown
// and, after OK, has it write its keys, the lists and the store (SaveTo).
#include <QMap>
#include <QString>
#include <QStringList>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CSettingsStore;

class CMiscOesPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddMiscOesPage;
    enum Controls {
        IdSwipeLists = HotkeysIds::IdcMiscOesPageSwipeLists,
        IdSwipeBox = HotkeysIds::IdcMiscOesPageSwipeBox,
        IdSwipeSuppress = HotkeysIds::IdcMiscOesPageSwipeSuppress,
        IdOcoPartFill = HotkeysIds::IdcMiscOesPageOcoPartFill,
        IdPosDeltaTol = HotkeysIds::IdcMiscOesPagePosDeltaTol,
        IdAhRoundLots = HotkeysIds::IdcMiscOesPageAhRoundLots,
        IdTextTips = HotkeysIds::IdcMiscOesPageTextTips,
        IdMultiLists = HotkeysIds::IdcMiscOesPageMultiLists,
        IdAcctInTitle = HotkeysIds::IdcMiscOesPageAcctInTitle,
        IdRoundUp = HotkeysIds::IdcMiscOesPageRoundUp,
        IdDisableSimLinking = HotkeysIds::IdcMiscOesPageDisableSimLinking,
        IdDayToExt = HotkeysIds::IdcMiscOesPageDayToExt,
        IdTasLinkOptionsSym = HotkeysIds::IdcMiscOesPageTasLinkOptionsSym,
        IdSubPennyAdjust = HotkeysIds::IdcMiscOesPageSubPennyAdjust,
        IdCxlAllByTrader = HotkeysIds::IdcMiscOesPageCxlAllByTrader,
        IdSoftLmt = HotkeysIds::IdcMiscOesPageSoftLmt
    };
    enum Texts : UINT {
        TextDoNothing = HotkeysIds::IdsMiscOesPageDoNothing,
        TextCancelOrders = HotkeysIds::IdsMiscOesPageCancelOrders,
        TextSoftLmt = HotkeysIds::IdsMiscOesPageSoftLmt,
        TextPosDeltaTol = HotkeysIds::IdsMiscOesPagePosDeltaTol,
        TextOcoPartFill = HotkeysIds::IdsMiscOesPageOcoPartFill,
    };

    CMiscOesPage();

    // The values the page shows and returns.
    bool m_bSwipeBox = false;
    bool m_bSwipeSuppress = true;
    int m_nOcoPartFill = 0; // 0 do nothing, 1 cancel orders
    int m_nPosDeltaTol = 100;
    bool m_bAhRoundLots = true;
    bool m_bTextTips = true; // [OES-LevelTwo]
    bool m_bAcctInTitle = false;
    bool m_bRoundUp = false;
    bool m_bDisableSimLinking = false;
    bool m_bDayToExt = false;
    bool m_bTasLinkOptionsSym = false;
    bool m_bSubPennyAdjust = false;
    bool m_bCxlAllByTrader = false;
    int m_nSoftLmt = 10000; // [OES-General]
    // The lists the list dialogs edit: smart swipe lists (an options list's key ends in "_^"),
    // the default list names (bare), and the multi lists by bracketed name.
    QMap<QString, QStringList> m_SwipeLists;
    QString m_strDefSwipe;
    QString m_strDefSwipeOpt;
    QMap<QString, QStringList> m_MultiLists;
    QMap<QString, QStringList> m_OptMultiLists;

    void LoadFrom(const CSettingsStore& store);
    // The keys, then the swipe lists (the store's emptied, filled with copies, its routing
    // rebuilt, saved), then both multi lists (emptied, filled, saved).
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;

    // The two "Configure Lists..." buttons.
    void OnConfigureSwipeLists();
    void OnConfigureMultiLists();

private:
    void ShowValues();

    CSettingsBinding m_binding;
};
