// A stand-in for the development program's search dialog: it records the
// call and answers with the code the test set.
#include "fake_srch.h"

#include "srch.h"

int fake_srch_calls = 0;
vey::TForm* fake_srch_caller = nullptr;
search_params fake_srch_block{};
vey::ShortString<255> fake_srch_pick;

vey::ShortString<255> SrchSourceCode(vey::TForm* caller, const search_params* params) {
    ++fake_srch_calls;
    fake_srch_caller = caller;
    fake_srch_block = *params;
    return fake_srch_pick;
}
