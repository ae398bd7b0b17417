/*
 * Mounts a size-limited tmpfs over a fresh test folder, so a test can fill it to the last byte and
 * then free it again. The filler file sits at the mount point beside the files folder, so listing
 * Path() never shows it.
 */
#include "tests/support/FullFileSystem.h"

#include "tests/support/TestSupport.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <system_error>
#include <vector>

namespace {

const char* const FillerName = ".filler";

}  // namespace

FullFileSystem::FullFileSystem(const std::string& Name, size_t Size)
    : FMountPoint(FreshTestDir(Name)), FPath(FMountPoint / "files") {
  // Anyone may write in it, so tests can run parts as an unprivileged user.
  const std::string options = "size=" + std::to_string(Size) + ",mode=0777";
  // Mounting needs root; on failure FWhy keeps the reason and the files folder is not made.
  FMounted = ::mount("none", FMountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
  if (!FMounted) {
    FWhy = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    return;
  }
  std::filesystem::create_directory(FPath);
  std::filesystem::permissions(FPath, std::filesystem::perms::all);
}

FullFileSystem::~FullFileSystem() {
  // A detached unmount goes ahead even while files on it are open.
  if (FMounted) ::umount2(FMountPoint.c_str(), MNT_DETACH);
}

void FullFileSystem::Fill() {
  const std::string filler = (FMountPoint / FillerName).string();
  const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return;
  // Whole pages first, then the bytes left in the last one.
  const std::vector<char> zeros(64 * 1024, 0);
  // Each piece size is written until the system refuses it, so the smaller pieces take what the
  // larger ones could not.
  for (size_t piece : {zeros.size(), size_t{4096}, size_t{1}})
    while (::write(file, zeros.data(), piece) > 0) {
    }
  ::close(file);
}

void FullFileSystem::Free() {
  std::error_code ignored;
  std::filesystem::remove(FMountPoint / FillerName, ignored);
}
