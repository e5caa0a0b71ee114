#pragma once

#include <functional>

#include "Classes/Board/PopType.h"

class Pop;

// Makes the bubble object for a resolved kind. The board makes plain, coin and letter bubbles itself; the special
// kinds (bombs, magic, power, thunder, clear-all) plug in here with their own classes.
class PopFactory {
public:
    using Maker = std::function<Pop*(Pop_type type, int row, int col)>;

    // Installs the maker for special kinds (null restores plain bubbles for them).
    static void setSpecialMaker(Maker maker);
    // A new, not yet added bubble of the class for `type` (reference count 1).
    static Pop* make(Pop_type type, int row, int col);

private:
    static Maker& specialMaker();
};
