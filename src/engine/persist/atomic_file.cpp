#include "engine/persist/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

// Flushing to the disk itself has no standard call; on POSIX systems it is fsync.
#if __has_include(<unistd.h>) && __has_include(<fcntl.h>)
#include <fcntl.h>
#include <unistd.h>
#define ORVANE_HAVE_FSYNC 1
#endif

namespace orvane {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(const char* what, const fs::path& p, int err) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

// Without this a power cut soon after the rename can leave an empty file on some file
// systems: the rename reaches the disk before the data.
bool FlushToDisk([[maybe_unused]] std::FILE* f) {
#ifdef ORVANE_HAVE_FSYNC
  return fsync(fileno(f)) == 0;
#else
  return true;
#endif
}

void FlushFolder([[maybe_unused]] const fs::path& folder) {
#ifdef ORVANE_HAVE_FSYNC
  int fd = open(folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
#endif
}

std::string RandomSuffix() {
  static std::mt19937_64 gen{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  auto v = gen();
  for (int i = 0; i < 8; ++i, v >>= 4) s += kHex[v & 0xF];
  return s;
}

// Creates a new file that no other writer has, "Orvane2.xml.tmp-1a2b3c4d".
std::FILE* CreateTemporary(const fs::path& file, fs::path& temp, int& err) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = file;
    temp += ".tmp-" + RandomSuffix();
    errno = 0;
    if (std::FILE* f = std::fopen(temp.string().c_str(), "wbx")) return f;
    err = errno;
    if (err != EEXIST) break;
  }
  return nullptr;
}

}  // namespace

std::string ReplaceFileAtomically(const fs::path& file, std::string_view bytes) {
  fs::path temp;
  int err = 0;
  std::FILE* f = CreateTemporary(file, temp, err);
  if (!f) return ErrnoText("cannot create", temp, err);

  errno = 0;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = ok && std::fflush(f) == 0;
  ok = ok && FlushToDisk(f);
  err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  std::error_code ec;
  if (!ok) {
    fs::remove(temp, ec);
    return ErrnoText("cannot write", temp, err != 0 ? err : EIO);
  }
  fs::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return "cannot replace " + file.string() + ": " + ec.message();
  }
  FlushFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
  return {};
}

fs::path KeepDatedCopy(const fs::path& file, std::string& error) {
  std::time_t now = std::time(nullptr);
  char stamp[32] = "unknown-time";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  const std::string base = file.stem().string() + "-damaged-" + stamp;
  std::error_code ec;
  for (int n = 1; n < 100; ++n) {
    fs::path copy = file.parent_path() /
                    (base + (n > 1 ? "-" + std::to_string(n) : "") + file.extension().string());
    if (fs::exists(copy, ec)) continue;
    if (fs::copy_file(file, copy, fs::copy_options::none, ec)) {
      error.clear();
      return copy;
    }
    if (ec != std::errc::file_exists) break;
  }
  error = "cannot copy " + file.string() + ": " + (ec ? ec.message() : "no free name");
  return {};
}

}  // namespace orvane
