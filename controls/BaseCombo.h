#pragma once
// CBaseCombo: the common base of the order fields' combo boxes. It tells its parent with posted
// messages: a choice made by a letter as CBN_SELCHANGE then CBN_SELENDOK, a character typed into
// an edit combo as WM_COMMAND MAKEWPARAM(character, WM_CHAR) with the combo's window.
#include "controls/EditsIds.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"

class CJuxEdit;

// A word the combos show: the language library's string, or the built-in English text when no
// library is loaded (id 0: a fixed text).
struct ComboWord {
    quint32 id;
    const char* english;
};
QString ComboWordText(const ComboWord& word);
// The language-free code (the built-in English text) of the word among words that text shows;
// text itself when it shows none of them.
QString ComboWordCode(const QString& text, std::initializer_list<ComboWord> words);

namespace ComboWords {
inline constexpr ComboWord Buy{IDS_SIDE_BUY, "BUY"}, Sell{IDS_SIDE_SELL, "SELL"}, Short{IDS_SIDE_SHORT, "SSHRT"},
    BuyMinus{IDS_SIDE_BUY_MINUS, "BUY-"}, SellPlus{IDS_SIDE_SELL_PLUS, "SELL+"},
    ShortExempt{IDS_SIDE_SHORT_EXEMPT, "SSHRT EX"}, BuyCover{IDS_SIDE_BUY_COVER, "BUY CVR"};
inline constexpr ComboWord Bot{IDS_EXEC_SIDE_BOT, "BOT"}, Sld{IDS_EXEC_SIDE_SLD, "SLD"},
    SldShort{IDS_EXEC_SIDE_SLD_SHORT, "SLD SHRT"}, BotMinus{IDS_EXEC_SIDE_BOT_MINUS, "BOT-"},
    SldPlus{IDS_EXEC_SIDE_SLD_PLUS, "SLD+"}, SldShortExempt{IDS_EXEC_SIDE_SLD_SHORT_EXEMPT, "SLD SHRT EX"},
    BotCover{IDS_EXEC_SIDE_BOT_COVER, "BOT CVR"};
inline constexpr ComboWord Stp{IDS_WORD_STP, "STP"}, StpLmt{IDS_PRICE_STP_LMT, "STP LMT"},
    SStp{IDS_WORD_S_STP, "S-STP"}, SStpLmt{IDS_PRICE_S_STP_LMT, "S-STP LMT"}, TStp{IDS_PRICE_T_STP, "T-STP"},
    Clo{IDS_PRICE_CLO, "CLO"}, Mtl{IDS_PRICE_MTL, "MTL"}, NoDelta{IDS_PRICE_NO_DELTA, "No Delta"},
    TypeNone{EditsIds::IDS_TYPE_NONE, "None"}, WordNone{IDS_WORD_NONE, "NONE"}, Day{IDS_WORD_DAY, "DAY"};
inline constexpr ComboWord Last{IDS_WORD_LAST_PAREN, "(Last)"}, Bid{IDS_WORD_BID_PAREN, "(Bid)"},
    Ask{IDS_WORD_ASK_PAREN, "(Ask)"}, Mkt{IDS_PRICE_MKT, "MKT"}, MktClo{IDS_PRICE_MKT_CLO, "MKT CLO"},
    Peg{IDS_PRICE_PEG, "PEG"}, YClo{IDS_WORD_YCLO_PAREN, "(YClo)"}, OpB{IDS_WORD_OPB_PAREN, "(OpB)"},
    OpA{IDS_WORD_OPA_PAREN, "(OpA)"}, High{IDS_WORD_HIGH_PAREN, "(High)"},
    Open{IDS_WORD_OPEN_PAREN, "(Opn)"}, Low{IDS_WORD_LOW_PAREN, "(Low)"};
inline constexpr ComboWord YCloPct{IDS_WORD_YCLO_PCT_PAREN, "(YClo%)"}, LastPct{IDS_WORD_LAST_PCT_PAREN, "(Last%)"},
    BidPct{IDS_WORD_BID_PCT_PAREN, "(Bid%)"}, AskPct{IDS_WORD_ASK_PCT_PAREN, "(Ask%)"};
} // namespace ComboWords

class CBaseCombo : public CComboBox {
public:
    CBaseCombo() = default;

    // Empties the list, adds the words in order and selects none.
    void FillWords(std::initializer_list<ComboWord> words, bool reset = true);

    // Pixels kept free left and right inside the edit field (applied when both are above 0).
    void SetMargins(int left, int right)
    {
        m_nLeftMargin = left;
        m_nRightMargin = right;
    }
    // Gives the focus to the next tab stop after the combo in its parent.
    void FocusNext();

    // One letter of a list combo's key table and the entry text it searches.
    struct LetterKey {
        char letter;
        ComboWord word;
    };

protected:
    // Posts CBN_SELCHANGE, then CBN_SELENDOK, to the parent.
    void PostSelectionReport();
    // Posts the typed-character report to the parent.
    void PostCharReport(UINT nChar);
    // Selects the first entry that begins with text; false when none does.
    bool SelectByPrefix(const QString& text);
    // Makes edit the combo's edit field (an editable style only), with the margins.
    void BindEdit(CJuxEdit& edit);
    // Completes the typed text from the list: the entry that begins with it is selected, the part
    // not typed stays selected in the edit field.
    void CompleteFromList();
    // The list combos: a letter of the key table picks its entry (nothing while dropped down).
    void SelectByLetter(UINT nChar, const LetterKey* keys, int count);

private:
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
};

// An edit combo: a combo whose edit field is one of the typed edits.
template <class TEdit> class CEditCombo : public CBaseCombo {
public:
    CEditCombo() { m_edit.SetInCombo(true); }
    ~CEditCombo() override
    {
        // The box owns the edit field's widget: it goes first.
        if (IsCreated()) DestroyWindow();
    }
    TEdit& GetEdit() { return m_edit; }

    bool PreTranslateMessage(MSG* pMsg) override
    {
        // A character that the edit field left to the widgets around it comes back up to the box;
        // the field has told the combo of it already.
        if (pMsg->message == WM_CHAR && pMsg->hwnd == GetSafeHwnd() && GetEditWnd()) return true;
        return CBaseCombo::PreTranslateMessage(pMsg);
    }

protected:
    void OnWidgetCreated(const QString& text) override
    {
        CBaseCombo::OnWidgetCreated(text);
        BindEdit(m_edit);
    }
    TEdit m_edit;
};
