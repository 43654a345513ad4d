// SEARCH.DLL, the companion search library of the General Ledger.
//
// Exports, all with C linkage and the platform's default calling convention
// of this machine:
//   double GetDLLVersion(void)   the library's version (2.0)
#pragma once

extern "C" {
__attribute__((visibility("default"))) double GetDLLVersion(void);
}
