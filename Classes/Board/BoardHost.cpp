#include "Classes/Board/BoardHost.h"

#include "Classes/Sound/SoundPlayer.h"

void BoardHost::playSound(int id) {
    SoundPlayer::play(id, 1, 0);
}
