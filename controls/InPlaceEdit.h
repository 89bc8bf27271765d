#pragma once
// CInPlaceEdit: the one-line editor of a grid's text cells. Made over the cell with the grid as
// parent, it takes the focus at once and ends as every grid editor does: Tab, Return, Escape
// (which puts the starting text back first) or Ctrl with an arrow or page key give the focus back
// to the grid, and the loss of focus sends the grid GVN_ENDLABELEDIT with the text and the key
// that ended the edit (0 for a plain loss of focus); the editor then closes and deletes itself.
//
// Modes filter the characters: 1 a quantity (the letters F, M, H and K), 2 a decimal number
// (decimals, a leading minus when allowed), 4 a whole number; 0 takes everything.
#include <QRect>
#include <QString>

#include "platformgui/Edit.h"

class CGridCtrl;

class CInPlaceEdit : public CJuxEdit {
public:
    enum Mode { ModeText = 0, ModeQty = 1, ModeDecimal = 2, ModeWhole = 4 };

    // The window is made with style | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL.
    CInPlaceEdit(CWnd* pParent, const QRect& rect, quint32 style, UINT nID, int nRow, int nCol,
                 const QString& initText, UINT nFirstChar, int mode);

    // Made over a grid cell with the cell's text; the options are set before the first character
    // is typed. Null when the window could not be made.
    static CInPlaceEdit* OpenOver(CGridCtrl& grid, int row, int col, const QRect& rect, UINT nID, quint32 style,
                                  UINT nChar, int mode, int decimals = 99, bool allowNegative = false);
    // The key that opened the editor: it selects the text and, unless it is a caret key, is typed
    // (a first Return, Tab or Escape does not end the edit). 0 types nothing.
    void TypeFirstChar(UINT nFirstChar);

    // Sends the end notification and closes the editor (which then deletes itself).
    void FinishEdit();

    void SetDecimals(int decimals) { m_nDecimals = decimals; }
    int GetDecimals() const { return m_nDecimals; }
    void SetAllowNegative(bool allow) { m_bAllowNegative = allow; }
    bool GetAllowNegative() const { return m_bAllowNegative; }
    UINT GetLastKey() const { return m_nLastKey; }
    int GetMode() const { return m_nMode; }

    // Whether a mode-2 or mode-4 editor takes a character typed into text with the selection
    // s..e (a mode's own filter; Ctrl+C, Backspace, Ctrl+V and Ctrl+X always pass).
    static bool DecimalCharAccepted(const QString& text, int s, int e, UINT ch, int decimals, bool allowNegative);
    static bool WholeCharAccepted(const QString& text, int s, int e, UINT ch, bool allowNegative);

    // The end-of-edit record an editor sends its owner (else its parent).
    static void SendEndNotify(CWnd& editor, int row, int col, const QString& text, UINT lastKey);
    // An editor wants all keys: its Tab, Return and Escape (key-down, key-up, character) are
    // dispatched to it at once, so the dialog around the grid never acts on them, and Alt
    // characters are swallowed. True when the message was taken.
    static bool TakeEditorKeys(CWnd& editor, MSG* pMsg);
    // An editor ending by a key gives the focus back to its parent, whose taking it ends the edit.
    // True when the editor is still there (the parent had the focus already): the caller ends it.
    static bool GiveFocusBack(CWnd& editor);

    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    void EndByKey(UINT key);
    bool FilterChar(UINT nChar);
    void Grow();

    int m_nRow;
    int m_nCol;
    QString m_sInitText;
    UINT m_nLastKey = 0;
    bool m_bExitOnArrows = false;
    QRect m_Rect;
    bool m_bKeySeen = false;
    int m_nMode;
    int m_nDecimals = 99;
    bool m_bAllowNegative = false;
};
