#pragma once
// One JSON file of data/, read whole, with typed field reads whose errors name the file, the place
// in it and the field ("catalogue/weapons.json: SuperGuns[2].price: expected a whole number from 0
// to 1000000"). A broken file never stops the game: its errors are logged and the reader says so.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class DataReader {
public:
    // `name` is how the file is named in errors, "scene/game.json".
    DataReader(const std::filesystem::path& dataFolder, std::string name);

    // False once anything in the file was wrong.
    bool ok() const { return ok_; }
    // The parsed file; an empty object when it could not be read.
    const nlohmann::json& root() const { return root_; }

    // The member `field` of `object` (found at `where`) into `out`. A missing member is an error
    // when `required`, else `out` keeps its value. A member of the wrong kind or out of range is an
    // error and leaves `out` as it was.
    void Read(const nlohmann::json& object, std::string_view where, std::string_view field, int& out, bool required,
              int min, int max);
    void Read(const nlohmann::json& object, std::string_view where, std::string_view field, float& out, bool required,
              float min, float max);
    void Read(const nlohmann::json& object, std::string_view where, std::string_view field, bool& out, bool required);
    // null reads as the empty string.
    void Read(const nlohmann::json& object, std::string_view where, std::string_view field, std::string& out,
              bool required);

    // The member `field` of `object` when it is an object (or an array, with `array`); null otherwise,
    // with an error when `required`.
    const nlohmann::json* Member(const nlohmann::json& object, std::string_view where, std::string_view field,
                                 bool array, bool required);

    void Fail(std::string_view where, std::string_view what);

private:
    const nlohmann::json* Find(const nlohmann::json& object, std::string_view where, std::string_view field,
                               bool required);

    std::string name_;
    nlohmann::json root_ = nlohmann::json::object();
    bool ok_ = true;
};
