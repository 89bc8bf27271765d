#pragma once
// Edit controls: one line (QLineEdit) or, with ES_MULTILINE, several (QPlainTextEdit). The
// parent hears EN_CHANGE after every change of the text (also SetWindowText of a one-line
// edit, as on the platform), EN_UPDATE before it, EN_SETFOCUS and EN_KILLFOCUS. ES_PASSWORD,
// ES_READONLY, ES_UPPERCASE, ES_LOWERCASE, ES_NUMBER and the alignment styles apply.
#include "platformgui/Wnd.h"

class QLineEdit;
class QPlainTextEdit;

// The edit control's own messages: the selection (wParam start, lParam end; -1 as end is the
// end of the text, -1 as start removes the selection), the caret into view and the margins.
constexpr UINT EM_GETSEL = 0x00B0; // MAKELONG(start, end)
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_SETMARGINS = 0x00D3; // wParam the margins named, lParam MAKELONG(left, right)
constexpr WPARAM EC_LEFTMARGIN = 0x0001;
constexpr WPARAM EC_RIGHTMARGIN = 0x0002;

class CEdit : public CWnd {
public:
    CEdit() = default;

    void SetWindowText(const QString& text) override;
    QString GetWindowText() const override;
    void SetSel(int nStartChar, int nEndChar, bool bNoScroll = false); // -1 start: no selection
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(const QString& text, bool bCanUndo = false);
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    bool Undo();
    bool SetReadOnly(bool bReadOnly = true);
    bool IsReadOnly() const { return m_style & ES_READONLY; }
    void SetLimitText(int nMax); // 0: the largest
    void LimitText(int nChars = 0) { SetLimitText(nChars); }
    int GetLimitText() const;
    bool GetModify() const;
    void SetModify(bool bModified = true);
    int GetLineCount() const;
    QString GetLine(int nIndex) const;
    void SetPasswordChar(QChar ch); // 0: none

    QLineEdit* GetLineEdit() const;
    QPlainTextEdit* GetTextEdit() const;
    // Moves the caret of a one-line edit into view.
    void ScrollCaret();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void ApplyStyle() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_bSettingText = false;
};

// The common base of the program's typed edits (quantities, prices, decimals, symbols, filters,
// accounts, grid editors): an edit with two option flags and the helpers the typed edits share.
// The second flag marks the edit field of an edit combo; the first is its owner's to read.
class CJuxEdit : public CEdit {
public:
    explicit CJuxEdit(bool firstOption = false, bool inCombo = false) : m_bFirstOption(firstOption), m_bInCombo(inCombo)
    {
    }

    bool GetFirstOption() const { return m_bFirstOption; }
    bool IsInCombo() const { return m_bInCombo; }
    void SetInCombo(bool inCombo) { m_bInCombo = inCombo; }

    // The letter shortcuts of a quantity: F "500", M "1000", H appends "00" and K "000" to a
    // text that begins with 1 to 9. True when the letter is one of them (text then holds the new
    // text, or is left as it is when H or K does not apply: changed tells which).
    static bool QtyShortcut(QChar c, QString& text, bool& changed);
    // Ctrl+C, Backspace, Ctrl+V and Ctrl+X: the characters a field's own filter always lets through.
    static bool IsClipboardOrBackspace(UINT ch) { return ch == 3 || ch == 8 || ch == 22 || ch == 24; }

    // Ctrl+A selects the whole text, as the platform's edit control does, whatever characters the
    // field's own filter takes.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Posts a message to the parent (nothing for a window without one).
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
    // Gives the focus to the next tab stop after this edit in its parent, when there is one.
    void MoveFocusNext();
    // The whole text selected and the caret in view, at once.
    void SelectAllNow();

private:
    bool m_bFirstOption;
    bool m_bInCombo;
};
