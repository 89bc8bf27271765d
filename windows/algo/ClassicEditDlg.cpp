/*
 * Edits one order in a dialog whose fields depend on the strategy and destination. TemplateOf
 * picks a template number, and the constructor takes it; the caller also fills m_texts, m_start,
 * m_end, m_side and m_liveOrder before the dialog runs. OnInitDialog hides the fields the template
 * lacks, moves the others together and fills them. On Save or Send, Validate gathers the enabled
 * fields into a copy, checks it and only then stores it, so a refused entry changes none of the
 * caller's values.
 */
#include "windows/algo/ClassicEditDlg.h"

#include <QDateTime>
#include <QWidget>

#include "app/settings/SettingsStore.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/MessageBox.h"
#include "platform/UserNumber.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/algo/ClassicColumns.h"
#include "windows/algo/ClassicIds.h"

using namespace ClassicImportIds;

namespace {

// Joins a column name to its field and label. The name is also the key in m_texts and the word
// listed in kEditTemplates, so the spellings must agree exactly. The order of the table counts as
// well: it gives the fields their places in the dialog, and Shows relies on which four come first.
struct EditField {
    const char* column;
    UINT id;
    UINT label;
};
// In the dialog's order; the first four are in every template.
const EditField kEditFields[] = {
    {"Qty", IdcAoeEdQty, IdcAoeEdLQty},
    {"Price", IdcAoeEdPrice, IdcAoeEdLPrice},
    {"Account", IdcAoeEdAcct, IdcAoeEdLAcct},
    {"Locate Brkr", IdcAoeEdLocate, IdcAoeEdLLocate},
    {"Start", IdcAoeEdStart, IdcAoeEdLStart},
    {"End", IdcAoeEdEnd, IdcAoeEdLEnd},
    {"Min%Vol", IdcAoeEdMinVol, IdcAoeEdLMinVol},
    {"Max%Vol", IdcAoeEdMaxVol, IdcAoeEdLMaxVol},
    {"Duration", IdcAoeEdDuration, IdcAoeEdLDuration},
    {"Display", IdcAoeEdDisplay, IdcAoeEdLDisplay},
    {"Size Low", IdcAoeEdSizeLow, IdcAoeEdLSizeLow},
    {"Size Max", IdcAoeEdSizeMax, IdcAoeEdLSizeMax},
    {"Min Qty", IdcAoeEdMinQty, IdcAoeEdLMinQty},
    {"Exec Price Lmt", IdcAoeEdExecLmt, IdcAoeEdLExecLmt},
    {"Avg Price Lmt", IdcAoeEdAvgLmt, IdcAoeEdLAvgLmt},
    {"Max % Dev", IdcAoeEdMaxDev, IdcAoeEdLMaxDev},
    {"Target % Vol", IdcAoeEdTargetPct, IdcAoeEdLTargetPct},
    {"Aggression", IdcAoeEdAgg, IdcAoeEdLAgg},
    {"Sor Pref", IdcAoeEdSor, IdcAoeEdLSor},
    {"MOO", IdcAoeEdMoo, IdcAoeEdLMoo},
    {"MOC", IdcAoeEdMoc, IdcAoeEdLMoc},
    {"Take Liq", IdcAoeEdTakeLiq, IdcAoeEdLTakeLiq},
    {"Opp Trade", IdcAoeEdOpp, IdcAoeEdLOpp},
};

// The fields a template adds to the first four of kEditFields, which are left out of these lists
// because Shows accepts them for each template. The order within a list has no effect; the layout
// follows kEditFields.
struct EditTemplate {
    int id;
    std::initializer_list<const char*> columns;
};
const EditTemplate kEditTemplates[] = {
    {451, {"Start", "End", "Max%Vol"}},
    {452, {"Start", "End", "Max%Vol", "Duration", "Aggression"}},
    {453, {"Aggression", "Sor Pref", "MOO", "MOC"}},
    {454, {"Start", "End", "Exec Price Lmt", "Avg Price Lmt", "Aggression", "MOO", "MOC", "Take Liq", "Opp Trade"}},
    {455, {"Start", "End", "Min%Vol", "Max%Vol", "Aggression"}},
    {456, {"Start", "End", "Min%Vol", "Max%Vol", "Aggression"}},
    {457, {"Start", "Max%Vol"}},
    {458, {"Start", "Max%Vol", "Aggression"}},
    {459, {"Start", "End", "Min%Vol", "Max%Vol", "Display", "Aggression"}},
    {460, {"Start", "End", "Max%Vol", "Duration"}},
    {461, {"Start", "End", "Max%Vol", "Exec Price Lmt", "Avg Price Lmt", "Max % Dev", "MOO", "MOC"}},
    {462, {"Start", "End", "Max%Vol"}},
    {463, {"Start", "End", "Max%Vol", "Duration"}},
    {464, {"Start", "End", "Max%Vol", "Exec Price Lmt", "Avg Price Lmt", "Max % Dev", "MOO", "MOC"}},
    {465, {"Start", "End", "Max%Vol", "Aggression"}},
    {466, {"Start", "Display"}},
    {467, {"Start", "Display", "Aggression"}},
    {468, {"Start", "Display"}},
    {469, {"Start", "End", "Max%Vol", "Duration"}},
    {470, {"Start", "End", "Aggression"}},
    {471, {"Start", "Max%Vol"}},
    {472, {"Start", "End", "Max%Vol", "Exec Price Lmt", "Target % Vol", "MOO", "MOC"}},
    {473, {"Start", "End", "Min%Vol", "Max%Vol", "Exec Price Lmt", "Avg Price Lmt", "Target % Vol", "MOO", "MOC"}},
    {474,
     {"Start", "End", "Size Low", "Size Max", "Exec Price Lmt", "Avg Price Lmt", "Aggression", "MOO", "MOC", "Take Liq",
      "Opp Trade"}},
    {535, {"Start", "End", "Max%Vol", "Display", "Min Qty", "Aggression"}},
};

// One strategy's template for each of three destinations, 0 where it has none. Strategies may
// share a template: PATHFINDER and STRIKE both use 468.
struct EditChoice {
    const char* strategy;
    int fbco, bofa, best;
};
const EditChoice kEditChoices[] = {
    {"VWAP", 451, 460, 461},      {"TWAP", 462, 463, 464},   {"TEX", 465, 0, 0},       {"RESERVE", 466, 0, 0},
    {"FLOAT", 467, 0, 0},         {"PATHFINDER", 468, 0, 0}, {"STRIKE", 468, 0, 0},    {"IN-LINE", 455, 0, 0},
    {"VOLUME INLINE", 456, 0, 0}, {"CLOSE", 457, 0, 0},      {"GUERRILLA", 458, 0, 0}, {"CUSTOM", 459, 0, 0},
    {"CROSSFINDER", 535, 0, 0},   {"RAZR", 0, 469, 0},       {"MKCL", 0, 452, 0},      {"AP", 0, 470, 0},
    {"TVOL", 0, 471, 0},          {"SLICER", 0, 0, 472},     {"POV", 0, 0, 473},       {"MTOUCH", 0, 0, 474},
    {"SOR", 0, 0, 453},           {"SHORTFALL", 0, 0, 454},
};

// The two time fields bypass m_texts: their values travel as epoch seconds in m_start and m_end,
// through date-time controls.
bool IsTime(const EditField& f)
{
    return f.id == IdcAoeEdStart || f.id == IdcAoeEdEnd;
}

void FillBox(CComboBox* box, const QStringList& texts)
{
    if (!box) return;
    box->ResetContent();
    for (const QString& t : texts)
        box->AddString(t);
}

} // namespace

CAoeEditOrderDlg::CAoeEditOrderDlg(int templateId, CWnd* pParent) : CDialog(IddAoeEdit, pParent), m_template(templateId)
{
    // These ids get special controls here, before OnInitDialog asks for them by these types to set
    // steps and decimals.
    m_placed.Place<CPriceSpinCombo>(this, int(IdcAoeEdPrice));
    for (UINT id : {IdcAoeEdQty, IdcAoeEdMinQty})
        m_placed.Place<CQtyEdit>(this, int(id));
    for (UINT id : {IdcAoeEdExecLmt, IdcAoeEdAvgLmt, IdcAoeEdMaxDev, IdcAoeEdTargetPct})
        m_placed.Place<CDoubleEdit>(this, int(id));
}

CComboBox* CAoeEditOrderDlg::ComboOf(UINT id)
{
    // The price list sits inside the price control, so it needs its own lookup. For other ids the
    // callers take a null result to mean that the field is no combo box.
    if (id == IdcAoeEdPrice) return CPriceSpinCombo::ComboAt(this, int(id));
    return GetDlgItemAs<CComboBox>(int(id));
}

int CAoeEditOrderDlg::TemplateOf(const QString& strategy, const QString& realDest)
{
    for (const EditChoice& c : kEditChoices)
        if (strategy == QLatin1String(c.strategy)) {
            // Both names must match exactly, case included. "VWAP" with "BOFA" gives 460, "TEX"
            // with "BOFA" gives 0, and an unknown strategy or destination also ends at 0.
            if (realDest == QLatin1String("FBCO")) return c.fbco;
            if (realDest == QLatin1String("BOFA")) return c.bofa;
            if (realDest == QLatin1String("BEST")) return c.best;
        }
    return 0;
}

const QStringList& CAoeEditOrderDlg::Columns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const EditField& f : kEditFields)
            out << QString::fromLatin1(f.column);
        return out;
    }();
    return columns;
}

bool CAoeEditOrderDlg::Shows(int templateId, const QString& column)
{
    // An unknown column has index -1, which is below 4 as well, so contains() settles it: "Qty" is
    // true for each template and an unknown name false. Moving another entry into the first four
    // of kEditFields would make it show everywhere.
    if (Columns().indexOf(column) < 4) return Columns().contains(column);
    for (const EditTemplate& t : kEditTemplates)
        if (t.id == templateId)
            return std::any_of(t.columns.begin(), t.columns.end(),
                               [&](const char* c) { return column == QLatin1String(c); });
    return false;
}

bool CAoeEditOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QStringList levels;
    for (int level = 1; level <= 10; ++level)
        levels << ClassicColumns::AggressionText(level);
    FillBox(GetDlgItemAs<CComboBox>(int(IdcAoeEdAgg)), levels);
    FillBox(GetDlgItemAs<CComboBox>(int(IdcAoeEdSor)), {QStringLiteral("POST"), QStringLiteral("NOPOST")});
    for (UINT id : {IdcAoeEdMoo, IdcAoeEdMoc, IdcAoeEdTakeLiq, IdcAoeEdOpp})
        FillBox(GetDlgItemAs<CComboBox>(int(id)), {QStringLiteral("Y"), QStringLiteral("N")});
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // The list offers just the default broker from the settings, or one empty entry without a
    // store.
    FillBox(GetDlgItemAs<CComboBox>(int(IdcAoeEdLocate)), {store ? store->m_DefLocateBroker : QString()});
    QStringList accounts;
    // Null entries and accounts without a name are left out.
    for (const auto& entry : std::as_const(GlobalCache().m_accounts))
        if (entry.second && !entry.second->m_Acct.isEmpty()) accounts << entry.second->m_Acct;
    // Sorting also helps the prefix search further down: "AB1" comes before "AB10", so the text
    // "AB1" picks the exact account and not the longer one.
    accounts.sort();
    FillBox(GetDlgItemAs<CComboBox>(int(IdcAoeEdAcct)), accounts);
    FillBox(ComboOf(IdcAoeEdPrice), {ShownPriceWords(QStringLiteral("MKT")), ShownPriceWords(QStringLiteral("MKT CLO"))});
    // The price steps of the order entry; four decimals in the price limits and percentages.
    if (auto* price = GetDlgItemAs<CPriceSpinCombo>(int(IdcAoeEdPrice)); price && store) {
        CPriceEdit& edit = price->GetEdit();
        edit.SetStep(store->m_PriceInc);
        edit.SetSideStep(store->m_PriceIncLR);
        edit.SetShiftStep(store->m_PriceIncShift);
        edit.SetShiftSideStep(store->m_PriceIncLRShift);
    }
    for (UINT id : {IdcAoeEdExecLmt, IdcAoeEdAvgLmt, IdcAoeEdMaxDev, IdcAoeEdTargetPct})
        if (auto* edit = GetDlgItemAs<CDoubleEdit>(int(id))) edit->SetDecimals(4);
    // The fields the template shows close up in the dialog's order.
    std::vector<std::pair<QRect, QRect>> places;
    // All places are noted before a control is moved. The next loop puts fields into the places of
    // earlier ones, so reading positions there would give some that had already changed.
    for (const EditField& f : kEditFields)
        if (CWnd* field = GetDlgItem(int(f.id)); CWnd* label = GetDlgItem(int(f.label)))
            places.emplace_back(label->GetWidget()->geometry(), field ? field->GetWidget()->geometry() : QRect());
    size_t place = 0;
    for (const EditField& f : kEditFields) {
        CWnd* field = GetDlgItem(int(f.id));
        CWnd* label = GetDlgItem(int(f.label));
        if (!field || !label) continue;
        const bool shown = Shows(m_template, QString::fromLatin1(f.column));
        field->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        label->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        // Enabled also means "in use" to Validate, which skips disabled fields and leaves their
        // texts as the caller gave them.
        field->EnableWindow(shown);
        // A hidden field takes no place, so the next one shown moves up. With template 457, Start
        // keeps the fifth place and Max%Vol goes from the eighth to the sixth, where End was.
        if (!shown || place >= places.size()) continue;
        label->GetWidget()->setGeometry(places[place].first);
        field->GetWidget()->setGeometry(places[place].second);
        ++place;
        const QString text = m_texts.value(QString::fromLatin1(f.column));
        if (IsTime(f)) {
            if (auto* t = GetDlgItemAs<CDateTimeCtrl>(int(f.id))) {
                t->SetFormat(QStringLiteral("HH:mm:ss"));
                // m_start and m_end hold whole date-times although only the time of day is shown.
                t->SetTime(QDateTime::fromSecsSinceEpoch(f.id == IdcAoeEdStart ? m_start : m_end));
            }
        } else if (auto* price = f.id == IdcAoeEdPrice ? GetDlgItemAs<CPriceSpinCombo>(int(f.id)) : nullptr) {
            // The price is set as text without a search of the list, since it can be a number as
            // well as one of the listed words.
            price->SetWindowText(text);
        } else if (auto* box = ComboOf(f.id)) {
            int pick = -1;
            for (int i = 0; i < box->GetCount() && pick < 0; ++i)
                if (box->GetLBText(i).startsWith(text, Qt::CaseInsensitive) && !text.isEmpty()) pick = i;
            box->SetCurSel(pick);
            // A value the list lacks, such as an account that is not in the cache, is handed to
            // the box as text instead of being dropped.
            if (pick < 0) box->SetWindowText(text);
        } else {
            SetDlgItemText(f.id, text);
        }
    }
    // The buttons come up under the last field shown, and the dialog closes up to them.
    int bottom = 0;
    for (size_t i = 0; i < place && i < places.size(); ++i)
        bottom = std::max(bottom, places[i].second.bottom());
    CWnd* save = GetDlgItem(int(IdcAoeEdSave));
    if (QWidget* dialog = GetWidget(); save && dialog && bottom > 0) {
        // The buttons keep a gap of 16 below the lowest field. With that field ending at 200 and
        // Save at 400 the shift is 184: the buttons rise and the window shrinks by the same
        // amount. A shift of 0 or less leaves the layout alone.
        const int shift = save->GetWidget()->y() - (bottom + 16);
        if (shift > 0) {
            for (UINT id : {UINT(IdcAoeEdSave), UINT(IdcAoeEdSend), UINT(IDCANCEL)})
                if (CWnd* b = GetDlgItem(int(id)))
                    b->GetWidget()->move(b->GetWidget()->x(), b->GetWidget()->y() - shift);
            QWidget* top = dialog->window();
            top->setFixedSize(top->width(), top->height() - shift);
        }
    }
    if (m_liveOrder) {
        // Has to come after the loop above, which enables each field it shows. On a live order
        // these three stay visible but locked, and Validate then keeps their old texts.
        for (UINT id : {IdcAoeEdAcct, IdcAoeEdDisplay, IdcAoeEdLocate})
            if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(false);
    } else if (CWnd* w = GetDlgItem(int(IdcAoeEdLocate))) {
        // A locate broker can be entered only when the side's text contains the short sale text,
        // so m_side must be set beforehand.
        w->EnableWindow(m_side.contains(LoadResString(IDS_SIDE_SHORT)));
    }
    return true;
}

bool CAoeEditOrderDlg::Validate()
{
    auto enabled = [&](UINT id) {
        CWnd* w = GetDlgItem(int(id));
        return w && w->IsWindowEnabled();
    };
    // Works on a copy so that a failed check leaves m_texts untouched. Fields that are hidden or
    // locked keep the texts they came with.
    QMap<QString, QString> texts = m_texts;
    for (const EditField& f : kEditFields) {
        if (IsTime(f) || !enabled(f.id)) continue;
        CWnd* field = GetDlgItem(int(f.id));
        // The price is read as window text like a plain edit, so that a typed price counts. For
        // the other combo boxes a selected entry goes before the window text.
        auto* box = f.id == IdcAoeEdPrice ? nullptr : ComboOf(f.id);
        const int sel = box ? box->GetCurSel() : -1;
        texts[QString::fromLatin1(f.column)] = box && sel >= 0 ? box->GetLBText(sel) : field->GetWindowText();
    }
    // Trimmed before the check below, so a price of blanks alone counts as missing.
    texts[QStringLiteral("Price")] = texts.value(QStringLiteral("Price")).trimmed();
    auto fail = [&](UINT message, UINT focus) {
        PlatformMessageBox(this, LoadResString(message), LoadResString(IdsAoeEditCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(int(focus))) w->SetFocus();
        return false;
    };
    // WholeCell gives 0 for a text that is no whole number. "abc" therefore fails as Qty, which
    // must be at least 1, but passes as Display, where 0 is allowed.
    auto num = [&](const char* column) { return ClassicColumns::WholeCell(texts.value(QString::fromLatin1(column))); };
    const double target = UserNumber::Leading(texts.value(QStringLiteral("Target % Vol")).trimmed());
    if (texts.value(QStringLiteral("Price")).isEmpty()) return fail(IdsAoeEnterPrice, IdcAoeEdPrice);
    if (enabled(IdcAoeEdAcct) && texts.value(QStringLiteral("Account")).trimmed().isEmpty())
        return fail(IdsAoeSelectAccount, IdcAoeEdAcct);
    if (num("Qty") < 1) return fail(IdsAoeEnterQty, IdcAoeEdQty);
    if (enabled(IdcAoeEdDisplay) && num("Display") < 0) return fail(ClassicIds::IdsAoeDisplayNegative, IdcAoeEdDisplay);
    if (enabled(IdcAoeEdDuration) && (num("Duration") < 0 || num("Duration") > 1000))
        return fail(ClassicIds::IdsAoeDurationRange, IdcAoeEdDuration);
    if (enabled(IdcAoeEdTargetPct) && (target < 0 || target > 100))
        return fail(ClassicIds::IdsAoeTargetPctRange, IdcAoeEdTargetPct);
    if (enabled(IdcAoeEdMinVol) && (num("Min%Vol") < 0 || num("Min%Vol") > 100))
        return fail(ClassicIds::IdsAoeMinVolRange, IdcAoeEdMinVol);
    if (enabled(IdcAoeEdMaxVol) && (num("Max%Vol") < 0 || num("Max%Vol") > 100))
        return fail(ClassicIds::IdsAoeMaxVolRange, IdcAoeEdMaxVol);
    // The two limits are compared only when both are above 0, so a minimum of 20 with a maximum of
    // 0 passes and 30 with 20 is refused.
    if (enabled(IdcAoeEdMinVol) && num("Min%Vol") > 0 && num("Max%Vol") > 0 && num("Min%Vol") > num("Max%Vol"))
        return fail(ClassicIds::IdsAoeMinOverMaxVol, IdcAoeEdMinVol);
    // The times are stored only now that the checks have passed. A time field the template does
    // not show keeps the value the caller gave.
    for (UINT id : {IdcAoeEdStart, IdcAoeEdEnd})
        if (const auto* t = GetDlgItemAs<CDateTimeCtrl>(int(id)); t && enabled(id))
            (id == IdcAoeEdStart ? m_start : m_end) = t->GetTime().toSecsSinceEpoch();
    m_texts = texts;
    return true;
}

bool CAoeEditOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Enter is Save's, the default button.
    if (id == IdcAoeEdSave || id == IdcAoeEdSend || id == IDOK) {
        // The result tells the caller whether to save or to send; the dialog itself does neither.
        // When Validate fails the dialog stays open, and returning true keeps the base from
        // closing it on Enter.
        if (Validate()) EndDialog(id == IdcAoeEdSend ? SendResult : SaveResult);
        return true;
    }
    return CDialog::OnCommand(wParam, lParam);
}
