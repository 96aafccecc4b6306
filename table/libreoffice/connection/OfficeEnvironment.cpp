// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/connection/OfficeEnvironment.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <langinfo.h>
#include <locale.h>

extern char **environ;

namespace kvarnel::office {

namespace {

constexpr char kUsableLocale[] = "C.UTF-8";

std::string Value(const std::vector<std::string> &environment, const std::string &name)
{
    const std::string prefix = name + '=';
    for (const std::string &entry : environment)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            return entry.substr(prefix.size());
    return {};
}

void Set(std::vector<std::string> &environment, const std::string &name, const std::string &value)
{
    const std::string prefix = name + '=';
    std::erase_if(environment,
        [&](const std::string &entry) { return entry.compare(0, prefix.size(), prefix) == 0; });
    environment.push_back(prefix + value);
}

// The first of the variables that is set and not empty, as the C library
// picks a category's locale.
std::string FirstSet(
    const std::vector<std::string> &environment, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        std::string value = Value(environment, name);
        if (!value.empty())
            return value;
    }
    return {};
}

enum class Characters { Missing, NotUtf8, Utf8 };

// What the locale `name` gives the office for its characters; empty is
// the C locale, ASCII.
Characters CharactersOf(const std::string &name)
{
    const locale_t locale
        = ::newlocale(LC_CTYPE_MASK, name.empty() ? "C" : name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return Characters::Missing;
    std::string codeset = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
    std::erase(codeset, '-');
    for (char &c : codeset)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return codeset == "utf8" ? Characters::Utf8 : Characters::NotUtf8;
}

// "ru_RU.UTF-8@euro" -> "ru_RU": the language alone, as LANGUAGE takes it.
std::string Language(const std::string &locale)
{
    return locale.substr(0, locale.find_first_of(".@"));
}

} // namespace

std::vector<std::string> OfficeEnvironment(const std::vector<std::string> &environment)
{
    const std::string characters = FirstSet(environment, { "LC_ALL", "LC_CTYPE", "LANG" });
    const Characters kind = CharactersOf(characters);
    if (kind == Characters::Utf8)
        return environment;
    std::vector<std::string> office = environment;
    if (kind == Characters::NotUtf8 && Value(environment, "LC_ALL").empty()) {
        // Only the character type changes; messages, numbers and dates stay
        // the user's.
        Set(office, "LC_CTYPE", kUsableLocale);
        return office;
    }
    const std::string messages = FirstSet(environment, { "LC_ALL", "LC_MESSAGES", "LANG" });
    Set(office, "LC_ALL", kUsableLocale);
    const std::string language = Language(messages);
    if (Value(environment, "LANGUAGE").empty() && !language.empty() && language != "C"
        && language != "POSIX")
        Set(office, "LANGUAGE", language);
    return office;
}

std::vector<std::string> ProcessEnvironment()
{
    std::vector<std::string> entries;
    for (char **entry = environ; entry && *entry; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

} // namespace kvarnel::office
