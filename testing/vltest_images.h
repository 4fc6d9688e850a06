// Test support for pictures: pixels read from and written to PNG files, and comparison with
// a reference picture in a test's data folder.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vltest {

// Pixels, 0x00RRGGBB, rows top first.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Image ReadPng(const std::string& path) {
  Image img;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    img.width = cairo_image_surface_get_width(s);
    img.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    img.pixels.resize(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < img.width; ++x)
        img.pixels[static_cast<size_t>(y) * img.width + x] = row[x] & 0xFFFFFF;
    }
  }
  cairo_surface_destroy(s);
  return img;
}

inline bool WritePng(const Image& img, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.width, img.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < img.width; ++x) row[x] = img.At(x, y) | 0xFF000000u;
  }
  cairo_surface_mark_dirty(s);
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

// The pixels that differ between two images of one size.
inline int DifferentPixels(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i] ? 1 : 0;
  return n;
}

// Compares an image with a reference PNG in the test data: they must be the same pixel for
// pixel. With VL_WRITE_REFERENCES set, the reference is written instead (how the references
// were made).
inline void ExpectSameAsReference(const Image& img, const std::string& name,
                                  const std::string& folder = VL_TEST_DATA) {
  const std::string path = folder + "/" + name;
  if (std::getenv("VL_WRITE_REFERENCES")) {
    ASSERT_TRUE(WritePng(img, path)) << path;
    return;
  }
  Image ref = ReadPng(path);
  ASSERT_EQ(ref.width, img.width) << path;
  ASSERT_EQ(ref.height, img.height) << path;
  const int differ = DifferentPixels(img, ref);
  if (differ != 0) WritePng(img, ::testing::TempDir() + "/" + name);
  EXPECT_EQ(differ, 0) << name << ": what was drawn is in " << ::testing::TempDir() << "/" << name;
}

}  // namespace vltest
