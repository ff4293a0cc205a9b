// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace tavro::cli {

// Items read but not yet answered, for a command whose answer to an item
// depends on that item alone. The items are held in a ring of kChunks chunks
// (TChunk: some items and, once worked out, their results, with Empty() true
// when it holds no item): the caller fills
// a chunk and passes it on; a thread of the batch's own and the caller work
// the chunks out, each with its own TState, and the caller writes them in
// input order. The caller works a chunk out itself only when every chunk is
// held, so the reading, the writing and the work overlap on two processors.
// At most kChunks chunks are held, so memory stays flat however long the
// input, and the chunks are used again, so their buffers are allocated once.
template <typename TChunk, typename TState, std::size_t kChunks = 8>
class TOrderedBatch {
public:
    // `compute` works out a chunk's items with a thread's state, on either
    // thread; `write` writes a worked-out chunk and empties it for its next
    // use, on the caller's thread.
    using TCompute = std::function<void(TState&, TChunk&)>;
    using TWrite = std::function<void(TChunk&)>;

    TOrderedBatch(TCompute compute, TWrite write)
        : compute_(std::move(compute)), write_(std::move(write)), thread_([this] { Work(); }) {}

    // Stops the thread; the chunks not yet written are dropped.
    ~TOrderedBatch() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        passedSignal_.notify_one();
        thread_.join();
    }

    TOrderedBatch(const TOrderedBatch&) = delete;
    TOrderedBatch& operator=(const TOrderedBatch&) = delete;

    // The chunk the caller fills, empty until it is passed.
    TChunk& Filling() { return slots_[passed_ % kChunks].Chunk; }

    // Hands the chunk being filled on to be worked out and writes the chunks
    // already worked out; when every chunk is held, works out or writes
    // chunks until one is free for filling.
    void Pass() {
        ThrowAnyFailure();
        {
            const std::lock_guard lock(mutex_);
            ++passed_;
        }
        passedSignal_.notify_one();
        while (written_ < passed_ && IsDone(written_)) WriteOldest();
        while (passed_ - written_ == kChunks) Step();
    }

    // Works out and writes every chunk held, the one being filled too unless
    // it is empty. A chunk whose work threw is not written: that exception is
    // thrown here once the chunks before it are written, and again by every
    // later call.
    void WriteHeld() {
        if (!Filling().Empty()) Pass();
        ThrowAnyFailure();
        while (written_ < passed_) Step();
    }

private:
    struct TSlot {
        TChunk Chunk;
        bool Done = false;
        std::exception_ptr Failure;
    };

    TSlot& SlotOf(std::size_t index) { return slots_[index % kChunks]; }

    bool IsDone(std::size_t index) {
        const std::lock_guard lock(mutex_);
        return SlotOf(index).Done;
    }

    // Works out the chunk `index` with `state` and marks it done.
    void Compute(TState& state, std::size_t index) {
        TSlot& slot = SlotOf(index);
        try {
            compute_(state, slot.Chunk);
        } catch (...) {
            slot.Failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            slot.Done = true;
        }
        doneSignal_.notify_one();
    }

    // One step on the caller's thread: the oldest chunk written when it is
    // worked out, else a chunk not yet taken worked out, else a wait for the
    // oldest.
    void Step() {
        std::unique_lock lock(mutex_);
        if (!SlotOf(written_).Done && claimed_ < passed_) {
            const std::size_t index = claimed_++;
            lock.unlock();
            Compute(states_[0], index);
            return;
        }
        doneSignal_.wait(lock, [this] { return SlotOf(written_).Done; });
        lock.unlock();
        WriteOldest();
    }

    // Writes the oldest chunk held, worked out, and frees its slot.
    void WriteOldest() {
        TSlot& slot = SlotOf(written_);
        if (slot.Failure) {
            failure_ = slot.Failure;
            ThrowAnyFailure();
        }
        write_(slot.Chunk);
        const std::lock_guard lock(mutex_);
        slot.Done = false;
        ++written_;
    }

    void ThrowAnyFailure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

    // The batch's own thread: works out the chunks passed, oldest first.
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            passedSignal_.wait(lock, [this] { return stopping_ || claimed_ < passed_; });
            if (stopping_) return;
            const std::size_t index = claimed_++;
            lock.unlock();
            Compute(states_[1], index);
            lock.lock();
        }
    }

    TCompute compute_;
    TWrite write_;
    std::array<TSlot, kChunks> slots_;
    std::array<TState, 2> states_;
    // Chunks counted from the first: written_ <= claimed_ <= passed_, and
    // passed_ - written_ < kChunks after each call. passed_ and written_ are
    // changed by the caller's thread alone; claimed_ by both threads.
    std::size_t passed_ = 0, claimed_ = 0, written_ = 0;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable passedSignal_, doneSignal_;
    std::thread thread_;
};

}  // namespace tavro::cli
