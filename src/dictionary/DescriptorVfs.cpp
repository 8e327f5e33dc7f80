#include "dictionary/DescriptorVfs.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

namespace {

// The engine's own file system resolves links in a name, and so the
// descriptor's name back to the path. This one keeps a name as given.
int KeepName(sqlite3_vfs*, const char* name, int size, char* out) {
    const std::size_t length = std::strlen(name);
    if (length >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

}  // namespace

std::string DescriptorUri(int descriptor) {
    // Opening the descriptor's own name reaches the same file even when the
    // path now names another one or none.
    return "file:/proc/self/fd/" + std::to_string(descriptor) + "?immutable=1";
}

const char* DescriptorVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs system = *sqlite3_vfs_find(nullptr);
        system.zName = "velta-descriptor";
        system.xFullPathname = KeepName;
        return system;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}
