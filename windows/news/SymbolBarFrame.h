#pragma once
// CSymbolBarFrame: a news family window with a symbol bar on top and the status bar of the message
// and mail panes (News, Fundamental Data). The symbol box is on the window colour while its text is
// what the window shows, else on the highlight; a link group offered when the window is activated
// brings its symbol; the mail pane follows the mail and a double click on it opens the messenger.
#include <QString>

#include "app/frames/SectionSavingFrame.h"

class CComboBox;
class CDialogBar;
class CJuxStatusBar;

class CSymbolBarFrame : public CSectionSavingFrame {
public:
    CComboBox* SymbolBox() const;
    CDialogBar* SymbolBar() const { return m_symbolBar; }
    // The message pane and the mail pane; hidden unless the section's "ControlBars" shows it.
    CJuxStatusBar* StatusBar() const { return m_statusBar; }
    // The symbol box's colour for what it holds now (FieldIsApplied).
    void UpdateColour();
    // The command updates and the mail indicator.
    void OnBlink() override;

protected:
    CSymbolBarFrame(int windowType, UINT symbolBoxId) : m_symbolBoxId(symbolBoxId) { m_nWindowType = windowType; }

    // The title, menu and status bar switches of the file's "ControlBars", the status bar and the
    // symbol bar (its dialog and its id); false when a bar cannot be made.
    bool CreateBars(const QString& file, UINT dialog, UINT barId);
    // Whether the symbol box's text is what the window shows.
    virtual bool FieldIsApplied(const QString& fieldText) const = 0;
    // The symbol box was last drawn as showing what the window shows.
    bool FieldLooksApplied() const { return m_fieldLook == 0; }
    // A symbol the link group offered at the window's activation, not empty.
    virtual void TakeOfferedSymbol(const QString& text) = 0;

    void OnActivate(UINT state, bool byMouse) override;

    CDialogBar* m_symbolBar = nullptr; // owned by its window
    CJuxStatusBar* m_statusBar = nullptr;

private:
    UINT m_symbolBoxId;
    int m_fieldLook = -1; // 0 applied, 1 typed, -1 not drawn yet
};
