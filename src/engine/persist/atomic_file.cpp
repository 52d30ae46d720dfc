#include "engine/persist/atomic_file.h"

// What standard C++ cannot say about a file (what kind it is before opening it, opening
// without blocking, flushing to the disk, locks, permissions of an open file) is POSIX.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <system_error>

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryMark = ".tmp-";
constexpr int kSuffixLength = 8;

std::string ErrnoText(const char* what, const fs::path& p, int err) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

// Closes on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Without this a power cut soon after the rename can leave an empty file on some file
// systems: the rename reaches the disk before the data.
void FlushFolder(const fs::path& folder) {
  Fd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) fsync(fd.Get());
}

fs::path FolderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

std::string RandomSuffix() {
  static std::mt19937_64 gen{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  auto v = gen();
  for (int i = 0; i < kSuffixLength; ++i, v >>= 4) s += kHex[v & 0xF];
  return s;
}

// The file a chain of symbolic links ends at, existing or not.
fs::path ThroughLinks(const fs::path& file) {
  fs::path p = file;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

// The permission bits of a regular file, if it is one.
std::optional<mode_t> PermissionsOf(const fs::path& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return st.st_mode & 07777;
}

// Creates "<file>.tmp-1a2b3c4d", a name no other writer has, and holds a lock on it while
// it is written: a temporary file nobody holds is one an interrupted save left behind.
int CreateTemporary(const fs::path& file, fs::path& temp, int& err) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = file;
    temp += kTemporaryMark + RandomSuffix();
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      flock(fd, LOCK_EX);
      return fd;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  return -1;
}

bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
  const std::string prefix = fileName + kTemporaryMark;
  if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  return name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

void RemoveAbandonedTemporaries(const fs::path& file) {
  std::error_code ec;
  const std::string fileName = file.filename().string();
  for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsTemporaryOf(it->path().filename().string(), fileName)) continue;
    Fd fd(open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Held: another save is writing it right now.
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    unlink(it->path().c_str());
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `bytes` as `target` through a locked temporary file; `mode`, when given, are the
// permissions the new file gets.
std::string WriteAndRename(const fs::path& target, std::string_view bytes,
                           std::optional<mode_t> mode) {
  fs::path temp;
  int err = 0;
  Fd fd(CreateTemporary(target, temp, err));
  if (!fd) return ErrnoText("cannot create", temp, err);
  bool ok = !mode || fchmod(fd.Get(), *mode) == 0;
  ok = ok && WriteAll(fd.Get(), bytes);
  ok = ok && fsync(fd.Get()) == 0;
  if (!ok) {
    err = errno != 0 ? errno : EIO;
    unlink(temp.c_str());
    return ErrnoText("cannot write", temp, err);
  }
  // Renamed while still locked, so that no cleaner takes it for abandoned.
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    unlink(temp.c_str());
    return "cannot replace " + target.string() + ": " + ec.message();
  }
  FlushFolder(FolderOf(target));
  return {};
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  char stamp[32] = "unknown-time";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  return stamp;
}

// FNV-1a of the content: enough to tell one damaged content from another.
std::string ContentTag(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string tag;
  for (int i = 0; i < 16; ++i, h >>= 4) tag += kHex[h & 0xF];
  return tag;
}

// The copy of this content kept by an earlier start, if there is one.
fs::path CopyAlreadyKept(const fs::path& file, const std::string& tag, std::uintmax_t size) {
  const std::string prefix = file.stem().string() + "-damaged-";
  const std::string suffix = "-" + tag + file.extension().string();
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
      continue;
    std::error_code sizeError;
    if (it->is_regular_file(sizeError) && it->file_size(sizeError) == size && !sizeError)
      return it->path();
  }
  return {};
}

}  // namespace

std::string ReadRegularFile(const fs::path& file, std::uintmax_t maxSize, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
  Fd fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    if (errno == EISDIR) return "it is a folder";
    return std::string("it cannot be opened (") + std::strerror(errno) + ")";
  }
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (static_cast<std::uintmax_t>(st.st_size) > maxSize)
    return "it is far too large for a state file";
  // Read straight into the text, sized once from the file's size; it may still grow or
  // shrink while it is read.
  size_t have = 0;
  bytes.resize(static_cast<size_t>(st.st_size) + 1);
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = read(fd.Get(), bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return std::string("it cannot be read (") + std::strerror(errno) + ")";
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
    if (have > maxSize) {
      bytes.clear();
      return "it is far too large for a state file";
    }
  }
  bytes.resize(have);
  return {};
}

std::string ReplaceFileAtomically(const fs::path& file, std::string_view bytes) {
  const fs::path target = ThroughLinks(file);
  std::string error = WriteAndRename(target, bytes, PermissionsOf(target));
  if (error.empty()) RemoveAbandonedTemporaries(target);
  return error;
}

fs::path DatedSibling(const fs::path& file, std::string_view word) {
  const std::string base = file.stem().string() + "-" + std::string(word) + "-" + Stamp();
  std::error_code ec;
  for (int n = 1; n < 100; ++n) {
    fs::path p = FolderOf(file) /
                 (base + (n > 1 ? "-" + std::to_string(n) : "") + file.extension().string());
    if (!fs::exists(fs::symlink_status(p, ec))) return p;
  }
  return {};
}

fs::path KeepDamagedCopy(const fs::path& file, std::string_view bytes, std::string& error) {
  const std::string tag = ContentTag(bytes);
  if (fs::path kept = CopyAlreadyKept(file, tag, bytes.size()); !kept.empty()) {
    error.clear();
    return kept;
  }
  fs::path copy = DatedSibling(file, "damaged");
  if (copy.empty()) {
    error = "cannot copy " + file.string() + ": no free name";
    return {};
  }
  copy.replace_filename(copy.stem().string() + "-" + tag + copy.extension().string());
  error = WriteAndRename(copy, bytes, PermissionsOf(ThroughLinks(file)));
  if (!error.empty()) return {};
  return copy;
}

}  // namespace orvane
