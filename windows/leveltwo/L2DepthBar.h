#pragma once
// CL2DepthBar: the depth summary of the Level II window (dialog bar 284, id 509): the sizes of the
// first six price levels of each side as bands from the centre, bids leftwards, asks rightwards, in
// the level colours of the view's theme.
#include <QList>
#include <QRect>
#include <array>

#include "platform/ColorRef.h"
#include "windows/leveltwo/L2ViewMouseBar.h"

class CLevelTwoFrame;
class QPainter;

// What the picture shows: the sizes of levels 0 to 5 of each side and the six level colours.
struct CL2DepthPicture {
    std::array<int, 6> bid{};
    std::array<int, 6> ask{};
    std::array<COLORREF, 6> colours{};
};

class CL2DepthBar : public CL2ViewMouseBar {
public:
    CL2DepthBar() = default;
    ~CL2DepthBar() override = default;
    bool Create(CLevelTwoFrame* frame);

    // One band: from left to right (exclusive) in the level's colour.
    struct Band {
        int left = 0;
        int right = 0;
        int level = 0;
        bool ask = false;
        bool operator==(const Band&) const = default;
    };
    // The bands of a picture in a bar width wide.
    static QList<Band> Bands(const CL2DepthPicture& picture, int width);
    // Draws the picture's bands over the full height of rect (already erased).
    static void Paint(QPainter& painter, const QRect& rect, const CL2DepthPicture& picture);

protected:
    bool OnPaintEvent(QPaintEvent* e) override;
};
