// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sets or removes environment variables for the life of the guard and puts
// every one back as it was, whatever the test did (a failed ASSERT
// included).
//
//   EnvironmentGuard locale;
//   locale.set("LANG", "ru_RU.UTF-8");
//   locale.unset("LC_ALL");

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class EnvironmentGuard {
public:
    EnvironmentGuard() = default;
    ~EnvironmentGuard()
    {
        for (const auto &[name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    EnvironmentGuard(const EnvironmentGuard &) = delete;
    EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;

    void set(const std::string &name, const std::string &value)
    {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    void unset(const std::string &name)
    {
        save(name);
        ::unsetenv(name.c_str());
    }

private:
    void save(const std::string &name)
    {
        if (saved_.count(name))
            return;
        const char *value = std::getenv(name.c_str());
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved_;
};
