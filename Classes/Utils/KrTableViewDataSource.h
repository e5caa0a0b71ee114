#pragma once

#include "engine/ui/TableViewDataSource.h"

// What a list view shows (cell size, cell at an index, number of cells): the engine's data source under the name
// the lists use.
using KrTableViewDataSource = engine::TableViewDataSource;
