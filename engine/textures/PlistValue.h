#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One node of a parsed property list: a dictionary, an array or a scalar. Accessors are lenient the way asset
// tools need: a number stored as a string reads as a number, a missing key reads as a null value.
class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict() { PlistValue v; v.type = Type::Dict; return v; }
    static PlistValue makeArray() { PlistValue v; v.type = Type::Array; return v; }
    static PlistValue makeString(std::string s) { PlistValue v; v.type = Type::String; v.text = std::move(s); return v; }
    static PlistValue makeInteger(int64_t i) { PlistValue v; v.type = Type::Integer; v.integer = i; v.real = static_cast<double>(i); return v; }
    // Non-finite reals read as 0; the integer view saturates.
    static PlistValue makeReal(double d);
    static PlistValue makeBool(bool b) { PlistValue v; v.type = Type::Bool; v.boolean = b; v.integer = b; v.real = b; return v; }

    Type getType() const { return type; }
    bool isNull() const { return type == Type::Null; }
    bool isDict() const { return type == Type::Dict; }
    bool isArray() const { return type == Type::Array; }
    bool isString() const { return type == Type::String; }

    // The member of a dictionary, or a shared null value.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return type == Type::Dict && dict.count(key) != 0; }
    const Dict& asDict() const { return dict; }
    Dict& asDict() { return dict; }
    const Array& asArray() const { return array; }
    Array& asArray() { return array; }

    // Scalar reads; a fallback is returned when the value is missing or cannot be read as the type.
    std::string asString(const std::string& fallback = "") const;
    double asDouble(double fallback = 0.0) const;
    // Saturates at the float range.
    float asFloat(float fallback = 0.0f) const;
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;

private:
    Type type = Type::Null;
    std::string text;
    int64_t integer = 0;
    double real = 0.0;
    bool boolean = false;
    Dict dict;
    Array array;
};

}  // namespace engine
