#pragma once
// COrvixView: the client of the main window, a form view (template 132) that paints
// the program's background picture on its background colour.
#include <QPixmap>

#include "platformgui/View.h"

class COrvixView : public CFormView {
public:
    static constexpr UINT TemplateId = 132;

    COrvixView();
    ~COrvixView() override;

    void OnInitialUpdate() override;
    void OnDraw(QPainter* pDC) override;
    // The picture by the station and the command line: 699 with the SunGard feed,
    // 615 with the restricted window, else 684.
    void LoadBackgroundBitmap();
    static quint32 BackgroundBitmapId(bool sungardFeed, bool restricted);

    QPixmap m_picture;
};
