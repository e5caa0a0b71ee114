#pragma once

#include <cstdint>
#include <string_view>

class AnswerDocument;

// A read-only handle on one value of a parsed answer (see AnswerDocument). A handle of a missing member is null;
// every query on it gives the empty answer, so lookups chain without checks.
class AnswerValue {
public:
    enum class Type : uint8_t { Null, Bool, Number, String, Array, Object };

    AnswerValue() = default;
    AnswerValue(const AnswerDocument* doc, uint32_t index) : doc(doc), index(index) {}

    // False for a handle of a missing member.
    bool exists() const { return doc != nullptr; }
    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Members (objects) and elements (arrays).
    uint32_t size() const;
    bool empty() const { return size() == 0; }
    // The member of that name (the first one when repeated); null when absent or not an object.
    AnswerValue find(std::string_view key) const;

    bool asBool() const;
    // The decoded text of a string, or the spelling of a number.
    std::string_view text() const;
    bool isInteger() const;
    int64_t asInteger() const;
    double asDouble() const;

    class Iterator {
    public:
        Iterator(const AnswerDocument* doc, uint32_t index) : doc(doc), index(index) {}
        AnswerValue operator*() const { return AnswerValue(doc, index); }
        Iterator& operator++();
        bool operator!=(const Iterator& o) const { return index != o.index; }

    private:
        const AnswerDocument* doc;
        uint32_t index;
    };
    // Children in order (nothing for scalars).
    Iterator begin() const;
    Iterator end() const;

private:
    const AnswerDocument* doc = nullptr;
    uint32_t index = 0;
};
