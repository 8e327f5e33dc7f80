#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Runs work in a child process and returns the text it returned: for work on
// untrusted input that may crash or hang the engine it drives. Nullopt when the
// child died, answered more than maxBytes, or took longer than limit (it is
// killed then). The caller's state is untouched whatever the child does.
std::optional<std::string> CallIsolated(const std::function<std::string()>& work,
                                        std::chrono::milliseconds limit, std::size_t maxBytes);
