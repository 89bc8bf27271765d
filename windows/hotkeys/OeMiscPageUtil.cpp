/*
 * Gives the order-entry pages shared helpers for combo boxes, checked number input, wrapped check
 * box captions and the price-step list. The combo helpers and the caption wrapper accept a null
 * control and do nothing, so a failed lookup can be passed straight in. The readers warn the user
 * themselves and change the caller's value only on success. The price steps and their text forms
 * are parallel tables joined by index.
 */
#include "windows/hotkeys/OeMiscPageUtil.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QRegularExpression>
#include <climits>

#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/WireFormat.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Wnd.h"

namespace OeMisc {

void FillCombo(CComboBox* combo, const QStringList& items)
{
    if (!combo) return;
    // Emptying first lets a page fill the same combo again without doubling its entries.
    combo->ResetContent();
    // Position -1 appends, so the list index equals the index in items; pages store that index as
    // the setting.
    for (const QString& item : items) combo->InsertString(-1, item);
}

void ShowComboText(CComboBox* combo, const QString& text)
{
    if (!combo) return;
    for (int i = 0; i < combo->GetCount(); ++i) {
        // The comparison is exact, including case; among equal entries the first wins.
        if (combo->GetLBText(i) == text) {
            combo->SetCurSel(i);
            return;
        }
    }
    // The selection is dropped before the text is set, because clearing it afterwards could wipe
    // the text.
    combo->SetCurSel(-1);
    combo->SetWindowText(text);
}

QString ComboText(const CComboBox* combo)
{
    if (!combo) return {};
    return combo->GetWindowText();
}

double LeadingNumber(const QString& text)
{
    return UserNumber::Leading(text.trimmed());
}

bool ReadDoubleItem(CDialog& dialog, int id, double& value)
{
    double v = 0;
    if (!UserNumber::Read(dialog.GetDlgItemText(id), v))
        return dialog.WarnAndFocus(LoadResString(TextEnterNumber), QString(), id);
    value = v;
    return true;
}

bool ReadIntItem(CDialog& dialog, int id, int& value)
{
    // At most ten digits, so the conversion to 64 bits can't overflow. 9999999999 matches the form
    // but is above INT_MAX (2147483647) and is refused by the range test.
    static const QRegularExpression form(QStringLiteral("^\\s*[-+]?\\d{1,10}\\s*$"));
    const QString text = dialog.GetDlgItemText(id);
    bool ok = form.match(text).hasMatch();
    const qint64 v = ok ? text.trimmed().toLongLong(&ok) : 0;
    if (!ok || v > INT_MAX || v < INT_MIN) return dialog.WarnAndFocus(LoadResString(TextEnterInteger), QString(), id);
    value = int(v);
    return true;
}

// The box must already have its final width and font, since both decide where the lines break.
void WrapCheckBoxText(CWnd* button)
{
    auto* box = button ? qobject_cast<QAbstractButton*>(button->GetWidget()) : nullptr;
    if (!box) return;
    // The room for text is the box width less the tick mark, its spacing and 4 more pixels.
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 4;
    const int width = box->width() - indicator;
    const QFontMetrics metrics(box->font());
    // Lines break after a blank, or after any character of the CJK scripts.
    QStringList lines;
    QString line;
    qsizetype lastBreak = -1;
    for (const QChar c : box->text()) {
        line += c;
        // Holds the length up to and including the break character, so a cut there leaves that
        // character on the finished line.
        if (c == u' ' || c.unicode() >= 0x2E80) lastBreak = line.size();
        if (line.size() > 1 && metrics.horizontalAdvance(line.trimmed()) > width) {
            // Without a usable break the cut falls before the newest character. For "ab cd"
            // overflowing at "d", lastBreak is 3: "ab" is finished and "cd" goes on. The size test
            // above keeps at least one character per line, however narrow the box.
            const qsizetype at = lastBreak > 0 && lastBreak < line.size() ? lastBreak : line.size() - 1;
            lines << line.left(at).trimmed();
            line = line.mid(at);
            lastBreak = -1;
        }
    }
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
    box->setText(lines.join(QLatin1Char('\n')));
}

const double* PriceStepValues()
{
    // Not sorted by size: the fractions from 0.25 on run downwards. The order is the combo's order
    // and must match forms in PriceStepTexts.
    static const double values[PriceStepCount] = {0.0001, 0.001, 0.01,    0.05,     0.1,      0.25,
                                                  0.125,  0.0625, 0.03125, 0.015625, 0.0078125};
    return values;
}

QStringList PriceStepTexts()
{
    // Each value with its own format.
    static const struct {
        // As many decimals as the value needs to be written without rounding: 0.0078125 takes 7.
        int decimals;
        const char* suffix;
    } forms[PriceStepCount] = {{4, ""}, {3, ""}, {2, ""},          {2, ""},          {2, ""},          {2, " (1/4)"},
                               {3, " (1/8)"}, {4, " (1/16)"}, {5, " (1/32)"}, {6, " (1/64)"}, {7, " (1/128)"}};
    QStringList texts;
    for (int i = 0; i < PriceStepCount; ++i)
        texts << UserNumber::FromPlain(Wire::FormatDoubleText(PriceStepValues()[i], forms[i].decimals, 'f')) +
                     QLatin1String(forms[i].suffix);
    return texts;
}

void SetUpPriceStepCombo(CComboBox* combo)
{
    if (!combo) return;
    FillCombo(combo, PriceStepTexts());
    if (QComboBox* box = combo->GetComboBox()) {
        box->view()->setMinimumWidth(int(box->width() * 1.3));
        if (QLineEdit* edit = box->lineEdit()) {
            // The list's own texts ("0.25 (1/4)") are shown whole; what is typed is a number
            // with up to 8 decimals, its point the user's separator or '.' (characters that would
            // break that form are dropped).
            const QString point = QRegularExpression::escape(UserNumber::DecimalSeparator());
            // textEdited fires for the user's typing but not for setText, so the correction below
            // does not call this handler again, and texts set by the program are not filtered.
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, point](const QString& text) {
                const QRegularExpression typed(QStringLiteral("^\\d*(?:\\.|%1)?\\d{0,8}$").arg(point));
                if (typed.match(text).hasMatch()) return;
                // Rebuilds the text character by character, keeping those that still fit the form:
                // "1a.2b5" becomes "1.25".
                QString kept;
                for (const QChar c : text)
                    if (typed.match(kept + c).hasMatch()) kept += c;
                edit->setText(kept);
            });
        }
    }
}

} // namespace OeMisc
