#pragma once
// CProgressWnd: a small top-most window with a caption, a few lines of text and a progress bar,
// shown while the program does a long piece of work on the user-interface thread. The caller
// sets the range and the text, advances it, calls PumpMessages between its steps (timers and
// server messages go on meanwhile) and stops when Cancelled() says the trader pressed Escape.
// BeginModal disables the main window while the progress window lives.
#include <QString>

#include "platformgui/ProgressCtrl.h"
#include "platformgui/Static.h"
#include "platformgui/Wnd.h"

class CProgressWnd : public CWnd {
public:
    static constexpr int IdCancel = 10;
    static constexpr int IdText = 11;
    static constexpr int IdBar = 12;

    CProgressWnd();
    CProgressWnd(CWnd* parent, const QString& title, bool smooth = false);
    ~CProgressWnd() override;

    bool CreateProgressWindow(CWnd* parent, const QString& title, bool smooth = false);
    bool BeginModal(const QString& title = QString(), bool smooth = false);
    void SetTextLines(int lines, int width);

    void SetRange(int lower, int upper, int step = 1);
    int SetStep(int step); // the previous step
    int SetPos(int position); // the previous position
    int AdvanceBy(int delta);
    int StepIt();
    // printf-like; at most 511 characters are shown.
    void SetText(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void SetText(const QString& text);
    void Reset();
    void Show();
    void Hide();
    // Lets the waiting messages through; Escape among them cancels when asked.
    void PumpMessages(bool cancelOnEscape = true);
    void OnCancel();

    bool Cancelled() const { return m_cancelled; }
    bool IsModal() const { return m_modal; }
    int GetPos() const { return m_position; }
    int GetPercent() const { return m_percent; }
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    QString GetTitle() const { return m_title; }
    CProgressCtrl& GetBar() { return m_bar; }
    CStatic& GetTextCtrl() { return m_text; }

    bool DestroyWindow() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPercent();

    CProgressCtrl m_bar;
    bool m_cancelled = false;
    bool m_modal = false;
    int m_position = 0;
    int m_percent = 0;
    int m_step = 1;
    int m_upper = 100;
    int m_lower = 0;
    int m_textLines = 4;
    CStatic m_text;
    QString m_title;
    QString m_cancelLabel;
};
