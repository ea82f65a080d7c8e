/*
 * Loads and parses one JSON file in the constructor and then serves checked values from it. The
 * Read overloads and Member all look a field up through Find, check its kind and range, and write
 * or return it only when it passes. Every error goes through Fail, which logs it and clears ok_;
 * nothing sets that flag again, so a caller can read everything first and ask once at the end.
 */
#include "game/scene/DataReader.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {
// Our data files are small; anything larger is not one of them.
constexpr size_t kMaxFileBytes = 4u << 20;

// "grid" and "columns" give "grid.columns"; a member of the root has an empty place and is named
// by its field alone.
std::string Place(std::string_view where, std::string_view field) {
    if (where.empty()) return std::string(field);
    return std::string(where) + "." + std::string(field);
}
}  // namespace

// Each early return leaves root_ as the empty object it starts as, so callers may go on reading:
// optional fields keep their defaults and required ones are reported missing.
DataReader::DataReader(const std::filesystem::path& dataFolder, std::string name) : name_(std::move(name)) {
    const std::optional<std::string> text = engine::Files::ReadAll(dataFolder / name_);
    if (!text) {
        Fail("", "cannot be read");
        return;
    }
    if (text->size() > kMaxFileBytes) {
        Fail("", "is too large");
        return;
    }
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value that
    // is tested below.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        Fail("", "is not valid JSON");
        return;
    }
    if (!parsed.is_object()) {
        Fail("", "expected an object at the top");
        return;
    }
    root_ = std::move(parsed);
}

void DataReader::Fail(std::string_view where, std::string_view what) {
    ok_ = false;
    if (where.empty())
        engine::Log::Error(engine::Format("{0}: {1}", name_, what));
    else
        engine::Log::Error(engine::Format("{0}: {1}: {2}", name_, where, what));
}

// The pointer returned leads into the document itself, so it is valid only while the reader lives
// and its root is unchanged.
const nlohmann::json* DataReader::Find(const nlohmann::json& object, std::string_view where, std::string_view field,
                                       bool required) {
    auto it = object.find(field);
    if (it == object.end()) {
        if (required) Fail(Place(where, field), "missing");
        return nullptr;
    }
    return &*it;
}

void DataReader::Read(const nlohmann::json& object, std::string_view where, std::string_view field, int& out,
                      bool required, int min, int max) {
    const nlohmann::json* v = Find(object, where, field, required);
    if (!v) return;
    // The range is checked in 64 bits before narrowing, so 3000000000 is refused rather than cut
    // down to an int. A number written as 2.0 is refused too, because it is parsed as a
    // floating-point value.
    if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > max) {
        Fail(Place(where, field), engine::Format("expected a whole number from {0} to {1}", min, max));
        return;
    }
    out = static_cast<int>(v->get<int64_t>());
}

void DataReader::Read(const nlohmann::json& object, std::string_view where, std::string_view field, float& out,
                      bool required, float min, float max) {
    const nlohmann::json* v = Find(object, where, field, required);
    if (!v) return;
    // NAN stands for a value that is no number. It fails both comparisons, so the one negated test
    // below catches a wrong kind and a wrong range alike.
    const double d = v->is_number() ? v->get<double>() : NAN;
    if (!(d >= min && d <= max)) {
        Fail(Place(where, field), engine::Format("expected a number from {0} to {1}", min, max));
        return;
    }
    out = static_cast<float>(d);
}

void DataReader::Read(const nlohmann::json& object, std::string_view where, std::string_view field, bool& out,
                      bool required) {
    const nlohmann::json* v = Find(object, where, field, required);
    if (!v) return;
    if (!v->is_boolean()) {
        Fail(Place(where, field), "expected true or false");
        return;
    }
    out = v->get<bool>();
}

void DataReader::Read(const nlohmann::json& object, std::string_view where, std::string_view field, std::string& out,
                      bool required) {
    const nlohmann::json* v = Find(object, where, field, required);
    if (!v) return;
    // Null overwrites a default with the empty string, while a missing field would keep it.
    if (v->is_null()) {
        out.clear();
        return;
    }
    if (!v->is_string()) {
        Fail(Place(where, field), "expected a text");
        return;
    }
    out = v->get<std::string>();
}

const nlohmann::json* DataReader::Member(const nlohmann::json& object, std::string_view where, std::string_view field,
                                         bool array, bool required) {
    const nlohmann::json* v = Find(object, where, field, required);
    if (!v) return nullptr;
    // A wrong kind is an error even for an optional member; only its absence is excused.
    if (array ? !v->is_array() : !v->is_object()) {
        Fail(Place(where, field), array ? "expected a list" : "expected an object");
        return nullptr;
    }
    return v;
}
