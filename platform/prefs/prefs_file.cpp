// PrefsStore::Load and PrefsStore::Save: the text form of the store and its atomic file I/O.
// Sections: text form (parse, serialize), POSIX helpers, Load, Save.

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_text.h"
#include "platform/runtime/printable.h"

namespace engine {
namespace {

constexpr std::string_view kHeader = "petcare-prefs 1";
constexpr std::string_view kHeaderPrefix = "petcare-prefs ";
// Bounds the search for a free PATH.corrupt.N name.
constexpr int kMaxAsideCopies = 10000;
// Bad lines reported one by one; the rest are counted.
constexpr std::size_t kMaxReportedFaults = 20;
// Symbolic links followed from the save path to the file, as the system's own limit.
constexpr int kMaxLinks = 40;

// ---------------------------------------------------------------- text form

struct ParseFault {
  std::size_t line;
  std::string what;
};

std::string Shown(std::string_view text) { return fmt::format("'{}'", detail::EscapePrefsText(text)); }

std::optional<PrefsValue> ParseValue(PrefsType type, std::string_view text, std::string& what) {
  switch (type) {
    case PrefsType::Int: {
      std::int32_t value = 0;
      const char* end = text.data() + text.size();
      const auto [ptr, ec] = std::from_chars(text.data(), end, value);
      if (!text.empty() && ptr == end && ec == std::errc::result_out_of_range) {
        what = "int value " + Shown(text) + " is out of range";
        return std::nullopt;
      }
      if (text.empty() || ec != std::errc() || ptr != end) {
        what = "bad int value " + Shown(text);
        return std::nullopt;
      }
      return value;
    }
    case PrefsType::Float: {
      if (const auto value = detail::ParsePrefsFloat(text)) return *value;
      what = "bad float value " + Shown(text);
      return std::nullopt;
    }
    case PrefsType::String: {
      if (text.find('\t') != std::string_view::npos) {
        what = "unescaped tab in the value";
        return std::nullopt;
      }
      if (auto value = detail::UnescapePrefsText(text)) return std::move(*value);
      what = "bad escape in the value";
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<PrefsType> ParseType(std::string_view name) {
  for (const PrefsType type : {PrefsType::Int, PrefsType::Float, PrefsType::String}) {
    if (PrefsTypeName(type) == name) return type;
  }
  return std::nullopt;
}

// The lines of a file: each ends at a newline, and also at the end of the text when the last
// newline is missing; a carriage return before the newline (a CRLF line end) is not part of it.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t newline = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(std::min(newline + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

struct Entry {
  std::string key;
  PrefsValue value;
};

// One `TYPE<TAB>KEY<TAB>VALUE` line; nullopt with `what` set when it is bad.
std::optional<Entry> ParseEntry(std::string_view line, std::string& what) {
  if (line.find('\r') != std::string_view::npos) {
    what = "unescaped carriage return";
    return std::nullopt;
  }
  const std::size_t tab1 = line.find('\t');
  const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos) {
    what = "expected TYPE<TAB>KEY<TAB>VALUE";
    return std::nullopt;
  }
  const std::string_view typeName = line.substr(0, tab1);
  const auto type = ParseType(typeName);
  if (!type) {
    what = "unknown type " + Shown(typeName);
    return std::nullopt;
  }
  auto key = detail::UnescapePrefsText(line.substr(tab1 + 1, tab2 - tab1 - 1));
  if (!key) {
    what = "bad escape in the key";
    return std::nullopt;
  }
  auto value = ParseValue(*type, line.substr(tab2 + 1), what);
  if (!value) return std::nullopt;
  return Entry{std::move(*key), std::move(*value)};
}

struct ParsedFile {
  PrefsImage image;                // every good entry
  std::vector<ParseFault> faults;  // the first kMaxReportedFaults, in line order
  std::size_t unreported = 0;      // faults beyond those
  bool isSave = false;             // the header was there: the entries were read
};

// Reads every good line. A file without the header is not a save: nothing of it is read.
ParsedFile ParseFile(std::string_view text) {
  ParsedFile file;
  const auto fault = [&file](std::size_t line, std::string what) {
    if (file.faults.size() < kMaxReportedFaults)
      file.faults.push_back(ParseFault{line, std::move(what)});
    else
      ++file.unreported;
  };
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) {
    fault(1, "the file is empty (no 'petcare-prefs 1' header)");
    return file;
  }
  if (lines[0] != kHeader) {
    if (lines[0].starts_with(kHeaderPrefix))
      fault(1, "unsupported format version " + Shown(lines[0].substr(kHeaderPrefix.size())));
    else
      fault(1, "not a preference file (the first line is not 'petcare-prefs 1')");
    return file;
  }
  file.isSave = true;
  std::map<std::string, std::size_t, std::less<>> firstLine;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t lineNumber = i + 1;
    std::string what;
    auto entry = ParseEntry(lines[i], what);
    if (!entry) {
      fault(lineNumber, std::move(what));
      continue;
    }
    if (const auto seen = firstLine.find(entry->key); seen != firstLine.end()) {
      fault(lineNumber, fmt::format("duplicate key {} (first on line {})", Shown(entry->key), seen->second));
      continue;
    }
    firstLine.emplace(entry->key, lineNumber);
    file.image.emplace(std::move(entry->key), std::move(entry->value));
  }
  return file;
}

std::string ValueText(const PrefsValue& value) {
  switch (TypeOf(value)) {
    case PrefsType::Int: return std::to_string(std::get<std::int32_t>(value));
    case PrefsType::Float: return detail::FormatPrefsFloat(std::get<float>(value));
    case PrefsType::String: return detail::EscapePrefsText(std::get<std::string>(value));
  }
  return {};
}

std::string SerializeImage(const PrefsImage& image) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : image) {
    text += PrefsTypeName(TypeOf(value));
    text += '\t';
    text += detail::EscapePrefsText(key);
    text += '\t';
    text += ValueText(value);
    text += '\n';
  }
  return text;
}

// ---------------------------------------------------------------- POSIX helpers

std::string Reason(int error) { return std::system_category().message(error); }

// Closes on scope exit; Close() reports the error close itself can give.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  [[nodiscard]] bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ReadAll(int fd, std::string& out) {
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// Writes `text` to PATH.corrupt, or PATH.corrupt.N for the first free N, never replacing a file.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path, std::string_view text,
                                               std::string& reason) {
  for (int n = 0; n < kMaxAsideCopies; ++n) {
    std::filesystem::path aside = path;
    aside += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    Fd fd(::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      reason = Reason(errno);
      return std::nullopt;
    }
    const bool written = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0;
    const int error = errno;
    if (!fd.Close() || !written) {
      reason = Reason(written ? errno : error);
      ::unlink(aside.c_str());
      return std::nullopt;
    }
    return aside;
  }
  reason = "too many earlier corrupt copies";
  return std::nullopt;
}

// No write permission for anyone counts as read-only even for a user the bits do not stop.
bool WriteProtected(const std::filesystem::path& path, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Where a save of the file `path` is written before it is renamed over it.
std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

void SyncDirectory(const std::filesystem::path& directory) {
  const Fd fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new file is in place already; a directory that cannot be synced only weakens durability.
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

// ---------------------------------------------------------------- Load

std::vector<std::string> PrefsLoadResult::Report() const {
  std::vector<std::string> lines = errors;
  if (status == PrefsLoadStatus::Corrupt && !asidePath.empty()) {
    lines.push_back(isSave ? "the good lines are kept; the original file is kept as " + asidePath.string()
                           : "starting afresh; the file is kept as " + asidePath.string());
  }
  return lines;
}

bool PrefsLoadResult::FileLeftInPlace() const {
  return status == PrefsLoadStatus::Unreadable || (status == PrefsLoadStatus::Corrupt && asidePath.empty());
}

PrefsLoadResult PrefsStore::Load(const std::filesystem::path& path, PrefsCorruptCopy copy) {
  Replace({});
  PrefsLoadResult result;
  const auto unreadable = [&](std::string reason) {
    result.status = PrefsLoadStatus::Unreadable;
    result.errors = {"cannot read the save file " + path.string() + ": " + reason};
    return result;
  };

  // Non-blocking so that a FIFO at the path cannot hang the start; regular files ignore it.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return result;
    return unreadable(Reason(errno));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return unreadable(Reason(errno));
  if (!S_ISREG(info.st_mode)) return unreadable("not a regular file");
  std::string text;
  if (!ReadAll(fd.get(), text)) return unreadable(Reason(errno));
  (void)fd.Close();

  ParsedFile file = ParseFile(text);
  Replace(std::move(file.image));
  if (file.faults.empty()) {
    result.status = PrefsLoadStatus::Loaded;
    return result;
  }
  result.status = PrefsLoadStatus::Corrupt;
  result.isSave = file.isSave;
  const std::string shownPath = Printable(path.string());
  for (const ParseFault& fault : file.faults)
    result.errors.push_back(fmt::format("{}:{}: {}", shownPath, fault.line, fault.what));
  if (file.unreported > 0)
    result.errors.push_back(fmt::format("{}: and {} more bad lines", shownPath, file.unreported));
  if (copy == PrefsCorruptCopy::Keep) {
    std::string reason;
    if (auto aside = CopyAside(path, text, reason))
      result.asidePath = std::move(*aside);
    else
      result.errors.push_back(fmt::format("{}: it could not be copied aside: {}", shownPath, reason));
  }
  return result;
}

std::filesystem::path SaveTarget(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) return target;
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) return target;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

std::string SaveWriteProblem(const std::filesystem::path& path) {
  const std::filesystem::path target = SaveTarget(path);
  const std::string shown = Printable(target.string());
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return shown + " is a directory";
    if (!S_ISREG(info.st_mode)) return shown + " is not a regular file";
    if (WriteProtected(target, info)) return shown + " is read-only";
  } else if (errno == ENOTDIR) {
    return shown + " lies under a file, not a directory";
  } else if (errno != ENOENT) {
    return shown + ": " + Reason(errno);
  }
  const std::filesystem::path directory = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) return "cannot create the directory " + Printable(directory.string()) + ": " + ec.message();
  if (::stat(directory.c_str(), &info) != 0) return Printable(directory.string()) + ": " + Reason(errno);
  if (!S_ISDIR(info.st_mode)) return shown + " lies under a file, not a directory";
  if (WriteProtected(directory, info))
    return "the directory " + Printable(directory.string()) + " is not writable";
  // A save removes what is left at its temporary path before it writes there; a directory it
  // cannot remove.
  const std::filesystem::path temporary = TemporaryPath(target);
  if (::lstat(temporary.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    return Printable(temporary.string()) + ", where the save is written first, is a directory";
  return {};
}

// ---------------------------------------------------------------- Save

PrefsSaveResult PrefsStore::Save(const std::filesystem::path& savePath) const {
  const auto failed = [&](std::string reason) {
    return PrefsSaveResult{"cannot write the save file " + savePath.string() + ": " + reason};
  };
  const std::filesystem::path path = SaveTarget(savePath);
  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacing && WriteProtected(path, old)) return failed("it is read-only");
  const std::filesystem::path directory = path.parent_path();
  if (!directory.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return failed("cannot create the directory " + directory.string() + ": " + ec.message());
  }

  const std::filesystem::path temporary = TemporaryPath(path);
  // A leftover from an interrupted save goes first, so the new one is created fresh (and a link
  // placed there is never followed).
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
    return failed("cannot remove the old " + temporary.string() + ": " + Reason(errno));
  }
  Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return failed(Reason(errno));

  const std::string text = SerializeImage(values_);
  int error = 0;
  // The new file keeps the permissions the old one had.
  if (replacing && ::fchmod(fd.get(), old.st_mode & 07777) != 0) error = errno;
  if (error == 0 && (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0)) error = errno;
  if (!fd.Close() && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failed(Reason(error));
  }
  SyncDirectory(directory);
  return {};
}

}  // namespace engine
