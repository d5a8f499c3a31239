// quartic-cli: the solve command of the calculator window without a screen.
// Each run fills a record of the window's texts as a coefficient change
// leaves them, presses "Вычислить" once and prints what the window shows.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <condition_variable>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "errors.h"
#include "exact_roots.h"
#include "exact_text.h"
#include "fp.h"
#include "json.h"
#include "locale_separator.h"
#include "number_text.h"
#include "result_text.h"
#include "solve_equation.h"
#include "text_window.h"
#include "version.h"

namespace {

const char kUsage[] =
    "usage: quartic-cli [--sep S] [--json] [--] A B C D E\n"
    "       quartic-cli [--sep S] --batch [FILE]...\n"
    "       quartic-cli --help | --version\n";

const char kHelp[] =
    "Solves A*x^4+B*x^3+C*x^2+D*x+E = 0 as the calculator window does and prints\n"
    "its result boxes, headings and residual report.\n"
    "  A B C D E    the five coefficient texts, \"\" for an empty box; only \"-h\" and\n"
    "               \"--\" with a letter start an option, so \"-5\" is a coefficient\n"
    "  --sep S      decimal separator, \",\" or \".\" (default: the locale's, see\n"
    "               the manual)\n"
    "  --json       one JSON object: Edit6..Edit13, Label7..Label17, message and focus\n"
    "               (missing coefficient), error (error box text), roots (exact\n"
    "               [Re, Im] pairs per result block, \"%.17g\"), then case, methods\n"
    "               (per block) and residuals (per block, per root, [re, im] numbers)\n"
    "               and, unless --no-exact, exact (status and the exact roots,\n"
    "               certified and correctly rounded to 17 digits) and errors (per\n"
    "               block, per root, the relative error against the exact root)\n"
    "  --batch      read lines of five tab-separated texts from the files (\"-\" or\n"
    "               none: standard input) and print one JSON object per line; a line\n"
    "               without five fields, or longer than 1048576 bytes, gives an error\n"
    "  --jobs N     with --batch, solve on N threads (0: one per processor;\n"
    "               default 1); the output is the same, line for line\n"
    "  --no-exact   leave the exact roots out (fastest batch)\n"
    "  -h, --help   print this text;  --version  print the version\n"
    "  --           end of options\n"
    "Text output: each block's heading and its \"x1 = ...\" lines, then a blank line\n"
    "and the report lines, then a blank line and \"Точные корни\", one root a line.\n"
    "A missing coefficient or an error goes to stderr.\n"
    "Exit status: 0 solved (with --batch: every line solved and the input read to\n"
    "its end), 1 missing coefficient or error (with --batch: on any line; or a read\n"
    "or write error), 2 bad usage.\n";

// A batch line longer than this is not read into memory: it gives one error
// object and the run goes on with the next line.
constexpr std::size_t kLineLimit = std::size_t{1} << 20;
// In batch output a coefficient text longer than this is quoted shortened
// in its conversion error, with its length.
constexpr std::size_t kQuoteLimit = 256;
constexpr std::size_t kQuoteHead = 100;

// ------------------------------------------------------------ plain output

void WriteAll(int fd, const char* data, std::size_t size, bool checked);

// Standard error: what cannot be written there cannot be reported either.
void Complain(const std::string& text) { WriteAll(2, text.data(), text.size(), false); }

[[noreturn]] void Fail(const std::string& what, int error) {
  Complain("quartic-cli: " + what + ": " + std::strerror(error) + "\n");
  _exit(1);
}

void WriteAll(int fd, const char* data, std::size_t size, bool checked) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (checked) Fail("write error", errno);
      return;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Standard output through one large buffer; the first failed write ends the
// program with status 1 (also for EPIPE when SIGPIPE is ignored).
class Output {
 public:
  Output() { text_.reserve(kFlushAt + (std::size_t{1} << 16)); }
  std::string& Text() { return text_; }
  void MaybeFlush() {
    if (text_.size() >= kFlushAt) Flush();
  }
  void Flush() {
    WriteAll(1, text_.data(), text_.size(), true);
    text_.clear();
  }

 private:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 20;
  std::string text_;
};

// ------------------------------------------------------------------ options

struct Options {
  bool help = false;
  bool version = false;
  bool json = false;
  bool batch = false;
  bool exact = true;
  std::optional<std::string> separator;
  std::optional<std::string> jobs;  // as typed; checked with the other values
  std::vector<std::string> texts;  // coefficients, or with --batch the files
};

// An option is "-h", or "--" followed by a letter, so "-5", "-," or "--5"
// are coefficient texts; after "--" every argument is one. "--opt=value"
// is "--opt value". The first problem is returned; the words after it are
// still looked at, so that --json shapes the usage error.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& options) {
  std::optional<std::string> problem;
  const auto note = [&](const std::string& text) {
    if (!problem) problem = text;
  };
  bool data_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool option_word = arg.size() > 2 && arg.compare(0, 2, "--") == 0 &&
                             std::isalpha(static_cast<unsigned char>(arg[2]));
    if (data_only || (!option_word && arg != "--" && arg != "-h")) {
      options.texts.push_back(arg);
      continue;
    }
    if (arg == "--") {
      data_only = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const std::optional<std::string> attached =
        equals == std::string::npos ? std::nullopt : std::optional(arg.substr(equals + 1));
    if (name == "--sep" || name == "--jobs") {
      std::optional<std::string>& value = name == "--sep" ? options.separator : options.jobs;
      if (attached) {
        value = *attached;
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        note(name + " needs a value");
      }
      continue;
    }
    bool* flag = nullptr;
    if (name == "--help" || name == "-h") flag = &options.help;
    if (name == "--version") flag = &options.version;
    if (name == "--json") flag = &options.json;
    if (name == "--batch") flag = &options.batch;
    if (name == "--no-exact") {
      options.exact = false;
      if (attached) note("option '" + name + "' takes no value");
      continue;
    }
    if (flag == nullptr) {
      note("unknown option '" + arg + "'");
    } else if (attached) {
      note("option '" + name + "' takes no value");
    } else {
      *flag = true;
    }
  }
  return problem;
}

// A usage error: the problem and the usage text on standard error, and for
// a program reading JSON the same problem as an object on standard output.
int Usage(const Options& options, const std::string& problem, Output& out) {
  Complain("quartic-cli: " + problem + "\n" + kUsage);
  if (options.json || options.batch) {
    out.Text() += "{\"usage_error\":";
    AppendJsonString(out.Text(), problem);
    out.Text() += "}\n";
    out.Flush();
  }
  return 2;
}

// -------------------------------------------------------------- the command

// The conversion error of a long text, quoted by its start and its length.
std::string ShortenedConversionError(const std::string& message) {
  static const std::string kTail = "' is not a valid floating point value";
  if (message.size() <= kQuoteLimit + kTail.size() + 1 || message[0] != '\'' ||
      message.compare(message.size() - kTail.size(), kTail.size(), kTail) != 0) {
    return message;
  }
  const std::size_t length = message.size() - kTail.size() - 1;
  std::size_t cut = kQuoteHead;
  // Not inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(message[1 + cut]) & 0xC0) == 0x80) --cut;
  return message.substr(0, 1 + cut) + "\xE2\x80\xA6" + kTail.substr(0, 1) + " (" +
         std::to_string(length) + " bytes)" + kTail.substr(1);
}

// One press of the compute button. An error ends the command where it
// happens, as the window's error handler sees it: the box text is returned
// and the floating-point state is cleared for the next run.
std::optional<std::string> Solve(TextWindow& window, bool shorten) {
  try {
    SolveEquation(window);
  } catch (const std::exception& error) {
    ResetFloatState();
    std::string message = ErrorMessage(error);
    if (shorten && dynamic_cast<const ConvertError*>(&error) != nullptr) {
      message = ShortenedConversionError(message);
    }
    return ErrorBoxText(message);
  }
  return std::nullopt;
}

// The exact roots of the typed texts, once the command accepted all five
// (a fault inside a method after that still has them).
std::optional<exact::Result> ExactRoots(const Options& options, const TextWindow& window) {
  if (!options.exact || !window.equation_case) return std::nullopt;
  return exact::Solve({window.edits[1], window.edits[2], window.edits[3], window.edits[4],
                       window.edits[5]},
                      DecimalSeparator());
}

int RunOne(const Options& options, Output& out) {
  const std::vector<std::string>& t = options.texts;
  TextWindow window({t[0], t[1], t[2], t[3], t[4]});
  const std::optional<std::string> error = Solve(window, false);
  const bool failed = error || window.message;
  const std::optional<exact::Result> exact = ExactRoots(options, window);
  if (options.json) {
    WindowJsonWriter writer;
    writer.Append(out.Text(), window, error ? &*error : nullptr, options.exact,
                  exact ? &*exact : nullptr);
    out.Text() += '\n';
  } else {
    if (error) Complain(*error + "\n");
    if (window.message) Complain(*window.message + "\n");
    if (!failed) out.Text() += ResultText(window);
    // Beside an error inside a method, too: the typed equation has them.
    if (exact) {
      if (!failed) out.Text() += '\n';
      out.Text() += ExactRootsText(*exact);
    }
  }
  out.Flush();
  return failed ? 1 : 0;
}

// ------------------------------------------------------------------- batch

// Lines of one input, read in large blocks: a line is a view into the
// buffer, valid until the next call. A line over kLineLimit is skipped
// through, counted but not kept. A UTF-8 byte-order mark at the start is
// not part of the first line.
class LineReader {
 public:
  enum class Kind { kLine, kTooLong, kEnd };

  LineReader(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

  Kind Next(std::string_view& line, std::size_t& length) {
    if (at_start_) {
      at_start_ = false;
      while (end_ - begin_ < 3 && !eof_) Fill();
      if (end_ - begin_ >= 3 && std::memcmp(&buffer_[begin_], "\xEF\xBB\xBF", 3) == 0) {
        begin_ += 3;
      }
    }
    std::size_t scanned = 0;  // of the bytes from begin_, those without '\n'
    for (;;) {
      const char* start = buffer_.data() + begin_;
      const void* found = std::memchr(start + scanned, '\n', end_ - begin_ - scanned);
      if (found != nullptr) {
        const std::size_t size = static_cast<const char*>(found) - start;
        begin_ += size + 1;
        if (size > kLineLimit) {
          length = size;
          return Kind::kTooLong;
        }
        line = std::string_view(start, size);
        return Kind::kLine;
      }
      scanned = end_ - begin_;
      if (eof_) {
        if (scanned == 0) return Kind::kEnd;
        begin_ = end_;
        if (scanned > kLineLimit) {
          length = scanned;
          return Kind::kTooLong;
        }
        line = std::string_view(start, scanned);
        return Kind::kLine;
      }
      if (scanned > kLineLimit) {
        length = scanned + SkipLine();
        return Kind::kTooLong;
      }
      Fill();
    }
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 18;

  // Moves what is left to the front and reads one more block after it.
  void Fill() {
    if (begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    if (buffer_.size() < end_ + kBlock) buffer_.resize(end_ + kBlock);
    end_ += Read(buffer_.data() + end_, kBlock);
  }

  std::size_t Read(char* into, std::size_t size) {
    for (;;) {
      const ssize_t got = read(fd_, into, size);
      if (got > 0) return static_cast<std::size_t>(got);
      if (got == 0) {
        eof_ = true;
        return 0;
      }
      if (errno != EINTR) Fail(name_.empty() ? "read error" : "read error: " + name_, errno);
    }
  }

  // Drops the rest of an overlong line, up to and with its '\n', and
  // returns how many bytes it had before the '\n'.
  std::size_t SkipLine() {
    begin_ = end_ = 0;
    std::size_t skipped = 0;
    while (!eof_) {
      const std::size_t got = Read(buffer_.data(), kBlock);
      const void* found = std::memchr(buffer_.data(), '\n', got);
      if (found != nullptr) {
        const std::size_t size = static_cast<const char*>(found) - buffer_.data();
        begin_ = size + 1;
        end_ = got;
        return skipped + size;
      }
      skipped += got;
    }
    return skipped;
  }

  int fd_;
  std::string name_;  // empty for standard input
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  bool at_start_ = true;
};

// The lines of one thread: each line's object appended to a given string.
class Batch {
 public:
  explicit Batch(const Options& options)
      : options_(options), fresh_(std::array<std::string, 5>{}), window_(fresh_) {}

  // The object of one line (or of a line too long to be read, with its
  // length) and its newline; false when the line gave no result.
  bool Object(std::string& out, std::size_t number, std::string_view line, bool too_long,
              std::size_t length) {
    bool solved = false;
    if (too_long) {
      Untouched(out, "Line " + std::to_string(number) + " has " + std::to_string(length) +
                         " bytes, more than the limit of " + std::to_string(kLineLimit) + ".");
    } else {
      solved = Line(out, line);
    }
    out += '\n';
    return solved;
  }

 private:
  // The object of a line the command never saw.
  void Untouched(std::string& out, const std::string& error) {
    writer_.Append(out, fresh_, &error, options_.exact);
  }

  bool Line(std::string& out, std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view fields[5];
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
      const void* tab = std::memchr(line.data() + start, '\t', line.size() - start);
      const std::size_t stop =
          tab == nullptr ? line.size() : static_cast<const char*>(tab) - line.data();
      if (count < 5) fields[count] = line.substr(start, stop - start);
      ++count;
      if (tab == nullptr) break;
      start = stop + 1;
    }
    if (count != 5) {
      Untouched(out, "Expected 5 tab-separated coefficients, found " + std::to_string(count) + ".");
      return false;
    }
    // The window as a coefficient change leaves it, in the strings of the
    // last line: the typed texts, and the boxes and labels the last line
    // wrote back as they started (the command writes no others).
    for (int i = 0; i < 5; ++i) window_.edits[i + 1].assign(fields[i].data(), fields[i].size());
    for (int edit = 6; edit < static_cast<int>(window_.edits.size()); ++edit) {
      if (window_.written_edits >> edit & 1) window_.edits[edit] = fresh_.edits[edit];
    }
    for (int label = 0; label < static_cast<int>(window_.labels.size()); ++label) {
      if (window_.written_labels >> label & 1) window_.labels[label] = fresh_.labels[label];
    }
    window_.written_edits = window_.written_labels = 0;
    window_.visible = fresh_.visible;
    window_.message.reset();
    window_.focus = 0;
    window_.equation_case.reset();
    window_.blocks.clear();

    const std::optional<std::string> error = Solve(window_, true);
    const std::optional<exact::Result> exact = ExactRoots(options_, window_);
    writer_.Append(out, window_, error ? &*error : nullptr, options_.exact,
                   exact ? &*exact : nullptr);
    return !error && !window_.message;
  }

  const Options& options_;
  const TextWindow fresh_;
  TextWindow window_;
  WindowJsonWriter writer_;
};

// Lines of the inputs in order, one file after the other; the line numbers
// count within each file. Fails the program on a read error.
class Inputs {
 public:
  explicit Inputs(const Options& options) : files_(options.texts) {
    if (files_.empty()) files_.push_back("-");
  }
  ~Inputs() { Close(); }

  // The next line, or false at the end of the last input. `flush` is done
  // before a failure to open a file.
  template <typename Flush>
  bool Next(std::string_view& line, bool& too_long, std::size_t& length, std::size_t& number,
            Flush flush) {
    for (;;) {
      if (!reader_) {
        if (next_file_ == files_.size()) return false;
        const std::string& file = files_[next_file_++];
        number_ = 0;
        if (file == "-") {
          reader_ = std::make_unique<LineReader>(0, "");
        } else {
          fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
          if (fd_ < 0) {
            const int error = errno;
            flush();
            Fail("read error: " + file, error);
          }
          reader_ = std::make_unique<LineReader>(fd_, file);
        }
      }
      const LineReader::Kind kind = reader_->Next(line, length);
      if (kind == LineReader::Kind::kEnd) {
        Close();
        continue;
      }
      too_long = kind == LineReader::Kind::kTooLong;
      number = ++number_;
      return true;
    }
  }

 private:
  void Close() {
    reader_.reset();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  std::vector<std::string> files_;
  std::size_t next_file_ = 0;
  std::unique_ptr<LineReader> reader_;
  int fd_ = -1;
  std::size_t number_ = 0;
};

int RunBatchOnOneThread(const Options& options, Output& out) {
  Inputs inputs(options);
  Batch batch(options);
  bool all_solved = true;
  std::string_view line;
  bool too_long = false;
  std::size_t length = 0, number = 0;
  while (inputs.Next(line, too_long, length, number, [&] { out.Flush(); })) {
    all_solved &= batch.Object(out.Text(), number, line, too_long, length);
    out.MaybeFlush();
  }
  out.Flush();
  return all_solved ? 0 : 1;
}

// With several threads: the lines go out in chunks, each solved whole by
// one worker into its own text, and the texts are written in the order of
// the chunks. A fixed number of chunks is in flight, each of a bounded
// number of lines, so memory stays bounded whatever the input.
class ParallelBatch {
 public:
  ParallelBatch(const Options& options, unsigned jobs) : options_(options) {
    chunks_.resize(kChunksPerJob * jobs);
    for (auto& chunk : chunks_) chunk = std::make_unique<Chunk>();
    for (unsigned i = 0; i < jobs; ++i) workers_.emplace_back([this] { Work(); });
  }

  ~ParallelBatch() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  int Run(Output& out) {
    Inputs inputs(options_);
    bool all_solved = true;
    std::size_t submitted = 0, written = 0;
    // Writes the oldest chunk once its worker is done with it.
    const auto write_oldest = [&] {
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
      if (filling == nullptr || filling->lines.empty()) return;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        filling->done = false;
        queue_.push_back(filling);
      }
      work_ready_.notify_one();
      filling = nullptr;
      ++submitted;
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
      if (submitted - written == chunks_.size()) write_oldest();
      filling = chunks_[submitted % chunks_.size()].get();
      filling->text.clear();
      filling->lines.clear();
      while (filling->lines.size() < kLinesPerChunk && filling->text.size() < kTextPerChunk) {
        more = inputs.Next(line, too_long, length, number, flush_all);
        if (!more) break;
        filling->lines.push_back(
            Item{number, filling->text.size(), line.size(), too_long, length});
        if (!too_long) filling->text.append(line.data(), line.size());
      }
      submit();
    }
    flush_all();
    return all_solved ? 0 : 1;
  }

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

  void Work() {
    Batch batch(options_);
    for (;;) {
      Chunk* chunk = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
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
        std::lock_guard<std::mutex> lock(mutex_);
        chunk->all_solved = all_solved;
        chunk->done = true;
      }
      chunk_done_.notify_all();
    }
  }

  const Options& options_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable work_ready_, chunk_done_;
  std::vector<Chunk*> queue_;
  bool stopping_ = false;
};

int RunBatch(const Options& options, Output& out, unsigned jobs) {
  if (jobs <= 1) return RunBatchOnOneThread(options, out);
  ParallelBatch batch(options, jobs);
  return batch.Run(out);
}

// The --jobs value: a whole number, 0 for one thread per processor.
std::optional<unsigned> JobCount(const std::string& text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned count = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    count = count * 10 + static_cast<unsigned>(ch - '0');
  }
  if (count == 0) {
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    count = processors > 0 ? static_cast<unsigned>(processors) : 1;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  Output out;
  Options options;
  if (const auto problem = ParseOptions(argc, argv, options)) {
    return Usage(options, *problem, out);
  }
  if (options.help) {
    out.Text() += kUsage;
    out.Text() += kHelp;
    out.Flush();
    return 0;
  }
  if (options.version) {
    out.Text() += "quartic-cli ";
    out.Text() += kVersion;
    out.Text() += '\n';
    out.Flush();
    return 0;
  }
  if (!options.batch && options.texts.size() != 5) {
    return Usage(options, "expected 5 coefficients, got " + std::to_string(options.texts.size()),
                 out);
  }

  if (options.separator) {
    if (*options.separator != "," && *options.separator != ".") {
      return Usage(options, "--sep takes ',' or '.', not '" + *options.separator + "'", out);
    }
    SetDecimalSeparator(*options.separator);
  } else {
    SetDecimalSeparator(LocaleDecimalSeparator());
  }
  unsigned jobs = 1;
  if (options.jobs) {
    const std::optional<unsigned> count = JobCount(*options.jobs);
    if (!count) {
      return Usage(options, "--jobs takes a whole number, not '" + *options.jobs + "'", out);
    }
    jobs = *count;
  }
  return options.batch ? RunBatch(options, out, jobs) : RunOne(options, out);
}
