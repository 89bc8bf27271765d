#pragma once
// CAddEditAlertDlg: where the trader writes a price alert rule. In add mode each OK ("Add")
// files a rule with the cache and a row, and the form starts over for the next; in edit mode OK
// closes with the rule in m_result. The default actions of new rules are kept in "Alerts-0".
#include <QString>

#include "core/cache/Alert.h"
#include "platformgui/Dialog.h"
#include "windows/alerts/PriceAlertForm.h"

class CAlertsFrame;

class CAddEditAlertDlg : public CDialog {
public:
    CAddEditAlertDlg(CAlertsFrame& frame, bool addMode);

    bool OnInitDialog() override;
    void OnOK() override;

    // The controls' values now.
    CAlertEditForm ReadForm() const;
    void WriteForm(const CAlertEditForm& form);
    // The control states and the summary sentence (at every idle moment).
    void UpdateStates();
    QString SummaryText() const;
    void SaveActions();
    // The scanner list's reply: "[" + name + "]" in the symbol box for each name.
    void OnScannerList(const QStringList& names);

    CAlertEditForm m_form;
    CAlert m_result;
    qint32 m_editedId = 0;
    bool m_addMode;
    bool m_defMessage = false, m_defBeep = false, m_defSound = false;
    QString m_defSoundFile;

private:
    void FillLists();
    // A new rule's form: the default actions, its own log, disabled once triggered.
    CAlertEditForm NewRuleForm() const;
    void ResetForNext();
    void PickSound();
    void DropRefusedCommentChars();
    // What the trader types into the symbol box is a symbol: upper case (a scanner's name in
    // brackets keeps the server's spelling).
    void UpperCaseTypedSymbol();
    QString ComboText(UINT id) const;
    CAlertsFrame& m_frame;
    QString m_soundFile;
    QString m_summary;
};
