/*
 * Runs a QToolBar whose actions carry a command id and an image number as dynamic properties.
 * SetButtons creates the actions, from a list or for LoadToolBar; SetBitmap supplies the picture
 * strip and SetImageCaptions the captions. These three may come in any order, since each ends in
 * ApplyImages, which does nothing until there is a strip and a valid image size. A click goes to
 * the owner frame as WM_COMMAND, and OnUpdateCmdUI refreshes the buttons in the idle pass.
 */
#include "platformgui/ToolBar.h"

#include <QAction>
#include <QFontMetrics>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>
#include <algorithm>
#include <vector>

#include "platform/Resources.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/WndHost.h"

namespace {
// Separators get neither property, so their id reads as 0 and their image as an invalid value.
const char* const kToolIdProperty = "orvixCmdId";
const char* const kImageProperty = "orvixImage";
// The captions' sizes, largest first, and their widths (semi-condensed, then condensed).
constexpr int kCaptionPixels[] = {12, 11, 10};
constexpr int kCaptionStretch[] = {QFont::SemiCondensed, QFont::Condensed};

// The tile widened to size (its edges kept, its middle stretched) with the caption centred on it.
QPixmap CaptionedTile(const QPixmap& tile, QSize size, const QString& caption, const QFont& font)
{
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // A tile 24 wide drawn 40 wide keeps 4 pixels at each side and stretches its middle from 16 to
    // 32. Below 8 pixels the edges shrink to half the tile, so they do not overlap.
    const int edge = std::min(4, tile.width() / 2), h = tile.height();
    p.drawPixmap(QRect(0, 0, edge, h), tile, QRect(0, 0, edge, h));
    p.drawPixmap(QRect(edge, 0, size.width() - 2 * edge, h), tile, QRect(edge, 0, tile.width() - 2 * edge, h));
    p.drawPixmap(QRect(size.width() - edge, 0, edge, h), tile, QRect(tile.width() - edge, 0, edge, h));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextSingleLine, caption);
    return out;
}
} // namespace

QWidget* CToolBar::CreateWidget(QWidget* parent)
{
    auto* bar = new CWndHost<QToolBar>(this, parent);
    bar->setMovable(false);
    bar->setFloatable(false);
    return bar;
}

QToolBar* CToolBar::GetToolBar() const
{
    return qobject_cast<QToolBar*>(m_pWidget);
}

bool CToolBar::Create(CWnd* pParentWnd, quint32 dwStyle, int nID)
{
    return CreateBar(pParentWnd, dwStyle, nID,
                     [this](QMainWindow& window) { window.addToolBar(Area(), GetToolBar()); });
}

bool CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    QToolBar* bar = GetToolBar();
    if (!bar || nIDCount < 0) return false;
    bar->clear();
    // The click handler keeps the handle and looks the window up when the click comes, so a bar
    // that is gone sends nothing.
    const HWND self = GetSafeHwnd();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT id = lpIDArray ? lpIDArray[i] : 0;
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(QString());
        a->setProperty(kToolIdProperty, uint(id));
        // Separators take no picture from the strip: the ids 10, 0, 11 give the images 0 and 1.
        a->setProperty(kImageProperty, image++);
        QObject::connect(a, &QAction::triggered, bar, [self, id] {
            if (CWnd* w = CWnd::FromHandle(self)) {
                if (CFrameWnd* frame = static_cast<CToolBar*>(w)->GetOwnerFrame())
                    frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            }
        });
    }
    ApplyImages();
    return true;
}

bool CToolBar::LoadToolBar(UINT nIDResource)
{
    CToolbarTemplate t;
    // A failed load leaves the present buttons as they are.
    if (!LoadResToolbar(nIDResource, t)) return false;
    m_templateImageSize = QSize(t.width, t.height);
    const std::vector<UINT> ids(t.items.begin(), t.items.end());
    return SetButtons(ids.data(), int(ids.size()));
}

bool CToolBar::InsertSeparator(int nIndex)
{
    QToolBar* bar = GetToolBar();
    if (!bar || nIndex < 0 || nIndex > GetCount()) return false;
    // An index equal to the count gives a null action, with which Qt appends the separator at the
    // end.
    QAction* before = nIndex < GetCount() ? GetButton(nIndex) : nullptr;
    bar->insertSeparator(before);
    return true;
}

void CToolBar::SetBitmap(const QPixmap& strip, QSize imageSize)
{
    m_strip = strip;
    m_imageSize = imageSize;
    // Set here as well, because ApplyImages leaves early when the strip is null.
    if (QToolBar* bar = GetToolBar(); bar && imageSize.isValid()) bar->setIconSize(imageSize);
    ApplyImages();
}

void CToolBar::SetImageCaptions(const QStringList& captions)
{
    m_captions = captions;
    ApplyImages();
}

QString CToolBar::GetImageCaption(int nIndex) const
{
    const QAction* a = GetButton(nIndex);
    // Captions go by image number, not by position: with a separator at position 1, the button at
    // position 2 has image 1 and takes the second caption.
    const QVariant image = a ? a->property(kImageProperty) : QVariant();
    return image.isValid() ? m_captions.value(image.toInt()) : QString();
}

QFont CToolBar::GetCaptionFont(const QString& caption) const
{
    QFont font = GetToolBar() ? GetToolBar()->font() : QFont();
    font.setBold(true);
    const int room = m_imageSize.width() - 2 * CaptionMargin;
    // Both widths are tried at one size before the next smaller size, so 12 pixels condensed wins
    // over 11 semi-condensed. If nothing fits, the last font tried, 10 pixels condensed, is
    // returned and ApplyImages widens the buttons instead.
    for (int pixels : kCaptionPixels)
        for (int stretch : kCaptionStretch) {
            font.setPixelSize(pixels);
            font.setStretch(stretch);
            if (QFontMetrics(font).horizontalAdvance(caption) <= room) return font;
        }
    return font;
}

void CToolBar::ApplyImages()
{
    QToolBar* bar = GetToolBar();
    if (!bar || m_strip.isNull() || !m_imageSize.isValid() || m_imageSize.width() <= 0) return;
    int width = m_imageSize.width();
    // The toolbar has one icon size, so the widest caption sets the width of all buttons; it never
    // falls below the picture's own width.
    for (const QString& caption : m_captions)
        width = std::max(width, QFontMetrics(GetCaptionFont(caption)).horizontalAdvance(caption) + 2 * CaptionMargin);
    const QSize shown(width, m_imageSize.height());
    bar->setIconSize(shown);
    for (QAction* a : bar->actions()) {
        const QVariant image = a->property(kImageProperty);
        if (!image.isValid()) continue;
        const int x = image.toInt() * m_imageSize.width();
        // Only whole pictures are cut. A strip 72 wide with pictures of 24 serves images 0 to 2;
        // image 3 would end at 96, so its button keeps the icon it had.
        if (x + m_imageSize.width() > m_strip.width()) continue;
        const QPixmap tile = m_strip.copy(QRect(QPoint(x, 0), m_imageSize));
        const QString caption = m_captions.value(image.toInt());
        // The plain tile serves only when nothing was widened; otherwise a button without a
        // caption also gets a tile of the common width.
        a->setIcon(QIcon(caption.isEmpty() && shown == m_imageSize ? tile
                                                                   : CaptionedTile(tile, shown, caption, GetCaptionFont(caption))));
    }
}

int CToolBar::GetCount() const
{
    QToolBar* bar = GetToolBar();
    return bar ? int(bar->actions().size()) : 0;
}

QAction* CToolBar::GetButton(int nIndex) const
{
    QToolBar* bar = GetToolBar();
    if (!bar || nIndex < 0 || nIndex >= bar->actions().size()) return nullptr;
    return bar->actions()[nIndex];
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // The first match wins when an id occurs twice, and looking for 0 finds the first
        // separator.
        if (GetItemID(i) == nIDFind) return i;
    }
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    QAction* a = GetButton(nIndex);
    return a ? a->property(kToolIdProperty).toUInt() : 0;
}

void CToolBar::HideButton(UINT nID, bool bHide)
{
    // An unknown id gives -1, for which GetButton returns null, so nothing happens.
    if (QAction* a = GetButton(CommandToIndex(nID))) a->setVisible(!bHide);
}

bool CToolBar::DeleteButton(int nIndex)
{
    QAction* a = GetButton(nIndex);
    if (!a) return false;
    GetToolBar()->removeAction(a);
    // removeAction only takes the action off the bar; the object itself remains until it is
    // deleted here.
    delete a;
    return true;
}

void CToolBar::SetButtonText(int nIndex, const QString& text)
{
    if (QAction* a = GetButton(nIndex)) {
        a->setText(text);
        a->setToolTip(text);
    }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler)
{
    CCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = GetItemID(i);
        // Separators have no command to ask about.
        if (!id) continue;
        state.m_nID = id;
        state.m_nIndex = UINT(i);
        // The state object is shared by all buttons, so the action must change along with id and
        // index before DoUpdate.
        state.m_pAction = GetButton(i);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
