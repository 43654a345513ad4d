// Shared state of the programs and the DLL manager.
//
// The login values, the modes and the DLL directory are program-wide
// variables read and written directly by the screens; each window has its
// variable and a flag that says whether it exists. The DLL manager checks
// the managed libraries at start-up, releases them at program end, and
// offers a load that reports its failure to the user.
#pragma once

#include "rtl/shortstring.h"
#include "win/libloader.h"

#include <cstddef>
#include <cstdint>

namespace vey {
class TForm;
}

class TF_SDIMain;
class TF_Reg;
class TF_Login;
class TFGL_sourcecode;
class TF_Setup;
class TF_rpt;
class TF_infoinfo;
class TF_info;
class TF_Srch_Source_Code;

// ---------------------------------------------------------------- shared variables

extern vey::ShortString<40> user_name;
extern vey::ShortString<40> user_password;
extern vey::ShortString<40> company;
extern vey::ShortString<40> alias_name;
extern vey::ShortString<40> data_access;
extern vey::ShortString<40> interface_style;
extern vey::ShortString<255> dll_dir;

extern TF_SDIMain* F_SDIMain;
extern TF_Reg* F_Reg;
extern TF_Login* F_Login;
extern TFGL_sourcecode* FGL_sourcecode;
extern TF_Setup* F_Setup;
extern TF_rpt* F_rpt;
extern TF_infoinfo* F_infoinfo;
extern TF_info* F_info;
extern TF_Srch_Source_Code* F_Srch_Source_Code;

extern bool sdimain_open;
extern bool reg_open;
extern bool login_open;
extern bool tab_unit_open;
extern bool setup_open;

// ---------------------------------------------------------------- the search library's blocks

#pragma pack(push, 1)

// Login values handed to the source code search; 109 bytes, no gaps.
struct search_params {
    vey::ShortString<40> user_name;
    vey::ShortString<40> password;
    vey::ShortString<5> company;
    vey::ShortString<20> alias_name;
};

// The open windows, most recently active first, for the window list.
constexpr int WindowListCapacity = 51;
struct window_list {
    std::int16_t count;
    vey::TForm* windows[WindowListCapacity];
};

#pragma pack(pop)

static_assert(sizeof(search_params) == 109, "the search block is 109 bytes");
static_assert(offsetof(search_params, password) == 41 && offsetof(search_params, company) == 82 &&
                  offsetof(search_params, alias_name) == 88,
              "the search block's fields sit where the library reads them");
static_assert(sizeof(window_list) == sizeof(std::int16_t) + WindowListCapacity * sizeof(void*),
              "the window list is its count and 51 references");

// ---------------------------------------------------------------- DLL manager

enum : std::int16_t {
    dll_passed = 0,
    dll_not_loaded = 1,
    dll_unverified = 2,
    dll_incompatible = 3,
};

struct required_dll {
    vey::ShortString<8> name;
    std::uint16_t usage_count;
    std::uint16_t module_handle;
    double required_version;
    std::int16_t status;
};

constexpr int SEARCH_DLL = 0;  // index of the SEARCH entry
constexpr int RequiredDllCount = 1;
extern required_dll required_dlls[RequiredDllCount];

// Set when any entry failed its start-up check.
extern bool dll_error;
// GetDLLVersion of the library under test; cleared at program end.
using TGetDLLVersion = double (*)();
extern TGetDLLVersion dll_version_entry;

// Reads the DLL directory, checks every managed DLL and returns only when
// all passed; otherwise shows the messages and ends the program (code 0).
void InitRequiredDlls();
// Frees every recorded load still outstanding. Installed as an exit
// procedure by InitRequiredDlls; running it again does nothing more.
void FreeRequiredDlls();
// Loads the library at path (cut to 79 characters). Returns its handle
// (32 or more) or the error code below 32, which it has already reported.
std::uint16_t LoadDll(const vey::ShortString<79>& path);
// Frees one recorded load of the entry of that name (cut to 8).
void ReleaseDll(const vey::ShortString<8>& name);
