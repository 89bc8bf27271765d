#pragma once
// Toolbars: buttons by command id (ID_SEPARATOR for a gap) with images from one strip of
// equal images (the n-th button that is not a separator takes image n). A click sends the
// frame WM_COMMAND; in the idle pass each button asks its update handler, and a button without
// one is enabled exactly when some window handles its command.
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include "platformgui/ControlBar.h"

class QAction;
class QToolBar;

class CToolBar : public CControlBar {
public:
    CToolBar() = default;

    bool Create(CWnd* pParentWnd, quint32 dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, int nID = 0xE800);
    bool SetButtons(const UINT* lpIDArray, int nIDCount);
    // The buttons and image size of a toolbar resource; false when the library lacks it.
    bool LoadToolBar(UINT nIDResource);
    QSize GetImageSize() const { return m_templateImageSize; }
    // A separator before the item at nIndex (at the end when nIndex is the count).
    bool InsertSeparator(int nIndex);
    // The images, a strip of images of imageSize side by side.
    void SetBitmap(const QPixmap& strip, QSize imageSize);
    // Captions drawn over the images (by image index, as the strip), in the bar's font made bold and
    // narrowed (then smaller) until each fits its image; only a caption that fits no way widens the
    // images, all together.
    void SetImageCaptions(const QStringList& captions);
    QString GetImageCaption(int nIndex) const;
    // The font a caption is drawn in.
    QFont GetCaptionFont(const QString& caption) const;
    // The pixels a caption keeps free either side.
    static constexpr int CaptionMargin = 1;
    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void HideButton(UINT nID, bool bHide = true);
    bool DeleteButton(int nIndex);
    void SetButtonText(int nIndex, const QString& text);
    QAction* GetButton(int nIndex) const;
    QToolBar* GetToolBar() const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    void ApplyImages();
    QPixmap m_strip;
    QSize m_imageSize;
    QStringList m_captions;
    QSize m_templateImageSize;
};
