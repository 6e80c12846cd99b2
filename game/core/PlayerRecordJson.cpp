/*
 * Turns the player record into JSON and back by walking PlayerRecord::VisitFields, so that one
 * list settles both the key order and which keys are known. Fits judges a value by the C++ type of
 * its field, and Read then converts it without checking again. Apply uses the pair to take over
 * the good values one by one, while Check runs Fits alone against a scratch record and reports the
 * first problem.
 */
#include "game/core/PlayerRecordJson.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace MyGame {

using nlohmann::json;

namespace {

template <class Int>
bool FitsInt(const json& j) {
    // Must come before the signed test, which accepts unsigned values too: 18446744073709551615
    // read as int64_t would be -1 and seem to fit.
    if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Int>::max());
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        return v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max();
    }
    if (j.is_number_float()) {
        // Any standard JSON: 3.0 is a whole number too.
        double d = j.get<double>();
        // The upper bound is strict because the 64-bit maximum, 2^63 - 1, rounds up to 2^63 as a
        // double, and casting that back would overflow. A fraction such as 3.5 fails the floor
        // test.
        return std::isfinite(d) && std::floor(d) == d &&
               d >= static_cast<double>(std::numeric_limits<Int>::min()) &&
               d < static_cast<double>(std::numeric_limits<Int>::max());
    }
    return false;
}

// Whether `j` can be stored in a field of type T; `expected` says what was wanted.
template <class T>
bool Fits(const json& j, const char*& expected) {
    if constexpr (std::is_same_v<T, bool>) {
        expected = "true or false";
        return j.is_boolean();
    } else if constexpr (std::is_same_v<T, float>) {
        expected = "a number within the range of a float";
        // Judged as a double, so 1e39 is refused here instead of overflowing the float later.
        return j.is_number() && std::isfinite(j.get<double>()) &&
               std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        expected = "a list of true/false";
        // An empty list passes; one wrong element refuses the whole list, so a list is never taken
        // over in part.
        if (!j.is_array()) return false;
        for (const json& e : j)
            if (!e.is_boolean()) return false;
        return true;
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
        expected = "a list of whole numbers (32-bit)";
        // The length is tested first: 256 entries may pass, 257 are refused before any is looked
        // at.
        if (!j.is_array() || j.size() > 256) return false;
        for (const json& e : j)
            if (!FitsInt<int32_t>(e)) return false;
        return true;
    } else {
        // A new field of a type that is neither handled above nor integral stops the build here
        // until it gets its own branch.
        static_assert(std::is_integral_v<T>);
        expected = sizeof(T) == 8 ? "a whole number (64-bit)" : "a whole number (32-bit)";
        return FitsInt<T>(j);
    }
}

// Call only after Fits<T> accepted the value: get throws on a wrong type, and casting an
// out-of-range double to an integer is undefined.
template <class T>
void Read(const json& j, T& out) {
    if constexpr (std::is_same_v<T, std::vector<bool>>) {
        out.clear();
        for (const json& e : j) out.push_back(e.get<bool>());
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
        out.clear();
        for (const json& e : j)
            out.push_back(e.is_number_float() ? static_cast<int32_t>(e.get<double>()) : e.get<int32_t>());
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        out = j.is_number_float() ? static_cast<T>(j.get<double>()) : j.get<T>();
    } else {
        // bool and float end up here; bool is integral as well, so the branch above has to exclude
        // it by name.
        out = j.get<T>();
    }
}

}  // namespace

nlohmann::ordered_json PlayerRecordJson::ToJson(const PlayerRecord& record) {
    // ordered_json keeps the order of insertion, where plain json would sort the keys by name.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    PlayerRecord::VisitFields(record, [&](const char* key, const auto& field) { out[key] = field; });
    return out;
}

std::string PlayerRecordJson::ToText(const PlayerRecord& record) {
    return ToJson(record).dump();
}

// With {"Money": "5", "Sound": false}, Money keeps its value, Sound is set and 1 is returned.
int PlayerRecordJson::Apply(const json& object, PlayerRecord& record, const std::string& source) {
    int skipped = 0;
    PlayerRecord::VisitFields(record, [&](const char* key, auto& field) {
        auto it = object.find(key);
        if (it == object.end()) return;
        const char* expected = "";
        if (!Fits<std::decay_t<decltype(field)>>(*it, expected)) {
            engine::Log::Error(source + ": field \"" + key + "\": expected " + expected + ", got " +
                               engine::DataFile::Brief(*it) + "; keeping the current value");
            ++skipped;
            return;
        }
        Read(*it, field);
    });
    return skipped;
}

std::string PlayerRecordJson::Check(const json& object) {
    if (!object.is_object()) return "the record must be a JSON object";
    std::string problem;
    PlayerRecord probe;
    PlayerRecord::VisitFields(probe, [&](const char* key, auto& field) {
        // The walk cannot be stopped early, so the remaining fields are passed over once a problem
        // is found.
        if (!problem.empty()) return;
        auto it = object.find(key);
        if (it == object.end()) return;
        const char* expected = "";
        if (!Fits<std::decay_t<decltype(field)>>(*it, expected))
            problem = std::string("field \"") + key + "\": expected " + expected + ", got " +
                      engine::DataFile::Brief(*it);
    });
    return problem;
}

// Values are copied without a type test, so run Check first where their types matter.
nlohmann::ordered_json PlayerRecordJson::KnownKeys(const json& object) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    PlayerRecord probe;
    PlayerRecord::VisitFields(probe, [&](const char* key, auto&) {
        auto it = object.find(key);
        if (it != object.end()) out[key] = *it;
    });
    return out;
}

}  // namespace MyGame
