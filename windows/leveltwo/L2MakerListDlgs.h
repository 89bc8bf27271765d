#pragma once
// The maker lists of the Level II settings page: CL2MakerColorsDlg (dialog 492, "Market Maker Colors"),
// fixed colours per maker, and CL2SymMakersDlg (dialog 1717, "Highlighted Makers"), the makers to
// highlight per symbol ("*" for every symbol), which it can also load from and save to a text file. Both
// edit the page's copies: OK replaces the page's map, Cancel leaves it.
#include <QString>

#include "platformgui/Dialog.h"
#include "windows/leveltwo/L2MakerFiles.h"
#include "windows/leveltwo/LevelTwoSettingsIds.h"

class CL2LevelTwoPg;
class CListCtrl;

class CL2MakerColorsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = LevelTwoSettingsIds::IddL2MakerColors;
    enum Controls {
        IdMaker = LevelTwoSettingsIds::IdcL2MclMaker,
        IdBack = LevelTwoSettingsIds::IdcL2MclBack,
        IdText = LevelTwoSettingsIds::IdcL2MclText,
        IdAdd = LevelTwoSettingsIds::IdcL2MclAdd,
        IdList = LevelTwoSettingsIds::IdcL2MclList,
        IdDelete = LevelTwoSettingsIds::IdcL2MclDelete,
        IdDeleteAll = LevelTwoSettingsIds::IdcL2MclDeleteAll,
    };

    explicit CL2MakerColorsDlg(CWnd* parent);

    CL2LevelTwoPg* m_pPage = nullptr;

    CListCtrl* List() const;
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG* pMsg) override;

private:
    void AddRow(const QString& maker, COLORREF back, COLORREF text);
};

class CL2SymMakersDlg : public CDialog {
public:
    static constexpr UINT TemplateId = LevelTwoSettingsIds::IddL2SymMakers;
    enum Controls {
        IdSymbol = LevelTwoSettingsIds::IdcL2SymSymbol,
        IdMakers = LevelTwoSettingsIds::IdcL2SymMakers,
        IdAdd = LevelTwoSettingsIds::IdcL2SymAdd,
        IdDelete = LevelTwoSettingsIds::IdcL2SymDelete,
        IdDeleteAll = LevelTwoSettingsIds::IdcL2SymDeleteAll,
        IdLoad = LevelTwoSettingsIds::IdcL2SymLoad,
        IdSave = LevelTwoSettingsIds::IdcL2SymSave,
        IdList = LevelTwoSettingsIds::IdcL2SymList,
    };

    explicit CL2SymMakersDlg(CWnd* parent);

    CL2LevelTwoPg* m_pPage = nullptr;

    CListCtrl* List() const;
    QList<L2HighlightFile::Row> Rows() const;
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnRowChosen();
    void OnLoad();
    void OnSave();
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG* pMsg) override;

private:
    void SetRow(const QString& symbol, const QString& makers);
    void ClearEdits();
    void Warn(UINT textId, const char* english, int focusId);
};
