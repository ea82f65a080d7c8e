/*
 * Turns a Graph into NRBF bytes, appended front to back to one string. Run writes the header and
 * then drains a queue that begins with the root: primitives, strings and nested structs go out in
 * place, while other objects and arrays leave a MemberReference and join the queue. Lookup,
 * NestedId and EnsureLibrary share one id counter, so moving any of those calls changes the ids
 * after it. A library must be announced before the record that names it starts, since announcing
 * writes a record of its own.
 */
#include "engine/platform/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace engine::nrbf {
namespace {

// Raw copies values as they lie in memory and the format is little-endian, so another byte order
// would reverse the numbers.
static_assert(std::endian::native == std::endian::little, "the writer assumes a little-endian target");

// Nested structs recurse on the call stack. A queued object starts at depth 0, so 64 structs
// inside one another pass and the 65th throws.
constexpr int kMaxNesting = 64;

[[noreturn]] void Malformed(const std::string& what) { throw std::logic_error("nrbf::Write: " + what); }

class Writer {
public:
    explicit Writer(const Graph& graph) : g_(graph), ids_(graph.nodes.size(), 0) {}

    std::string Run() {
        uint32_t root = CheckedNode(g_.root);
        // The root is looked up before its library is announced, so it takes id 1 and its library,
        // if it has one, takes 2.
        int32_t rootId = Lookup(root).first;
        Byte(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);  // no remoting headers
        Int32(1);   // format version 1.0
        Int32(0);
        const Node& r = g_.nodes[root];
        if (r.kind == Node::Kind::Object) EnsureLibrary(Class(r).library);
        if (r.kind == Node::Kind::Array) EnsureLibrary(LibraryOf(r.elementType));
        queue_.push_back(root);
        // First in, first out: nodes are written in the order they were first referred to. Lookup
        // reports a node as new just once, so none is queued twice.
        while (!queue_.empty()) {
            uint32_t n = queue_.front();
            queue_.pop_front();
            const Node& node = g_.nodes[n];
            // The last branch serves a graph whose root is a string; WriteValue writes other
            // strings in place and never queues them.
            if (node.kind == Node::Kind::Object)
                WriteObject(n, ids_[n], 0);
            else if (node.kind == Node::Kind::Array)
                WriteArray(n, ids_[n]);
            else
                WriteString(ids_[n], node.text);
        }
        Record(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // ---- ids as BinaryFormatter hands them out ------------------------------------------------
    // One counter serves objects, strings, libraries and nested structs. Every lookup of an object
    // advances it, a repeat of the same object as the lookup just before excepted; a new object
    // takes the value before the advance, a nested struct its negation.

    std::pair<int32_t, bool> Lookup(uint32_t node) {
        // Suppose the counter is at 5 and the lookups are A, A, B, A. A takes 5, the repeat costs
        // nothing, B takes 6, and the last A returns 5 but still moves the counter to 8, so 7 is
        // skipped.
        if (static_cast<int64_t>(node) == previous_) return {ids_[node], false};
        bool isNew = ids_[node] == 0;
        if (isNew) ids_[node] = counter_;
        ++counter_;
        previous_ = node;
        return {ids_[node], isNew};
    }
    // Nothing is stored in ids_, so a struct held in two places is written twice, each time under
    // a new id.
    int32_t NestedId() { return -(counter_++); }

    // An empty name gives 0, by which WriteObject chooses the system record. A new name is written
    // at once, so a call in the middle of another record would break that record.
    int32_t EnsureLibrary(const std::string& name) {
        if (name.empty()) return 0;
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        int32_t id = counter_++;
        previous_ = -1;
        libraries_.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        Int32(id);
        String(name);
        return id;
    }

    static const std::string& LibraryOf(const TypeInfo& t) {
        static const std::string none;
        return t.kind == BinaryType::Class ? t.library : none;
    }

    // BinaryFormatter learns the library of each object it is about to meet before writing the
    // record that holds it; libraries are announced in that order.
    void PrepareLibrary(const Value& v, const TypeInfo& declared) {
        // A null has no object to ask, so the declared class decides; a node goes by its own class
        // or element type.
        if (v.IsNull() && declared.kind == BinaryType::Class) EnsureLibrary(declared.library);
        if (!v.IsNode()) return;
        const Node& n = g_.nodes[CheckedNode(v.node())];
        if (n.kind == Node::Kind::Object) EnsureLibrary(Class(n).library);
        if (n.kind == Node::Kind::Array) EnsureLibrary(LibraryOf(n.elementType));
    }

    // ---- records ---------------------------------------------------------------------------

    void WriteObject(uint32_t n, int32_t id, int depth) {
        if (depth > kMaxNesting) Malformed("value types nest more than 64 deep (a struct holding itself?)");
        const Node& node = g_.nodes[n];
        const ClassInfo& cls = Class(node);
        if (node.values.size() != cls.members.size()) Malformed("object members do not fit class " + cls.name);
        // Libraries of the values come first, then the object's own, then those of the declared
        // member types; this order decides their ids. TypeDetail counts on finding the last group
        // already announced.
        for (size_t i = 0; i < node.values.size(); ++i) PrepareLibrary(node.values[i], cls.members[i].type);
        int32_t library = EnsureLibrary(cls.library);
        for (const auto& m : cls.members) EnsureLibrary(LibraryOf(m.type));

        // The id is negative when a nested struct carried the metadata first, so the test is
        // against 0 and not for a positive id.
        if (int32_t metadata = WrittenClass(node.classIndex); metadata != 0) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(metadata);
        } else {
            written_[cls.name].emplace_back(node.classIndex, id);
            Record(library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
            Int32(id);
            String(cls.name);
            Int32(static_cast<int32_t>(cls.members.size()));
            for (const auto& m : cls.members) String(m.name);
            // The format wants columns, not one member after another. An Int32 and a String member
            // give two names, two kind bytes and a single detail byte, as String has no detail.
            for (const auto& m : cls.members) Byte(m.type.kind);
            for (const auto& m : cls.members) TypeDetail(m.type);
            if (library) Int32(library);
        }
        for (size_t i = 0; i < node.values.size(); ++i) WriteValue(node.values[i], cls.members[i].type, depth, false);
    }

    // The id of the object whose record carries this class's metadata, or 0.
    int32_t WrittenClass(uint32_t classIndex) {
        const ClassInfo& cls = g_.classes[classIndex];
        auto it = written_.find(cls.name);
        if (it == written_.end()) return 0;
        // Classes may share a name and differ in layout. An equal ClassInfo under another index
        // counts as the same class; for a different one the result is 0 and its metadata is
        // written in full.
        for (const auto& [index, id] : it->second)
            if (index == classIndex || g_.classes[index] == cls) return id;
        return 0;
    }

    void TypeDetail(const TypeInfo& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: Byte(t.primitive); break;
            case BinaryType::SystemClass: String(t.className); break;
            case BinaryType::Class:
                String(t.className);
                // This runs inside a record, where a BinaryLibrary record would corrupt the
                // output, so the name is looked up and not announced.
                Int32(EnsureKnownLibrary(t.library));
                break;
            default: break;
        }
    }
    int32_t EnsureKnownLibrary(const std::string& name) {
        auto it = libraries_.find(name);
        if (it == libraries_.end()) Malformed("a class type names no library");
        return it->second;
    }

    void WriteArray(uint32_t n, int32_t id) {
        const Node& node = g_.nodes[n];
        const TypeInfo& element = node.elementType;
        EnsureLibrary(LibraryOf(element));
        auto length = static_cast<int32_t>(node.values.size());
        if (!element.IsArray() && element.kind == BinaryType::Primitive) {
            Record(RecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(element.primitive);
            // Elements follow as bare values with no record around them, so a null or a value of
            // another type throws here.
            for (const auto& v : node.values) WritePrimitive(v, element.primitive);
            return;
        }
        if (!element.IsArray() && (element.kind == BinaryType::String || element.kind == BinaryType::Object)) {
            Record(element.kind == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
            Int32(id);
            Int32(length);
        } else {
            Record(RecordType::BinaryArray);
            Int32(id);
            Byte(element.IsArray() ? ArrayKind::Jagged : ArrayKind::Single);
            Int32(1);  // rank
            Int32(length);
            Byte(element.kind);
            TypeDetail(element);
        }
        for (const auto& v : node.values) {
            // A library first met here lands between two elements; Record puts the nulls counted
            // so far ahead of it, so the elements keep their places.
            PrepareLibrary(v, element);
            WriteValue(v, element, 0, true);
        }
        // Writes the nulls at the end: [x, null, null] closes with one record of count 2.
        FlushNulls();
    }

    void WriteString(int32_t id, const std::string& text) {
        Record(RecordType::BinaryObjectString);
        Int32(id);
        String(text);
    }

    void WriteValue(const Value& v, const TypeInfo& declared, int depth, bool inArray) {
        switch (v.kind) {
            case Value::Kind::Null:
                if (declared.kind == BinaryType::Primitive) Malformed("null where a primitive is declared");
                if (inArray)
                    ++nulls_;
                else
                    Record(RecordType::ObjectNull);
                return;
            case Value::Kind::Primitive:
                if (declared.kind == BinaryType::Primitive) {
                    WritePrimitive(v, declared.primitive);
                } else if (declared.kind == BinaryType::Object) {
                    // A boxed primitive carries its type, as Object does not say how many bytes
                    // follow.
                    Record(RecordType::MemberPrimitiveTyped);
                    Byte(v.type);
                    WritePrimitive(v, v.type);
                } else {
                    Malformed("a primitive where a " + std::string(ToString(declared.kind)) + " is declared");
                }
                return;
            case Value::Kind::Node: break;
            case Value::Kind::Reference: Malformed("an unresolved reference");
        }
        if (declared.kind == BinaryType::Primitive) Malformed("an object where a primitive is declared");
        uint32_t n = CheckedNode(v.node());
        const Node& node = g_.nodes[n];
        if (node.kind == Node::Kind::String) {
            auto [id, isNew] = Lookup(n);
            if (isNew) {
                WriteString(id, node.text);
            } else {
                Record(RecordType::MemberReference);
                Int32(id);
            }
            return;
        }
        // A struct held as itself is nested; boxed (declared Object) it is an object like any other.
        if (node.kind == Node::Kind::Object && node.valueType && declared.kind != BinaryType::Object) {
            WriteObject(n, NestedId(), depth + 1);
            return;
        }
        // The id is fixed now although the body comes later, so the reference to a new node points
        // forward in the stream.
        auto [id, isNew] = Lookup(n);
        if (isNew) queue_.push_back(n);
        Record(RecordType::MemberReference);
        Int32(id);
    }

    void WritePrimitive(const Value& v, PrimitiveType declared) {
        // The types must match exactly: an Int16 in an Int32 slot is refused, not widened.
        if (v.kind != Value::Kind::Primitive || v.type != declared)
            Malformed("a value that is not the declared " + std::string(ToString(declared)));
        switch (declared) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
            // The casts keep the low bytes of bits, so the upper bits of a negative number do not
            // matter.
            case PrimitiveType::SByte: Raw(static_cast<uint8_t>(v.bits)); break;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16: Raw(static_cast<uint16_t>(v.bits)); break;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single: Raw(static_cast<uint32_t>(v.bits)); break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: Raw(v.bits); break;
            case PrimitiveType::Char: Utf8(static_cast<uint32_t>(v.bits)); break;
            case PrimitiveType::Decimal:
                if (v.bits >= g_.decimals.size()) Malformed("a Decimal without its text");
                String(g_.decimals[v.bits]);
                break;
            default: Malformed("primitive type " + std::string(ToString(declared)) + " as a value");
        }
    }

    // ---- bytes -----------------------------------------------------------------------------

    uint32_t CheckedNode(uint64_t index) const {
        // Checked at 64 bits before narrowing; otherwise index 4294967296 would turn into node 0.
        if (index >= g_.nodes.size()) Malformed("node index out of range");
        return static_cast<uint32_t>(index);
    }
    const ClassInfo& Class(const Node& n) const {
        if (n.classIndex >= g_.classes.size()) Malformed("class index out of range");
        return g_.classes[n.classIndex];
    }

    // Runs of null array elements are written as one record before whatever comes next.
    void FlushNulls() {
        if (nulls_ == 0) return;
        uint32_t n = nulls_;
        nulls_ = 0;
        // One null takes 1 byte, 2 to 255 take 2 bytes, and 256 or more take 5. Byte is used
        // because Record would call back into here.
        if (n == 1) {
            Byte(RecordType::ObjectNull);
        } else if (n < 256) {
            Byte(RecordType::ObjectNullMultiple256);
            Raw(static_cast<uint8_t>(n));
        } else {
            Byte(RecordType::ObjectNullMultiple);
            Int32(static_cast<int32_t>(n));
        }
    }
    void Record(RecordType t) {
        // Records start here so that waiting nulls go out ahead of them. Counts and type codes use
        // Byte, which does not flush.
        FlushNulls();
        Byte(t);
    }
    template <class E>
    void Byte(E e) {
        Raw(static_cast<uint8_t>(e));
    }
    void Int32(int32_t v) { Raw(v); }
    template <class T>
    void Raw(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out_.append(b, sizeof(T));
    }
    // The byte length goes first, seven bits at a time from the low end, with the top bit set
    // while more follow: 300 becomes AC 02. An empty string still writes one zero byte, hence the
    // do loop.
    void String(const std::string& s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            auto b = static_cast<uint8_t>(n & 0x7F);
            n >>= 7;
            Raw(static_cast<uint8_t>(n ? (b | 0x80) : b));
        } while (n);
        out_ += s;
    }
    // Takes one to three bytes: 0x20AC becomes E2 82 AC. Surrogate halves have no UTF-8 form and
    // throw, as does anything above 0xFFFF.
    void Utf8(uint32_t cp) {
        if (cp < 0x80) {
            Raw(static_cast<uint8_t>(cp));
        } else if (cp < 0x800) {
            Raw(static_cast<uint8_t>(0xC0 | (cp >> 6)));
            Raw(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000 && (cp < 0xD800 || cp > 0xDFFF)) {
            Raw(static_cast<uint8_t>(0xE0 | (cp >> 12)));
            Raw(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            Raw(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else {
            Malformed("Char outside the UTF-16 units a Char can hold");
        }
    }

    const Graph& g_;
    std::string out_;
    std::vector<int32_t> ids_;  // per node; 0 until it has one
    int32_t counter_ = 1;
    // The node of the last Lookup; 64 bits wide so that -1 equals no node index.
    int64_t previous_ = -1;
    std::deque<uint32_t> queue_;
    std::unordered_map<std::string, int32_t> libraries_;
    // Class name -> (class index, id of the object whose record carries its metadata).
    std::unordered_map<std::string, std::vector<std::pair<uint32_t, int32_t>>> written_;
    uint32_t nulls_ = 0;
};

}  // namespace

// Run moves the output away, so a Writer serves once; each call starts again at id 1.
std::string Write(const Graph& graph) { return Writer(graph).Run(); }

}  // namespace engine::nrbf
