// petcare: the game's headless front end.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <variant>

#include "app/cli.h"
#include "app/commands.h"
#include "app/standard_descriptors.h"
#include "platform/runtime/printable.h"
#include "scenes/scenes.h"

namespace {

// Writes `text` to standard output; a write that fails (a full disk, a closed output) is reported
// with a failure status.
int PrintText(const std::string& text, const char* what) {
  // fwrite may only fill the buffer, so it is the flush that brings a full disk to light here.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return app::kExitSuccess;
  std::fprintf(stderr, "petcare: cannot write %s: %s\n", what, std::strerror(errno));
  return app::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  // This runs before anything opens a file: POSIX gives a new file the lowest free descriptor, so
  // with standard output closed a save could be opened there and take the program's lines.
  if (const std::string problem = app::TakeClosedStandardDescriptors(); !problem.empty()) {
    std::fprintf(stderr, "petcare: %s\n", problem.c_str());
    return app::kExitFailure;
  }
  try {
    auto parsed = app::ParseCommandLine(argc, argv);
    if (auto* error = std::get_if<app::UsageError>(&parsed)) {
      std::fprintf(stderr, "petcare: %s\n", engine::Printable(error->message).c_str());
      return app::kExitUsage;
    }
    auto& command = std::get<app::CommandLine>(parsed);
    if (std::holds_alternative<app::ShowHelp>(command))
      return PrintText(app::HelpText(scenes::SceneHelpText()), "the help");
    if (std::holds_alternative<app::ShowKeys>(command)) return PrintText(app::KeysText(), "the key names");
    if (std::holds_alternative<app::ShowVersion>(command))
      return PrintText(app::VersionText() + "\n", "the version");
    if (auto* prefs = std::get_if<app::PrefsOptions>(&command)) return app::PrintPrefs(*prefs);
    // A run is the alternative left. std::get throws for any other, so a command added without a
    // branch above ends in the handler below with a failure status.
    return app::RunGame(std::get<app::RunOptions>(command));
  } catch (const std::exception& e) {
    // RunGame's locals are already destroyed here, so its ProgramOutput has written its held lines
    // before this message.
    std::fprintf(stderr, "petcare: %s\n", engine::Printable(e.what()).c_str());
    return app::kExitFailure;
  }
}
