#pragma once
// The order defaults block (the General settings page and the Import File dialog share it: the
// same controls under the same ids) and CAoeImportDlg ("Import File"): the file to import,
// whether its lines carry price, destination and strategy, and either a template to apply to
// each line or the defaults the imported orders take.
#include <QString>

#include "controls/PageUtil.h"
#include "platformgui/Dialog.h"
#include "windows/algo/ClassicDefaults.h"
#include "windows/algo/ClassicImportIds.h"

class CAoeDefaultsBlock {
public:
    // Fills the lists of the block's controls on the dialog and shows the values.
    static void Init(CWnd& dialog, const CAoeOrderDefaults& values, bool slicesAsCount);
    // The Strategy list for the Destination shown; the strategy shown before kept when it is offered.
    static void FillStrategyList(CWnd& dialog);
    // The values shown, checked: false (with the message under caption, the field focused) when they fail.
    static bool Take(CWnd& dialog, CAoeOrderDefaults& values, bool slicesAsCount, UINT caption);
    static void Enable(CWnd& dialog, bool enabled);
    // A spin of the block (its UDN_DELTAPOS notification) stepped its field, the result 0; false for
    // another notification or control.
    static bool OnSpinNotify(CWnd& dialog, LPARAM lParam, LRESULT* pResult);
    // The block's price entry (a price field with its spin and list) put in the template's place;
    // called by the dialog's constructor.
    static void PlaceControls(CWnd& dialog, PageUtil::CPlacedControls& placed);
};

class CAoeImportDlg : public CDialog {
public:
    static constexpr UINT TemplateId = ClassicImportIds::IddAoeImport;
    explicit CAoeImportDlg(CWnd* pParent = nullptr);

    CAoeOrderDefaults m_defaults;
    QString m_file;
    bool m_extraFields = false;
    bool m_applyTemplate = false;
    QString m_templatePath;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    PageUtil::CPlacedControls m_placed;
    void EnableByMode();
    void Browse(UINT editId, QString& path);
};
