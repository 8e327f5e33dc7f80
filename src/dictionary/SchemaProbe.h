#pragma once

#include <string>
#include <string_view>

// What velta-file-check answers for the dictionary this process holds open as
// descriptor, before the reading process's engine parses a byte of it: 'O'
// (fine), 'S' and what is wrong with the schema, or 'E' and the engine's
// message (wrong password, not a database). Loading the schema may crash the
// engine: only in a process that may die.
std::string ProbeDictionarySchema(int descriptor, std::string_view password);
