#pragma once

namespace engine {

// What happened to an armature's movement: it began, it reached the end of one loop (looping movements), or it
// finished (movements that play once).
enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

}  // namespace engine
