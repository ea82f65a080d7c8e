// The draw list's order: by order, then by submission, across any range of orders the renderers use.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/render/DrawList.h"

using namespace engine;

TEST(DrawListOrder, SortsByOrderThenSubmissionOverAnyRange) {
    std::vector<std::vector<int>> cases = {
        {},
        {7},
        {0, 0, 0, 0},                                       // in order already
        {10, -5, 0, -5, 10},                                // a handful of nearby orders
        {300, -300, 0, 255, 256, -1, 1},                    // more than one byte apart
        {INT_MAX, INT_MIN, 0, INT_MIN, INT_MAX, -1, 70000},  // the whole range
        {5, 4, 3, 2, 1, 0, -1, -2, -3},
        {2, 2, 2, 1, 1, 2, 0, 0, 1, 1, 2},                  // renderers' runs of one order, interleaved
    };
    // Hundreds of runs (past what the few-runs path takes), near and far orders, runs of one to three.
    for (int far : {0, 1 << 20}) {
        std::vector<int> many;
        for (int i = 0; i < 600; ++i)
            for (int k = 0; k <= i % 3; ++k) many.push_back((i * 37) % 23 - 11 + (i % 5 == 0 ? far : 0));
        cases.push_back(many);
    }
    const VectorShape shape;
    for (const std::vector<int>& orders : cases) {
        DrawList list;
        for (int o : orders) list.DrawShape(shape, {}, Color::White(), o);
        list.Sort();
        ASSERT_EQ(list.sorted().size(), orders.size());
        for (size_t i = 1; i < orders.size(); ++i) {
            const DrawList::Command& a = list.commands()[list.sorted()[i - 1]];
            const DrawList::Command& b = list.commands()[list.sorted()[i]];
            EXPECT_TRUE(a.order < b.order || (a.order == b.order && a.seq < b.seq))
                << "at " << i << ": " << a.order << "/" << a.seq << " before " << b.order << "/" << b.seq;
        }
    }
}
