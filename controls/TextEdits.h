#pragma once
// The typed text edits: symbols, filters, accounts, traders and upper-case codes. Each filters or
// converts the characters typed into it and, where its window listens, posts each accepted one
// to its parent as WM_CHAR (so the combo around it hears what is typed).
#include "platformgui/Edit.h"

// Letters typed without Caps Lock come out in the other case: a plain key gives a capital.
bool SwapTypedCase(MSG* pMsg, HWND edit);

// CSymbolEdit: a symbol. Small letters, ':' and a space are dropped at the start; every other
// character is typed and, with forwarding on, posted to the parent. A left click also reaches the
// parent's parent (a symbol drag may start from the field).
class CSymbolEdit : public CJuxEdit {
public:
    explicit CSymbolEdit(bool inCombo = false) : CJuxEdit(false, inCombo) {}

    void SetSelectAfterFirst(bool on) { m_bSelectAfterFirst = on; }
    bool GetSelectAfterFirst() const { return m_bSelectAfterFirst; }
    void SetForwardChars(bool on) { m_bForwardChars = on; }
    bool GetForwardChars() const { return m_bForwardChars; }

    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnLButtonDown(UINT nFlags, QPoint point) override;

private:
    bool m_bSelectAfterFirst = false;
    bool m_bForwardChars = true;
};

// CFilterEdit: a filter text with at most one '*', as its last character.
class CFilterEdit : public CJuxEdit {
public:
    explicit CFilterEdit(bool inCombo = false) : CJuxEdit(false, inCombo) {}

    void SetSwapCase(bool on) { m_bSwapCase = on; }
    bool GetSwapCase() const { return m_bSwapCase; }

    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    bool m_bSwapCase = false;
};

// CNameEdit: a name of letters, digits and the clipboard keys (an account's also '_' and Return);
// with forwarding on, each character typed is posted to the parent.
class CNameEdit : public CJuxEdit {
public:
    CNameEdit(bool account, bool inCombo) : CJuxEdit(false, inCombo), m_account(account) {}

    void SetForwardChars(bool on) { m_bForwardChars = on; }
    bool GetForwardChars() const { return m_bForwardChars; }

    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    bool m_account;
    bool m_bForwardChars = true;
};

// CAcctEdit: an account name. Receiving the focus selects the text.
class CAcctEdit : public CNameEdit {
public:
    explicit CAcctEdit(bool inCombo = false) : CNameEdit(true, inCombo) {}

protected:
    void OnSetFocus(CWnd* pOldWnd) override;
};

// CTraderEdit: a trader name.
class CTraderEdit : public CNameEdit {
public:
    explicit CTraderEdit(bool inCombo = false) : CNameEdit(false, inCombo) {}
};

// CUpperEdit: small letters become capitals; every character is posted to the parent.
class CUpperEdit : public CJuxEdit {
public:
    explicit CUpperEdit(bool inCombo = false) : CJuxEdit(false, inCombo) {}

    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
};
