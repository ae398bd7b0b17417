#pragma once

#include <filesystem>
#include <string>

// A real file system that runs full, as a user's disk does: a small tmpfs
// mounted over a fresh folder of the running test. Path() is an empty folder
// on it (the filler lives beside it). Files put there before Fill stay; Fill
// then takes every free byte, so the next byte any program writes there
// fails with "No space left on device". Only root may mount:
// elsewhere Mounted() is false and Why() says so, and the test skips.
// Unmounted (with all its files) when the object goes.
class FullFileSystem {
 public:
  static constexpr size_t DefaultSize = 512 * 1024;  // bytes

  explicit FullFileSystem(const std::string& Name, size_t Size = DefaultSize);
  ~FullFileSystem();
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;

  bool Mounted() const { return FMounted; }
  const std::string& Why() const { return FWhy; }
  const std::filesystem::path& Path() const { return FPath; }

  // Takes every byte left: a filler file grows until the system refuses.
  void Fill();
  // Gives the filler's room back.
  void Free();

 private:
  std::filesystem::path FMountPoint;
  std::filesystem::path FPath;
  bool FMounted = false;
  std::string FWhy;
};
