#pragma once
// CHkButtonBarDlg (dialog 493, "Hot Button Bar Setup"): which hot keys an order window's
// button bar shows (at most 24), in which order and colours, over how many rows. The hot keys
// offered are those of the hot-key file that are not on the bar yet. The caller sets the slots
// and the row count (and the two options), runs it modally and on IDOK reads them back. The
// Level II, options order entry, futures ladder and algorithmic order entry windows open it
// with their command "Hot Button Bar Setup...".
#include <QList>
#include <array>

#include "controls/TradeDialogsIds.h"
#include "platform/ColorRef.h"
#include "platformgui/ColourButton.h"
#include "platformgui/Dialog.h"

class CListBox;
class CListCtrl;

class CHkButtonBarDlg : public CDialog {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddHkButtonBar;
    static constexpr int MaxButtons = 24;
    static constexpr int MaxRows = 6;
    enum Controls {
        IdHotKeys = TradeDialogsIds::IdcHkBarHotKeys,
        IdButtons = TradeDialogsIds::IdcHkBarButtons,
        IdAdd = TradeDialogsIds::IdcHkBarAdd,
        IdRemove = TradeDialogsIds::IdcHkBarRemove,
        IdBack = TradeDialogsIds::IdcHkBarBack,
        IdText = TradeDialogsIds::IdcHkBarText,
        IdUp = TradeDialogsIds::IdcHkBarUp,
        IdDown = TradeDialogsIds::IdcHkBarDown,
        IdRows = TradeDialogsIds::IdcHkBarRows,
    };
    // The dark look's button colours, also the colour buttons' default choice.
    static constexpr COLORREF DefaultBack = RGB(45, 45, 45);
    static constexpr COLORREF DefaultText = RGB(230, 230, 230);

    struct Slot {
        quint16 id = 0; // the hot key's command id; 0: an empty slot
        COLORREF back = 0;
        COLORREF text = 0;
        bool operator==(const Slot&) const = default;
    };
    using Slots = std::array<Slot, MaxButtons>;

    explicit CHkButtonBarDlg(CWnd* pParent = nullptr);

    Slots m_slots{};
    int m_nRows = 0;
    bool m_bAllowEmpty = false;   // the futures ladder: no rows choice, an empty bar accepted
    bool m_bFlaggedOnly = false;  // the algorithmic order entry: only hot keys flagged for it

    bool OnInitDialog() override;
    void OnOK() override;

private:
    struct Button {
        QString name;
        Slot slot;
    };
    CListBox* HotKeys() const;
    CListCtrl* Buttons() const;
    int SelectedButton() const;
    void ShowButtons(int select);
    void OnAdd();
    void OnRemove();
    using CDialog::OnMove;
    void OnMove(int direction);
    void OnColour(bool back);
    void ShowSelectedColours();

    QList<Button> m_buttons;
    CColourButton m_back;
    CColourButton m_text;
};
