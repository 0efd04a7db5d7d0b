// petcare: the game's headless front end.
#include <cstdio>
#include <exception>
#include <string>
#include <variant>

#include "app/cli.h"
#include "app/commands.h"
#include "app/standard_descriptors.h"
#include "platform/runtime/printable.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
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
    if (std::holds_alternative<app::ShowHelp>(command)) {
      std::fputs(app::HelpText(scenes::SceneHelpText()).c_str(), stdout);
      return app::kExitSuccess;
    }
    if (std::holds_alternative<app::ShowKeys>(command)) {
      std::fputs(app::KeysText().c_str(), stdout);
      return app::kExitSuccess;
    }
    if (std::holds_alternative<app::ShowVersion>(command)) {
      std::printf("%s\n", app::VersionText().c_str());
      return app::kExitSuccess;
    }
    if (auto* prefs = std::get_if<app::PrefsOptions>(&command)) return app::PrintPrefs(*prefs);
    return app::RunGame(std::get<app::RunOptions>(command));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "petcare: %s\n", engine::Printable(e.what()).c_str());
    return app::kExitFailure;
  }
}
