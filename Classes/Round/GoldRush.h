#pragma once

// The gold-rush bookkeeping shared by the results of a normal round, the pre-round screen and the invitation:
// which finished rounds count towards the invitation, when it is due, and entering the round. "Today" is the
// server's date (TimeUtils::getServerCurTime), the same the pre-round screen's countdown uses.
class GoldRush {
public:
    GoldRush() = delete;

    // A gold rush was entered on today's date (a trigger time of 0 means never).
    static bool wasPlayedToday();
    // A finished normal round counts unless the counter is 0 because of a gold rush played today.
    static bool shouldCountAttempt();
    // Counts a finished normal round when it counts; false when the counter overflowed (Player::addGameAttempt).
    static bool countFinishedRound();
    // The pre-round screen shows the invitation: the counter stands at GameConstants::GOLD_RUSH_LIMIT.
    static bool shouldShowInvitation();
    // Enters the gold-rush round: trigger time = now (server clock), counter 0, music stopped, the running scene
    // replaced by GameScene::create(1). False when the round could not be made.
    static bool startRound();
};
