/*
 * Names for the format's type enumerations, bit-exact float conversion, and the functions that
 * fill and query a Graph. The Add functions append to the graph's tables and return the new
 * entry's index, which a caller wraps with Value::OfNode to link nodes together. A class has to be
 * added before its objects, because AddObject checks the members against it. Indices stay valid as
 * the graph grows, while pointers from the lookups point into vectors that a later Add can move.
 */
#include "engine/platform/Nrbf.h"
#include "engine/core/StdCompat.h"

#include <stdexcept>

namespace engine::nrbf {

std::string_view ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    // Reached when a raw number was cast to the enumeration without being one of its names, such
    // as 4.
    return "unknown primitive";
}

std::string_view ToString(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive: return "Primitive";
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass: return "SystemClass";
        case BinaryType::Class: return "Class";
        case BinaryType::ObjectArray: return "ObjectArray";
        case BinaryType::StringArray: return "StringArray";
        case BinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    return "unknown type";
}

// Class kinds carry no array flag, so the name decides: "DailyMission[]" is an array, while a
// generic name ending in "]]" is not.
bool TypeInfo::IsArray() const {
    switch (kind) {
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray: return true;
        case BinaryType::SystemClass:
        case BinaryType::Class: return className.ends_with("[]");
        default: return false;
    }
}

// The float's 32 bits go zero-extended into the 64-bit field, so 1.0f becomes 0x3F800000, and
// AsSingle takes the low half back unchanged.
Value Value::Single(float v) { return Of(PrimitiveType::Single, std::bit_cast<uint32_t>(v)); }
Value Value::Double(double v) { return Of(PrimitiveType::Double, std::bit_cast<uint64_t>(v)); }
float Value::AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }
double Value::AsDouble() const { return std::bit_cast<double>(bits); }

uint32_t Graph::AddClass(ClassInfo info) {
    classes.push_back(std::move(info));
    return static_cast<uint32_t>(classes.size() - 1);
}

uint32_t Graph::AddString(std::string text) {
    Node n;
    n.kind = Node::Kind::String;
    n.text = std::move(text);
    nodes.push_back(std::move(n));
    return static_cast<uint32_t>(nodes.size() - 1);
}

uint32_t Graph::AddObject(uint32_t classIndex, std::vector<Value> members, bool valueType) {
    // FindMember indexes the values by the position of the class member, so a count mismatch is
    // stopped here, before the node exists.
    if (classIndex >= classes.size() || members.size() != classes[classIndex].members.size())
        throw std::logic_error("nrbf::Graph::AddObject: members do not fit the class");
    Node n;
    n.kind = Node::Kind::Object;
    n.valueType = valueType;
    n.classIndex = classIndex;
    n.values = std::move(members);
    nodes.push_back(std::move(n));
    return static_cast<uint32_t>(nodes.size() - 1);
}

uint32_t Graph::AddArray(TypeInfo elementType, std::vector<Value> elements) {
    Node n;
    n.kind = Node::Kind::Array;
    n.elementType = std::move(elementType);
    n.values = std::move(elements);
    nodes.push_back(std::move(n));
    return static_cast<uint32_t>(nodes.size() - 1);
}

const Value* Graph::FindMember(const Node& object, std::string_view name) const {
    if (object.kind != Node::Kind::Object) return nullptr;
    const auto& members = ClassOf(object).members;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == name) return &object.values[i];
    return nullptr;
}

// Null, a primitive, an index past the table and a node of another kind give the same nullptr, so
// one test covers them.
const Node* Graph::NodeAt(const Value& value, Node::Kind kind) const {
    if (!value.IsNode() || value.node() >= nodes.size()) return nullptr;
    const Node& n = nodes[value.node()];
    return n.kind == kind ? &n : nullptr;
}

}  // namespace engine::nrbf
