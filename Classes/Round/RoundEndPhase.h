#pragma once

// Where a round stands on its way to the results.
enum class RoundEndPhase {
    Playing,         // the board is played (also while the pet or a booster rescues it)
    Lost,            // game over is set; the revival offer or the leftover boosters come next
    RevivalOffered,  // the revival layer waits for the player
    LeftoverTools,   // "Last Bonus" and the automatic shots of the unused boosters
    Ended,           // "endgame": the game-over picture shows
    Results,         // the results are written and the upload is under way
};
