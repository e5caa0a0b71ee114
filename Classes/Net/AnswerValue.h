#pragma once

#include "Classes/Net/AnswerNode.h"

#include <cstdint>
#include <string_view>

// A read-only handle on one value of a parsed answer (see AnswerDocument). A handle of a missing member is null;
// every query on it gives the empty answer, so lookups chain without checks.
class AnswerValue {
public:
    using Type = AnswerNode::Type;

    AnswerValue() = default;
    AnswerValue(const AnswerNode* nodes, uint32_t index) : nodes(nodes), index(index) {}

    // False for a handle of a missing member.
    bool exists() const { return nodes != nullptr; }
    Type type() const { return nodes ? at().type : Type::Null; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Members (objects) and elements (arrays).
    uint32_t size() const { return nodes && at().isContainer() ? at().count : 0; }
    bool empty() const { return size() == 0; }
    // The member of that name (the first one when repeated); null when absent or not an object. Result parsers
    // read members in the order the server writes them, so each lookup starts after the member the previous
    // lookup on this handle found.
    AnswerValue find(std::string_view key) const;

    bool asBool() const { return nodes && at().type == Type::Bool && at().boolean; }
    // The decoded text of a string, or the spelling of a number.
    std::string_view text() const {
        return nodes && (at().type == Type::String || at().type == Type::Number) ? at().text() : std::string_view();
    }
    // The name of a member of an object ("" for anything else).
    std::string_view key() const { return nodes ? at().key() : std::string_view(); }
    bool isInteger() const { return nodes && at().type == Type::Number && at().integer; }
    int64_t asInteger() const { return isInteger() ? at().intValue : 0; }
    double asDouble() const {
        if (!isNumber()) return 0.0;
        return at().integer ? static_cast<double>(at().intValue) : at().number;
    }

    class Iterator {
    public:
        Iterator(const AnswerNode* nodes, uint32_t index) : nodes(nodes), index(index) {}
        AnswerValue operator*() const { return AnswerValue(nodes, index); }
        Iterator& operator++() {
            index = nodes[index].end;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return index != o.index; }

    private:
        const AnswerNode* nodes;
        uint32_t index;
    };
    // Children in order (nothing for scalars).
    Iterator begin() const {
        if (!nodes) return Iterator(nullptr, 0);
        return Iterator(nodes, at().isContainer() ? index + 1 : at().end);
    }
    Iterator end() const { return Iterator(nodes, nodes ? at().end : 0); }

private:
    const AnswerNode& at() const { return nodes[index]; }

    const AnswerNode* nodes = nullptr;
    uint32_t index = 0;
    // Where the next lookup starts: just after the member the last one found.
    mutable uint32_t hint = 0;
};
