#pragma once
// The layout bar of the main window: up to twelve buttons, each loading one layout file with a
// click (command 1868 + slot). Its slots are kept in "LayoutButtons" of ".\$JuxGlobal.ini"; the
// right-click menu adds, edits, deletes and reorders them (CLayoutOrderDlg).
#include <QString>
#include <QStringList>
#include <array>

#include "platformgui/DialogBar.h"
#include "platformgui/Dialog.h"

class CButton;
class CListBox;

// The open-file (open) or save-file dialog of a layout, initial name the path given or
// ".\Layouts\.lyt"; the chosen path, empty when cancelled. Every window is disabled while it
// is up, unless the caller runs inside a modal dialog that has done so already
// (disableWindows false).
QString AskLayoutFile(bool open, const QString& initial, CWnd* pParent, bool disableWindows = true);

// The twelve slots and their text form, apart from any window.
struct CLayoutSlots {
    static constexpr int Count = 12;
    std::array<QString, Count> paths;

    // "LayoutButtons": every slot followed by ",", empty ones included.
    QString Text() const;
    // Empty pieces are skipped; the pieces fill slots 0, 1, 2 ... (at most twelve, at most 4096 characters).
    void SetText(const QString& text);
    // The first free slot, Count when all are used.
    int FirstFreeSlot() const;
    int UsedCount() const;
    // The used slots' paths in the given order fill slots 0, 1, 2 ...; the others are emptied.
    void Reorder(const QList<int>& usedSlotsInNewOrder);
    // A button's caption: the file name without folder and extension.
    static QString Caption(const QString& path);
};

class CLayoutsBar : public CDialogBar {
public:
    static constexpr UINT FirstButtonId = 1868;
    static constexpr int ButtonWidth = 100;

    bool Create(CWnd* pParent);

    void LoadButtons();
    void SaveButtons();
    void RebuildButtons();
    int FirstFreeSlot() const { return m_slots.FirstFreeSlot(); }
    int ButtonCount() const { return m_slots.UsedCount(); }
    bool HasClickedButton() const { return m_nClicked >= 0; }
    QString SlotPath(int slot) const { return m_slots.paths[size_t(slot)]; }

    // The commands of the bar's menu (the main window passes them on).
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnReorder();
    // A right click at a point of the bar: the button there becomes the clicked one, then menu 125.
    void ShowBarMenu(const QPoint& screenPoint);
    // The slot whose button is at that point of the bar, -1 none.
    int SlotAt(const QPoint& barPoint) const;
    CButton* ButtonOf(int slot) const { return m_buttons[size_t(slot)]; }

    CLayoutSlots m_slots;
    int m_nClicked = -1; // the slot of the button under the last right click
    QString m_globalIni = QStringLiteral("./$JuxGlobal.ini");

protected:
    void OnContextMenu(CWnd* pWnd, QPoint point) override;

private:
    std::array<CButton*, CLayoutSlots::Count> m_buttons{};
};

// "Reorder Layout Bar" (dialog 526): the used slots' captions in a drag list.
class CLayoutOrderDlg : public CDialog {
public:
    explicit CLayoutOrderDlg(CLayoutSlots& layoutSlots, CWnd* pParent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    CListBox* List() const;

private:
    CLayoutSlots& m_slots;
};
