#pragma once

// Starting LibreOffice and connecting to it through UNO: what the Calc
// plug-in and the workbook's tests share.

#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <stdexcept>
#include <string>

namespace kvarnel::office {

struct StartOptions {
    std::string officeProgram; // empty: found as LibreOffice's bootstrap finds it
    std::string profileUrl; // empty: the user's own profile
    std::string pipeName; // empty: one per user
    int connectSeconds = 60; // how long to wait for the office to accept
    bool headless = false; // run the office without a display
};

// Why the office could not be reached, in words for a person.
class CannotStart : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Connects to an office already listening on the pipe, or starts one (its
// output sent to /dev/null, detached from our terminal) and waits for it to
// accept, up to the deadline. An office that cannot be found, exits with a
// failure or never accepts throws CannotStart.
css::uno::Reference<css::uno::XComponentContext> Connect(const StartOptions &options);

std::string FindOffice();

std::string ToUtf8(const rtl::OUString &text);
rtl::OUString FromUtf8(const std::string &text);

// A LibreOffice message without the source location it appends (" at
// ./sfx2/source/doc/sfxbasemodel.cxx:123"), trailing blanks and full stops.
std::string Readable(std::string message);

} // namespace kvarnel::office
