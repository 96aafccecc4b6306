// SPDX-License-Identifier: GPL-3.0-or-later
// The current directory as the process has it (getcwd). The Windows side,
// GetCurrentDirectoryA in the ANSI code page, is tested under wine with the
// Excel automation (tests/table/windows/).

#include "table/CurrentDirectory.h"
#include "numbers/Failures.h"
#include "numbers/Utf.h"
#include "support/CurrentDirectoryGuard.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

using namespace kvarnel;

namespace {

TEST(CurrentDirectory, IsReadAsItIsCyrillicIncluded)
{
    TemporaryFolder folder("kvarnel directory ");
    ASSERT_FALSE(folder.path().empty());
    const std::string cyrillic = folder.path().string() + "/Таблица выхода";
    ASSERT_TRUE(std::filesystem::create_directory(cyrillic));
    CurrentDirectoryGuard directoryOfTheTest;
    ASSERT_TRUE(directoryOfTheTest.enter(cyrillic));
    EXPECT_EQ(CurrentDirectory(), cyrillic);
    ASSERT_TRUE(directoryOfTheTest.enter("/"));
    EXPECT_EQ(CurrentDirectory(), "/");
}

// A current directory that is gone (deleted under the program) is an error
// that says why: an empty path would name a file of the root folder.
TEST(CurrentDirectory, OneThatIsGoneIsAnErrorWithItsReason)
{
    CurrentDirectoryGuard directoryOfTheTest;
    {
        TemporaryFolder doomed("kvarnel doomed ");
        ASSERT_FALSE(doomed.path().empty());
        ASSERT_TRUE(directoryOfTheTest.enter(doomed.path()));
    }
    try {
        CurrentDirectory();
        ADD_FAILURE() << "no failure";
    } catch (const Exception &failure) {
        EXPECT_EQ(ToUtf8(failure.message()),
            std::string("Не удалось узнать текущую папку: ") + std::strerror(ENOENT));
    }
}

} // namespace
