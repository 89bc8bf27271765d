#pragma once
// CSwipeDestDlg (dialog 364): one destination list: its name (upper case), instrument and
// ordered destinations (reordered by dragging). Opened by CSwipeListDlg, whose rows it asks
// when a new list's name is already taken.
#include <QString>
#include <QStringList>

#include "platformgui/Dialog.h"

class CSwipeListDlg;
class CComboBox;
class CListBox;

class CSwipeDestDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 364;
    enum Controls { IdName = 1670, IdInstrument = 2072, IdDest = 1162, IdList = 1270, IdAdd = 1090, IdDelete = 1092,
                    IdDeleteAll = 1093 };
    enum Texts : UINT {
        TextAddSwipe = 4619,
        TextEditSwipe = 4620,
        TextSwipeCaption = 4621,
        TextEnterName = 4623,
        TextSelectInstrument = 4624,
        TextSelectDest = 4625,
        TextDeleteAll = 4612,
        TextDeleteAllCaption = 4613,
        TextAddMulti = 27119,
        TextEditMulti = 27120,
        TextMultiCaption = 27121,
        TextNameExists = 27122,
        TextPleaseSelectDest = 27125,
        TextDestInList = 27126,
    };

    CSwipeDestDlg(CSwipeListDlg* owner, bool adding, bool multi);

    bool m_bAdding;
    bool m_bMulti;
    QString m_strName;
    QString m_strInstrument; // "Equity" or "Options" (display texts)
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

    CSwipeListDlg* m_pOwner;
};
