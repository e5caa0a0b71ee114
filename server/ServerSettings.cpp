#include "server/ServerSettings.h"

#include "server/StoreConnection.h"

bool ServerSettings::get(StoreConnection& db, const char* name, std::string& value) {
    auto* s = db.prepare("SELECT value FROM server_settings WHERE name=?1");
    if (!s || !s->bind(1, std::string_view(name)).step()) return false;
    value = s->columnText(0);
    s->reset();
    return true;
}

bool ServerSettings::set(StoreConnection& db, const char* name, const std::string& value) {
    auto* s = db.prepare(
        "INSERT INTO server_settings (name, value) VALUES (?1, ?2) ON CONFLICT (name) DO UPDATE SET value=excluded.value");
    return s && s->bind(1, std::string_view(name)).bind(2, value).run();
}

bool ServerSettings::erase(StoreConnection& db, const char* name) {
    auto* s = db.prepare("DELETE FROM server_settings WHERE name=?1");
    return s && s->bind(1, std::string_view(name)).run();
}
