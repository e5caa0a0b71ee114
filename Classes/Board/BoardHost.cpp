/*
 * Supplies the host defaults that reach other classes: sounds go to SoundPlayer, and lightning is
 * reported finished without being drawn.
 */
#include "Classes/Board/BoardHost.h"

#include "Classes/Board/BoardEvents.h"
#include "engine/events/NotificationCenter.h"

#include "Classes/Sound/SoundPlayer.h"

void BoardHost::playSound(int id) {
    SoundPlayer::play(id, 1, 0);
}

void BoardHost::actionOneLighting(float, float, bool last) {
    // Earlier strikes stay silent, so a series ends with one event.
    if (last)
        engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, BoardEvents::LIGHTING_DONE);
}
