#pragma once
// Reads one JSON object of a recipe, field by field, with defaults and ranges. Every fault throws a
// RecipeError naming the field's path ("layers[2].env.attack: ..."); a field that no one asked for is a
// fault too, so a misspelt name does not pass silently as a default.
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace genaudio {

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RecipeReader {
public:
    RecipeReader(const nlohmann::json& object, std::string path);

    bool Has(const char* key) const { return object_.contains(key); }
    float Number(const char* key, float fallback, float min, float max);
    float RequiredNumber(const char* key, float min, float max);
    int Integer(const char* key, int fallback, int min, int max);
    bool Bool(const char* key, bool fallback);
    std::string String(const char* key, const std::string& fallback);
    std::string RequiredString(const char* key);
    // A nested object, or an empty one when absent.
    RecipeReader Object(const char* key);
    // The elements of an array field (empty when absent), each with its path.
    std::vector<RecipeReader> Objects(const char* key);
    const nlohmann::json& Raw(const char* key, nlohmann::json::value_t type);
    // Every member of the object in turn, with its path (for maps such as "instruments").
    std::vector<std::pair<std::string, RecipeReader>> Members();

    [[noreturn]] void Fail(const std::string& key, const std::string& why) const;
    // Throws when the object has a member that was never read. Call once all fields are read.
    void Done() const;
    const std::string& path() const { return path_; }

private:
    const nlohmann::json* Find(const char* key, nlohmann::json::value_t type);
    std::string PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    const nlohmann::json& object_;
    std::string path_;
    std::set<std::string> used_;
    static const nlohmann::json kEmpty;
};

}  // namespace genaudio
