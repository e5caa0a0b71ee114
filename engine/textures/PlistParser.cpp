/*
 * Turns property-list XML into a PlistValue tree. parseFile resolves and reads a file, then hands
 * the bytes to parseData, which loads them with tinyxml2 and descends from the root through
 * parseValue and parseDict, which call each other for nested containers. Errors travel up as a
 * string through the recursion and are logged once in parseData, where the half-built tree is also
 * discarded. Separately, parsePoint and parseRect pull numbers out of brace strings through
 * readNumbers.
 */
#include "engine/textures/PlistParser.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Declared ahead because parseDict and parseValue are mutually recursive.
bool parseValue(const tinyxml2::XMLElement* e, PlistValue& out, int depth, std::string& error);

// A dict is a flat run of siblings, key then value, so the loop consumes two elements per turn. On
// failure `out` may already hold some members; parseData clears it.
bool parseDict(const tinyxml2::XMLElement* e, PlistValue& out, int depth, std::string& error) {
    out = PlistValue::makeDict();
    for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::strcmp(k->Name(), "key") != 0) {
            error = std::string("expected <key> in <dict>, found <") + k->Name() + ">";
            return false;
        }
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        const char* keyText = k->GetText();
        // GetText gives null for an empty <key/>, which becomes the empty key rather than an
        // error.
        std::string key = keyText ? keyText : "";
        if (!v) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        PlistValue value;
        if (!parseValue(v, value, depth + 1, error)) return false;
        // The first occurrence of a repeated key wins, like most readers.
        out.asDict().emplace(std::move(key), std::move(value));
        // Moves onto the value so that the loop's own step lands on the next key: for key1,
        // value1, key2, value2 the second turn starts at key2.
        k = v;
    }
    return true;
}

// Converts one element by its tag name. The root comes in at depth 0 and children at depth + 1, so
// depths 0 to 64 are accepted and 65 fails, before any further recursion.
bool parseValue(const tinyxml2::XMLElement* e, PlistValue& out, int depth, std::string& error) {
    if (depth > PlistParser::MAX_DEPTH) {
        error = "nesting too deep";
        return false;
    }
    const char* name = e->Name();
    const char* text = e->GetText();
    std::string s = text ? text : "";
    if (std::strcmp(name, "dict") == 0) return parseDict(e, out, depth, error);
    if (std::strcmp(name, "array") == 0) {
        out = PlistValue::makeArray();
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            PlistValue item;
            if (!parseValue(c, item, depth + 1, error)) return false;
            out.asArray().push_back(std::move(item));
        }
        return true;
    }
    // Dates and base64 data stay as their raw text; nothing is decoded here.
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out = PlistValue::makeString(std::move(s));
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        char* end = nullptr;
        long long v = std::strtoll(s.c_str(), &end, 10);
        // strtoll leaves end at the start when it finds no digits, as with ".5", which then reads
        // as the real 0.5. Empty text also lands here and gives 0. Values beyond 64 bits saturate
        // in strtoll.
        if (end == s.c_str()) {
            // Some tools write reals inside <integer>; keep what can be read.
            out = PlistValue::makeReal(std::strtod(s.c_str(), nullptr));
        } else {
            out = PlistValue::makeInteger(v);
        }
        return true;
    }
    if (std::strcmp(name, "real") == 0) {
        // Text without a number reads as 0, and an overflow such as "1e999" becomes infinity,
        // which makeReal turns into 0.
        out = PlistValue::makeReal(std::strtod(s.c_str(), nullptr));
        return true;
    }
    if (std::strcmp(name, "true") == 0) {
        out = PlistValue::makeBool(true);
        return true;
    }
    // Stored as a real Bool node, so asBool returns false here even when the caller's fallback is
    // true.
    if (std::strcmp(name, "false") == 0) {
        out = PlistValue::makeBool(false);
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

// Reads up to `count` numbers out of a brace string, ignoring braces, spaces and commas between them.
int readNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p && found < count) {
        // Only characters that can begin a number reach strtod. For "{{10,20},{30,40}}" the braces
        // and commas are stepped over one by one and the result is 10, 20, 30, 40.
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            double d = std::strtod(p, &end);
            // A lone sign or dot passes the test above but converts to nothing; without this step
            // the loop would never advance.
            if (end == p) {
                ++p;
                continue;
            }
            out[found++] = std::isfinite(d) ? static_cast<float>(d) : 0.0f;
            p = end;
        } else {
            ++p;
        }
    }
    // Fills the rest so that callers may copy their uninitialised arrays even when too few numbers
    // were found.
    for (int i = found; i < count; ++i) out[i] = 0.0f;
    return found;
}

}  // namespace

// The XML document lives only for this call; the tree holds its own copies of names and text, so
// `out` stays valid afterwards. On any failure `out` is a null value.
bool PlistParser::parseData(const char* data, size_t length, PlistValue& out, const std::string& nameForLog) {
    out = PlistValue();
    if (!data || length == 0) {
        log("PlistParser: empty plist %s", nameForLog.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLError err = doc.Parse(data, length);
    if (err != tinyxml2::XML_SUCCESS) {
        log("PlistParser: XML error %d in plist %s", static_cast<int>(err), nameForLog.c_str());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The <plist> wrapper is optional: a document whose root is directly a <dict> works too.
    // Inside the wrapper only the first child element is read.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root) {
        log("PlistParser: no value in plist %s", nameForLog.c_str());
        return false;
    }
    std::string error;
    if (!parseValue(root, out, 0, error)) {
        log("PlistParser: %s in plist %s", error.c_str(), nameForLog.c_str());
        out = PlistValue();
        return false;
    }
    return true;
}

// An unreadable file and an empty one both arrive as no bytes and share one log line. `out` is
// reset first because that exit never reaches parseData.
bool PlistParser::parseFile(const std::string& path, PlistValue& out) {
    out = PlistValue();
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(path);
    std::string bytes = fu->getStringFromFile(full);
    if (bytes.empty()) {
        log("PlistParser: cannot read plist %s", path.c_str());
        return false;
    }
    return parseData(bytes.data(), bytes.size(), out, path);
}

// x and y are written even when the result is false, so "{5}" gives 5 and 0. Callers with their
// own defaults must restore them after a failure.
bool PlistParser::parsePoint(const std::string& text, float& x, float& y) {
    float v[2];
    bool ok = readNumbers(text, v, 2) == 2;
    x = v[0];
    y = v[1];
    return ok;
}

bool PlistParser::parseRect(const std::string& text, float& x, float& y, float& w, float& h) {
    float v[4];
    bool ok = readNumbers(text, v, 4) == 4;
    x = v[0];
    y = v[1];
    w = v[2];
    h = v[3];
    return ok;
}

}  // namespace engine
