#pragma once
// CPriceSpinCombo: a price entry of two children in one window: a price combo (child 601, its
// edit a CPriceEdit) and a spin button (child 602) whose arrows step the price edit. Owners reach
// the combo and its edit directly. The parent is told, by posted messages, every command the
// combo sends (under the combo's id) and, under the spin combo's own id, CBN_SELCHANGE for a
// change of the combo's selection and EN_CHANGE for a change of its price edit.
// Placed on a dialog template's combo box it stands for that combo: its text is the combo's, it is
// as high as a closed combo and the list drops as deep as the template's box.
#include <QRect>

#include "controls/EditCombos.h"
#include "platformgui/UpDown.h"

class CPriceSpinCombo : public CWnd {
public:
    static constexpr int ComboId = 601;
    static constexpr int SpinId = 602;

    CPriceSpinCombo() = default;

    // Makes the window and its two children; false when the window cannot be made (then no
    // child is made). Without a border of its own, as a themed window.
    bool CreateEx(quint32 exStyle, const QString& text, quint32 style, const QRect& rect, CWnd* pParent, int nID);

    // The price combo of the spin combo with that id among the parent's children; null when there is none.
    static CPriceCombo* ComboAt(const CWnd* parent, int id);

    CPriceCombo& GetCombo() { return m_combo; }
    const CPriceCombo& GetCombo() const { return m_combo; }
    CPriceEdit& GetEdit() { return m_combo.GetEdit(); }
    CSpinButtonCtrl& GetSpin() { return m_spin; }

    // Gives the focus to the next tab stop of the parent after this window.
    void FocusNext();

    // The combo's text. Setting it selects the entry of exactly that text, else none and shows the text.
    void SetWindowText(const QString& text) override;
    QString GetWindowText() const override;

    // Where the children lie in a client area of that size, with a vertical scroll bar that wide.
    struct Layout {
        QRect combo, spin;
        int itemHeight, fieldHeight;
    };
    static Layout LayoutFor(const QSize& client, int scrollBarWidth);

protected:
    void OnWidgetCreated(const QString& text) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CPriceCombo m_combo;
    CSpinButtonCtrl m_spin;
};
