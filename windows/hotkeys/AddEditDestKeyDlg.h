#pragma once
// CAddEditDestKeyDlg (dialog 185): binds one letter key to one equity destination. The opener
// (the Quick OE page, which owns the list of bindings) presets Key and Destination when editing,
// sets the adding flag and the two questions the dialog asks it, and reads both values after
// IDOK. The questions get the text and the adding flag; the owner leaves out the row being
// edited when the flag is off and compares texts exactly.
#include <QString>
#include <QStringList>
#include <functional>

#include "platformgui/Dialog.h"
#include "windows/hotkeys/HotkeysIds.h"

class CComboBox;

class CAddEditDestKeyDlg : public CDialog {
public:
    static constexpr UINT TemplateId = HotkeysIds::IDD_ADD_EDIT_DEST_KEY;
    enum Controls {
        IdKey = HotkeysIds::IdcAddEditDestKeyDlgKey,
        IdDestination = HotkeysIds::IdcAddEditDestKeyDlgDestination
    };

    explicit CAddEditDestKeyDlg(CWnd* pParent = nullptr);

    QString m_strKey;
    QString m_strDestination;
    bool m_bAdding = true;
    // Is the key bound in another row of the owner's list? Does the destination have a key in
    // another row? (Unset: no.)
    std::function<bool(const QString& key, bool adding)> m_keyInList;
    std::function<bool(const QString& destination, bool adding)> m_destinationInList;
    // The equity destinations offered; empty: those of the cache's destination list.
    QStringList m_destinations;

    // The letters offered (B, C, H, K, M, S and T belong to other commands).
    static QStringList OfferedKeys();
    // The cache's equity destinations that may be keyed: not "*", not of type 'A'.
    static QStringList EquityDestinations();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Refuse(UINT text, int focusId);
};
