#include "platformgui/ResImages.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/Resources.h"

QPixmap LoadResPixmap(quint16 type, quint32 id)
{
    QByteArray data = LoadResImageData(type, id);
    if (data.isEmpty()) return {};
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // A picture of a resource library is small: refuse sizes beyond any window's.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4096 || size.height() > 4096) return {};
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
