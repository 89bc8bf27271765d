#pragma once
// Edit controls: one line (QLineEdit) or, with ES_MULTILINE, several (QPlainTextEdit). The
// parent hears EN_CHANGE after every change of the text (also SetWindowText of a one-line
// edit, as on the platform), EN_UPDATE before it, EN_SETFOCUS and EN_KILLFOCUS. ES_PASSWORD,
// ES_READONLY, ES_UPPERCASE, ES_LOWERCASE, ES_NUMBER and the alignment styles apply.
#include "platformgui/Wnd.h"

class QLineEdit;
class QPlainTextEdit;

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

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void ApplyStyle() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_bSettingText = false;
};
