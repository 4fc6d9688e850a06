// A print job's PDF, made with cairo in memory: each page the paper's size, its pixels as
// one image at the printable offset, and its text again as real text over them, so that the
// page reads back (pdftotext) as it looks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gdi/surface.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace platform::printers {

// Rectangles and positions of a page, in points from its top-left corner.
struct PointRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// One run of text drawn on a page.
struct TextRun {
  std::string file;  // the face file and its index, and the styles made up from it
  int faceIndex = 0;
  bool embolden = false, oblique = false;
  double sizeX = 0, sizeY = 0;  // the em, in points across and down
  double angle = 0;             // the baseline, radians counter-clockwise
  uint32_t rgb = 0;             // 0x00RRGGBB
  std::vector<uint32_t> chars;  // Unicode, one a glyph
  std::vector<double> x, y;     // each glyph's origin on the baseline
  std::vector<PointRect> clip;  // where the text may show
};

struct PdfPage {
  double width = 0, height = 0;  // the paper, points
  const gdi::Surface* pixels = nullptr;
  double pixelsX = 0, pixelsY = 0;  // where the pixels' top-left goes
  double pixelSize = 1;             // points a pixel
  bool grey = false;                // a monochrome printer shows colours as greys
  const std::vector<TextRun>* texts = nullptr;
};

class PdfDocument {
 public:
  explicit PdfDocument(const std::string& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // False once cairo has failed (out of memory): the job cannot be written.
  bool Ok() const;
  void AddPage(const PdfPage& page);
  int Pages() const { return pages_; }
  // Ends the document; false when it cannot be had.
  bool Finish(std::string& bytes);

 private:
  void PutPixels(const PdfPage& page);
  void PutText(const TextRun& run, bool grey);
  cairo_font_face_t* Face(const TextRun& run);

  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::map<std::string, cairo_font_face_t*> faces_;
  int pages_ = 0;
  bool finished_ = false;
};

}  // namespace platform::printers
