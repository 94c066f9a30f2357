// The picture kept in the repository is the one its generator makes: the
// artwork clock/Clock.bmp, Image1's Picture.Data in the stored description,
// the window's icon clock/MAINICON.xpm and the Windows program file's icon
// clock/MAINICON.ico. Run clock_make_picture on the clock folder to bring
// them back in line.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/ui/PictureSupport.h"
#include "tools/picture/DescriptionText.h"
#include "tools/picture/IcoWriter.h"
#include "tools/picture/MakePicture.h"
#include "tools/picture/XpmWriter.h"

namespace {

std::vector<std::byte> ReadSourceFile(const std::string& name) {
  std::ifstream in(std::string(CLOCK_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::byte> result(bytes.size());
  std::memcpy(result.data(), bytes.data(), bytes.size());
  return result;
}

testing::AssertionResult SameBytes(const std::vector<std::byte>& kept, const std::vector<std::byte>& made) {
  for (std::size_t i = 0; i < std::min(kept.size(), made.size()); ++i) {
    if (kept[i] != made[i]) {
      return testing::AssertionFailure()
             << "first differing byte at " << i << ": " << std::to_integer<int>(kept[i]) << " kept, "
             << std::to_integer<int>(made[i]) << " made";
    }
  }
  if (kept.size() != made.size()) {
    return testing::AssertionFailure() << kept.size() << " bytes kept, " << made.size() << " made";
  }
  return testing::AssertionSuccess();
}

class PictureFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() { made_ = new picture::PictureFiles(picture::MakePicture()); }
  static void TearDownTestSuite() { delete made_; }
  static picture::PictureFiles* made_;
};
picture::PictureFiles* PictureFiles::made_ = nullptr;

TEST_F(PictureFiles, TheKeptArtworkIsWhatTheGeneratorMakes) {
  EXPECT_TRUE(SameBytes(ReadSourceFile("clock/Clock.bmp"), made_->bmp));
}

TEST_F(PictureFiles, TheEmbeddedBlockIsWhatTheGeneratorMakes) {
  EXPECT_TRUE(SameBytes(testing_support::StoredPictureBlock(), made_->block));
}

TEST_F(PictureFiles, TheKeptDescriptionIsTheOneBuiltIn) {
  std::vector<std::byte> kept = ReadSourceFile("clock/TForm1.dfm");
  std::string text = testing_support::StoredDescriptionText();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()), kept.size()), text);
  // Writing the picture again changes nothing, not even the line breaks.
  EXPECT_EQ(picture::WithPictureData(text, made_->block), text);
}

TEST(IconFile, TheKeptWindowIconIsWhatTheGeneratorMakes) {
  const std::string made = picture::MainIconXpm();
  EXPECT_TRUE(
      SameBytes(ReadSourceFile("clock/MAINICON.xpm"),
                std::vector<std::byte>(reinterpret_cast<const std::byte*>(made.data()),
                                       reinterpret_cast<const std::byte*>(made.data() + made.size()))));
}

TEST(IconFile, TheKeptProgramIconIsWhatTheGeneratorMakes) {
  EXPECT_TRUE(SameBytes(ReadSourceFile("clock/MAINICON.ico"), picture::MainIconIco()));
}

}  // namespace
