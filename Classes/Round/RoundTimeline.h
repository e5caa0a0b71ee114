#pragma once

#include <cstdio>

#include "engine/base/Ref.h"

// Prints one line for every insertion of new rows in the rounds of a run, for the balancing report: the round time,
// the rows added, whether the board timer brought them (after the board shook) or an event, the new-line interval
// and colour count the random source's curves give at that time, and the colours on the board. It only reads the
// round, so a seed plays the same with it as without.
class RoundTimeline : public engine::Ref {
public:
    static RoundTimeline* create(std::FILE* out);
    ~RoundTimeline() override;

    // The rounds' 1-based number printed with the lines from now on.
    void setRound(int round) { this->round = round; }

    // One line, as printed: "line round 3: at 41.52s rows 1 timed 1 interval 7000 colours 6 new 5 board 6".
    static void formatLine(char* line, std::size_t size, int round, float elapsedMs, int rows, bool timed,
                           int colourKinds, int newRowKinds, int boardKinds);

protected:
    RoundTimeline() = default;
    bool init(std::FILE* out);

private:
    void onLines(int rows);

    std::FILE* out = nullptr;
    int round = 1;
};
