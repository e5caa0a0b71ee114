#pragma once

#include <string>

class StoreConnection;

// Creates the game store's tables and brings an older store up to date, in one transaction, recording the
// schema version in the store. To change the schema, append a migration with the next version number.
class StoreSchema {
public:
    static bool migrate(StoreConnection& db, std::string& error);
    static int latestVersion();
};
