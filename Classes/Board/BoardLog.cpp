/*
 * Holds the switch that BOARD_LOG tests before each trace line.
 */
#include "Classes/Board/BoardLog.h"

// While this is false the macro does not evaluate its arguments either.
bool BoardLog::enabled = true;
