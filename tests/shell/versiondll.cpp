// A stand-in SEARCH.DLL that reports the version it was built with.
#include <cmath>

#ifndef VEY_NO_EXPORT
extern "C" __attribute__((visibility("default"))) double GetDLLVersion(void) { return VEY_VERSION; }
#else
extern "C" __attribute__((visibility("default"))) double SomethingElse(void) { return 2.0; }
#endif
