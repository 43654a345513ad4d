// The form layout reader on arbitrary text: it either reads the layout or
// raises the platform's exception; it never crashes.
#include "forms/formreader.h"
#include "forms/forms.h"
#include "rtl/exceptions.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_formlayout";
    static char* argv[] = {name, nullptr};
    static const bool up = (vey::InitPlatform(argc, argv), true);
    (void)up;
    auto* form = new vey::TForm(vey::Application);
    try {
        vey::ReadFormLayout(form, QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const vey::Exception&) {
    }
    delete form;
    return 0;
}
