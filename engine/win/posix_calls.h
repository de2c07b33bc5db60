// The POSIX file calls the file storage makes, in Windows' C library: given
// to that one source file on the Windows edition (engine/CMakeLists.txt).
#pragma once

#include <fcntl.h>
#include <io.h>

// Windows opens no folder as a file: the folder sync after a rename finds
// nothing to open and skips, which it allows (the rename is already safe).
#ifndef O_DIRECTORY
#define O_DIRECTORY 0
#endif

// Flushes the file's data to the disk, as fsync does.
inline int fsync(int fd) { return _commit(fd); }
