#pragma once
// Pictures of the current resource library: icons and bitmaps (PNG files in the bundle).
#include <QPixmap>

// A null pixmap when the library lacks it or it is not a picture.
QPixmap LoadResPixmap(quint16 type, quint32 id);
