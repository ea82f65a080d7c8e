#pragma once
// Reading and writing vector shapes as JSON, and the strict, bounded field readers behind it, shared by
// every file format made of shapes (the generated art, the skeletons). A reader that finds a broken rule
// throws a Refusal naming the field ("sets.crate[2].radius") and the problem; the format's own reader
// catches it and reports one message. Nothing here throws anything else for bad input.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine::shapejson {

using Json = nlohmann::ordered_json;

constexpr double kMaxCoordinate = 1e4;
constexpr double kMaxAngle = 1e5;

struct Refusal {
    std::string field;
    std::string problem;
};
[[noreturn]] void Refuse(std::string field, std::string problem);

// "a.b" and "a[3]": the path of a field, for messages.
std::string At(const std::string& base, std::string_view key);
std::string At(const std::string& base, size_t index);
std::string Range(double lo, double hi);  // "must be a number from lo to hi"

const Json* Member(const Json& obj, std::string_view key);
void ExpectObject(const Json& j, const std::string& at);
void ExpectArray(const Json& j, const std::string& at, size_t maxCount);
// Refuses keys that are not expected: a misspelt field would otherwise be silently ignored.
void CheckKeys(const Json& obj, const std::string& at, std::initializer_list<std::string_view> allowed,
               std::string_view what = {});
float NumberValue(const Json& j, const std::string& field, double lo, double hi);
float Number(const Json& obj, const std::string& at, std::string_view key, float fallback, double lo, double hi);
float RequiredNumber(const Json& obj, const std::string& at, std::string_view key, double lo, double hi);
void CheckName(std::string_view name, const std::string& field, size_t maxLength);
Color ColorValue(const Json& j, const std::string& field);  // "#rrggbb" or "#rrggbbaa"
Color OptionalColor(const Json& obj, const std::string& at, std::string_view key, Color fallback);
Vector2 PairValue(const Json& j, const std::string& field, double lo, double hi);  // [x, y]
// obj.points as flat x, y pairs, between minCount and maxCount points.
std::vector<Vector2> Points(const Json& obj, const std::string& at, size_t minCount, size_t maxCount);

VectorShape ReadShape(const Json& j, const std::string& at, size_t maxPoints);

// Parses `text` with bounds on its size and nesting (hostile input cannot exhaust the stack or the heap),
// then runs `build` on the root. False, with "source: field: problem" in `error`, on the first broken rule.
bool ParseBounded(std::string_view text, std::string_view source, size_t maxBytes, int maxDepth, std::string& error,
                  const std::function<void(const Json& root)>& build);
// The file's text, refused (with the message in `error`) when larger than `maxBytes` or unreadable.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, size_t maxBytes, std::string& error);

// Numbers rounded to `decimals` (no "-0"), colours as "#rrggbb[aa]".
Json Num(float v, int decimals);
Json Pair(Vector2 v, int decimals);
std::string Hex(Color c);
Json WriteShape(const VectorShape& s, int decimals);

}  // namespace engine::shapejson
