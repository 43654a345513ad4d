#include "search.h"

extern "C" double GetDLLVersion(void) { return 2.0; }
