#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "BackupFile.h"
#include "TFileCalls.h"
#include "accesslist.h"
#include "filefaults.h"
#include "otheruser.h"
#include "testfiles.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

namespace {
// Saves Text through the program's one way to save, which streams it.
TSaveResult SaveResult(const std::string& FileName, const std::string& Text) {
  return SaveWithBackup(FileName, [&Text](const std::function<bool(const char*, size_t)>& Put) {
    return Put(Text.data(), Text.size());
  });
}
int Save(const std::string& FileName, const std::string& Text) { return SaveResult(FileName, Text).Error; }

class Backup : public testing::Test {
protected:
  void SetUp() override {
    Dir = FFolder.Path();
    ASSERT_FALSE(Dir.empty());
    ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
    File = Dir + "/config.txt";
    Bak = Dir + "/config.bak";
  }
  // As on a FAT boot partition, where no file has a second name.
  void NoLinks(bool On) {
    Faults.SetFault(On ? [](const FileCall& C) { return C.Name == "link" ? EPERM : 0; } : FileFaults::TFault());
  }
  void Fresh() {
    for (const auto& e : fs::directory_iterator(Dir)) fs::remove_all(e.path());
    WriteFile(File, Old);
    WriteFile(Bak, Prev);
  }
  // The promise of every save, finished or not: the file holds the old or the new text, the
  // backup the previous one or the whole old text, and the new text only ever after its backup.
  void ExpectWhole(const std::string& Where) {
    std::string text = ReadFile(File), bak = ReadFile(Bak);
    EXPECT_TRUE(text == Old || text == New) << Where << ": config.txt has " << text.size() << " bytes";
    EXPECT_TRUE(bak == Prev || bak == Old) << Where << ": config.bak has " << bak.size() << " bytes";
    if (text == New) {
      EXPECT_EQ(bak, Old) << Where;
    }
  }

  FileFaults Faults;
  TempFolder FFolder{"vandrel-backup"};
  std::string Dir, File, Bak;
  const std::string Old = std::string(20000, 'o') + "\n", New = "gpu_mem=128\n" + std::string(30000, 'n') + "\n",
                    Prev = "an older backup\n";
};
}  // namespace

TEST_F(Backup, EveryFailingFileCallLeavesTheFileWholeAndTheBackupAsItWas) {
  for (bool noLinks : {false, true}) {
    NoLinks(noLinks);
    const std::string how = noLinks ? "copied backup" : "linked backup";
    Fresh();
    Faults.Reset();
    ASSERT_EQ(Save(File, New), 0) << how;
    const std::vector<std::string> names = Faults.Names();
    const std::set<std::string> kinds(names.begin(), names.end());
    for (const char* k : {"create", "write", "fsync", "close", "rename", "link", "stat", "fchmod", "unlink", "acl", "xattr"})
      EXPECT_TRUE(kinds.count(k)) << how << " never calls " << k;
    EXPECT_EQ(ReadFile(File), New) << how;
    EXPECT_EQ(ReadFile(Bak), Old) << how;

    for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
      Fresh();
      Faults.Reset(n);
      int error = Save(File, New);
      const std::string where = how + ", " + names[n - 1] + " failing at step " + std::to_string(n);
      ExpectWhole(where);
      if (error == 0) {
        EXPECT_EQ(ReadFile(File), New) << where;
      } else if (ReadFile(File) == Old) {
        EXPECT_EQ(ReadFile(Bak), Prev) << where;  // the previous backup is put back, with links or without
      }
      // A failure after the new text is in place is still reported (the folder was not flushed); a
      // refused link is made up for by a copy, and a file left over is the next save's to remove.
      const bool leftover = names[n - 1] == "unlink";
      EXPECT_TRUE(error != 0 || names[n - 1] == "link" || leftover) << where << " reported success";
      if (leftover) {
        ASSERT_EQ(Save(File, New), 0) << where;
      }
      EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"})) << where;
    }
  }
}

// Content handed over in pieces, as the editor streams its lines: a write failing at any piece
// or fsync leaves everything whole, and stops the pieces that come after it.
TEST_F(Backup, AStreamedSaveFailingAtAnyPieceLeavesTheFileWhole) {
  int handed = 0;
  const TFileContent pieces = [this, &handed](const std::function<bool(const char*, size_t)>& Put) {
    for (size_t at = 0; at < New.size(); at += 7000) {
      ++handed;
      if (!Put(New.data() + at, std::min<size_t>(7000, New.size() - at))) return false;
    }
    return true;
  };
  Fresh();
  Faults.Reset();
  ASSERT_EQ(SaveWithBackup(File, pieces).Error, 0);
  EXPECT_EQ(ReadFile(File), New);
  EXPECT_EQ(ReadFile(Bak), Old);
  const std::vector<std::string> names = Faults.Names();
  ASSERT_GE(std::count(names.begin(), names.end(), "write"), 5);
  for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
    if (names[n - 1] != "write" && names[n - 1] != "fsync") continue;
    const std::string where = names[n - 1] + " failing at step " + std::to_string(n);
    Fresh();
    Faults.Reset(n);
    handed = 0;
    int error = SaveWithBackup(File, pieces).Error;
    EXPECT_NE(error, 0) << where;
    ExpectWhole(where);
    EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"})) << where;
    if (names[n - 1] == "write") {
      EXPECT_EQ(handed, std::count(names.begin(), names.begin() + n, "write")) << where << ": pieces after the failure";
    }
  }
}

TEST_F(Backup, ASaveKilledAtAnyStepLeavesTheFileWholeAndTheNextSaveClearsUp) {
  for (bool noLinks : {false, true}) {
    NoLinks(noLinks);
    const std::string how = noLinks ? "copied backup" : "linked backup";
    Fresh();
    Faults.Reset();
    ASSERT_EQ(Save(File, New), 0);
    const int steps = Faults.Count();
    for (int n = 1; n <= steps + 1; ++n) {
      Fresh();
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Faults.Reset(0, n);
        _exit(Save(File, New) == 0 ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      const std::string where = how + ", killed at step " + std::to_string(n) + " of " + std::to_string(steps);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << where;
      ExpectWhole(where);
      const std::string before = ReadFile(File);
      ASSERT_EQ(Save(File, "third\n"), 0) << where;
      EXPECT_EQ(ReadFile(File), "third\n") << where;
      EXPECT_EQ(ReadFile(Bak), before) << where;
      EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"})) << where;
    }
  }
}

// Only a file whose whole name has the shape of ours, of a save that has ended (in this process
// namespace) and that no running save holds locked (in any namespace: a number that runs nowhere here).
TEST_F(Backup, OnlyLeftoversOfEndedSavesAreRemoved) {
  Fresh();
  struct Row {
    std::string Name;
    bool Held;  // locked by a save of another process namespace
    bool Removed;
  };
  const std::string gone = "999999999";  // beyond any process number
  const Row rows[] = {
      {".vandrel-" + std::to_string(getppid()) + "-a1b2c3", false, false},
      {".vandrel-notes", false, false},
      {".vandrel-12ab-x", false, false},
      {"vandrel-1-x", false, false},
      {".vandrel-7-", false, false},
      {".vandrel-99999-notes", false, false},
      {".vandrel-" + gone + "-notes", false, false},
      {".vandrel-" + gone + "-a1b2c", false, false},
      {".vandrel-" + gone + "-a1b2c3d", false, false},
      {".vandrel-0" + gone.substr(1) + "-a1b2c3", false, false},
      {".vandrel-" + gone + "-links", false, false},
      {".vandrel-" + gone + "-1-kept-notes", false, false},
      {".vandrel-" + gone + "-Ab12Cd", true, false},
      {".vandrel-" + gone + "-link", true, false},
      {".vandrel-999999998-2-kept", true, false},
      {".vandrel-" + gone + "-Qx81zz", false, true},
      {".vandrel-999999998-3-kept", false, true},
      {".vandrel-999999998-link", false, true},
      {".vandrel-" + std::to_string(getpid()) + "-link", false, true},
  };
  for (const Row& r : rows) WriteFile(Dir + "/" + r.Name, "mine\n");
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    for (const Row& r : rows) {
      const int fd = r.Held ? open((Dir + "/" + r.Name).c_str(), O_RDONLY) : -1;
      if (r.Held && (fd < 0 || flock(fd, LOCK_SH) != 0)) _exit(1);
    }
    char c = 1;
    if (write(ready[1], &c, 1) != 1 || read(done[0], &c, 1) < 0) _exit(1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1) << "the holding process did not lock its files";
  const int error = Save(File, New);
  ASSERT_EQ(write(done[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
  ASSERT_EQ(error, 0);
  const std::set<std::string> left = FilesIn(Dir);
  for (const Row& r : rows) EXPECT_EQ(left.count(r.Name), r.Removed ? 0u : 1u) << r.Name;
  EXPECT_TRUE(left.count("config.txt") && left.count("config.bak"));
  EXPECT_EQ(left.size(), 2 + static_cast<size_t>(std::count_if(std::begin(rows), std::end(rows),
                                                               [](const Row& r) { return !r.Removed; })));
}

// A sweep of another process namespace may take the new file between its making and its lock: the
// save makes another and goes on.
TEST_F(Backup, ANewFileTakenBeforeItIsLockedIsMadeAgain) {
  Fresh();
  bool taken = false;
  Faults.SetWatch([&taken](const FileCall& C, long Result) {
    if (C.Name == "create" && Result >= 0 && !taken) taken = unlink(C.Path.c_str()) == 0;
  });
  const TSaveResult result = SaveResult(File, New);
  Faults.SetWatch(nullptr);
  ASSERT_TRUE(taken);
  EXPECT_EQ(result.Error, 0) << std::strerror(result.Error) << " " << result.Path;
  EXPECT_EQ(ReadFile(File), New);
  EXPECT_EQ(ReadFile(Bak), Old);
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
}

TEST_F(Backup, AFolderThatTakesNoNewFileRefusesTheSave) {
  Fresh();
  ASSERT_EQ(chmod(File.c_str(), 0666), 0);  // the file itself could be overwritten
  ASSERT_EQ(chmod(Dir.c_str(), 0555), 0);
  int result = AsOtherUser([&] { return Save(File, New); });
  chmod(Dir.c_str(), 0755);
  EXPECT_EQ(result, EACCES);
  EXPECT_EQ(ReadFile(File), Old);
  EXPECT_EQ(ReadFile(Bak), Prev);
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
}

TEST_F(Backup, ABackupThatCannotBeMadeRefusesTheSave) {
  WriteFile(File, Old);
  fs::create_directory(Bak);
  WriteFile(Bak + "/inside", Prev);
  EXPECT_EQ(Save(File, New), EISDIR);
  EXPECT_EQ(ReadFile(File), Old);
  EXPECT_EQ(ReadFile(Bak + "/inside"), Prev);
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
}

TEST_F(Backup, AFileNamedLikeABackupGetsOneOfItsOwn) {
  const std::string x = Dir + "/x.bak";
  WriteFile(x, Old);
  ASSERT_EQ(Save(x, New), 0);
  EXPECT_EQ(ReadFile(x), New);
  EXPECT_EQ(ReadFile(x + ".bak"), Old);
  EXPECT_EQ(BackupName("/boot/x.bak"), "/boot/x.bak.bak");
  EXPECT_EQ(BackupName("/boot/.bak"), "/boot/.bak.bak");
}

TEST_F(Backup, ALinkStaysALinkAndItsBackupIsNamedAfterIt) {
  fs::create_directories(Dir + "/link");
  fs::create_directories(Dir + "/real");
  WriteFile(Dir + "/real/pi4.conf", Old);
  WriteFile(Dir + "/real/pi4.bak", "unrelated\n");
  ASSERT_EQ(chmod((Dir + "/real/pi4.conf").c_str(), 0640), 0);
  fs::create_symlink("../real/pi4.conf", Dir + "/link/config.txt");
  for (bool noLinks : {false, true}) {
    NoLinks(noLinks);
    const std::string text = ReadFile(Dir + "/real/pi4.conf");
    ASSERT_EQ(Save(Dir + "/link/config.txt", New + (noLinks ? "2" : "1")), 0);
    EXPECT_TRUE(fs::is_symlink(Dir + "/link/config.txt"));
    EXPECT_EQ(ReadFile(Dir + "/real/pi4.conf"), New + (noLinks ? "2" : "1"));
    EXPECT_FALSE(fs::is_symlink(Dir + "/link/config.bak"));
    EXPECT_EQ(ReadFile(Dir + "/link/config.bak"), text);
    EXPECT_EQ(ReadFile(Dir + "/real/pi4.bak"), "unrelated\n");
    EXPECT_EQ(FilesIn(Dir + "/real"), (std::set<std::string>{"pi4.conf", "pi4.bak"}));
    EXPECT_EQ(FilesIn(Dir + "/link"), (std::set<std::string>{"config.txt", "config.bak"}));
    struct stat st {};
    ASSERT_EQ(stat((Dir + "/real/pi4.conf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  // A link whose own backup name is its target: the backup goes one name further.
  fs::create_directories(Dir + "/self");
  WriteFile(Dir + "/self/config.bak", Old);
  fs::create_symlink("config.bak", Dir + "/self/config.txt");
  ASSERT_EQ(Save(Dir + "/self/config.txt", "via the link\n"), 0);
  EXPECT_TRUE(fs::is_symlink(Dir + "/self/config.txt"));
  EXPECT_EQ(ReadFile(Dir + "/self/config.bak"), "via the link\n");
  EXPECT_EQ(ReadFile(Dir + "/self/config.bak.bak"), Old);
}

// Run as another user (nobody): a file that user may not write, or whose owner a replacement would
// change, is refused with the reason, and no link or new file is left behind, in a sticky folder too.
TEST_F(Backup, ASaveThatMayNotReplaceTheFileIsRefusedAndLeavesNothingBehind) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand files to another user";
  const uid_t root = 0, nobody = 65534;
  struct Row {
    const char* What;
    mode_t DirMode;
    uid_t FileOwner;
    mode_t FileMode;
    uid_t BakOwner;
    int Error;
  };
  const Row rows[] = {
      {"own read-only file", 0777, nobody, 0444, nobody, EACCES},
      {"another's read-only file", 0777, root, 0444, root, EACCES},
      {"another's writable file", 0777, root, 0666, nobody, EPERM},
      {"another's file in a sticky folder", 01777, root, 0666, root, EPERM},
      {"own file, another's backup in a sticky folder", 01777, nobody, 0666, root, EPERM},
      {"own file and backup in a sticky folder", 01777, nobody, 0644, nobody, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    Fresh();
    ASSERT_EQ(chown(File.c_str(), r.FileOwner, r.FileOwner), 0);
    ASSERT_EQ(chmod(File.c_str(), r.FileMode), 0);
    ASSERT_EQ(chown(Bak.c_str(), r.BakOwner, r.BakOwner), 0);
    ASSERT_EQ(chmod(Bak.c_str(), 0666), 0);
    ASSERT_EQ(chmod(Dir.c_str(), r.DirMode), 0);
    EXPECT_EQ(AsOtherUser([&] { return Save(File, New); }), r.Error);
    struct stat st {};
    ASSERT_EQ(stat(File.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, r.FileOwner);
    EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
    if (r.Error != 0) {
      EXPECT_EQ(ReadFile(File), Old);
      EXPECT_EQ(ReadFile(Bak), Prev);
      EXPECT_EQ(st.st_mode & 07777, r.FileMode);
    } else {
      EXPECT_EQ(ReadFile(File), New);
      EXPECT_EQ(ReadFile(Bak), Old);
    }
    ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
  }
}

// Where the file system ignores case (FAT), "CONFIG.BAK" and its backup name "CONFIG.bak" are one
// file: the backup takes the next name instead of the file itself.
TEST_F(Backup, ABackupNameEqualButForCaseTakesTheNextName) {
  struct Row { std::string File, Backup; };
  const Row rows[] = {{"/boot/CONFIG.BAK", "/boot/CONFIG.BAK.bak"}, {"/boot/x.Bak", "/boot/x.Bak.bak"},
                      {"/boot/CONFIG.TXT", "/boot/CONFIG.bak"}};
  for (const Row& r : rows) EXPECT_EQ(BackupName(r.File), r.Backup) << r.File;
  const std::string upper = Dir + "/CONFIG.BAK";
  WriteFile(upper, Old);
  ASSERT_EQ(Save(upper, New), 0);
  EXPECT_EQ(ReadFile(upper), New);
  EXPECT_EQ(ReadFile(upper + ".bak"), Old);
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"CONFIG.BAK", "CONFIG.BAK.bak"}));
}

// Without a model file the process's file mode mask decides, read without being changed.
TEST_F(Backup, ANewFileFollowsTheFileModeMask) {
  for (mode_t mask : {022, 027, 077}) {
    SCOPED_TRACE(mask);
    fs::remove(File);
    mode_t saved = umask(mask);
    int error = Save(File, New);
    EXPECT_EQ(umask(saved), mask);
    ASSERT_EQ(error, 0);
    struct stat st {};
    ASSERT_EQ(stat(File.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
  }
}

namespace {
const std::string kAccess = "u::rw-,u:daemon:rw-,g::r--,m::r--,o::---";

// Gives File an access list that its mode alone cannot say and a user attribute; false where the
// test folder's file system has no access lists.
bool GiveAccess(const std::string& File) {
  if (SetAccessList(File, kAccess) == ENOTSUP) return false;
  EXPECT_EQ(AccessListOf(File), kAccess);
  EXPECT_EQ(setxattr(File.c_str(), "user.vandrel.origin", "imager", 6, 0), 0) << std::strerror(errno);
  return true;
}
}  // namespace

// The owning group must not gain write access, nor daemon lose its own, nor an attribute go, with the
// backup linked or copied.
TEST_F(Backup, ASaveKeepsTheAccessListAndAttributesOfTheFile) {
  for (bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "copied backup" : "linked backup");
    Fresh();
    if (!GiveAccess(File)) GTEST_SKIP() << "the test folder's file system has no access lists";
    NoLinks(noLinks);
    ASSERT_EQ(Save(File, New), 0);
    ASSERT_EQ(ReadFile(File), New);
    for (const std::string& f : {File, Bak}) {
      EXPECT_EQ(AccessListOf(f), kAccess) << f;
      EXPECT_EQ(AttributeOf(f, "user.vandrel.origin"), "imager") << f;
      struct stat st {};
      ASSERT_EQ(stat(f.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0640u) << f;
    }
  }
}

namespace {
// Who may do what with a file: each user and group its access list (or mode) names, with the rights
// the mask leaves them, and everyone else; empty where the file is gone.
std::map<std::string, int> RightsOf(const std::string& Path) {
  std::map<std::string, int> rights;
  struct stat st {};
  acl_t acl = lstat(Path.c_str(), &st) == 0 ? acl_get_file(Path.c_str(), ACL_TYPE_ACCESS) : nullptr;
  if (!acl) return rights;
  int mask = 7;
  std::vector<std::string> masked;
  acl_entry_t e;
  for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &e) == 1; at = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    acl_permset_t set;
    acl_get_tag_type(e, &tag);
    acl_get_permset(e, &set);
    const int perms = (acl_get_perm(set, ACL_READ) ? 4 : 0) | (acl_get_perm(set, ACL_WRITE) ? 2 : 0) |
                      (acl_get_perm(set, ACL_EXECUTE) ? 1 : 0);
    std::string who;
    if (tag == ACL_USER || tag == ACL_GROUP) {
      void* q = acl_get_qualifier(e);
      who = (tag == ACL_USER ? "user " : "group ") +
            std::to_string(tag == ACL_USER ? *static_cast<uid_t*>(q) : *static_cast<gid_t*>(q));
      acl_free(q);
    }
    if (tag == ACL_USER_OBJ) who = "user " + std::to_string(st.st_uid);
    if (tag == ACL_GROUP_OBJ) who = "group " + std::to_string(st.st_gid);
    if (tag == ACL_OTHER) who = "others";
    if (tag == ACL_MASK) mask = perms;
    if (who.empty()) continue;
    rights[who] |= perms;
    if (tag != ACL_USER_OBJ && tag != ACL_OTHER) masked.push_back(who);
  }
  acl_free(acl);
  for (const std::string& who : masked) rights[who] &= mask;
  return rights;
}
}  // namespace

// Where the owning group holds less than the mask, as with u:daemon:rw-, g::r-- (mask rw-), no file
// of the save gives anyone a right the old file did not give, at any call of the save.
TEST_F(Backup, NoFileOfASaveEverGrantsMoreThanTheOldFile) {
  const std::string list = "u::rw-,u:daemon:rw-,g::r--,m::rw-,o::---";
  for (bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "copied backup" : "linked backup");
    Fresh();
    if (SetAccessList(File, list) == ENOTSUP) GTEST_SKIP() << "the test folder's file system has no access lists";
    ASSERT_EQ(SetAccessList(Bak, list), 0);
    const std::map<std::string, int> allowed = RightsOf(File);
    ASSERT_EQ(allowed.at("others"), 0);
    std::vector<std::string> wider;
    int looks = 0;
    NoLinks(noLinks);
    Faults.SetWatch([&](const FileCall& C, long) {
      for (const std::string& name : FilesIn(Dir)) {
        ++looks;
        for (const auto& [who, rights] : RightsOf(Dir + "/" + name)) {
          const int may = allowed.count(who) ? allowed.at(who) : allowed.at("others");
          if (rights & ~may)
            wider.push_back(name + " after " + C.Name + " (step " + std::to_string(C.Step) + "): " + who + " has " +
                            std::to_string(rights) + ", the old file gave " + std::to_string(may));
        }
      }
    });
    const int error = Save(File, New);
    Faults.SetWatch(nullptr);
    ASSERT_EQ(error, 0);
    EXPECT_GT(looks, 20);
    EXPECT_TRUE(wider.empty()) << wider.size() << " times, first: " << wider.front();
    EXPECT_EQ(AccessListOf(File), list);
  }
}

// A file system that refuses to take the list or an attribute refuses the save with its reason; one
// that has none to take (FAT) saves as before, but only where the old file has none to lose.
TEST_F(Backup, AnAccessListOrAttributeTheNewFileCannotTakeRefusesTheSave) {
  struct Row {
    bool List;  // else the attributes
    int Error;
    bool Saves;
    bool HasList = false, HasAttribute = false;  // of the old file
  };
  const Row rows[] = {{true, EPERM, false},         {true, EIO, false},
                      {false, EACCES, false},       {false, ENOSPC, false},
                      {true, ENOTSUP, true},        {false, EOPNOTSUPP, true},
                      {true, ENOTSUP, false, true}, {true, EOPNOTSUPP, false, true},
                      {true, ENOSYS, false, true},  {false, ENOTSUP, false, false, true},
                      {false, ENOSYS, false, false, true},
                      {true, ENOTSUP, true, false, true}, {false, EOPNOTSUPP, true, true}};
  std::string skipped;
  for (const Row& r : rows) {
    const std::string what = std::string(r.List ? "list: " : "attributes: ") + std::strerror(r.Error) +
                             (r.HasList ? ", file with a list" : "") + (r.HasAttribute ? ", file with an attribute" : "");
    SCOPED_TRACE(what);
    Fresh();
    if ((r.HasList && SetAccessList(File, kAccess) == ENOTSUP) ||
        (r.HasAttribute && setxattr(File.c_str(), "user.vandrel.origin", "imager", 6, 0) != 0)) {
      skipped += what + "; ";
      continue;
    }
    const std::string list = AccessListOf(File);
    Faults.SetFault([&r](const FileCall& C) { return C.Name == (r.List ? "acl" : "xattr") ? r.Error : 0; });
    const TSaveResult result = SaveResult(File, New);
    Faults.SetFault(nullptr);
    if (r.Saves) {
      EXPECT_EQ(result.Error, 0);
      EXPECT_EQ(ReadFile(File), New);
      EXPECT_EQ(ReadFile(Bak), Old);
    } else {
      EXPECT_EQ(result.Error, r.Error);
      EXPECT_EQ(result.Path, File);
      EXPECT_FALSE(result.Saved);
      EXPECT_EQ(ReadFile(File), Old);
      EXPECT_EQ(ReadFile(Bak), Prev);
      EXPECT_EQ(AccessListOf(File), list);
      if (r.HasAttribute) {
        EXPECT_EQ(AttributeOf(File, "user.vandrel.origin"), "imager");
      }
    }
    EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
  }
  if (!skipped.empty()) GTEST_SKIP() << "the test folder's file system has no access lists or attributes for: " << skipped;
}

// The new text cannot be renamed into place, and the previous backup cannot be renamed back: it
// stays under the name that kept it, and the result says where.
TEST_F(Backup, APreviousBackupThatCannotBePutBackIsKeptAndNamed) {
  for (bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "copied backup" : "linked backup");
    Fresh();
    Faults.SetFault([&](const FileCall& C) {
      if (C.Name == "link") return noLinks ? EPERM : 0;
      return C.Name == "rename" && (C.To == File || C.Path.ends_with("-kept")) ? EIO : 0;
    });
    const TSaveResult result = SaveResult(File, New);
    Faults.SetFault(nullptr);
    EXPECT_EQ(result.Error, EIO);
    EXPECT_FALSE(result.Saved);
    EXPECT_EQ(ReadFile(File), Old);
    EXPECT_EQ(ReadFile(Bak), Old);
    ASSERT_FALSE(result.KeptBackup.empty());
    EXPECT_EQ(ReadFile(result.KeptBackup), Prev);
    EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak", fs::path(result.KeptBackup).filename()}));
    // Where a link can be made it has a name no sweep of leftovers takes; and the next save, which
    // sweeps them, leaves it where the message said.
    if (!noLinks) {
      EXPECT_EQ(result.KeptBackup, Bak + ".previous");
    }
    EXPECT_EQ(SaveResult(File, New).Error, 0);
    EXPECT_EQ(ReadFile(result.KeptBackup), Prev);
  }
}

// Where the previous backup can neither be put back nor moved to a name of its own (renames failing
// on a FAT disk, a name too long), the copy the message names stays there for every later save,
// also of another process, after the process that named it has ended.
TEST_F(Backup, AKeptBackupThatAMessageNamedOutlivesEveryLaterSave) {
  struct Row {
    const char* What;
    std::string Name;
    bool Fat;  // no links, and no rename onto a new name
  };
  const Row rows[] = {{"renames failing on a disk without links", "config.txt", true},
                      {"a backup name too long for one more ending", std::string(246, 'c') + ".txt", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    for (const auto& e : fs::directory_iterator(Dir)) fs::remove_all(e.path());
    const std::string file = Dir + "/" + r.Name, bak = BackupName(file);
    WriteFile(file, Old);
    WriteFile(bak, Prev);
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
      Faults.SetFault([&](const FileCall& C) {
        if (C.Name == "link") return r.Fat ? EPERM : 0;
        const bool ontoNew = r.Fat && C.To.find(".previous") != std::string::npos;
        return C.Name == "rename" && (C.To == file || C.Path.ends_with("-kept") || ontoNew) ? EIO : 0;
      });
      const TSaveResult result = SaveResult(file, New);
      const std::string kept = result.Error == EIO ? result.KeptBackup : "";
      _exit(write(told[1], kept.data(), kept.size()) == static_cast<ssize_t>(kept.size()) ? 0 : 1);
    }
    close(told[1]);
    char buf[4096];
    const ssize_t n = read(told[0], buf, sizeof buf);
    close(told[0]);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_GT(n, 0) << "the failed save named no kept backup";
    const std::string kept(buf, static_cast<size_t>(n));
    ASSERT_EQ(ReadFile(kept), Prev);
    EXPECT_TRUE(ReadFile(file) == Old && ReadFile(bak) == Old) << "the failed save changed a file";
    // A later save of another process, then of this one.
    const pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) _exit(Save(file, "second\n") == 0 ? 0 : 1);
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process's save failed";
    EXPECT_EQ(ReadFile(file), "second\n");
    EXPECT_EQ(ReadFile(kept), Prev) << kept << " was swept";
    EXPECT_EQ(Save(file, "third\n"), 0);
    EXPECT_EQ(ReadFile(bak), "second\n");
    EXPECT_EQ(ReadFile(kept), Prev) << kept << " was swept";
  }
}

// A link whose target cannot be resolved, missing or not read, is refused with the link's name and the
// reason: it stays a link, its target and the backup as they were.
TEST_F(Backup, ALinkWhoseTargetCannotBeResolvedRefusesTheSave) {
  struct Row {
    const char* What;
    std::string Target;
    int Error;  // of reading the link, or 0
    int Expected;
    std::string Told;  // the path the result names, below the folder
  };
  const Row rows[] = {{"target missing", "absent/config.txt", 0, ENOENT, "/boot/../absent/config.txt"},
                      {"the link not read", "real/config.txt", EIO, EIO, "/boot/config.txt"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    for (const auto& e : fs::directory_iterator(Dir)) fs::remove_all(e.path());
    fs::create_directories(Dir + "/real");
    fs::create_directories(Dir + "/boot");
    WriteFile(Dir + "/real/config.txt", Old);
    WriteFile(Dir + "/boot/config.bak", Prev);
    const std::string link = Dir + "/boot/config.txt";
    fs::create_symlink("../" + r.Target, link);
    Faults.SetFault([&r](const FileCall& C) { return C.Name == "realpath" ? r.Error : 0; });
    const TSaveResult result = SaveResult(link, New);
    Faults.SetFault(nullptr);
    EXPECT_EQ(result.Error, r.Expected);
    EXPECT_EQ(result.Path, Dir + r.Told);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(fs::is_symlink(link) && fs::read_symlink(link) == "../" + r.Target) << "the link was replaced";
    EXPECT_EQ(ReadFile(Dir + "/real/config.txt"), Old);
    EXPECT_FALSE(fs::is_symlink(Dir + "/boot/config.bak"));
    EXPECT_EQ(ReadFile(Dir + "/boot/config.bak"), Prev);
    EXPECT_EQ(FilesIn(Dir + "/boot"), (std::set<std::string>{"config.txt", "config.bak"}));
    EXPECT_EQ(FilesIn(Dir + "/real"), (std::set<std::string>{"config.txt"}));
  }
}

// A file the user may write but not read cannot be saved, and the result says that reading failed.
TEST_F(Backup, AFileThatCannotBeReadIsRefusedAsUnreadable) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  Fresh();
  ASSERT_EQ(chmod(Dir.c_str(), 0777), 0);
  ASSERT_EQ(chown(File.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown(Bak.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(File.c_str(), 0200), 0);
  const int outcome = AsOtherUser([&] {
    const TSaveResult result = SaveResult(File, New);
    return result.Error == EACCES && result.Path == File && result.Unreadable ? 0 : result.Unreadable ? 2 : 1;
  });
  ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
  EXPECT_EQ(outcome, 0) << "1: refused but not as unreadable, 2: unreadable but another error or file";
  EXPECT_EQ(ReadFile(File), Old);
  EXPECT_EQ(ReadFile(Bak), Prev);
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
}
