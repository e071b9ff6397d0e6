// countora-cli's reader: tiny chunks, its refusals and the Windows long-path form.
#include "tests/core/cli_test_support.h"

namespace cli_testing {

// The reader hands over every byte, in blocks of the size asked for, from a file or a folder's
// refusal.
TEST_F(CliTest, BlockReaderHandsOverEveryByte) {
  const std::string bytes(1000, '\x82');
  const fs::path path = File("blocks.bin", bytes);
  for (std::size_t block : {1, 7, 999, 1000, 1001}) {
    std::string read;
    std::size_t largest = 0;
    const std::string reason = cli::ReadInBlocks(path.string(), [&](std::string_view piece) {
      read += piece;
      largest = std::max(largest, piece.size());
    }, block);
    EXPECT_TRUE(reason.empty()) << reason;
    EXPECT_EQ(read, bytes);
    EXPECT_LE(largest, block);
  }
  EXPECT_EQ(cli::ReadInBlocks(dir_.string(), [](std::string_view) {}), "it is a folder");
  EXPECT_FALSE(cli::ReadInBlocks((dir_ / "missing").string(), [](std::string_view) {}).empty());
}

// An open file's read ends once it reaches the length the file had when opened, without a
// read more to learn of the end; what the file grew by comes at the next read. A file of the system whose length says 0
// still gives every byte.
TEST_F(CliTest, OpenFileEndsAtItsLengthAndReadsOnWhatItGrew) {
  for (const std::size_t length : {std::size_t{1}, std::size_t{4096}, cli::kStreamReadSize}) {
    SCOPED_TRACE(length);
    const fs::path path = File("grows.bin", std::string(length, 'a'));
    std::string reason;
    cli::InputFile file = cli::OpenInputFile(path.string(), reason);
    ASSERT_TRUE(file) << reason;
    std::vector<char> block(cli::kStreamReadSize + 10);
    EXPECT_EQ(file.Read(block.data(), block.size(), reason), length);
    std::ofstream(path, std::ios::binary | std::ios::app) << "bc";
    EXPECT_EQ(file.Read(block.data(), block.size(), reason), 2u);
    EXPECT_EQ(std::string(block.data(), 2), "bc");
    EXPECT_EQ(file.Read(block.data(), block.size(), reason), 0u);
    EXPECT_EQ(reason, "");
  }
  // A length of 0, and more bytes than one read gives (a page): the whole of it, in one block.
  const fs::path proc = "/proc/self/smaps";
  if (fs::exists(proc)) {
    std::string read;
    ASSERT_EQ(cli::ReadInBlocks(proc.string(), [&](std::string_view piece) { read += piece; }), "");
    EXPECT_GT(read.size(), 8192u);
  }
}

// The reader with chunks of a few bytes, at sizes around the chunk.
TEST_F(CliTest, ReaderCrossesChunkBoundaries) {
  const unsigned seed = 7;
  std::mt19937 random(seed);
  for (std::size_t chunk : {1, 3, 64}) {
    for (std::size_t size : {std::size_t{0}, chunk - 1, chunk, chunk + 1, 5 * chunk + 2}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " chunk " << chunk << " size " << size);
      std::string bytes(size, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      const fs::path path = File("chunks.bin", bytes);
      const cli::ReadResult read = cli::ReadWholeFile(path.string(), chunk);
      ASSERT_TRUE(read.ok) << read.reason;
      EXPECT_EQ(read.bytes, bytes);
    }
  }
}

TEST_F(CliTest, ReaderRefusesFolderAndMissingFile) {
  const cli::ReadResult folder = cli::ReadWholeFile(dir_.string());
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(folder.reason, "it is a folder");
  const cli::ReadResult missing = cli::ReadWholeFile((dir_ / "gone").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.reason.empty());
}

// The form in which Windows' countora-cli opens a long path (checked on Windows itself by the
// release tests).
TEST(ExtendedLengthPath, PrefixesOnlyLongDriveAndUncPaths) {
  const std::u16string tail(300, u'a');
  struct Row {
    const char* name;
    std::u16string path;
    std::u16string expected;
  };
  const std::u16string justShort(cli::kLongPathFrom - 4, u'a');  // "C:\" + this is one short
  for (const Row& row : std::vector<Row>{
           {"ShortDrivePathUnchanged", u"C:\\" + justShort, u"C:\\" + justShort},
           {"LongDrivePath", u"C:\\" + tail, u"\\\\?\\C:\\" + tail},
           {"LowerCaseDrive", u"z:\\" + tail, u"\\\\?\\z:\\" + tail},
           {"AtTheLimit", u"D:\\" + justShort + u"b", u"\\\\?\\D:\\" + justShort + u"b"},
           {"LongUncPath", u"\\\\server\\share\\" + tail, u"\\\\?\\UNC\\server\\share\\" + tail},
           {"AlreadyExtended", u"\\\\?\\C:\\" + tail, u"\\\\?\\C:\\" + tail},
           {"DevicePath", u"\\\\.\\C:\\" + tail, u"\\\\.\\C:\\" + tail},
           {"RelativeLeftAlone", tail, tail},
       }) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(cli::ExtendedLengthPath(row.path), row.expected);
  }
}

}  // namespace cli_testing
