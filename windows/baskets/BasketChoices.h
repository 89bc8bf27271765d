#pragma once
// The choices of a basket row's fields, as the row editor and the basket window's entry line offer
// them: the words the order-entry settings keep (all of them when a list is empty), and what a lite
// station or one without server stops may not send left out.
#include <QStringList>

class CComboBox;

namespace BasketChoices {

// Whether a settings list offers the word (an empty list offers every word).
bool Offered(const QStringList& allowed, const char* word);
// The price words the settings offer, then the percentage forms.
void AddPriceWords(CComboBox& combo, const QStringList& offered);
// The stop price words, then their percentage forms.
void AddStopPriceWords(CComboBox& combo);
// The stop types after the field's first entries: STP, STP LMT and CLO, then S-STP and S-STP LMT
// for a station that sends server stops, as the settings offer them; a lite station only S-STP.
void AddStopTypes(CComboBox& combo, const QStringList& stopTypes);
// The TIFs the settings offer; DAY alone on a lite station.
void AddTifs(CComboBox& combo, const QStringList& tifs);

} // namespace BasketChoices
