#pragma once
// The print dialog's, the preview's and the printer set-up's texts (PrintDialogs.rc).
#include "platform/WindowMessages.h"

namespace PrintDialogsIds {

constexpr UINT IdRangeFirst = 55200;
constexpr UINT IdRangeLast = 55229;

enum PrintDialogsTexts : UINT {
    IdsPdPrintCaption = 55200,
    IdsPdPreviewCaption,
    IdsPdSetupCaption,
    IdsPdPrinter,
    IdsPdPrint,
    IdsPdNext,
    IdsPdPrev,
    IdsPdTwoPages,
    IdsPdOnePage,
    IdsPdZoomIn,
    IdsPdZoomOut,
    IdsPdClose,
};

} // namespace PrintDialogsIds
