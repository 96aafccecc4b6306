// SPDX-License-Identifier: GPL-3.0-or-later
// What kvarnel.exe carries besides its code, read from the file as Windows
// reads it: the application icon in five sizes, the version, the manifest,
// the glyph and the picture. (Which icon a running window has cannot be
// asked from another process under wine: WM_GETICON answers none there.)

#include "RunningProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

#pragma pack(push, 2)
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

class Resources : public testing::Test {
protected:
    void SetUp() override
    {
        module = LoadLibraryExW(RunningProgram::BuiltProgram().c_str(), nullptr,
            LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override { FreeLibrary(module); }

    std::string resource(const wchar_t *name, const wchar_t *type)
    {
        const HRSRC found = FindResourceW(module, name, type);
        if (!found)
            return {};
        const auto *bytes = static_cast<const char *>(LockResource(LoadResource(module, found)));
        return std::string(bytes, SizeofResource(module, found));
    }

    HMODULE module = nullptr;
};

TEST_F(Resources, HoldTheIconInFiveSizesWithAlpha)
{
    const std::string group = resource(L"MAINICON", RT_GROUP_ICON);
    ASSERT_FALSE(group.empty());
    const auto *directory = reinterpret_cast<const IconDirectory *>(group.data());
    std::vector<int> sizes;
    for (int i = 0; i < directory->count; ++i) {
        const IconDirectoryEntry &entry = directory->entries[i];
        sizes.push_back(entry.width == 0 ? 256 : entry.width);
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bitCount, 32);
    }
    EXPECT_EQ(sizes, (std::vector<int> { 16, 24, 32, 48, 256 }));
    for (int size : { 32, 48 }) {
        const HICON icon
            = static_cast<HICON>(LoadImageW(module, L"MAINICON", IMAGE_ICON, size, size, 0));
        EXPECT_NE(icon, nullptr) << size;
        DestroyIcon(icon);
    }
}

TEST_F(Resources, HoldTheVersionTheManifestTheGlyphAndThePicture)
{
    const std::string version = resource(MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    ASSERT_FALSE(version.empty());
    const auto *info = reinterpret_cast<const VS_FIXEDFILEINFO *>(
        version.data() + ((6 + sizeof(L"VS_VERSION_INFO") + 3) & ~3u));
    EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info->dwFileVersionMS, 0x00010000u); // 1.0
    EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_APP));

    const std::string manifest = resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"),
        std::string::npos); // Windows 10 and 11
    EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
    // Per-monitor awareness: the window rescales itself on another screen.
    EXPECT_NE(manifest.find(">PerMonitorV2"), std::string::npos);

    const HBITMAP glyph = static_cast<HBITMAP>(
        LoadImageW(module, L"GLYPH", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(glyph, nullptr);
    BITMAP bitmap {};
    GetObjectW(glyph, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 20);
    EXPECT_EQ(bitmap.bmHeight, 23);
    EXPECT_EQ(bitmap.bmBitsPixel, 24);
    DeleteObject(glyph);

    const std::string picture = resource(L"PICTURE", RT_RCDATA);
    ASSERT_GT(picture.size(), 2u);
    EXPECT_EQ(picture.substr(0, 2), std::string("\xFF\xD8")); // a JPEG file
}

// Every resource of every type, tagged Russian like the version block;
// the version block's publisher and copyright notice.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages)
{
    reinterpret_cast<std::vector<WORD> *>(languages)->push_back(language);
    return TRUE;
}

BOOL CALLBACK CollectNames(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR languages)
{
    EnumResourceLanguagesW(module, type, name, CollectLanguage, languages);
    return TRUE;
}

BOOL CALLBACK CollectTypes(HMODULE module, LPWSTR type, LONG_PTR languages)
{
    EnumResourceNamesW(module, type, CollectNames, languages);
    return TRUE;
}

TEST_F(Resources, AreRussianAndNameOnePublisherWithACopyrightNotice)
{
    std::vector<WORD> languages;
    EnumResourceTypesW(module, CollectTypes, reinterpret_cast<LONG_PTR>(&languages));
    ASSERT_GE(languages.size(), 5u); // icons, their group, glyph, picture, manifest, version
    for (const WORD language : languages)
        EXPECT_EQ(language, MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));

    const std::wstring program = RunningProgram::BuiltProgram();
    std::vector<BYTE> version(GetFileVersionInfoSizeW(program.c_str(), nullptr));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(GetFileVersionInfoW(
        program.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
    const auto value = [&version](const wchar_t *name) {
        wchar_t *text = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
        if (!VerQueryValueW(version.data(), path.c_str(), reinterpret_cast<void **>(&text), &length)
            || !text)
            return std::wstring();
        return std::wstring(text, wcsnlen(text, length));
    };
    // The installer's and its Uninstall entry's publisher (tests/installer).
    EXPECT_EQ(value(L"CompanyName"), L"Kvarnel developers");
    EXPECT_EQ(value(L"LegalCopyright"), L"© 2015–2027 Kvarnel developers. GPL-3.0-or-later");
}

} // namespace
