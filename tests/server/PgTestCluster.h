#pragma once

#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <unistd.h>

// The PostgreSQL cluster the tests use. Under ctest the cluster is started once for the whole run by the
// "server_pg_cluster" fixture, which passes its directory in BUBBLE_PG_CLUSTER; a test program run by hand
// starts one of its own on first use (scripts/pg-test-cluster.sh) and stops it at exit. Each test gets a
// database of its own, so tests may run side by side.
class PgTestCluster {
public:
    // The connection string of the cluster's "postgres" database, or "" with `why` set when there is none.
    static std::string adminUrl(std::string& why) {
        static std::mutex m;
        std::lock_guard<std::mutex> lock(m);
        static std::string url, reason;
        static bool looked = false;
        if (!looked) {
            looked = true;
            std::string dir;
            if (const char* given = std::getenv("BUBBLE_PG_CLUSTER"); given && *given) {
                dir = given;
            } else {
                dir = "/tmp/bubble-pg-" + std::to_string(::getpid());
                ownDir() = dir;
                const std::string cmd = std::string("'") + BUBBLE_PG_CLUSTER_SCRIPT + "' start '" + dir + "' >/dev/null";
                if (std::system(cmd.c_str()) != 0) reason = "the PostgreSQL test cluster could not be started";
                std::atexit([] { std::system(("'" + std::string(BUBBLE_PG_CLUSTER_SCRIPT) + "' stop '" + ownDir() + "'").c_str()); });
            }
            url = readLine(dir + "/url");
            if (url.empty() && reason.empty()) reason = readLine(dir + "/skip");
            if (url.empty() && reason.empty()) reason = "no PostgreSQL test cluster in " + dir;
        }
        why = reason;
        return url;
    }

    // A new empty database; its connection string, or "" with `why` set.
    static std::string createDatabase(std::string& why) {
        const std::string admin = adminUrl(why);
        if (admin.empty()) return "";
        static std::atomic<int> counter{0};
        const std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        if (!run(admin, "CREATE DATABASE " + name, why)) return "";
        return databaseUrl(admin, name);
    }

    static void dropDatabase(const std::string& url) {
        std::string why;
        const std::string admin = adminUrl(why);
        const std::size_t slash = url.find(":///") + 4, query = url.find('?');
        if (admin.empty() || query == std::string::npos) return;
        run(admin, "DROP DATABASE IF EXISTS " + url.substr(slash, query - slash) + " WITH (FORCE)", why);
    }

    // Runs fixed SQL on `url`; false with `why` set on failure.
    static bool run(const std::string& url, const std::string& sql, std::string& why) {
        PGconn* c = PQconnectdb(url.c_str());
        bool ok = PQstatus(c) == CONNECTION_OK;
        if (ok) {
            PGresult* r = PQexec(c, sql.c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
            PQclear(r);
        }
        if (!ok) why = PQerrorMessage(c);
        PQfinish(c);
        return ok;
    }

    // The first column of the first row of fixed SQL on `url`, -1 on failure.
    static long long number(const std::string& url, const std::string& sql) {
        PGconn* c = PQconnectdb(url.c_str());
        long long v = -1;
        if (PQstatus(c) == CONNECTION_OK) {
            PGresult* r = PQexec(c, sql.c_str());
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) v = std::atoll(PQgetvalue(r, 0, 0));
            PQclear(r);
        }
        PQfinish(c);
        return v;
    }

private:
    static std::string databaseUrl(const std::string& admin, const std::string& name) {
        const std::size_t slash = admin.find(":///") + 4, query = admin.find('?');
        return admin.substr(0, slash) + name + admin.substr(query);
    }

    static std::string readLine(const std::string& path) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        return line;
    }

    static std::string& ownDir() {
        static std::string dir;
        return dir;
    }
};
