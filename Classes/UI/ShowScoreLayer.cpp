#include "Classes/UI/ShowScoreLayer.h"

int ShowScoreLayer::gold = 0;
int ShowScoreLayer::score = 0;
int ShowScoreLayer::exps = 0;
int ShowScoreLayer::level_bonus = 0;
int ShowScoreLayer::score_bonus = 0;
int ShowScoreLayer::random_item_extra = 0;
ShowScoreLayer::SwitchHandler ShowScoreLayer::s_switchHandler = nullptr;
