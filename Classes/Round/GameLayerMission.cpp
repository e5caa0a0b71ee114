// The round's side of the spell mission: letters for letter bubbles and the flight of a burst letter to its slot.
#include <cmath>
#include <cstdio>

#include "Classes/Round/GameLayer.h"
#include "Classes/Round/SpellMission.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

void GameLayer::setMission(SpellMission* m) {
    if (m == mission) return;
    if (m) m->retain();
    if (mission) mission->release();
    mission = m;
}

bool GameLayer::isMissionComplete() const {
    return mission && mission->isComplete();
}

char GameLayer::getALetter() {
    return mission && !goldRush ? mission->getALetter() : 0;
}

void GameLayer::receiveLetter(char letter, engine::Point position) {
    if (!mission) return;
    engine::Node* slot = mission->receiveLetter(letter);
    // A letter no position waits for vanishes with its bubble.
    if (!slot) return;
    char name[32];
    std::snprintf(name, sizeof name, "G_apb_bubble_%c.png", letter);
    engine::Node* flying = engine::Sprite::createWithSpriteFrameName(name);
    if (!flying) flying = engine::Node::create();
    addChild(flying, ZORDER_TIPS);
    flying->setPosition(position);
    const engine::Point target = convertToNodeSpace(slot->convertToWorldSpaceAR(engine::Point(0, 0)));
    const float distance = std::hypot(target.x - position.x, target.y - position.y);
    // The flight keeps the mission and the slot alive, whatever ends first.
    engine::RefPtr<SpellMission> forMission(mission);
    engine::RefPtr<engine::Node> forSlot(slot);
    flying->runAction(engine::Sequence::create(
        engine::MoveTo::create(distance / LETTER_FLIGHT_SPEED, target),
        engine::CallFunc::create([forMission, forSlot] {
            if (engine::Node* lit = forSlot->getChildByTag(1)) lit->setVisible(true);
            forMission->proceed();
        }),
        engine::RemoveSelf::create()));
}
