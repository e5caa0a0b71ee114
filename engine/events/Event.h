#pragma once

namespace engine {

// Placeholder passed with touch callbacks (carries nothing).
class Event {};

}  // namespace engine
