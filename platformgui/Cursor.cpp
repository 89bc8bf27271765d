/*
 * Maps the platform's cursor ids to Qt cursors and applies them either to one window's widget or,
 * through Qt's application-wide override stack, over every window. CWaitCursor pushes onto that
 * stack when constructed and pops it when destroyed.
 */
#include "platformgui/Cursor.h"

#include <QGuiApplication>
#include <QWidget>

QCursor LoadStandardCursor(UINT idc)
{
    switch (idc) {
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_UPARROW: return Qt::UpArrowCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_NO: return Qt::ForbiddenCursor;
    case IDC_HAND: return Qt::PointingHandCursor;
    case IDC_APPSTARTING: return Qt::BusyCursor;
    case IDC_HELP: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

void SetWindowCursor(CWnd* pWnd, UINT idc)
{
    if (pWnd && pWnd->GetWidget()) pWnd->GetWidget()->setCursor(LoadStandardCursor(idc));
}

void SetCursor(const QCursor& cursor)
{
    QGuiApplication::setOverrideCursor(cursor);
}

void RestoreCursor()
{
    if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

CWaitCursor::CWaitCursor()
{
    SetCursor(LoadStandardCursor(IDC_WAIT));
}

CWaitCursor::~CWaitCursor()
{
    // Pops the top of the stack, whoever pushed it, so a SetCursor made during this object's life
    // has to be restored before it ends.
    RestoreCursor();
}
