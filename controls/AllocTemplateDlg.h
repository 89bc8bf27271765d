#pragma once
// The allocation template editor (CAllocTemplateDlg) with its entry dialog
// (CAllocTemplateEntryDlg), and the chooser that picks a template and a destination
// (CLoadAllocTemplateDlg). The editor keeps its entries as the texts of its list's columns.
#include <QString>
#include <QStringList>

#include "controls/AllocTemplate.h"
#include "controls/AllocationIds.h"
#include "controls/PriceEdit.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/UpDown.h"

class CListCtrl;
class CNewAllocationDlg;

class CAllocTemplateDlg : public CDialog {
public:
    static constexpr UINT TemplateId = AllocationIds::IddAllocTemplate;
    enum Controls {
        IdUnit = AllocationIds::IdcAtUnit,
        IdTotalLabel = AllocationIds::IdcAtTotalLabel,
        IdTotal = AllocationIds::IdcAtTotal,
        IdList = AllocationIds::IdcAtList,
        IdAdd = AllocationIds::IdcAtAdd,
        IdEdit = AllocationIds::IdcAtEdit,
        IdDelete = AllocationIds::IdcAtDelete,
        IdDeleteAll = AllocationIds::IdcAtDeleteAll,
        IdLoad = AllocationIds::IdcAtLoad,
        IdApplyOnExit = AllocationIds::IdcAtApplyOnExit,
    };
    enum Columns { ColAccount, ColQty, ColBoAcct, ColCommission, ColRate, ColType, ColSol, ColumnCount };

    explicit CAllocTemplateDlg(CNewAllocationDlg* owner);

    QString m_templatePath;
    bool m_applyOnExit = true;
    bool m_percent = true;

    bool OnInitDialog() override;
    void OnOK() override;

    // One row from an entry's values (the commission choice: schedule or rate and type).
    void AddRow(const CAllocRow& entry, bool bySchedule);
    double UpdateTotal();
    // Reads the file at the template path into the list.
    void LoadTemplate();
    // The entries the list holds, as a save writes them.
    CAllocTemplate Entries() const;
    CNewAllocationDlg* Owner() const { return m_pOwner; }
    int RowCount() const;
    int SelectedRow() const;

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnLoad();

private:
    CListCtrl* List() const;
    void SetRowTexts(int item, const CAllocRow& entry, bool bySchedule);
    CAllocRow RowEntry(int item) const;
    void ApplyUnit();

    CNewAllocationDlg* m_pOwner;
};

class CAllocTemplateEntryDlg : public CDialog {
public:
    static constexpr UINT TemplateId = AllocationIds::IddAllocTemplateEntry;
    enum Controls {
        IdAccount = AllocationIds::IdcAteAccount,
        IdQtyLabel = AllocationIds::IdcAteQtyLabel,
        IdQty = AllocationIds::IdcAteQty,
        IdBoAcct = AllocationIds::IdcAteBoAcct,
        IdBySchedule = AllocationIds::IdcAteBySchedule,
        IdByRate = AllocationIds::IdcAteByRate,
        IdSchedule = AllocationIds::IdcAteSchedule,
        IdRate = AllocationIds::IdcAteRate,
        IdRateSpin = AllocationIds::IdcAteRateSpin,
        IdType = AllocationIds::IdcAteType,
        IdSolicited = AllocationIds::IdcAteSolicited,
        IdAddButton = AllocationIds::IdcAteAdd,
        IdCloseButton = AllocationIds::IdcAteClose,
    };

    CAllocTemplateEntryDlg(CAllocTemplateDlg* editor, bool addMode, bool percent);

    // The entry's values (account "<SAME>", back-office account and schedule "<Default>",
    // quantity 100 by default); on IDOK in edit mode the values entered.
    CAllocRow m_entry;
    bool m_bySchedule = true;
    QStringList m_accounts;
    QStringList m_boAccounts;
    QStringList m_schedules;
    bool m_solicitedAllowed = false;

    bool OnInitDialog() override;
    void OnOK() override;
    bool Validate();

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnCommissionChoice();
    void Refuse(UINT text, UINT caption, int focusId);

    CAllocTemplateDlg* m_pEditor;
    bool m_addMode;
    bool m_percent;
    CDoubleEdit m_qty;
    CPriceEdit m_rate;
    CSpinButtonCtrl m_rateSpin;
};

class CLoadAllocTemplateDlg : public CDialog {
public:
    static constexpr UINT TemplateId = AllocationIds::IddLoadAllocTemplate;
    enum Controls {
        IdFileName = AllocationIds::IdcLatFileName,
        IdBrowse = AllocationIds::IdcLatBrowse,
        IdDest = AllocationIds::IdcLatDest,
    };
    explicit CLoadAllocTemplateDlg(CWnd* pParent = nullptr);

    QString m_templatePath;
    QString m_destination;
    QStringList m_destinations;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
};

// The file-open dialog of "Load..." and "..." (the file must exist): the chosen path, or empty.
QString AllocTemplateOpenPath(CWnd* parent, const QString& start);
