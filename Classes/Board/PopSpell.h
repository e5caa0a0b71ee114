#pragma once

#include "Classes/Board/Pop.h"

namespace engine {
class Node;
class Sprite;
}

// The letter bubble of the spell mission: it keeps kind 22, carries a letter and matches as its colour.
class PopSpell : public Pop {
public:
    PopSpell(int row, int col) : Pop(POP_SPELL, row, col) {}

    Pop_type getType() const override { return colour; }
    void changeToType(Pop_type t, bool force) override;
    void show() override;
    void actionDisapear() override;
    void actionDrop(float delay) override;
    void setSpellColour(int c) override { colour = c; }
    char getLetter() const { return letter; }

    int colour = POP_COLOR_1;
    engine::Sprite* letterSprite = nullptr;
    char letter = 0;
    engine::Node* slotNode = nullptr;
};
