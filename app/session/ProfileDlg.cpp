/*
 * Collects a station's contact data in a modal dialog and sends it to the server once confirmed.
 * EditProfile copies the configuration into the dialog's members, OnInitDialog puts them into the
 * controls, and OnOK writes them back only after its checks pass. The state lives in one of two
 * controls, a combo box or an edit; ShowStateFor decides which is visible, and the other methods
 * use that visibility to know where to read. The mode must be set before the dialog runs, because
 * OnInitDialog and OnCancel both act on it.
 */
#include "app/session/ProfileDlg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "core/global/Global.h"
#include "platform/ResTemplates.h"
#include "platform/ResourceBundle.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ResImages.h"
#include "platformgui/Static.h"

// Gives the texts of the country combo box, built once on the first call and then shared by
// reference. The first entry stands outside the alphabetical order and must stay equal to
// UnitedStates(), since ShowStateFor compares the chosen text with it. The texts themselves are
// the stored values, with no code behind them: if an entry is respelled, a profile saved with the
// old spelling finds no match, opens with no country selected and cannot be confirmed until one is
// picked.
const QStringList& CProfileDlg::Countries()
{
    // One entry has a letter outside ASCII, so the file's encoding must be the one the compiler
    // expects, or that name will no longer match a stored one.
    static const QStringList list = {
        QStringLiteral("United States"),
        QStringLiteral("Afghanistan"),
        QStringLiteral("Åland Islands"),
        QStringLiteral("Albania"),
        QStringLiteral("Algeria"),
        QStringLiteral("American Samoa"),
        QStringLiteral("Andorra"),
        QStringLiteral("Angola"),
        QStringLiteral("Anguilla"),
        QStringLiteral("Antarctica"),
        QStringLiteral("Antigua and Barbuda"),
        QStringLiteral("Argentina"),
        QStringLiteral("Armenia"),
        QStringLiteral("Aruba"),
        QStringLiteral("Australia"),
        QStringLiteral("Austria"),
        QStringLiteral("Azerbaijan"),
        QStringLiteral("Bahamas"),
        QStringLiteral("Bahrain"),
        QStringLiteral("Bangladesh"),
        QStringLiteral("Barbados"),
        QStringLiteral("Belarus"),
        QStringLiteral("Belgium"),
        QStringLiteral("Belize"),
        QStringLiteral("Benin"),
        QStringLiteral("Bermuda"),
        QStringLiteral("Bhutan"),
        QStringLiteral("Bolivia"),
        QStringLiteral("Bosnia and Herzegovina"),
        QStringLiteral("Botswana"),
        QStringLiteral("Bouvet Island"),
        QStringLiteral("Brazil"),
        QStringLiteral("British Indian Ocean Territory"),
        QStringLiteral("Brunei Darussalam"),
        QStringLiteral("Bulgaria"),
        QStringLiteral("Burkina Faso"),
        QStringLiteral("Burundi"),
        QStringLiteral("Cambodia"),
        QStringLiteral("Cameroon"),
        QStringLiteral("Canada"),
        QStringLiteral("Cape Verde"),
        QStringLiteral("Cayman Islands"),
        QStringLiteral("Central African Republic"),
        QStringLiteral("Chad"),
        QStringLiteral("Chile"),
        QStringLiteral("China"),
        QStringLiteral("Christmas Island"),
        QStringLiteral("Cocos (Keeling) Islands"),
        QStringLiteral("Colombia"),
        QStringLiteral("Comoros"),
        QStringLiteral("Congo"),
        QStringLiteral("Congo, The Democratic Republic of The"),
        QStringLiteral("Cook Islands"),
        QStringLiteral("Costa Rica"),
        QStringLiteral("Cote D'ivoire"),
        QStringLiteral("Croatia"),
        QStringLiteral("Cuba"),
        QStringLiteral("Cyprus"),
        QStringLiteral("Czech Republic"),
        QStringLiteral("Denmark"),
        QStringLiteral("Djibouti"),
        QStringLiteral("Dominica"),
        QStringLiteral("Dominican Republic"),
        QStringLiteral("Ecuador"),
        QStringLiteral("Egypt"),
        QStringLiteral("El Salvador"),
        QStringLiteral("Equatorial Guinea"),
        QStringLiteral("Eritrea"),
        QStringLiteral("Estonia"),
        QStringLiteral("Ethiopia"),
        QStringLiteral("Falkland Islands (Malvinas)"),
        QStringLiteral("Faroe Islands"),
        QStringLiteral("Fiji"),
        QStringLiteral("Finland"),
        QStringLiteral("France"),
        QStringLiteral("French Guiana"),
        QStringLiteral("French Polynesia"),
        QStringLiteral("French Southern Territories"),
        QStringLiteral("Gabon"),
        QStringLiteral("Gambia"),
        QStringLiteral("Georgia"),
        QStringLiteral("Germany"),
        QStringLiteral("Ghana"),
        QStringLiteral("Gibraltar"),
        QStringLiteral("Greece"),
        QStringLiteral("Greenland"),
        QStringLiteral("Grenada"),
        QStringLiteral("Guadeloupe"),
        QStringLiteral("Guam"),
        QStringLiteral("Guatemala"),
        QStringLiteral("Guernsey"),
        QStringLiteral("Guinea"),
        QStringLiteral("Guinea-bissau"),
        QStringLiteral("Guyana"),
        QStringLiteral("Haiti"),
        QStringLiteral("Heard Island and Mcdonald Islands"),
        QStringLiteral("Holy See (Vatican City State)"),
        QStringLiteral("Honduras"),
        QStringLiteral("Hong Kong"),
        QStringLiteral("Hungary"),
        QStringLiteral("Iceland"),
        QStringLiteral("India"),
        QStringLiteral("Indonesia"),
        QStringLiteral("Iran, Islamic Republic of"),
        QStringLiteral("Iraq"),
        QStringLiteral("Ireland"),
        QStringLiteral("Isle of Man"),
        QStringLiteral("Israel"),
        QStringLiteral("Italy"),
        QStringLiteral("Jamaica"),
        QStringLiteral("Japan"),
        QStringLiteral("Jersey"),
        QStringLiteral("Jordan"),
        QStringLiteral("Kazakhstan"),
        QStringLiteral("Kenya"),
        QStringLiteral("Kiribati"),
        QStringLiteral("Korea, Democratic People's Republic of"),
        QStringLiteral("Korea, Republic of"),
        QStringLiteral("Kuwait"),
        QStringLiteral("Kyrgyzstan"),
        QStringLiteral("Lao People's Democratic Republic"),
        QStringLiteral("Latvia"),
        QStringLiteral("Lebanon"),
        QStringLiteral("Lesotho"),
        QStringLiteral("Liberia"),
        QStringLiteral("Libyan Arab Jamahiriya"),
        QStringLiteral("Liechtenstein"),
        QStringLiteral("Lithuania"),
        QStringLiteral("Luxembourg"),
        QStringLiteral("Macao"),
        QStringLiteral("Macedonia, The Former Yugoslav Republic of"),
        QStringLiteral("Madagascar"),
        QStringLiteral("Malawi"),
        QStringLiteral("Malaysia"),
        QStringLiteral("Maldives"),
        QStringLiteral("Mali"),
        QStringLiteral("Malta"),
        QStringLiteral("Marshall Islands"),
        QStringLiteral("Martinique"),
        QStringLiteral("Mauritania"),
        QStringLiteral("Mauritius"),
        QStringLiteral("Mayotte"),
        QStringLiteral("Mexico"),
        QStringLiteral("Micronesia, Federated States of"),
        QStringLiteral("Moldova, Republic of"),
        QStringLiteral("Monaco"),
        QStringLiteral("Mongolia"),
        QStringLiteral("Montenegro"),
        QStringLiteral("Montserrat"),
        QStringLiteral("Morocco"),
        QStringLiteral("Mozambique"),
        QStringLiteral("Myanmar"),
        QStringLiteral("Namibia"),
        QStringLiteral("Nauru"),
        QStringLiteral("Nepal"),
        QStringLiteral("Netherlands"),
        QStringLiteral("Netherlands Antilles"),
        QStringLiteral("New Caledonia"),
        QStringLiteral("New Zealand"),
        QStringLiteral("Nicaragua"),
        QStringLiteral("Niger"),
        QStringLiteral("Nigeria"),
        QStringLiteral("Niue"),
        QStringLiteral("Norfolk Island"),
        QStringLiteral("Northern Mariana Islands"),
        QStringLiteral("Norway"),
        QStringLiteral("Oman"),
        QStringLiteral("Pakistan"),
        QStringLiteral("Palau"),
        QStringLiteral("Palestinian Territory, Occupied"),
        QStringLiteral("Panama"),
        QStringLiteral("Papua New Guinea"),
        QStringLiteral("Paraguay"),
        QStringLiteral("Peru"),
        QStringLiteral("Philippines"),
        QStringLiteral("Pitcairn"),
        QStringLiteral("Poland"),
        QStringLiteral("Portugal"),
        QStringLiteral("Puerto Rico"),
        QStringLiteral("Qatar"),
        QStringLiteral("Reunion"),
        QStringLiteral("Romania"),
        QStringLiteral("Russian Federation"),
        QStringLiteral("Rwanda"),
        QStringLiteral("Saint Helena"),
        QStringLiteral("Saint Kitts and Nevis"),
        QStringLiteral("Saint Lucia"),
        QStringLiteral("Saint Pierre and Miquelon"),
        QStringLiteral("Saint Vincent and The Grenadines"),
        QStringLiteral("Samoa"),
        QStringLiteral("San Marino"),
        QStringLiteral("Sao Tome and Principe"),
        QStringLiteral("Saudi Arabia"),
        QStringLiteral("Senegal"),
        QStringLiteral("Serbia"),
        QStringLiteral("Seychelles"),
        QStringLiteral("Sierra Leone"),
        QStringLiteral("Singapore"),
        QStringLiteral("Slovakia"),
        QStringLiteral("Slovenia"),
        QStringLiteral("Solomon Islands"),
        QStringLiteral("Somalia"),
        QStringLiteral("South Africa"),
        QStringLiteral("South Georgia and The South Sandwich Islands"),
        QStringLiteral("Spain"),
        QStringLiteral("Sri Lanka"),
        QStringLiteral("Sudan"),
        QStringLiteral("Suriname"),
        QStringLiteral("Svalbard and Jan Mayen"),
        QStringLiteral("Swaziland"),
        QStringLiteral("Sweden"),
        QStringLiteral("Switzerland"),
        QStringLiteral("Syrian Arab Republic"),
        QStringLiteral("Taiwan"),
        QStringLiteral("Tajikistan"),
        QStringLiteral("Tanzania, United Republic of"),
        QStringLiteral("Thailand"),
        QStringLiteral("Timor-leste"),
        QStringLiteral("Togo"),
        QStringLiteral("Tokelau"),
        QStringLiteral("Tonga"),
        QStringLiteral("Trinidad and Tobago"),
        QStringLiteral("Tunisia"),
        QStringLiteral("Turkey"),
        QStringLiteral("Turkmenistan"),
        QStringLiteral("Turks and Caicos Islands"),
        QStringLiteral("Tuvalu"),
        QStringLiteral("Uganda"),
        QStringLiteral("Ukraine"),
        QStringLiteral("United Arab Emirates"),
        QStringLiteral("United Kingdom"),
        QStringLiteral("Uruguay"),
        QStringLiteral("Uzbekistan"),
        QStringLiteral("Vanuatu"),
        QStringLiteral("Venezuela"),
        QStringLiteral("Viet Nam"),
        QStringLiteral("Virgin Islands, British"),
        QStringLiteral("Virgin Islands, U.S."),
        QStringLiteral("Wallis and Futuna"),
        QStringLiteral("Western Sahara"),
        QStringLiteral("Yemen"),
        QStringLiteral("Zambia"),
        QStringLiteral("Zimbabwe"),
    };
    return list;
}

// Gives the two-letter codes for the state combo box: the fifty states and DC. They are ordered by
// the states' full names rather than by code, which is why AL comes before AK and DE before DC.
// Territories such as Guam and Puerto Rico are in the country list instead, so their state text
// goes through the edit.
const QStringList& CProfileDlg::UsStates()
{
    // The codes are searched by exact text in ShowStateFor, so a stored state such as "Texas"
    // selects nothing while "TX" does.
    static const QStringList list = {
        QStringLiteral("AL"),
        QStringLiteral("AK"),
        QStringLiteral("AZ"),
        QStringLiteral("AR"),
        QStringLiteral("CA"),
        QStringLiteral("CO"),
        QStringLiteral("CT"),
        QStringLiteral("DE"),
        QStringLiteral("DC"),
        QStringLiteral("FL"),
        QStringLiteral("GA"),
        QStringLiteral("HI"),
        QStringLiteral("ID"),
        QStringLiteral("IL"),
        QStringLiteral("IN"),
        QStringLiteral("IA"),
        QStringLiteral("KS"),
        QStringLiteral("KY"),
        QStringLiteral("LA"),
        QStringLiteral("ME"),
        QStringLiteral("MD"),
        QStringLiteral("MA"),
        QStringLiteral("MI"),
        QStringLiteral("MN"),
        QStringLiteral("MS"),
        QStringLiteral("MO"),
        QStringLiteral("MT"),
        QStringLiteral("NE"),
        QStringLiteral("NV"),
        QStringLiteral("NH"),
        QStringLiteral("NJ"),
        QStringLiteral("NM"),
        QStringLiteral("NY"),
        QStringLiteral("NC"),
        QStringLiteral("ND"),
        QStringLiteral("OH"),
        QStringLiteral("OK"),
        QStringLiteral("OR"),
        QStringLiteral("PA"),
        QStringLiteral("RI"),
        QStringLiteral("SC"),
        QStringLiteral("SD"),
        QStringLiteral("TN"),
        QStringLiteral("TX"),
        QStringLiteral("UT"),
        QStringLiteral("VT"),
        QStringLiteral("VA"),
        QStringLiteral("WA"),
        QStringLiteral("WV"),
        QStringLiteral("WI"),
        QStringLiteral("WY"),
    };
    return list;
}

// Only the country's change needs a handler here; the other controls are read when OK is pressed.
CProfileDlg::CProfileDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    MapNotify(IdCountry, CBN_SELCHANGE, [this] { OnCountryChanged(); });
}

// Prepares the window first and the contents after it. The order matters near the end: both combo
// boxes must be filled before ShowStateFor runs, because selecting an entry means finding its text
// in the list.
bool CProfileDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Centred on the monitor of the mouse pointer.
    if (QWidget* w = GetWidget()) {
        // screenAt gives null when the pointer's position belongs to no screen, hence the fallback
        // to the primary one. With no screen at all the dialog stays where it is.
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) {
            // Works on a copy of the frame rectangle, so only the position changes and not the
            // size. A 400 by 300 frame on an available area of 1920 by 1040 at the origin ends
            // with its top left corner at (760, 370). The available area leaves out space reserved
            // by the desktop, such as a task bar.
            QRect frame = w->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            w->move(frame.topLeft());
        }
    }
    // Mode 1 takes away the visible ways out; OnCancel still drops any cancel request that arrives
    // by another route.
    if (m_nMode == 1) {
        // Must be filled in: neither Cancel nor the close box ends it.
        if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(false);
        // Qt hides a widget when its window flags change, so this belongs in the set-up. Doing the
        // same to a dialog already on the screen would need a show() afterwards.
        if (QWidget* w = GetWidget()) w->setWindowFlag(Qt::WindowCloseButtonHint, false);
    }
    if (auto* icon = GetDlgItemAs<CStatic>(IdIcon)) {
        const QPixmap picture = LoadResPixmap(ResTypes::Icon, IconId);
        // A picture that could not be loaded leaves the control as the template made it. Scaling
        // keeps the proportions within 48 by 48, so a 32 by 16 picture becomes 48 by 24.
        if (!picture.isNull())
            icon->SetIcon(picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The state is left out here because its control depends on the country; ShowStateFor fills it
    // below.
    SetDlgItemText(IdName, m_strName);
    SetDlgItemText(IdEmail, m_strEmail);
    SetDlgItemText(IdCity, m_strCity);
    // The limit covers the edits that are typed into. OnOK cuts the texts to the same length
    // again, so the stored values keep to it however the text got into the control.
    for (int id : {int(IdName), int(IdEmail), int(IdCity), int(IdStateEdit)}) {
        if (auto* edit = GetDlgItemAs<CEdit>(id)) edit->SetLimitText(MaxText);
    }
    if (CComboBox* country = GetDlgItemAs<CComboBox>(IdCountry)) {
        for (const QString& name : Countries())
            country->AddString(name);
        // The search starts before the first entry (-1) and gives -1 when nothing matches, which
        // as a selection means none. An empty or unlisted country therefore shows an empty combo
        // box, and OnOK asks for a choice.
        country->SetCurSel(country->FindStringExact(-1, m_strCountry));
    }
    if (CComboBox* state = GetDlgItemAs<CComboBox>(IdStateCombo)) {
        for (const QString& code : UsStates())
            state->AddString(code);
    }
    // Called directly, so the state control is right from the start without waiting for a change
    // of the country. It gets the stored country rather than the selected one: an unlisted country
    // still brings up the edit with its state text.
    ShowStateFor(m_strCountry, m_strState);
    return true;
}

// Swaps the two state controls and moves the text into the one that is shown. Exactly one of them
// should be visible afterwards, because OnCountryChanged and OnOK read the state from the combo
// box when it is visible and otherwise from the edit.
void CProfileDlg::ShowStateFor(const QString& country, const QString& state)
{
    // The comparison is exact, and an empty country counts as not the United States, so a new
    // profile starts with the edit.
    const bool us = country == UnitedStates();
    CComboBox* combo = GetDlgItemAs<CComboBox>(IdStateCombo);
    CWnd* edit = GetDlgItem(IdStateEdit);
    if (combo) {
        // A state that is not among the codes clears the selection instead of leaving the previous
        // one. The combo box is also cleared when it is hidden.
        combo->SetCurSel(us ? combo->FindStringExact(-1, state) : -1);
        combo->ShowWindow(us ? SW_SHOW : SW_HIDE);
    }
    if (edit) {
        // The edit is emptied when it is hidden, so an old text cannot reappear in it later.
        edit->SetWindowText(us ? QString() : state);
        edit->ShowWindow(us ? SW_HIDE : SW_SHOW);
    }
}

// Carries the state text across a change of country. It has to be read before ShowStateFor runs,
// since that clears the control being hidden. Going from the United States with "TX" to Canada
// puts "TX" into the edit, and going back selects TX again; "Ontario" in the edit matches no code,
// so a change to the United States drops it.
void CProfileDlg::OnCountryChanged()
{
    CComboBox* combo = GetDlgItemAs<CComboBox>(IdStateCombo);
    CWnd* edit = GetDlgItem(IdStateEdit);
    QString state;
    // Visibility tells which control holds the current text, as the combo box already shows the
    // new country but the state controls still belong to the old one.
    if (combo && combo->IsWindowVisible())
        state = combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : QString();
    else if (edit)
        state = edit->GetWindowText();
    CComboBox* country = GetDlgItemAs<CComboBox>(IdCountry);
    // No selection gives an empty country, which ShowStateFor treats like any other foreign one.
    const QString chosen = country && country->GetCurSel() >= 0 ? country->GetLBText(country->GetCurSel()) : QString();
    ShowStateFor(chosen, state);
}

// Reads everything, then checks it in the order name, e-mail, country, city, state, and stops at
// the first missing one with the focus on its control. The members are written only after the last
// check, so a refused OK leaves them as they were. Only emptiness is checked; the form of the
// e-mail address is not.
void CProfileDlg::OnOK()
{
    const QString caption = QStringLiteral("Profile");
    auto refuse = [&](const QString& text, int id) { WarnAndFocus(text, caption, id); };
    // Trimming comes before the checks, so a field holding only blanks counts as empty.
    const QString name = GetDlgItemText(IdName).trimmed();
    const QString email = GetDlgItemText(IdEmail).trimmed();
    const QString city = GetDlgItemText(IdCity).trimmed();
    CComboBox* country = GetDlgItemAs<CComboBox>(IdCountry);
    const QString countryText =
        country && country->GetCurSel() >= 0 ? country->GetLBText(country->GetCurSel()).trimmed() : QString();
    if (name.isEmpty()) return refuse(QStringLiteral("Please enter your name."), IdName);
    if (email.isEmpty()) return refuse(QStringLiteral("Please enter your e-mail address."), IdEmail);
    if (countryText.isEmpty()) return refuse(QStringLiteral("Please select your country."), IdCountry);
    if (city.isEmpty()) return refuse(QStringLiteral("Please enter your city."), IdCity);
    CComboBox* combo = GetDlgItemAs<CComboBox>(IdStateCombo);
    // Remembered because it is needed twice: to choose where the state is read and to send the
    // focus to the control the user can see.
    const bool comboShown = combo && combo->IsWindowVisible();
    QString state = comboShown ? (combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : QString())
                               : GetDlgItemText(IdStateEdit);
    // Cutting after trimming cannot make a filled state empty, as its first character is then not
    // a blank.
    state = state.trimmed().left(MaxText);
    // A state is demanded for every country, not only for the United States.
    if (state.isEmpty())
        return refuse(QStringLiteral("Please enter your state."), comboShown ? IdStateCombo : IdStateEdit);
    m_strName = name.left(MaxText);
    m_strEmail = email.left(MaxText);
    m_strCity = city.left(MaxText);
    // The country is not cut to MaxText because it comes from the fixed list.
    m_strCountry = countryText;
    m_strState = state;
    EndDialog(IDOK);
}

// In mode 1 the request is ignored, so the dialog ends only through a successful OK.
void CProfileDlg::OnCancel()
{
    if (m_nMode == 1) return; // must be filled in
    CDialog::OnCancel();
}

// Runs the dialog on copies of the configuration's texts, so a cancel leaves nothing to undo.
// Without a parent the main window takes that part. True means the texts were passed on for
// sending, not that the server has accepted them.
bool EditProfile(int mode, CWnd* pParent)
{
    CGlobal& g = Global();
    CProfileDlg dlg(pParent ? pParent : CWnd::GetMainWnd());
    dlg.m_nMode = mode;
    dlg.m_strName = g.m_stationCfg.m_name;
    dlg.m_strEmail = g.m_stationCfg.m_email;
    dlg.m_strCity = g.m_stationCfg.m_city;
    dlg.m_strState = g.m_stationCfg.m_state;
    dlg.m_strCountry = g.m_stationCfg.m_country;
    if (DoModalDialog(dlg, true) != IDOK) return false;
    // Sent even when nothing was changed. All the arguments are strings, with the state before the
    // country, so a mixed-up order would still compile.
    g.SendProfileUpdate(dlg.m_strName, dlg.m_strEmail, dlg.m_strCity, dlg.m_strState, dlg.m_strCountry);
    return true;
}
