// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/starter/PluginFile.h"

#include <QCryptographicHash>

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

bool ReadAt(int descriptor, void *data, std::size_t size, off_t at)
{
    return ::pread(descriptor, data, size, at) == static_cast<ssize_t>(size);
}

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
        const int self = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        const bool read = self >= 0 && ReadAt(self, &header, sizeof header, 0);
        if (self >= 0)
            ::close(self);
        return read ? header.e_machine : -1;
    }();
    return machine;
}

const char *KindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return "символическая ссылка";
    if (S_ISFIFO(mode))
        return "именованный канал";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "устройство";
    if (S_ISDIR(mode))
        return "папка";
    if (S_ISSOCK(mode))
        return "сокет";
    return "не обычный файл";
}

} // namespace

std::string DigestOfDescriptor(int descriptor)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> buffer(1 << 16);
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(descriptor, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {};
        if (got == 0)
            break;
        hash.addData(QByteArrayView(buffer.data(), got));
        at += got;
    }
    return hash.result().toHex().toStdString();
}

PluginFile::PluginFile(const std::string &path, const std::string &digest)
{
    refusal_ = check(path, digest);
}

PluginFile::~PluginFile()
{
    if (descriptor_ >= 0 && !kept_)
        ::close(descriptor_);
}

std::string PluginFile::loadablePath() const
{
    return "/proc/self/fd/" + std::to_string(descriptor_);
}

std::string PluginFile::check(const std::string &path, const std::string &digest)
{
    const std::string module = "модуль " + path;
    // What is there is looked at before it is opened: opening a device can
    // do something of its own.
    struct stat there { };
    if (::lstat(path.c_str(), &there) != 0)
        return "не удалось открыть " + module + ": " + std::strerror(errno);
    if (!S_ISREG(there.st_mode))
        return module + " не является обычным файлом (" + KindOf(there.st_mode) + ")";
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor_ < 0)
        return "не удалось открыть " + module + ": " + std::strerror(errno);
    struct stat opened { };
    if (::fstat(descriptor_, &opened) != 0 || !S_ISREG(opened.st_mode)
        || opened.st_dev != there.st_dev || opened.st_ino != there.st_ino)
        return module + " не является обычным файлом (" + KindOf(opened.st_mode) + ")";
    // Reads of a regular file never wait; the flag goes, so that none is cut short.
    ::fcntl(descriptor_, F_SETFL, 0);

    const std::string broken = module + " повреждён: ";
    const auto size = static_cast<std::uint64_t>(opened.st_size);
    ElfW(Ehdr) header {};
    if (!ReadAt(descriptor_, &header, sizeof header, 0)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return module + " не является библиотекой ELF";
    if (header.e_ident[EI_CLASS] != (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32)
        || header.e_type != ET_DYN || header.e_machine != OwnMachine()
        || header.e_phentsize != sizeof(ElfW(Phdr)))
        return module + " собран не для этой программы или этого процессора";
    if (!Within(header.e_phoff, std::uint64_t { header.e_phnum } * sizeof(ElfW(Phdr)), size))
        return broken + "его заголовки выходят за конец файла";
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!segments.empty()
        && !ReadAt(descriptor_, segments.data(), segments.size() * sizeof(ElfW(Phdr)),
            static_cast<off_t>(header.e_phoff)))
        return broken + "его заголовки не читаются";
    for (const ElfW(Phdr) & segment : segments) {
        if (segment.p_type == PT_NULL || segment.p_filesz == 0)
            continue;
        if (!Within(segment.p_offset, segment.p_filesz, size))
            return broken + "файл короче, чем его части (" + std::to_string(size) + " байт из "
                + std::to_string(segment.p_offset + segment.p_filesz) + ")";
    }
    // What the headers cannot show (a dynamic section written over, a
    // function changed) the digest does.
    if (digest.empty())
        return "для " + module + " нет контрольной суммы: программа собрана без модуля";
    const std::string actual = DigestOfDescriptor(descriptor_);
    if (actual != digest)
        return broken + "его содержимое не совпадает с собранным (SHA-256 " + actual + ", нужна "
            + digest + ")";
    return {};
}

} // namespace kvarnel
