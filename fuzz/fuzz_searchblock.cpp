// The search block as raw bytes: every text read from it stays inside its
// room, whatever its length bytes say.
#include "varproc.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(search_params)) return 0;
    auto* block = new search_params;
    std::memcpy(block, data, sizeof(search_params));
    const std::size_t total = block->user_name.str().size() + block->password.str().size() +
                              block->company.str().size() + block->alias_name.str().size();
    if (total > 40 + 40 + 5 + 20) __builtin_trap();
    (void)block->company.qstr();
    delete block;
    return 0;
}
