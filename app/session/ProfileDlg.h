#pragma once
// CProfileDlg (dialog 681, "Profile"): the station's contact data: name, e-mail, country,
// city and state (a combo box of the United States codes, an edit for any other country,
// at the same place). Mode 0 edits; mode 1 must be filled in and cannot be cancelled.
#include <QString>
#include <QStringList>

#include "platformgui/Dialog.h"

class CComboBox;

class CProfileDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 681;
    static constexpr quint32 IconId = 30001;
    enum Controls {
        IdIcon = 1088,
        IdName = 1670,
        IdEmail = 1004,
        IdCountry = 1007,
        IdCity = 1005,
        IdStateEdit = 1006,
        IdStateCombo = 1008
    };
    static constexpr int MaxText = 50;

    explicit CProfileDlg(CWnd* pParent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    static const QStringList& Countries();
    static const QStringList& UsStates();
    static QString UnitedStates() { return QStringLiteral("United States"); }

    QString m_strName;
    QString m_strEmail;
    QString m_strCity;
    QString m_strState;
    QString m_strCountry;
    int m_nMode = 0;

private:
    void OnCountryChanged();
    // Shows the state control for the country, holding the state text.
    void ShowStateFor(const QString& country, const QString& state);
};

// The profile dialog filled from the station configuration, with every window disabled; on
// OK the new texts go to the server (the configuration changes when the server's station
// update arrives). True when it was confirmed.
bool EditProfile(int mode, CWnd* pParent = nullptr);
