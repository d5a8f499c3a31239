#pragma once

// The batch on several threads.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "options.h"
#include "output.h"

namespace cli {

// With several threads: the lines go out in chunks, each solved whole by
// one worker into its own text, and the texts are written in the order of
// the chunks. A fixed number of chunks is in flight, each of a bounded
// number of lines, so memory stays bounded whatever the input.
class ParallelBatch {
 public:
  // Up to `jobs` workers, each started when a chunk is handed out while
  // all before it have one, so a short input starts no more threads than
  // it has chunks.
  ParallelBatch(const Options& options, unsigned jobs);
  // Lets the workers finish the queue and joins them.
  ~ParallelBatch();

  // Reads the inputs, solves and writes them; returns the exit status.
  int Run(Output& out);

 private:
  static constexpr std::size_t kChunksPerJob = 4;
  static constexpr std::size_t kLinesPerChunk = 256;
  // A chunk takes no more lines once its text has this many bytes (a line
  // itself is at most kLineLimit).
  static constexpr std::size_t kTextPerChunk = std::size_t{1} << 18;

  struct Item {
    std::size_t number;
    std::size_t offset, size;  // in the chunk's text
    bool too_long;
    std::size_t length;
  };
  struct Chunk {
    std::string text;
    std::vector<Item> lines;
    std::string out;
    bool all_solved = true;
    bool done = true;
  };

  // One worker: takes chunks from the queue until the batch stops.
  void Work();

  const Options& options_;
  const unsigned jobs_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable work_ready_, chunk_done_;
  std::vector<Chunk*> queue_;
  bool stopping_ = false;
};

}  // namespace cli
