#pragma once
// The font choice of the settings dialogs: the font dialog (screen fonts, no effects) and the
// font's description under the dialog's own texts ("%s %d pt", " Bold", " Italic").
#include <QFont>
#include <QString>
#include <functional>

class CWnd;

// The face and point size through format, then bold and italic as the font has them.
QString FontDescription(const QFont& font, const QString& format, const QString& bold, const QString& italic);
// The font dialog opened on from; answer (tests) stands in for it when set. false when cancelled.
bool RunFontDialog(CWnd* owner, const QFont& from, QFont& chosen,
                   const std::function<bool(const QFont& from, QFont& chosen)>& answer = {});
