// Bounded randomized programs: corpus programs mutated at the character and token level
// (fixed seed) must compile or fail with a positioned message, and run or fail cleanly:
// never a crash, a hang or a leak (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "script_test_util.h"

namespace {

// Takes corpus programs, mutates each one with a seeded generator and compiles it, then runs those
// that compile. Every failure must carry a message: compile errors need a non-negative line, and
// run errors must be flagged as run-time errors. The Script instance and a watchdog thread share
// two atomics. The watchdog sets `stop`, the interrupt flag, when `generation` has not moved for a
// whole 200 ms wait, so a hung run is cut off. The output callback sets the same flag once more
// than 100000 characters have been written. The loop ends at the iteration cap or the time
// deadline, whichever comes first.
const char* const kPieces[] = {
    "begin",     "end",     ";",      ":=",       "(",         ")",          "[",      "]",
    ".",         "..",      ",",      "0",        "-1",        "2147483647", "1e308",  "'x'",
    "''",        "#0",      "if",     "then",     "else",      "while",      "do",     "for",
    "to",        "downto",  "repeat", "until",    "case",      "of",         "try",    "except",
    "finally",   "raise",   "var",    "const",    "type",      "array",      "record", "function",
    "procedure", "Result",  "Exit",   "Break",    "Continue",  "nil",        "not",    "and",
    "div",       "mod",     "/",      "*",        "+",         "-",          "=",      "<>",
    "<",         "Integer", "string", "Extended", "SetLength", "Length",     "High",   "Copy",
    "Writeln",   "Inc",     "with",   "on",       "E",         "Exception",  "i",      "s",
    "x",         "a",       "Format", "'%d'",
};

// Each call applies a few random edits to a copy of `src`: deleting a run, duplicating a run,
// inserting a token, or replacing one character. The loop stops early if the text becomes empty,
// because every edit needs a valid position.
std::string Mutate(const std::string& src, std::mt19937& rng) {
  std::string s = src;
  // Half the time there is a single edit; otherwise there are 1 to 4 edits, so `rng() % 4 == 3`
  // gives 4.
  int edits = (rng() % 2) ? 1 : 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits && !s.empty(); ++e) {
    size_t at = rng() % s.size();
    switch (rng() % 5) {
      case 0: {  // delete a run
        size_t len = 1 + rng() % 12;
        // `erase` clamps `len` to the characters left, so a run that reaches past the end just
        // truncates the text.
        s.erase(at, len);
        break;
      }
      case 1: {  // duplicate a run elsewhere
        size_t len = 1 + rng() % 40;
        std::string piece = s.substr(at, len);
        // `s` is still non-empty here because `at` was a valid index. The copied run goes to a
        // fresh random position, not next to its source.
        s.insert(rng() % s.size(), piece);
        break;
      }
      case 2:  // insert a token
      case 3: {
        // Cases 2 and 3 both land here, so token insertion takes 2 of every 5 draws. The
        // surrounding spaces stop the token from fusing with its neighbours.
        const char* piece = kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])];
        s.insert(at, std::string(" ") + piece + " ");
        break;
      }
      default:  // flip a character
        // 32 plus a value from 0 to 94 always gives printable ASCII, from 32 to 126.
        s[at] = static_cast<char>(32 + rng() % 95);
    }
  }
  return s;
}

}  // namespace

TEST(ScriptFuzz, MutatedProgramsFailCleanly) {
  std::vector<std::string> corpus;
  for (const auto& p : script_test::CorpusPrograms()) corpus.push_back(script_test::ReadFile(p));
  ASSERT_FALSE(corpus.empty());
  // ORVANE_SCRIPT_FUZZ_SEED and ORVANE_SCRIPT_FUZZ_SECONDS allow longer hunts by hand.
  const char* seedText = std::getenv("ORVANE_SCRIPT_FUZZ_SEED");
  const char* secondsText = std::getenv("ORVANE_SCRIPT_FUZZ_SECONDS");
  // A fixed default seed makes failures reproducible. `atoi` yields 0 for non-numeric text, which
  // is then used as the seed.
  std::mt19937 rng(seedText ? static_cast<unsigned>(std::atoi(seedText)) : 20261212u);
  int seconds = secondsText ? std::atoi(secondsText) : 4;
  // When a time is given, the cap is raised so high that the deadline alone ends the loop.
  int maxIterations = secondsText ? 100000000 : 3000;

  // One watchdog interrupts any run that takes longer than 200 ms.
  std::atomic<bool> stop{false};
  std::atomic<int> generation{0};
  std::atomic<bool> done{false};
  std::mutex m;
  std::condition_variable cv;
  // The watchdog records `generation` before each wait. If no new run has started when it wakes,
  // it sets `stop`, so a single run is interrupted after roughly 200 to 400 ms.
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(m);
    while (!done) {
      int seen = generation;
      cv.wait_for(lock, std::chrono::milliseconds(200));
      if (!done && generation == seen) stop = true;
    }
  });

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int compiled = 0, runs = 0;
  for (int iter = 0; iter < maxIterations && std::chrono::steady_clock::now() < deadline; ++iter) {
    std::string source = Mutate(corpus[rng() % corpus.size()], rng);
    orvane::script::Script script;
    std::string output;
    script.SetOutput([&](const std::string& t) {
      output += t;
      // Runaway printing is stopped through the same interrupt flag, which keeps memory use
      // bounded.
      if (output.size() > 100000) stop = true;
    });
    // Input always reports that nothing is left, so a mutated Readln can never block the loop.
    script.SetInput([]() -> std::optional<std::string> { return std::nullopt; });
    script.SetInterruptFlag(&stop);
    // `stop` is cleared before `generation` is bumped, so a flag set for the previous run does not
    // interrupt this one.
    stop = false;
    ++generation;
    if (!script.Compile(source)) {
      EXPECT_FALSE(script.Error().message.empty());
      EXPECT_GE(script.Error().line, 0);
      continue;
    }
    ++compiled;
    ++runs;
    if (!script.Run()) {
      EXPECT_FALSE(script.Error().message.empty()) << source;
      // Interrupts and output overflows also end here, and they must count as run-time errors too.
      EXPECT_TRUE(script.Error().runtime);
    }
  }
  {
    // `done` is set under the mutex, so the watchdog cannot check it and then start a full wait
    // unnoticed. `notify_all` wakes it at once for the join.
    std::lock_guard<std::mutex> lock(m);
    done = true;
  }
  cv.notify_all();
  watchdog.join();
  // At least one mutant must compile, otherwise the Run path was never exercised.
  EXPECT_GT(compiled, 0);
  RecordProperty("compiled", compiled);
  RecordProperty("runs", runs);
  if (secondsText) std::printf("compiled %d of the mutated programs\n", compiled);
}
