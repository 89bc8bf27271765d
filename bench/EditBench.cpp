// The order fields per typed key, offscreen: a key event fed to the field, its handling and the
// messages it posted (regrouping, selection, reports to the window) run. The window is not shown:
// painting is the toolkit's, once per frame, and not part of a key.
#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include "controls/EditCombos.h"
#include "controls/ListCombos.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "controls/TextEdits.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/SystemColors.h"
#include "OffscreenMain.h"

namespace {

// A window holding one field, which hears the field's reports.
struct EditBenchWindow {
    // Each benchmark declares this struct before its field, so the field is destroyed first, while
    // the host window it was created under still exists.
    CWnd host;
    EditBenchWindow() { host.Create(QStringLiteral("bench"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 300, 120), nullptr, 0); }
    ~EditBenchWindow() { host.DestroyWindow(); }
};

// sendEvent delivers an event before it returns and does not take ownership, so both events can
// live on the stack. PumpMessages then runs what the field posted within the same iteration;
// without it that work would pile up and be missing from the key's time.
void EditBenchKey(QWidget* w, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
    PumpMessages();
}

// Types keys[i % n] into the field, starting again every 8 keys.
void EditBenchTyping(benchmark::State& state, CEdit& edit, QWidget* target, const char* keys)
{
    const int n = int(strlen(keys));
    int i = 0;
    for (auto _ : state) {
        // The clearing is timed too, an eighth of it falling on each key. With a 7-character
        // string the rounds shift: "12.34b5" starts at '1' for i = 0 but at '2' for i = 8, since 8
        // % 7 is 1.
        if (i % 8 == 0) edit.SetWindowText(QString());
        const QChar c = QLatin1Char(keys[i % n]);
        // Qt's key codes for letters are the capitals' codes: 'm' goes out as key 'M' with the
        // text "m". Digits and the point are unchanged by toUpper.
        EditBenchKey(target, c.toUpper().unicode(), QString(c));
        ++i;
    }
}

void BM_QtyGroupedDigits(benchmark::State& state)
{
    EditBenchWindow w;
    CQtyEdit edit;
    edit.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 100, 22), &w.host, 1);
    edit.SetGroupThousands(true);
    EditBenchTyping(state, edit, edit.GetWidget(), "12345678");
}
BENCHMARK(BM_QtyGroupedDigits)->Unit(benchmark::kMicrosecond);

void BM_PriceDigitsAndLetters(benchmark::State& state)
{
    EditBenchWindow w;
    CPriceEdit edit;
    edit.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 100, 22), &w.host, 1);
    edit.SetMaxDecimals(4);
    EditBenchTyping(state, edit, edit.GetWidget(), "12.34b5");
}
BENCHMARK(BM_PriceDigitsAndLetters)->Unit(benchmark::kMicrosecond);

void BM_PriceUpStep(benchmark::State& state)
{
    EditBenchWindow w;
    CPriceEdit edit;
    edit.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 100, 22), &w.host, 1);
    // Set once, before the timing. Nothing resets it in the loop, so each Up press works on the
    // text the press before it left.
    edit.SetWindowText(QStringLiteral("10.5"));
    for (auto _ : state)
        EditBenchKey(edit.GetWidget(), Qt::Key_Up, QString());
}
BENCHMARK(BM_PriceUpStep)->Unit(benchmark::kMicrosecond);

void BM_SymbolLetters(benchmark::State& state)
{
    EditBenchWindow w;
    CSymbolEdit edit;
    edit.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 100, 22), &w.host, 1);
    EditBenchTyping(state, edit, edit.GetWidget(), "msft");
}
BENCHMARK(BM_SymbolLetters)->Unit(benchmark::kMicrosecond);

void BM_AccountComboCompletion(benchmark::State& state)
{
    EditBenchWindow w;
    CAcctCombo combo;
    combo.Create(QString(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, QRect(0, 0, 120, 200), &w.host, 1);
    // Padding to four digits gives ACC0000 to ACC0199. The typed "acc0199" is the last entry in
    // lower case; "acc0" still fits all 200 and "acc01" fits 100.
    for (int i = 0; i < 200; ++i)
        combo.AddString(QStringLiteral("ACC%1").arg(i, 4, 10, QLatin1Char('0')));
    EditBenchTyping(state, combo.GetEdit(), combo.GetEdit().GetWidget(), "acc0199");
}
BENCHMARK(BM_AccountComboCompletion)->Unit(benchmark::kMicrosecond);

void BM_SideComboLetters(benchmark::State& state)
{
    EditBenchWindow w;
    CBuySellCombo combo;
    combo.Create(QString(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, QRect(0, 0, 120, 200), &w.host, 1);
    combo.FillSides(true);
    const char keys[] = "bstmpec";
    int i = 0;
    for (auto _ : state) {
        // The modulus is the count of letters, 7; the array has an eighth element, the terminating
        // zero, which must not be sent as a key.
        const QChar c = QLatin1Char(keys[i++ % 7]);
        EditBenchKey(combo.GetWidget(), c.toUpper().unicode(), QString(c));
    }
}
BENCHMARK(BM_SideComboLetters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, InstallSystemColorReader);
}
