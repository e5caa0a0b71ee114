#include "Classes/Net/AnswerDocument.h"

#include "engine/labels/Utf8.h"
#include "engine/platform/Log.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace ondemand = simdjson::ondemand;

namespace {
// Nodes reserved before parsing at most (the tree grows past it as needed).
constexpr std::size_t MAX_RESERVED_NODES = 1u << 16;

// Whether a token is a number of the JSON grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// The decimal exponent of the first significant digit of a well-formed JSON number (saturating), e.g. 0 for
// "5.1", 2 for "123", -3 for "0.001", 401 for "12e400"; 0 when every digit is zero.
long long leadingExponent(std::string_view t) {
    std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    long long lead = 0;
    bool found = false;
    long long integral = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        if (!found && t[i] != '0') found = true;
        if (found && integral < 1000000000LL) ++integral;
    }
    if (found) lead = integral - 1;
    if (i < t.size() && t[i] == '.') {
        long long position = 0;
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (position < 1000000000LL) ++position;
            if (!found && t[i] != '0') {
                found = true;
                lead = -position;
            }
        }
    }
    if (!found) return 0;
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) minus = t[i++] == '-';
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (exponent < 1000000000LL) exponent = exponent * 10 + (t[i] - '0');
        }
        if (minus) exponent = -exponent;
    }
    return lead + exponent;
}

// A number simdjson refuses although it is well-formed (an integer past 64 bits, a magnitude past a double's):
// read as strtod reads it, infinity when too large and zero when too small, so "1e999" never reads as an
// ordinary 0 (integer reads then fall back to their default).
bool readWideNumber(std::string_view token, double& out) {
    if (!isJsonNumber(token)) return false;
    const char* end = token.data() + token.size();
    auto [p, ec] = std::from_chars(token.data(), end, out);
    if (ec == std::errc::result_out_of_range) {
        const double magnitude = leadingExponent(token) > 0 ? HUGE_VAL : 0.0;
        out = token[0] == '-' ? -magnitude : magnitude;
        return true;
    }
    return ec == std::errc() && p == end;
}

std::string_view withoutTrailingSpace(std::string_view t) {
    // JSON's spaces are all below '!'; a compact answer has none, so one comparison usually settles it.
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ' &&
           (t.back() == ' ' || t.back() == '\n' || t.back() == '\r' || t.back() == '\t')) {
        t.remove_suffix(1);
    }
    return t;
}

// The raw token of a value: the document (a scalar at the top) and a value inside it give it differently.
std::string_view rawToken(ondemand::value& v) { return v.raw_json_token(); }
std::string_view rawToken(ondemand::document& d) {
    std::string_view token;
    return d.raw_json_token().get(token) ? std::string_view() : token;
}

constexpr uint64_t ONES = 0x0101010101010101ULL;
constexpr uint64_t HIGHS = 0x8080808080808080ULL;

// The bytes of a word equal to c, as their high bits; the lowest one marked is exact, those above it may be
// marked falsely.
uint64_t bytesEqual(uint64_t word, unsigned char c) {
    const uint64_t x = word ^ (ONES * c);
    return (x - ONES) & ~x & HIGHS;
}

uint64_t wordAt(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Whether the bytes hold a backslash; the padding after the text lets the search read a word at a time.
bool hasEscape(const char* p, std::size_t length) {
    std::size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        if (bytesEqual(wordAt(p + at), '\\')) return true;
    }
    if (at == length) return false;
    const uint64_t marked = bytesEqual(wordAt(p + at), '\\');
    return marked && static_cast<std::size_t>(__builtin_ctzll(marked)) / 8 < length - at;
}

// The text of a string token (its quotes and the spaces after it included) when it holds no escape, so it can be
// viewed where it stands: simdjson has already checked its bytes.
bool plainString(std::string_view token, std::string_view& text) {
    token = withoutTrailingSpace(token);
    if (token.size() < 2 || token.back() != '"') return false;
    text = token.substr(1, token.size() - 2);
    return !hasEscape(text.data(), text.size());
}

// The length of a key from just after its opening quote up to the closing quote, when no escape comes first.
bool plainKey(const char* key, std::size_t& length) {
    for (std::size_t at = 0;; at += 8) {
        const uint64_t word = wordAt(key + at);
        const uint64_t marked = bytesEqual(word, '"') | bytesEqual(word, '\\');
        if (!marked) continue;
        const int first = __builtin_ctzll(marked);
        if (static_cast<unsigned char>(key[at + first / 8]) != '"') return false;
        length = at + static_cast<std::size_t>(first) / 8;
        return true;
    }
}

// A bit standing for a member name, for telling quickly that a name is new in its object.
uint64_t nameBit(std::string_view key) {
    if (key.empty()) return 1;
    const uint32_t mix = static_cast<uint32_t>(key.size()) << 24 ^ static_cast<unsigned char>(key[0]) << 16 ^
                         static_cast<unsigned char>(key[key.size() / 2]) << 8 ^ static_cast<unsigned char>(key.back());
    return 1ull << ((mix * 0x9E3779B1u) >> 26);
}

// Malformed UTF-8 replaced by U+FFFD one byte at a time, as the labels decode it. The text goes in pieces, so a
// large body needs no code point array of its whole size; a piece never ends inside a character, that is before
// one of the (at most three) continuation bytes that follow a character's first byte.
std::string withReplacementCharacters(std::string_view text) {
    constexpr std::size_t PIECE = 1u << 16;
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(at + PIECE, text.size());
        for (int k = 0; k < 3 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++k) ++end;
        for (char32_t cp : engine::Utf8::decode(std::string(text.substr(at, end - at)))) engine::Utf8::append(out, cp);
        at = end;
    }
    return out;
}
}  // namespace

// The simdjson side of a document: its parser and the padded copy of the body the tree's texts point into.
struct AnswerDocument::Reader {
    ondemand::parser parser;
    std::unique_ptr<char[]> buffer;
    std::size_t bufferCapacity = 0;
    std::size_t size = 0;
    std::vector<AnswerNode>* nodes = nullptr;
    // The number of nodes, kept beside the vector so the walk never divides its byte size.
    uint32_t used = 0;

    const char* copy(std::string_view text) {
        const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
        if (bufferCapacity < needed) {
            buffer = std::make_unique<char[]>(needed);
            bufferCapacity = needed;
        }
        std::memcpy(buffer.get(), text.data(), text.size());
        std::memset(buffer.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        size = text.size();
        return buffer.get();
    }

    void release() {
        parser = ondemand::parser();
        buffer.reset();
        bufferCapacity = 0;
    }

    uint32_t add(AnswerValue::Type type) {
        nodes->emplace_back();
        nodes->back().type = type;
        return used++;
    }

    template <class V>
    [[gnu::always_inline]] bool number(V& v, uint32_t index) {
        const std::string_view token = withoutTrailingSpace(rawToken(v));
        AnswerNode& n = (*nodes)[index];
        n.textData = token.data();
        n.textLength = static_cast<uint32_t>(token.size());
        int64_t integer = 0;
        if (!v.get_int64().get(integer)) {
            n.integer = true;
            n.intValue = integer;
            return true;
        }
        ondemand::number value;
        if (v.get_number().get(value)) return !token.empty() && readWideNumber(token, n.number);
        switch (value.get_number_type()) {
        case ondemand::number_type::signed_integer:
            n.integer = true;
            n.intValue = value.get_int64();
            break;
        case ondemand::number_type::unsigned_integer: n.number = static_cast<double>(value.get_uint64()); break;
        default: n.number = value.get_double(); break;
        }
        return true;
    }

    template <class V>
    [[gnu::always_inline]] bool scalar(V& v, ondemand::json_type type) {
        switch (type) {
        case ondemand::json_type::string: {
            // A string is always consumed: simdjson skips an unread one leniently (a string and a colon after
            // it pass for a member's name), which would let a malformed answer through.
            std::string_view text;
            simdjson::ondemand::raw_json_string raw;
            if (plainString(rawToken(v), text) ? v.get_raw_json_string().get(raw) : v.get_string().get(text)) {
                return false;
            }
            AnswerNode& n = (*nodes)[add(AnswerNode::Type::String)];
            n.textData = text.data();
            n.textLength = static_cast<uint32_t>(text.size());
            return true;
        }
        case ondemand::json_type::number: return number(v, add(AnswerNode::Type::Number));
        case ondemand::json_type::boolean: {
            bool value = false;
            if (v.get_bool().get(value)) return false;
            (*nodes)[add(AnswerNode::Type::Bool)].boolean = value;
            return true;
        }
        case ondemand::json_type::null: {
            bool isNull = false;
            if (v.is_null().get(isNull) || !isNull) return false;
            add(AnswerNode::Type::Null);
            return true;
        }
        default: return false;
        }
    }

    // One value inside a container. Scalars are read here, in the caller's loop; a container is walked on a copy
    // of the handle, because a handle whose address reaches a call is kept in memory for the whole loop, and
    // copying it then stalls every member's read.
    [[gnu::always_inline]] bool value(ondemand::value& v, int depth) {
        ondemand::json_type type;
        if (used >= MAX_NODES || v.type().get(type)) return false;
        if (type == ondemand::json_type::object || type == ondemand::json_type::array) {
            ondemand::value inner = v;
            return container(inner, type, depth);
        }
        if (!scalar(v, type)) return false;
        (*nodes)[used - 1].end = used;
        return true;
    }

    [[gnu::noinline]] bool container(ondemand::value& v, ondemand::json_type type, int depth) {
        if (depth >= MAX_DEPTH) return false;
        const uint32_t index = add(type == ondemand::json_type::object ? AnswerNode::Type::Object : AnswerNode::Type::Array);
        uint32_t count = 0;
        if (type == ondemand::json_type::object) {
            ondemand::object object;
            if (v.get_object().get(object)) return false;
            // Names seen so far, as bits of a cheap hash: only a name whose bit is taken is compared with the
            // names before it.
            uint64_t seen = 0;
            bool distinct = true;
            for (auto field : object) {
                if (field.error()) return false;
                std::string_view key;
                std::size_t keyLength = 0;
                const char* raw = field.value_unsafe().key().raw();
                if (plainKey(raw, keyLength)) {
                    key = std::string_view(raw, keyLength);
                } else if (field.unescaped_key().get(key)) {
                    return false;
                }
                const uint32_t child = used;
                const uint64_t bit = nameBit(key);
                if (distinct && (seen & bit)) distinct = !repeated(index, child, key);
                seen |= bit;
                ondemand::value member;
                if (field.value().get(member)) return false;
                if (!value(member, depth + 1)) return false;
                (*nodes)[child].keyData = key.data();
                (*nodes)[child].keyLength = static_cast<uint32_t>(key.size());
                ++count;
            }
            (*nodes)[index].distinctKeys = distinct;
        } else {
            ondemand::array array;
            if (v.get_array().get(array)) return false;
            for (auto result : array) {
                ondemand::value element;
                if (result.get(element) || !value(element, depth + 1)) return false;
                ++count;
            }
        }
        (*nodes)[index].count = count;
        (*nodes)[index].end = used;
        return true;
    }

    // Whether a member of the object before `child` has this name.
    bool repeated(uint32_t object, uint32_t child, std::string_view key) const {
        for (uint32_t i = object + 1; i != child; i = (*nodes)[i].end) {
            if ((*nodes)[i].key() == key) return true;
        }
        return false;
    }

    // The whole text as one value with nothing after it.
    bool document(ondemand::document& doc) {
        ondemand::json_type type;
        if (doc.type().get(type)) return false;
        if (type == ondemand::json_type::object || type == ondemand::json_type::array) {
            ondemand::value top;
            if (doc.get_value().get(top) || !container(top, type, 0)) return false;
            const char* rest = nullptr;
            return doc.current_location().get(rest) == simdjson::OUT_OF_BOUNDS;
        }
        // A scalar at the top: its token (with the spaces after it) must reach the end of the text. A literal there
        // is read from its token, since simdjson takes "falser" at the top for false and "null " for no null.
        const std::string_view token = rawToken(doc);
        if (token.empty() || token.data() + token.size() != buffer.get() + size) return false;
        const std::string_view word = withoutTrailingSpace(token);
        if (type == ondemand::json_type::boolean || type == ondemand::json_type::null) {
            if (word == "null") {
                add(AnswerNode::Type::Null);
            } else if (word == "true" || word == "false") {
                (*nodes)[add(AnswerNode::Type::Bool)].boolean = word == "true";
            } else {
                return false;
            }
        } else if (!scalar(doc, type)) {
            return false;
        }
        nodes->back().end = 1;
        return true;
    }
};

AnswerDocument::AnswerDocument() : reader(std::make_unique<Reader>()) { reader->nodes = &nodes; }

AnswerDocument::~AnswerDocument() = default;

void AnswerDocument::clear(std::size_t nextSize) {
    nodes.clear();
    const std::size_t keep = std::max(nextSize, RETAINED_CAPACITY);
    if (reader->bufferCapacity > keep + simdjson::SIMDJSON_PADDING || reader->parser.capacity() > keep) {
        reader->release();
    }
    if (nodes.capacity() > MAX_RESERVED_NODES) nodes = std::vector<AnswerNode>();
}

bool AnswerDocument::parse(std::string_view body) {
    clear(body.size());
    if (read(body)) return true;
    clear(0);
    return false;
}

bool AnswerDocument::read(std::string_view text) {
    // About one value per 12 bytes in real answers; capped so a large hostile body that fails early does not
    // claim a hundred megabytes up front.
    nodes.reserve(std::min<std::size_t>(text.size() / 12 + 4, MAX_RESERVED_NODES));
    reader->used = 0;
    const char* json = reader->copy(text);
    ondemand::document doc;
    simdjson::error_code error = reader->parser.iterate(json, text.size(), reader->bufferCapacity).get(doc);
    if (error == simdjson::UTF8_ERROR) {
        engine::log("server answer is not UTF-8 (%zu bytes); its malformed bytes read as U+FFFD", text.size());
        const std::string repaired = withReplacementCharacters(text);
        json = reader->copy(repaired);
        error = reader->parser.iterate(json, repaired.size(), reader->bufferCapacity).get(doc);
    }
    return !error && reader->document(doc);
}
