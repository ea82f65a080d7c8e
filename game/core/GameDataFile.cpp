/*
 * Turns a GameData into the bytes of a save and back, passing both ways through a graph of nodes,
 * and loads and stores those bytes. GraphBuilder makes the graph that the library serialises;
 * RecordReader copies a parsed graph into a record. Both walk VisitFields, so a member listed
 * there is written and read without further code here, as long as its type has an overload in
 * DeclaredType and in both Fields structs. Load falls back from the save to its backup, and both
 * ways of saving first read their own bytes back.
 */
#include "game/core/GameDataFile.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"

namespace GameDataFile {
namespace fs = std::filesystem;
using engine::nrbf::ClassInfo;
using engine::nrbf::Graph;
using engine::nrbf::Node;
using engine::nrbf::PrimitiveType;
using engine::nrbf::TypeInfo;
using engine::nrbf::Value;

namespace {

constexpr std::string_view kListOfInt =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kListOfMission =
    "System.Collections.Generic.List`1[[DailyMission, Korvane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
// The list name has to spell the library out, since string_view constants cannot be joined here.
// This stops the build if kLibrary changes and the name above does not.
static_assert(kListOfMission.find(kLibrary) != std::string_view::npos);
// Other writers name the libraries of the element types differently; the element type decides.
constexpr std::string_view kListOfIntPrefix = "System.Collections.Generic.List`1[[System.Int32,";
// The comma closes the element name; without it a list of DailyMissionType would match too.
constexpr std::string_view kListOfMissionPrefix = "System.Collections.Generic.List`1[[DailyMission,";

using IntList = std::optional<std::vector<int32_t>>;
using MissionList = std::optional<std::vector<DailyMission>>;

// The declared type of each kind of member, as BinaryFormatter declares the C# field.
struct DeclaredType {
    TypeInfo operator()(const std::string&) const { return TypeInfo::String(); }
    TypeInfo operator()(const int64_t&) const { return TypeInfo::Primitive(PrimitiveType::Int64); }
    TypeInfo operator()(const int32_t&) const { return TypeInfo::Primitive(PrimitiveType::Int32); }
    TypeInfo operator()(const bool&) const { return TypeInfo::Primitive(PrimitiveType::Boolean); }
    TypeInfo operator()(const float&) const { return TypeInfo::Primitive(PrimitiveType::Single); }
    TypeInfo operator()(const IntList&) const { return TypeInfo::SystemClass(std::string(kListOfInt)); }
    TypeInfo operator()(const MissionList&) const { return TypeInfo::SystemClass(std::string(kListOfMission)); }
    TypeInfo operator()(const DailyMissionType&) const {
        return TypeInfo::Class("DailyMissionType", std::string(kLibrary));
    }
    TypeInfo operator()(const SInt&) const { return TypeInfo::Class("SInt", std::string(kLibrary)); }
};

// Describes a class by visiting a default-made record: the types of the fields matter, their
// values are not used. The members come out in VisitFields order, and GraphBuilder appends its
// values in that same order without names, so the two must go on using the one list.
template <class Record>
ClassInfo ClassOf(std::string name) {
    ClassInfo c{std::move(name), std::string(kLibrary), {}};
    Record sample;
    Record::VisitFields(sample, [&](const char* member, const auto& field) {
        c.members.push_back({member, DeclaredType{}(field)});
    });
    return c;
}

// Positions in the vector MakeClasses returns, and the class numbers GraphBuilder gives to
// AddObject. A new class needs an entry here, a larger vector and its description in MakeClasses.
enum ClassIndex : uint32_t { kGameData, kListInt, kListMission, kMission, kMissionType, kSInt };

std::vector<ClassInfo> MakeClasses() {
    const std::string lib(kLibrary);
    const auto Int32 = TypeInfo::Primitive(PrimitiveType::Int32);
    std::vector<ClassInfo> c(6);
    c[kGameData] = ClassOf<GameData>("GameData");
    // The private fields of .NET's List<T>. It is a system class, so it is given no library name,
    // in line with SystemClass in DeclaredType.
    c[kListInt] = {std::string(kListOfInt),
                   "",
                   {{"_items", TypeInfo::PrimitiveArray(PrimitiveType::Int32)}, {"_size", Int32}, {"_version", Int32}}};
    c[kListMission] = {std::string(kListOfMission),
                       "",
                       {{"_items", TypeInfo::Class("DailyMission[]", lib)}, {"_size", Int32}, {"_version", Int32}}};
    c[kMission] = ClassOf<DailyMission>("DailyMission");
    // .NET keeps the number of an enum in a field called value__, which is why a mission's type is
    // an object with one member.
    c[kMissionType] = {"DailyMissionType", lib, {{"value__", Int32}}};
    c[kSInt] = {"SInt", lib, {{"key", Int32}, {"maskedValue", Int32}}};
    return c;
}

// Built once, at the first call, and shared by reading, as the known classes, and by writing, as
// the class table of the graph.
const std::vector<ClassInfo>& AllClasses() {
    static const std::vector<ClassInfo> classes = MakeClasses();
    return classes;
}

// A save is small; these limits leave room for thousands of levels and nothing like exhaustion.
engine::nrbf::ReadLimits SaveLimits() {
    engine::nrbf::ReadLimits l;
    l.maxDepth = 16;
    l.maxStringBytes = 1u << 16;
    l.maxMembers = 256;
    l.maxClassMembers = 4096;
    // The room of a list counts, not only its items: GraphBuilder gives 40000 items an array of
    // 65536, which is this limit, while 65537 items would need 131072.
    l.maxArrayLength = 1u << 16;
    l.maxNodes = 1u << 16;
    l.maxValues = 1u << 20;
    return l;
}

// ---- graph -> record -------------------------------------------------------------------------

struct Bad {
    // Thrown by RecordReader and caught in Read, which hands the text on as ReadResult::error.
    std::string message;
};

// Copies a parsed graph into a record and checks the kind and type of what it takes. Any mismatch
// throws Bad, so a half-filled record never gets out. Members are found by name, so their order in
// the file does not matter and extra ones are passed over. The graph is held by reference and must
// outlive the reader.
class RecordReader {
public:
    explicit RecordReader(const Graph& g) : g_(g) {}

    GameData Root() const {
        const Node& root = g_.nodes[g_.root];
        if (root.kind != Node::Kind::Object) throw Bad{"the root is not an object"};
        if (g_.ClassOf(root).name != "GameData")
            throw Bad{"the root is a " + g_.ClassOf(root).name + ", not a GameData"};
        GameData d;
        GameData::VisitFields(d, Fields{*this, root});
        return d;
    }

private:
    // Reads each member of `object` into the field of the same name.
    struct Fields {
        const RecordReader& r;
        const Node& object;
        // The type of the C++ field picks the overload and with it the exact stored type: an
        // int64_t field refuses a stored Int32, as nothing is widened.
        void operator()(const char* name, std::string& v) const { v = r.String(object, name); }
        void operator()(const char* name, int64_t& v) const {
            v = r.Primitive(object, name, PrimitiveType::Int64).AsInt64();
        }
        void operator()(const char* name, int32_t& v) const { v = r.Int32(object, name); }
        void operator()(const char* name, bool& v) const {
            v = r.Primitive(object, name, PrimitiveType::Boolean).AsBool();
        }
        void operator()(const char* name, float& v) const {
            v = r.Primitive(object, name, PrimitiveType::Single).AsSingle();
        }
        void operator()(const char* name, IntList& v) const { v = r.Ints(object, name); }
        void operator()(const char* name, MissionList& v) const { v = r.Missions(object, name); }
        void operator()(const char* name, DailyMissionType& v) const { v = r.MissionType(object, name); }
        void operator()(const char* name, SInt& v) const { v = r.Reward(object, name); }
    };

    std::string Where(const Node& o, std::string_view member) const {
        return g_.ClassOf(o).name + "." + std::string(member);
    }

    const Value& Member(const Node& o, std::string_view name) const {
        const Value* v = g_.FindMember(o, name);
        // A member the file lacks is an error, not a default. Adding one to VisitFields therefore
        // makes saves written without it fail to read.
        if (!v) throw Bad{g_.ClassOf(o).name + " has no member " + std::string(name)};
        return *v;
    }
    const Value& Primitive(const Node& o, std::string_view name, PrimitiveType t) const {
        const Value& v = Member(o, name);
        if (!v.Is(t)) throw Bad{Where(o, name) + " is not a " + std::string(engine::nrbf::ToString(t))};
        return v;
    }
    int32_t Int32(const Node& o, std::string_view name) const {
        // Primitive has already made sure that the value is an Int32, so narrowing it from 64 bits
        // loses nothing.
        return static_cast<int32_t>(Primitive(o, name, PrimitiveType::Int32).AsInt64());
    }

    // A null string reads as empty.
    std::string String(const Node& o, std::string_view name) const {
        const Value& v = Member(o, name);
        if (v.IsNull()) return {};
        const Node* s = g_.NodeAt(v, Node::Kind::String);
        if (!s) throw Bad{Where(o, name) + " is not a string"};
        return s->text;
    }

    // The object a member holds, of a class whose name is `name` (or starts with it), or null.
    const Node* Object(const Node& o, std::string_view member, std::string_view name, bool prefix) const {
        const Value& v = Member(o, member);
        if (v.IsNull()) return nullptr;
        const Node* n = g_.NodeAt(v, Node::Kind::Object);
        // Stays null when the value refers to no object, so the test below covers both a wrong
        // kind of value and a wrong class.
        const std::string* cls = n ? &g_.ClassOf(*n).name : nullptr;
        if (!cls || (prefix ? !cls->starts_with(name) : *cls != name))
            throw Bad{Where(o, member) + " is not a " + std::string(name) + (prefix ? "...]]" : "")};
        return n;
    }

    // The first _size elements of a List<T>'s _items.
    std::span<const Value> ListItems(const Node& list, std::string_view what) const {
        // The array may have spare room past the items in use: a list of 5 has _size 5 and, when
        // written here, an array of 8, of which the last 3 are not items.
        int32_t size = Int32(list, "_size");
        const Value& items = Member(list, "_items");
        if (items.IsNull() && size == 0) return {};
        const Node* array = g_.NodeAt(items, Node::Kind::Array);
        if (!array) throw Bad{std::string(what) + "._items is not an array"};
        // first() does not check its count, so it is bounded here: a _size of -1, or of 5 with an
        // array of 4, is refused.
        if (size < 0 || static_cast<size_t>(size) > array->values.size())
            throw Bad{std::string(what) + " holds " + std::to_string(size) + " items in room for " +
                      std::to_string(array->values.size())};
        // The span points into the graph; the callers copy the items out while the graph is alive.
        return std::span<const Value>(array->values).first(static_cast<size_t>(size));
    }

    // A null list gives nullopt and an empty one an empty vector. GraphBuilder keeps the two apart
    // in the same way, so a record comes back as it was saved.
    IntList Ints(const Node& o, std::string_view name) const {
        const Node* list = Object(o, name, kListOfIntPrefix, true);
        if (!list) return std::nullopt;
        std::vector<int32_t> out;
        for (const Value& v : ListItems(*list, name)) {
            if (!v.Is(PrimitiveType::Int32)) throw Bad{std::string(name) + " holds an item that is not an Int32"};
            out.push_back(static_cast<int32_t>(v.AsInt64()));
        }
        return out;
    }

    MissionList Missions(const Node& o, std::string_view name) const {
        const Node* list = Object(o, name, kListOfMissionPrefix, true);
        if (!list) return std::nullopt;
        std::vector<DailyMission> out;
        for (const Value& v : ListItems(*list, name)) {
            const Node* m = g_.NodeAt(v, Node::Kind::Object);
            if (!m || g_.ClassOf(*m).name != "DailyMission")
                throw Bad{std::string(name) + "[" + std::to_string(out.size()) + "] is not a DailyMission"};
            // The reference stays valid while the fields are read, since nothing is added to `out`
            // until the next turn.
            DailyMission& d = out.emplace_back();
            DailyMission::VisitFields(d, Fields{*this, *m});
        }
        return out;
    }

    // Written as the enum's nested object; a plain Int32 is the same number.
    DailyMissionType MissionType(const Node& o, std::string_view name) const {
        // The plain number must be tested first, because Object throws on a value that is neither
        // null nor an object.
        if (Member(o, name).Is(PrimitiveType::Int32)) return static_cast<DailyMissionType>(Int32(o, name));
        const Node* e = Object(o, name, "DailyMissionType", false);
        if (!e) throw Bad{Where(o, name) + " is null"};
        return static_cast<DailyMissionType>(Int32(*e, "value__"));
    }

    // Recomputed at every start, so a missing reward is harmless.
    SInt Reward(const Node& o, std::string_view name) const {
        const Node* s = Object(o, name, "SInt", false);
        // A null reference gives 0. A member that is absent altogether, or of another class, still
        // throws inside Object.
        return s ? SInt::FromStored(Int32(*s, "key"), Int32(*s, "maskedValue")) : SInt(0);
    }

    const Graph& g_;
};

// ---- record -> graph -------------------------------------------------------------------------

// The object graph the C# classes form after a run of the game: lists grown by Add from empty
// (capacity 0, then 4, doubling; _version counting the Adds), and the one empty array that every
// empty List<int> shares.
class GraphBuilder {
public:
    // The class table goes in first because AddObject is given ClassIndex numbers that refer to
    // it.
    GraphBuilder() { g_.classes = AllClasses(); }

    // Serves one record per builder, because the graph is moved out at the end. The nodes of the
    // members are added before the root object, so the root's index is taken from AddObject and is
    // not assumed to be 0.
    Graph Build(const GameData& d) {
        std::vector<Value> members;
        GameData::VisitFields(d, Fields{*this, members});
        g_.root = g_.AddObject(kGameData, std::move(members));
        return std::move(g_);
    }

private:
    // Appends the value of each field in turn.
    struct Fields {
        GraphBuilder& b;
        std::vector<Value>& out;
        // The name is ignored: a value belongs to a class member by its position alone. A string
        // becomes a node of its own, and the member holds a reference to it.
        void operator()(const char*, const std::string& v) const { out.push_back(Value::OfNode(b.g_.AddString(v))); }
        void operator()(const char*, int64_t v) const { out.push_back(Value::Int64(v)); }
        void operator()(const char*, int32_t v) const { out.push_back(Value::Int32(v)); }
        void operator()(const char*, bool v) const { out.push_back(Value::Bool(v)); }
        void operator()(const char*, float v) const { out.push_back(Value::Single(v)); }
        void operator()(const char*, const IntList& v) const { out.push_back(b.Ints(v)); }
        void operator()(const char*, const MissionList& v) const { out.push_back(b.Missions(v)); }
        void operator()(const char*, DailyMissionType v) const {
            out.push_back(Value::OfNode(b.g_.AddObject(kMissionType, {Value::Int32(static_cast<int32_t>(v))}, true)));
        }
        void operator()(const char*, const SInt& v) const {
            out.push_back(Value::OfNode(b.g_.AddObject(kSInt, {Value::Int32(v.key()), Value::Int32(v.maskedValue())})));
        }
    };

    // Doubles from 4 until the items fit: 0 items give 0, 3 give 4, and 5 go through 4 to 8.
    static size_t Capacity(size_t size) {
        size_t c = 0;
        while (c < size) c = c == 0 ? 4 : c * 2;
        return c;
    }
    // One Add per item makes _size and _version equal: a list of 3 gets 3 in both, beside an array
    // of 4.
    Value List(uint32_t cls, uint32_t items, size_t size) {
        auto n = static_cast<int32_t>(size);
        return Value::OfNode(g_.AddObject(cls, {Value::OfNode(items), Value::Int32(n), Value::Int32(n)}));
    }

    Value Ints(const IntList& list) {
        if (!list) return Value::Null();
        const auto type = TypeInfo::Primitive(PrimitiveType::Int32);
        if (list->empty()) {
            // The first empty list adds the array and later ones refer to it again. A record from
            // CreateNew has two empty result lists, and so two list objects with one array between
            // them.
            if (!emptyInts_) emptyInts_ = g_.AddArray(type, {});
            return List(kListInt, *emptyInts_, 0);
        }
        // The spare slots are real Int32 elements and are filled with 0: the list 7, 8, 9 is
        // stored as 7, 8, 9, 0 with _size 3.
        std::vector<Value> items(Capacity(list->size()), Value::Int32(0));
        for (size_t i = 0; i < list->size(); ++i) items[i] = Value::Int32((*list)[i]);
        return List(kListInt, g_.AddArray(type, std::move(items)), list->size());
    }

    Value Missions(const MissionList& list) {
        if (!list) return Value::Null();
        // An empty mission list gets an array of length 0 of its own; the shared one holds Int32
        // elements and would be of the wrong type.
        std::vector<Value> items(Capacity(list->size()));
        for (size_t i = 0; i < list->size(); ++i) {
            std::vector<Value> members;
            DailyMission::VisitFields((*list)[i], Fields{*this, members});
            items[i] = Value::OfNode(g_.AddObject(kMission, std::move(members)));
        }
        uint32_t array = g_.AddArray(TypeInfo::Class("DailyMission", std::string(kLibrary)), std::move(items));
        return List(kListMission, array, list->size());
    }

    Graph g_;
    std::optional<uint32_t> emptyInts_;
};

// ---- files -----------------------------------------------------------------------------------

struct FileRead {
    // Load moves a Bad file aside but has nothing to move for an Absent one, and the difference
    // also decides between Missing and Unreadable.
    enum class State { Absent, Read, Bad } state = State::Absent;
    GameData data;
    std::string error;
};

FileRead ReadFile(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return {};
    // Starts as Bad, so each early return below only has to give its reason; the state turns to
    // Read once the record has been taken.
    FileRead r{FileRead::State::Bad, {}, {}};
    if (!fs::is_regular_file(status)) {
        r.error = "it is not a file";
        return r;
    }
    auto size = fs::file_size(path, ec);
    if (!ec && size > kMaxFileBytes) {
        r.error = "it has " + std::to_string(size) + " bytes, more than a save can have";
        return r;
    }
    auto bytes = engine::Files::ReadAll(path, kMaxFileBytes);
    if (!bytes) {
        r.error = "it cannot be opened";
        return r;
    }
    // Checked again on the bytes in hand, because file_size may have failed or the file may have
    // grown since.
    if (bytes->size() > kMaxFileBytes) {
        r.error = "it has more bytes than a save can have";
        return r;
    }
    auto read = Read(*bytes);
    if (!read.data) {
        r.error = std::move(read.error);
        return r;
    }
    r.state = FileRead::State::Read;
    r.data = std::move(*read.data);
    return r;
}

// Logs the reason in either case. A failed move is not reported to Load, which goes on to the
// backup all the same.
void SetAside(const fs::path& path, const std::string& why) {
    auto aside = engine::Files::SetAside(path);
    if (aside)
        engine::Log::Error("Save file " + path.string() + " could not be read (" + why + "); set aside as " +
                           aside->string());
    else
        engine::Log::Error("Save file " + path.string() + " could not be read (" + why +
                           ") and could not be set aside");
}

}  // namespace

// Two stages can refuse the bytes: the parser, for a broken stream or one past the limits, and
// RecordReader, for a well-formed stream that does not hold a GameData. Either way `data` is unset
// and `error` says why.
ReadResult Read(std::string_view bytes) {
    engine::nrbf::ReadOptions options;
    options.limits = SaveLimits();
    options.knownClasses = AllClasses();
    auto graph = engine::nrbf::Read(bytes, options);
    if (!graph.ok()) return {std::nullopt, graph.error};
    try {
        return {RecordReader(graph.graph).Root(), {}};
    } catch (const Bad& bad) {
        return {std::nullopt, bad.message};
    }
}

std::string Write(const GameData& data) { return engine::nrbf::Write(GraphBuilder().Build(data)); }

// The backup is not looked at when the save itself can be read. Restored data is only returned,
// not written back to `path`.
LoadResult Load(const fs::path& path) {
    FileRead main = ReadFile(path);
    if (main.state == FileRead::State::Read) return {std::move(main.data), LoadOutcome::Loaded};
    if (main.state == FileRead::State::Bad) SetAside(path, main.error);

    fs::path backup = path;
    backup += ".bak";
    FileRead bak = ReadFile(backup);
    if (bak.state == FileRead::State::Read) {
        engine::Log::Warning("Save file restored from " + backup.string());
        // This is also the outcome when the save was absent, not unreadable, and a good backup was
        // found.
        return {std::move(bak.data), LoadOutcome::Restored};
    }
    if (bak.state == FileRead::State::Bad) SetAside(backup, bak.error);
    // Missing needs both files to be absent; with no save but a bad backup the outcome is
    // Unreadable.
    bool none = main.state == FileRead::State::Absent && bak.state == FileRead::State::Absent;
    return {GameData{}, none ? LoadOutcome::Missing : LoadOutcome::Unreadable};
}

namespace {
// The record's bytes, or nothing when Load would refuse them (a list past the read limits): a good save
// is never replaced by one that cannot be read back.
std::optional<std::string> Checked(const fs::path& path, const GameData& data) {
    std::string bytes = Write(data);
    // Costs a full parse for each save. It proves that Read accepts the bytes, not that the values
    // are equal to those of `data`.
    if (auto check = Read(bytes); !check.data) {
        engine::Log::Error("Save file " + path.string() + " not written: the record would not read back (" +
                           check.error + ")");
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

bool Save(const fs::path& path, const GameData& data) {
    std::optional<std::string> bytes = Checked(path, data);
    // Checked has logged the reason, and nothing has touched the disk yet, so the save and its
    // backup stay as they were.
    if (!bytes) return false;
    if (engine::Files::WriteAtomic(path, *bytes, true)) return true;
    engine::Log::Error("Save file " + path.string() + " could not be written");
    return false;
}

bool SaveLater(const fs::path& path, const GameData& data) {
    std::optional<std::string> bytes = Checked(path, data);
    if (!bytes) return false;
    // The queued write owns its bytes, so the caller may change the record at once. True from here
    // means handed over, not yet written.
    engine::Files::WriteLater(path, std::move(*bytes), true, "Save file " + path.string() + " could not be written");
    return true;
}

}  // namespace GameDataFile
