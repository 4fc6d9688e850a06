// A print job's PDF, made with cairo in memory: each page the paper's size, drawn in the
// order the program drew it: text as real text in its own face (so the page reads back with
// pdftotext), text backgrounds and strokes, lines, shapes and fills as paths (curves where
// the shape is curved; hatched brushes as their lines, pattern brushes as image patterns),
// and what was drawn on the page's pixels as images at the printable offset, showing only
// the pixels that drawing changed. Finished pages are written on threads of the document's
// own while the program draws the next ones: a short job's pages all into one PDF, a long
// job's further pages in turn into a PDF for each thread, joined into one at the end.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <variant>
#include <vector>

#include "gdi/surface.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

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

// A path in points: each verb takes its points from `xy` in turn (a move and a line one, a
// curve three: two control points and its end; a close none).
struct PagePath {
  enum Verb : uint8_t { kMove, kLine, kCurve, kClose };
  std::vector<uint8_t> verbs;
  std::vector<double> xy;
};

// What fills a path: one colour, a brush's hatch lines over the page, or a pattern cell
// repeated (pattern brushes, and hatches that paint their gaps); lines and cells lie on the
// brush origin.
struct PageBrush {
  enum class Kind { Solid, Hatch, Pattern };
  Kind kind = Kind::Solid;
  uint32_t rgb = 0;  // Solid; Hatch: the lines
  int hatch = 0;     // Hatch: HS_HORIZONTAL ... HS_DIAGCROSS
  int cellWidth = 0, cellHeight = 0;
  std::shared_ptr<const std::vector<uint32_t>> cell;  // Pattern: 0x00RRGGBB, rows top first
  double originX = 0, originY = 0;                    // the brush origin, points
  double pixelSize = 1;                               // points a device pixel
};

// A filled path (a shape's interior or its edge, a region, a text background), shown within
// the rectangles of `clip` (whole device pixels, in points) and inside every path of
// `clipPaths` (the part of an ellipse an arc takes).
struct PathFill {
  PagePath path;
  bool winding = true;  // else alternate (even-odd)
  PageBrush brush;
  std::vector<PointRect> clip;
  std::vector<PagePath> clipPaths;
};

// A stroked path: a pen's line, `width` points wide, with round ends and joins (else flat
// ends and mitred joins), dashed when `dashes` holds on and off lengths.
struct PathStroke {
  PagePath path;
  double width = 1;
  bool round = false;
  std::vector<double> dashes;
  double dashOffset = 0;
  uint32_t rgb = 0;
  std::vector<PointRect> clip;
  std::vector<PagePath> clipPaths;
};

// Pixels of the page's raster, `left` and `top` device pixels into the printable area; where
// `shown` has a zero the page below shows through (empty: every pixel shows).
struct PixelPatch {
  int left = 0, top = 0;
  gdi::Surface pixels;
  std::vector<uint8_t> shown;
};

using PageItem = std::variant<TextRun, PathFill, PathStroke, PixelPatch>;

// Where a page's printable area lies on the paper and how large its pixels are.
struct PagePlacement {
  double originX = 0, originY = 0;  // the printable area's top-left, points
  double pixelSize = 1;             // points a device pixel
};

struct PdfPage {
  double width = 0, height = 0;  // the paper, points
  PagePlacement place;
  bool grey = false;  // a monochrome printer shows colours as greys
  std::vector<PageItem> items;
};

// Draws page items with cairo, keeping the faces, sizes and pattern cells it has made for the
// surfaces it draws on. One drawer serves one thread at a time.
class PageDrawer {
 public:
  PageDrawer() = default;
  ~PageDrawer();
  PageDrawer(const PageDrawer&) = delete;
  PageDrawer& operator=(const PageDrawer&) = delete;

  // `pixels`: drawn on the page's own pixels, where a thin line takes a whole pixel.
  void PutItem(cairo_t* cr, const PageItem& item, const PagePlacement& place, bool grey,
               bool pixels = false);

 private:
  void PutPatch(cairo_t* cr, const PixelPatch& patch, const PagePlacement& place, bool grey);
  void PutFill(cairo_t* cr, const PathFill& fill, const PagePlacement& place, bool grey);
  void PutStroke(cairo_t* cr, const PathStroke& stroke, const PagePlacement& place, bool grey,
                 bool pixels);
  void PutText(cairo_t* cr, const TextRun& run, bool grey);
  // A face file as cairo draws it, and the glyphs of its characters found so far.
  struct FaceEntry {
    cairo_font_face_t* face = nullptr;
    std::unordered_map<uint32_t, unsigned long> glyphs;  // index + 1; 0: none
  };
  FaceEntry& Face(const TextRun& run);
  // A pattern cell as an image, made once for each cell (greyed or not), so that a PDF holds
  // each brush's cell once however many fills use it.
  cairo_surface_t* CellImage(const PageBrush& brush, bool grey);
  // The face at a size and angle, made once.
  cairo_scaled_font_t* Scaled(cairo_font_face_t* face, const TextRun& run);

  std::map<std::string, FaceEntry> faces_;
  std::map<std::tuple<cairo_font_face_t*, double, double, double>, cairo_scaled_font_t*> scaled_;
  std::map<std::tuple<int, int, bool, std::vector<uint32_t>>, cairo_surface_t*> cells_;
};

class PdfDocument {
 public:
  explicit PdfDocument(const std::string& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // False once cairo has failed (out of memory): the job cannot be written. A page being
  // written when it fails is seen by a later call.
  bool Ok() const;
  // The page goes to a writing thread; the call waits only while pages before it are still
  // queued for that thread.
  void AddPage(PdfPage page);
  // Draws items (in colour, glyphs and paths hard-edged) onto the device pixels of a page
  // placed so: what a raster operation on the page finds beneath it.
  void Rasterize(const std::vector<PageItem>& items, size_t from, size_t to, gdi::Surface& target,
                 const PagePlacement& place);
  int Pages() const { return pages_; }
  // Ends the document once its pages are written; false when it cannot be had.
  bool Finish(std::string& bytes);

 private:
  // A PDF of some of the job's pages, with the thread that writes them and its queue.
  struct Writer {
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PageDrawer drawer;
    std::deque<PdfPage> queue;
    std::thread thread;
    bool threadless = false;  // no thread to be had: its pages are written by AddPage
    ~Writer();
  };
  // Writer `index`, made the first time a page goes to it; null when cairo cannot make it.
  Writer* WriterOf(size_t index);
  // Draws the queued pages in turn; runs until the document ends.
  void WritePages(Writer& w);
  void WritePage(Writer& w, const PdfPage& page);
  // Stops the writing threads after the pages queued so far.
  void StopWriting();

  std::string title_;
  std::vector<std::unique_ptr<Writer>> writers_;
  std::vector<int> owner_;  // the writer of each page
  int pages_ = 0;
  bool finished_ = false;

  // Rasterize draws with a drawer of its own.
  std::mutex rasterLock_;
  PageDrawer raster_;

  // `queueLock_` guards the writers' queues and `stopping_`.
  std::mutex queueLock_;
  std::condition_variable queueChanged_;
  bool stopping_ = false;
  std::atomic<bool> failed_{false};
};

}  // namespace platform::printers
