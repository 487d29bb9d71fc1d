#pragma once
// Whole-stream and whole-file input and output for the tool's subcommands.

#include <expected>
#include <string>
#include <string_view>

namespace dravo::tool {

std::string read_stdin();
std::expected<std::string, std::string> read_file(const std::string& path);
std::expected<void, std::string> write_file(const std::string& path, std::string_view bytes);
void write_stdout(std::string_view bytes);
// Prints "dravo-tool: " + message to stderr and returns 1.
int fail(std::string_view message);

}  // namespace dravo::tool
