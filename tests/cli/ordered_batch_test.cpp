// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ordered_batch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using tavro::cli::TOrderedBatch;

struct TNumbers {
    std::vector<int> Items, Results;
    bool Empty() const { return Items.empty(); }
};

// Which thread worked a chunk out, as seen by the state it was given.
struct TThreadState {
    int Chunks = 0;
};

// Squares each item; every third chunk is slow, so chunks are worked out of
// their order on the two threads.
void Square(TThreadState& state, TNumbers& chunk) {
    ++state.Chunks;
    if (chunk.Items.front() % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int item : chunk.Items) {
        if (item < 0) throw std::runtime_error("negative item " + std::to_string(item));
        chunk.Results.push_back(item * item);
    }
}

// Many more chunks than are held, of uneven sizes, some written at once
// (as when the input runs dry): every result comes once, in input order.
TEST(OrderedBatch, WritesEveryResultInInputOrder) {
    std::vector<int> written;
    {
        TOrderedBatch<TNumbers, TThreadState, 4> batch(Square, [&](TNumbers& chunk) {
            written.insert(written.end(), chunk.Results.begin(), chunk.Results.end());
            chunk.Items.clear();
            chunk.Results.clear();
        });
        for (int item = 0; item < 1000; ++item) {
            batch.Filling().Items.push_back(item);
            if (item % 7 == 6) batch.Pass();
            if (item % 97 == 96) {
                batch.WriteHeld();
                EXPECT_EQ(written.size(), static_cast<std::size_t>(item + 1));
            }
        }
        batch.WriteHeld();
        batch.WriteHeld();  // nothing left: writes nothing
    }
    ASSERT_EQ(written.size(), 1000u);
    for (int item = 0; item < 1000; ++item) ASSERT_EQ(written[item], item * item) << item;
}

// A chunk whose work throws: the chunks before it are written, the exception
// comes to the caller, and nothing after it is written, whichever call comes next.
TEST(OrderedBatch, AFailedChunkStopsTheWritingAfterTheChunksBeforeIt) {
    std::vector<int> written;
    TOrderedBatch<TNumbers, TThreadState, 3> batch(Square, [&](TNumbers& chunk) {
        written.insert(written.end(), chunk.Items.begin(), chunk.Items.end());
        chunk.Items.clear();
        chunk.Results.clear();
    });
    bool thrown = false;
    try {
        for (int item : {1, 2, 4, 5, -6, 7, 8, 10}) {
            batch.Filling().Items.push_back(item);
            if (item % 2 == 0) batch.Pass();  // chunks {1, 2}, {4}, {5, -6}, {7, 8}, {10}
        }
        batch.WriteHeld();
    } catch (const std::runtime_error& error) {
        thrown = true;
        EXPECT_STREQ(error.what(), "negative item -6");
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(written, (std::vector<int>{1, 2, 4}));
    EXPECT_THROW(batch.Pass(), std::runtime_error);
    EXPECT_THROW(batch.WriteHeld(), std::runtime_error);
    EXPECT_EQ(written, (std::vector<int>{1, 2, 4}));
}

}  // namespace
