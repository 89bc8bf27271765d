/*
 * Shows the symbol box and quote fields and handles the keys typed in that box. The quote row is
 * fetched through the frame's view at each use, so the bar also works before a view or a quote
 * exists. UpdateTickImage stores the tick in m_chTick and UpdateChangeColors colours the change
 * field from it, so the tick must be updated first. A stale quote overrides the normal text
 * colours. The symbol box is recoloured during command updates rather than on each edit.
 */
#include "windows/leveltwo/L2LevelOneBar.h"

#include <QGuiApplication>
#include <QWidget>

#include "controls/SwRowPaint.h"
#include "controls/SymbolFieldColours.h"
#include "core/trading/SwRow.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/QtColour.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoView.h"

using namespace LevelTwoIds;

// The frame must not be null: its m_bShowDeskBar is read at the end, and the symbol box is
// disabled while that flag is set. Tool tips wait until the base Create has succeeded, and a
// control without a widget is passed over.
bool CLevelOneDlgBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    m_cboSymbol.SubclassDlgItem(IdcL2Symbol, this);
    const std::pair<CJuxStatic*, UINT> fields[] = {{&m_stcVolume, IdcL2Volume},
                                                   {&m_stcLow, IdcL2Low},
                                                   {&m_stcHigh, IdcL2High},
                                                   {&m_stcChange, IdcL2Change},
                                                   {&m_stcTick, IdcL2Tick},
                                                   {&m_stcValue1, IdcL2Value1},
                                                   {&m_stcValue2, IdcL2Value2},
                                                   {&m_stcLowCaption, IdcL2LowCaption},
                                                   {&m_stcHighCaption, IdcL2HighCaption}};
    for (const auto& [field, id] : fields)
        field->SubclassDlgItem(int(id), this);
    if (!CDialogBar::Create(frame, IddL2LevelOneBar, CBRS_TOP | 0x0204, IdwL2LevelOneBar)) return false;
    const std::pair<CWnd*, UINT> tips[] = {{&m_cboSymbol, IdsL2TipSymbol},
                                           {&m_stcChange, IdsL2TipChange},
                                           {&m_stcVolume, IdsL2TipVolume},
                                           {&m_stcLow, IdsL2TipLow},
                                           {&m_stcHigh, IdsL2TipHigh}};
    for (const auto& [control, text] : tips)
        if (QWidget* w = control->GetWidget()) w->setToolTip(LoadResString(text));
    m_stcValue1.ShowWindow(SW_HIDE);
    m_stcValue2.ShowWindow(SW_HIDE);
    m_clrSymbolBack = GetDarkThemeColor(5);
    m_clrSymbolText = GetDarkThemeColor(8);
    m_clrChangeBack = GetDarkThemeColor(15);
    m_clrChangeText = GetDarkThemeColor(0);
    UpdateTickImage();
    m_cboSymbol.EnableWindow(!frame->m_bShowDeskBar);
    return true;
}

// An id not listed here, such as that of a value or caption field, yields the change field, so the
// caller gets a valid reference but perhaps not the field it meant.
CJuxStatic& CLevelOneDlgBar::Field(UINT id)
{
    switch (id) {
    case IdcL2Volume: return m_stcVolume;
    case IdcL2Low: return m_stcLow;
    case IdcL2High: return m_stcHigh;
    case IdcL2Tick: return m_stcTick;
    default: return m_stcChange;
    }
}

// Going through SetFields also resets the text colour and redraws the borders. The tick arrow and
// m_chTick stay as they are.
void CLevelOneDlgBar::ClearQuoteFields()
{
    SetFields({}, {}, {}, {});
}

void CLevelOneDlgBar::SetFields(const QString& change, const QString& volume, const QString& low, const QString& high)
{
    m_stcChange.SetWindowText(change);
    m_stcVolume.SetWindowText(volume);
    m_stcLow.SetWindowText(low);
    m_stcHigh.SetWindowText(high);
    const QColor text = QColorFromRef(IsStale() ? SwRowPaint::StaleText() : COLORREF(0xE6E6E6));
    // The change field is left out because UpdateChangeColors sets its colours from the tick.
    for (CJuxStatic* field : {&m_stcVolume, &m_stcLow, &m_stcHigh})
        field->SetTextColour(text);
    for (CJuxStatic* field : {&m_stcChange, &m_stcVolume, &m_stcLow, &m_stcHigh})
        field->DrawBorder();
}

void CLevelOneDlgBar::AlignVolume(bool left)
{
    m_stcVolume.m_format = left ? DT_LEFT : DT_RIGHT;
    // SS_LEFT is zero, so removing the centre and right bits is what makes the style left-aligned.
    // m_format is set as well, so that it agrees with the style.
    m_stcVolume.ModifyStyle(SS_CENTER | SS_RIGHT, left ? SS_LEFT : SS_RIGHT);
    m_stcVolume.DrawBorder();
}

// Without a frame, view or quote row this is false, so an empty bar gets the plain colours.
bool CLevelOneDlgBar::IsStale() const
{
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    return view && view->QuoteRow() && SwRowPaint::IsStale(*view->QuoteRow());
}

void CLevelOneDlgBar::UpdateTickImage()
{
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    const CSwRow* row = view ? view->QuoteRow() : nullptr;
    if (!row || !row->m_pQuote) {
        // The '?' differs from both 'U' and 'D', so the first real tick after a gap passes the
        // comparison below and the arrow is drawn again.
        m_chTick = u'?';
        m_stcTick.SetWindowText(QString());
        return;
    }
    // An unchanged tick needs no repaint.
    if (row->m_chChangeTick == m_chTick) return;
    m_chTick = row->m_chChangeTick;
    // The tick image: an arrow up or down in the tick's colour.
    m_stcTick.SetWindowText(m_chTick == u'U'   ? QStringLiteral("\u25B2")
                            : m_chTick == u'D' ? QStringLiteral("\u25BC")
                                               : QString());
    // Red is also set for ticks that are neither up nor down, but their text is empty, so it
    // doesn't show.
    m_stcTick.SetTextColour(QColorFromRef(m_chTick == u'U' ? RGB(0, 192, 0) : RGB(224, 0, 0)));
    m_stcTick.DrawBorder();
}

// Staleness is tested before the tick: if the feed fails after an up-tick, m_chTick is still 'U',
// yet the field gets stale text on the plain background instead of white on green.
void CLevelOneDlgBar::UpdateChangeColors()
{
    COLORREF back = GetDarkThemeColor(15), text = BuildColor(RGB(230, 230, 230), RGB(0, 0, 0));
    if (IsStale()) {
        text = SwRowPaint::StaleText();
    } else if (m_chTick == u'U') {
        back = RGB(0, 128, 0);
        text = RGB(255, 255, 255);
    } else if (m_chTick == u'D') {
        back = RGB(128, 0, 0);
        text = RGB(255, 255, 255);
    }
    m_clrChangeBack = back;
    m_clrChangeText = text;
    m_stcChange.SetBkColour(QColorFromRef(back));
    m_stcChange.SetTextColour(QColorFromRef(text));
    m_stcChange.DrawBorder();
}

// The image comes first because it refreshes m_chTick, which the change colours depend on. The
// other three fields are only redrawn; their text and its colour come from SetFields.
void CLevelOneDlgBar::RefreshTick()
{
    UpdateTickImage();
    UpdateChangeColors();
    for (CJuxStatic* field : {&m_stcHigh, &m_stcLow, &m_stcVolume})
        field->DrawBorder();
}

void CLevelOneDlgBar::UpdateSymbolColours()
{
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    if (!view) return;
    const bool loaded = SymbolText().compare(view->CurrentSymbol(), Qt::CaseInsensitive) == 0;
    // A false result leaves the palette alone, which matters because this runs at every command
    // update.
    if (!UpdateSymbolFieldColours(m_clrSymbolBack, m_clrSymbolText, view->IsQuickEntryMode(), {0, RGB(255, 255, 255)},
                                  loaded, {GetDarkThemeColor(5), GetDarkThemeColor(8)}))
        return;
    if (QWidget* w = m_cboSymbol.GetWidget()) {
        // Changing a copy of the widget's own palette keeps its other colour roles.
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, QColorFromRef(m_clrSymbolBack));
        palette.setColor(QPalette::Text, QColorFromRef(m_clrSymbolText));
        w->setPalette(palette);
        w->update();
    }
}

void CLevelOneDlgBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler)
{
    CDialogBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    UpdateSymbolColours();
}

// The frame sees every message first, and whatever it takes goes no further. The symbol box keys
// below apply only outside quick entry mode; a message not consumed ends in the base class.
bool CLevelOneDlgBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_frame && m_frame->PreTranslateKeys(pMsg)) return true;
    CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    // A view can only come from a frame, so m_frame needs no further null test inside this block.
    if (pMsg->message == WM_KEYDOWN && view && !view->IsQuickEntryMode()) {
        CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
        QWidget* box = m_cboSymbol.GetWidget();
        QWidget* focused = focus ? focus->GetWidget() : nullptr;
        // The focus may be on an inner edit widget of the combo box, so descendants count as the
        // box too.
        const bool inSymbol = box && focused && (focused == box || box->isAncestorOf(focused));
        // Backspace empties the whole box, not just one character. The key is not consumed and
        // still travels on to the base class.
        if (pMsg->wParam == VK_BACK && inSymbol) m_cboSymbol.SetWindowText(QString());
        const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
        // Ctrl+Tab is left to the base class. A plain or shifted Tab is consumed even when the
        // view names no target.
        if (pMsg->wParam == VK_TAB && inSymbol && !(keys & Qt::ControlModifier) && m_frame->IsWindowVisible()) {
            // The ticket is another bar: Tab leaves the symbol box for the symbol field's neighbours.
            if (CWnd* next = view->SymbolTabTarget(keys & Qt::ShiftModifier)) next->SetFocus();
            return true;
        }
        // Bit 30 of lParam is set when the key was already down, so holding Return acts only once.
        if (pMsg->wParam == VK_RETURN && inSymbol && !(pMsg->lParam & (1 << 30))) {
            m_cboSymbol.ShowDropDown(false);
            // With a focus field set, Return just moves there and the typed symbol is not loaded
            // here.
            if (m_frame->m_pFocusField) {
                m_frame->m_pFocusField->SetFocus();
                return true;
            }
            // The send keys were the frame's: a Return here only loads what the box holds.
            const QString text = SymbolText();
            if (text.isEmpty())
                m_frame->OnSymbolEntered(); // asks for a symbol
            else if (text != m_frame->m_strSymbol && text != view->CurrentSymbol())
                view->ChangeSymbol(text, true);
            return true;
        }
    }
    return CDialogBar::PreTranslateMessage(pMsg);
}
