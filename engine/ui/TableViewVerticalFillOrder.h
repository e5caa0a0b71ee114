#pragma once

namespace engine {

// Where index 0 sits in a vertical table: at the top (the usual list) or at the bottom.
enum class TableViewVerticalFillOrder { TOP_DOWN, BOTTOM_UP };

}  // namespace engine
