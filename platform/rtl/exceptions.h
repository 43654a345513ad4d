// The platform's exceptions. Every failure is an exception derived from
// Exception and carries a message for the user; EAbort is the silent one.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace vey {

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    ~Exception() override;
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The silent exception: handlers swallow it without a word.
class EAbort : public Exception {
public:
    EAbort();
    explicit EAbort(QString message);
};

// A failure of the database engine; the message is the engine's own.
class EDBEngineError : public Exception {
public:
    explicit EDBEngineError(QString message, int errorCode = 0);
    int ErrorCode() const { return code_; }

private:
    int code_;
};

// The platform ran out of a resource (windows, handles, memory).
class EOutOfResources : public Exception {
public:
    explicit EOutOfResources(QString message = QStringLiteral("Out of system resources"));
};

// Raises the silent exception.
[[noreturn]] void Abort();

}  // namespace vey
