#include "server/Store.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

bool Store::isPostgresTarget(const std::string& target) {
    return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0;
}

std::string Store::redacted(const std::string& target) {
    if (!isPostgresTarget(target)) return target;
    // scheme://user:password@host/db?params: the password, and any "password=" parameter, are hidden.
    std::string text = target;
    const std::size_t scheme = text.find("://") + 3;
    const std::size_t at = text.find('@', scheme);
    const std::size_t colon = text.find(':', scheme);
    if (at != std::string::npos && colon != std::string::npos && colon < at) text.replace(colon + 1, at - colon - 1, "***");
    for (std::size_t p = text.find("password="); p != std::string::npos; p = text.find("password=", p + 1)) {
        const std::size_t end = text.find('&', p);
        text.replace(p + 9, (end == std::string::npos ? text.size() : end) - p - 9, "***");
    }
    return text;
}

std::unique_ptr<Store> Store::open(const std::string& target, int poolSize, std::string& error) {
    if (isPostgresTarget(target)) {
        auto store = std::make_unique<PostgresStore>();
        if (!store->open(target, poolSize, error)) return nullptr;
        return store;
    }
    auto store = std::make_unique<SqliteStore>();
    if (!store->open(target, error)) return nullptr;
    return store;
}
