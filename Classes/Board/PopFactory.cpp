/*
 * Picks the class of a new bubble: coin and letter kinds first, then the installed maker for
 * special kinds, then a plain Pop.
 */
#include "Classes/Board/PopFactory.h"

#include "Classes/Board/Pop.h"
#include "Classes/Board/PopGold.h"
#include "Classes/Board/PopSpell.h"

PopFactory::Maker& PopFactory::specialMaker() {
    static Maker maker;
    return maker;
}

void PopFactory::setSpecialMaker(Maker maker) {
    specialMaker() = std::move(maker);
}

Pop* PopFactory::make(Pop_type type, int row, int col) {
    if (type == POP_GOLD) return new PopGold(row, col);
    if (type == POP_SPELL) return new PopSpell(row, col);
    if (isSpecialPopType(type) && specialMaker()) {
        // A null from the maker falls through to a plain Pop. The ranges below are set on that
        // plain bubble only, not on a maker's.
        if (Pop* pop = specialMaker()(type, row, col)) return pop;
    }
    Pop* pop = new Pop(type, row, col);
    if (type == POP_BOMB_SMALL) pop->setAffectRange(1);
    if (type == POP_BOMB) pop->setAffectRange(Pop::BOMB_EXPLODE_RANGE);
    if (type == POP_BOMB_LARGE) pop->setAffectRange(3);
    return pop;
}
