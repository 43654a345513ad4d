// SEARCH.DLL, the companion search library of the General Ledger.
//
// Exports, with C linkage and this machine's C calling convention:
//
//   double GetDLLVersion(void)
//       The library's version: 2.0.
//
//   vey::TForm* GetFormFromList(vey::TForm* owner, window_list* list, bool* closeFlag)
//       Shows the open windows of the list by caption and lets the user
//       bring one back or close it. Returns the chosen window and writes
//       *closeFlag (true: close it, false: bring it back), or returns null
//       when the user cancels. The dialog is gone when the call returns.
//
//   void SrchSourceCode(char* result256, vey::TForm* caller, const search_params* params)
//       The source code search of the maintenance screen: lists the codes of
//       params->company and writes the one the user picks into result256, a
//       short string of 256 bytes (length byte, then up to 255 characters);
//       an empty one when none was picked. The dialog is gone when the call
//       returns.
//
// The blocks (window_list, search_params) are those of the shell's Varproc.
#pragma once

#include "varproc.h"

#define VEY_SEARCH_EXPORT extern "C" __attribute__((visibility("default")))

VEY_SEARCH_EXPORT double GetDLLVersion(void);
VEY_SEARCH_EXPORT vey::TForm* GetFormFromList(vey::TForm* owner, window_list* list, bool* closeFlag);
VEY_SEARCH_EXPORT void SrchSourceCode(char* result256, vey::TForm* caller, const search_params* params);
