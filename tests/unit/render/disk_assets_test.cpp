// The asset folder: reading files by relative path, refusing paths that leave the folder.
#include "backends/native/disk_assets.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "render/temp_dir.h"
#include "runtime/art/loader.h"

namespace {

namespace fs = std::filesystem;

class DiskAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(base_ / "root" / "art");
    write(base_ / "root" / "art" / "a.json", "{\"x\": 1}");
    // The explicit length 4 keeps the null byte and what follows it; built from the literal alone,
    // the string would stop after "a".
    write(base_ / "root" / "bin.dat", std::string("a\0b\xff", 4));
    write(base_ / "secret.txt", "outside");
  }
  static void write(const fs::path& p, const std::string& data) {
    // The stream is a temporary, so it is flushed and closed when the statement ends and the data
    // is on file when write returns.
    std::ofstream(p, std::ios::binary) << data;
  }
  rendertest::TempDir tmp_;
  // Bound to the path held by tmp_, so tmp_ has to stay declared above it: members are initialised
  // in declaration order.
  const fs::path& base_ = tmp_.path();
};

TEST_F(DiskAssetsTest, ReadsFilesUnderTheRoot) {
  native::DiskAssets assets(base_ / "root");
  EXPECT_EQ(assets.read("art/a.json"), "{\"x\": 1}");
  EXPECT_EQ(assets.read("./art/a.json"), "{\"x\": 1}");
  EXPECT_EQ(assets.read("bin.dat"), std::string("a\0b\xff", 4));  // bytes as they are
  // Empty, and larger than any one read the system may give: every byte, no more.
  write(base_ / "root" / "empty.json", "");
  EXPECT_EQ(assets.read("empty.json"), "");
  std::string big;
  // The alphabet repeats every 26 bytes, which does not divide a power-of-two buffer size, so
  // chunks lost, repeated or swapped show up as a mismatch.
  for (int i = 0; i < 300000; ++i) big += static_cast<char>('a' + i % 26);
  write(base_ / "root" / "big.json", big);
  EXPECT_EQ(assets.read("big.json"), big);
}

TEST_F(DiskAssetsTest, LinksThatStayInsideTheRootAreFollowed) {
  // The first link's target is relative to the link's own folder, art; the second's is absolute.
  // Both end inside the root, so neither form is refused for its spelling.
  fs::create_symlink("a.json", base_ / "root" / "art" / "same.json");
  fs::create_directory_symlink(base_ / "root" / "art", base_ / "root" / "pictures");
  native::DiskAssets assets(base_ / "root");
  EXPECT_EQ(assets.read("art/same.json"), "{\"x\": 1}");
  EXPECT_EQ(assets.read("pictures/a.json"), "{\"x\": 1}");
}

// An installed game's fonts are links into the font package's folder: links may
// lead there, and only there, outside the root; where a path really ends counts.
TEST_F(DiskAssetsTest, LinksIntoTheSharedFontFolderAreFollowed) {
  const fs::path root = base_ / "root";
  const fs::path fonts = base_ / "system" / "fonts";
  fs::create_directories(fonts / "truetype");
  write(fonts / "truetype" / "Sans.ttf", "font bytes");
  fs::create_directory(base_ / "system" / "fonts-other");  // a name that only starts like the folder
  write(base_ / "system" / "fonts-other" / "Other.ttf", "other");
  fs::create_symlink(base_ / "secret.txt", fonts / "truetype" / "Back.ttf");  // out again from there
  fs::create_directories(root / "fonts");
  fs::create_symlink(fonts / "truetype" / "Sans.ttf", root / "fonts" / "Sans.ttf");
  fs::create_symlink("../../system/fonts/truetype/Sans.ttf", root / "fonts" / "Relative.ttf");
  fs::create_symlink(base_ / "system" / "fonts-other" / "Other.ttf", root / "fonts" / "Other.ttf");
  fs::create_symlink(fonts / "truetype" / "Back.ttf", root / "fonts" / "Back.ttf");
  fs::create_directory_symlink(fonts / "truetype", root / "fonts" / "all");

  native::DiskAssets assets(root, fonts);
  EXPECT_EQ(assets.read("fonts/Sans.ttf"), "font bytes");
  EXPECT_EQ(assets.read("fonts/Relative.ttf"), "font bytes");
  EXPECT_EQ(assets.read("fonts/all/Sans.ttf"), "font bytes");
  const std::pair<std::string, fs::path> refused[] = {
      {"fonts/Other.ttf", base_ / "system" / "fonts-other" / "Other.ttf"},
      {"fonts/Back.ttf", base_ / "secret.txt"},
      {"fonts/all/Back.ttf", base_ / "secret.txt"},
  };
  for (const auto& [path, leadsTo] : refused) {
    SCOPED_TRACE(path);
    std::string said;
    EXPECT_EQ(assets.read(path, &said), std::nullopt);
    EXPECT_EQ(said, "is outside the asset folder (it leads to " + fs::canonical(leadsTo).string() + ")");
  }
  // Without a shared font folder the links lead out like any other.
  std::string said;
  EXPECT_EQ(native::DiskAssets(root, "").read("fonts/Sans.ttf", &said), std::nullopt);
  EXPECT_EQ(said, "is outside the asset folder (it leads to " +
                      fs::canonical(fonts / "truetype" / "Sans.ttf").string() + ")");
}

// Each kind of refusal has its own reason, and none opens what it refuses.
TEST_F(DiskAssetsTest, EachRefusalSaysWhy) {
  const fs::path root = base_ / "root";
  fs::create_directory(base_ / "outside");
  write(base_ / "outside" / "b.json", "{}");
  // Two links to the same outside file, one absolute and one relative: from root/art,
  // "../../secret.txt" climbs to base_. Both must be judged by where they end, and the folder link
  // below by where a file reached through it ends.
  fs::create_symlink(base_ / "secret.txt", root / "art" / "leak.json");
  fs::create_symlink("../../secret.txt", root / "art" / "up.json");
  fs::create_directory_symlink(base_ / "outside", root / "more");
  fs::create_symlink("gone.json", root / "art" / "dangling.json");
  ASSERT_EQ(::mkfifo((root / "art" / "pipe.json").c_str(), 0600), 0);  // would block a plain open
  { std::ofstream big(root / "big.ogg", std::ios::binary); }
  // resize_file needs an existing file, hence the empty one made just above. One byte over the
  // limit, 67108864 + 1 = 67108865, is the smallest size that must be refused.
  fs::resize_file(root / "big.ogg", native::DiskAssets::kMaxFileBytes + 1);  // sparse: no disk taken
  // The message shows the resolved target, so the expected text is resolved too, in case the
  // temporary folder itself is reached through a link.
  const std::string secret = fs::canonical(base_ / "secret.txt").string();
  // Paths that are absolute or climb out by their own text get the plain reason; those that leave
  // through a link also name the place they lead to.
  const std::pair<std::string, std::string> cases[] = {
      {"art/missing.json", "file is missing"},
      {"nowhere/a.json", "file is missing"},
      {"art/dangling.json", "file is missing (a link to nothing)"},
      {"../secret.txt", "is outside the asset folder"},
      {"art/../../secret.txt", "is outside the asset folder"},
      {(base_ / "secret.txt").string(), "is outside the asset folder"},
      {"art/leak.json", "is outside the asset folder (it leads to " + secret + ")"},
      {"art/up.json", "is outside the asset folder (it leads to " + secret + ")"},
      {"more/b.json", "is outside the asset folder (it leads to " +
                          fs::canonical(base_ / "outside" / "b.json").string() + ")"},
      {"art", "is not a regular file (a folder)"},
      {"art/pipe.json", "is not a regular file (a named pipe)"},
      {"big.ogg", "is too large (67108865 bytes, the limit is 67108864)"},
  };
  native::DiskAssets assets(root);
  for (const auto& [path, why] : cases) {
    SCOPED_TRACE(path);
    // A fresh string for each case, so a reason left from the previous one cannot satisfy the
    // comparison.
    std::string said;
    EXPECT_EQ(assets.read(path, &said), std::nullopt);
    EXPECT_EQ(said, why);
  }
  std::string said;
  // A root that does not exist is no error at construction; it shows at the read, as a missing
  // file.
  EXPECT_EQ(native::DiskAssets(base_ / "nowhere").read("art/a.json", &said), std::nullopt);
  EXPECT_EQ(said, "file is missing");
}

// What the reader says about art/a.json, read as the user `uid` (in a child
// process that gives up root for it), or nullopt when it cannot become that user.
std::optional<std::string> readAs(uid_t uid, const fs::path& root) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  // Giving up root cannot be undone, so it happens in a child; the parent keeps its rights for
  // later tests and for removing the folder.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // Order matters: the groups can be changed only while still root, so setuid comes last. The
    // child leaves with _exit, which skips the exit handlers and stream buffers it inherited from
    // the test program.
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)
      ::_exit(3);
    std::string said;
    const bool read = native::DiskAssets(root).read("art/a.json", &said).has_value();
    if (read) said = "(read)";
    if (::write(fds[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) ::_exit(4);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string said;
  char buf[256];
  // The read returns 0 once all write ends are closed, which is why the parent closes its own
  // first. Draining the pipe before waitpid also keeps the child from blocking on a full one.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Any end but a plain exit with 0 gives nullopt, whatever text came through the pipe.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return said;
}

TEST_F(DiskAssetsTest, AFileThatCannotBeReadSaysSoWithTheSystemsReason) {
  fs::permissions(base_ / "root" / "art" / "a.json", fs::perms::none);
  std::string said;
  if (::geteuid() != 0) {
    EXPECT_EQ(native::DiskAssets(base_ / "root").read("art/a.json", &said), std::nullopt);
    EXPECT_EQ(said, "cannot be read (Permission denied)");
    return;
  }
  // Root reads any file: the read is made as the unprivileged user "nobody",
  // who may walk the folders but not read the file.
  for (const fs::path& dir : {base_, base_ / "root", base_ / "root" / "art"})
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  constexpr uid_t kNobody = 65534;
  const auto asNobody = readAs(kNobody, base_ / "root");
  if (!asNobody) GTEST_SKIP() << "running as root without the right to become another user";
  EXPECT_EQ(*asNobody, "cannot be read (Permission denied)");
  // The same file with its read bit back is read by that user: the refusal came from the bits.
  fs::permissions(base_ / "root" / "art" / "a.json", fs::perms::owner_read | fs::perms::others_read);
  // The others_read bit is the one that counts here: the file belongs to root, and the child has
  // dropped its supplementary groups.
  EXPECT_EQ(readAs(kNobody, base_ / "root"), "(read)");
}

TEST_F(DiskAssetsTest, TheArtLoaderNamesTheRefusalAndWhereTheFileIsListed) {
  const fs::path root = base_ / "root";
  write(root / "manifest.json", R"({"art": ["art/pipe.json"]})");
  ASSERT_EQ(::mkfifo((root / "art" / "pipe.json").c_str(), 0600), 0);
  native::DiskAssets assets(root);
  std::string err;
  EXPECT_FALSE(rt::loadArtLibrary(assets, &err));
  // The text is built from the file and its root, the reader's reason, then the manifest entry
  // that asked for the file.
  EXPECT_EQ(err, "art/pipe.json in " + root.string() +
                     ": is not a regular file (a named pipe) (listed in manifest.json in " + root.string() +
                     " at art[0])");
}

TEST(DiskAssetsPaths, SafeRelativePaths) {
  // Judged on the text alone, without a file on disk. ".." counts only as a whole path part, so
  // "a..b/c" and "..a/b" pass, while "a/../b" is refused although it would stay inside.
  // Backslashes are refused as well.
  const std::pair<const char*, bool> cases[] = {
      {"art/shell.json", true},
      {"fonts/DejaVuSans.ttf", true},
      {"a", true},
      {"./a", true},
      {"a..b/c", true},
      {"..a/b", true},
      {"a/b..", true},
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../x", false},
      {"a/../b", false},
      {"a/..", false},
      {"a/b/../../..", false},
      {"..\\x", false},
      {"C:\\x", false},
  };
  for (const auto& [path, safe] : cases)
    EXPECT_EQ(native::DiskAssets::isSafeRelativePath(path), safe) << path;
  // Seven bytes with a null after the first: read as a C string this would be just "a", which is
  // safe, so the check has to cover the full length.
  EXPECT_FALSE(native::DiskAssets::isSafeRelativePath(std::string("a\0/../b", 7)));
}

TEST(DiskAssetsPaths, DescribeNamesTheFileAndTheRoot) {
  native::DiskAssets assets("/opt/clockmaker/assets");
  EXPECT_EQ(assets.describe("art/shell.json"), "art/shell.json in /opt/clockmaker/assets");
  EXPECT_EQ(assets.describe(""), "/opt/clockmaker/assets");
}

}  // namespace
