#pragma once
// The folder the picture programs (scripts/pictures) write their pictures into, ORVIX_SCREENSHOT_DIR;
// empty in the test programs, which write none. Picture code of its own stands between
// "#if ORVIX_PICTURES" and "#endif".
#include <QDir>
#include <QString>
#include <QtGlobal>

inline QString PictureDir()
{
#if ORVIX_PICTURES
    return qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
#else
    return {};
#endif
}

// The pictures' folder made, when there is one.
inline void MakePictureDir()
{
    if (const QString dir = PictureDir(); !dir.isEmpty()) QDir().mkpath(dir);
}
