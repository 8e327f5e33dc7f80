#pragma once

#include <sys/stat.h>

// The dictionary files whose schema an earlier run of this user checked and
// found sound, recorded in the user's private cache folder so that a later
// start need not check them again. A file is known by its device, inode, size
// and modification and change times: any change to it moves its change time
// on, so a changed file is checked again. A record that cannot be read or
// written knows no file.
namespace CheckedDictionaries {

bool Contains(const struct stat& file);
void Add(const struct stat& file);

}  // namespace CheckedDictionaries
