#pragma once
// The command line of `petcare`, the game's headless front end:
//   petcare run [--scene NAME] [--seconds S] [--fps N] [--prefs PATH] [--script PATH] [--seed N]
//               [--clock YYYY-MM-DDTHH:MM:SSZ] [--workers N] [--quiet] [--list-buttons]
//               [--timestamps]
//   petcare prefs [--prefs PATH]
//   petcare --help | --version | --keys
// Options take their value as the next argument or after '=' (`--fps=30`). `--help` (or `-h`)
// after a command also shows the help. Each option may be given once.

#include <cstdint>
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
// The longest run, wait or drag: a year of simulated time.
inline constexpr double kMaxSeconds = 365.0 * 24 * 60 * 60;
inline constexpr int kMaxWorkers = 256;

// `petcare run`: play a scene on simulated time.
struct RunOptions {
  std::optional<std::string> scene;       // scene name; the game's first scene when empty
  std::optional<double> seconds;          // simulated seconds to run, 0 < S <= kMaxSeconds
  int fps = kDefaultFps;                  // simulated frames per second, 1..1000
  std::optional<std::string> prefsPath;   // preference file; the user's data directory when empty
  std::optional<std::string> scriptPath;  // input script (see input_script.h)
  std::optional<int> seed;                // random seed
  std::optional<int> workers;             // worker threads; the hardware threads when empty
  // The UTC moment the game's wall clock starts from, in ticks (DateTime); the system's clock at
  // the start when empty. In a run that is not real time the wall clock advances with simulated
  // time from there.
  std::optional<std::int64_t> clockTicks;
  bool quiet = false;        // no info or screen lines on standard output
  bool listButtons = false;  // print the clickable buttons when the run ends
  bool timestamps = false;   // start each line with the simulated time
};

// `petcare prefs`: print the stored preferences.
struct PrefsOptions {
  std::optional<std::string> prefsPath;
};

struct ShowHelp {};
struct ShowVersion {};
struct ShowKeys {};  // the key names an input script's `key` command takes

using CommandLine = std::variant<RunOptions, PrefsOptions, ShowHelp, ShowVersion, ShowKeys>;

// A command line that cannot be run; `message` is one line, without the program name.
struct UsageError {
  std::string message;
};

using ParseResult = std::variant<CommandLine, UsageError>;

// `args` are the arguments after the program name.
[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] ParseResult ParseCommandLine(int argc, const char* const* argv);

// The usage text printed by --help, ending with a newline; `sceneSection` (the scenes the build
// holds, each line ending with a newline) comes after the options.
[[nodiscard]] std::string HelpText(std::string_view sceneSection);
// "petcare <version>".
[[nodiscard]] std::string VersionText();
// Every key name of the input script, one a line, in key-code order, ending with a newline.
[[nodiscard]] std::string KeysText();

}  // namespace app
