// Reading a file into bytes and writing the report, below the window: chunked reads, sharing,
// and a write that fails without leaving anything behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "file_test_support.h"
#include "fileio/file_reader.h"
#include "fileio/report_writer.h"
#include "win/handle.h"
#include "window_test_support.h"

namespace {

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing_support::MakeTempFolder(); }
  void TearDown() override { file_testing::RemoveFolder(folder_); }
  std::wstring folder_;
};

TEST_F(FileIoTest, ReaderTakesEveryByteWhateverTheChunk) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
  const std::wstring path = folder_ + L"\\bytes.bin";
  ASSERT_TRUE(file_testing::WriteBytes(path, bytes));
  for (const DWORD chunk : std::initializer_list<DWORD>{1, 3, 999, 1000, 1001, fileio::kReadChunkBytes}) {
    SCOPED_TRACE(chunk);
    const fileio::ReadResult read = fileio::ReadFileBytes(path, chunk);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.bytes, bytes);
  }
}

TEST_F(FileIoTest, ReaderSharesWithAWriterButNotWithAnExclusiveHolder) {
  const std::wstring path = folder_ + L"\\log.txt";
  ASSERT_TRUE(file_testing::WriteBytes(path, "being written"));
  // Another program holding the file open for writing (a log) does not keep it from us.
  win::FileHandle writer(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(writer.IsValid());
  fileio::ReadResult read = fileio::ReadFileBytes(path);
  writer.Reset();
  EXPECT_FALSE(read.error);
  EXPECT_EQ(read.bytes, "being written");

  win::FileHandle holder(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder.IsValid());
  read = fileio::ReadFileBytes(path);
  holder.Reset();
  EXPECT_EQ(read.error.code, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(read.error.text.empty());  // the system's reason, for the message
  EXPECT_TRUE(read.bytes.empty());
}

TEST_F(FileIoTest, WriterCreatesAndReplacesLeavingOnlyTheFile) {
  const std::wstring path = folder_ + L"\\report.txt";
  ASSERT_FALSE(fileio::WriteFileReplacing(path, "first"));
  ASSERT_FALSE(fileio::WriteFileReplacing(path, std::string("second\0with NUL", 15)));
  std::string bytes;
  ASSERT_TRUE(file_testing::ReadBytes(path, bytes));
  EXPECT_EQ(bytes, std::string("second\0with NUL", 15));
  EXPECT_EQ(file_testing::FolderEntries(folder_), std::vector<std::wstring>{L"report.txt"});
  ASSERT_FALSE(fileio::WriteFileReplacing(path, ""));
  ASSERT_TRUE(file_testing::ReadBytes(path, bytes));
  EXPECT_EQ(bytes, "");
}

TEST_F(FileIoTest, FailedWriteSaysWhyAndLeavesNothingBehind) {
  // A folder that does not exist.
  const fileio::SystemError missing = fileio::WriteFileReplacing(folder_ + L"\\none\\report.txt", "x");
  EXPECT_EQ(missing.code, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(missing.text.empty());
  // A name taken by a folder: the report is written beside it, then cannot replace it, and the
  // written copy goes again.
  const std::wstring taken = folder_ + L"\\report.txt";
  ASSERT_TRUE(::CreateDirectoryW(taken.c_str(), nullptr));
  const fileio::SystemError replaced = fileio::WriteFileReplacing(taken, "x");
  EXPECT_TRUE(replaced);
  EXPECT_EQ(file_testing::FolderEntries(folder_), std::vector<std::wstring>{L"report.txt"});
  EXPECT_NE(::GetFileAttributesW(taken.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

}  // namespace
