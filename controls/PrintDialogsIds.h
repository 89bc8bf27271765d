#pragma once
// The print dialog's, the preview's and the printer set-up's texts (PrintDialogs.rc), and Qt's
// own texts of its print dialogs in the program's language (PrintDialogTexts.cpp).
#include "platform/WindowMessages.h"

namespace PrintDialogsIds {

constexpr UINT IdRangeFirst = 55200;
constexpr UINT IdRangeLast = 55289;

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
    // Qt's own texts of its print and page set-up dialogs (the table of PrintDialogTexts.cpp).
    IdsPdQtPrinter = 55220,
    IdsPdQtNameLabel,
    IdsPdQtPRoperties,
    IdsPdQtLocationLabel,
    IdsPdQtTypeLabel,
    IdsPdQtOutputFileLabel,
    IdsPdQtPrintRange,
    IdsPdQtPrintAll,
    IdsPdQtPagesFrom,
    IdsPdQtTo,
    IdsPdQtPages,
    IdsPdQtSelection,
    IdsPdQtOutputSettings,
    IdsPdQtCopiesLabel,
    IdsPdQtCollate,
    IdsPdQtReverse,
    IdsPdQtCopies,
    IdsPdQtOptions,
    IdsPdQtColorMode,
    IdsPdQtColor,
    IdsPdQtGrayscale,
    IdsPdQtDoubleSidedPrinting,
    IdsPdQtOff,
    IdsPdQtLongSideBinding,
    IdsPdQtShortSideBinding,
    IdsPdQtOK,
    IdsPdQtCancel,
    IdsPdQtOptionsMore,
    IdsPdQtOptionsLess,
    IdsPdQtPrint,
    IdsPdQtPrintToFilePdf,
    IdsPdQtLocalFile,
    IdsPdQtWritePDFFile,
    IdsPdQtPaper,
    IdsPdQtPageSizeLabel,
    IdsPdQtWidthLabel,
    IdsPdQtHeightLabel,
    IdsPdQtOrientation,
    IdsPdQtPortrait,
    IdsPdQtLandscape,
    IdsPdQtMargins,
    IdsPdQtPageLayout,
    IdsPdQtPageOrderLabel,
    IdsPdQtPagesPerSheetLabel,
    IdsPdQtMillimeters,
    IdsPdQtInches,
    IdsPdQtPoints,
    IdsPdQtLeftToRightTopToBottom,
    IdsPdQtCustom,
};

} // namespace PrintDialogsIds
