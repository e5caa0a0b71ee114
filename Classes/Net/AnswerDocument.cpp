#include "Classes/Net/AnswerDocument.h"

#include <charconv>
#include <cmath>

namespace {
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool AnswerDocument::parse(std::string_view body) {
    nodes.clear();
    unescaped.clear();
    source.assign(body.data(), body.size());
    nodes.reserve(source.size() / 12 + 4);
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
            appendUtf8(s, cp);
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
    if (ec != std::errc() && ec != std::errc::result_out_of_range) return false;
    return true;
}

bool AnswerDocument::parseValue(uint32_t& out, int depth) {
    if (cur >= end || depth > MAX_DEPTH) return false;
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
