#pragma once
// The running application: platform, play state, quitting, frame-rate target and links.
// Headless: nothing is opened and nothing quits by itself; requests are recorded for the program
// and for tests.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform : int {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
};

class Application {
 public:
  Application() = delete;

  // IPhonePlayer unless set (tests set Android to exercise the back key).
  [[nodiscard]] static RuntimePlatform platform();
  static void set_platform(RuntimePlatform platform);
  // The headless player always runs the game, never the editor.
  [[nodiscard]] static bool isEditor() { return false; }
  [[nodiscard]] static bool isPlaying() { return true; }

  // Records the request; the program's frame loop ends the run when it sees it.
  static void Quit();
  [[nodiscard]] static bool quitRequested();

  // Frames per second the game asks for; -1: the platform's default. Stored only.
  static inline int targetFrameRate = -1;

  // Opens nothing: records the address and logs "open URL: <url>". Only absolute addresses with
  // the scheme http or https (followed by "//" and a host), mailto, itms-apps or market
  // (scheme case-insensitive) are accepted, with no space or control character anywhere. Anything
  // else (a file: address, a relative or shell-like text) is refused with a warning, unrecorded.
  static void OpenURL(std::string_view url);
  // The last kOpenedUrlsKept accepted addresses, oldest first: older ones are forgotten, so a
  // long run keeps a bounded record.
  static constexpr std::size_t kOpenedUrlsKept = 64;
  [[nodiscard]] static std::vector<std::string> openedUrls();
  static void ClearOpenedUrls();

  // Percent-encoding of the UTF-8 bytes of `text`: A-Z a-z 0-9 - _ . ~ are kept, every other byte
  // (space included, which becomes "%20", never "+") becomes %XX with upper-case hex digits.
  [[nodiscard]] static std::string EscapeURL(std::string_view text);

  // Back to IPhonePlayer, no quit request, no opened addresses, targetFrameRate -1.
  static void ResetForTests();
};

}  // namespace engine
