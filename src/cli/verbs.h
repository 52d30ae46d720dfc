#pragma once
// The CLI's verbs for the engines that stand on their own. Each takes the arguments that
// follow its flag, writes its result on stdout and its error message (last line) on
// stderr, and returns the process exit status (0 success, 1 formula/program/domain error,
// 2 usage error).
#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;

int RunEvalVerb(const CliArgs& args);    // --eval FORMULA [--x VALUE]
int RunDeriveVerb(const CliArgs& args);  // --derive FORMULA
int RunDistVerb(const CliArgs& args);    // --dist FAMILY P1 [P2] FUNCTION [AT]
int RunCheckUpdateVerb(const CliArgs& args);  // --check-update [--state-dir DIR]
int RunTracerVerb(const CliArgs& args);  // --tracer MODE ARGS (tracer_verb.cpp)
