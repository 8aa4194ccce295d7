/*
 * Checks that an opened file gives back exactly its bytes and that a refused open leaves the
 * object empty. WriteFile puts the inputs into a temporary folder, and Text copies the mapped
 * bytes into a string to compare. Objects are opened more than once, because a new Open has to
 * replace what the earlier one held.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gl/MappedFile.h"
#include "support/TemporaryFolder.h"

namespace {

std::filesystem::path WriteFile(const TestSupport::TemporaryFolder& folder, const std::string& name,
                                const std::string& content) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string Text(const Engine::MappedFile& file) {
    // The length is passed along, so zero bytes in the content don't end the string.
    return std::string(reinterpret_cast<const char*>(file.Bytes().data()), file.Bytes().size());
}

TEST(MappedFile, HoldsTheFileAsItIsOnDisk) {
    std::string content(100000, '\0');
    // Runs through the values 0 to 250 and repeats after 251 bytes, so shifted content would not
    // match.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 251);
    const TestSupport::TemporaryFolder folder("mapped");
    const auto first = WriteFile(folder, "a.bin", content);
    const auto second = WriteFile(folder, "b.bin", "second");
    Engine::MappedFile file;
    ASSERT_TRUE(file.Open(first.c_str()));
    EXPECT_EQ(Text(file), content);
    ASSERT_TRUE(file.Open(second.c_str()));  // lets go of the first
    EXPECT_EQ(Text(file), "second");
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    EXPECT_EQ(Text(file), "second");  // still readable once the name is gone
}

TEST(MappedFile, MissingOrEmptyFilesAreRefusedAndLeaveNothingOpen) {
    const TestSupport::TemporaryFolder folder("mapped");
    const auto present = WriteFile(folder, "c.bin", "kept");
    const auto empty = WriteFile(folder, "d.bin", "");
    for (const std::filesystem::path& refused : {std::filesystem::path("/no/such/dir/font.ttf"), empty, folder.Path()}) {
        SCOPED_TRACE(refused.string());
        Engine::MappedFile file;
        // Opened first, so the refusal has something to let go of.
        ASSERT_TRUE(file.Open(present.c_str()));
        EXPECT_FALSE(file.Open(refused.c_str()));
        EXPECT_TRUE(file.Empty());
        EXPECT_EQ(file.Bytes().size(), 0u);
    }
}

}  // namespace
