#pragma once
// Reads an MS-NRBF stream into a Graph. Every count, length and nesting depth is checked against
// the limits before anything is allocated or recursed into, so a hostile stream costs at most what
// the limits allow; the first inconsistency ends the read with a message naming the byte offset.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Nrbf.h"

namespace engine::nrbf {

struct ReadLimits {
    uint32_t maxDepth = 64;               // records nested inside records
    uint32_t maxStringBytes = 1u << 20;   // one string
    uint32_t maxMembers = 1024;           // one class
    uint32_t maxClassMembers = 1u << 16;  // all class records together
    uint32_t maxArrayLength = 1u << 20;   // one array
    uint32_t maxNodes = 1u << 18;         // objects, arrays and strings together
    uint64_t maxValues = 1u << 22;        // members and elements of all objects and arrays together
};

struct ReadOptions {
    ReadLimits limits;
    // Records without member types (ClassWithMembers, SystemClassWithMembers) are readable only for
    // these classes, matched by name; their member names must agree.
    std::span<const ClassInfo> knownClasses;
};

struct ReadResult {
    Graph graph;        // complete only when ok()
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Accepts the header, BinaryLibrary, the five class records, BinaryObjectString, MemberReference
// (forward ones included), ObjectNull and its two multiple forms, MemberPrimitiveTyped, the three
// single arrays and one-dimensional BinaryArray, and MessageEnd. Remoting calls, multi-dimensional
// arrays and arrays with lower bounds are refused. Nothing may follow MessageEnd.
ReadResult Read(std::string_view bytes, const ReadOptions& options = {});

}  // namespace engine::nrbf
