/*
 * Converts a save record to JSON and back by passing a visitor to GameData::VisitFields, so both
 * directions take their member names from the same field list. The writing visitor stores each
 * field in an ordered object, and the reading one looks each name up, checks the value and assigns
 * it. Missions nest the same way through DailyMission::VisitFields. A reading error is thrown as a
 * message holding the full path of the member and becomes the error text in FromJson.
 */
#include "tools/save/GameDataJson.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <set>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

struct Writer {
    ordered_json& out;
    // Takes the types the JSON library stores by itself. The overloads below win over this
    // template for the types they name.
    template <class T>
    void operator()(const char* name, const T& v) {
        out[name] = v;
    }
    void operator()(const char* name, DailyMissionType v) { out[name] = static_cast<int32_t>(v); }
    // The shortest decimal that reads back as the same float: 0.7, not 0.699999988079071.
    void operator()(const char* name, float v) {
        char text[32];
        // One byte is held back from to_chars for the terminator that strtod needs. The text is
        // parsed as a double because JSON numbers are kept as doubles: widening the float directly
        // would bring back the long tail.
        auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
        *end = '\0';
        out[name] = std::strtod(text, nullptr);
    }
    void operator()(const char* name, const SInt& v) { out[name] = static_cast<int32_t>(v); }
    void operator()(const char* name, const std::optional<std::vector<int32_t>>& v) {
        // An absent list becomes null and an empty one becomes [], so the two stay distinct when
        // read back.
        out[name] = v ? ordered_json(*v) : ordered_json(nullptr);
    }
    void operator()(const char* name, const std::optional<std::vector<DailyMission>>& v) {
        if (!v) {
            out[name] = nullptr;
            return;
        }
        ordered_json list = ordered_json::array();
        for (const auto& m : *v) {
            ordered_json o = ordered_json::object();
            DailyMission::VisitFields(m, Writer{o});
            list.push_back(std::move(o));
        }
        out[name] = std::move(list);
    }
};

struct Bad {
    std::string message;
};

struct Reader {
    const json& in;
    std::string path;  // where `in` is, for messages
    std::set<std::string> seen{};

    // Notes the name before looking it up; ReadObject later compares these names with the object's
    // keys.
    const json& At(const char* name) {
        seen.insert(name);
        auto it = in.find(name);
        if (it == in.end()) throw Bad{"missing " + path + name};
        return *it;
    }
    template <class T>
    static T Integer(const json& v, const std::string& where) {
        // A number written with a fraction or exponent, such as 5.0, is refused here even if its
        // value is whole.
        if (!v.is_number_integer()) throw Bad{where + " is not an integer"};
        // Either representation may hold the number; compare in the one that does.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<T>::max())
                                   : v.get<int64_t>() < int64_t(std::numeric_limits<T>::min()) ||
                                         v.get<int64_t>() > int64_t(std::numeric_limits<T>::max()))
            throw Bad{where + " is out of range"};
        // The range check makes this cast lossless. For int32_t, 2147483648 is held unsigned and
        // fails against 2147483647, while -2147483649 is held signed and fails against the
        // minimum.
        return v.is_number_unsigned() ? static_cast<T>(v.get<uint64_t>()) : static_cast<T>(v.get<int64_t>());
    }

    void operator()(const char* name, std::string& v) {
        const json& j = At(name);
        if (!j.is_string()) throw Bad{path + name + " is not a string"};
        v = j.get<std::string>();
    }
    void operator()(const char* name, bool& v) {
        const json& j = At(name);
        if (!j.is_boolean()) throw Bad{path + name + " is not true or false"};
        v = j.get<bool>();
    }
    void operator()(const char* name, int32_t& v) { v = Integer<int32_t>(At(name), path + name); }
    void operator()(const char* name, int64_t& v) { v = Integer<int64_t>(At(name), path + name); }
    void operator()(const char* name, float& v) {
        const json& j = At(name);
        // Whole numbers are accepted too, so 1 reads as 1.0.
        if (!j.is_number()) throw Bad{path + name + " is not a number"};
        v = j.get<float>();
    }
    void operator()(const char* name, DailyMissionType& v) {
        v = static_cast<DailyMissionType>(Integer<int32_t>(At(name), path + name));
    }
    void operator()(const char* name, SInt& v) { v = Integer<int32_t>(At(name), path + name); }
    void operator()(const char* name, std::optional<std::vector<int32_t>>& v) {
        const json& j = At(name);
        v.reset();
        if (j.is_null()) return;
        if (!j.is_array()) throw Bad{path + name + " is neither an array nor null"};
        v.emplace();
        for (size_t i = 0; i < j.size(); ++i)
            v->push_back(Integer<int32_t>(j[i], path + name + "[" + std::to_string(i) + "]"));
    }
    void operator()(const char* name, std::optional<std::vector<DailyMission>>& v) {
        const json& j = At(name);
        v.reset();
        if (j.is_null()) return;
        if (!j.is_array()) throw Bad{path + name + " is neither an array nor null"};
        v.emplace();
        for (size_t i = 0; i < j.size(); ++i) {
            DailyMission m;
            // The path ends in a dot so that member names can be appended directly: a bad member
            // of the third mission is reported as name[2].member.
            ReadObject(j[i], path + name + "[" + std::to_string(i) + "].",
                       [&](Reader& r) { DailyMission::VisitFields(m, r); });
            v->push_back(m);
        }
    }

    template <class Visit>
    static void ReadObject(const json& j, const std::string& path, Visit&& visit) {
        // Drops the trailing dot for the message, so "name[2]." gives "name[2] is not an object".
        // The top level has an empty path and needs a name of its own.
        if (!j.is_object())
            throw Bad{(path.empty() ? std::string("the record") : path.substr(0, path.size() - 1)) +
                      " is not an object"};
        Reader r{j, path};
        visit(r);
        // Must follow the visit, when `seen` holds every name the fields asked for; a key outside
        // it belongs to no field.
        for (const auto& [key, value] : j.items())
            if (!r.seen.count(key)) throw Bad{"unknown member " + path + key};
    }
};

}  // namespace

ordered_json ToJson(const GameData& data) {
    ordered_json out = ordered_json::object();
    GameData::VisitFields(data, Writer{out});
    return out;
}

std::optional<GameData> FromJson(const json& json, std::string& error) {
    GameData d;
    try {
        // The record is filled field by field, so a failure leaves it half read; it is then
        // dropped and only the message leaves the function.
        Reader::ReadObject(json, "", [&](Reader& r) { GameData::VisitFields(d, r); });
    } catch (const Bad& bad) {
        error = bad.message;
        return std::nullopt;
    }
    return d;
}
