#pragma once
// CAboutDlg (dialog 100): the product, its version, and the program's icon.
#include "platformgui/Dialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 100;
    enum Controls { IdVersion = 1085 };

    explicit CAboutDlg(CWnd* pParent = nullptr);
    bool OnInitDialog() override;
};
