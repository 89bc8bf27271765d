#pragma once
// The windows a test opens belong to its fixture: whatever the test leaves open, at its end or
// where a failed assertion stopped it, closes without a save before the fixture's own tear-down
// (the cache's clean-up, the program's shutdown), so no window outlives its test.
// And a window fixture run in the language of the test's parameter, a window's pictures in both
// languages and both picture builds, a dialog run with a step, a print from the print preview, and a
// field's text entered.
#include <QList>
#include <QPrintPreviewWidget>
#include <QString>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "app/frames/ModalDialog.h"
#include "common/AppTestUtil.h"
#include "common/PictureBuild.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "core/global/Global.h"

// Every open window closed without a save, and the closes run.
inline void CloseTestWindows()
{
    for (CBaseFrame* open : QList<CBaseFrame*>(Global().m_allFrames))
        open->CloseWithoutSaving();
    PumpEvents(20);
}

// A fixture whose tear-down starts by closing the test's windows.
template <class Fixture> class ClosingTestWindows : public Fixture {
protected:
    void TearDown() override
    {
        CloseTestWindows();
        Fixture::TearDown();
    }
};

// A fixture whose main window speaks the language the test's parameter names (true: Chinese).
template <class Fixture> class InParamLanguage : public Fixture, public testing::WithParamInterface<bool> {
protected:
    InParamLanguage() { this->chinese = this->GetParam(); }
};

// The picture steps run in each picture build (the standard one, then the unskinned one on the platform's
// palette) and in each language (English, then Chinese), with that build and language on:
// steps(unskinned, chinese, lang), lang naming both ("eng", "chi", "unskinned_eng", "unskinned_chi"). A failed
// check ends the rounds; English is loaded again however they end.
template <class Steps> void InEachBuildAndLanguage(Steps&& steps)
{
    const ScopeExit english([] { EXPECT_TRUE(LoadTestLanguage(false)); });
    for (bool unskinned : {false, true})
        for (bool chinese : {false, true}) {
            PictureBuild build(unskinned);
            ASSERT_TRUE(LoadTestLanguage(chinese));
            steps(unskinned, chinese, (unskinned ? QStringLiteral("unskinned_") : QString()) + PictureLang(chinese));
            if (testing::Test::HasFatalFailure()) return;
        }
}

// A window's picture steps in English and then in Chinese (InEachLanguage): in English on first, the window
// the test has open; in Chinese on a second one that open() makes in that language, closed without a save
// after its steps however they end. steps(window, chinese, lang).
template <class Frame, class Open, class Steps> void InEachLanguageWindow(Frame* first, Open&& open, Steps&& steps)
{
    InEachLanguage([&](bool chinese, const QString& lang) {
        Frame* shown = chinese ? open() : first;
        ASSERT_NE(shown, nullptr);
        const ScopeExit close([&] {
            if (!chinese) return;
            shown->CloseWithoutSaving();
            PumpEvents(20);
        });
        steps(shown, chinese, lang);
    });
}

// The dialog run modally with the step, which ends it and must have run: the dialog's result.
inline qintptr RunModalDialog(CDialog& dlg, const ModalScript::Step& step)
{
    ModalScript script;
    script.Then(step);
    const qintptr result = DoModalDialog(dlg);
    EXPECT_TRUE(script.Done());
    return result;
}

// The print preview's steps: its pages counted into pages, its Print (Alt+P) pressed, and the print dialog
// that follows answered to print into pdf (AnswerPrintDialog, which says whether Selection was offered and
// chosen).
inline void PrintFromPreview(ModalScript& script, int& pages, const QString& pdf, bool* offered, bool* chosen)
{
    script.Then([&pages](const Modal& m) {
        if (auto* preview = m.widget->findChild<QPrintPreviewWidget*>()) pages = preview->pageCount();
        KeyTo(m.widget, Qt::Key_P, Qt::AltModifier);
    });
    script.Then([pdf, offered, chosen](const Modal& m) { AnswerPrintDialog(m, pdf, offered, chosen); });
}

// The text typed into a window's field (its focus, then its text) and Enter pressed in the window.
inline void EnterInField(CWnd* field, const QString& text, QWidget* window)
{
    field->SetFocus();
    field->SetWindowText(text);
    KeyTo(window, Qt::Key_Return);
}
