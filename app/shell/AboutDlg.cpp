#include "app/shell/AboutDlg.h"

#include <QLabel>
#include <QWidget>

#include "app/frames/DocTemplates.h"
#include "core/global/Global.h"
#include "platform/ResFormat.h"
#include "platform/ResourceBundle.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ResImages.h"

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(TemplateId, pParent) {}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const QString title = Global().m_productTitle;
    SetWindowText(ResFormat(LoadResString(IDS_ABOUT_CAPTION), title));
    SetDlgItemText(IdVersion, ResFormat(LoadResString(IDS_ABOUT_VERSION), title, CGlobal::GetVersionText(), QString()));
    const QPixmap icon = LoadResPixmap(ResTypes::Icon, CDocTemplates::MainWindowId);
    if (!icon.isNull() && GetClientWidget()) {
        auto* label = new QLabel(GetClientWidget());
        label->setPixmap(icon);
        label->move(9, 9);
        label->resize(icon.size());
        label->show();
    }
    return true;
}
