// Shape libraries: the committed art loads and keeps its placement rules; files round-trip; a bad file is
// refused with its file and field and never crashes; unknown names warn once; files are read once per path.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShapeLibrary.h"
#include "tests/engine/platform/TempFolder.h"

using namespace engine;

namespace {

// The build has to define the macro as the data folder's path, since nothing here falls back to
// another place.
const std::filesystem::path kArt = std::filesystem::path(KORVANE_DATA_DIR) / "art";

// Reports a failed read with its reason and then returns null, because gtest's ASSERT macros
// cannot be used in a function that returns a value. Callers therefore have to check the pointer
// before they use it.
std::shared_ptr<const ShapeLibrary> Art(const char* file) {
    std::string error;
    auto lib = ShapeLibrary::ReadFile(kArt / file, error);
    EXPECT_TRUE(lib) << error;
    return lib;
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the next
// line of a test can already load the file. An existing file is replaced, and binary mode keeps
// the bytes exactly as given.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Hands the message back for the caller to match, and fails by itself if the text is accepted.
// Only the first 200 characters are printed, as one of the texts is longer than the largest file
// allowed.
std::string Refusal(const std::string& text) {
    std::string error;
    EXPECT_FALSE(ShapeLibrary::Read(text, "bad.json", error)) << text.substr(0, 200);
    return error;
}

// The text is spliced in as it stands, so an error in it is reported under "sets.a[0]". A list
// such as "{...}, {...}" becomes several shapes of the same set, which the test of the shape limit
// relies on.
std::string OneShape(const std::string& shape) { return R"({"format": 1, "sets": {"a": [)" + shape + "]}}"; }

}  // namespace

TEST(ShapeLibrary, CommittedArtKeepsItsPlacementRules) {
    // Strips are 4 wide with their top at y = 0, so they join side by side and meet the ground line.
    auto world = Art("world.json");
    ASSERT_TRUE(world);
    for (const char* strip : {"ground_grass", "ground_dirt", "ground_concrete", "ground_metal"}) {
        SCOPED_TRACE(strip);
        // The name has to be checked first, because Bounds does not fail for an unknown one: it
        // answers with a rectangle of zero width.
        ASSERT_TRUE(world->Has(strip));
        const Rect b = world->Bounds(strip);
        // A left edge at -2 and a width of 4 put the right edge at 2, so strips placed 4 apart
        // touch without a gap.
        EXPECT_NEAR(b.x, -2, 0.05f);
        EXPECT_NEAR(b.width, 4, 0.1f);
        EXPECT_NEAR(b.y + b.height, 0, 0.16f) << "the top, grass blades aside";
    }
    // Things that stand have their base on y = 0 (an outline's half width below at most).
    struct Standing {
        const char* file;
        std::vector<const char*> names;
    };
    const std::vector<Standing> standing = {
        {"world.json", {"crate_wood", "rock_0", "rock_1", "rock_2", "metal_plate", "girder_post"}},
        {"props.json", {"tank_barrel", "tank_gas", "booth_unlit", "booth_lit", "shop_stall", "shop_goods", "shop_sign",
                        "shop_lucky_wheel", "flag_end", "lamp_street"}},
    };
    for (const Standing& s : standing) {
        auto lib = Art(s.file);
        ASSERT_TRUE(lib);
        // The trace names the thing at fault, as the same comparison runs for each name of both
        // files.
        for (const char* name : s.names) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(lib->Has(name));
            EXPECT_NEAR(lib->Bounds(name).y, 0, 0.03f);
        }
    }
    // Icons fit the unit box an interface image scales to its rectangle; the chapter pictures are as tall
    // and 1.5625 wide, the shape of their frames.
    auto icons = Art("icons.json");
    ASSERT_TRUE(icons);
    // The loop below checks only the sets it finds, so without this floor a nearly empty file
    // would pass.
    EXPECT_GE(icons->sets().size(), 10u);
    for (const auto& [name, shapes] : icons->sets()) {
        SCOPED_TRACE(name);
        const Rect b = icons->Bounds(name);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The limit is half the unit box plus a margin of 0.05, and for a chapter
        // picture 0.55 * 1.5625, about 0.86 to either side.
        const float halfWidth = name.rfind("chapter_", 0) == 0 ? 0.55f * 1.5625f : 0.55f;
        EXPECT_GE(b.x, -halfWidth);
        EXPECT_GE(b.y, -0.55f);
        EXPECT_LE(b.x + b.width, halfWidth);
        EXPECT_LE(b.y + b.height, 0.55f);
    }
    // The weathers' skies cover any camera up to a size of 15.
    auto sky = Art("sky.json");
    ASSERT_TRUE(sky);
    for (const char* name : {"sky_night", "sky_rain", "sky_snow", "sky_day"}) {
        // A missing sky needs no check of its own: its zero width fails the first comparison.
        const Rect b = sky->Bounds(name);
        EXPECT_GE(b.width, 40) << name;
        EXPECT_GE(b.height, 30) << name;
    }
    // The effects have no placement rule here, they only have to load.
    ASSERT_TRUE(Art("effects.json"));
}

// Builds one shape of each kind, writes them to text, reads that back and compares field by field.
// The last check compares whole texts, and so also covers written fields that have no comparison
// of their own, such as the capsule's radius. A new field needs a value here that differs from its
// default, or losing it would go unnoticed.
TEST(ShapeLibrary, WrittenFilesReadBackShapeForShape) {
    // The kind is left alone, since a new shape is a polygon until told otherwise.
    VectorShape polygon;
    polygon.points = {{0, 0}, {1.25f, 0}, {0.5f, 2}};
    polygon.color = Color::Hex(0x336699);
    polygon.gradient = true;
    polygon.gradientTo = Color::Hex(0x11223380, true);
    polygon.gradientAngle = 30;
    polygon.outline = Color::Hex(0x1b1b24);
    polygon.outlineWidth = 0.035f;
    VectorShape circle;
    circle.kind = ShapeKind::Circle;
    circle.center = {-1.5f, 2.25f};
    circle.radius = 0.4f;
    VectorShape ellipse;
    ellipse.kind = ShapeKind::Ellipse;
    ellipse.size = {2, 0.5f};
    VectorShape rounded;
    rounded.kind = ShapeKind::RoundedRect;
    rounded.center = {0, 0.5f};
    rounded.size = {1, 1};
    rounded.cornerRadius = 0.05f;
    VectorShape capsule;
    capsule.kind = ShapeKind::Capsule;
    capsule.points = {{0, -0.5f}, {0, 0.5f}};
    capsule.radius = 0.045f;
    VectorShape line;
    line.kind = ShapeKind::Polyline;
    line.points = {{-2, 0}, {2, 0}, {2, -1}};
    line.lineWidth = 0.049f;
    // The second set shows that sets stay apart. Its shape is not compared directly, only through
    // the count of sets and the final comparison of texts.
    const ShapeLibrary::Sets sets = {{"all", {polygon, circle, ellipse, rounded, capsule, line}}, {"one", {circle}}};

    std::string error;
    auto lib = ShapeLibrary::Read(ShapeLibrary::Write(sets), "round.json", error);
    ASSERT_TRUE(lib) << error;
    ASSERT_EQ(lib->sets().size(), 2u);
    const auto* all = lib->Get("all");
    ASSERT_TRUE(all);
    // The loop indexes the shapes that were read by the size of the wanted list, so a shorter
    // result has to stop the test here.
    ASSERT_EQ(all->size(), 6u);
    const auto& want = sets.at("all");
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const VectorShape &a = (*all)[i], &b = want[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.center, b.center);
        EXPECT_EQ(a.gradient, b.gradient);
        EXPECT_NEAR(a.gradientAngle, b.gradientAngle, 1e-3f);
        EXPECT_NEAR(a.outlineWidth, b.outlineWidth, 1e-3f);
        // The first pair names its type so that the compiler can deduce it for the braces that
        // follow. Half a step of 1/255, about 0.002, allows for channels rounded to 8 bits. Only
        // red and alpha are compared here, green and blue by the final texts.
        for (auto [x, y] : {std::pair{a.color, b.color}, {a.gradientTo, b.gradientTo}, {a.outline, b.outline}}) {
            EXPECT_NEAR(x.r, y.r, 0.5f / 255);
            EXPECT_NEAR(x.a, y.a, 0.5f / 255);
        }
    }
    // These indices follow the order of the list in sets: 1 is the circle, 2 the ellipse, 3 the
    // rounded rectangle and 5 the polyline. Reordering that list means changing them too.
    EXPECT_NEAR((*all)[1].radius, 0.4f, 1e-6f);
    EXPECT_EQ((*all)[2].size, (Vector2{2, 0.5f}));
    EXPECT_NEAR((*all)[3].cornerRadius, 0.05f, 1e-6f);
    EXPECT_NEAR((*all)[5].lineWidth, 0.049f, 1e-6f);
    // Writing is stable: what was read writes out the same text.
    EXPECT_EQ(ShapeLibrary::Write(lib->sets()), ShapeLibrary::Write(sets));
}

// Each text breaks one rule, and the expected message gives the file, the path of the field and
// the reason. Two limits are then overstepped by a single entry.
TEST(ShapeLibrary, BadFilesAreRefusedWithTheirFieldAndNeverCrash) {
    const std::string circle = R"({"type": "circle", "radius": 1})";
    // This makes 21 brackets that are never closed. The expected message is about depth and not
    // about invalid JSON, so the depth has to be noticed before the missing ends are.
    std::string deep = "[";
    for (int i = 0; i < 20; ++i) deep += "[";
    struct Case {
        std::string text;
        std::string message;
    };
    // Some texts break a second rule as well and so fix the order of the checks: the oversized one
    // is all spaces, yet its size is reported and not its syntax. Points are a flat list of x and
    // y, so [0, 0, 1, 1] is two points, and a fifth number does not make a third.
    const std::vector<Case> cases = {
        {"{", "bad.json: (file): is not valid JSON"},
        {deep, "bad.json: (file): is nested deeper than 8 levels"},
        {std::string(ShapeLibrary::kMaxFileBytes + 1, ' '), "bad.json: (file): is larger than"},
        {"[]", "bad.json: (top): must be an object"},
        {R"({"sets": {}})", "bad.json: format: is missing"},
        {R"({"format": 2, "sets": {}})", "bad.json: format: must be 1"},
        {R"({"format": 1, "sets": {}, "colour": 1})", "bad.json: colour: is not a known field"},
        {R"({"format": 1})", "bad.json: sets: is missing"},
        {R"({"format": 1, "sets": []})", "bad.json: sets: must be an object"},
        {R"({"format": 1, "sets": {"a": []}})", "bad.json: sets.a: must hold at least one shape"},
        {R"({"format": 1, "sets": {"a": {}}})", "bad.json: sets.a: must be an array"},
        {R"({"format": 1, "sets": {"": [)" + circle + "]}}", "bad.json: sets.: must not be empty"},
        {R"({"format": 1, "sets": {")" + std::string(65, 'x') + R"(": [)" + circle + "]}}", "is longer than 64 characters"},
        {OneShape(R"({"radius": 1})"), "bad.json: sets.a[0].type: is missing"},
        {OneShape(R"({"type": "star"})"),
         "bad.json: sets.a[0].type: must be polygon, circle, ellipse, roundedRect, capsule or polyline"},
        {OneShape(R"({"type": 7})"), "bad.json: sets.a[0].type: must be a string"},
        {OneShape(R"({"type": "circle", "radious": 1})"), "bad.json: sets.a[0].radious: is not a known field for a circle"},
        {OneShape(R"({"type": "circle"})"), "bad.json: sets.a[0].radius: is missing"},
        {OneShape(R"({"type": "circle", "radius": -1})"), "bad.json: sets.a[0].radius: must be a number from 0 to 10000"},
        {OneShape(R"({"type": "circle", "radius": "1"})"), "bad.json: sets.a[0].radius: must be a number"},
        {OneShape(R"({"type": "circle", "radius": 1, "center": [1e300, 0]})"), "bad.json: sets.a[0].center[0]: must be a number"},
        {OneShape(R"({"type": "circle", "radius": 1, "center": [1]})"), "bad.json: sets.a[0].center: must be an array [x, y]"},
        {OneShape(R"({"type": "circle", "radius": 1, "color": "red"})"), "bad.json: sets.a[0].color: must be a colour"},
        {OneShape(R"({"type": "circle", "radius": 1, "color": "#12345g"})"), "bad.json: sets.a[0].color: must be a colour"},
        {OneShape(R"({"type": "circle", "radius": 1, "gradient": {"angle": 3}})"), "bad.json: sets.a[0].gradient.to: is missing"},
        {OneShape(R"({"type": "circle", "radius": 1, "gradient": {"to": "#ffffff", "turn": 3}})"),
         "bad.json: sets.a[0].gradient.turn: is not a known field"},
        {OneShape(R"({"type": "polygon", "points": [0, 0, 1, 1]})"), "bad.json: sets.a[0].points: must hold at least 3 points"},
        {OneShape(R"({"type": "polygon", "points": [0, 0, 1, 1, 2]})"),
         "bad.json: sets.a[0].points: must hold at least 3 points"},
        {OneShape(R"({"type": "capsule", "radius": 1, "points": [0, 0, 1, 1, 2, 2]})"),
         "bad.json: sets.a[0].points: must hold exactly 2 points"},
        {OneShape(R"({"type": "ellipse"})"), "bad.json: sets.a[0].size: is missing"},
        {OneShape(R"({"type": "roundedRect", "size": [-1, 1]})"),
         "bad.json: sets.a[0].size[0]: must be a number from 0 to 10000"},
    };
    for (const Case& c : cases) {
        const std::string error = Refusal(c.text);
        // Looking for a part of the message lets a case leave out its end, such as the size limit
        // in bytes, or its beginning.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
    // Counts are bounded before anything is built.
    std::string many = R"({"type": "polygon", "points": [)";
    // Each round adds one x and y pair, ending one point past the limit. The limits come from the
    // constants, but the expected messages spell out 2048 and 512, so a changed limit needs these
    // texts changed too.
    for (size_t i = 0; i < ShapeLibrary::kMaxPoints + 1; ++i) many += (i ? ", " : "") + std::string("0, 0");
    EXPECT_NE(Refusal(OneShape(many + "]}")).find("sets.a[0].points: has more than 2048 entries"), std::string::npos);
    std::string shapes;
    for (size_t i = 0; i < ShapeLibrary::kMaxShapesPerSet + 1; ++i) shapes += (i ? ", " : "") + circle;
    EXPECT_NE(Refusal(OneShape(shapes)).find("sets.a: has more than 512 entries"), std::string::npos);
}

TEST(ShapeLibrary, AnUnknownNameIsNullWithOneWarning) {
    std::string error;
    auto lib = ShapeLibrary::Read(OneShape(R"({"type": "circle", "radius": 1})"), "art.json", error);
    ASSERT_TRUE(lib) << error;
    // Capturing starts after the read, so only what the lookups log is counted.
    LogCapture log;
    EXPECT_TRUE(lib->Get("a"));
    EXPECT_FALSE(lib->Get("crate"));
    // The repeated lookup is the point: it is null again but must not log again, which the count
    // of 1 shows.
    EXPECT_FALSE(lib->Get("crate"));
    EXPECT_EQ(log.Count("art.json: no shape set \"crate\""), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "art.json: no shape set \"crate\""));
    // This comes after the count, so nothing logged by Bounds could disturb it.
    EXPECT_EQ(lib->Bounds("crate").width, 0);
}

// Walks one path through refused, mended and broken again. A refusal must not be remembered, while
// a success must be.
TEST(ShapeLibrary, FilesAreReadOncePerPathAndARefusedOneAgainOnceMended) {
    TempFolder dir;
    // The cache is shared by the whole process, so entries left by earlier tests are dropped
    // first.
    ShapeLibrary::ClearCache();
    const std::filesystem::path path = dir / "props.json";
    WriteFile(path, OneShape(R"({"type": "circle", "radius": -1})"));
    {
        // The inner block ends this capture before the file is mended, and the later block starts
        // with an empty one.
        LogCapture log;
        EXPECT_FALSE(ShapeLibrary::Load(path));
        // Load puts the full path in front of the message, where Read uses the name it is given.
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string() + ": sets.a[0].radius: must be a number from 0 to 10000"));
    }
    WriteFile(path, OneShape(R"({"type": "circle", "radius": 1})"));
    auto first = ShapeLibrary::Load(path);
    ASSERT_TRUE(first);
    // Comparing shared pointers compares addresses, so this has to be the cached object itself and
    // not an equal copy read a second time.
    EXPECT_EQ(ShapeLibrary::Load(dir.path() / "." / "props.json"), first) << "the same file by another spelling";
    // The new content would be refused, so a second read would give null. Getting the first
    // library back shows that the file was not opened again.
    WriteFile(path, "{");
    EXPECT_EQ(ShapeLibrary::Load(path), first) << "read once: later changes are not seen";
    {
        LogCapture log;
        EXPECT_FALSE(ShapeLibrary::Load(dir / "missing.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "missing.json").string() + ": (file): cannot be read"));
    }
    // Leaves no entries behind for paths in this test's temporary folder.
    ShapeLibrary::ClearCache();
}
