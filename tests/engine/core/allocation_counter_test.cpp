// The allocation counter the "allocates nothing" tests stand on sees the whole malloc family, also when the
// C library allocates for itself; and reading the local time, which runs every frame, allocates nothing.
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace {

// Sets or clears TZ for one test and puts the old value back.
class TimeZoneVariable {
public:
    explicit TimeZoneVariable(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        if (tz) setenv("TZ", tz, 1);
        else unsetenv("TZ");
    }
    ~TimeZoneVariable() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
    }

private:
    std::optional<std::string> old_;
};

TEST(AllocationCounter, CountsEveryWayToAllocate) {
    const struct {
        const char* name;
        std::function<void()> allocate;
    } cases[] = {
        {"malloc", [] { std::free(std::malloc(16)); }},
        {"calloc", [] { std::free(std::calloc(4, 4)); }},
        {"realloc", [] { std::free(std::realloc(nullptr, 16)); }},
        {"aligned_alloc", [] { std::free(std::aligned_alloc(64, 64)); }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             ASSERT_EQ(posix_memalign(&p, 64, 64), 0);
             std::free(p);
         }},
        {"operator new", [] { delete new int(1); }},
        {"operator new[]", [] { delete[] new char[32]; }},
    };
    for (const auto& c : cases) {
        allocation_counter::Start();
        c.allocate();
        EXPECT_EQ(allocation_counter::Stop(), 1) << c.name;
    }
}

TEST(AllocationCounter, CountsWhatTheCLibraryAllocatesForItself) {
    // With TZ unset, tzset copies the default zone's name on each call.
    const TimeZoneVariable unset(nullptr);
    tzset();
    allocation_counter::Start();
    tzset();
    EXPECT_GE(allocation_counter::Stop(), 1);
}

TEST(AllocationCounter, LocalTimeAllocatesNothingOnceTheZoneIsRead) {
    const engine::DateTime summer(2024, 7, 1, 12, 0, 0);
    for (const char* tz : {static_cast<const char*>(nullptr), "Europe/Berlin", "UTC"}) {
        const TimeZoneVariable zone(tz);
        summer.ToLocalTime();  // reads the zone
        allocation_counter::Start();
        for (int frame = 0; frame < 10; ++frame) summer.ToLocalTime();
        EXPECT_EQ(allocation_counter::Stop(), 0) << (tz ? tz : "TZ unset");
    }
    // A changed TZ is still noticed.
    const TimeZoneVariable berlin("Europe/Berlin");
    EXPECT_EQ(summer.ToLocalTime(), engine::DateTime(2024, 7, 1, 14, 0, 0));
    const TimeZoneVariable utc("UTC");
    EXPECT_EQ(summer.ToLocalTime(), summer);
}

}  // namespace
