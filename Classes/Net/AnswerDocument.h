#pragma once

#include "Classes/Net/AnswerValue.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// A parsed server answer: a compact JSON tree built in one pass over the body, with strings that need no
// unescaping viewed in place. The whole tree is one vector, so answers of hundreds of players parse without a
// heap allocation per value. Strict JSON; nesting deeper than 256 levels or more than MAX_NODES values is refused.
class AnswerDocument {
public:
    static constexpr uint32_t NONE = 0xFFFFFFFFu;
    static constexpr int MAX_DEPTH = 256;
    // Values an answer may hold: the largest real answers (a ranking of hundreds of players) hold some ten
    // thousand, while a body at the size cap made only of tiny values would otherwise claim gigabytes.
    static constexpr std::size_t MAX_NODES = 1u << 20;
    // Nodes reserved before parsing at most (the tree grows past it as needed).
    static constexpr std::size_t MAX_RESERVED_NODES = 1u << 16;

    struct Node {
        AnswerValue::Type type = AnswerValue::Type::Null;
        bool boolean = false;
        bool integer = false;
        uint32_t count = 0;
        uint32_t firstChild = NONE;
        uint32_t lastChild = NONE;
        uint32_t next = NONE;
        int64_t intValue = 0;
        double number = 0;
        std::string_view key;
        std::string_view text;
    };

    AnswerDocument() = default;
    AnswerDocument(const AnswerDocument&) = delete;
    AnswerDocument& operator=(const AnswerDocument&) = delete;

    // Parses a copy of the text; false (and an empty document) on any syntax error or trailing garbage.
    bool parse(std::string_view body);
    // The top value; null when nothing was parsed.
    AnswerValue root() const { return nodes.empty() ? AnswerValue() : AnswerValue(this, 0); }
    const Node& node(uint32_t i) const { return nodes[i]; }

private:
    bool parseValue(uint32_t& out, int depth);
    bool parseString(std::string_view& out);
    bool parseNumber(Node& n);
    bool literal(std::string_view word);
    void skipSpace();
    uint32_t add(AnswerValue::Type type);
    void append(uint32_t parent, uint32_t child);

    std::string source;
    std::deque<std::string> unescaped;
    std::vector<Node> nodes;
    const char* cur = nullptr;
    const char* end = nullptr;
};
