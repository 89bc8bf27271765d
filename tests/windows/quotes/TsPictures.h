#pragma once
// The Time and Sales window's picture, as its tests take it.
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "windows/quotes/TimeSalesFrame.h"

// The window at its picture size (360 by 420), drawn after pump milliseconds of events, must not give an empty
// picture; the picture programs save it into the pictures' folder as NAME (a .png file's name).
inline void TsShot(CTimeSalesFrame* ts, const QString& name, int pump)
{
    ts->GetMainWindow()->resize(360, 420);
    PumpEvents(pump);
    const QImage shot = ts->GetMainWindow()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (const QString dir = PictureDir(); !dir.isEmpty()) shot.save(QDir(dir).filePath(name));
}
