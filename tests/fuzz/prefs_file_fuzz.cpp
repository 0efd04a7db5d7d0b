// The save file reader on any bytes:
//   - loading never fails on content: it loads or reports bad lines, and a corrupt file is copied
//     aside byte for byte;
//   - what was loaded, saved and loaded again is the same store (every entry, bit for bit), and
//     the saved file is clean;
//   - each good line keeps its entry when a corrupt line is added after it.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "platform/prefs/prefs_store.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;

// A directory of the fuzzer's own, in memory where the machine has one (a save is flushed to
// disk, which tmpfs makes free).
const fs::path& WorkDir() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("petcare-prefs-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SameValue(const engine::PrefsValue& a, const engine::PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}

bool SameStore(const engine::PrefsStore& a, const engine::PrefsStore& b) {
  const auto x = a.Entries(), y = b.Entries();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i].key != y[i].key || x[i].type != y[i].type || !SameValue(x[i].value, y[i].value)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = WorkDir() / "prefs.txt";
  for (const auto& entry : fs::directory_iterator(WorkDir())) fs::remove_all(entry.path());
  Write(file, bytes);

  engine::PrefsStore loaded;
  const engine::PrefsLoadResult result = loaded.Load(file);
  FUZZ_CHECK(result.status == engine::PrefsLoadStatus::Loaded ||
             result.status == engine::PrefsLoadStatus::Corrupt);
  FUZZ_CHECK((result.status == engine::PrefsLoadStatus::Loaded) == result.ok());
  if (result.status == engine::PrefsLoadStatus::Corrupt) {
    FUZZ_CHECK(!result.asidePath.empty());
    FUZZ_CHECK(Read(result.asidePath) == bytes);
  }

  const fs::path saved = WorkDir() / "saved.txt";
  FUZZ_CHECK(loaded.Save(saved).ok());
  engine::PrefsStore again;
  FUZZ_CHECK(again.Load(saved).status == engine::PrefsLoadStatus::Loaded);
  FUZZ_CHECK(SameStore(loaded, again));

  // A bad line added to a clean save costs that line only.
  std::string damaged = Read(saved);
  damaged += "int\tBroken\tnot a number\n";
  Write(saved, damaged);
  engine::PrefsStore kept;
  const engine::PrefsLoadResult corrupt = kept.Load(saved, engine::PrefsCorruptCopy::None);
  FUZZ_CHECK(corrupt.status == engine::PrefsLoadStatus::Corrupt);
  FUZZ_CHECK(SameStore(loaded, kept));
  return 0;
}
