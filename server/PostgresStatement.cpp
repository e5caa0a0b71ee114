/*
 * Carries one prepared statement through binding, execution and reading. Bound values wait in
 * values_ until execute sends them; step executes on its first call and then walks the rows, while
 * run executes and drops the result at once. A failure sets failed_, which blocks execution until
 * reset clears it.
 */
#include "server/PostgresStatement.h"

#include "server/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdlib>

PostgresStatement::PostgresStatement(PostgresConnection& connection, std::string name, int parameters)
    : connection_(connection), name_(std::move(name)), values_(std::size_t(parameters)), binary_(std::size_t(parameters), 0) {}

PostgresStatement::~PostgresStatement() {
    if (result_) PQclear(result_);
}

// "reward_day=?1 WHERE id=?6" becomes "reward_day=$1 WHERE id=$6" with `parameters` 6. The highest
// number counts, not the number of placeholders, because one may appear twice.
std::string PostgresStatement::translate(const char* sql, int& parameters) {
    std::string out;
    parameters = 0;
    bool quoted = false;
    for (const char* p = sql; *p; ++p) {
        // A doubled quote inside a literal flips the flag twice, so the text after it still counts
        // as quoted.
        if (*p == '\'') quoted = !quoted;
        if (!quoted && *p == '?' && p[1] >= '0' && p[1] <= '9') {
            int n = 0;
            out.push_back('$');
            while (p[1] >= '0' && p[1] <= '9') {
                n = n * 10 + (p[1] - '0');
                out.push_back(*++p);
            }
            if (n > parameters) parameters = n;
            continue;
        }
        out.push_back(*p);
    }
    return out;
}

void PostgresStatement::setParameter(int index, std::optional<std::string> value, bool binary) {
    // A bad index can't be reported through the chained bind calls, so it makes the coming
    // execution fail instead.
    if (index < 1 || std::size_t(index) > values_.size()) {
        failed_ = true;
        return;
    }
    values_[std::size_t(index - 1)] = std::move(value);
    binary_[std::size_t(index - 1)] = binary ? 1 : 0;
}

StoreStatement& PostgresStatement::bind(int index, std::int64_t value) {
    setParameter(index, std::to_string(value), false);
    return *this;
}

StoreStatement& PostgresStatement::bind(int index, std::string_view text) {
    setParameter(index, std::string(text), false);
    return *this;
}

StoreStatement& PostgresStatement::bindBlob(int index, std::string_view bytes) {
    setParameter(index, std::string(bytes), true);
    return *this;
}

StoreStatement& PostgresStatement::bindNull(int index) {
    setParameter(index, std::nullopt, false);
    return *this;
}

bool PostgresStatement::execute() {
    executed_ = true;
    if (failed_) return false;
    std::vector<const char*> values(values_.size());
    std::vector<int> lengths(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // libpq reads a null pointer as SQL NULL. Text values end at their terminating zero; the
        // lengths matter for binary ones, which may contain zeros.
        values[i] = values_[i] ? values_[i]->data() : nullptr;
        lengths[i] = values_[i] ? int(values_[i]->size()) : 0;
    }
    if (result_) PQclear(result_);
    result_ = PQexecPrepared(connection_.handle(), name_.c_str(), int(values.size()), values.data(), lengths.data(),
                             binary_.data(), 0);
    row_ = -1;
    if (!connection_.note(result_)) failed_ = true;
    return !failed_;
}

bool PostgresStatement::step() {
    if (!executed_ && !execute()) return false;
    if (failed_ || !result_) return false;
    // row_ starts at -1, so the first call lands on row 0. Two rows give true, true, false; a
    // command without rows gives false at once.
    return ++row_ < PQntuples(result_);
}

bool PostgresStatement::run() {
    const bool ok = execute();
    if (result_) PQclear(result_);
    result_ = nullptr;
    // Clearing executed_ lets step or run execute again with the same bindings.
    executed_ = false;
    return ok;
}

std::int64_t PostgresStatement::columnInt(int column) const {
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_)) return 0;
    const char* v = PQgetvalue(result_, row_, column);
    // Results arrive as text, where true is "t". A false "f" and a NULL, which reads as an empty
    // string, both parse to 0 below.
    if (v[0] == 't' && v[1] == '\0') return 1;  // a boolean
    return std::strtoll(v, nullptr, 10);
}

std::string PostgresStatement::columnText(int column) const {
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_)) return "";
    return std::string(PQgetvalue(result_, row_, column), std::size_t(PQgetlength(result_, row_, column)));
}

std::string PostgresStatement::columnBlob(int column) const {
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_)) return "";
    std::size_t n = 0;
    // Blobs come back in bytea's escaped text form. libpq allocates the decoded copy, so PQfreemem
    // has to release it.
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row_, column)), &n);
    if (!bytes) return "";
    std::string out(reinterpret_cast<char*>(bytes), n);
    PQfreemem(bytes);
    return out;
}

bool PostgresStatement::columnIsNull(int column) const {
    return !result_ || row_ < 0 || row_ >= PQntuples(result_) || PQgetisnull(result_, row_, column);
}

void PostgresStatement::reset() {
    if (result_) PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    executed_ = false;
    failed_ = false;
    for (auto& v : values_) v.reset();
    for (int& b : binary_) b = 0;
}
