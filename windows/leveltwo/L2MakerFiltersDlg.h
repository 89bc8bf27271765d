#pragma once
// The maker filter dialogs of the Level II settings page. CMakerFiltersDlg (dialog 445, "Market Maker
// Filters") lists "<Default>" and the filter files and activates, adds, edits or deletes one;
// CAddRemoveEcnsDlg (dialog 446, "Add/Edit Filter") edits one filter's name, action and makers. Both act
// at once: files are written or deleted, the window's "<Default>" filter is changed and the open windows
// are told, whatever becomes of the settings sheet.
#include <QString>
#include <QStringList>

#include "platformgui/Dialog.h"
#include "windows/leveltwo/LevelTwoSettingsIds.h"

class CL2LevelTwoPg;
class CListBox;

class CMakerFiltersDlg : public CDialog {
public:
    static constexpr UINT TemplateId = LevelTwoSettingsIds::IddL2MakerFilters;
    enum Controls {
        IdList = LevelTwoSettingsIds::IdcL2FltList,
        IdActivate = LevelTwoSettingsIds::IdcL2FltActivate,
        IdAdd = LevelTwoSettingsIds::IdcL2FltAdd,
        IdEdit = LevelTwoSettingsIds::IdcL2FltEdit,
        IdDelete = LevelTwoSettingsIds::IdcL2FltDelete,
    };

    explicit CMakerFiltersDlg(CL2LevelTwoPg* page);

    QString m_strSelected; // after IDOK: the filter activated
    CL2LevelTwoPg* m_pPage;

    // Whether the list holds the name, compared without regard to case.
    bool HasFilter(const QString& name) const;
    CListBox* List() const;
    void OnActivate();
    void OnAdd();
    void OnEdit();
    void OnDelete();

protected:
    bool OnInitDialog() override;

private:
    QString SelectedName() const;
};

class CAddRemoveEcnsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = LevelTwoSettingsIds::IddL2AddRemoveEcns;
    enum Controls {
        IdName = LevelTwoSettingsIds::IdcL2AreName,
        IdAction = LevelTwoSettingsIds::IdcL2AreAction,
        IdMaker = LevelTwoSettingsIds::IdcL2AreMaker,
        IdAdd = LevelTwoSettingsIds::IdcL2AreAdd,
        IdList = LevelTwoSettingsIds::IdcL2AreList,
        IdDelete = LevelTwoSettingsIds::IdcL2AreDelete,
        IdDeleteAll = LevelTwoSettingsIds::IdcL2AreDeleteAll,
    };
    enum Action { ActionView = 0, ActionHide = 1 };

    CAddRemoveEcnsDlg(CMakerFiltersDlg* parent, CL2LevelTwoPg* page);

    bool m_bAddMode = true;
    QString m_strName;
    int m_nAction = ActionView;

    CListBox* List() const;
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnListDoubleClick();
    void OnOK() override;

protected:
    bool OnInitDialog() override;

private:
    void Warn(UINT textId, const char* english, const QString& arg, int focusId, UINT captionId, const char* caption);
    QStringList Makers() const;

    CMakerFiltersDlg* m_pFilters;
    CL2LevelTwoPg* m_pPage;
};
