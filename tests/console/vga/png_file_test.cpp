/*
 * Checks PNG encoding and decoding by round trips in memory, and that decodePng returns nothing
 * for damaged bytes. Images with alpha decode to their colours alone.
 */
#include "console/vga/png_file.h"

#include <gtest/gtest.h>

namespace torvak {
namespace {

TEST(PngFile, PicturesComeBackAsTheyWentIn) {
  RgbImage image(37, 5);
  // A row is 37 * 3 = 111 bytes, so i / 111 adds the row number to the pattern.
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 111);
  const auto decoded = decodePng(encodePng(image));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, image);
}

TEST(PngFile, PicturesWithAlphaKeepTheirColoursAndSayTheyHaveAlpha) {
  RgbaImage image(5, 3);
  RgbImage colours(5, 3);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = static_cast<std::uint8_t>(i * 13);
    // Leaves out each fourth byte, the alpha: byte 5 goes to 5 / 4 * 3 + 1 = 4.
    if (i % 4 != 3) colours.pixels[i / 4 * 3 + i % 4] = image.pixels[i];
  }
  const std::vector<std::uint8_t> bytes = encodePng(image);
  ASSERT_GT(bytes.size(), 25u);
  EXPECT_EQ(bytes[25], 6);  // colour type: RGBA
  const auto decoded = decodePng(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, colours);
}

TEST(PngFile, DamagedFilesAreRefusedNotRead) {
  RgbImage image(4, 4);
  std::vector<std::uint8_t> bytes = encodePng(image);
  // Twenty bytes end inside the header, right after the width.
  EXPECT_FALSE(decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20)));
  EXPECT_FALSE(decodePng(std::vector<std::uint8_t>(bytes.begin() + 1, bytes.end())));
  std::vector<std::uint8_t> hugeHeader = bytes;
  hugeHeader[16] = 0x7F;  // width beyond any picture
  EXPECT_FALSE(decodePng(hugeHeader));
  std::vector<std::uint8_t> cutData = bytes;
  // Takes away the 12 bytes of the end chunk and 8 before them.
  cutData.resize(bytes.size() - 20);
  EXPECT_FALSE(decodePng(cutData));
  EXPECT_FALSE(decodePng({}));
}

}  // namespace
}  // namespace torvak
