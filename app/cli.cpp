/*
 * Turns the program's arguments into one ParseResult: the chosen command with its options, or a
 * single usage message. ParseCommandLine looks at the first argument and hands the whole vector to
 * ParseRun or ParsePrefs, which loop over an OptionReader: Next gives an option name, then
 * TakeValue or TakeFlag must settle that option before the following Next. The reader keeps the
 * first error it meets and ends the loop, so the parsers look at error() once, after the loop. The
 * text functions at the end build strings and leave the printing to the caller.
 */
#include "app/cli.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

#include "platform/input/key_code.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/printable.h"

#ifndef PETCARE_VERSION
#define PETCARE_VERSION "0.0.0"
#endif

namespace app {
namespace {

struct Argument {
  std::string name;                  // "--fps"
  std::optional<std::string> value;  // given as --fps=30
};

// Splits at the first '=', so a value may hold more of them: "--prefs=a=b" gives "--prefs" and
// "a=b". "--fps=" gives a value that is present but empty, which TakeValue treats as missing.
Argument SplitOption(const std::string& arg) {
  const auto eq = arg.find('=');
  if (eq == std::string::npos) return {arg, std::nullopt};
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Takes the text as a whole or not at all: "30x", " 30", "+30", an empty text and a number too big
// for int give nullopt, while "-5" is accepted. Range checks are left to the caller.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

std::optional<double> ParseRunSeconds(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars also reads "inf" and "nan". NaN compares false with both bounds, so without
  // isfinite it would pass as a valid length.
  if (ec != std::errc{} || ptr != end || !std::isfinite(value) || value <= 0.0 || value > kMaxSeconds)
    return std::nullopt;
  return value;
}

// "YYYY-MM-DDTHH:MM:SSZ", a UTC moment, as DateTime ticks.
std::optional<std::int64_t> ParseClock(std::string_view text) {
  // The length is tested first, which keeps the fixed indexes here and in the field reads below
  // inside the text.
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z')
    return std::nullopt;
  const auto field = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* first = text.data() + at;
    const auto [ptr, ec] = std::from_chars(first, first + length, value);
    // Digits must fill the field to its last character, so "1:" fails. from_chars takes a minus
    // sign, so "-5" would otherwise fill a two-character field as -5.
    if (ec != std::errc{} || ptr != first + length || *first == '-' || *first == '+') return std::nullopt;
    return value;
  };
  const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  if (!year || !month || !day || !hour || !minute || !second || *year < 1) return std::nullopt;
  try {
    return engine::DateTime(*year, *month, *day, *hour, *minute, *second, engine::DateTimeKind::Utc).Ticks();
  } catch (const engine::ArgumentError&) {
    return std::nullopt;  // a day or time that does not exist
  }
}

// Walks the options of one command. Each Take* call reads one option's value.
class OptionReader {
 public:
  // Holds a reference to the vector and a view of the command name, so both must outlive the
  // reader.
  OptionReader(const std::vector<std::string>& args, std::string_view command)
      : args_(args), command_(command) {}

  // Next option name, or empty at the end. Sets error() for a positional argument.
  std::optional<std::string> Next() {
    // An error ends the walk just as the last argument does, so callers must ask error() to tell
    // the two apart.
    if (index_ >= args_.size() || error_) return std::nullopt;
    const std::string& arg = args_[index_++];
    // A lone "-" counts as positional here, though TakeValue accepts it as a value, as in
    // "--script -".
    if (!arg.starts_with("-") || arg == "-") {
      Fail(fmt::format("unexpected argument '{}' for '{}'", arg, command_));
      return std::nullopt;
    }
    current_ = SplitOption(arg);
    if (IsHelp(current_.name)) return TakeFlag() ? std::optional(current_.name) : std::nullopt;
    // Names are compared after the split, so "--fps 30 --fps=60" is a duplicate.
    if (!seen_.insert(current_.name).second) {
      Fail(fmt::format("option '{}' given twice", current_.name));
      return std::nullopt;
    }
    return current_.name;
  }

  // The current option's value; empty (and error set) when it has none.
  std::optional<std::string> TakeValue() {
    if (current_.value) {
      if (current_.value->empty()) return Missing();
      return current_.value;
    }
    // A following argument that starts with "--" is taken for the next option, so "--scene
    // --quiet" lacks a value. One dash is let through, for "--seed -5" and "--script -". A value
    // that does start with "--" has to be attached with '='.
    if (index_ >= args_.size() || args_[index_].empty() || args_[index_].starts_with("--")) return Missing();
    return args_[index_++];
  }

  // For a flag: fails when a value was attached with '='.
  bool TakeFlag() {
    if (current_.value) {
      Fail(fmt::format("option '{}' takes no value", current_.name));
      return false;
    }
    return true;
  }

  void Unknown() { Fail(fmt::format("unknown option '{}' for '{}'", current_.name, command_)); }
  void BadValue(std::string_view what, std::string_view value) {
    Fail(fmt::format("option '{}' needs {}, got '{}'", current_.name, what, value));
  }

  [[nodiscard]] const std::optional<std::string>& error() const { return error_; }

 private:
  // Records the error and returns the empty result in one step, so that TakeValue can return it
  // directly.
  std::optional<std::string> Missing() {
    Fail(fmt::format("option '{}' needs a value", current_.name));
    return std::nullopt;
  }
  void Fail(std::string message) {
    // The first message is kept, as it names the earliest problem on the command line.
    if (!error_) error_ = std::move(message);
  }

  const std::vector<std::string>& args_;
  std::string_view command_;
  std::size_t index_ = 1;  // args_[0] is the command
  Argument current_;
  std::set<std::string> seen_;
  std::optional<std::string> error_;
};

ParseResult ParseRun(const std::vector<std::string>& args) {
  RunOptions run;
  OptionReader reader(args, "run");
  while (auto name = reader.Next()) {
    // Help wins as soon as it is reached: "run --fps 30 --help" shows it, but in "run --fps x
    // --help" the bad value has already stopped the reader.
    if (IsHelp(*name)) return CommandLine{ShowHelp{}};
    // The conditional picks the field to set. With a value attached, as in "--quiet=1", TakeFlag
    // returns false and records the error, and the next call of Next ends the loop.
    if (*name == "--quiet" || *name == "--list-buttons" || *name == "--timestamps") {
      (*name == "--quiet"          ? run.quiet
       : *name == "--list-buttons" ? run.listButtons
                                   : run.timestamps) = reader.TakeFlag();
      continue;
    }
    // Tested before TakeValue, so that a misspelt option is reported as unknown and not as lacking
    // a value. A new option that takes a value must be added here as well as to the chain below.
    const bool known = *name == "--scene" || *name == "--seconds" || *name == "--fps" || *name == "--prefs" ||
                       *name == "--script" || *name == "--seed" || *name == "--clock" || *name == "--workers";
    if (!known) {
      reader.Unknown();
      break;
    }
    const auto value = reader.TakeValue();
    if (!value) break;
    if (*name == "--scene") {
      run.scene = *value;
    } else if (*name == "--prefs") {
      run.prefsPath = *value;
    } else if (*name == "--script") {
      run.scriptPath = *value;
    } else if (*name == "--seconds") {
      // An empty optional means "not given" to the rest of the program, so a failed parse must
      // also record an error; otherwise the run would go on as if the option were absent.
      run.seconds = ParseRunSeconds(*value);
      if (!run.seconds)
        reader.BadValue(fmt::format("a positive number of seconds up to {} (a year)", kMaxSeconds), *value);
    } else if (*name == "--fps") {
      const auto fps = ParseInt(*value);
      // Both limits are included: 1 and 1000 pass, 0 and 1001 do not. run.fps keeps its default on
      // failure.
      if (fps && *fps >= kMinFps && *fps <= kMaxFps)
        run.fps = *fps;
      else
        reader.BadValue(fmt::format("a whole number from {} to {}", kMinFps, kMaxFps), *value);
    } else if (*name == "--seed") {
      run.seed = ParseInt(*value);
      if (!run.seed) reader.BadValue("a whole number", *value);
    } else if (*name == "--clock") {
      run.clockTicks = ParseClock(*value);
      if (!run.clockTicks) reader.BadValue("a UTC time as YYYY-MM-DDTHH:MM:SSZ", *value);
    } else if (*name == "--workers") {
      const auto workers = ParseInt(*value);
      // Zero is a valid count, so the presence of a number is tested apart from its range.
      if (workers && *workers >= 0 && *workers <= kMaxWorkers)
        run.workers = *workers;
      else
        reader.BadValue(fmt::format("a whole number from 0 to {}", kMaxWorkers), *value);
    }
  }
  // A bad value does not break out of the loop itself, so this check is what turns it into a
  // UsageError.
  if (reader.error()) return UsageError{*reader.error()};
  return CommandLine{run};
}

// Works like ParseRun with a single known option; a missing path stays empty in the result.
ParseResult ParsePrefs(const std::vector<std::string>& args) {
  PrefsOptions prefs;
  OptionReader reader(args, "prefs");
  while (auto name = reader.Next()) {
    if (IsHelp(*name)) return CommandLine{ShowHelp{}};
    if (*name != "--prefs") {
      reader.Unknown();
      break;
    }
    const auto value = reader.TakeValue();
    if (!value) break;
    prefs.prefsPath = *value;
  }
  if (reader.error()) return UsageError{*reader.error()};
  return CommandLine{prefs};
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError{"no command given (try 'petcare --help')"};
  const std::string& first = args.front();
  if (IsHelp(first) || first == "--version" || first == "--keys") {
    // These options stand alone, so "--help run" is an error that names "run".
    if (args.size() > 1)
      return UsageError{fmt::format("unexpected argument '{}' after '{}'", args[1], first)};
    if (IsHelp(first)) return CommandLine{ShowHelp{}};
    if (first == "--keys") return CommandLine{ShowKeys{}};
    return CommandLine{ShowVersion{}};
  }
  if (first == "run") return ParseRun(args);
  if (first == "prefs") return ParsePrefs(args);
  // Tells a misplaced option from a misspelt command: "--fps 30 run" gets the hint that the
  // command comes first.
  if (first.starts_with("-"))
    return UsageError{fmt::format("unknown option '{}' (a command comes first)", first)};
  return UsageError{fmt::format("unknown command '{}'", first)};
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Index 0 is the program name. With argc 0 or 1 the vector stays empty, which the other overload
  // reports as no command.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

// The raw string is a fmt template: a name in braces is replaced by the argument of that name, and
// a literal brace would have to be doubled. The limits come from the constants the parser checks,
// so text and checks agree. Braces inside sceneSection are harmless, because arguments are not
// scanned for placeholders.
std::string HelpText(std::string_view sceneSection) {
  return fmt::format(
      R"(Usage:
  petcare run [--scene NAME] [--seconds S] [--fps N] [--prefs PATH] [--script PATH] [--seed N]
              [--clock YYYY-MM-DDTHH:MM:SSZ] [--workers N] [--quiet] [--list-buttons]
              [--timestamps]
  petcare prefs [--prefs PATH]
  petcare --help | --version | --keys

Commands:
  run      play the game headless on simulated time
  prefs    print the stored preferences

Options of run:
  --scene NAME    scene to start in (default: the first scene; see Scenes below)
  --seconds S     simulated seconds to run, 0 < S <= {maxs} (a year); with --script, the
                  run's length (default: until the game quits, or the script's time is used up)
  --fps N         simulated frames per second, {min}..{max} (default {fps})
  --prefs PATH    preference file (default: in $XDG_DATA_HOME, else in ~/.local/share)
  --script PATH   input script to play (see below)
  --seed N        seed of the random generator (a whole number)
  --clock TIME    the game's date and time at the start, in UTC (default: the system's); in a
                  run that is not real time it then advances with simulated time
  --workers N     worker threads of the particle engine, 0..{maxWorkers} (default: the hardware
                  threads; 0 runs the particle work on the main thread). Only a particle system
                  of at least 2048 particles runs its pass on a worker; smaller ones, such as
                  every system of the scenes here, run on the main thread whatever N is
  --quiet         print only warnings and errors, not the log or what the screen shows
  --timestamps    start each line with the simulated time it was written at, as "[12.350] "
  --list-buttons  when the run ends, print the buttons a click or tap can press, and what in
                  the world takes a tap or a drag, as the script commands that do it

Options of prefs:
  --prefs PATH    preference file to print (default as for run)

{scenes}
Input script: one command a line; '#' at the start of a word starts a comment, to the end of the
line; blank lines are ignored; '-' reads the script from standard input.
Positions are screen pixels from the bottom-left corner, times are seconds.
  wait S                    let S seconds pass before the next command (S up to a year)
  tap X Y                   finger down, lifted in the next frame
  drag X1 Y1 X2 Y2 S        finger down at X1 Y1, moved to X2 Y2 over S seconds, then lifted
  touch ID PHASE X Y        finger ID (0..9) in PHASE: began, moved, stationary, ended, canceled
  mouse X Y down|up|move    mouse to X Y, pressing or releasing the left button, or just moving
  key NAME down|up          key by name (petcare --keys lists them); NAME is every word between
                            'key' and the last word, so names with a space are written as they
                            are: key left alt down
  click OBJECT_NAME         click the user-interface button named by the rest of the line
  tilt X Y Z                the device's acceleration in g (upright: 0 -1 0) until the next tilt
A command that cannot act (a click on a missing or inactive button) is a warning; the run goes on
and ends with exit status 1.

Exit status: 0 success, 1 runtime failure, 2 bad usage or bad input.
)",
      fmt::arg("min", kMinFps), fmt::arg("max", kMaxFps), fmt::arg("fps", kDefaultFps),
      fmt::arg("maxs", kMaxSeconds), fmt::arg("maxWorkers", kMaxWorkers), fmt::arg("scenes", sceneSection));
}

std::string VersionText() { return fmt::format("petcare {}", PETCARE_VERSION); }

std::string KeysText() {
  std::string text;
  // Walks the codes in rising order from 1, which leaves out code 0, and skips codes that have no
  // name.
  for (int code = 1; code < engine::kKeyCodeCount; ++code) {
    const std::string_view name = engine::KeyName(static_cast<engine::KeyCode>(code));
    if (!name.empty()) text += fmt::format("{}\n", name);
  }
  return text;
}

}  // namespace app
