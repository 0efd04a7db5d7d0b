/*
 * Checks the command-line parser and its help, version and key texts without starting the program.
 * Argument lists go through ParseCommandLine, whose result is either a CommandLine, itself a
 * variant with one alternative per command, or a UsageError with a message. The tests unwrap these
 * two layers in that order. Accepted values, exact error messages and the argc/argv overload are
 * covered separately.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/runtime/datetime.h"

namespace app {
namespace {

using Args = std::vector<std::string>;

// Parses arguments that should form a valid run command. It returns a value, so it cannot use the
// ASSERT macros, which need a void function; it records the failure and returns default options,
// and the caller's own checks still run.
RunOptions ParseRun(const Args& args) {
  const ParseResult result = ParseCommandLine(args);
  const auto* line = std::get_if<CommandLine>(&result);
  if (!line) {
    ADD_FAILURE() << "usage error: " << std::get<UsageError>(result).message;
    return {};
  }
  const auto* run = std::get_if<RunOptions>(line);
  EXPECT_NE(run, nullptr);
  return run ? *run : RunOptions{};
}

// Options with no default must come back empty, so that "not given" can be told from a given value
// such as seed 0. Only fps has a value of its own here.
TEST(CliTest, RunWithDefaults) {
  const RunOptions run = ParseRun({"run"});
  EXPECT_FALSE(run.scene);
  EXPECT_FALSE(run.seconds);
  EXPECT_EQ(run.fps, 60);
  EXPECT_FALSE(run.prefsPath);
  EXPECT_FALSE(run.scriptPath);
  EXPECT_FALSE(run.seed);
  EXPECT_FALSE(run.workers);
  EXPECT_FALSE(run.quiet);
  EXPECT_FALSE(run.clockTicks);
  EXPECT_FALSE(run.listButtons);
}

TEST(CliTest, RunWithEveryOption) {
  // The lone dash and -7 both begin with a dash yet are taken as values of the options before
  // them.
  const RunOptions run = ParseRun({"run", "--scene", "Home Yard", "--seconds", "2.5", "--fps", "30",
                                   "--prefs", "/tmp/p.txt", "--script", "-", "--seed", "-7", "--quiet"});
  EXPECT_EQ(run.scene, "Home Yard");
  EXPECT_EQ(run.seconds, 2.5);
  EXPECT_EQ(run.fps, 30);
  EXPECT_EQ(run.prefsPath, "/tmp/p.txt");
  EXPECT_EQ(run.scriptPath, "-");
  EXPECT_EQ(run.seed, -7);
  EXPECT_TRUE(run.quiet);

  const RunOptions clock = ParseRun({"run", "--clock", "2026-12-19T06:30:05Z", "--list-buttons"});
  // Compared in ticks, which pins both the date fields and the reading as UTC.
  EXPECT_EQ(clock.clockTicks, engine::DateTime(2026, 12, 19, 6, 30, 5, engine::DateTimeKind::Utc).Ticks());
  EXPECT_TRUE(clock.listButtons);
  // The upper limit itself is accepted: 365 days of 86400 s are 31536000 s. UsageErrors shows that
  // half a second more is refused.
  EXPECT_EQ(ParseRun({"run", "--seconds", "31536000"}).seconds, 31536000.0);
  EXPECT_EQ(ParseRun({"run", "--workers", "4"}).workers, 4);
  // Zero workers is a valid request and must differ from the option being absent.
  EXPECT_EQ(ParseRun({"run", "--workers=0"}).workers, 0);

  // The attached form splits at the first equals sign only, so `--scene=a=b` gives the scene
  // `a=b`. The fps value is the largest allowed, and the seconds value shows that exponents are
  // read.
  const RunOptions attached = ParseRun({"run", "--fps=1000", "--seed=0", "--seconds=1e-3", "--scene=a=b"});
  EXPECT_EQ(attached.fps, 1000);
  EXPECT_EQ(attached.seed, 0);
  EXPECT_EQ(attached.seconds, 1e-3);
  EXPECT_EQ(attached.scene, "a=b");
}

TEST(CliTest, OtherCommands) {
  // Expected indexes are 1 for prefs, 2 for help and 3 for version, so reordering the alternatives
  // of CommandLine means changing them here. Help wins over its command even after other valid
  // options, as in `run --fps 30 -h`.
  const struct {
    Args args;
    std::size_t index;  // alternative of CommandLine
  } cases[] = {
      {{"prefs"}, 1},           {{"prefs", "--prefs", "my.prefs"}, 1},
      {{"--help"}, 2},          {{"-h"}, 2},
      {{"run", "--help"}, 2},   {{"run", "--fps", "30", "-h"}, 2},
      {{"prefs", "--help"}, 2}, {{"--version"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ParseResult result = ParseCommandLine(c.args);
    // The streamed message is evaluated only when the assertion fails, that is when the result
    // does hold a UsageError; on success the std::get is not reached.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(result)) << std::get<UsageError>(result).message;
    EXPECT_EQ(std::get<CommandLine>(result).index(), c.index);
  }
  // Taken by value because the parse result is a temporary that ends with this statement.
  const auto prefs = std::get<PrefsOptions>(std::get<CommandLine>(ParseCommandLine({"prefs", "--prefs=x"})));
  EXPECT_EQ(prefs.prefsPath, "x");
}

// Messages are compared whole, so a change of wording in the parser must be made here as well.
TEST(CliTest, UsageErrors) {
  // Some cases sit close to valid input. `--scene --quiet` lacks a value, while `--seconds -1` has
  // one and fails on its range. 30 February and hour 24 have the right shape but are refused, and
  // `+026` fills the four places of a year with a sign among them. The seed 99999999999 is a whole
  // number, but beyond 32 bits. A repeated option is refused in both the separate and the attached
  // form.
  const struct {
    Args args;
    std::string message;
  } cases[] = {
      {{}, "no command given (try 'petcare --help')"},
      {{"play"}, "unknown command 'play'"},
      {{"--verbose"}, "unknown option '--verbose' (a command comes first)"},
      {{"--version", "run"}, "unexpected argument 'run' after '--version'"},
      {{"run", "--foo"}, "unknown option '--foo' for 'run'"},
      {{"run", "extra"}, "unexpected argument 'extra' for 'run'"},
      {{"prefs", "--scene", "x"}, "unknown option '--scene' for 'prefs'"},
      {{"run", "--scene"}, "option '--scene' needs a value"},
      {{"run", "--scene", "--quiet"}, "option '--scene' needs a value"},
      {{"run", "--script", ""}, "option '--script' needs a value"},
      {{"run", "--fps="}, "option '--fps' needs a value"},
      {{"run", "--fps", "0"}, "option '--fps' needs a whole number from 1 to 1000, got '0'"},
      {{"run", "--fps", "1001"}, "option '--fps' needs a whole number from 1 to 1000, got '1001'"},
      {{"run", "--fps", "30.5"}, "option '--fps' needs a whole number from 1 to 1000, got '30.5'"},
      {{"run", "--fps", " 30"}, "option '--fps' needs a whole number from 1 to 1000, got ' 30'"},
      {{"run", "--seconds", "0"},
       "option '--seconds' needs a positive number of seconds up to 31536000 (a year), got '0'"},
      {{"run", "--seconds", "-1"},
       "option '--seconds' needs a positive number of seconds up to 31536000 (a year), got '-1'"},
      {{"run", "--seconds", "inf"},
       "option '--seconds' needs a positive number of seconds up to 31536000 (a year), got 'inf'"},
      {{"run", "--seconds", "nan"},
       "option '--seconds' needs a positive number of seconds up to 31536000 (a year), got 'nan'"},
      {{"run", "--seconds", "5s"},
       "option '--seconds' needs a positive number of seconds up to 31536000 (a year), got '5s'"},
      {{"run", "--seconds", "31536000.5"},
       "option '--seconds' needs a positive number of seconds up to 31536000 (a year), got '31536000.5'"},
      {{"run", "--clock", "2026-02-30T00:00:00Z"},
       "option '--clock' needs a UTC time as YYYY-MM-DDTHH:MM:SSZ, got '2026-02-30T00:00:00Z'"},
      {{"run", "--clock", "2026-01-01 00:00:00"},
       "option '--clock' needs a UTC time as YYYY-MM-DDTHH:MM:SSZ, got '2026-01-01 00:00:00'"},
      {{"run", "--clock", "2026-01-01T24:00:00Z"},
       "option '--clock' needs a UTC time as YYYY-MM-DDTHH:MM:SSZ, got '2026-01-01T24:00:00Z'"},
      {{"run", "--clock", "+026-01-01T00:00:00Z"},
       "option '--clock' needs a UTC time as YYYY-MM-DDTHH:MM:SSZ, got '+026-01-01T00:00:00Z'"},
      {{"run", "--list-buttons=1"}, "option '--list-buttons' takes no value"},
      {{"run", "--seed", "1.5"}, "option '--seed' needs a whole number, got '1.5'"},
      {{"run", "--seed", "99999999999"}, "option '--seed' needs a whole number, got '99999999999'"},
      {{"run", "--workers", "-1"}, "option '--workers' needs a whole number from 0 to 256, got '-1'"},
      {{"run", "--workers", "257"}, "option '--workers' needs a whole number from 0 to 256, got '257'"},
      {{"run", "--fps", "30", "--fps", "40"}, "option '--fps' given twice"},
      {{"run", "--fps", "30", "--fps=40"}, "option '--fps' given twice"},
      {{"run", "--quiet", "--quiet"}, "option '--quiet' given twice"},
      {{"run", "--quiet=yes"}, "option '--quiet' takes no value"},
      {{"run", "--help=1"}, "option '--help' takes no value"},
      // The first problem is the one reported.
      {{"run", "--fps", "0", "--bogus"}, "option '--fps' needs a whole number from 1 to 1000, got '0'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ParseResult result = ParseCommandLine(c.args);
    // Ends the whole test at the first input that is wrongly accepted, since the std::get below
    // would throw; later cases then do not run.
    ASSERT_TRUE(std::holds_alternative<UsageError>(result));
    EXPECT_EQ(std::get<UsageError>(result).message, c.message);
  }
}

TEST(CliTest, ArgvSkipsTheProgramName) {
  // No null pointer closes this array, so the parser has to stop at the count of 4. If the program
  // name were not skipped, `petcare` would be read as the command.
  const char* argv[] = {"petcare", "run", "--fps", "24"};
  const ParseResult result = ParseCommandLine(4, argv);
  ASSERT_TRUE(std::holds_alternative<CommandLine>(result));
  EXPECT_EQ(std::get<RunOptions>(std::get<CommandLine>(result)).fps, 24);
}

TEST(CliTest, HelpAndVersionTexts) {
  // The scene list is supplied by the caller, so the test passes a made-up one and looks for it
  // unchanged. Only fragments of the rest are checked, which leaves the other wording free.
  const std::string help = HelpText("Scenes (run --scene NAME):\n  Showcase  the dog showcase\n");
  EXPECT_NE(help.find("petcare run [--scene NAME]"), std::string::npos);
  EXPECT_NE(help.find("petcare prefs [--prefs PATH]"), std::string::npos);
  EXPECT_NE(help.find("key left alt down"), std::string::npos);
  // The list must stand between blank lines: its own final newline plus one more come before the
  // next heading.
  EXPECT_NE(help.find("\n\nScenes (run --scene NAME):\n  Showcase  the dog showcase\n\nInput script:"),
            std::string::npos);
  EXPECT_NE(help.find("1..1000 (default 60)"), std::string::npos);
  EXPECT_NE(help.find("--workers N"), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
  // A search from the back limited to position 0 succeeds only when the text starts with this
  // prefix.
  EXPECT_EQ(VersionText().rfind("petcare ", 0), 0u);
}

TEST(CliTest, KeysListsEveryNameAKeyCommandTakes) {
  const ParseResult result = ParseCommandLine(std::vector<std::string>{"--keys"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(result));
  EXPECT_TRUE(std::holds_alternative<ShowKeys>(std::get<CommandLine>(result)));
  EXPECT_TRUE(std::holds_alternative<UsageError>(ParseCommandLine(std::vector<std::string>{"--keys", "x"})));
  const std::string keys = KeysText();
  // The newlines on both sides demand a whole line; without them `c` would be found inside
  // `escape`.
  for (const char* name : {"\nescape\n", "\nleft alt\n", "\nf1\n", "\nc\n"})
    EXPECT_NE(keys.find(name), std::string::npos) << name;
  // Each listed name is one the script reads back.
  std::size_t begin = 0;
  // Walks the text line by line. For "a\nb\n" it takes "a" up to offset 1, restarts at 2, takes
  // "b" up to offset 3, and ends when no newline is left.
  for (std::size_t end = keys.find('\n'); end != std::string::npos; end = keys.find('\n', begin)) {
    const std::string name = keys.substr(begin, end - begin);
    EXPECT_TRUE(engine::KeyCodeFromName(name)) << name;
    begin = end + 1;
  }
}

}  // namespace
}  // namespace app
