/*
 * Sends an event name as payload on the shared game event channel.
 */
#include "Classes/Board/BoardEvents.h"

#include "engine/events/NotificationCenter.h"

void BoardEvents::postGameEvent(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(GAME_EVENT, name);
}
