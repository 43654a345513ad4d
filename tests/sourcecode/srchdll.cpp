// A stand-in SEARCH.DLL for the maintenance screen's search.
//
// SrchSourceCode shows one box titled "SrchSourceCode" whose text tells what
// arrived (user, password length, company, alias, the caller's name), so a
// test sees the block and the program's state during the call; it then
// returns the text of VEY_TEST_PICK, or raises when VEY_TEST_SRCH_FAIL is
// set. Built with VEY_NO_ENTRY it exports nothing.
#include "forms/dialogs.h"
#include "forms/forms.h"
#include "rtl/exceptions.h"
#include "search.h"

#include <algorithm>
#include <cstring>

#ifndef VEY_NO_ENTRY
void SrchSourceCode(char* result256, vey::TForm* caller, const search_params* params) {
    // Texts from the heap: a literal's data would go with the library.
    const QString seen = QString::fromLatin1("%1|%2|%3|%4|%5")
                             .arg(params->user_name.qstr())
                             .arg(params->password.size())
                             .arg(params->company.qstr(), params->alias_name.qstr(),
                                  caller ? caller->objectName() : QString());
    vey::MessageBox(seen, QString::fromLatin1("SrchSourceCode"), vey::MB_OK);
    if (!qEnvironmentVariableIsEmpty("VEY_TEST_SRCH_FAIL")) throw vey::Exception(QString::fromLatin1("no list"));
    const QByteArray pick = qgetenv("VEY_TEST_PICK");
    const auto n = static_cast<unsigned char>(std::min<qsizetype>(pick.size(), 255));
    result256[0] = static_cast<char>(n);
    std::memcpy(result256 + 1, pick.constData(), n);
}
#endif
