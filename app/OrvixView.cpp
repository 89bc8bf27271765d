/*
 * Shows one bundled picture, unscaled at the top left over a flat colour, as the main window's
 * client. The first update registers the view in the global object, loads the picture and, on a
 * first start, fits the frame around the form. The destructor takes the registration back.
 */
#include "app/OrvixView.h"

#include <QPainter>
#include <QWidget>

#include "app/MainFrame.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/ColorRef.h"
#include "platform/ResourceBundle.h"
#include "platformgui/ResImages.h"

namespace {
const QColor Background(52, 52, 52);
} // namespace

COrvixView::COrvixView() : CFormView(TemplateId) {}

COrvixView::~COrvixView()
{
    // Compared first, so that a view destroyed after a newer one registered leaves the newer one's
    // pointer in place.
    if (Global().m_pConsoleView == this) Global().m_pConsoleView = nullptr;
}

quint32 COrvixView::BackgroundBitmapId(bool sungardFeed, bool restricted)
{
    if (sungardFeed) return 699;
    return restricted ? 615 : 684;
}

void COrvixView::LoadBackgroundBitmap()
{
    m_picture =
        LoadResPixmap(ResTypes::Bitmap, BackgroundBitmapId(Global().UsesSungardFeed(), Global().m_cmdInfo.m_bFerrow));
    Invalidate();
}

void COrvixView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CMainFrame* frame = GetMainFrame()) frame->SetFrameTitle(QString());
    Global().m_pConsoleView = this;
    LoadBackgroundBitmap();
    // A first start (no saved place) sizes the main window to the form.
    const int saved = ReadIniString(QStringLiteral("Base"), QStringLiteral("WindowPosSaved"), QStringLiteral("0"),
                                    Global().m_desktopFile)
                          .toInt();
    if (saved == 0 && !GetFormSize().isEmpty()) {
        if (CFrameWnd* frame = GetParentFrame()) {
            // The frame around the form at its template size, then free to be resized.
            m_pWidget->setFixedSize(GetFormSize());
            frame->GetWidget()->adjustSize();
            // The fixed size is there just for adjustSize; lifting both limits afterwards lets the
            // user resize the window again.
            m_pWidget->setMinimumSize(0, 0);
            m_pWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
}

void COrvixView::OnDraw(QPainter* pDC)
{
    pDC->fillRect(m_pWidget->rect(), Background);
    if (!m_picture.isNull()) pDC->drawPixmap(0, 0, m_picture);
}
