/*
 * Edits a working copy of the Level II settings. LoadFrom fills the members, OnInitDialog shows
 * them in the controls, OnKillActive reads the controls back and SaveTo writes the members out, so
 * a new setting has to be added to each of these steps. While the page is open the controls hold
 * the current state and the members may lag behind; the enabling rules therefore ask the check
 * boxes. Restoring defaults changes only this page's members and controls, not the stored
 * settings.
 */
#include "windows/leveltwo/L2LevelTwoPg.h"

#include "platform/ResourceIds.h"
#include "app/frames/WindowManager.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "windows/leveltwo/L2MakerFiltersDlg.h"
#include "windows/leveltwo/L2MakerListDlgs.h"

using namespace LevelTwoSettingsIds;

namespace {

// These boxes are enabled by the book filter check, and at least one of them must be checked for
// the price level list to be usable.
constexpr int kL2LtBooks[] = {IdcL2LtBookNoci, IdcL2LtBookNyse, IdcL2LtBookAmex, IdcL2LtBookAttn,
                              IdcL2LtBookArca, IdcL2LtBookBats, IdcL2LtTotalView};
// The two highlight colour buttons for makers are not in this list because ShowSpecState enables
// them by another check box.
constexpr int kL2LtOrderColours[] = {IdcL2LtOrderText, IdcL2LtOrderBack, IdcL2LtSvrStpText,
                                     IdcL2LtSvrStpBack, IdcL2LtStpText,  IdcL2LtStpBack};
// These serve both as the default entry of the colour buttons and as the values OnRestoreDefaults
// sets, which keeps the two in step.
constexpr COLORREF kL2LtMakerBack = RGB(0, 0, 255);
constexpr COLORREF kL2LtText = RGB(255, 255, 255);
constexpr COLORREF kL2LtOrderBack = RGB(0, 128, 0);

} // namespace

// The handlers run long after construction and look at the check boxes each time, so a click takes
// effect on dependent controls before any member changes.
CL2LevelTwoPg::CL2LevelTwoPg() : CPropertyPage(TemplateId)
{
    for (int id : kL2LtOrderColours) m_placed.Place<CColourButton>(this, id);
    m_placed.Place<CColourButton>(this, IdSpecText);
    m_placed.Place<CColourButton>(this, IdSpecBack);
    MapCommand(IdHiliteSpec, [this] { ShowSpecState(); });
    MapCommand(IdSelectEcns, [this] { ShowSpecState(); });
    MapCommand(IdFilters, [this] { OnFilters(); });
    MapCommand(IdMakers, [this] { OnMakers(); });
    MapCommand(IdMoreColors, [this] { OnMoreColors(); });
    MapUpdateCommandUI(IdDestStyle, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdHiliteDests) != 0); });
    // The lambdas below capture this helper by value, since the local is gone when the constructor
    // returns.
    const auto includes = [this] { return IsDlgButtonChecked(IdIncludeOrders) != 0; };
    MapUpdateCommandUI(IdHiliteOrders, [includes](CCmdUI* ui) { ui->Enable(includes()); });
    MapUpdateCommandUI(IdOrderAcct, [includes](CCmdUI* ui) { ui->Enable(includes()); });
    for (int id : kL2LtOrderColours)
        MapUpdateCommandUI(id, [this, includes](CCmdUI* ui) { ui->Enable(includes() && IsDlgButtonChecked(IdHiliteOrders)); });
    for (int id : kL2LtBooks)
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdBookFilters) != 0); });
    // With the book filter on but all seven books cleared there is nothing to set a level for, so
    // the list is disabled.
    MapUpdateCommandUI(IdPriceLevel, [this](CCmdUI* ui) {
        bool any = false;
        for (int id : kL2LtBooks) any = any || IsDlgButtonChecked(id);
        ui->Enable(IsDlgButtonChecked(IdBookFilters) && any);
    });
}

// Call this before the page is shown, as OnInitDialog fills the controls from these members.
void CL2LevelTwoPg::LoadFrom(const CL2ViewSettings& s)
{
    m_bHiliteSpecEcn = s.m_bHiliteSpecEcn;
    m_bShowLevel2 = s.m_bShowLevel2;
    m_bShowSeconds = s.m_bShowSeconds;
    m_bSelectEcns = s.m_bSelectEcns;
    m_bIncludeOrders = s.m_bIncludeOrders;
    m_bHiliteOrders = s.m_bHiliteOrders;
    m_bDisplayOrderAcct = s.m_bDisplayOrderAcct;
    // The flag becomes a list index: false is 0, "Time", and true is 1, "Size". m_bEntireBook is
    // turned into "Top only" or "All" the same way.
    m_nSecondSort = s.m_bSecondSort ? 1 : 0;
    // The stored number shrinks to on or off, so a stored 2 would be written back as 1 by SaveTo.
    m_bFilterOddLot = s.m_nFilterOddLot != 0;
    m_bAutosizeCols = s.m_nAutosizeCols != 0;
    m_strFilter = s.m_strFilter;
    m_nPriceLevel = s.m_bEntireBook ? 1 : 0;
    m_bBookFilters = s.m_bBookFilters;
    m_bBookArca = s.m_bBookArca, m_bBookAttn = s.m_bBookAttn, m_bBookNyse = s.m_bBookNyse;
    m_bBookAmex = s.m_bBookAmex, m_bBookNoci = s.m_bBookNoci, m_bBookBats = s.m_bBookBats;
    m_bTotalView = s.m_bTotalView;
    m_nEcnHilite = s.m_nEcnHilite;
    m_crSpecEcnBack = s.m_crSpecEcnBack, m_crSpecEcnText = s.m_crSpecEcnText;
    m_crOrderBack = s.m_crOrderBack, m_crOrderText = s.m_crOrderText;
    m_crSvrStpBack = s.m_crSvrStpBack, m_crSvrStpText = s.m_crSvrStpText;
    m_crStpBack = s.m_crStpBack, m_crStpText = s.m_crStpText;
    m_mapHighlighted = s.m_mapHighlighted;
    m_mapMakerColors = s.m_mapMakerColors;
}

// Copies what OnKillActive last read; it does not look at the controls itself.
void CL2LevelTwoPg::SaveTo(CL2ViewSettings& s) const
{
    s.m_bHiliteSpecEcn = m_bHiliteSpecEcn;
    s.m_bShowLevel2 = m_bShowLevel2;
    s.m_bShowSeconds = m_bShowSeconds;
    s.m_bSelectEcns = m_bSelectEcns;
    s.m_bIncludeOrders = m_bIncludeOrders;
    s.m_bHiliteOrders = m_bHiliteOrders;
    s.m_bDisplayOrderAcct = m_bDisplayOrderAcct;
    // An index other than 1, including one for no selection, counts as false, here and for the
    // price level.
    s.m_bSecondSort = m_nSecondSort == 1;
    s.m_nFilterOddLot = m_bFilterOddLot ? 1 : 0;
    s.m_nAutosizeCols = m_bAutosizeCols ? 1 : 0;
    s.m_strFilter = m_strFilter;
    s.m_bEntireBook = m_nPriceLevel == 1;
    s.m_bBookFilters = m_bBookFilters;
    s.m_bBookArca = m_bBookArca, s.m_bBookAttn = m_bBookAttn, s.m_bBookNyse = m_bBookNyse;
    s.m_bBookAmex = m_bBookAmex, s.m_bBookNoci = m_bBookNoci, s.m_bBookBats = m_bBookBats;
    s.m_bTotalView = m_bTotalView;
    // This must follow the copies above: it tests the new m_bBookFilters, and a book flag reset
    // any earlier would be overwritten.
    if (!s.m_bBookFilters) s.ResetBookFilters();
    s.m_nEcnHilite = m_nEcnHilite;
    s.m_crSpecEcnBack = m_crSpecEcnBack, s.m_crSpecEcnText = m_crSpecEcnText;
    s.m_crOrderBack = m_crOrderBack, s.m_crOrderText = m_crOrderText;
    s.m_crSvrStpBack = m_crSvrStpBack, s.m_crSvrStpText = m_crSvrStpText;
    s.m_crStpBack = m_crStpBack, s.m_crStpText = m_crStpText;
    s.m_mapHighlighted = m_mapHighlighted;
    s.m_mapMakerColors = m_mapMakerColors;
}

// ShowChecks has to run before FillControls, which may clear the order boxes again and enables
// controls by the state of the checks.
bool CL2LevelTwoPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ShowChecks();
    ShowFilterName(m_strFilter);
    FillControls();
    return true;
}

// The box for highlighted destinations is missing here because it has no flag of its own;
// FillControls derives it from m_nEcnHilite.
void CL2LevelTwoPg::ShowChecks()
{
    const std::pair<int, bool> checks[] = {
        {IdShowLevel2, m_bShowLevel2},       {IdShowSeconds, m_bShowSeconds},   {IdFilterOddLot, m_bFilterOddLot},
        {IdAutosize, m_bAutosizeCols},       {IdIncludeOrders, m_bIncludeOrders}, {IdHiliteOrders, m_bHiliteOrders},
        {IdOrderAcct, m_bDisplayOrderAcct},  {IdHiliteSpec, m_bHiliteSpecEcn},  {IdSelectEcns, m_bSelectEcns},
        {IdBookFilters, m_bBookFilters},     {IdBookNoci, m_bBookNoci},         {IdBookNyse, m_bBookNyse},
        {IdBookAmex, m_bBookAmex},           {IdBookAttn, m_bBookAttn},         {IdBookArca, m_bBookArca},
        {IdBookBats, m_bBookBats},           {IdTotalView, m_bTotalView}};
    for (const auto& [id, on] : checks) CheckDlgButton(id, on ? 1 : 0);
}

void CL2LevelTwoPg::FillControls()
{
    // In manager mode orders can't be included. Clearing the boxes as well as the members matters,
    // since OnKillActive reads the boxes; the unchecked include box then keeps the other order
    // controls disabled.
    if (m_bManager) {
        m_bIncludeOrders = m_bHiliteOrders = false;
        CheckDlgButton(IdIncludeOrders, 0);
        CheckDlgButton(IdHiliteOrders, 0);
        GetDlgItem(IdIncludeOrders)->EnableWindow(false);
    }
    const QString automatic = PageUtil::Text(IdsL2Default, "Default");
    // Each entry holds the button's id, the current colour and the built-in colour offered as its
    // default.
    const std::tuple<int, COLORREF, COLORREF> colours[] = {
        {IdSpecBack, m_crSpecEcnBack, kL2LtMakerBack}, {IdSpecText, m_crSpecEcnText, kL2LtText},
        {IdOrderBack, m_crOrderBack, kL2LtOrderBack},  {IdOrderText, m_crOrderText, kL2LtText},
        {IdSvrStpBack, m_crSvrStpBack, kL2LtOrderBack}, {IdSvrStpText, m_crSvrStpText, kL2LtText},
        {IdStpBack, m_crStpBack, kL2LtOrderBack},      {IdStpText, m_crStpText, kL2LtText}};
    for (const auto& [id, colour, builtIn] : colours) {
        auto* button = GetDlgItemAs<CColourButton>(id);
        button->SetColour(colour);
        button->SetDefaultColour(builtIn);
        button->SetDefaultText(automatic);
    }
    auto* level = GetDlgItemAs<CComboBox>(IdPriceLevel);
    // The order of the items is their meaning: the index is stored as m_nPriceLevel, and that of
    // the sort list as m_nSecondSort.
    PageUtil::Fill(level, {PageUtil::Text(IdsL2LevelTop, "Top only"), PageUtil::Text(IdsL2LevelAll, "All")});
    PageUtil::Select(level, m_nPriceLevel);
    auto* sort = GetDlgItemAs<CComboBox>(IdSort);
    PageUtil::Fill(sort, {PageUtil::Text(IdsL2SortTime, "Time"), PageUtil::Text(IdsL2SortSize, "Size")});
    PageUtil::Select(sort, m_nSecondSort);
    auto* dest = GetDlgItemAs<CComboBox>(IdDestStyle);
    PageUtil::Fill(dest, {PageUtil::Text(IdsL2DestSolid, "Solid"), PageUtil::Text(IdsL2DestImage, "Image")});
    // m_nEcnHilite is 0 for off, 1 for solid and 2 for image. At 0 the list already stands on
    // "Image", so checking the box without touching the list yields 2.
    dest->SetCurSel(m_nEcnHilite == 1 ? 0 : 1);
    CheckDlgButton(IdHiliteDests, m_nEcnHilite == 1 || m_nEcnHilite == 2 ? 1 : 0);
    ShowSpecState();
    PageUtil::UpdateControls(this);
}

// Reads the boxes, not the members, so it suits both a click and the first fill. The filter button
// follows its own check and works even when highlighting is off.
void CL2LevelTwoPg::ShowSpecState()
{
    const bool highlighted = IsDlgButtonChecked(IdHiliteSpec) != 0;
    for (int id : {IdMakers, IdSpecBack, IdSpecText, IdMoreColors}) GetDlgItem(id)->EnableWindow(highlighted);
    GetDlgItem(IdFilters)->EnableWindow(IsDlgButtonChecked(IdSelectEcns) != 0);
}

// While the page is open this control's text is the chosen filter; m_strFilter catches up in
// OnKillActive.
void CL2LevelTwoPg::ShowFilterName(const QString& name)
{
    SetDlgItemText(IdFilterName, name);
}

QString CL2LevelTwoPg::ShownFilterName() const
{
    return GetDlgItemText(IdFilterName);
}

// A callback, if set, replaces the broadcast to the other windows. With neither a callback nor a
// window manager nothing is sent.
void CL2LevelTwoPg::TellFilterChanged(const QString& name) const
{
    if (m_onFilterChanged) {
        m_onFilterChanged(name);
    } else if (CWindowManager* windows = CWindowManager::Get()) {
        windows->BroadcastMakerFiltersChanged({name});
    }
}

void CL2LevelTwoPg::OnFilters()
{
    CMakerFiltersDlg dlg(this);
    // Cancel keeps the name shown before.
    if (dlg.DoModal() == IDOK) ShowFilterName(dlg.m_strSelected);
}

void CL2LevelTwoPg::OnMakers()
{
    CL2SymMakersDlg dlg(this);
    // The dialog needs the page before it runs. Its result is ignored, so OK and Cancel make no
    // difference here.
    dlg.m_pPage = this;
    dlg.DoModal();
}

void CL2LevelTwoPg::OnMoreColors()
{
    CL2MakerColorsDlg dlg(this);
    dlg.m_pPage = this;
    dlg.DoModal();
}

// Sets the members first and then redraws the controls from them. The maker maps m_mapHighlighted
// and m_mapMakerColors are left as they are.
void CL2LevelTwoPg::OnRestoreDefaults()
{
    m_nEcnHilite = 0;
    m_bShowLevel2 = true;
    m_bShowSeconds = false;
    m_nSecondSort = 1;
    m_bHiliteSpecEcn = m_bSelectEcns = m_bIncludeOrders = m_bHiliteOrders = m_bFilterOddLot = false;
    m_bAutosizeCols = true;
    m_nPriceLevel = 1;
    m_bBookFilters = false;
    m_bBookArca = m_bBookAttn = m_bBookNyse = m_bBookAmex = m_bBookNoci = m_bBookBats = m_bTotalView = true;
    // Keeps the user's present choice instead of a default. It must be read before ShowChecks,
    // which would otherwise put the older member value back into the box.
    m_bDisplayOrderAcct = IsDlgButtonChecked(IdOrderAcct) != 0;
    m_crSpecEcnBack = kL2LtMakerBack;
    m_crOrderBack = m_crSvrStpBack = m_crStpBack = kL2LtOrderBack;
    m_crSpecEcnText = m_crOrderText = m_crSvrStpText = m_crStpText = kL2LtText;
    ShowChecks();
    // Only the shown name changes here; OnKillActive copies it to m_strFilter.
    ShowFilterName(QString::fromUtf16(u"<Default>"));
    FillControls();
}

// Runs when the page is left or the sheet is accepted. The members are overwritten before the
// filter check, so after a refusal they already hold the rejected state and are read afresh on the
// next try.
bool CL2LevelTwoPg::OnKillActive()
{
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) != 0; };
    m_bShowLevel2 = checked(IdShowLevel2);
    m_bShowSeconds = checked(IdShowSeconds);
    m_bFilterOddLot = checked(IdFilterOddLot);
    m_bAutosizeCols = checked(IdAutosize);
    m_bIncludeOrders = checked(IdIncludeOrders);
    m_bHiliteOrders = checked(IdHiliteOrders);
    m_bDisplayOrderAcct = checked(IdOrderAcct);
    m_bHiliteSpecEcn = checked(IdHiliteSpec);
    m_bSelectEcns = checked(IdSelectEcns);
    m_bBookFilters = checked(IdBookFilters);
    m_bBookNoci = checked(IdBookNoci), m_bBookNyse = checked(IdBookNyse), m_bBookAmex = checked(IdBookAmex);
    m_bBookAttn = checked(IdBookAttn), m_bBookArca = checked(IdBookArca), m_bBookBats = checked(IdBookBats);
    m_bTotalView = checked(IdTotalView);
    m_nPriceLevel = GetDlgItemAs<CComboBox>(IdPriceLevel)->GetCurSel();
    m_nSecondSort = GetDlgItemAs<CComboBox>(IdSort)->GetCurSel();
    m_strFilter = ShownFilterName();
    const auto colour = [this](int id) { return GetDlgItemAs<CColourButton>(id)->GetColour(); };
    m_crSpecEcnBack = colour(IdSpecBack), m_crSpecEcnText = colour(IdSpecText);
    m_crOrderBack = colour(IdOrderBack), m_crOrderText = colour(IdOrderText);
    m_crSvrStpBack = colour(IdSvrStpBack), m_crSvrStpText = colour(IdSvrStpText);
    m_crStpBack = colour(IdStpBack), m_crStpText = colour(IdStpText);
    // The reverse of FillControls: "Solid" at index 0 gives 1, "Image" at index 1 gives 2, and an
    // unchecked box gives 0 whatever the list shows.
    m_nEcnHilite = checked(IdHiliteDests) ? GetDlgItemAs<CComboBox>(IdDestStyle)->GetCurSel() + 1 : 0;
    // Selecting by filter needs a filter name, so an empty one warns and points to the filter
    // button instead of reaching the base class.
    if (m_bSelectEcns && m_strFilter.isEmpty())
        return WarnAndFocus(PageUtil::Text(IdsL2NeedFilter, "Please select market maker filter."),
                            PageUtil::Text(IdsL2SettingsCaption, "Level II Settings"), IdFilters);
    return CPropertyPage::OnKillActive();
}
