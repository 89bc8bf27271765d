#pragma once
// CAddToGroupDlg ("Add To Group", dialog 255): which link group a window joins, chosen among the
// groups in use. The caller reads the chosen text as a decimal number (none: 0).
#include <QString>

#include "controls/EditCombos.h"
#include "controls/TradeDialogsIds.h"
#include "platformgui/Dialog.h"

class CAddToGroupDlg : public CDialog {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddAddToGroup;

    // groupsText: the groups in use, each number followed by a space.
    CAddToGroupDlg(const QString& groupsText, CWnd* pParent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    // The list's entries for a groups text: each space-ended part that is a number above 0, once;
    // a last part without its space as it stands; "No groups" when none.
    static QStringList GroupEntries(const QString& groupsText);
    // The chosen text as a group number (text that is no number: 0).
    int Group() const;

    QString m_strGroup;

private:
    QString m_groupsText;
    CJuxCombo m_list;
};
