// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/starter/PluginFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kvarnel {

namespace {

class File {
public:
    explicit File(const std::string &path)
        : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~File()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    off_t size() const
    {
        struct stat info { };
        return ::fstat(descriptor_, &info) == 0 ? info.st_size : -1;
    }
    bool read(void *data, std::size_t size, off_t at) const
    {
        return ::pread(descriptor_, data, size, at) == static_cast<ssize_t>(size);
    }

private:
    int descriptor_;
};

// Whether `offset` + `length` lies within `size`, without overflow.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return offset <= size && length <= size - offset;
}

// This program's own processor, from its own header.
int OwnMachine()
{
    static const int machine = [] {
        ElfW(Ehdr) header {};
        const File self("/proc/self/exe");
        return self.isOpen() && self.read(&header, sizeof header, 0) ? header.e_machine : -1;
    }();
    return machine;
}

} // namespace

std::string CheckPluginFile(const std::string &path)
{
    const File file(path);
    if (!file.isOpen())
        return "не удалось открыть модуль " + path + ": " + std::strerror(errno);
    const std::string broken = "модуль " + path + " повреждён: ";
    const off_t fileSize = file.size();
    ElfW(Ehdr) header {};
    if (fileSize < 0 || !file.read(&header, sizeof header, 0)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "модуль " + path + " не является библиотекой ELF";
    const auto size = static_cast<std::uint64_t>(fileSize);
    if (header.e_ident[EI_CLASS] != (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32)
        || header.e_type != ET_DYN || header.e_machine != OwnMachine()
        || header.e_phentsize != sizeof(ElfW(Phdr)))
        return "модуль " + path + " собран не для этой программы или этого процессора";
    if (!Within(header.e_phoff, std::uint64_t { header.e_phnum } * sizeof(ElfW(Phdr)), size))
        return broken + "его заголовки выходят за конец файла";
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!segments.empty()
        && !file.read(segments.data(), segments.size() * sizeof(ElfW(Phdr)),
            static_cast<off_t>(header.e_phoff)))
        return broken + "его заголовки не читаются";
    for (const ElfW(Phdr) & segment : segments) {
        if (segment.p_type == PT_NULL || segment.p_filesz == 0)
            continue;
        if (!Within(segment.p_offset, segment.p_filesz, size))
            return broken + "файл короче, чем его части (" + std::to_string(size) + " байт из "
                + std::to_string(segment.p_offset + segment.p_filesz) + ")";
    }
    return {};
}

} // namespace kvarnel
