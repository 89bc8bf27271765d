#include "platform/Appearance.h"

#include <QtGlobal>

QString ReadAppearanceScheme()
{
    if (!qEnvironmentVariableIsSet("ORVIX_APPEARANCE_SCHEME")) return {};
    QString s = qEnvironmentVariable("ORVIX_APPEARANCE_SCHEME");
    if (s.isNull()) s = QLatin1String("");
    return s.left(99);
}
