#include "Classes/Net/AnswerDocument.h"

#include "engine/labels/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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
}  // namespace

bool AnswerDocument::parse(std::string_view body) {
    nodes.clear();
    unescaped.clear();
    source.assign(body.data(), body.size());
    // About one value per 12 bytes in real answers; capped so a large hostile body that fails early does not
    // claim a hundred megabytes up front.
    nodes.reserve(std::min<std::size_t>(source.size() / 12 + 4, MAX_RESERVED_NODES));
    cur = source.data();
    end = cur + source.size();
    uint32_t top = NONE;
    skipSpace();
    bool ok = parseValue(top, 0);
    skipSpace();
    if (!ok || cur != end) {
        nodes.clear();
        unescaped.clear();
        return false;
    }
    return true;
}

void AnswerDocument::skipSpace() {
    while (cur < end && (*cur == ' ' || *cur == '\n' || *cur == '\r' || *cur == '\t')) ++cur;
}

uint32_t AnswerDocument::add(AnswerValue::Type type) {
    nodes.emplace_back();
    nodes.back().type = type;
    return static_cast<uint32_t>(nodes.size() - 1);
}

void AnswerDocument::append(uint32_t parent, uint32_t child) {
    Node& p = nodes[parent];
    if (p.lastChild == NONE) {
        p.firstChild = child;
    } else {
        nodes[p.lastChild].next = child;
    }
    p.lastChild = child;
    ++p.count;
}

bool AnswerDocument::literal(std::string_view word) {
    if (static_cast<std::size_t>(end - cur) < word.size() || std::string_view(cur, word.size()) != word) return false;
    cur += word.size();
    return true;
}

bool AnswerDocument::parseString(std::string_view& out) {
    // At the opening quote.
    ++cur;
    const char* start = cur;
    while (cur < end && *cur != '"' && *cur != '\\') {
        if (static_cast<unsigned char>(*cur) < 0x20) return false;
        ++cur;
    }
    if (cur >= end) return false;
    if (*cur == '"') {
        out = std::string_view(start, static_cast<std::size_t>(cur - start));
        ++cur;
        return true;
    }
    std::string& s = unescaped.emplace_back(start, static_cast<std::size_t>(cur - start));
    while (cur < end) {
        const char c = *cur++;
        if (c == '"') {
            out = s;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (c != '\\') {
            s += c;
            continue;
        }
        if (cur >= end) return false;
        const char e = *cur++;
        switch (e) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'u': {
            auto readHex = [this](uint32_t& v) {
                if (end - cur < 4) return false;
                v = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = hexValue(cur[i]);
                    if (h < 0) return false;
                    v = (v << 4) | static_cast<uint32_t>(h);
                }
                cur += 4;
                return true;
            };
            uint32_t cp = 0;
            if (!readHex(cp)) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                uint32_t low = 0;
                if (end - cur < 6 || cur[0] != '\\' || cur[1] != 'u') return false;
                cur += 2;
                if (!readHex(low) || low < 0xDC00 || low > 0xDFFF) return false;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                return false;
            }
            engine::Utf8::append(s, static_cast<char32_t>(cp));
            break;
        }
        default: return false;
        }
    }
    return false;
}

bool AnswerDocument::parseNumber(Node& n) {
    const char* start = cur;
    if (cur < end && *cur == '-') ++cur;
    if (cur >= end) return false;
    if (*cur == '0') {
        ++cur;
    } else if (*cur >= '1' && *cur <= '9') {
        while (cur < end && *cur >= '0' && *cur <= '9') ++cur;
    } else {
        return false;
    }
    bool integral = true;
    if (cur < end && *cur == '.') {
        integral = false;
        ++cur;
        if (cur >= end || *cur < '0' || *cur > '9') return false;
        while (cur < end && *cur >= '0' && *cur <= '9') ++cur;
    }
    if (cur < end && (*cur == 'e' || *cur == 'E')) {
        integral = false;
        ++cur;
        if (cur < end && (*cur == '+' || *cur == '-')) ++cur;
        if (cur >= end || *cur < '0' || *cur > '9') return false;
        while (cur < end && *cur >= '0' && *cur <= '9') ++cur;
    }
    n.text = std::string_view(start, static_cast<std::size_t>(cur - start));
    if (integral) {
        auto [p, ec] = std::from_chars(start, cur, n.intValue);
        if (ec == std::errc() && p == cur) {
            n.integer = true;
            n.number = static_cast<double>(n.intValue);
            return true;
        }
    }
    auto [p, ec] = std::from_chars(start, cur, n.number);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched; give what strtod gives: infinity when too large, zero when too
        // small, so "1e999" never reads as an ordinary 0 (integer reads then fall back to their default).
        const bool negative = *start == '-';
        const double magnitude = leadingExponent(n.text) > 0 ? HUGE_VAL : 0.0;
        n.number = negative ? -magnitude : magnitude;
        return true;
    }
    return ec == std::errc();
}

bool AnswerDocument::parseValue(uint32_t& out, int depth) {
    if (cur >= end || depth > MAX_DEPTH || nodes.size() >= MAX_NODES) return false;
    const char c = *cur;
    if (c == '{') {
        out = add(AnswerValue::Type::Object);
        ++cur;
        skipSpace();
        if (cur < end && *cur == '}') {
            ++cur;
            return true;
        }
        while (true) {
            skipSpace();
            if (cur >= end || *cur != '"') return false;
            std::string_view key;
            if (!parseString(key)) return false;
            skipSpace();
            if (cur >= end || *cur != ':') return false;
            ++cur;
            skipSpace();
            uint32_t child = NONE;
            if (!parseValue(child, depth + 1)) return false;
            nodes[child].key = key;
            append(out, child);
            skipSpace();
            if (cur < end && *cur == ',') {
                ++cur;
                continue;
            }
            if (cur < end && *cur == '}') {
                ++cur;
                return true;
            }
            return false;
        }
    }
    if (c == '[') {
        out = add(AnswerValue::Type::Array);
        ++cur;
        skipSpace();
        if (cur < end && *cur == ']') {
            ++cur;
            return true;
        }
        while (true) {
            skipSpace();
            uint32_t child = NONE;
            if (!parseValue(child, depth + 1)) return false;
            append(out, child);
            skipSpace();
            if (cur < end && *cur == ',') {
                ++cur;
                continue;
            }
            if (cur < end && *cur == ']') {
                ++cur;
                return true;
            }
            return false;
        }
    }
    if (c == '"') {
        std::string_view text;
        if (!parseString(text)) return false;
        out = add(AnswerValue::Type::String);
        nodes[out].text = text;
        return true;
    }
    if (c == 't' || c == 'f') {
        const bool value = c == 't';
        if (!literal(value ? "true" : "false")) return false;
        out = add(AnswerValue::Type::Bool);
        nodes[out].boolean = value;
        return true;
    }
    if (c == 'n') {
        if (!literal("null")) return false;
        out = add(AnswerValue::Type::Null);
        return true;
    }
    out = add(AnswerValue::Type::Number);
    Node n;
    n.type = AnswerValue::Type::Number;
    if (!parseNumber(n)) return false;
    nodes[out] = n;
    return true;
}
