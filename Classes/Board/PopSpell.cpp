/*
 * Adds a letter to the plain bubble: show() fetches it from the layer and puts its picture on the
 * node, vanishing hands it back to the layer, and dropping just hides it.
 */
#include "Classes/Board/PopSpell.h"

#include <cstdio>

#include "Classes/Board/BoardHost.h"
#include "Classes/Board/PopPicture.h"
#include "engine/nodes/Sprite.h"

void PopSpell::changeToType(Pop_type t, bool force) {
    // getType() returns the colour, so a change to POP_SPELL itself must not overwrite it.
    if (t != POP_SPELL) colour = t;
    Pop::changeToType(t, force);
}

void PopSpell::show() {
    // An existing letter sprite ends the call, so repeated calls never draw a second letter.
    if (letterSprite || !node) return;
    if (layer) letter = layer->getALetter();
    if (!letter) return;
    char name[32];
    std::snprintf(name, sizeof name, "G_apb_bubble_%c.png", letter);
    letterSprite = PopPicture::makeSprite(name);
    node->addChild(letterSprite, POP_ZORDER + 1);
    engine::Size s = node->getContentSize();
    letterSprite->setPosition(engine::Point(s.width / 2, s.height / 2));
}

void PopSpell::actionDisapear() {
    if (layer && letter) layer->receiveLetter(letter, getPosition());
    if (letterSprite) letterSprite->setVisible(false);
    Pop::actionDisapear();
}

void PopSpell::actionDrop(float delay) {
    if (letterSprite) letterSprite->setVisible(false);
    Pop::actionDrop(delay);
}
