#pragma once
// CL2HkButtonBar: the Level II window's hot buttons (dialog bar 536, id 506): up to 24 buttons, each
// running a stored hot key, laid out over one or more rows as wide as the Level I bar's fields.
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <memory>

#include "controls/HkButtonBarDlg.h"
#include "windows/leveltwo/L2ViewMouseBar.h"

class CJuxButton;
class CLevelTwoFrame;

class CL2HkButtonBar : public CL2ViewMouseBar {
public:
    using Slot = CHkButtonBarDlg::Slot;
    using Slots = CHkButtonBarDlg::Slots;
    static constexpr int MaxButtons = CHkButtonBarDlg::MaxButtons;

    CL2HkButtonBar();
    ~CL2HkButtonBar() override;
    bool Create(CLevelTwoFrame* frame);

    // "HkButtons" and "NumHkButtonRows" of the window's section in file.
    void LoadButtons(const QString& section, const QString& file);
    void SaveButtons(const QString& section, const QString& file) const;
    // The stored form of the slots ("~id,face,text," each) and back (at most 24 slots; the rest empty).
    static QString FormatSlots(const Slots& stored);
    static Slots ParseSlots(const QString& text);

    // Rebuilds the buttons from the slots (none in manager mode).
    void CreateButtons();
    // The rectangles of count buttons over rows rows of rowHeight in a bar width wide.
    static QList<QRect> LayoutButtons(int count, int rows, int width, int rowHeight);
    // Runs the slot's hot key: the load-and-go command when the key's mode (or the table's) asks it.
    void RunButton(int hotKeyId);
    static int GetButtonId(int slot) { return slot >= 0 && slot < MaxButtons ? 1868 + slot : 0; }
    // The command that a button of the hot key runs.
    static int CommandOf(int hotKeyId);

    Slots m_slots{};
    int m_nRows = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QSize CalcDynamicLayout(int length, quint32 mode) const;
    int ButtonCount() const { return int(m_buttons.size()); }
    CJuxButton* Button(int slot) const;

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::array<std::unique_ptr<CJuxButton>, MaxButtons> m_buttonSlots;
    QList<CJuxButton*> m_buttons;
};
