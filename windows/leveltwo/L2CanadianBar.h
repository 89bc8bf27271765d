#pragma once
// CL2CanadianBar: the Canadian order entry bar of the Level II window (dialog bar 542, id 503): the
// user of a Canadian order and its insider and significant-shareholder marks, read by the order builder.
#include <QString>

#include "windows/leveltwo/L2ViewMouseBar.h"

class CLevelTwoFrame;

class CL2CanadianBar : public CL2ViewMouseBar {
public:
    CL2CanadianBar() = default;
    ~CL2CanadianBar() override = default;
    bool Create(CLevelTwoFrame* frame);

    QString User() const;
    bool Insider() const;
    bool SignificantShareholder() const;
    // Empties the user and unchecks both marks (a new symbol).
    void Clear();
};
