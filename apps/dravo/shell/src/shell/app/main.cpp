// corvane-dravo: the desktop program. Test builds also offer the headless
// command mode ("--command-mode [--dialog-answers FILE]").

#include <csignal>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "shell/app/application.hpp"
#include "base/allocator.hpp"
#include "appcommon/app_context/app_context.hpp"
#include "appcommon/assets/embedded.hpp"
#include "shell/app/page_assets.hpp"
#include "shell/app/start_options.hpp"
#include "shell/launch/launch_paths.hpp"

#ifdef DRAVO_TEST_HOOKS
#include "shell/app/command_mode.hpp"
#endif

int main(int argc, char** argv) {
  dravo::tune_allocator();
  // A write stopped by a file-size limit fails with its error (and leaves
  // the old file) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  dravo::shell::StartOptions start = dravo::shell::read_start_options(args);
  if (start.error) {
    std::cerr << "corvane-dravo: " << *start.error << "\n";
    return 2;
  }
  if (start.command_mode || start.dialog_answers) {
#ifdef DRAVO_TEST_HOOKS
    return dravo::shell::run_command_mode(std::cin, std::cout, std::cerr,
                                          dravo::shell::CommandModeOptions{start.dialog_answers});
#else
    std::cerr << "corvane-dravo: the command mode is only in test builds\n";
    return 2;
#endif
  }
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) cwd.clear();
  dravo::shell::ApplicationSetup setup;
  // The application context around the embedded page, built on a thread
  // with an 8 MiB stack.
  auto context = dravo::app::build_app_context_on_thread(
      dravo::assets::AssetProvider(dravo::assets::embedded_asset_table()));
  if (!context) {
    auto failure = dravo::shell::context_start_failure(context.error());
    std::cerr << failure.line << "\n";
    return failure.status;
  }
  setup.context = std::make_shared<const dravo::app::AppContext>(std::move(*context));
  // The page's files: those its document names decoded ahead while the
  // window starts (see PageAssets), every other one at its request.
  auto files = std::make_shared<dravo::shell::PageAssets>(
      std::shared_ptr<const dravo::assets::AssetProvider>(setup.context, &setup.context->assets), "/index.html");
  setup.assets = [files](std::string_view path) -> std::optional<dravo::webview::Asset> {
    auto file = files->get(path);
    if (!file) return std::nullopt;
    return dravo::webview::Asset{std::move(file->mime), std::move(file->bytes)};
  };
  setup.documents = dravo::shell::launch_paths_from_args(start.documents, cwd);
  setup.self_test = start.smoke;
  setup.start = std::move(start);
  setup.arguments.assign(argv, argv + argc);
#ifdef DRAVO_TEST_HOOKS
  setup.automation = setup.start.automation;
#else
  if (setup.start.automation) {
    std::cerr << "corvane-dravo: automation is only in test builds\n";
    return 2;
  }
#endif
  return dravo::shell::run_application(std::move(setup));
}
