// The platform's library loader over the system loader.
//
// Module handles are numbers of 32 and more; a failed load returns one of the
// platform's small error codes instead:
//   2  the file is not there
//   3  the directory of the path is not there
//   8  the loader ran out of memory or handles
//   11 the file is there but is not a library (or cannot be bound)
// A bare file name is looked for in the current directory, the Windows
// directory, then the directories of LD_LIBRARY_PATH.
// Loading a library that is already loaded returns the same handle and
// raises its count; each FreeLibrary lowers it, the last one unloads.
#pragma once

#include <QString>

#include <cstdint>

namespace vey {

using HINSTANCE = std::uint16_t;
using FARPROC = void*;

HINSTANCE LoadLibrary(const QString& path);
// The address of the export with that name, or null.
FARPROC GetProcAddress(HINSTANCE module, const char* name);
void FreeLibrary(HINSTANCE module);

// How many loads of the module are not yet freed (0 when unknown).
int ModuleUsage(HINSTANCE module);

}  // namespace vey
