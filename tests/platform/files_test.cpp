/*
 * Checks the file helpers against a real scratch folder: an atomic write either replaces the
 * target completely or leaves it as it was, and a read reports missing, failed and too large as
 * separate outcomes. Failures are provoked with an injected writer, an absent parent folder and
 * paths that cannot be read as files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "engine/platform/files.hpp"
#include "tests/support/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  // Counts what lies directly in the scratch folder, so a leftover temporary file beside the
  // target shows as a second entry.
  int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(root_), {})); }

  testsupport::ScratchFolder scratch_{"files"};
  // Initialised from scratch_, so it must stay declared after it.
  const fs::path root_ = scratch_.path();
};

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  const fs::path target = root_ / "data.json";
  std::ofstream(target) << "old";
  ASSERT_TRUE(writeFileAtomically(target, "new contents"));
  EXPECT_EQ(readWholeFile(target).bytes, "new contents");
  EXPECT_EQ(entries(), 1);
}

TEST_F(FilesTest, FailedWriteHalfwayKeepsTheOldFile) {
  const fs::path target = root_ / "data.json";
  std::ofstream(target) << "old";
  AtomicWriteOptions fullDisk;
  fullDisk.writeBytes = [](int fd, std::string_view bytes) {
    // Half the bytes reach the disk, then it is full.
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size() / 2), static_cast<ssize_t>(bytes.size() / 2));
    // Set last, because the error text expected below is the system's message for this code and a
    // later call could overwrite it.
    errno = ENOSPC;
    return false;
  };
  std::string error;
  EXPECT_FALSE(writeFileAtomically(target, "new contents that do not fit", &error, fullDisk));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_EQ(readWholeFile(target).bytes, "old");
  EXPECT_EQ(entries(), 1) << "the temporary file is removed";
}

TEST_F(FilesTest, WriteIntoAMissingFolderFails) {
  std::string error;
  EXPECT_FALSE(writeFileAtomically(root_ / "absent" / "data.json", "x", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, ReadTellsMissingFromFailed) {
  EXPECT_EQ(readWholeFile(root_ / "absent").status, ReadStatus::missing);
  EXPECT_EQ(readWholeFile(root_).status, ReadStatus::failed) << "a folder is not a file";
  // The explicit length keeps the zero byte and the b; built from the bare literal, the string
  // would end after the a.
  std::ofstream(root_ / "x", std::ios::binary) << std::string("a\0b", 3);
  const FileContents contents = readWholeFile(root_ / "x");
  EXPECT_EQ(contents.status, ReadStatus::ok);
  EXPECT_EQ(contents.bytes, std::string("a\0b", 3));
  // A file that opens but whose read fails (the start of this process's memory is not mapped).
  const FileContents unreadable = readWholeFile("/proc/self/mem");
  EXPECT_EQ(unreadable.status, ReadStatus::failed);
  EXPECT_FALSE(unreadable.error.empty());
  EXPECT_TRUE(unreadable.bytes.empty());
  // One larger than the caller takes is not read at all.
  std::ofstream(root_ / "big", std::ios::binary) << std::string(11, 'x');
  // The limit is inclusive: 11 bytes are refused at 10 and read in full at 11.
  EXPECT_EQ(readWholeFile(root_ / "big", 10).status, ReadStatus::tooLarge);
  EXPECT_EQ(readWholeFile(root_ / "big", 11).bytes, std::string(11, 'x'));
}

}  // namespace
}  // namespace engine
