#pragma once
// Start-up of the windowed program: the data directory, the window layer,
// the command handler and the window sessions joined, then the event loop.

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/app/start_options.hpp"
#include "appcommon/app_context/app_context.hpp"
#include "shell/session/docs.hpp"
#include "shell/windows/page_output.hpp"
#include "webview/app.hpp"

namespace dravo::shell {

struct ApplicationSetup {
  StartOptions start;
  // The program's whole command line, its name first: a later start hands
  // its own to the running program.
  std::vector<std::string> arguments;
  // The documents of the command line, opened once setup is done.
  std::vector<std::filesystem::path> documents;
  // The pages the windows show; the built-in start page when empty.
  webview::AssetSource assets;
  // The application context (content policy, window sizes); the window
  // layer's own defaults when null.
  std::shared_ptr<const app::AppContext> context;
  bool automation = false;
  // The self-test's page script and checks run ("--smoke" of the program;
  // tests that only leave the single-instance service out keep it off).
  bool self_test = false;
  // The longest the main window's start picture stays up unreported.
  std::chrono::milliseconds start_picture_bound = webview::kStartPictureBound;
};

class ShellApplication {
 public:
  static std::expected<std::unique_ptr<ShellApplication>, std::string> create(ApplicationSetup setup);
  virtual ~ShellApplication() = default;
  virtual webview::App& app() = 0;
  virtual Docs& docs() = 0;
  // Printing, PDF files and monitors of the windows.
  virtual PageOutput& output() = 0;
  virtual const std::filesystem::path& data_directory() const = 0;
};

// Runs the program until its last window closes; answers the exit status.
int run_application(ApplicationSetup setup);

}  // namespace dravo::shell
