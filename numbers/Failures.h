// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The failure kinds of the number layer. Every failure carries the message
// text that the error dialog shows; the hierarchy lets callers catch a whole
// family (every floating-point fault is an EMathError).

#include <exception>
#include <string>

namespace kvarnel {

class Exception : public std::exception {
public:
    explicit Exception(std::u16string message);

    // The message exactly as it is shown to the user.
    const std::u16string &message() const noexcept { return message_; }
    // The same message in UTF-8.
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    std::u16string message_;
    std::string utf8_;
};

// A field's text that a reader refuses.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Failures that the processor reports.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

} // namespace kvarnel
