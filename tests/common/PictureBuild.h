#pragma once
// A picture taken in one build: the unskinned build also shows the platform's own palette (the test
// programs' is the standard build's); both are put back when it ends.
#include <QApplication>
#include <QPalette>
#include <QStyle>

#include "common/BuildVariant.h"

class PictureBuild {
public:
    explicit PictureBuild(bool unskinned) : m_build(unskinned), m_palette(QApplication::palette())
    {
        if (unskinned) QApplication::setPalette(QApplication::style()->standardPalette());
    }
    ~PictureBuild() { QApplication::setPalette(m_palette); }
    PictureBuild(const PictureBuild&) = delete;
    PictureBuild& operator=(const PictureBuild&) = delete;

private:
    ScopedBuild m_build;
    QPalette m_palette;
};
