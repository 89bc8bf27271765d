#include "core/cache/OptionTexts.h"

#include <QDate>

#include "core/global/DisplayNames.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/texts/Formatting.h"

namespace OptionTexts {

QString FormatExpiryText(const QString& ymd)
{
    if (ymd.size() < 8) return {};
    return ymd.mid(4, 2) + u'-' + ymd.mid(6, 2);
}

QString FormatExpiryDate(const QString& ymd, int kind)
{
    if (!CGlobal::IsValidDateText(ymd)) return QStringLiteral("?");
    const QDate date = QDate::fromString(ymd.left(8), QStringLiteral("yyyyMMdd"));
    if (!date.isValid()) return QStringLiteral("?");
    QString month = CDisplayNames::GetMonthAbbrev(date.month());
    // "JAN" is shown "Jan"; a month name of another script stays as it is.
    if (!month.isEmpty() && month.front().isUpper()) month = month.front() + month.mid(1).toLower();
    // Month, day and year in the language's order ("Jan 15, 27", "27年1月15日").
    const QString format = LoadResString(IDS_EXPIRY_DATE_FORMAT);
    QString text = (format.isEmpty() ? QStringLiteral("%1 %2, %3") : format).arg(month, ymd.mid(6, 2), ymd.mid(2, 2));
    if (kind == Quarterly)
        text += QLatin1String(" Q");
    else if (kind == Weekly)
        text += QLatin1String(" W");
    return text;
}

QString FormatStrike(double strike)
{
    return FormatPriceDecimals(strike, 2, false, true);
}

} // namespace OptionTexts
