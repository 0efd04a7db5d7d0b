#pragma once
// The command line of `petcare`, the game's headless front end:
//   petcare run [--scene NAME] [--seconds S] [--fps N] [--prefs PATH] [--script PATH] [--seed N]
//               [--workers N] [--quiet]
//   petcare prefs [--prefs PATH]
//   petcare --help | --version
// Options take their value as the next argument or after '=' (`--fps=30`). `--help` (or `-h`)
// after a command also shows the help. Each option may be given once.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// Exit status of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // a runtime failure
inline constexpr int kExitUsage = 2;    // bad usage or bad input (command line, script)

inline constexpr int kDefaultFps = 60;
inline constexpr int kMinFps = 1;
inline constexpr int kMaxFps = 1000;
inline constexpr int kMaxWorkers = 256;

// `petcare run`: play a scene on simulated time.
struct RunOptions {
  std::optional<std::string> scene;       // scene name; the game's first scene when empty
  std::optional<double> seconds;          // simulated seconds to run (> 0); until quit when empty
  int fps = kDefaultFps;                  // simulated frames per second, 1..1000
  std::optional<std::string> prefsPath;   // preference file; the user's data directory when empty
  std::optional<std::string> scriptPath;  // input script (see input_script.h)
  std::optional<int> seed;                // random seed
  std::optional<int> workers;             // worker threads; the hardware threads when empty
  bool quiet = false;                     // no info lines on standard output
};

// `petcare prefs`: print the stored preferences.
struct PrefsOptions {
  std::optional<std::string> prefsPath;
};

struct ShowHelp {};
struct ShowVersion {};

using CommandLine = std::variant<RunOptions, PrefsOptions, ShowHelp, ShowVersion>;

// A command line that cannot be run; `message` is one line, without the program name.
struct UsageError {
  std::string message;
};

using ParseResult = std::variant<CommandLine, UsageError>;

// `args` are the arguments after the program name.
[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] ParseResult ParseCommandLine(int argc, const char* const* argv);

// The usage text printed by --help, ending with a newline.
[[nodiscard]] std::string HelpText();
// "petcare <version>".
[[nodiscard]] std::string VersionText();

}  // namespace app
