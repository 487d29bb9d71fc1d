// Image sizes of the pictures inside the shared PPTX corpus, and of BMP and
// progressive JPEG files made from them, against ImageMagick's identify.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/media_type/image_size.hpp"
#include "zip/zip_reader.hpp"

namespace dravo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIdentify = "/usr/bin/identify";
constexpr const char* kConvert = "/usr/bin/convert";

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& p, ByteView data) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Runs a command made only of our own paths; returns its standard output.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// identify's page size of the first frame: the logical screen of a GIF, the
// image size otherwise.
std::string identify(const fs::path& file) {
  return run(std::string(kIdentify) + " -format '%W %H' '" + file.string() + "[0]' 2>/dev/null");
}

std::string ours(ByteView data) {
  auto size = image_size_from_header(data);
  if (!size) return "none";
  return std::to_string(size->width) + " " + std::to_string(size->height);
}

struct Picture {
  std::string origin;  // package and part name
  fs::path file;       // extracted copy
};

class ImageSizeOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kIdentify) && fs::exists(kConvert))
        << "ImageMagick is missing: run scripts/install-deps";
    dir_ = fs::temp_directory_path() / ("dravo-image-size-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Every PNG, JPEG, GIF and BMP part under ppt/media/ of the corpus.
  std::vector<Picture> extract_corpus_pictures() {
    std::vector<Picture> out;
    const fs::path corpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";
    std::vector<fs::path> packages;
    for (const auto& e : fs::directory_iterator(corpus)) packages.push_back(e.path());
    std::sort(packages.begin(), packages.end());
    zip::Inflater inflater;
    for (const fs::path& package : packages) {
      const Bytes archive = read_file(package);
      auto reader = zip::ZipReader::open(archive);
      if (!reader) continue;
      for (std::size_t i = 0; i < reader->entries().size(); ++i) {
        const std::string& name = reader->entries()[i].name;
        if (!name.starts_with("ppt/media/")) continue;
        std::string ext = fs::path(name).extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".png" && ext != ".jpeg" && ext != ".jpg" && ext != ".gif" && ext != ".bmp") continue;
        auto bytes = reader->read(i, inflater);
        if (!bytes) continue;
        Picture p{package.filename().string() + ":" + name,
                  dir_ / ("picture" + std::to_string(out.size()) + ext)};
        write_file(p.file, *bytes);
        out.push_back(std::move(p));
      }
    }
    return out;
  }

  fs::path dir_;
};

TEST_F(ImageSizeOracle, CorpusPicturesAgreeWithIdentify) {
  const auto pictures = extract_corpus_pictures();
  int png = 0, jpeg = 0, gif = 0;
  for (const Picture& p : pictures) {
    const Bytes data = read_file(p.file);
    EXPECT_EQ(ours(data), identify(p.file)) << p.origin;
    const std::string ext = p.file.extension().string();
    png += ext == ".png";
    jpeg += ext == ".jpeg" || ext == ".jpg";
    gif += ext == ".gif";
  }
  // The corpus holds pictures of all three kinds; a change that lost them
  // would make this test hollow.
  EXPECT_GT(png, 0);
  EXPECT_GT(jpeg, 0);
  EXPECT_GT(gif, 0);
}

TEST_F(ImageSizeOracle, ConvertedBmpAndProgressiveJpegAgreeWithIdentify) {
  const auto pictures = extract_corpus_pictures();
  int checked = 0;
  for (const Picture& p : pictures) {
    if (p.file.extension() != ".png") continue;
    const fs::path bmp = p.file.string() + ".bmp";
    const fs::path progressive = p.file.string() + ".progressive.jpeg";
    run(std::string(kConvert) + " '" + p.file.string() + "[0]' 'BMP3:" + bmp.string() + "' 2>/dev/null");
    run(std::string(kConvert) + " '" + p.file.string() + "[0]' -interlace JPEG '" + progressive.string() +
        "' 2>/dev/null");
    for (const fs::path& made : {bmp, progressive}) {
      ASSERT_TRUE(fs::exists(made)) << made;
      EXPECT_EQ(ours(read_file(made)), identify(made)) << p.origin << " as " << made.filename();
    }
    // The same bitmap stored top-down: a negative height.
    Bytes top_down = read_file(bmp);
    ASSERT_GE(top_down.size(), 26u);
    std::uint32_t h = 0;
    for (int i = 0; i < 4; ++i) h |= static_cast<std::uint32_t>(top_down[22 + i]) << (8 * i);
    h = 0u - h;
    for (int i = 0; i < 4; ++i) top_down[22 + i] = static_cast<std::uint8_t>(h >> (8 * i));
    const fs::path flipped = p.file.string() + ".top-down.bmp";
    write_file(flipped, top_down);
    EXPECT_EQ(ours(top_down), identify(flipped)) << p.origin << " top-down";
    if (++checked == 4) break;  // a few are enough
  }
  EXPECT_EQ(checked, 4);
}

}  // namespace
}  // namespace dravo
