#include "platformgui/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

QPointer<QSoundEffect> g_soundEffect;

QSoundEffect* SoundEffect()
{
    if (!g_soundEffect && QCoreApplication::instance()) g_soundEffect = new QSoundEffect(QCoreApplication::instance());
    return g_soundEffect;
}

} // namespace

void MessageBeep(UINT)
{
    QApplication::beep();
}

bool PlaySoundFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable()) return false;
    QSoundEffect* effect = SoundEffect();
    if (!effect) return false;
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    effect->play();
    return effect->status() != QSoundEffect::Error;
}

void StopSound()
{
    if (g_soundEffect) g_soundEffect->stop();
}
