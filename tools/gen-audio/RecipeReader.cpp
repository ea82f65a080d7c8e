/*
 * Wraps one JSON object and turns its members into checked C++ values. The typed getters go
 * through Find, which records the key as used, tests the JSON type and hands back a pointer, or
 * null when the key is absent; the getter then applies its fallback or range. Nested readers get a
 * longer path, so a fault names its full place. Done compares the members with the recorded keys,
 * so it has to follow the last read.
 */
#include "RecipeReader.h"

#include <cmath>
#include <sstream>

namespace genaudio {

const nlohmann::json RecipeReader::kEmpty = nlohmann::json::object();

namespace {
std::string Show(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// Keeps a reference to the JSON, not a copy, so the parsed document must outlive this reader and
// the readers made from it.
RecipeReader::RecipeReader(const nlohmann::json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw RecipeError((path_.empty() ? "recipe" : path_) + ": must be an object");
}

void RecipeReader::Fail(const std::string& key, const std::string& why) const {
    throw RecipeError(PathOf(key) + ": " + why);
}

const nlohmann::json* RecipeReader::Find(const char* key, nlohmann::json::value_t type) {
    used_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    const bool numberWanted = type == nlohmann::json::value_t::number_float;
    // An integer such as 3 is accepted where a float is wanted; the other types must match
    // exactly.
    if (numberWanted ? !it->is_number() : it->type() != type) {
        // Indexed by the numeric value of value_t, so the entries must stay in that enum's order:
        // null is 0, boolean 4, the three number kinds 5 to 7.
        const char* names[] = {"null", "an object", "an array", "a string", "true or false",
                               "a number", "a number", "a number", "binary", "discarded"};
        Fail(key, std::string("must be ") + names[static_cast<int>(type)]);
    }
    return &*it;
}

float RecipeReader::Number(const char* key, float fallback, float min, float max) {
    const nlohmann::json* v = Find(key, nlohmann::json::value_t::number_float);
    if (!v) return fallback;
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        Fail(key, "must be between " + Show(min) + " and " + Show(max));
    return static_cast<float>(d);
}

float RecipeReader::RequiredNumber(const char* key, float min, float max) {
    if (!Has(key)) Fail(key, "is missing");
    return Number(key, 0, min, max);
}

int RecipeReader::Integer(const char* key, int fallback, int min, int max) {
    const float v = Number(key, static_cast<float>(fallback), static_cast<float>(min), static_cast<float>(max));
    // 2.5 differs from its floor of 2 and fails; 2.0 passes.
    if (v != std::floor(v)) Fail(key, "must be a whole number");
    return static_cast<int>(v);
}

bool RecipeReader::Bool(const char* key, bool fallback) {
    const nlohmann::json* v = Find(key, nlohmann::json::value_t::boolean);
    return v ? v->get<bool>() : fallback;
}

std::string RecipeReader::String(const char* key, const std::string& fallback) {
    const nlohmann::json* v = Find(key, nlohmann::json::value_t::string);
    return v ? v->get<std::string>() : fallback;
}

std::string RecipeReader::RequiredString(const char* key) {
    if (!Has(key)) Fail(key, "is missing");
    return String(key, "");
}

RecipeReader RecipeReader::Object(const char* key) {
    const nlohmann::json* v = Find(key, nlohmann::json::value_t::object);
    // kEmpty is static because the new reader keeps a reference; a temporary empty object would be
    // gone once this returns.
    return RecipeReader(v ? *v : kEmpty, PathOf(key));
}

std::vector<RecipeReader> RecipeReader::Objects(const char* key) {
    std::vector<RecipeReader> out;
    const nlohmann::json* v = Find(key, nlohmann::json::value_t::array);
    if (!v) return out;
    for (size_t i = 0; i < v->size(); ++i) out.emplace_back((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]");
    return out;
}

const nlohmann::json& RecipeReader::Raw(const char* key, nlohmann::json::value_t type) {
    const nlohmann::json* v = Find(key, type);
    if (!v) Fail(key, "is missing");
    return *v;
}

std::vector<std::pair<std::string, RecipeReader>> RecipeReader::Members() {
    std::vector<std::pair<std::string, RecipeReader>> out;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        // Listing a member counts as reading it, so Done on this reader accepts them all. Unknown
        // fields inside a member are found by that member's own reader.
        used_.insert(it.key());
        out.emplace_back(it.key(), RecipeReader(it.value(), PathOf(it.key())));
    }
    return out;
}

void RecipeReader::Done() const {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!used_.count(it.key())) Fail(it.key(), "is not a known field");
}

}  // namespace genaudio
