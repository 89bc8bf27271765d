#pragma once
// The family's texts that its headless parts show.
#include <QString>

namespace NewsTexts {
// "52 Wk High", "High", "52 Wk Low", "Low", "Last Size" for codes 1 to 5; empty otherwise.
QString ScannerCondition(int code);
} // namespace NewsTexts
