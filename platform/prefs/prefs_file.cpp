// PrefsStore::Load and PrefsStore::Save: the text form of the store and its atomic file I/O.
// Sections: text form (parse, serialize), POSIX helpers, Load, Save.

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_text.h"

namespace engine {
namespace {

constexpr std::string_view kHeader = "petcare-prefs 1";
constexpr std::string_view kHeaderPrefix = "petcare-prefs ";
// Bounds the search for a free PATH.corrupt.N name.
constexpr int kMaxAsideCopies = 10000;

// ---------------------------------------------------------------- text form

struct ParseFault {
  std::size_t line;
  std::string what;
};

std::string Shown(std::string_view text) { return "'" + detail::EscapePrefsText(text) + "'"; }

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

// Parses a whole file; on the first fault `image` is left partly filled and the fault returned.
std::optional<ParseFault> ParseImage(std::string_view text, PrefsImage& image) {
  std::map<std::string, std::size_t, std::less<>> firstLine;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos)
      return ParseFault{lineNumber, "the last line has no newline (the file is cut short)"};
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);

    if (line.find('\r') != std::string_view::npos) return ParseFault{lineNumber, "unescaped carriage return"};
    if (lineNumber == 1) {
      if (line == kHeader) continue;
      if (line.starts_with(kHeaderPrefix)) {
        return ParseFault{1, "unsupported format version " + Shown(line.substr(kHeaderPrefix.size()))};
      }
      return ParseFault{1, "not a preference file (the first line is not 'petcare-prefs 1')"};
    }
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) return ParseFault{lineNumber, "expected TYPE<TAB>KEY<TAB>VALUE"};

    const std::string_view typeName = line.substr(0, tab1);
    const auto type = ParseType(typeName);
    if (!type) return ParseFault{lineNumber, "unknown type " + Shown(typeName)};
    auto key = detail::UnescapePrefsText(line.substr(tab1 + 1, tab2 - tab1 - 1));
    if (!key) return ParseFault{lineNumber, "bad escape in the key"};
    std::string what;
    auto value = ParseValue(*type, line.substr(tab2 + 1), what);
    if (!value) return ParseFault{lineNumber, std::move(what)};

    if (const auto seen = firstLine.find(*key); seen != firstLine.end()) {
      return ParseFault{lineNumber,
                        fmt::format("duplicate key {} (first on line {})", Shown(*key), seen->second)};
    }
    firstLine.emplace(*key, lineNumber);
    image.emplace(std::move(*key), std::move(*value));
  }
  if (lineNumber == 0) return ParseFault{1, "the file is empty (no 'petcare-prefs 1' header)"};
  return std::nullopt;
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

bool Exists(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Renames `from` to `to` unless `to` exists. False with errno EEXIST when it does.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot rename without replacing: check first (racy, but only there).
  if (Exists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Moves a corrupt file to PATH.corrupt, or PATH.corrupt.N for the first free N.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& reason) {
  for (int n = 0; n < kMaxAsideCopies; ++n) {
    std::filesystem::path aside = path;
    aside += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    if (RenameNoReplace(path, aside)) return aside;
    if (errno != EEXIST) {
      reason = Reason(errno);
      return std::nullopt;
    }
  }
  reason = "too many earlier corrupt copies";
  return std::nullopt;
}

void SyncDirectory(const std::filesystem::path& directory) {
  const Fd fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new file is in place already; a directory that cannot be synced only weakens durability.
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

// ---------------------------------------------------------------- Load

std::string PrefsLoadResult::Report() const {
  if (status != PrefsLoadStatus::Corrupt || asidePath.empty()) return error;
  return error + " (moved aside to " + asidePath.string() + ")";
}

bool PrefsLoadResult::FileLeftInPlace() const {
  return status == PrefsLoadStatus::Unreadable || (status == PrefsLoadStatus::Corrupt && asidePath.empty());
}

PrefsLoadResult PrefsStore::Load(const std::filesystem::path& path) {
  values_.clear();
  PrefsLoadResult result;
  const auto unreadable = [&](std::string reason) {
    result.status = PrefsLoadStatus::Unreadable;
    result.error = "cannot read the save file " + path.string() + ": " + reason;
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

  PrefsImage image;
  if (const auto fault = ParseImage(text, image)) {
    result.status = PrefsLoadStatus::Corrupt;
    result.error = fmt::format("{}:{}: {}", path.string(), fault->line, fault->what);
    std::string reason;
    if (auto aside = MoveAside(path, reason)) {
      result.asidePath = std::move(*aside);
    } else {
      result.error += "; it could not be moved aside: " + reason;
    }
    return result;
  }
  values_ = std::move(image);
  result.status = PrefsLoadStatus::Loaded;
  return result;
}

// ---------------------------------------------------------------- Save

PrefsSaveResult PrefsStore::Save(const std::filesystem::path& path) const {
  const auto failed = [&](std::string reason) {
    return PrefsSaveResult{"cannot write the save file " + path.string() + ": " + reason};
  };
  const std::filesystem::path directory = path.parent_path();
  if (!directory.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return failed("cannot create the directory " + directory.string() + ": " + ec.message());
  }

  std::filesystem::path temporary = path;
  temporary += ".tmp";
  // A leftover from an interrupted save goes first, so the new one is created fresh (and a link
  // placed there is never followed).
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
    return failed("cannot remove the old " + temporary.string() + ": " + Reason(errno));
  }
  Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return failed(Reason(errno));

  const std::string text = SerializeImage(values_);
  int error = 0;
  if (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0) error = errno;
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
