#pragma once
// Small pieces the Basket, Quick OE, Keyboard, Quick Keys, Messages and Miscellaneous pages
// and the destination list dialogs share: filling and showing combo texts, reading numbers
// from controls as the dialog data exchange does, the price-step list, and the INI writes
// in the settings files' forms.
#include <QString>
#include <QStringList>

#include "platform/WindowMessages.h"
#include "windows/hotkeys/HotkeysIds.h"

class CComboBox;
class CDialog;
class CWnd;

namespace OeMisc {

// The page's own texts that have no number in the store's resources.
enum Texts : UINT {
    TextNone = HotkeysIds::IdsOeMiscNone, // "<None>"
    TextEnterNumber = HotkeysIds::IdsOeMiscEnterNumber,
    TextEnterInteger = HotkeysIds::IdsOeMiscEnterInteger,
    TextQtyIncNegative = HotkeysIds::IdsOeMiscQtyIncNegative,
    TextPosition = HotkeysIds::IdsOeMiscPosition,
    TextMiscCaption = HotkeysIds::IdsGenOesPageCaptionMisc, // "Order Entry Settings - Miscellaneous"
    TextPercent = HotkeysIds::IdsGenOesPagePercent,
};

void FillCombo(CComboBox* combo, const QStringList& items);
// Selects the entry whose text is exactly the text; without one the combo shows the text
// itself (an editable combo) or nothing (a list).
void ShowComboText(CComboBox* combo, const QString& text);
QString ComboText(const CComboBox* combo);

// The leading number of a text: an optional sign, digits and one decimal point ('.' or the
// user's decimal separator); the rest is ignored ("0.25 (1/4)" reads 0.25). No number: 0.
double LeadingNumber(const QString& text);

// The dialog data exchange of a number edit: false, after telling the user and putting the
// focus on the control, when the text is not a number.
bool ReadDoubleItem(CDialog& dialog, int id, double& value);
bool ReadIntItem(CDialog& dialog, int id, int& value);

// A check box whose text is longer than its width shows it on several lines (the box must be
// tall enough).
void WrapCheckBoxText(CWnd* button);

// The eleven steps of the keyboard price combos, in list order, and their texts.
const double* PriceStepValues();
constexpr int PriceStepCount = 11;
QStringList PriceStepTexts();
// Sets a price combo up: the step list, a drop-down 1.3 times as wide as the combo, and an
// edit part that takes numbers with up to 8 decimals.
void SetUpPriceStepCombo(CComboBox* combo);

} // namespace OeMisc
