#pragma once
// =====================================================================================
//  MS-NRBF, the .NET Remoting binary format that .NET's and Mono's BinaryFormatter write.
//
//  A stream is a header, records, and an end record. Objects, arrays and strings carry ids;
//  a member either holds its value inline (primitives, nested structs and enums, the first
//  sight of a string) or refers to an object by id, often one defined further on.
//
//  Here a stream is read into a Graph, a small tree of values with every reference resolved
//  to a node index (NrbfReader.h), and a Graph is written back exactly as BinaryFormatter
//  would write that object graph (NrbfWriter.h). The Graph knows nothing of any game class;
//  callers map their records onto it.
// =====================================================================================
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// RecordTypeEnumeration: the first byte of every record.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0, ClassWithId = 1, SystemClassWithMembers = 2, ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4, ClassWithMembersAndTypes = 5, BinaryObjectString = 6,
    BinaryArray = 7, MemberPrimitiveTyped = 8, MemberReference = 9, ObjectNull = 10, MessageEnd = 11,
    BinaryLibrary = 12, ObjectNullMultiple256 = 13, ObjectNullMultiple = 14, ArraySinglePrimitive = 15,
    ArraySingleObject = 16, ArraySingleString = 17, MethodCall = 21, MethodReturn = 22,
};

// BinaryArrayTypeEnumeration; only the one-dimensional kinds without lower bounds are read.
enum class ArrayKind : uint8_t {
    Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4, RectangularOffset = 5,
};

// PrimitiveTypeEnumeration. 4 is unused; Null and String occur only in remoting calls.
enum class PrimitiveType : uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
    Null = 17, String = 18,
};

// BinaryTypeEnumeration: how a member's (or an array element's) type is declared.
enum class BinaryType : uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
    PrimitiveArray = 7,
};

std::string_view ToString(PrimitiveType type);
std::string_view ToString(BinaryType type);

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive, PrimitiveArray
    std::string className;                          // SystemClass, Class ("DailyMission[]" for arrays)
    std::string library;                            // Class: the library that defines it

    static TypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    static TypeInfo Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }
    static TypeInfo PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }

    // Whether values of this type are arrays themselves (the elements of a jagged array).
    bool IsArray() const;
    bool operator==(const TypeInfo&) const = default;
};

struct Member {
    std::string name;
    TypeInfo type;
    bool operator==(const Member&) const = default;
};

// Class metadata, shared by every object of the class.
struct ClassInfo {
    std::string name;     // full type name, "GameData", "System.Collections.Generic.List`1[[...]]"
    std::string library;  // empty for system classes (mscorlib)
    std::vector<Member> members;
    bool operator==(const ClassInfo&) const = default;
};

// One value: null, a primitive, or a node of the graph.
struct Value {
    // Reference occurs only inside the reader, before ids are resolved; a Graph never holds one.
    enum class Kind : uint8_t { Null, Primitive, Node, Reference };

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;  // Primitive
    // Primitive: signed integers, TimeSpan and DateTime sign-extended, unsigned ones and Char (the
    // code point) zero-extended, Boolean 0 or 1, Single and Double their IEEE bits, Decimal an index
    // into Graph::decimals. Node: the node index. Reference: the stream id.
    uint64_t bits = 0;

    static Value Null() { return {}; }
    static Value OfNode(uint32_t node) { return {Kind::Node, PrimitiveType::Null, node}; }
    static Value Of(PrimitiveType type, uint64_t bits) { return {Kind::Primitive, type, bits}; }
    static Value Bool(bool v) { return Of(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Int32(int32_t v) { return Of(PrimitiveType::Int32, static_cast<uint64_t>(int64_t{v})); }
    static Value Int64(int64_t v) { return Of(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static Value Single(float v);
    static Value Double(double v);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsNode() const { return kind == Kind::Node; }
    bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
    uint32_t node() const { return static_cast<uint32_t>(bits); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    uint64_t AsUInt64() const { return bits; }
    bool AsBool() const { return bits != 0; }
    float AsSingle() const;
    double AsDouble() const;

    // Bitwise: a NaN equals the same NaN, so read-back comparisons are exact.
    bool operator==(const Value&) const = default;
};

struct Node {
    enum class Kind : uint8_t { String, Object, Array };

    Kind kind = Kind::Object;
    // Object: a struct or enum, written nested at each place that holds it, never referred to.
    bool valueType = false;
    int32_t id = 0;             // the id in the stream it was read from; 0 when built in code
    uint32_t classIndex = 0;    // Object: index into Graph::classes
    TypeInfo elementType;       // Array
    std::string text;           // String (UTF-8)
    std::vector<Value> values;  // Object: members in class order; Array: elements
};

// An object graph. Nodes refer to each other by index; any node may be shared or part of a
// cycle, except that value-type objects must form a tree (a struct cannot hold itself).
struct Graph {
    std::vector<ClassInfo> classes;
    std::vector<Node> nodes;
    std::vector<std::string> decimals;  // texts of Decimal values ("-12.50")
    uint32_t root = 0;

    uint32_t AddClass(ClassInfo info);
    uint32_t AddString(std::string text);
    uint32_t AddObject(uint32_t classIndex, std::vector<Value> members, bool valueType = false);
    uint32_t AddArray(TypeInfo elementType, std::vector<Value> elements);

    const ClassInfo& ClassOf(const Node& object) const { return classes[object.classIndex]; }
    // The member called `name`, or nothing when the object's class has no such member.
    const Value* FindMember(const Node& object, std::string_view name) const;
    // The node a value points at, or nothing when it is not a node of that kind.
    const Node* NodeAt(const Value& value, Node::Kind kind) const;
};

}  // namespace engine::nrbf
