#pragma once

class SqliteDb;

// Creates the tables of the game store when they are missing and sets the connection's pragmas.
class ServerSchema {
public:
    static bool apply(SqliteDb& db);
};
