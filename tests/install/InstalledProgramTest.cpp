// SPDX-License-Identifier: GPL-3.0-or-later
// The installed tree as the desktop starts it: the command of the installed
// menu entry runs the launcher, which gives the program the user's own
// folder with the user's copy of the workbook. The tree is the one the
// build installs for the tests, or the one KVARNEL_INSTALLED_PREFIX names
// (/usr once the package is installed).

#include "support/ProcFiles.h"
#include "support/TemporaryFolder.h"
#include "table/libreoffice/plugin/CalcPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

// Whether a user other than the owner can reach `path` through every
// folder on the way.
bool ReachableByOthers(const fs::path &path)
{
    for (fs::path step = path; !step.empty(); step = step.parent_path()) {
        struct stat info { };
        if (::stat(step.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0)
            return false;
        if (step == step.root_path())
            break;
    }
    return true;
}

// The installed tree. Run as root, the tests start the program as an
// unprivileged user, who cannot reach a build tree in a private folder:
// then the tree is copied to a folder of /tmp first, from where the
// launcher finds its program as well.
struct InstalledTree {
    fs::path given; // where it was installed
    fs::path tested; // the same, or its copy
};

const InstalledTree &TheInstalledTree()
{
    static const InstalledTree tree = [] {
        const char *installed = std::getenv("KVARNEL_INSTALLED_PREFIX");
        const fs::path given(installed && *installed ? installed : KVARNEL_TEST_PREFIX);
        if (::geteuid() != 0 || ReachableByOthers(given))
            return InstalledTree { given, given };
        static TemporaryFolder copy("kvarnel-installed-");
        fs::permissions(copy.path(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                | fs::perms::others_read | fs::perms::others_exec);
        fs::copy(given, copy.path() / "tree",
            fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        return InstalledTree { given, copy.path() / "tree" };
    }();
    return tree;
}

const fs::path &Prefix()
{
    return TheInstalledTree().tested;
}

// A path that the installed files name, in the tree that is tested.
std::string InTheTestedTree(const std::string &path)
{
    const std::string given = TheInstalledTree().given.string() + '/';
    return path.rfind(given, 0) == 0
        ? (TheInstalledTree().tested / path.substr(given.size())).string()
        : path;
}

fs::path ShippedWorkbook()
{
    return Prefix() / "share/kvarnel/tv_z.xls";
}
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
    std::istringstream entry(
        ReadWhole(Prefix() / "share/applications/org.kvarnel.Kvarnel.desktop"));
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

// Writes XDG_DOCUMENTS_DIR as xdg-user-dirs does: quoted, "$HOME/" as it
// is for a folder in the home folder, and \ before each " \ $ and ` of the
// rest.
void RecordDocumentsFolder(const fs::path &home, const std::string &value)
{
    const std::string relative = "$HOME/";
    const bool inHome = value.rfind(relative, 0) == 0;
    std::string quoted = inHome ? relative : std::string();
    for (const char c : value.substr(quoted.size())) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            quoted += '\\';
        quoted += c;
    }
    Write(home / ".config/user-dirs.dirs",
        "# written by the test\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"" + quoted
            + "\"\n");
}

bool HoldsTheShippedWorkbook(const fs::path &folder)
{
    return fs::is_regular_file(folder / "tv_z.xls")
        && ReadWhole(folder / "tv_z.xls") == ReadWhole(ShippedWorkbook());
}

// A folder that its owner can read and enter but not write.
void MakeReadOnly(const fs::path &folder)
{
    fs::create_directories(folder);
    fs::permissions(folder,
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
            | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

// Replaces every "{home}" of a template with the home folder.
std::string InHome(std::string text, const fs::path &home)
{
    const std::string mark = "{home}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), home.string());
    return text;
}

std::string ReadLink(const std::string &path)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    return error ? std::string() : target.string();
}

const char *const kSetHere[] = { "HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=",
    "XDG_DOCUMENTS_DIR=", "XDG_RUNTIME_DIR=", "KVARNEL_FOLDER=", "QT_QPA_PLATFORM=", "CDPATH=" };

// Root writes into any folder, read-only or not; a test run by root starts
// the program as this unprivileged user (nobody), as a desktop user would.
constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;

void GiveTo(const fs::path &tree, uid_t user, gid_t group)
{
    if (::lchown(tree.c_str(), user, group) != 0)
        ADD_FAILURE() << "cannot give " << tree << " to uid " << user;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(tree)) {
        if (::lchown(entry.path().c_str(), user, group) != 0)
            ADD_FAILURE() << "cannot give " << entry.path() << " to uid " << user;
    }
}

enum class HomeVariable { Given, Unset };

// One start from the menu entry, with a home folder of its own: runs until
// the launcher has become the program, then ends it.
class StartFromMenu : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(home.empty());
        ASSERT_FALSE(scratch.empty());
    }

    // Read-only folders are made writable again, so that they can go.
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(home, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto entry = fs::recursive_directory_iterator(home, ignored);
             entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
                fs::permissions(
                    entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }

    // Starts the menu entry's command with the test's environment, changed
    // by "NAME=value" entries; returns the program's current folder, or an
    // empty path when the program did not come up.
    fs::path start(const std::vector<std::string> &changes = {},
        HomeVariable homeVariable = HomeVariable::Given)
    {
        const std::string program = InTheTestedTree(ExecProgram());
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
        if (homeVariable == HomeVariable::Given)
            environment.push_back("HOME=" + home.string());
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("CDPATH=/");
        // Qt would make one in /tmp for the user, and leave it there.
        const fs::path runtime = scratch / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        environment.push_back("XDG_RUNTIME_DIR=" + runtime.string());
        for (const std::string &change : changes) {
            const std::string name = change.substr(0, change.find('=') + 1);
            std::erase_if(environment,
                [&](const std::string &variable) { return variable.rfind(name, 0) == 0; });
            environment.push_back(change);
        }
        std::vector<char *> envp;
        for (std::string &variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string argument0 = program;
        char *argv[] = { argument0.data(), nullptr };

        const bool asRoot = ::geteuid() == 0;
        if (asRoot) {
            GiveTo(home, kUnprivilegedUser, kUnprivilegedGroup);
            GiveTo(scratch, kUnprivilegedUser, kUnprivilegedGroup);
        }
        const int log = ::open(
            errorLog().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (log < 0) {
            ADD_FAILURE() << "cannot write " << errorLog();
            return {};
        }
        // Started in the home folder, where a shell that ran part of a name
        // would leave its traces.
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(home.c_str()) != 0 || ::dup2(log, STDERR_FILENO) < 0)
                ::_exit(126);
            if (asRoot
                && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGroup) != 0
                    || ::setuid(kUnprivilegedUser) != 0))
                ::_exit(126);
            ::execve(program.c_str(), argv, envp.data());
            ::_exit(127);
        }
        ::close(log);
        if (pid < 0) {
            ADD_FAILURE() << "cannot run " << program;
            return {};
        }
        const std::string installedProgram = fs::canonical(Prefix() / "bin/kvarnel").string();
        const std::string proc = "/proc/" + std::to_string(pid);
        fs::path folder;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ADD_FAILURE() << program << " ended before the program came up, status " << status
                              << "; it wrote:\n"
                              << ReadWhole(errorLog());
                return {};
            }
            // The kernel names the new program a moment before it has
            // copied its arguments: the exec is done once both are there.
            if (ReadLink(proc + "/exe") == installedProgram) {
                commandLine = ReadProcFile(proc + "/cmdline");
                if (!commandLine.empty()) {
                    folder = ReadLink(proc + "/cwd");
                    programEnvironment = ReadProcFile(proc + "/environ");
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

    fs::path errorLog() const { return scratch / "stderr"; }

    // The lines the launcher wrote to standard error, without the program's.
    std::vector<std::string> launcherMessages() const
    {
        std::istringstream log(ReadWhole(errorLog()));
        std::vector<std::string> messages;
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("kvarnel: ", 0) == 0)
                messages.push_back(line);
        }
        return messages;
    }

    bool launcherSaid(const std::string &part) const
    {
        const std::vector<std::string> messages = launcherMessages();
        return std::any_of(messages.begin(), messages.end(),
            [&](const std::string &message) { return message.find(part) != std::string::npos; });
    }

    // The value of a variable in the started program's environment.
    std::optional<std::string> programVariable(const std::string &name) const
    {
        std::istringstream variables(programEnvironment);
        for (std::string variable; std::getline(variables, variable, '\0');) {
            if (variable.rfind(name + '=', 0) == 0)
                return variable.substr(name.size() + 1);
        }
        return std::nullopt;
    }

    // A getent that knows only the user who runs it, with the given home
    // folder (or nobody at all), first in the PATH it returns.
    std::string passwordDatabase(const std::optional<fs::path> &userHome)
    {
        std::string quotedHome;
        for (const char c : userHome.value_or(fs::path()).string())
            quotedHome += c == '\'' ? std::string("'\\''") : std::string(1, c);
        const fs::path getent = scratch / "bin/getent";
        Write(getent,
            "#!/bin/sh\n"
            "[ \"$#\" -eq 2 ] && [ \"$1\" = passwd ] && [ \"$2\" = \"$(id -u)\" ] || exit 2\n"
                + (userHome ? "printf '%s\\n' \"tester:x:$(id -u):$(id -g):Tester:\"'" + quotedHome
                            + "'\":/bin/sh\"\n"
                            : std::string("exit 2\n")));
        fs::permissions(getent,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                | fs::perms::others_read | fs::perms::others_exec);
        const char *path = std::getenv("PATH");
        return "PATH=" + getent.parent_path().string() + ':' + (path ? path : "/usr/bin:/bin");
    }

    TemporaryFolder homeFolder { "kvarnel home " };
    const fs::path home = homeFolder.path();
    TemporaryFolder scratchFolder { "kvarnel start " };
    const fs::path scratch = scratchFolder.path();
    std::string commandLine;
    std::string programEnvironment;
};

TEST_F(StartFromMenu, RunsTheProgramInTheUsersFolderWithACopyOfTheWorkbook)
{
    RecordDocumentsFolder(home, "$HOME/Документы");
    const fs::path folder = home / "Документы" / kFolderName;
    EXPECT_EQ(start(), folder);
    EXPECT_TRUE(HoldsTheShippedWorkbook(folder));
    EXPECT_NE(
        fs::status(folder / "tv_z.xls").permissions() & fs::perms::owner_write, fs::perms::none);
    // The program gets no arguments; the launcher is gone.
    EXPECT_EQ(commandLine, fs::canonical(Prefix() / "bin/kvarnel").string() + '\0');
    EXPECT_EQ(programVariable("HOME"), home.string());
    EXPECT_EQ(launcherMessages(), std::vector<std::string>());
}

TEST_F(StartFromMenu, KeepsTheUsersChangedCopyAtTheNextStart)
{
    RecordDocumentsFolder(home, "$HOME/Documents");
    const fs::path workbook = home / "Documents" / kFolderName / "tv_z.xls";
    ASSERT_FALSE(start().empty());
    Write(workbook, "the user's own figures");
    ASSERT_FALSE(start().empty());
    EXPECT_EQ(ReadWhole(workbook), "the user's own figures");
    EXPECT_NE(ReadWhole(ShippedWorkbook()), "the user's own figures");
}

TEST_F(StartFromMenu, WithoutRecordedFoldersUsesTheHomeFolder)
{
    EXPECT_EQ(start(), home / kFolderName);
    EXPECT_TRUE(HoldsTheShippedWorkbook(home / kFolderName));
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
    EXPECT_TRUE(HoldsTheShippedWorkbook(folder));
    EXPECT_FALSE(fs::exists(home / "Documents"));
}

// Started without HOME, as a service or `env -i` starts it, the launcher
// asks the password database; the folders and the program's own HOME follow.
TEST_F(StartFromMenu, WithoutHomeTakesTheHomeFolderFromThePasswordDatabase)
{
    RecordDocumentsFolder(home, "$HOME/Документы");
    EXPECT_EQ(
        start({ passwordDatabase(home) }, HomeVariable::Unset), home / "Документы" / kFolderName);
    EXPECT_TRUE(HoldsTheShippedWorkbook(home / "Документы" / kFolderName));
    EXPECT_EQ(programVariable("HOME"), home.string());
    EXPECT_EQ(launcherMessages(), std::vector<std::string>());
}

TEST_F(StartFromMenu, WithoutAnyHomeFolderStillStartsTheProgram)
{
    EXPECT_EQ(start({ passwordDatabase(std::nullopt) }, HomeVariable::Unset), home);
    EXPECT_EQ(programVariable("HOME"), std::nullopt);
    EXPECT_FALSE(launcherMessages().empty());
    EXPECT_FALSE(fs::exists(home / "tv_z.xls"));
}

// Where the documents folder comes from, as xdg-user-dir finds it: a line of
// user-dirs.dirs first, then XDG_DOCUMENTS_DIR of the environment, then the
// home folder. "{home}" stands for the home folder.
struct DocumentsFolderCase {
    const char *name;
    const char *userDirs; // the file's text, none where null
    const char *configHome; // XDG_CONFIG_HOME, unset where null
    const char *inEnvironment; // XDG_DOCUMENTS_DIR, unset where null
    const char *expected; // the documents folder, relative to home
};

void PrintTo(const DocumentsFolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class DocumentsFolders : public StartFromMenu,
                         public testing::WithParamInterface<DocumentsFolderCase> { };

TEST_P(DocumentsFolders, AreFoundAsXdgUserDirFindsThem)
{
    const DocumentsFolderCase &c = GetParam();
    std::vector<std::string> changes;
    const fs::path config = c.configHome ? fs::path(InHome(c.configHome, home)) : home / ".config";
    if (c.configHome)
        changes.push_back("XDG_CONFIG_HOME=" + config.string());
    if (c.userDirs)
        Write(config / "user-dirs.dirs", InHome(c.userDirs, home));
    if (c.inEnvironment)
        changes.push_back("XDG_DOCUMENTS_DIR=" + InHome(c.inEnvironment, home));
    const fs::path folder = home / c.expected / kFolderName;
    EXPECT_EQ(start(changes), folder.lexically_normal());
    EXPECT_TRUE(HoldsTheShippedWorkbook(folder));
}

INSTANTIATE_TEST_SUITE_P(Launcher, DocumentsFolders,
    testing::Values(DocumentsFolderCase { "TheEnvironmentWithoutAFile", nullptr, nullptr,
                        "{home}/env docs", "env docs" },
        DocumentsFolderCase { "TheFilesLineBeforeTheEnvironment",
            "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n", nullptr, "{home}/env docs", "Документы" },
        DocumentsFolderCase { "TheEnvironmentWhereTheFileHasNoLine",
            "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", nullptr, "{home}/env docs", "env docs" },
        DocumentsFolderCase { "TheEnvironmentWhereTheFilesLineIsNotAFolder",
            "XDG_DOCUMENTS_DIR=\"Documents\"\n", nullptr, "{home}/env docs", "env docs" },
        DocumentsFolderCase { "TheFileOfXdgConfigHome",
            "  XDG_DOCUMENTS_DIR=\"{home}/из conf\"  \n", "{home}/conf", "{home}/env docs",
            "из conf" },
        DocumentsFolderCase { "TheFilesLastLine",
            "XDG_DOCUMENTS_DIR=\"$HOME/first\"\nXDG_DOCUMENTS_DIR=\"$HOME/last\"\n", nullptr,
            nullptr, "last" },
        DocumentsFolderCase {
            "HomeWhereTheEnvironmentsValueIsRelative", nullptr, nullptr, "Documents", "" }),
    [](const testing::TestParamInfo<DocumentsFolderCase> &info) { return info.param.name; });

// A user folder that cannot be made or written: the program runs in its
// data folder with a copy of the workbook, and the launcher says why.
struct UnusableFolderCase {
    const char *name;
    const char *readOnly; // a folder made read-only, relative to home
    const char *fileInTheWay; // a file where a folder should be, relative to home
    const char *kvarnelFolder; // KVARNEL_FOLDER, unset where null
    const char *dataHome; // XDG_DATA_HOME, unset where null
    const char *unusable; // the folder the launcher gives up, relative to home
    const char *spare; // where the program runs instead, relative to home
};

void PrintTo(const UnusableFolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class UnusableFolders : public StartFromMenu,
                        public testing::WithParamInterface<UnusableFolderCase> { };

TEST_P(UnusableFolders, LeaveTheProgramInItsDataFolderWithACopy)
{
    const UnusableFolderCase &c = GetParam();
    RecordDocumentsFolder(home, "$HOME/Documents");
    if (c.readOnly)
        MakeReadOnly(home / c.readOnly);
    if (c.fileInTheWay)
        Write(home / c.fileInTheWay, "not a folder");
    std::vector<std::string> changes;
    if (c.kvarnelFolder)
        changes.push_back("KVARNEL_FOLDER=" + InHome(c.kvarnelFolder, home));
    if (c.dataHome)
        changes.push_back("XDG_DATA_HOME=" + InHome(c.dataHome, home));
    const fs::path spare = home / c.spare;
    EXPECT_EQ(start(changes), spare);
    EXPECT_TRUE(HoldsTheShippedWorkbook(spare));
    EXPECT_FALSE(fs::exists(home / c.unusable / "tv_z.xls"));
    EXPECT_TRUE(launcherSaid((home / c.unusable).string())) << ReadWhole(errorLog());
    EXPECT_TRUE(launcherSaid(spare.string())) << ReadWhole(errorLog());
}

INSTANTIATE_TEST_SUITE_P(Launcher, UnusableFolders,
    testing::Values(UnusableFolderCase { "ReadOnlyDocumentsFolder", "Documents", nullptr, nullptr,
                        nullptr, "Documents/Кварнел", ".local/share/kvarnel" },
        UnusableFolderCase { "EmptyReadOnlyKvarnelFolder", "Documents/Кварнел", nullptr, nullptr,
            nullptr, "Documents/Кварнел", ".local/share/kvarnel" },
        UnusableFolderCase { "AFileInTheFoldersPlace", nullptr, "Documents/Кварнел", nullptr,
            nullptr, "Documents/Кварнел", ".local/share/kvarnel" },
        UnusableFolderCase { "AGivenFolderThatCannotBeMade", nullptr, "a file",
            "{home}/a file/Кварнел", nullptr, "a file/Кварнел", ".local/share/kvarnel" },
        UnusableFolderCase { "ReadOnlyDocumentsFolderWithXdgDataHome", "Documents", nullptr,
            nullptr, "{home}/данные", "Documents/Кварнел", "данные/kvarnel" }),
    [](const testing::TestParamInfo<UnusableFolderCase> &info) { return info.param.name; });

TEST_F(StartFromMenu, KeepsTheCopyInTheDataFolderAtTheNextStart)
{
    RecordDocumentsFolder(home, "$HOME/Documents");
    MakeReadOnly(home / "Documents");
    const fs::path spare = home / ".local/share/kvarnel";
    ASSERT_EQ(start(), spare);
    Write(spare / "tv_z.xls", "the user's own figures");
    ASSERT_EQ(start(), spare);
    EXPECT_EQ(ReadWhole(spare / "tv_z.xls"), "the user's own figures");
}

// The user's workbook in a folder they made read-only stays where it is;
// the program opens it there, and no second copy is made.
TEST_F(StartFromMenu, UsesAWorkbookInAReadOnlyFolderInPlace)
{
    RecordDocumentsFolder(home, "$HOME/Documents");
    const fs::path folder = home / "Documents" / kFolderName;
    Write(folder / "tv_z.xls", "the user's own figures");
    MakeReadOnly(folder);
    EXPECT_EQ(start(), folder);
    EXPECT_EQ(ReadWhole(folder / "tv_z.xls"), "the user's own figures");
    EXPECT_FALSE(fs::exists(home / ".local/share/kvarnel"));
    EXPECT_EQ(launcherMessages(), std::vector<std::string>());
}

// The calculators work without the workbook: with no folder to write, the
// program still starts, at home.
TEST_F(StartFromMenu, WithNoFolderToWriteStillStartsTheProgramAtHome)
{
    RecordDocumentsFolder(home, "$HOME/Documents");
    MakeReadOnly(home / "Documents");
    MakeReadOnly(home / ".local");
    EXPECT_EQ(start(), home);
    EXPECT_FALSE(fs::exists(home / "tv_z.xls"));
    EXPECT_TRUE(launcherSaid((home / "Documents" / kFolderName).string()));
    EXPECT_TRUE(launcherSaid((home / ".local/share/kvarnel").string()));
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
            fs::exists(Prefix() / "share/icons/hicolor" / folder / "apps/org.kvarnel.Kvarnel.png"))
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
    EXPECT_TRUE(HoldsTheShippedWorkbook(folder));
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(home))
        EXPECT_NE(entry.path().filename(), "pwned") << "a shell ran part of the name";
}

// The installed plug-in finds the office's watcher from its own folder: a
// start with an office that cannot start gets as far as that office's
// exit status, which only the watcher reports.
TEST(InstalledPlugin, FindsTheWatcherAndStartsTheOfficeThroughIt)
{
    const fs::path plugin = Prefix() / "lib/kvarnel/libkvarnel_calc.so";
    if (!fs::exists(plugin))
        GTEST_SKIP() << "built without LibreOffice's SDK: no plug-in is installed";
    TemporaryFolder folder("kvarnel-plugin ");
    ASSERT_FALSE(folder.path().empty());
    const fs::path office = folder.path() / "soffice";
    Write(office, "#!/bin/sh\nexit 3\n");
    fs::permissions(office, fs::perms::owner_all);

    void *module = ::dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    const auto entry
        = reinterpret_cast<KvarnelCalcPluginEntry *>(::dlsym(module, KVARNEL_CALC_PLUGIN_ENTRY));
    ASSERT_NE(entry, nullptr);
    const KvarnelCalcPlugin *table = entry();
    ASSERT_EQ(table->version, KVARNEL_CALC_PLUGIN_VERSION);
    const std::string pipe = "kvarnel-installed-" + std::to_string(::getpid());
    KvarnelCalcOptions options {};
    options.officeProgram = office.c_str();
    options.pipeName = pipe.c_str();
    options.connectSeconds = 60;
    options.headless = 1;
    std::string said;
    const KvarnelCalcFailure failure { [](void *receiver, const char *text, size_t length) {
                                          static_cast<std::string *>(receiver)->assign(
                                              text, length);
                                      },
        &said };
    EXPECT_EQ(table->start(&options, &failure), nullptr);
    EXPECT_NE(said.find("завершился с кодом 3 при запуске"), std::string::npos) << said;
    // The plug-in stays loaded: UNO's libraries cannot be unloaded.
}

INSTANTIATE_TEST_SUITE_P(Launcher, FolderNames,
    testing::Values("Мои документы", "two  spaces ", "$(touch pwned)", "`touch pwned`",
        "quote\"d and 'single'", "back\\slash $HOME ${HOME}", "semi;colon|pipe&amp*?[x]",
        "-starts with a dash", "%f %u"));

} // namespace
