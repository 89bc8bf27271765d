#pragma once
// CLoeSettingsDlg ("List Order Entry Settings"): which grid columns of the List order entry
// window show, and whether the window tells of rows it could not send. On OK the columns hold,
// in grid order, each column's id and its width (0 hidden; a shown column keeps its width, or
// 60 when it had none).
#include <QString>

#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "windows/orderentry/LoeRows.h"

class CLoeSettingsDlg : public CDialog {
public:
    static constexpr int ShownWidth = 60;

    explicit CLoeSettingsDlg(CWnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    bool m_notSentBox = false;
    CLoeColumns m_columns{};
    QString m_headers[4]; // by logical id

    CCheckListBox& ColumnList() { return m_list; }

private:
    void CheckAll(bool on);
    CCheckListBox m_list;
};
