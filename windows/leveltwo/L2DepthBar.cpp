/*
 * Splits each half of the bar among the six levels in proportion to their share of that side's
 * total size, then fills one rectangle for each band. Bands only computes, so the layout can be
 * had without a painter; OnPaintEvent erases the bar and takes a new picture from the view at each
 * paint.
 */
#include "windows/leveltwo/L2DepthBar.h"

#include <QPainter>
#include <QWidget>

#include "platformgui/QtColour.h"
#include "windows/leveltwo/L2BarsIds.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

using namespace L2BarsIds;

bool CL2DepthBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    return CDialogBar::Create(frame, IddL2DepthBar, CBRS_TOP | 0x0204, IdwL2DepthBar);
}

QList<CL2DepthBar::Band> CL2DepthBar::Bands(const CL2DepthPicture& picture, int width)
{
    QList<Band> bands;
    const int half = width / 2;
    const int x = half - 1;
    qint64 bids = 0, asks = 0;
    // Negative sizes count as zero, and the 64-bit sums cannot overflow from six ints. A side
    // whose sum is zero gets no band.
    for (int n = 0; n < 6; ++n) {
        bids += qMax(0, picture.bid[size_t(n)]);
        asks += qMax(0, picture.ask[size_t(n)]);
    }
    if (bids > 0) {
        int edge = half - 1;
        for (int n = 0; n < 6; ++n) {
            // Level 5 runs to the border whatever its size and so takes the pixels lost to
            // truncation. In a bar 200 wide, bids of 300 and 100 give bands 25 to 99 and 1 to 25,
            // then 0 to 1 for level 5.
            const int left = n < 5 ? edge - int(double(qMax(0, picture.bid[size_t(n)])) / double(bids) * x) : 0;
            if (left < edge) bands.append({qMax(0, left), edge, n, false});
            edge = qMax(0, left);
        }
    }
    if (asks > 0) {
        int edge = half + 1;
        for (int n = 0; n < 6; ++n) {
            const int right = n < 5 ? edge + int(double(qMax(0, picture.ask[size_t(n)])) / double(asks) * x) : width;
            if (right > edge) bands.append({edge, qMin(width, right), n, true});
            edge = qMin(width, right);
        }
    }
    return bands;
}

bool CL2DepthBar::OnPaintEvent(QPaintEvent*)
{
    QPainter p(m_pWidget);
    p.fillRect(m_pWidget->rect(), m_pWidget->palette().window());
    if (!m_frame || !m_frame->GetView()) return true;
    Paint(p, m_pWidget->rect(), m_frame->GetView()->DepthPicture());
    return true;
}

void CL2DepthBar::Paint(QPainter& painter, const QRect& rect, const CL2DepthPicture& picture)
{
    for (const Band& band : Bands(picture, rect.width()))
        painter.fillRect(QRect(rect.left() + band.left, rect.top(), band.right - band.left, rect.height()),
                         QColorFromRef(picture.colours[size_t(band.level)]));
}
