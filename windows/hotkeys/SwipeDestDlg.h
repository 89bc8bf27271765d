/*
 * Declares a modal editor that exchanges its data through public members: the opener sets the
 * name, instrument and destinations before DoModal and reads them back when it returns IDOK.
 */
#pragma once
// CSwipeDestDlg (dialog 364): one destination list: its name (upper case), instrument and
// ordered destinations (reordered by dragging). Opened by CSwipeListDlg, whose rows it asks
// when a new list's name is already taken.
#include <QString>
#include <QStringList>

#include "platformgui/Dialog.h"
#include "windows/hotkeys/HotkeysIds.h"

class CSwipeListDlg;
class CComboBox;
class CListBox;

class CSwipeDestDlg : public CDialog {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddSwipeDestDlg;
    enum Controls {
        IdName = HotkeysIds::IdcSwipeDestDlgName,
        IdInstrument = HotkeysIds::IdcSwipeDestDlgInstrument,
        IdDest = HotkeysIds::IdcSwipeDestDlgDest,
        IdList = HotkeysIds::IdcSwipeDestDlgList,
        IdAdd = HotkeysIds::IdcSwipeDestDlgAdd,
        IdDelete = HotkeysIds::IdcSwipeDestDlgDelete,
        IdDeleteAll = HotkeysIds::IdcSwipeDestDlgDeleteAll
    };
    enum Texts : UINT {
        TextAddSwipe = HotkeysIds::IdsSwipeDestDlgAddSwipe,
        TextEditSwipe = HotkeysIds::IdsSwipeDestDlgEditSwipe,
        TextSwipeCaption = HotkeysIds::IdsSwipeDestDlgSwipeCaption,
        TextEnterName = HotkeysIds::IdsSwipeDestDlgEnterName,
        TextSelectInstrument = HotkeysIds::IdsSwipeDestDlgSelectInstrument,
        TextSelectDest = HotkeysIds::IdsSwipeDestDlgSelectDest,
        // These two share the IdsQuickOePage strings, so a change to those texts also changes this
        // dialog's question.
        TextDeleteAll = HotkeysIds::IdsQuickOePageDeleteAll,
        TextDeleteAllCaption = HotkeysIds::IdsQuickOePageDeleteAllCaption,
        TextAddMulti = HotkeysIds::IdsSwipeDestDlgAddMulti,
        TextEditMulti = HotkeysIds::IdsSwipeDestDlgEditMulti,
        TextMultiCaption = HotkeysIds::IdsSwipeDestDlgMultiCaption,
        TextNameExists = HotkeysIds::IdsSwipeDestDlgNameExists,
        TextPleaseSelectDest = HotkeysIds::IdsSwipeDestDlgPleaseSelectDest,
        TextDestInList = HotkeysIds::IdsSwipeDestDlgDestInList,
    };

    CSwipeDestDlg(CSwipeListDlg* owner, bool adding, bool multi);

    // Adding unlocks the name and instrument fields and turns on the check for a taken name.
    bool m_bAdding;
    bool m_bMulti;
    // May arrive in brackets in multi mode. After OK it is trimmed and upper case, and the opener
    // adds the brackets.
    QString m_strName;
    QString m_strInstrument; // "Equity" or "Options" (display texts)
    // After OK these stand in the list box's order, top to bottom, with at least one entry.
    QStringList m_dests;

    bool OnInitDialog() override;
    void OnOK() override;

    void UpdateControls();
    void OnInstrumentChosen();
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    CListBox* ListBox() const;

private:
    void FillDestinations();
    bool Refuse(const QString& text, int focusId);

    // Also passed on as the parent window. When null, OnOK skips the check for a taken name.
    CSwipeListDlg* m_pOwner;
};
