/*
 * Hands PopFactory a maker that turns a special bubble's type and grid cell into a new object of
 * the matching class, and gives null for other types.
 */
#include "Classes/Board/Special/SpecialPopFactory.h"

#include "Classes/Board/PopFactory.h"
#include "Classes/Board/Special/PopBomb.h"
#include "Classes/Board/Special/PopClearAll.h"
#include "Classes/Board/Special/PopMagic.h"
#include "Classes/Board/Special/PopPower.h"
#include "Classes/Board/Special/PopThunder.h"

void SpecialPopFactory::install() {
    PopFactory::setSpecialMaker([](Pop_type type, int row, int col) -> Pop* {
        switch (type) {
            case POP_BOMB:
            case POP_BOMB_SMALL:
            // The three bomb kinds share one class, so the type goes along to tell them apart.
            case POP_BOMB_LARGE: return new PopBomb(type, row, col);
            case POP_CLEAR_ALL: return new PopClearAll(row, col);
            case POP_MAGIC: return new PopMagic(row, col);
            case POP_POWER: return new PopPower(row, col);
            case POP_THUNDER: return new PopThunder(row, col);
            default: return nullptr;
        }
    });
}
