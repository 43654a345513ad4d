// The profile reader on arbitrary bytes.
#include "win/inifiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString value = vey::ReadProfileString(bytes, QStringLiteral("Path"), QStringLiteral("DLLDir"), QString());
    // A value longer than MaxValueLength breaks the limit the reader has to keep, and the trap
    // makes the fuzzer report that input.
    if (value.size() > vey::TIniFile::MaxValueLength) __builtin_trap();
    return 0;
}
