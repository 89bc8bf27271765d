#pragma once
// CSettingsStore: the user settings in memory, read from the desktop file at
// start-up and after a layout load. Members are named after their keys.
#include <QString>
#include <memory>

class CPropDestItemEx;
class CPropDestListRplyMsg;
class CPsFee;

class CSettingsStore {
public:
    // [General] of the desktop file.
    void LoadUserSettings(const QString& desktopFile);

    // [General]
    bool m_ExitConfirm = true;   // "ExitConfirm": confirm the exit
    int m_ExitCfrmCond = 0;      // "ExitCfrmCond": 0 always, 1 open orders, 2 open positions, 3 either
    bool m_SaveExitLayout = false; // "SaveExitLayout": copy the desktop over the current layout on exit
    // The number display keys ("Precision", "MinPrecision", "Parentheses", "VolThousands",
    // "VolThreshold") go to the global object's number settings, which every window's
    // formatting reads.

    // ---- settings data files (app/SettingsStoreFiles.cpp): the files are read and written
    // by the data cache (core/cache/BaseCacheSettingsFiles.cpp), which holds what they
    // contain (the fee values and commission rates in CBaseCache::m_fees); these call it.
    // The four start-up readers in order: fee migration, fees, interest rates, listing
    // exchanges (at start-up and after a layout is loaded).
    void LoadDataFiles();
    void MigrateFeeSettings();
    void LoadFees();
    bool SaveFees();
    bool LoadDestInfo(const CPropDestListRplyMsg& reply);
    bool SaveDestInfo();
    void InsertDestination(std::unique_ptr<CPropDestItemEx> item, bool sort);
    void LoadInterestRates();
    bool SaveInterestRates();
    void LoadListExchInfo();
    bool SaveListExchInfo();
    void MigrateListExchInfo();
    bool LoadScsdServers();
    bool SelectNextScsdServer();
    void ClearCommRates();
    CPsFee* FindCommRate(const QString& name) const;
};
