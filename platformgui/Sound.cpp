#include "platformgui/Sound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include "platformgui/ModalLoop.h"

namespace {

QPointer<QSoundEffect> g_soundEffect;
SoundFilePlayer g_player; // a test's, in place of the device

// The media library's sample cache deadlocks at program exit when a sample is still being decoded
// (its destructor waits for its loader thread, which waits for the cache's lock). A sound that is
// loading is let finish before the effect stops or the application goes; a corrupt file fails fast.
void FinishSoundLoad()
{
    QElapsedTimer timer;
    timer.start();
    CModalLoop::NestedScope nested;
    while (g_soundEffect && g_soundEffect->status() == QSoundEffect::Loading && timer.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

QSoundEffect* SoundEffect()
{
    if (!g_soundEffect && QCoreApplication::instance()) {
        g_soundEffect = new QSoundEffect(QCoreApplication::instance());
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &FinishSoundLoad);
    }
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
    if (g_player) return g_player(info.absoluteFilePath());
    QSoundEffect* effect = SoundEffect();
    if (!effect) return false;
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    effect->play();
    return effect->status() != QSoundEffect::Error;
}

void SetSoundFilePlayer(SoundFilePlayer player)
{
    g_player = std::move(player);
}

void StopSound()
{
    FinishSoundLoad();
    if (g_soundEffect) g_soundEffect->stop();
}
