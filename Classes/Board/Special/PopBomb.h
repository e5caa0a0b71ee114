#pragma once

#include "Classes/Board/Pop.h"

namespace engine {
class Node;
}

// The pet's bombs (kinds 12, 16, 17): they blast every bubble within their range whatever its colour, ride in
// from the pet when a pet plays along, and explode with the pet's look (the panda's big bomb, the lion's burst).
class PopBomb : public Pop {
public:
    PopBomb(Pop_type type, int row, int col);

    void popDispose() override;
    void actionDisapear() override;
    void actionDisapearDone() override;
    void actionReadyForThrow(float delay) override;
    void show() override;

    void actionBombBegin();
    void actionPetReadyForJump();
    void actionPetJumpDone() {}
    void bigBombEffectStart();
    void hideBigBombSprite(engine::Node* node);
    void hideBigBombShine(engine::Node* node);

protected:
    // The pet kind of the round (29 when there is no pet).
    int petKind() const;

    // The pet's likeness riding in the bomb.
    engine::Node* petLikeness = nullptr;
};
