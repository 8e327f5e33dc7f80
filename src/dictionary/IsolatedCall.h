#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Runs program in a process of its own and returns what it wrote to its
// standard output: for work on untrusted input that may crash or hang the
// engine it drives. Its standard input is input (so a secret never shows in
// its arguments or environment), passedFd, unless -1, is its descriptor 3, and
// its errors go nowhere. Nullopt when it could not start, died, ended with a
// status other than 0, wrote more than maxBytes or took longer than limit (it
// is killed then). Started with posix_spawn, never fork: the caller may be a
// process with many threads.
std::optional<std::string> CallIsolated(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        std::string_view input, int passedFd,
                                        std::chrono::milliseconds limit, std::size_t maxBytes);

// The program that checks a file in a process of its own: velta-file-check,
// installed beside velta, found from whichever program of ours runs. Throws
// DatabaseError, saying to reinstall, when it is nowhere to be found.
const std::string& FileCheckProgram();
