/*
 * Solves a batch on several threads while keeping the output in input order. Run, on the calling
 * thread, reads lines into chunks, queues them and writes the results; workers in Work solve a
 * chunk each. The chunks form a ring that is reused, and a chunk belongs to one side at a time: to
 * Run until it is queued, to a worker until done is set, then to Run again. The mutex guards the
 * queue, the done flags and stopping_.
 */
#include "parallel_batch.h"

#include <string_view>

#include "batch.h"
#include "exact_roots.h"
#include "inputs.h"

namespace cli {

// jobs must be at least 1, because Run takes indexes modulo the number of chunks. Two jobs give a
// ring of 8.
ParallelBatch::ParallelBatch(const Options& options, unsigned jobs)
    : options_(options), jobs_(jobs) {
  chunks_.resize(kChunksPerJob * jobs);
  for (auto& chunk : chunks_) chunk = std::make_unique<Chunk>();
}

ParallelBatch::~ParallelBatch() {
  {
    // The flag is set under the mutex so that a worker between testing its condition and going to
    // sleep cannot miss the wake-up.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

int ParallelBatch::Run(Output& out) {
  Inputs inputs(options_);
  bool all_solved = true;
  std::size_t submitted = 0, written = 0;
  // Writes the oldest chunk once its worker is done with it.
  const auto write_oldest = [&] {
    // written counts chunks since the start and the remainder gives the slot: in a ring of 8,
    // chunk 9 is in slot 1.
    Chunk& chunk = *chunks_[written % chunks_.size()];
    {
      std::unique_lock<std::mutex> lock(mutex_);
      chunk_done_.wait(lock, [&] { return chunk.done; });
    }
    out.Text() += chunk.out;
    all_solved &= chunk.all_solved;
    out.MaybeFlush();
    ++written;
  };
  Chunk* filling = nullptr;  // taking lines, not yet given to a worker
  const auto submit = [&] {
    // Nothing is queued for an empty chunk, as when the input ends exactly at a chunk's edge, or
    // when the chunk was already handed over.
    if (filling == nullptr || filling->lines.empty()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      filling->done = false;
      queue_.push_back(filling);
    }
    work_ready_.notify_one();
    filling = nullptr;
    ++submitted;
    if (workers_.size() < jobs_) {
      // A worker frees the exact layer's per-thread caches itself, as it ends.
      workers_.emplace_back([this] {
        Work();
        exact::ReleaseThreadCaches();
      });
    }
  };
  // Everything read so far, written (before a failure to open a file).
  const auto flush_all = [&] {
    submit();
    while (written < submitted) write_oldest();
    out.Flush();
  };
  std::string_view line;
  bool too_long = false;
  std::size_t length = 0, number = 0;
  bool more = true;
  while (more) {
    // With every slot in flight, the next one to fill is the oldest, so it has to be written
    // before its text is cleared.
    if (submitted - written == chunks_.size()) write_oldest();
    filling = chunks_[submitted % chunks_.size()].get();
    filling->text.clear();
    filling->lines.clear();
    while (filling->lines.size() < kLinesPerChunk && filling->text.size() < kTextPerChunk) {
      more = inputs.Next(line, too_long, length, number, flush_all);
      if (!more) break;
      // Stores an offset and not a pointer, since appending later lines may move the chunk's text.
      filling->lines.push_back(
          Item{number, filling->text.size(), line.size(), too_long, length});
      if (!too_long) filling->text.append(line.data(), line.size());
    }
    submit();
  }
  flush_all();
  return all_solved ? 0 : 1;
}

void ParallelBatch::Work() {
  Batch batch(options_);
  for (;;) {
    Chunk* chunk = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Tests the queue and not stopping_, so chunks still queued at shutdown are solved before
      // the worker ends.
      if (queue_.empty()) return;
      chunk = queue_.front();
      queue_.erase(queue_.begin());
    }
    chunk->out.clear();
    bool all_solved = true;
    for (const Item& item : chunk->lines) {
      const std::string_view line(chunk->text.data() + item.offset, item.size);
      all_solved &= batch.Object(chunk->out, item.number, line, item.too_long, item.length);
    }
    {
      // out is filled before done is set under the lock, which lets Run read it without holding
      // the mutex.
      std::lock_guard<std::mutex> lock(mutex_);
      chunk->all_solved = all_solved;
      chunk->done = true;
    }
    chunk_done_.notify_all();
  }
}

}  // namespace cli
