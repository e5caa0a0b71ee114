#pragma once

#include "Classes/Net/AnswerNode.h"
#include "Classes/Net/AnswerValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A parsed server answer: simdjson reads and validates the body, and every value becomes one entry of a compact
// tree in document order, so the result parsers can look members up in any order and as often as they like. The
// document keeps its simdjson parser and buffers from one answer to the next, so parsing an answer no larger than
// the last one allocates nothing. Strict JSON; more than MAX_DEPTH levels of nesting or more than MAX_NODES values
// are refused.
class AnswerDocument {
public:
    // Nesting levels of arrays and objects; the logging copy of an answer recurses, so a deeper one is refused.
    static constexpr int MAX_DEPTH = 256;
    // Values an answer may hold: the largest real answers (a ranking of hundreds of players) hold some ten
    // thousand, while a body at the size cap made only of tiny values would otherwise claim gigabytes.
    static constexpr std::size_t MAX_NODES = 1u << 20;
    // Bytes of answer the buffers stay sized for after a larger one was parsed, far above any real answer; a
    // hostile body at the transport's cap must not keep a hundred megabytes alive for the program's life.
    static constexpr std::size_t RETAINED_CAPACITY = 1u << 20;

    AnswerDocument();
    ~AnswerDocument();
    AnswerDocument(const AnswerDocument&) = delete;
    AnswerDocument& operator=(const AnswerDocument&) = delete;

    // Parses a copy of the text; false (and an empty document) on any syntax error or trailing garbage. Bytes
    // that are not UTF-8 read as U+FFFD, as the labels show them.
    bool parse(std::string_view body);
    // The top value; null when nothing was parsed.
    AnswerValue root() const { return nodes.empty() ? AnswerValue() : AnswerValue(nodes.data(), 0); }

private:
    struct Reader;

    bool read(std::string_view text);
    // Empties the document; buffers grown past RETAINED_CAPACITY by a larger answer are given back.
    void clear(std::size_t nextSize);

    std::unique_ptr<Reader> reader;
    std::vector<AnswerNode> nodes;
};
