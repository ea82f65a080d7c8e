// The generic MS-NRBF codec: record kinds our save does not use, references in every direction,
// and streams built to hurt.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "SaveTestSupport.h"
#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"

using namespace engine::nrbf;
using savetest::Bytes;
using RT = RecordType;

namespace {

// A failed EXPECT does not stop the test, so the result is returned even after an error, and
// callers assert on what they are about to dereference. Its message shows the reader's own reason.
ReadResult ReadOk(const std::string& bytes, const ReadOptions& options = {}) {
    auto r = Read(bytes, options);
    EXPECT_TRUE(r.ok()) << r.error;
    return r;
}

// The reference points into `r`, so the result must be kept in a variable for as long as the node
// is used. The index is not checked.
const Node& RootOf(const ReadResult& r) { return r.graph.nodes[r.graph.root]; }

}  // namespace

TEST(Nrbf, EveryPrimitiveTypeComesBackBitForBit) {
    // All types share one 64-bit slot. Signed values are sign-extended into it, so an SByte of
    // -128 is 0xFFFFFFFFFFFFFF80.
    struct Case {
        PrimitiveType type;
        uint64_t bits;
    };
    // Mostly the ends of each range, where a wrong width or sign would show. NaN and -0.0 go in as
    // bits, because as floating-point numbers NaN differs from itself and -0.0 equals 0.0. A
    // DateTime keeps its kind in the top two bits, above the ticks. The 0 for Decimal is a
    // position in the graph's `decimals`, where the text is kept.
    const Case cases[] = {
        {PrimitiveType::Boolean, 1},
        {PrimitiveType::Byte, 0xFE},
        {PrimitiveType::SByte, static_cast<uint64_t>(int64_t{-128})},
        {PrimitiveType::Char, 0x20AC},  // euro sign, three bytes of UTF-8
        {PrimitiveType::Int16, static_cast<uint64_t>(int64_t{-32768})},
        {PrimitiveType::UInt16, 0xFFFF},
        {PrimitiveType::Int32, static_cast<uint64_t>(int64_t{std::numeric_limits<int32_t>::min()})},
        {PrimitiveType::UInt32, 0xFFFFFFFF},
        {PrimitiveType::Int64, static_cast<uint64_t>(std::numeric_limits<int64_t>::min())},
        {PrimitiveType::UInt64, ~uint64_t{0}},
        {PrimitiveType::Single, Value::Single(std::numeric_limits<float>::quiet_NaN()).bits},
        {PrimitiveType::Double, Value::Double(-0.0).bits},
        {PrimitiveType::TimeSpan, static_cast<uint64_t>(int64_t{-864000000000})},
        {PrimitiveType::DateTime, 3155378975999999999ull | (uint64_t{1} << 62)},  // MaxValue, kind UTC
        {PrimitiveType::Decimal, 0},
    };
    Graph g;
    g.decimals.push_back("-79228162514264337593543950335.5");
    ClassInfo cls{"Primitives", "Lib, Version=1.0.0.0", {}};
    std::vector<Value> values, boxed;
    // Member i holds case i, an order that the comparison loop below relies on.
    for (const auto& c : cases) {
        cls.members.push_back({std::string(ToString(c.type)), TypeInfo::Primitive(c.type)});
        values.push_back(Value::Of(c.type, c.bits));
    }
    cls.members.push_back({"boxed", TypeInfo::Object()});
    // The array is built before push_back runs, so it holds the 15 cases and not a reference to
    // itself. In a member the type is declared by the class, while in an object[] each value must
    // carry its own, so both ways of writing a primitive are covered.
    values.push_back(Value::OfNode(g.AddArray(TypeInfo::Object(), values)));  // the same values boxed in an object[]
    uint32_t c = g.AddClass(cls);
    g.root = g.AddObject(c, values);

    std::string bytes = Write(g);
    auto r = ReadOk(bytes);
    const Node& root = RootOf(r);
    // The 15 primitives and the array make 16. Stopping here on a mismatch keeps the indexing
    // below in range.
    ASSERT_EQ(root.values.size(), std::size(cases) + 1);
    const Node* array = r.graph.NodeAt(root.values.back(), Node::Kind::Array);
    ASSERT_NE(array, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(root.values[i], Value::Of(cases[i].type, cases[i].bits)) << ToString(cases[i].type);
        EXPECT_EQ(array->values[i], Value::Of(cases[i].type, cases[i].bits)) << "boxed " << ToString(cases[i].type);
    }
    EXPECT_EQ(r.graph.decimals, g.decimals);
    // Writing the graph that was read must give the same bytes, which also covers what the checks
    // above do not look at.
    EXPECT_EQ(Write(r.graph), bytes);
}

TEST(Nrbf, SharingCyclesStringsAndNullRunsSurviveARoundTrip) {
    Graph g;
    uint32_t nodeClass =
        g.AddClass({"Link", "Lib", {{"name", TypeInfo::String()}, {"next", TypeInfo::Class("Link", "Lib")}}});
    uint32_t name = g.AddString("\u00fcber");
    // `b` has no index yet, so `next` starts as null and is filled in once both objects exist.
    uint32_t a = g.AddObject(nodeClass, {Value::OfNode(name), Value::Null()});
    uint32_t b = g.AddObject(nodeClass, {Value::OfNode(name), Value::OfNode(a)});
    g.nodes[a].values[1] = Value::OfNode(b);  // a -> b -> a
    std::vector<Value> items = {Value::OfNode(a), Value::Null(), Value::OfNode(name)};
    // The nulls take places 3 to 302, which puts `b` at 303. A count of 300 does not fit the
    // one-byte form, which ends at 255.
    items.resize(items.size() + 300);  // a run of 300 nulls needs the four-byte count
    items.push_back(Value::OfNode(b));
    // A short run at the very end, so that a writer which flushes its nulls when the next value
    // comes must also do so when the array ends. The array has 306 elements in all.
    items.resize(items.size() + 2);
    g.root = g.AddArray(TypeInfo::Object(), items);

    std::string bytes = Write(g);
    auto r = ReadOk(bytes);
    const Node& root = RootOf(r);
    ASSERT_EQ(root.values.size(), items.size());
    // Checks that both runs came back with the right length: one null too many or too few would
    // shift what follows.
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(root.values[i].IsNull(), items[i].IsNull()) << i;
    const Node* ra = r.graph.NodeAt(root.values[0], Node::Kind::Object);
    const Node* rb = r.graph.NodeAt(root.values[303], Node::Kind::Object);
    ASSERT_TRUE(ra && rb);
    // These values refer to nodes by index, so equality means the same object and not merely one
    // that looks alike.
    EXPECT_EQ(*r.graph.FindMember(*ra, "next"), root.values[303]);
    EXPECT_EQ(*r.graph.FindMember(*rb, "next"), root.values[0]);
    // One string object, held from three places.
    EXPECT_EQ(*r.graph.FindMember(*ra, "name"), root.values[2]);
    EXPECT_EQ(*r.graph.FindMember(*rb, "name"), root.values[2]);
    EXPECT_EQ(r.graph.NodeAt(root.values[2], Node::Kind::String)->text, "\u00fcber");
    EXPECT_EQ(Write(r.graph), bytes);
}

// Written by hand as another writer might: the library announced in the middle of a record,
// references to objects further on, a string array, and a BinaryArray of a class.
TEST(Nrbf, ForwardReferencesAndLateLibrariesResolve) {
    // Object 1 refers to 5 and 3 before either is defined. The library record then stands between
    // its second and third values and must not be taken for a value itself. The third value is
    // array 4, defined in place, with a reference to 5 and a null. Array 3 and object 5 follow at
    // the top level.
    Bytes b;
    b.header(1)
        .rec(RT::SystemClassWithMembersAndTypes).i32(1).str("Holder").i32(3).str("later").str("names").str("things")
        .u8(2).u8(6).u8(5)  // Object, StringArray, ObjectArray
        .rec(RT::MemberReference).i32(5)
        .rec(RT::MemberReference).i32(3)
        .rec(RT::BinaryLibrary).i32(9).str("Other, Version=2.0.0.0")
        .rec(RT::BinaryArray).i32(4).u8(0).i32(1).i32(2).u8(4).str("Thing").i32(9)
        .rec(RT::MemberReference).i32(5)
        .rec(RT::ObjectNull)
        .rec(RT::ArraySingleString).i32(3).i32(2)
        .rec(RT::BinaryObjectString).i32(6).str("first")
        .rec(RT::MemberReference).i32(6)
        .rec(RT::ClassWithMembersAndTypes).i32(5).str("Thing").i32(1).str("n").u8(0).u8(8).i32(9).i32(42)
        .end();
    auto r = ReadOk(b.s);
    const Graph& g = r.graph;
    const Node& holder = RootOf(r);
    const Node* later = g.NodeAt(holder.values[0], Node::Kind::Object);
    ASSERT_NE(later, nullptr);
    // The class record holds the library's id, 9, and the graph must give its name.
    EXPECT_EQ(g.ClassOf(*later).library, "Other, Version=2.0.0.0");
    EXPECT_EQ(*g.FindMember(*later, "n"), Value::Int32(42));
    const Node* names = g.NodeAt(holder.values[1], Node::Kind::Array);
    ASSERT_NE(names, nullptr);
    // The first element defines string 6 and the second refers to it, so both must lead to one
    // node.
    EXPECT_EQ(names->values[0], names->values[1]);
    const Node* things = g.NodeAt(holder.values[2], Node::Kind::Array);
    ASSERT_NE(things, nullptr);
    // Two forward references to object 5, one from a member and one from an array element, must
    // end at the same node.
    EXPECT_EQ(things->values[0], holder.values[0]);
    EXPECT_TRUE(things->values[1].IsNull());
}

TEST(Nrbf, RecordsWithoutMemberTypesNeedAKnownClass) {
    // The record used below gives member names but no types, so the reader cannot know how many
    // bytes `a` takes unless a known class tells it.
    const ClassInfo known{"Pair", "Lib", {{"a", TypeInfo::Primitive(PrimitiveType::Int16)}, {"b", TypeInfo::String()}}};
    Bytes b;
    b.header(1)
        .rec(RT::BinaryLibrary).i32(2).str("Lib")
        .rec(RT::ClassWithMembers).i32(1).str("Pair").i32(2).str("a").str("b").i32(2)
        .raw<int16_t>(-2)
        .rec(RT::BinaryObjectString).i32(3).str("x")
        .end();
    ReadOptions options;
    // The span does not own the class, so `known` must outlive the reads that use these options.
    options.knownClasses = std::span(&known, 1);
    auto r = ReadOk(b.s, options);
    // The two bytes must be sign-extended: -2 read as an unsigned 0xFFFE would not equal this
    // value.
    EXPECT_EQ(RootOf(r).values[0], Value::Of(PrimitiveType::Int16, static_cast<uint64_t>(int64_t{-2})));

    auto unknown = Read(b.s);
    EXPECT_NE(unknown.error.find("class Pair comes without member types and is not a known class"), std::string::npos)
        << unknown.error;
    // Count and types still match and one name differs, so the names have to be compared as well.
    ClassInfo renamed = known;
    renamed.members[1].name = "c";
    options.knownClasses = std::span(&renamed, 1);
    EXPECT_NE(Read(b.s, options).error.find("does not have the members of the known class"), std::string::npos);
}

TEST(Nrbf, HostileStreamsAreRefusedWithAReason) {
    // An object of class "C" whose one member, of type Object, is what `tail` adds.
    auto holder = [](int32_t id = 1) {
        Bytes b;
        b.header(id).rec(RT::SystemClassWithMembersAndTypes).i32(id).str("C").i32(1).str("v").u8(2);
        return b;
    };
    auto top = [] { return Bytes().header(1); };
    // The length is stored seven bits to a byte, lowest first, with the high bit set when more
    // follow. 80 80 80 40 is thus 0x40 << 21 = 134217728, and FF FF FF FF 0F is 2^32-1. A sixth
    // byte is refused even though its bits are zero.
    auto stringHeld = [&] { return holder().rec(RT::BinaryObjectString).i32(2); };  // then its length
    // The case adds the value's bytes after the type: boxedHeld(1).u8(2) is a Boolean whose byte
    // is 2. The DateTime case is one tick past the largest value, 3155378975999999999. The Char
    // case appends a character that needs two UTF-16 units.
    auto boxedHeld = [&](uint8_t type) { return holder().rec(RT::MemberPrimitiveTyped).u8(type); };
    // As an array length, a null count or a member count, this lets a stream of a few dozen bytes
    // claim two billion entries. The limit has to refuse the count before memory is set aside for
    // it.
    const int32_t big = std::numeric_limits<int32_t>::max();
    Bytes deep = holder();
    // Far deeper than the limit of 64, so the reader must give up early instead of following the
    // records down.
    for (int i = 0; i < 100000; ++i) deep.rec(RT::ClassWithId).i32(-1 - i).i32(1);

    // `error` is a part of the expected message, so that a case cannot pass by being refused for
    // some other reason.
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Most cases are a well-formed start with one thing wrong. The array of 1000 Int32 would need
    // 4000 bytes but has a single element, and the null run puts 4 nulls where 3 elements are
    // left. For the missing root, the replace call overwrites the four bytes after the header's
    // type byte, turning root id 1 into 5 while the object keeps id 1.
    const Case cases[] = {
        {"empty", "", "the stream is empty"},
        {"no header", Bytes().rec(RT::MessageEnd).s, "does not start with a header"},
        {"version 2.0", Bytes().rec(RT::SerializedStreamHeader).i32(1).i32(-1).i32(2).i32(0).s, "format version 2.0"},
        {"no end record", holder().rec(RT::ObjectNull).s, "ends in the middle of a record"},
        {"bytes after the end", holder().rec(RT::ObjectNull).end().u8(0).s, "1 bytes follow the end record"},
        {"array of 2^31-1 nulls",
         top().rec(RT::ArraySingleObject).i32(1).i32(big).rec(RT::ObjectNullMultiple).i32(big).end().s,
         "array length 2147483647 is more than the limit"},
        {"negative array length", top().rec(RT::ArraySingleObject).i32(1).i32(-1).end().s,
         "array length -1 is negative"},
        {"array longer than the stream", top().rec(RT::ArraySinglePrimitive).i32(1).i32(1000).u8(8).i32(5).end().s,
         "the stream ends inside the 1000 elements"},
        {"null run past the end",
         top().rec(RT::ArraySingleObject).i32(1).i32(3).rec(RT::ObjectNullMultiple256).u8(4).end().s,
         "a run of nulls does not fit the 3 elements left"},
        {"empty null run", top().rec(RT::ArraySingleObject).i32(1).i32(3).rec(RT::ObjectNullMultiple).i32(0).end().s,
         "a run of nulls does not fit"},
        {"null run in an object", holder().rec(RT::ObjectNullMultiple256).u8(2).end().s,
         "a run of nulls outside an array"},
        {"2^31-1 members", top().rec(RT::SystemClassWithMembersAndTypes).i32(1).str("C").i32(big).s,
         "member count 2147483647 is more than the limit"},
        {"string length of 2^32-1", stringHeld().u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F).s,
         "string length is more than 2147483647"},
        {"string length of six bytes", stringHeld().u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0).s,
         "string length is more than 2147483647"},
        {"string past the limit", stringHeld().u8(0x80).u8(0x80).u8(0x80).u8(0x40).s,
         "string of 134217728 bytes is more than the limit"},
        {"string past the end", stringHeld().u8(10).s, "the stream ends inside a string of 10 bytes"},
        {"overlong UTF-8", stringHeld().str("\xC0\xAF").end().s, "string is not valid UTF-8"},
        {"deep nesting", deep.s, "records are nested more than 64 deep"},
        {"forward reference never defined", holder().rec(RT::MemberReference).i32(7).end().s,
         "object 7 is referred to but never defined"},
        {"root never defined", holder(1).rec(RT::ObjectNull).end().s.replace(1, 4, std::string("\x05\0\0\0", 4)),
         "the root object 5 is never defined"},
        {"id defined twice", holder().rec(RT::BinaryObjectString).i32(1).str("x").end().s,
         "object id 1 is defined twice"},
        {"class of an unknown object", holder().rec(RT::ClassWithId).i32(2).i32(99).end().s,
         "uses the class of object 99, which has not been defined"},
        {"unknown library", top().rec(RT::ClassWithMembersAndTypes).i32(1).str("C").i32(0).i32(9).end().s,
         "library 9 is not defined before its use"},
        {"library without a name", top().rec(RT::BinaryLibrary).i32(2).str("").end().s, "library 2 has no name"},
        {"reference to a nested struct", holder().rec(RT::MemberReference).i32(-3).end().s,
         "reference to object -3, which cannot be referred to"},
        {"boxed primitive in a string member",
         top().rec(RT::SystemClassWithMembersAndTypes).i32(1).str("C").i32(1).str("s").u8(1)
             .rec(RT::MemberPrimitiveTyped).u8(8).i32(3).end().s,
         "a boxed primitive stands where a String is declared"},
        {"Boolean of 2", boxedHeld(1).u8(2).end().s, "Boolean byte 2 is neither 0 nor 1"},
        {"null primitive type", boxedHeld(17).end().s, "primitive type 17 cannot be a value's type"},
        {"DateTime past 9999", boxedHeld(13).i64(3155378976000000000).end().s, "DateTime ticks are past the year 9999"},
        {"Decimal that is no number", boxedHeld(5).str("1e5").end().s, "Decimal \"1e5\" is not a number"},
        {"Char of four bytes", boxedHeld(3).s + "\xF0\x9F\x98\x80", "Char is not a UTF-8 sequence of one UTF-16 unit"},
        {"reference outside an object", top().rec(RT::MemberReference).i32(1).end().s,
         "record type 9 cannot stand outside an object"},
        {"remoting call", top().rec(RT::MethodCall).end().s, "record type 21 cannot stand outside an object"},
        {"two-dimensional array", top().rec(RT::BinaryArray).i32(1).u8(2).i32(2).i32(1).i32(1).u8(2).end().s,
         "array 1 is multi-dimensional or has lower bounds"},
        {"unknown member type kind",
         top().rec(RT::SystemClassWithMembersAndTypes).i32(1).str("C").i32(1).str("v").u8(8).s,
         "member v has the unknown type kind 8"},
        {"object id 0", Bytes().header(0).rec(RT::BinaryObjectString).i32(0).str("x").end().s, "object id 0"},
    };
    for (const auto& c : cases) {
        auto r = Read(c.bytes);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        // rfind with position 0 can match at the start alone, so this asks for a message that
        // begins with the byte offset. An object that is never defined is exempt: that is known
        // once the whole stream has been read, so there is no one place to name.
        EXPECT_EQ(r.error.rfind("at byte ", 0) == 0 || r.error.find("never defined") != std::string::npos, true)
            << c.name << ": the message names where it went wrong: " << r.error;
    }
}

TEST(Nrbf, TheTotalsOfAStreamAreBounded) {
    ReadOptions tight;
    // Limits this small let a few records go one past them.
    tight.limits.maxValues = 10;
    tight.limits.maxNodes = 3;
    // One array of 11 nulls is a single object, so it exceeds the 10 values without reaching the
    // limit on nodes. A run counts by the elements it fills, not as one record.
    auto manyValues =
        Bytes().header(1).rec(RT::ArraySingleObject).i32(1).i32(11).rec(RT::ObjectNullMultiple256).u8(11).end().s;
    EXPECT_NE(Read(manyValues, tight).error.find("more than 10 members and elements in the stream"), std::string::npos);
    Bytes manyNodes;
    manyNodes.header(1);
    // Four strings at the top level have no members or elements, so the limit of 3 nodes is the
    // one they exceed.
    for (int i = 1; i <= 4; ++i) manyNodes.rec(RT::BinaryObjectString).i32(i).str("s");
    EXPECT_NE(Read(manyNodes.end().s, tight).error.find("more than 3 objects in the stream"), std::string::npos);
}
