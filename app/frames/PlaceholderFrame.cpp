/*
 * Shows a centred label in an ordinary frame, naming the window kind, its type code and its
 * section. OnCreate makes the label, TakeOpenValues collects the values the window was opened
 * with, and InitFrame writes both into the label. The label is written nowhere else, so the values
 * have to arrive before InitFrame.
 */
#include "app/frames/PlaceholderFrame.h"

#include <QLabel>
#include <QMainWindow>

#include "core/cache/WindowHost.h"
#include "core/global/DisplayNames.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

CPlaceholderFrame::CPlaceholderFrame(int windowType)
{
    m_nWindowType = windowType;
}

int CPlaceholderFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    m_pLabel = new QLabel;
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->setWordWrap(true);
    m_pLabel->setMargin(16);
    // Without this the label would not paint the dark background set in its palette.
    m_pLabel->setAutoFillBackground(true);
    QPalette palette = m_pLabel->palette();
    palette.setColor(QPalette::Window, QColor(52, 52, 52));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    m_pLabel->setPalette(palette);
    GetMainWindow()->setCentralWidget(m_pLabel);
    PlaceFromSection(QSize(460, 200));
    return 0;
}

void CPlaceholderFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // Later values are ignored, as the text is not rebuilt for them.
    if (afterFirstUpdate) return;
    QStringList values;
    // Empty values are left out, so symbol "ABC", no first text and second text "5" give "ABC, 5"
    // with no stray comma.
    if (!args.symbol.isEmpty()) values << args.symbol;
    if (!args.text1.isEmpty()) values << args.text1;
    if (!args.text2.isEmpty()) values << args.text2;
    m_strValues = values.join(QStringLiteral(", "));
}

QString CPlaceholderFrame::Text() const
{
    QString text = ResFormat(LoadResString(IDS_PLACEHOLDER_WINDOW), CDisplayNames::GetWindowTypeName(m_nWindowType),
                             m_nWindowType, m_strSection);
    if (!m_strValues.isEmpty()) text += QStringLiteral("\n") + m_strValues;
    return text;
}

void CPlaceholderFrame::InitFrame()
{
    SetFrameTitle(CDisplayNames::GetWindowTypeName(m_nWindowType));
    // A restored window takes its link group, tab stop and topmost state from its section.
    if (m_bRestoring) ReadSection();
    if (m_pLabel) m_pLabel->setText(Text());
}

