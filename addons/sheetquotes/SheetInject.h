#pragma once
// One changed row pushed into orvix through the automation quote object: its ten fields, then InjectQuote
// with the access key.
#include "addons/sheetquotes/SheetPoller.h"

class CJuxObject;

namespace Tabulon {

// A null quote object is error 91 while the fields are set.
InjectOutcome InjectRow(CJuxObject* quote, const QString& key, const QuoteRow& r);

} // namespace Tabulon
