#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Node;
class NotificationObject;
}  // namespace engine
class GameLayer;

// The round's spell mission: a word whose letters light up as letter bubbles burst. A bursting letter goes to the
// first position of the word still waiting for it; when every letter has arrived the board clears itself
// ("missiondone") and the same word starts again. One per round, made by the round controller.
class SpellMission : public engine::Ref {
public:
    struct Spell {
        const char* letters;
        int length;
    };
    // The words of the missions (the first four are used).
    static const Spell spells[];
    static constexpr int SPELL_COUNT = 4;
    static constexpr int MAX_LETTERS = 6;
    // Distance between two letter slots on the panel.
    static constexpr float SLOT_PITCH = 30.0f;

    // Builds the panel on `container` (none when null) and registers for "gameevent". The round may be null
    // (tests): the desert panel, a normal round.
    SpellMission(GameLayer* round, engine::Node* container);
    ~SpellMission() override;

    // A random letter of the word (a letter that occurs twice is twice as likely).
    char getALetter() const;
    // Marks the first waiting position holding `letter` as received and returns its slot; null when none waits.
    engine::Node* receiveLetter(char letter);
    // A flying letter has arrived.
    void proceed();
    bool isComplete() const;
    // Progress 0, every lit letter hidden, every position waiting again.
    void reset();
    void notificationCallback(const engine::NotificationObject& obj);

    int getWordIndex() const { return wordIndex; }
    // Picks another word (tests and the development tools); the mission starts over.
    void setWordIndex(int index);
    const char* getWord() const { return spells[wordIndex].letters; }
    int getWordLength() const { return spells[wordIndex].length; }
    int getProgress() const { return progress; }
    bool getIsLetterReceived(int position) const;
    engine::Node* getPanel() const { return panel; }
    engine::Node* getLetterSlot(int position) const;
    engine::Node* getLitLetter(int position) const;

private:
    void buildSlots();

    int wordIndex = 0;
    int letterReceived[MAX_LETTERS] = {};
    engine::Node* letterSlots[MAX_LETTERS] = {};
    engine::Node* litLetters[MAX_LETTERS] = {};
    int progress = 0;
    engine::Node* panel = nullptr;
};
