// The installed tree as the desktop starts it: the command of the installed
// menu entry runs the launcher, which gives the program the user's own
// folder with the user's copy of the workbook. The tree is the one the
// build installs for the tests, or the one KVARNEL_INSTALLED_PREFIX names
// (/usr once the package is installed).

#include "support/ProcFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

const fs::path kPrefix = [] {
    const char *installed = std::getenv("KVARNEL_INSTALLED_PREFIX");
    return fs::path(installed && *installed ? installed : KVARNEL_TEST_PREFIX);
}();
const fs::path kShippedWorkbook = kPrefix / "share/kvarnel/tv_z.xls";
const std::string kFolderName = "Кварнел";

std::string ReadWhole(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Write(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The value of a key of the installed menu entry, as written.
std::string MenuEntryValue(const std::string &key)
{
    std::istringstream entry(ReadWhole(kPrefix / "share/applications/org.kvarnel.Kvarnel.desktop"));
    std::string line;
    std::string value;
    while (std::getline(entry, line)) {
        if (line.rfind(key + '=', 0) == 0)
            value = line.substr(key.size() + 1);
    }
    return value;
}

// The program that the menu entry's Exec line names, unquoted and unescaped
// as the desktop entry format says (the value's escapes, then the quoting).
std::string ExecProgram()
{
    const std::string value = MenuEntryValue("Exec");
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        unescaped += value[i];
    }
    std::string program;
    if (unescaped.size() >= 2 && unescaped.front() == '"' && unescaped.back() == '"') {
        for (std::size_t i = 1; i + 1 < unescaped.size(); ++i) {
            if (unescaped[i] == '\\' && i + 2 < unescaped.size())
                ++i;
            program += unescaped[i];
        }
    } else {
        program = unescaped;
    }
    std::string withoutCodes;
    for (std::size_t i = 0; i < program.size(); ++i) {
        if (program[i] == '%' && i + 1 < program.size() && program[i + 1] == '%')
            ++i;
        withoutCodes += program[i];
    }
    return withoutCodes;
}

// Writes XDG_DOCUMENTS_DIR as xdg-user-dirs does: quoted, with \ before
// each " \ $ and `, and $HOME/ for a folder in the home folder.
void RecordDocumentsFolder(const fs::path &home, const std::string &value)
{
    std::string quoted;
    for (const char c : value) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            quoted += '\\';
        quoted += c;
    }
    Write(home / ".config/user-dirs.dirs",
        "# written by the test\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"" + quoted
            + "\"\n");
}

std::string ReadLink(const std::string &path)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    return error ? std::string() : target.string();
}

const char *const kSetHere[]
    = { "HOME=", "XDG_CONFIG_HOME=", "KVARNEL_FOLDER=", "QT_QPA_PLATFORM=", "CDPATH=" };

// One start from the menu entry, with a home folder of its own: runs until
// the launcher has become the program, then ends it.
class StartFromMenu : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(home.empty()); }

    // Starts the menu entry's command; returns the program's current folder,
    // or an empty path when the program did not come up.
    fs::path start(const std::vector<std::string> &extraEnvironment = {})
    {
        const std::string program = ExecProgram();
        std::vector<std::string> environment;
        // The variables the test sets itself are left out of the rest.
        const auto setHere = [](const std::string &variable) {
            return std::any_of(std::begin(kSetHere), std::end(kSetHere),
                [&](const char *name) { return variable.rfind(name, 0) == 0; });
        };
        for (char **entry = environ; *entry; ++entry) {
            if (!setHere(*entry))
                environment.emplace_back(*entry);
        }
        environment.push_back("HOME=" + home.string());
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("CDPATH=/");
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        std::vector<char *> envp;
        for (std::string &variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string argument0 = program;
        char *argv[] = { argument0.data(), nullptr };

        // Started in the home folder, where a shell that ran part of a name
        // would leave its traces.
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
        pid_t pid = 0;
        const int spawned
            = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        ::posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot run " << program;
            return {};
        }
        const std::string installedProgram = fs::canonical(kPrefix / "bin/kvarnel").string();
        const std::string proc = "/proc/" + std::to_string(pid);
        fs::path folder;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ADD_FAILURE() << program << " ended before the program came up, status " << status;
                return {};
            }
            // The kernel names the new program a moment before it has
            // copied its arguments: the exec is done once both are there.
            if (ReadLink(proc + "/exe") == installedProgram) {
                commandLine = ReadProcFile(proc + "/cmdline");
                if (!commandLine.empty()) {
                    folder = ReadLink(proc + "/cwd");
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        if (folder.empty())
            ADD_FAILURE() << "the program did not come up within 60 s";
        return folder;
    }

    TemporaryFolder homeFolder { "kvarnel home " };
    const fs::path home = homeFolder.path();
    std::string commandLine;
};

TEST_F(StartFromMenu, RunsTheProgramInTheUsersFolderWithACopyOfTheWorkbook)
{
    RecordDocumentsFolder(home, "$HOME/Документы");
    const fs::path folder = home / "Документы" / kFolderName;
    EXPECT_EQ(start(), folder);
    EXPECT_EQ(ReadWhole(folder / "tv_z.xls"), ReadWhole(kShippedWorkbook));
    EXPECT_NE(
        fs::status(folder / "tv_z.xls").permissions() & fs::perms::owner_write, fs::perms::none);
    // The program gets no arguments; the launcher is gone.
    EXPECT_EQ(commandLine, fs::canonical(kPrefix / "bin/kvarnel").string() + '\0');
}

TEST_F(StartFromMenu, KeepsTheUsersChangedCopyAtTheNextStart)
{
    RecordDocumentsFolder(home, "$HOME/Documents");
    const fs::path workbook = home / "Documents" / kFolderName / "tv_z.xls";
    ASSERT_FALSE(start().empty());
    Write(workbook, "the user's own figures");
    ASSERT_FALSE(start().empty());
    EXPECT_EQ(ReadWhole(workbook), "the user's own figures");
    EXPECT_NE(ReadWhole(kShippedWorkbook), "the user's own figures");
}

TEST_F(StartFromMenu, WithoutRecordedFoldersUsesTheHomeFolder)
{
    EXPECT_EQ(start(), home / kFolderName);
    EXPECT_TRUE(fs::exists(home / kFolderName / "tv_z.xls"));
}

TEST_F(StartFromMenu, ADocumentsFolderOutsideHomeIsTakenAsItIs)
{
    RecordDocumentsFolder(home, (home / "elsewhere/docs").string());
    EXPECT_EQ(start(), home / "elsewhere/docs" / kFolderName);
}

TEST_F(StartFromMenu, AFolderGivenInTheEnvironmentIsUsedInstead)
{
    RecordDocumentsFolder(home, "$HOME/Documents");
    const fs::path folder = home / "work bench/книга";
    EXPECT_EQ(start({ "KVARNEL_FOLDER=" + folder.string() }), folder);
    EXPECT_TRUE(fs::exists(folder / "tv_z.xls"));
    EXPECT_FALSE(fs::exists(home / "Documents"));
}

TEST_F(StartFromMenu, AFolderThatCannotBeMadeStillStartsTheProgramAtHome)
{
    Write(home / "a file", "not a folder");
    EXPECT_EQ(start({ "KVARNEL_FOLDER=" + (home / "a file/Кварнел").string() }), home);
    EXPECT_FALSE(fs::exists(home / "tv_z.xls"));
}

// The desktop matches the window to its menu entry by the window's class,
// which Qt takes from the application name: the title worked out from the
// program's file name "kvarnel", whose first letter stays as it is.
TEST(MenuEntry, NamesTheWindowsClassAndIcon)
{
    EXPECT_EQ(MenuEntryValue("StartupWMClass"), "kvarnel");
    EXPECT_EQ(MenuEntryValue("Icon"), "org.kvarnel.Kvarnel");
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        const std::string folder = std::to_string(size) + 'x' + std::to_string(size);
        EXPECT_TRUE(
            fs::exists(kPrefix / "share/icons/hicolor" / folder / "apps/org.kvarnel.Kvarnel.png"))
            << folder;
    }
}

// Folder names that a shell would split, expand or run if they passed
// through one unquoted.
class FolderNames : public StartFromMenu, public testing::WithParamInterface<const char *> { };

TEST_P(FolderNames, WorkAsTheyAre)
{
    const std::string name = GetParam();
    RecordDocumentsFolder(home, "$HOME/" + name);
    const fs::path folder = home / name / kFolderName;
    EXPECT_EQ(start(), folder);
    EXPECT_EQ(ReadWhole(folder / "tv_z.xls"), ReadWhole(kShippedWorkbook));
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(home))
        EXPECT_NE(entry.path().filename(), "pwned") << "a shell ran part of the name";
}

INSTANTIATE_TEST_SUITE_P(Launcher, FolderNames,
    testing::Values("Мои документы", "two  spaces ", "$(touch pwned)", "`touch pwned`",
        "quote\"d and 'single'", "back\\slash $HOME ${HOME}", "semi;colon|pipe&amp*?[x]",
        "-starts with a dash", "%f %u"));

} // namespace
