// Hostile programs under a 1 GB address-space limit, each in a child process: every one
// ends with its message (none aborts), and the child's peak resident memory stays within
// the heap budget plus a small constant, which only holds if the budget counts what the
// allocator really hands out.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/script/value.h"
#include "script_test_util.h"

namespace {

constexpr const char* kOutOfMemory = "Out of memory: the program uses more than 512 MB";
constexpr long kSlackMb = 64;  // the test program itself, the VM's stack, one long text

struct Hostile {
  const char* name;
  const char* source;
  const char* expectOutput;  // what the program printed before it ended
  const char* expectError;   // "" when it ends normally
};

const Hostile kHostile[] = {
    {"one-byte arrays",
     "var a: array of array of Byte; i: Integer;\nbegin\n  SetLength(a, 16777216);\n"
     "  for i := 0 to High(a) do SetLength(a[i], 1);\nend.",
     "", kOutOfMemory},
    {"a list of New records",
     "type PNode = ^TNode; TNode = record Next: PNode; V: Integer; end;\n"
     "var head, p: PNode;\nbegin\n  while True do\n  begin\n    New(p);\n    p^.Next := head;\n"
     "    head := p;\n  end;\nend.",
     "", kOutOfMemory},
    // The handler runs with the heap full: reading the message needs no memory, and
    // what it allocates fails again, which ends the run.
    {"allocation inside try except, handler allocates again",
     "type PNode = ^TNode; TNode = record Next: PNode; S: string; end;\n"
     "var head, p: PNode; s: string;\nbegin\n  try\n    while True do\n    begin\n      New(p);\n"
     "      p^.Next := head;\n      head := p;\n    end;\n  except\n"
     "    on E: Exception do\n    begin\n      Writeln(E.Message);\n"
     "      while True do s := s + E.Message;\n    end;\n  end;\nend.",
     "Out of memory: the program uses more than 512 MB\n", kOutOfMemory},
    {"allocation inside try except, caught and reported",
     "var a: array of array of Integer; n: Integer;\nbegin\n  n := 0;\n  try\n    while True do\n"
     "    begin\n      SetLength(a, n + 1);\n      SetLength(a[n], 10);\n      Inc(n);\n    end;\n"
     "  except\n    on E: EOutOfMemory do Writeln(E.Message);\n  end;\n  a := nil;\n"
     "  Writeln('done');\nend.",
     "Out of memory: the program uses more than 512 MB\ndone\n", ""},
    {"allocation inside try finally",
     "var a: array of string; n: Integer;\nbegin\n  n := 0;\n  try\n    while True do\n    begin\n"
     "      SetLength(a, n + 1);\n      a[n] := StringOfChar('x', 1000);\n      Inc(n);\n    end;\n"
     "  finally\n    Writeln('finally');\n  end;\nend.",
     "finally\n", kOutOfMemory},
    {"strings built by appending",
     "var a: array of string; i: Integer;\nbegin\n  SetLength(a, 10000000);\n"
     "  for i := 0 to High(a) do a[i] := 'item ' + IntToStr(i) + StringOfChar('-', 40);\nend.",
     "", kOutOfMemory},
    {"a text doubled until it is too long",
     "var s: string;\nbegin\n  s := 'x';\n  while True do s := s + s;\nend.", "",
     "String too long: at most 33554432 characters"},
    {"nested arrays",
     "var a: array of array of array of Double; i: Integer;\nbegin\n  SetLength(a, 1000);\n"
     "  for i := 0 to 999 do SetLength(a[i], 1000, 100);\nend.",
     "", kOutOfMemory},
    {"objects that refer to each other",
     "type TNode = class\n    Next: TNode;\n    Name: string;\n  end;\n"
     "var first, n: TNode;\nbegin\n  first := TNode.Create;\n  while True do\n  begin\n"
     "    n := TNode.Create;\n    n.Next := first.Next;\n    n.Name := 'node';\n"
     "    first.Next := n;\n  end;\nend.",
     "", kOutOfMemory},
    {"exception objects kept",
     "var a: array of Exception; n: Integer;\nbegin\n  n := 0;\n  while True do\n  begin\n"
     "    if n = Length(a) then SetLength(a, 2 * n + 1);\n"
     "    a[n] := Exception.Create('kept');\n    Inc(n);\n  end;\nend.",
     "", kOutOfMemory},
    {"deep recursion with local arrays",
     "procedure R(n: Integer);\nvar big: array[0..100] of string;\nbegin\n"
     "  big[n mod 100] := 'x';\n  R(n + 1);\nend;\nbegin\n  R(0);\nend.",
     "", "Stack overflow"},
    {"small texts freed, then large arrays",
     "var a: array of string; b, c: array of Int64; i: Integer;\nbegin\n"
     "  SetLength(a, 4000000);\n  for i := 0 to High(a) do a[i] := 'some text ' + IntToStr(i);\n"
     "  a := nil;\n  SetLength(b, 15000000);\n  SetLength(c, 15000000);\n  Writeln('both');\nend.",
     "both\n", ""},
};

struct ChildResult {
  bool exitedNormally = false;
  int signal = 0;
  std::string report;  // output, then a line with the error message
  long peakRssMb = 0;
};

// Runs `source` in a child whose address space is limited to 1 GB.
ChildResult RunLimited(const std::string& source) {
  ChildResult res;
  int fds[2];
  if (pipe(fds) != 0) return res;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
    setrlimit(RLIMIT_AS, &limit);
    auto r = script_test::RunSource(source);
    std::string report = r.output + "|" + (r.ran ? "" : r.error.message);
    ssize_t written = write(fds[1], report.data(), report.size());
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 3);
  }
  close(fds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) res.report.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  res.exitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  res.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  res.peakRssMb = usage.ru_maxrss / 1024;
  return res;
}

TEST(ScriptLimits, HostileProgramsEndWithTheirMessageWithinTheBudget) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  for (const Hostile& h : kHostile) {
    SCOPED_TRACE(h.name);
    ChildResult r = RunLimited(h.source);
    EXPECT_TRUE(r.exitedNormally) << "signal " << r.signal;
    EXPECT_EQ(r.report, std::string(h.expectOutput) + "|" + h.expectError);
    EXPECT_LE(r.peakRssMb, (orvane::script::kHeapBudget >> 20) + kSlackMb);
    std::printf("  %-55s peak RSS %4ld MB\n", h.name, r.peakRssMb);
  }
}

}  // namespace
