// What the stand-in search entry of the development program saw.
#pragma once

#include "rtl/shortstring.h"
#include "varproc.h"

extern int fake_srch_calls;
extern vey::TForm* fake_srch_caller;
extern search_params fake_srch_block;
// The code the next call returns.
extern vey::ShortString<255> fake_srch_pick;
