/*
 * Walks component fields against JSON in both directions, with a stack that mirrors the nesting of
 * lists and records. The reader looks each name up in the top frame, or takes the current list
 * element when the name is empty, and changes the field only if the value has the right form. The
 * writer puts values into the container on top of its stack. A Begin call that returns true has to
 * be paired with its End call; one that returns false has pushed nothing. Reading a list goes
 * BeginList, BeginElement, the element's fields, EndElement, EndList.
 */
#include "engine/core/JsonFields.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& object, std::string source, RefResolver resolver)
    : source_(std::move(source)), resolver_(std::move(resolver)) {
    stack_.push_back({&object, "", ""});
}

// Joins the frame's path and the field name with a dot: "items[2]" and "x" give "items[2].x". An
// empty name stands for the element itself, so the path stays as it is.
std::string JsonFieldReader::Path(std::string_view name) const {
    std::string p = stack_.back().path;
    if (!name.empty()) {
        if (!p.empty()) p += ".";
        p += name;
    }
    return p;
}

// The count goes up even if the log's minimum level drops the line.
void JsonFieldReader::Error(std::string_view name, const std::string& problem) {
    ++errors_;
    Log::Error(source_ + ": field \"" + Path(name) + "\": " + problem);
}

// Null means that there is nothing to read, and callers then keep the field's value without
// reporting an error.
const json* JsonFieldReader::Lookup(std::string_view name) {
    if (name.empty()) return element_;
    const json* node = stack_.back().node;
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(std::string(name));
    return it == node->end() ? nullptr : &*it;
}

void JsonFieldReader::Field(std::string_view name, bool& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_boolean())
        v = j->get<bool>();
    else
        Error(name, "expected true or false");
}

namespace {
// Whole numbers as any standard JSON writes them (3 or 3.0), within the range of an int.
bool ReadInt(const json& j, int& out) {
    // Unsigned values go first because is_number_integer is also true for them, and one above the
    // int64_t range would wrap on conversion: 18446744073709551615 would turn into -1 and pass the
    // range check.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(j.get<uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t i = j.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // 3.0 equals its floor and is accepted, 3.5 is not. The range has to be checked before the
        // cast, since casting a double that does not fit an int is undefined.
        if (!std::isfinite(d) || std::floor(d) != d || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}
}  // namespace

// The limit is checked on the double, before narrowing. It lies below 16777216 (2 to the 24th), so
// whole numbers that pass keep their exact value as a float.
bool JsonFieldReader::ReadNumber(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > MaxMagnitude) return false;
    out = static_cast<float>(d);
    return true;
}

void JsonFieldReader::Field(std::string_view name, int& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (!ReadInt(*j, v))
        Error(name,
              j->is_number() ? "a whole number beyond the range of 32 bits" : "expected a whole number");
}

void JsonFieldReader::Field(std::string_view name, float& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (!ReadNumber(*j, v)) Error(name, j->is_number() ? "a number beyond +/-10000000" : "expected a number");
}

void JsonFieldReader::Field(std::string_view name, std::string& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_string())
        v = j->get<std::string>();
    else
        Error(name, "expected a text");
}

namespace {
// Values are collected in read first, so a bad number in the middle leaves out untouched. maxCount
// must not exceed 4, the size of that array. Entries of out beyond the JSON array's length keep
// what the caller put there.
bool ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    float read[4];
    for (size_t i = 0; i < j.size(); ++i)
        if (!JsonFieldReader::ReadNumber(j[i], read[i])) return false;
    for (size_t i = 0; i < j.size(); ++i) out[i] = read[i];
    return true;
}
}  // namespace

void JsonFieldReader::Field(std::string_view name, Vector2& v) {
    const json* j = Lookup(name);
    if (!j) return;
    float f[2] = {v.x, v.y};
    if (ReadFloats(*j, f, 2, 2))
        v = {f[0], f[1]};
    else
        Error(name, "expected [x, y]");
}

void JsonFieldReader::Field(std::string_view name, Vector3& v) {
    const json* j = Lookup(name);
    if (!j) return;
    // With only two numbers given, z becomes 0 and does not keep the field's earlier value.
    float f[3] = {v.x, v.y, 0};
    if (ReadFloats(*j, f, 2, 3))
        v = {f[0], f[1], f[2]};
    else
        Error(name, "expected [x, y] or [x, y, z]");
}

void JsonFieldReader::Field(std::string_view name, Color& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j->get<std::string>();
        // Alpha stays 255 for the short form: "#ff8000" gives 255, 128, 0, 255.
        unsigned r = 0, g = 0, b = 0, a = 255;
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            int n = s.size() == 9 ? std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a)
                                  : std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
            if (n == (s.size() == 9 ? 4 : 3)) {
                v = Color::FromRgba8(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                     static_cast<uint8_t>(b), static_cast<uint8_t>(a));
                return;
            }
        }
        Error(name, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
        return;
    }
    // An array of three numbers leaves the preset alpha of 1, so the colour is opaque whatever
    // alpha the field had.
    float f[4] = {v.r, v.g, v.b, 1};
    if (ReadFloats(*j, f, 3, 4))
        v = {f[0], f[1], f[2], f[3]};
    else
        Error(name, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

// Both null and an empty text clear the reference, without asking the resolver. Without a
// resolver, a non-empty text is an error.
void JsonFieldReader::Field(std::string_view name, RefBase& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
        v.Assign(nullptr);
        return;
    }
    if (!j->is_string()) {
        Error(name, "expected a reference text (path, \"@Template\" or null)");
        return;
    }
    std::string text = j->get<std::string>();
    if (text.empty()) {
        v.Assign(nullptr);
        return;
    }
    if (!resolver_ || !resolver_(text, v)) Error(name, "cannot resolve reference \"" + text + "\"");
}

// size is written only on success. The new frame starts with path equal to base, the list's own
// path.
bool JsonFieldReader::BeginList(std::string_view name, size_t& size) {
    const json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_array()) {
        Error(name, "expected a list");
        return false;
    }
    size = j->size();
    std::string p = Path(name);
    stack_.push_back({j, p, p});
    return true;
}

void JsonFieldReader::BeginElement(size_t index) {
    const json* list = stack_.back().node;
    // An index past the end gives a null element, so an unnamed field read there keeps its value.
    element_ = index < list->size() ? &(*list)[index] : nullptr;
    // Built from base each time, so the index is replaced and not appended: "items[0]" is followed
    // by "items[1]".
    stack_.back().path = stack_.back().base + "[" + std::to_string(index) + "]";
}

void JsonFieldReader::EndElement() {
    element_ = nullptr;
}

void JsonFieldReader::EndList() {
    stack_.pop_back();
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
    const json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_object()) {
        Error(name, "expected an object");
        return false;
    }
    stack_.push_back({j, Path(name), ""});
    return true;
}

void JsonFieldReader::EndRecord() {
    stack_.pop_back();
    // A record may have been opened from a list element, which is used up once the record ends.
    element_ = nullptr;
}

// ---- writer ---------------------------------------------------------------------------

JsonFieldWriter::JsonFieldWriter() : root_(json::object()) {
    stack_.push_back(&root_);
}

// Inside a list the name is dropped and the value appended; in an object a repeated name
// overwrites the earlier value.
void JsonFieldWriter::Put(std::string_view name, json value) {
    json& top = *stack_.back();
    if (top.is_array())
        top.push_back(std::move(value));
    else
        top[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Field(std::string_view name, RefBase& v) {
    Object* o = v.object();
    Put(name, o ? json(o->name()) : json(nullptr));
}

bool JsonFieldWriter::BeginList(std::string_view name, size_t& size) {
    Put(name, json::array());
    json& top = *stack_.back();
    // The pointer goes into the parent container. Appending to a parent array could move its
    // elements, so the child has to be closed with EndList before the parent gets its next value.
    stack_.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    return true;
}

void JsonFieldWriter::EndList() {
    stack_.pop_back();
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
    Put(name, json::object());
    json& top = *stack_.back();
    stack_.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    return true;
}

void JsonFieldWriter::EndRecord() {
    stack_.pop_back();
}

// The result is returned as a copy, since root_ dies with the local writer.
json DumpFields(Component& component) {
    JsonFieldWriter w;
    component.Fields(w);
    return w.result();
}

}  // namespace engine
