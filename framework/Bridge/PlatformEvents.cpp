#include "framework/Bridge/PlatformEvents.h"

PlatformEvents& PlatformEvents::get() {
    static PlatformEvents events;
    return events;
}

void PlatformEvents::reset() { get() = PlatformEvents(); }
