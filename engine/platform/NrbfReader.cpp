/*
 * Turns a byte string in the .NET binary format into a Graph, or into an error text. Reader makes
 * one forward pass: Run takes the header and then records until the end record, and nested records
 * recurse from ReadReferenceable through ReadObject or ReadArray into ReadValue. Nodes are entered
 * under their stream ids as their records open, while references stay as bare ids, since the
 * target may come later; Resolve swaps them for node indices once the pass is over. A broken rule
 * or exceeded limit throws Failure, which Read catches, so a half-read graph is not returned.
 */
#include "engine/platform/NrbfReader.h"

#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

namespace engine::nrbf {
namespace {

// Values are copied as they lie in the stream.
static_assert(std::endian::native == std::endian::little, "the reader assumes a little-endian target");

constexpr int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr size_t kMaxDecimalText = 64;

// Ends the read; caught in Read() and turned into the error text.
struct Failure {
    // Complete text for the caller; Reader::Fail puts the byte offset in front, while Resolve
    // throws without one because it no longer reads the stream.
    std::string message;
};

// Gives the number, because the byte in the stream may not match any named record type.
std::string Name(RecordType t) { return std::to_string(static_cast<int>(t)); }

// Strict check: besides the bit patterns it refuses overlong forms, surrogates and code points
// past 0x10FFFF. An empty string passes.
bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 means a stray continuation byte or
        // a lead of 0xF8 and up. Checking i + len next keeps the inner loop inside the string.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. The bytes C0 80 decode to
        // 0 with length 2, which is below 0x80, so that overlong zero is refused.
        static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Accepts an optional minus, digits, and one point with a digit on both sides: "-12.50" passes,
// while ".5", "5.", "1.2.3", "+1" and "1e5" do not.
bool ValidDecimalText(std::string_view s) {
    size_t i = s.starts_with('-') ? 1 : 0;
    size_t digits = 0, point = 0;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            ++digits;
        } else if (s[i] == '.' && point == 0 && digits > 0 && i + 1 < s.size()) {
            // Zero can stand for "no point yet" because a digit must come first, which puts a real
            // point at index 1 or later.
            point = i;
        } else {
            return false;
        }
    }
    // Refuses the empty text and a lone "-", which get through the loop without an error.
    return digits > 0;
}

// Good for one Run, which moves the graph out. The bytes and the known classes are held as views,
// so both must outlive the reader. Throughout, pos_ stays at or below in_.size(); the length
// checks subtract the two and would wrap around otherwise.
class Reader {
public:
    Reader(std::string_view bytes, const ReadOptions& options)
        : in_(bytes), limits_(options.limits), known_(options.knownClasses) {}

    Graph Run() {
        ReadHeader();
        while (true) {
            // Taken before the type byte, so an error names the offset where the record starts.
            size_t mark = pos_;
            auto type = static_cast<RecordType>(U8());
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsReferenceable(type)) Fail(mark, "record type " + Name(type) + " cannot stand outside an object");
            // The returned index can be dropped, because the node is already in the graph and
            // Resolve finds it by its id. Depth starts at 1 for a record that no other record
            // encloses.
            ReadReferenceable(type, mark, 1);
        }
        if (pos_ != in_.size()) Fail(pos_, std::to_string(in_.size() - pos_) + " bytes follow the end record");
        // Must wait for the end record, since a reference may name an object defined anywhere in
        // the stream.
        Resolve();
        return std::move(graph_);
    }

private:
    // ---- bytes -------------------------------------------------------------------------------

    [[noreturn]] void Fail(size_t offset, const std::string& what) {
        throw Failure{"at byte " + std::to_string(offset) + ": " + what};
    }
    void Need(size_t n) {
        // Compares against what is left instead of adding n to pos_, so a huge n cannot overflow
        // the sum.
        if (in_.size() - pos_ < n) Fail(pos_, "the stream ends in the middle of a record");
    }
    size_t Remaining() const { return in_.size() - pos_; }
    template <class T>
    T Raw() {
        Need(sizeof(T));
        T v;
        // Fields follow each other without padding, so the address may be unaligned for T; memcpy
        // allows that where a pointer cast would not.
        std::memcpy(&v, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    uint8_t U8() { return Raw<uint8_t>(); }
    int32_t I32() { return Raw<int32_t>(); }

    // A count that must be >= 0 and within `limit`.
    uint32_t Count(const char* what, uint32_t limit) {
        size_t mark = pos_;
        int32_t n = I32();
        // Tested before the cast to unsigned, so a stored -1 is reported as negative and not
        // compared as 4294967295.
        if (n < 0) Fail(mark, std::string(what) + " " + std::to_string(n) + " is negative");
        if (static_cast<uint32_t>(n) > limit)
            Fail(mark,
                 std::string(what) + " " + std::to_string(n) + " is more than the limit of " + std::to_string(limit));
        return static_cast<uint32_t>(n);
    }

    // The length comes first in groups of seven bits, lowest group first, with the high bit set
    // while more bytes follow. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    std::string LengthPrefixedString() {
        size_t mark = pos_;
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = U8();
            // The fifth byte holds the top bits; more would be past INT32_MAX or a sixth byte.
            if (shift == 28 && b > 0x07) Fail(mark, "string length is more than 2147483647");
            len |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        // Both length checks come before the text is validated or copied, so a false length costs
        // no memory.
        if (len > limits_.maxStringBytes)
            Fail(mark, "string of " + std::to_string(len) + " bytes is more than the limit of " +
                           std::to_string(limits_.maxStringBytes));
        if (len > Remaining()) Fail(pos_, "the stream ends inside a string of " + std::to_string(len) + " bytes");
        std::string_view s = in_.substr(pos_, len);
        if (!ValidUtf8(s)) Fail(pos_, "string is not valid UTF-8");
        pos_ += len;
        return std::string(s);
    }

    // ---- ids, budgets ----------------------------------------------------------------------

    void Spend(uint64_t values) {
        // One budget for the whole stream, charged before the values are reserved. values_ never
        // passes maxValues, so the subtraction cannot wrap, and many moderate arrays are stopped
        // just as one huge array is.
        if (values > limits_.maxValues - values_)
            Fail(pos_, "more than " + std::to_string(limits_.maxValues) + " members and elements in the stream");
        values_ += values;
    }

    // Appends an empty node and enters its id. Callers keep the index and look the node up again
    // after nested reads, because the push_back here can move the nodes and leave a reference
    // dangling.
    uint32_t NewNode(Node::Kind kind, int32_t id, size_t mark) {
        if (id == 0) Fail(mark, "object id 0");
        if (graph_.nodes.size() >= limits_.maxNodes)
            Fail(mark, "more than " + std::to_string(limits_.maxNodes) + " objects in the stream");
        auto index = static_cast<uint32_t>(graph_.nodes.size());
        // Negative ids mark nested structs; nothing can refer to them, and some writers repeat them.
        if (id > 0 && !byId_.emplace(id, index).second)
            Fail(mark, "object id " + std::to_string(id) + " is defined twice");
        Node n;
        n.kind = kind;
        n.id = id;
        // An object with id -3 becomes a value type and has no byId_ entry, so no reference can
        // resolve to it. That keeps nested structs from being shared or forming cycles.
        n.valueType = id < 0;
        graph_.nodes.push_back(std::move(n));
        return index;
    }

    // A library has to be defined before a class names it; unlike object references, these are not
    // resolved afterwards.
    const std::string& LibraryName(int32_t id, size_t mark) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail(mark, "library " + std::to_string(id) + " is not defined before its use");
        return it->second;
    }

    // ---- records ---------------------------------------------------------------------------

    static bool IsReferenceable(RecordType t) {
        // The records that define a node with an id. ReadReferenceable sends whatever it does not
        // recognise to ReadObject, so its callers test this first, and a new record type needs
        // both switches to agree.
        switch (t) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    void ReadHeader() {
        if (in_.empty()) Fail(0, "the stream is empty");
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail(0, "the stream does not start with a header");
        // Only remembered here; the root object is looked up in Resolve, when the ids are known.
        rootId_ = I32();
        I32();  // header id: only remoting calls use it
        size_t mark = pos_;
        int32_t major = I32(), minor = I32();
        if (major != 1 || minor != 0)
            Fail(mark, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }

    // Called between top-level records and also from ReadValue, since a library may be defined
    // just before the nested object that needs it. Library ids have their own map and may equal
    // object ids.
    void ReadLibrary() {
        size_t mark = pos_;
        int32_t id = I32();
        if (id <= 0) Fail(mark, "library id " + std::to_string(id) + " is not positive");
        std::string name = LengthPrefixedString();
        if (name.empty()) Fail(mark, "library " + std::to_string(id) + " has no name");
        if (!libraries_.emplace(id, std::move(name)).second)
            Fail(mark, "library id " + std::to_string(id) + " is defined twice");
    }

    // `depth` counts the records open around this one, itself included.
    uint32_t ReadReferenceable(RecordType type, size_t mark, uint32_t depth) {
        // Each nesting level adds several calls to the C++ stack, so this limit is what bounds the
        // recursion.
        if (depth > limits_.maxDepth)
            Fail(mark, "records are nested more than " + std::to_string(limits_.maxDepth) + " deep");
        switch (type) {
            case RecordType::BinaryObjectString: {
                int32_t id = I32();
                uint32_t node = NewNode(Node::Kind::String, id, mark);
                graph_.nodes[node].text = LengthPrefixedString();
                return node;
            }
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return ReadArray(type, mark, depth);
            default: return ReadObject(type, mark, depth);
        }
    }

    uint32_t ReadObject(RecordType type, size_t mark, uint32_t depth) {
        int32_t id = I32();
        uint32_t classIndex;
        if (type == RecordType::ClassWithId) {
            size_t metaMark = pos_;
            int32_t metadataId = I32();
            // The id names an earlier object whose class is reused, so the record carries no names
            // or types. Looked up in metadata_ and not byId_, because that object may be a nested
            // struct with a negative id.
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end())
                Fail(metaMark, "object " + std::to_string(id) + " uses the class of object " +
                                   std::to_string(metadataId) + ", which has not been defined");
            // Copied out before the emplace below, which may rehash the map and invalidate the
            // iterator.
            classIndex = it->second;
            // This object's id can serve as a class source for later records too. If the id is
            // already entered, emplace leaves the older entry in place.
            metadata_.emplace(id, classIndex);
        } else {
            classIndex = ReadClassInfo(type, mark);
            metadata_.emplace(id, classIndex);  // the first definition of an id holds
        }
        // Created before the members are read, so an object comes ahead of its nested objects in
        // the node table.
        uint32_t node = NewNode(Node::Kind::Object, id, mark);
        graph_.nodes[node].classIndex = classIndex;
        // Copied: reading the members may add classes and move the table.
        std::vector<TypeInfo> types;
        types.reserve(graph_.classes[classIndex].members.size());
        for (const auto& m : graph_.classes[classIndex].members) types.push_back(m.type);
        Spend(types.size());
        // Gathered in a local vector, because nested members append to graph_.nodes and would move
        // a node being filled in place. The node is indexed afresh once they are read.
        std::vector<Value> values;
        values.reserve(types.size());
        for (const auto& t : types) values.push_back(ReadValue(t, depth));
        graph_.nodes[node].values = std::move(values);
        return node;
    }

    // Reads the name, the member names, then for typed records the member types, and for user
    // classes the library id, in stream order. The finished class goes into the graph and its
    // index is returned.
    uint32_t ReadClassInfo(RecordType type, size_t mark) {
        if (graph_.classes.size() >= limits_.maxNodes) Fail(mark, "too many class records");
        ClassInfo info;
        info.name = LengthPrefixedString();
        uint32_t count = Count("member count", limits_.maxMembers);
        // maxMembers bounds one class, this the sum over the stream, so that many classes of
        // allowed size cannot add up without end.
        if (count > limits_.maxClassMembers - classMembers_)
            Fail(pos_, "more than " + std::to_string(limits_.maxClassMembers) + " class members in the stream");
        // A name takes at least its length byte, so a count above the bytes left cannot be real.
        // Checked before the resize allocates the members.
        if (count > Remaining()) Fail(pos_, "the stream ends inside the member names of " + info.name);
        classMembers_ += count;
        info.members.resize(count);
        for (auto& m : info.members) m.name = LengthPrefixedString();

        // The four class records differ in two independent ways: whether member types are
        // included, and whether the class belongs to a library.
        bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        bool user = type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            Need(count);
            for (auto& m : info.members) {
                size_t at = pos_;
                uint8_t k = U8();
                if (k > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                    Fail(at, "member " + m.name + " has the unknown type kind " + std::to_string(k));
                m.type.kind = static_cast<BinaryType>(k);
            }
            // Needs its own loop, because the kind bytes of the members stand together and the
            // details follow them. Kinds without a detail take no bytes here.
            for (auto& m : info.members) ReadTypeDetail(m.type);
        }
        if (user) {
            size_t at = pos_;
            info.library = LibraryName(I32(), at);
        }
        // Without types the reader cannot tell how many bytes a member takes, so they come from
        // the caller's known classes. Names must match in number and order, because types are
        // copied by position.
        if (!typed) {
            const ClassInfo* knownClass = nullptr;
            for (const auto& k : known_) {
                if (k.name == info.name) {
                    knownClass = &k;
                    break;
                }
            }
            if (!knownClass) Fail(mark, "class " + info.name + " comes without member types and is not a known class");
            if (knownClass->members.size() != info.members.size())
                Fail(mark, "class " + info.name + " does not have the members of the known class");
            for (size_t i = 0; i < count; ++i) {
                if (knownClass->members[i].name != info.members[i].name)
                    Fail(mark, "class " + info.name + " does not have the members of the known class");
                info.members[i].type = knownClass->members[i].type;
            }
        }
        return graph_.AddClass(std::move(info));
    }

    // Reads what the kind byte leaves open. String, Object, ObjectArray and StringArray are
    // complete in themselves, so the default case consumes nothing.
    void ReadTypeDetail(TypeInfo& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: t.primitive = ReadPrimitiveType(); break;
            case BinaryType::SystemClass: t.className = LengthPrefixedString(); break;
            case BinaryType::Class: {
                t.className = LengthPrefixedString();
                size_t at = pos_;
                t.library = LibraryName(I32(), at);
                break;
            }
            default: break;
        }
    }

    PrimitiveType ReadPrimitiveType() {
        size_t at = pos_;
        uint8_t p = U8();
        // 4 is unused, and Null and String, 17 and 18, have no inline value that ReadPrimitive
        // could read.
        bool ok = p >= 1 && p <= 16 && p != 4;
        if (!ok) Fail(at, "primitive type " + std::to_string(p) + " cannot be a value's type");
        return static_cast<PrimitiveType>(p);
    }

    // The general array record spells out shape, rank and element type, while the three short
    // forms imply them. Both end in one length and one element type, and the code after the branch
    // treats them alike.
    uint32_t ReadArray(RecordType type, size_t mark, uint32_t depth) {
        int32_t id = I32();
        TypeInfo element;
        uint32_t length;
        if (type == RecordType::BinaryArray) {
            size_t at = pos_;
            auto kind = static_cast<ArrayKind>(U8());
            // A jagged array is a single row whose elements are arrays, so it reads like the plain
            // kind.
            if (kind != ArrayKind::Single && kind != ArrayKind::Jagged)
                Fail(at, "array " + std::to_string(id) + " is multi-dimensional or has lower bounds");
            at = pos_;
            int32_t rank = I32();
            if (rank != 1) Fail(at, "array " + std::to_string(id) + " has rank " + std::to_string(rank));
            length = Count("array length", limits_.maxArrayLength);
            at = pos_;
            uint8_t k = U8();
            if (k > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                Fail(at, "unknown element type kind " + std::to_string(k));
            element.kind = static_cast<BinaryType>(k);
            ReadTypeDetail(element);
        } else {
            length = Count("array length", limits_.maxArrayLength);
            element = type == RecordType::ArraySinglePrimitive ? TypeInfo::Primitive(ReadPrimitiveType())
                      : type == RecordType::ArraySingleString  ? TypeInfo::String()
                                                               : TypeInfo::Object();
        }
        // Every primitive takes at least a byte, the fixed-size ones their size.
        if (element.kind == BinaryType::Primitive && uint64_t(length) * MinSize(element.primitive) > Remaining())
            Fail(pos_,
                 "the stream ends inside the " + std::to_string(length) + " elements of array " + std::to_string(id));
        uint32_t node = NewNode(Node::Kind::Array, id, mark);
        Spend(length);
        std::vector<Value> values;
        // For non-primitive elements the bytes left say nothing about the length, since a
        // five-byte null run can cover any number of elements. Here maxArrayLength and Spend bound
        // the memory.
        values.reserve(length);
        if (element.kind == BinaryType::Primitive) {
            for (uint32_t i = 0; i < length; ++i) values.push_back(ReadPrimitive(element.primitive));
        } else {
            // Counts values and not records, because one record of nulls may fill many elements.
            while (values.size() < length) {
                size_t at = pos_;
                // Only looked at, since ReadValue expects to read the type byte itself when this
                // is not a run of nulls.
                auto t = static_cast<RecordType>(Peek());
                uint32_t nulls = 0;
                if (t == RecordType::ObjectNullMultiple256) {
                    ++pos_;
                    nulls = U8();
                } else if (t == RecordType::ObjectNullMultiple) {
                    ++pos_;
                    int32_t n = I32();
                    // A negative count becomes 0, which the check below refuses along with a real
                    // zero; an empty run would fill nothing.
                    nulls = n < 0 ? 0 : static_cast<uint32_t>(n);
                } else {
                    values.push_back(ReadValue(element, depth));
                    continue;
                }
                if (nulls == 0 || nulls > length - values.size())
                    Fail(at, "a run of nulls does not fit the " + std::to_string(length - values.size()) +
                                 " elements left in array " + std::to_string(id));
                // New elements are default Values, which are null. With 10 elements and 4 read, a
                // run of 6 completes the array, while a run of 7 was refused above.
                values.resize(values.size() + nulls);
            }
        }
        // Moved only now, because the loop above needs the element type for each value.
        graph_.nodes[node].elementType = std::move(element);
        graph_.nodes[node].values = std::move(values);
        return node;
    }

    uint8_t Peek() {
        Need(1);
        return static_cast<uint8_t>(in_[pos_]);
    }

    // The value of one member or element of type `t`, inside a record `depth` deep.
    Value ReadValue(const TypeInfo& t, uint32_t depth) {
        // Primitives lie in the stream without a record byte, so the declared type alone decides
        // how many bytes are read.
        if (t.kind == BinaryType::Primitive) return ReadPrimitive(t.primitive);
        while (true) {
            size_t mark = pos_;
            auto type = static_cast<RecordType>(U8());
            switch (type) {
                // Yields no value, so the loop goes on to the record after it.
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return Value::Null();
                case RecordType::MemberReference: {
                    int32_t id = I32();
                    if (id <= 0)
                        Fail(mark, "reference to object " + std::to_string(id) + ", which cannot be referred to");
                    // Holds the stream id until Resolve; the target may not have been read yet.
                    return {Value::Kind::Reference, PrimitiveType::Null, static_cast<uint32_t>(id)};
                }
                case RecordType::MemberPrimitiveTyped: {
                    // A primitive in its own record carries its own type, which only a member
                    // declared as Object leaves open.
                    if (t.kind != BinaryType::Object)
                        Fail(mark,
                             "a boxed primitive stands where a " + std::string(ToString(t.kind)) + " is declared");
                    PrimitiveType p = ReadPrimitiveType();
                    return ReadPrimitive(p);
                }
                case RecordType::ObjectNullMultiple:
                case RecordType::ObjectNullMultiple256: Fail(mark, "a run of nulls outside an array");
                default:
                    if (!IsReferenceable(type)) Fail(mark, "record type " + Name(type) + " cannot stand for a value");
                    return Value::OfNode(ReadReferenceable(type, mark, depth + 1));
            }
        }
    }

    // A lower bound that ReadArray multiplies by the length before reserving. It must not exceed
    // the true size, or valid arrays would be refused: 1000 Int32 values need 4000 bytes, but 1000
    // Chars may need only 1000.
    static uint32_t MinSize(PrimitiveType p) {
        switch (p) {
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16: return 2;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single: return 4;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: return 8;
            default: return 1;  // Boolean, Byte, SByte, Char (UTF-8), Decimal (a string)
        }
    }

    Value ReadPrimitive(PrimitiveType p) {
        size_t mark = pos_;
        // Widening through int64_t extends the sign: an Int16 stored as FE FF becomes
        // 0xFFFFFFFFFFFFFFFE, which AsInt64 gives back as -2.
        auto signedValue = [&](int64_t v) { return Value::Of(p, static_cast<uint64_t>(v)); };
        switch (p) {
            case PrimitiveType::Boolean: {
                uint8_t b = U8();
                if (b > 1) Fail(mark, "Boolean byte " + std::to_string(b) + " is neither 0 nor 1");
                return Value::Bool(b == 1);
            }
            case PrimitiveType::Byte: return Value::Of(p, U8());
            case PrimitiveType::SByte: return signedValue(Raw<int8_t>());
            case PrimitiveType::Int16: return signedValue(Raw<int16_t>());
            case PrimitiveType::UInt16: return Value::Of(p, Raw<uint16_t>());
            case PrimitiveType::Int32: return signedValue(Raw<int32_t>());
            case PrimitiveType::UInt32: return Value::Of(p, Raw<uint32_t>());
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan: return signedValue(Raw<int64_t>());
            case PrimitiveType::UInt64: return Value::Of(p, Raw<uint64_t>());
            // Read as integer bits and never as a float, so NaN patterns are kept exactly.
            case PrimitiveType::Single: return Value::Of(p, Raw<uint32_t>());
            case PrimitiveType::Double: return Value::Of(p, Raw<uint64_t>());
            case PrimitiveType::DateTime: {
                auto raw = Raw<uint64_t>();
                // Only the low 62 bits are ticks. The top two are masked out for the check but
                // stay in the stored value.
                if (static_cast<int64_t>(raw & 0x3FFF'FFFF'FFFF'FFFFull) > kMaxDateTimeTicks)
                    Fail(mark, "DateTime ticks are past the year 9999");
                return Value::Of(p, raw);
            }
            case PrimitiveType::Char: return Value::Of(p, ReadChar());
            case PrimitiveType::Decimal: {
                std::string text = LengthPrefixedString();
                if (text.size() > kMaxDecimalText || !ValidDecimalText(text))
                    Fail(mark, "Decimal \"" + text.substr(0, 40) + "\" is not a number");
                // One text per number, so equal Decimals are equal values.
                auto [it, added] = decimalIndex_.emplace(std::move(text), graph_.decimals.size());
                // The emplace used the table's size as the index, so the text must be appended
                // right here to land on it. Only identical texts share an entry: "1.5" and "1.50"
                // get one each.
                if (added) graph_.decimals.push_back(it->first);
                return Value::Of(p, it->second);
            }
            // ReadPrimitiveType lets no such type through, but the types of a known class come
            // from the caller without that check.
            default: Fail(mark, "primitive type " + std::to_string(static_cast<int>(p)) + " cannot be a value's type");
        }
    }

    // One UTF-16 code unit as .NET writes it: a UTF-8 sequence of one to three bytes.
    uint32_t ReadChar() {
        size_t mark = pos_;
        auto c = U8();
        // Four-byte sequences are left out, since such a code point takes two UTF-16 units and
        // cannot be one Char.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 0;
        if (len == 0) Fail(mark, "Char is not a UTF-8 sequence of one UTF-16 unit");
        // Steps back over the lead byte, so that the whole sequence can be checked as one view.
        pos_ = mark;
        Need(len);
        std::string_view seq = in_.substr(pos_, len);
        if (!ValidUtf8(seq)) Fail(mark, "Char is not valid UTF-8");
        pos_ += len;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : (c & 0x0Fu);
        // Adds six bits per continuation byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(seq[k]) & 0x3Fu);
        return cp;
    }

    // ---- references ------------------------------------------------------------------------

    void Resolve() {
        // Afterwards no Reference is left in the graph, as Graph requires. Cycles need no special
        // care, because nodes are visited by index and links are not followed.
        for (auto& node : graph_.nodes) {
            for (auto& v : node.values) {
                if (v.kind != Value::Kind::Reference) continue;
                // The bits came from a positive int32_t, so the cast gives back the same id.
                auto it = byId_.find(static_cast<int32_t>(v.bits));
                if (it == byId_.end())
                    throw Failure{"object " + std::to_string(v.bits) + " is referred to but never defined"};
                v = Value::OfNode(it->second);
            }
        }
        // byId_ holds only positive ids, so a nested struct cannot be the root.
        auto it = byId_.find(rootId_);
        if (it == byId_.end()) throw Failure{"the root object " + std::to_string(rootId_) + " is never defined"};
        graph_.root = it->second;
    }

    std::string_view in_;
    size_t pos_ = 0;
    ReadLimits limits_;
    std::span<const ClassInfo> known_;
    Graph graph_;
    int32_t rootId_ = 0;
    // Members and elements charged so far by Spend, across the stream.
    uint64_t values_ = 0;
    // Members declared so far by class records; objects that reuse a class add nothing.
    uint32_t classMembers_ = 0;
    std::unordered_map<int32_t, uint32_t> byId_;      // object id -> node
    std::unordered_map<int32_t, uint32_t> metadata_;  // object id -> class
    std::unordered_map<int32_t, std::string> libraries_;
    // Decimal text to its index in Graph::decimals.
    std::unordered_map<std::string, uint64_t> decimalIndex_;
};

}  // namespace

// Catches only Failure, so other exceptions, such as running out of memory, go on to the caller.
ReadResult Read(std::string_view bytes, const ReadOptions& options) {
    ReadResult result;
    try {
        result.graph = Reader(bytes, options).Run();
    } catch (const Failure& f) {
        result.graph = {};
        result.error = f.message;
    }
    return result;
}

}  // namespace engine::nrbf
