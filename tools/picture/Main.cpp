// clock_make_picture <clock folder>: writes the clock's picture as Clock.bmp
// and as the Picture.Data of Image1 in TForm1.dfm in that folder, and the
// window's icon as MAINICON.xpm, and the Windows program file's as
// MAINICON.ico. Run it again after changing the figures in Artwork.h or
// IconArtwork.h; a test checks that the files kept in the repository are
// what it writes.
//
// clock_make_picture --icons <folder> <size>...: writes the icon as an icon
// theme holds it, <size>x<size>/apps/clock.png for each size and
// scalable/apps/clock.svg, under that folder.
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>

#include "tools/picture/DescriptionText.h"
#include "tools/picture/IcoWriter.h"
#include "tools/picture/MakePicture.h"
#include "tools/picture/PngWriter.h"
#include "tools/picture/SvgWriter.h"
#include "tools/picture/XpmWriter.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string_view AsText(const std::vector<std::byte>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void WriteClockFolder(const std::filesystem::path& folder) {
  picture::PictureFiles files = picture::MakePicture();
  WriteFile(folder / "Clock.bmp", AsText(files.bmp));
  std::filesystem::path description = folder / "TForm1.dfm";
  WriteFile(description, picture::WithPictureData(ReadFile(description), files.block));
  WriteFile(folder / "MAINICON.xpm", picture::MainIconXpm());
  WriteFile(folder / "MAINICON.ico", AsText(picture::MainIconIco()));
}

int IconSize(std::string_view text) {
  int size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > 1024)
    throw std::runtime_error("not an icon size from 1 to 1024: \"" + std::string(text) + "\"");
  return size;
}

void WriteIconTheme(const std::filesystem::path& folder, std::span<char*> sizes) {
  for (const char* text : sizes) {
    const int size = IconSize(text);
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    WriteFile(folder / name / "apps" / "clock.png", AsText(picture::EncodePng(picture::DrawIcon(size))));
  }
  WriteFile(folder / "scalable" / "apps" / "clock.svg", picture::IconSvg());
}

}  // namespace

int main(int argc, char** argv) {
  const bool icons = argc >= 3 && std::string_view(argv[1]) == "--icons";
  if (argc != 2 && !icons) {
    std::fprintf(stderr, "usage: %s <clock folder>\n       %s --icons <folder> <size>...\n", argv[0],
                 argv[0]);
    return 2;
  }
  try {
    if (icons) {
      WriteIconTheme(argv[2], std::span<char*>(argv + 3, argv + argc));
    } else {
      WriteClockFolder(argv[1]);
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}
