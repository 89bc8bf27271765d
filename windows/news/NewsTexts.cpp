/*
 * Turns a scanner condition code into its text through a table in the order of the codes.
 */
#include "windows/news/NewsTexts.h"

#include "platform/Resources.h"
#include "windows/news/ScannerIds.h"

QString NewsTexts::ScannerCondition(int code)
{
    using namespace ScannerIds;
    static const UINT ids[] = {IdsScHigh52, IdsScHigh, IdsScLow52, IdsScLow, IdsScLastSize};
    return code >= 1 && code <= 5 ? LoadResString(ids[code - 1]) : QString();
}
