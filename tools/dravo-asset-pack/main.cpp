// dravo-asset-pack: turns the built page directory into the program's
// embedded asset table. Every regular file below DIST is compressed with
// brotli (quality 11) into OUT/blobs/; OUT/asset_index.cpp pulls the blobs in
// with .incbin and lists them sorted by key ("/" + the path below DIST).
//
//   dravo-asset-pack DIST OUT
//
// The index is rewritten only when its text changes, and it names a digest
// of every blob, so a compiler cache never serves an index over old bytes.
#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The message for too many files spells this number out, so the two must change together.
constexpr std::size_t kMaxFiles = 10000;
// 256 MiB; a file of exactly this size is still accepted.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;
// Entries directly in DIST have depth 0, so a key can have up to 17 parts.
constexpr int kMaxDepth = 16;

// Returns the exit status, so that main can report and leave in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "dravo-asset-pack: %s\n", message.c_str());
  return 1;
}

// Replaces what `out` held, but leaves it alone when the file cannot be opened. Callers comparing
// with an earlier output treat that failure as "no old file".
bool read_file(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// A failed open leaves the stream in a failed state, in which write does nothing, so the final
// test reports that as well.
bool write_file(const fs::path& p, std::string_view data) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

// Only chooses brotli's mode, which is a hint: a wrong answer can cost size but the data still
// decode the same. The match is case-sensitive.
bool is_text(std::string_view key) {
  for (std::string_view ext : {".html", ".js", ".mjs", ".css", ".json", ".svg", ".txt", ".map"})
    if (key.ends_with(ext)) return true;
  return false;
}

// Iterating as unsigned char keeps bytes from 0x80 up from being sign-extended into the high bits.
// The multiplication wraps modulo 2^64.
std::uint64_t fnv1a(std::string_view data) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : data) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Sixteen zero-padded digits and the terminator fill the 17 bytes: 255 gives 00000000000000ff.
std::string hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// A key as a C++ string literal: printable ASCII as is, the rest escaped.
std::string literal(std::string_view s) {
  // A question mark is escaped as well, so no trigraph can form.
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out += static_cast<char>(c);
    } else {
      // Three octal digits are the most such an escape takes, so a digit following in the key is
      // not absorbed. The bytes C3 A9 become \303\251.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

// A path for the assembler's .incbin: its own string syntax.
std::string asm_string(const std::string& s) {
  // The result passes through two readers, the C++ compiler and then the assembler, so it is
  // escaped twice. A quote in the path is written as \\\", which the compiler turns into \" and
  // the assembler into a plain quote.
  std::string out = "\\\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += "\\\\\\";
    out += c;
  }
  return out + "\\\"";
}

// The walk fills in only `key` and `file`; the packing loop sets the rest. An asset's place in the
// sorted vector numbers its blob and its symbol.
struct Asset {
  std::string key;
  fs::path file;
  std::size_t decoded = 0;
  std::size_t compressed = 0;
  std::uint64_t digest = 0;
};

}  // namespace

// The index is written after the blobs, so a failure while packing leaves the old index in place.
int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: dravo-asset-pack DIST OUT");
  const fs::path dist = argv[1];
  const fs::path out = argv[2];
  std::error_code ec;
  if (!fs::is_directory(dist, ec)) return fail("not a directory: " + dist.string());
  // The return value is false when the directory already exists, so `ec` is what tells failure.
  fs::create_directories(out / "blobs", ec);
  if (ec) return fail("cannot create " + (out / "blobs").string() + ": " + ec.message());

  std::vector<Asset> assets;
  fs::recursive_directory_iterator it(dist, fs::directory_options::none, ec), end;
  if (ec) return fail("cannot read " + dist.string() + ": " + ec.message());
  for (; it != end; it.increment(ec)) {
    if (ec) return fail("cannot read " + dist.string() + ": " + ec.message());
    if (it.depth() > kMaxDepth) return fail("directories nested too deeply below " + dist.string());
    const fs::directory_entry& e = *it;
    // Must come before the next two tests, which follow links and would take a link for its
    // target.
    if (e.is_symlink(ec)) return fail("a symbolic link in the page directory: " + e.path().string());
    if (e.is_directory(ec)) continue;
    if (!e.is_regular_file(ec)) return fail("not a regular file: " + e.path().string());
    if (assets.size() == kMaxFiles) return fail("more than 10000 files below " + dist.string());
    // On an error file_size returns the largest value of its type, so such a file is refused here
    // too.
    if (e.file_size(ec) > kMaxFileBytes) return fail("file too large: " + e.path().string());
    // generic_string gives forward slashes on any platform: DIST/js/app.js becomes /js/app.js.
    std::string key = "/" + fs::relative(e.path(), dist).generic_string();
    assets.push_back({std::move(key), e.path()});
  }
  if (assets.empty()) return fail("no files below " + dist.string());
  // Directory order is unspecified; sorting makes the blob numbers and the index text repeatable.
  // Keys compare by bytes, so /B comes before /a.
  std::sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.key < b.key; });

  std::string data, packed;
  for (std::size_t i = 0; i < assets.size(); ++i) {
    Asset& a = assets[i];
    if (!read_file(a.file, data)) return fail("cannot read " + a.file.string());
    packed.resize(BrotliEncoderMaxCompressedSize(data.size()) + 16);
    // Passed in as the room available and set by the encoder to the bytes written.
    std::size_t size = packed.size();
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_MAX_WINDOW_BITS,
                               is_text(a.key) ? BROTLI_MODE_TEXT : BROTLI_MODE_GENERIC, data.size(),
                               reinterpret_cast<const uint8_t*>(data.data()), &size,
                               reinterpret_cast<uint8_t*>(packed.data())))
      return fail("cannot compress " + a.file.string());
    // Cut to the real size first, so that the spare room enters neither the digest nor the blob.
    packed.resize(size);
    a.decoded = data.size();
    a.compressed = size;
    a.digest = fnv1a(packed);
    fs::path blob = out / "blobs" / (std::to_string(i) + ".br");
    std::string old;
    // An unchanged blob is not touched and keeps its modification time; a missing one fails to
    // read and is written.
    if (!(read_file(blob, old) && old == packed) && !write_file(blob, packed))
      return fail("cannot write " + blob.string());
  }

  std::string src =
      "// Written by dravo-asset-pack from the built page; not edited by hand.\n"
      "#include <array>\n#include <span>\n\n#include \"appcommon/assets/embedded.hpp\"\n\n";
  for (std::size_t i = 0; i < assets.size(); ++i) {
    // Absolute, so that .incbin finds the blob whatever directory the assembler runs in. The index
    // text therefore changes when OUT moves.
    fs::path blob = fs::absolute(out / "blobs" / (std::to_string(i) + ".br"));
    std::string sym = "dravo_asset_" + std::to_string(i);
    src += "// " + assets[i].key + ": " + std::to_string(assets[i].compressed) + " bytes, digest " +
           hex(assets[i].digest) + "\n";
    // .previous returns to the section the compiler was emitting into; without it, later output
    // would land in .rodata.
    src += "__asm__(\".section .rodata\\n.balign 16\\n.local " + sym + "\\n" + sym + ":\\n.incbin " +
           asm_string(blob.string()) + "\\n.previous\\n\");\n";
    // C linkage keeps the name unmangled, so it matches the assembler label. The array has no
    // bound, which is why the table carries each size.
    src += "extern \"C\" const unsigned char " + sym + "[];\n";
  }
  src += "\nnamespace dravo::assets {\nnamespace {\nconst std::array<AssetEntry, " +
         std::to_string(assets.size()) + "> kTable = {{\n";
  for (std::size_t i = 0; i < assets.size(); ++i)
    src += "    {" + literal(assets[i].key) + ", dravo_asset_" + std::to_string(i) + ", " +
           std::to_string(assets[i].compressed) + ", " + std::to_string(assets[i].decoded) + "},\n";
  src += "}};\n}  // namespace\n\nstd::span<const AssetEntry> embedded_asset_table() { return kTable; }\n\n"
         "}  // namespace dravo::assets\n";

  fs::path index = out / "asset_index.cpp";
  std::string old;
  if (!(read_file(index, old) && old == src) && !write_file(index, src))
    return fail("cannot write " + index.string());
  // Blobs of files no longer in the page.
  for (std::size_t i = assets.size();; ++i) {
    // Numbering starts just past the last current blob and stops at the first that cannot be
    // removed: going from 5 files to 3 deletes 3.br and 4.br, then ends at 5.br.
    fs::path blob = out / "blobs" / (std::to_string(i) + ".br");
    if (!fs::remove(blob, ec)) break;
  }
  return 0;
}
