#pragma once

#include <string>

// The engine's name of a file this process holds open as descriptor:
// read-only and immutable, so no journal, WAL or shared-memory file beside it
// is read, replayed or made. Open it with SQLITE_OPEN_URI through the file
// system DescriptorVfs() names (nullptr when it could not be registered).
std::string DescriptorUri(int descriptor);
const char* DescriptorVfs();
