#pragma once
// Sounds: the desktop's beep and sound files (WAV) played asynchronously through Qt Multimedia.
// Without an audio device (offscreen, a server without sound) both do nothing.
#include <QString>
#include <functional>

#include "platform/WindowMessages.h"

void MessageBeep(UINT type = 0); // type: the MB_ICON* of the sound (one beep for all)
// Starts playing the local sound file (a new call stops the sound before); false when the file
// does not exist or cannot be read as a sound.
bool PlaySoundFile(const QString& path);
// Tests: a file that PlaySoundFile would play goes to the player instead of the audio device (its
// absolute path; its answer is PlaySoundFile's). An empty player puts the device back.
using SoundFilePlayer = std::function<bool(const QString& path)>;
void SetSoundFilePlayer(SoundFilePlayer player);
// Stops the sound; one still loading is let finish loading first (at most a few seconds).
void StopSound();
