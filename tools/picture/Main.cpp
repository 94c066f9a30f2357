// clock_make_picture <clock folder>: writes the clock's picture as Clock.bmp
// and as the Picture.Data of Image1 in TForm1.dfm in that folder. Run it
// again after changing the figures in Artwork.h; a test checks that the
// files kept in the repository are what it writes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/picture/DescriptionText.h"
#include "tools/picture/MakePicture.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string_view AsText(const std::vector<std::byte>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <clock folder>\n", argv[0]);
    return 2;
  }
  try {
    std::filesystem::path folder = argv[1];
    picture::PictureFiles files = picture::MakePicture();
    WriteFile(folder / "Clock.bmp", AsText(files.bmp));
    std::filesystem::path description = folder / "TForm1.dfm";
    WriteFile(description, picture::WithPictureData(ReadFile(description), files.block));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}
