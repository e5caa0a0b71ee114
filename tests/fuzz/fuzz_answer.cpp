#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Classes/Net/AnswerDocument.h"
#include "Classes/Net/AnswerReader.h"
#include "fuzz/FuzzQuiet.h"

// The parser of the game server's answers and the typed reads on top of it: every value is converted in every
// way, and every member of every object is read by name as the result parsers read one, so hostile numbers,
// texts and types meet each conversion.
namespace {
void visit(const AnswerDocument& doc, uint32_t index) {
    const AnswerValue value(&doc, index);
    int n = 0;
    (void)AnswerReader::toInt(value, n);
    (void)value.asDouble();
    (void)value.asInteger();
    (void)value.asBool();
    volatile std::size_t sink = value.text().size();
    (void)sink;
    if (value.isObject()) (void)AnswerReader::optErrno(value);

    const AnswerDocument::Node& node = doc.node(index);
    uint32_t count = 0;
    for (uint32_t c = node.firstChild; c != AnswerDocument::NONE; c = doc.node(c).next) {
        ++count;
        if (value.isObject()) {
            const std::string key(doc.node(c).key);
            const char* k = key.c_str();
            (void)AnswerReader::optInt(value, k, 7);
            (void)AnswerReader::optBool(value, k, true);
            (void)AnswerReader::optString(value, k);
            (void)AnswerReader::optBase64String(value, k);
            (void)AnswerReader::optArray(value, k).size();
            (void)AnswerReader::optNode(value, k).size();
            (void)AnswerReader::optExist(value, k);
            if (!value.find(key).exists()) __builtin_trap();
        }
        visit(doc, c);
    }
    // The iterator and the count agree with the links.
    uint32_t iterated = 0;
    for (const AnswerValue child : value) {
        (void)child;
        ++iterated;
    }
    if (count != value.size() || iterated != count) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    AnswerDocument doc;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (!doc.parse(body)) {
        if (doc.root().exists()) __builtin_trap();
        return 0;
    }
    visit(doc, 0);
    return 0;
}
