#include "windows/news/FunDataSettings.h"

#include <QApplication>

#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "windows/news/FunDataIds.h"

using namespace FunDataIds;

std::function<bool(const QFont&, QFont&)> CFunDataSettings::s_fontDialog;

namespace {
const UINT kColourIds[CFunDataView::ColourCount] = {IdcFdBack,    IdcFdFieldText, IdcFdValueText,
                                                    IdcFdPosText, IdcFdNegText,   IdcFdGrid};

QString FdFontText(const QFont& font)
{
    return FontChoice::Description(font, LoadResString(IdsFdFontText), LoadResString(IdsFdFontBold),
                                   LoadResString(IdsFdFontItalic));
}
} // namespace

CFunDataSettings::CFunDataSettings(const CFunDataView& view, CWnd* parent)
    : CDialog(IddFdSettings, parent), m_colours(view.m_colours), m_gridLines(view.m_gridLines),
      m_showHeader(view.m_showHeader), m_font(view.m_hasFont ? view.m_font : view.GetFont()),
      m_defaultFont(QApplication::font())
{
    for (UINT id : kColourIds)
        m_placed.Place<CColourButton>(this, int(id));
    MapCommand(IdcFdFont, [this] { ChooseFont(); });
    MapCommand(IdcFdRestore, [this] { RestoreDefaults(); });
}

void CFunDataSettings::ShowColours()
{
    const auto defaults = CFunDataView::DefaultColours();
    for (int i = 0; i < CFunDataView::ColourCount; ++i)
        if (auto* b = GetDlgItemAs<CColourButton>(int(kColourIds[i]))) {
            b->SetDefaultColour(defaults[size_t(i)]);
            b->SetDefaultText(LoadResString(IdsFdDefault));
            b->SetColour(m_colours[size_t(i)]);
        }
}

bool CFunDataSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowColours();
    CheckDlgButton(IdcFdGridLines, m_gridLines ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcFdHeaders, m_showHeader ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IdcFdFontText, FdFontText(m_font));
    return true;
}

void CFunDataSettings::ChooseFont()
{
    if (!FontChoice::Choose(this, m_font, s_fontDialog)) return;
    SetDlgItemText(IdcFdFontText, FdFontText(m_font));
}

void CFunDataSettings::RestoreDefaults()
{
    m_colours = CFunDataView::DefaultColours();
    m_font = m_defaultFont;
    ShowColours();
    SetDlgItemText(IdcFdFontText, FdFontText(m_font));
}

void CFunDataSettings::OnOK()
{
    for (int i = 0; i < CFunDataView::ColourCount; ++i)
        if (auto* b = GetDlgItemAs<CColourButton>(int(kColourIds[i]))) m_colours[size_t(i)] = b->GetColour();
    m_gridLines = IsDlgButtonChecked(IdcFdGridLines) == BST_CHECKED;
    m_showHeader = IsDlgButtonChecked(IdcFdHeaders) == BST_CHECKED;
    CDialog::OnOK();
}

void CFunDataSettings::TakeInto(CFunDataView& view) const
{
    view.m_colours = m_colours;
    view.m_gridLines = m_gridLines;
    view.m_showHeader = m_showHeader;
    view.m_font = m_font;
    view.m_hasFont = true;
}
