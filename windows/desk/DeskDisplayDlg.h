#pragma once
// CDeskDisplayDlg ("Settings" of the order desk window): the columns each list shows, the staging
// defaults of Route/Split (account, TIF, price, destination, forwarding to the parent), the
// double-click action of the order list, and the program's desk options of [OES-Desk]. It edits
// a copy of the values; the frame applies them after OK.
#include <functional>

#include "core/global/DeskStaging.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "windows/desk/DeskIds.h"
#include "windows/desk/DeskLists.h"

class CDeskDisplayDlg : public CDialog {
public:
    static constexpr UINT TemplateId = DeskIds::IddDeskDisplay;

    struct Values {
        DeskList::Columns orderColumns;
        DeskList::Columns stageColumns;
        CDeskStaging::Defaults defaults;
        int doubleClick = 1;
        bool enforceQty = false;
        bool enforcePrice = false;
        bool showOrders = true;
        bool l2ShowOrders = true;
        int dragQty = 0;
    };
    // A column that was hidden and is checked gets this width.
    static constexpr int ShownWidth = 60;

    explicit CDeskDisplayDlg(CWnd* pParent = nullptr);

    Values m_values;
    // The headings of the lists' column types.
    std::function<QString(int type)> m_orderHeading;
    std::function<QString(int type)> m_stageHeading;

    bool OnInitDialog() override;
    void OnOK() override;
    CCheckListBox& OrderList() { return m_orderList; }
    CCheckListBox& StageList() { return m_stageList; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static void FillColumns(CCheckListBox& list, const DeskList::Columns& columns,
                            const std::function<QString(int)>& heading, int skipType);
    static DeskList::Columns ReadColumns(const CCheckListBox& list, const DeskList::Columns& before);
    static void CheckAll(CCheckListBox& list, bool on, int keep);
    void FillCombo(UINT id, const QStringList& choices, const QString& value);

    CCheckListBox m_orderList;
    CCheckListBox m_stageList;
};
