#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Classes/Net/AnswerDocument.h"
#include "Classes/Net/AnswerReader.h"
#include "engine/labels/Utf8.h"
#include "fuzz/FuzzQuiet.h"

// The parser of the game server's answers and the typed reads on top of it: every value is converted in every
// way, and every member of every object is read by name as the result parsers read one, so hostile numbers,
// texts and types meet each conversion. A second, independent parser judges each input too: what it accepts
// within the limits the reader accepts with the same number of values, and what the reader accepts it accepts,
// unless a number is out of a double's range (which it refuses), the bytes are not UTF-8 (which the reader
// repairs) or hold a NUL (where it stops reading).
namespace {
struct Shape : nlohmann::json_sax<nlohmann::json> {
    std::size_t values = 0;
    int depth = 0;
    int maxDepth = 0;

    bool scalar() {
        ++values;
        return true;
    }
    bool open() {
        ++values;
        maxDepth = std::max(maxDepth, ++depth);
        return true;
    }
    bool close() {
        --depth;
        return true;
    }
    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

std::size_t countValues(const AnswerValue& value, bool& finite) {
    if (value.isNumber() && !std::isfinite(value.asDouble())) finite = false;
    std::size_t n = 1;
    for (const AnswerValue child : value) n += countValues(child, finite);
    return n;
}

bool isUtf8(std::string_view text) {
    std::string again;
    for (char32_t cp : engine::Utf8::decode(std::string(text))) engine::Utf8::append(again, cp);
    return again == text;
}

void visit(const AnswerValue& value) {
    int n = 0;
    (void)AnswerReader::toInt(value, n);
    (void)value.asDouble();
    (void)value.asInteger();
    (void)value.asBool();
    volatile std::size_t sink = value.text().size();
    (void)sink;
    if (value.isObject()) (void)AnswerReader::optErrno(value);

    uint32_t count = 0;
    for (const AnswerValue child : value) {
        ++count;
        if (value.isObject()) {
            const std::string key(child.key());
            const char* k = key.c_str();
            (void)AnswerReader::optInt(value, k, 7);
            (void)AnswerReader::optBool(value, k, true);
            (void)AnswerReader::optString(value, k);
            (void)AnswerReader::optBase64String(value, k);
            (void)AnswerReader::optArray(value, k).size();
            (void)AnswerReader::optNode(value, k).size();
            (void)AnswerReader::optExist(value, k);
            if (!value.find(child.key()).exists()) __builtin_trap();
        }
        visit(child);
    }
    // The iteration and the count agree.
    if (count != value.size()) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    AnswerDocument doc;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const bool parsed = doc.parse(body);
    if (!parsed && doc.root().exists()) __builtin_trap();
    if (parsed) visit(doc.root());

    // The second parser takes a NUL byte for the end of its input.
    if (!isUtf8(body) || body.find('\0') != std::string_view::npos) return 0;
    Shape shape;
    const bool accepted = nlohmann::json::sax_parse(body, &shape);
    bool finite = true;
    const std::size_t values = parsed ? countValues(doc.root(), finite) : 0;
    if (accepted && shape.maxDepth <= AnswerDocument::MAX_DEPTH && shape.values <= AnswerDocument::MAX_NODES &&
        (!parsed || values != shape.values)) {
        __builtin_trap();
    }
    if (parsed && finite && !accepted) __builtin_trap();
    return 0;
}
