#include "rtl/exceptions.h"

#include <utility>

namespace vey {

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
Exception::~Exception() = default;

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}
EAbort::EAbort(QString message) : Exception(std::move(message)) {}

EDBEngineError::EDBEngineError(QString message, int errorCode)
    : Exception(std::move(message)), code_(errorCode) {}

EOutOfResources::EOutOfResources(QString message) : Exception(std::move(message)) {}

void Abort() { throw EAbort(); }

}  // namespace vey
