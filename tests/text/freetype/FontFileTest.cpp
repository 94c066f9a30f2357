// Font files are read on demand through an open descriptor: an unusable file
// is refused with a message, and leaves no descriptor or memory behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "tests/text/freetype/LiberationFonts.h"
#include "ui/text/freetype/FreeTypeLibrary.h"

namespace text {
namespace {

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                std::filesystem::directory_iterator{}));
}

class TextFontFile : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(scratch_); }

  std::string Write(const std::vector<char>& bytes) {
    std::ofstream(scratch_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return scratch_.string();
  }

  std::filesystem::path scratch_ =
      std::filesystem::temp_directory_path() / ("font-file-test-" + std::to_string(getpid()));
};

TEST_F(TextFontFile, UnusableFilesAreRefusedAndLeaveNothingOpen) {
  SKIP_WITHOUT_LIBERATION_SANS();
  const std::string font = MatchFontFile({"Liberation Sans", -12}).path;
  std::ifstream in(font, std::ios::binary);
  const std::vector<char> whole{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(whole.size(), 2000u);

  FreeTypeLibrary library(FreeTypeLibrary::kClassicInterpreter);
  const std::size_t before = OpenDescriptors();
  const std::vector<std::string> unusable = {
      "/nonexistent/font.ttf",
      std::filesystem::temp_directory_path().string(),                // a folder
      Write(std::vector<char>(4096, 'x')),                            // not a font
      Write(std::vector<char>(whole.begin(), whole.begin() + 1000)),  // cut short
  };
  for (const std::string& path : unusable) {
    try {
      library.OpenFace({path, 0});
      ADD_FAILURE() << path << " was opened";
    } catch (const Exception& refusal) {
      EXPECT_EQ(std::string(refusal.what()), "The font file \"" + path + "\" could not be read.");
    }
  }
  EXPECT_EQ(OpenDescriptors(), before);

  // A good file stays open only as long as its face.
  FT_FaceRec_* face = library.OpenFace({font, 0});
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(OpenDescriptors(), before + 1);
  library.CloseFace(face);
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace text
