// Print jobs as PDF through cairo.
#include "printers/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "printers/pdf_merge.h"
#include "wingdi.h"

namespace platform::printers {

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

uint32_t Grey(uint32_t rgb) {
  uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  uint32_t y = (r * 30 + g * 59 + b * 11 + 50) / 100;
  return (y << 16) | (y << 8) | y;
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void SetColor(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// One writer and one PDF until this many pages; then the pages go to the writers in turn.
constexpr size_t kOneWriterPages = 8;
// Two pages waiting for a writer are enough to keep it busy; more would only hold memory.
constexpr size_t kQueuedPages = 2;

// Making faces and sizes goes through fontconfig, which writers on several threads and the
// rasterizer would otherwise enter at once; each is made once, so holding one lock costs
// nothing.
std::mutex& FontMaking() {
  static std::mutex lock;
  return lock;
}

size_t WriterCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 3);
}

}  // namespace

PageDrawer::~PageDrawer() {
  for (auto& [key, font] : scaled_) cairo_scaled_font_destroy(font);
  for (auto& [key, image] : cells_) cairo_surface_destroy(image);
  for (auto& [key, entry] : faces_) cairo_font_face_destroy(entry.face);
}

PdfDocument::Writer::~Writer() {
  cairo_destroy(cr);
  // An unfinished PDF is finished here; its bytes are not used.
  if (surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

PdfDocument::PdfDocument(const std::string& title) : title_(title) {
  // The first writer is made at once, so that a document cairo cannot start fails at once.
  if (!WriterOf(0)) failed_ = true;
}

PdfDocument::~PdfDocument() { StopWriting(); }

bool PdfDocument::Ok() const { return !failed_; }

PdfDocument::Writer* PdfDocument::WriterOf(size_t index) {
  if (index < writers_.size() && writers_[index]) return writers_[index].get();
  auto w = std::make_unique<Writer>();
  // The first page gives its own size before anything is drawn on it.
  w->surface = cairo_pdf_surface_create_for_stream(Append, &w->bytes, 612, 792);
  cairo_pdf_surface_set_metadata(w->surface, CAIRO_PDF_METADATA_TITLE, title_.c_str());
  cairo_pdf_surface_set_metadata(w->surface, CAIRO_PDF_METADATA_CREATOR, "Print Manager");
  w->cr = cairo_create(w->surface);
  if (cairo_surface_status(w->surface) != CAIRO_STATUS_SUCCESS ||
      cairo_status(w->cr) != CAIRO_STATUS_SUCCESS)
    return nullptr;
  if (writers_.size() <= index) writers_.resize(index + 1);
  writers_[index] = std::move(w);
  return writers_[index].get();
}

void PdfDocument::AddPage(PdfPage page) {
  if (!Ok() || finished_) return;
  const size_t number = static_cast<size_t>(pages_);
  const size_t index =
      number < kOneWriterPages ? 0 : (number - kOneWriterPages) % WriterCount();
  Writer* w = WriterOf(index);
  if (!w) {
    failed_ = true;
    return;
  }
  pages_++;
  owner_.push_back(static_cast<int>(index));
  std::unique_lock<std::mutex> lock(queueLock_);
  if (!w->thread.joinable() && !w->threadless) {
    try {
      w->thread = std::thread([this, w] { WritePages(*w); });
    } catch (const std::system_error&) {
      w->threadless = true;
    }
  }
  if (w->threadless) {
    lock.unlock();
    WritePage(*w, page);
    return;
  }
  queueChanged_.wait(lock, [w] { return w->queue.size() < kQueuedPages; });
  w->queue.push_back(std::move(page));
  queueChanged_.notify_all();
}

void PdfDocument::WritePages(Writer& w) {
  std::unique_lock<std::mutex> lock(queueLock_);
  for (;;) {
    queueChanged_.wait(lock, [this, &w] { return stopping_ || !w.queue.empty(); });
    if (w.queue.empty()) return;
    // The page leaves the queue once it is written, so that a stop waits for it; pages added
    // meanwhile leave it where it is.
    const PdfPage& page = w.queue.front();
    lock.unlock();
    WritePage(w, page);
    lock.lock();
    w.queue.pop_front();
    queueChanged_.notify_all();
  }
}

void PdfDocument::WritePage(Writer& w, const PdfPage& page) {
  if (failed_) return;
  cairo_pdf_surface_set_size(w.surface, page.width, page.height);
  for (const PageItem& item : page.items) w.drawer.PutItem(w.cr, item, page.place, page.grey);
  cairo_show_page(w.cr);
  if (cairo_surface_status(w.surface) != CAIRO_STATUS_SUCCESS ||
      cairo_status(w.cr) != CAIRO_STATUS_SUCCESS)
    failed_ = true;
}

void PdfDocument::StopWriting() {
  {
    const std::lock_guard<std::mutex> lock(queueLock_);
    stopping_ = true;
  }
  queueChanged_.notify_all();
  for (auto& w : writers_)
    if (w && w->thread.joinable()) w->thread.join();
}

void PdfDocument::Rasterize(const std::vector<PageItem>& items, size_t from, size_t to,
                            gdi::Surface& target, const PagePlacement& place) {
  if (from >= to || target.pixels.size() != static_cast<size_t>(target.width) * target.height)
    return;
  const std::lock_guard<std::mutex> guard(rasterLock_);
  // Surface pixels are 0x00RRGGBB rows without padding: cairo's RGB24 layout.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, target.width);
  if (stride != target.width * 4) return;
  cairo_surface_t* image =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels.data()),
                                          CAIRO_FORMAT_RGB24, target.width, target.height, stride);
  cairo_t* cr = cairo_create(image);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Device pixels from points: the printable area's origin at (0, 0).
  cairo_scale(cr, 1 / place.pixelSize, 1 / place.pixelSize);
  cairo_translate(cr, -place.originX, -place.originY);
  for (size_t i = from; i < to && i < items.size(); ++i)
    raster_.PutItem(cr, items[i], place, false, true);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  cairo_surface_destroy(image);
  // cairo sets the unused top byte; a surface pixel is 0x00RRGGBB, and pixel tests (flood
  // fills, GetPixel) compare all of it.
  for (uint32_t& p : target.pixels) p &= 0xFFFFFFu;
}

void PageDrawer::PutItem(cairo_t* cr, const PageItem& item, const PagePlacement& place, bool grey,
                          bool pixels) {
  if (const auto* run = std::get_if<TextRun>(&item)) {
    PutText(cr, *run, grey);
  } else if (const auto* patch = std::get_if<PixelPatch>(&item)) {
    PutPatch(cr, *patch, place, grey);
  } else if (const auto* fill = std::get_if<PathFill>(&item)) {
    PutFill(cr, *fill, place, grey);
  } else if (const auto* stroke = std::get_if<PathStroke>(&item)) {
    PutStroke(cr, *stroke, place, grey, pixels);
  }
}

namespace {

void AddPath(cairo_t* cr, const PagePath& path) {
  size_t k = 0;
  const std::vector<double>& xy = path.xy;
  for (uint8_t verb : path.verbs) {
    switch (verb) {
      case PagePath::kMove:
        if (k + 2 > xy.size()) return;
        cairo_move_to(cr, xy[k], xy[k + 1]);
        k += 2;
        break;
      case PagePath::kLine:
        if (k + 2 > xy.size()) return;
        cairo_line_to(cr, xy[k], xy[k + 1]);
        k += 2;
        break;
      case PagePath::kCurve:
        if (k + 6 > xy.size()) return;
        cairo_curve_to(cr, xy[k], xy[k + 1], xy[k + 2], xy[k + 3], xy[k + 4], xy[k + 5]);
        k += 6;
        break;
      default:
        cairo_close_path(cr);
        break;
    }
  }
}

// Clips to the rectangles (whole device pixels: a hair inside them, so that a renderer
// taking every pixel a path touches does not take the next one too) and to each path.
void ClipTo(cairo_t* cr, const std::vector<PointRect>& clip, const std::vector<PagePath>& paths,
            const PagePlacement& place) {
  cairo_new_path(cr);
  const double in = place.pixelSize / 100;
  for (const PointRect& r : clip) {
    cairo_rectangle(cr, r.left + in, r.top + in, r.right - r.left - 2 * in,
                    r.bottom - r.top - 2 * in);
  }
  cairo_clip(cr);
  for (const PagePath& path : paths) {
    AddPath(cr, path);
    cairo_clip(cr);
  }
}

// A hatch's lines over what the clip leaves, one device pixel wide, on the brush origin's
// grid of 8 pixels. Each line is one filled band, so the cost follows the lines, not the
// pixels they cover.
void HatchLines(cairo_t* cr, const PageBrush& brush) {
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return;
  cairo_save(cr);
  // Device pixels from the brush origin.
  cairo_translate(cr, brush.originX, brush.originY);
  cairo_scale(cr, brush.pixelSize, brush.pixelSize);
  const double left = std::floor((x0 - brush.originX) / brush.pixelSize) - 1;
  const double top = std::floor((y0 - brush.originY) / brush.pixelSize) - 1;
  const double right = std::ceil((x1 - brush.originX) / brush.pixelSize) + 1;
  const double bottom = std::ceil((y1 - brush.originY) / brush.pixelSize) + 1;
  auto first = [](double from) { return std::floor(from / 8) * 8; };
  constexpr double hair = 1.0 / 100;
  const int h = brush.hatch;
  cairo_new_path(cr);
  if (h == HS_HORIZONTAL || h == HS_CROSS) {
    for (double y = first(top); y <= bottom; y += 8)
      cairo_rectangle(cr, left, y + hair, right - left, 1 - 2 * hair);
  }
  if (h == HS_VERTICAL || h == HS_CROSS) {
    for (double x = first(left); x <= right; x += 8)
      cairo_rectangle(cr, x + hair, top, 1 - 2 * hair, bottom - top);
  }
  // Diagonal lines take the pixels whose centres lie on them: a band half a pixel either
  // side across.
  constexpr double half = 0.5 - hair;
  if (h == HS_FDIAGONAL || h == HS_DIAGCROSS) {
    // Pixels (x, y) with x - y = c (mod 8): centres on the line x - y = c.
    for (double c = first(left - bottom); c <= right - top; c += 8) {
      cairo_move_to(cr, top + c - half, top);
      cairo_line_to(cr, top + c + half, top);
      cairo_line_to(cr, bottom + c + half, bottom);
      cairo_line_to(cr, bottom + c - half, bottom);
      cairo_close_path(cr);
    }
  }
  if (h == HS_BDIAGONAL || h == HS_DIAGCROSS) {
    // Pixels (x, y) with x + y = 7 (mod 8): centres on the line x + y = c + 1.
    for (double c = first(left + top) + 7; c <= right + bottom; c += 8) {
      cairo_move_to(cr, c + 1 - top - half, top);
      cairo_line_to(cr, c + 1 - top + half, top);
      cairo_line_to(cr, c + 1 - bottom + half, bottom);
      cairo_line_to(cr, c + 1 - bottom - half, bottom);
      cairo_close_path(cr);
    }
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void PageDrawer::PutFill(cairo_t* cr, const PathFill& fill, const PagePlacement& place,
                          bool grey) {
  if (fill.path.verbs.empty() || fill.clip.empty()) return;
  const PageBrush& brush = fill.brush;
  auto colour = [grey](uint32_t rgb) { return grey ? Grey(rgb) : rgb; };
  cairo_save(cr);
  ClipTo(cr, fill.clip, fill.clipPaths, place);
  cairo_new_path(cr);
  AddPath(cr, fill.path);
  cairo_set_fill_rule(cr, fill.winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  switch (brush.kind) {
    case PageBrush::Kind::Solid:
      SetColor(cr, colour(brush.rgb));
      cairo_fill(cr);
      break;
    case PageBrush::Kind::Hatch:
      cairo_clip(cr);
      SetColor(cr, colour(brush.rgb));
      HatchLines(cr, brush);
      break;
    case PageBrush::Kind::Pattern: {
      cairo_surface_t* image = CellImage(brush, grey);
      if (!image) break;
      // One opaque cell repeated from the brush origin, a cell pixel a device pixel.
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
      cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
      cairo_matrix_t m;
      cairo_matrix_init_scale(&m, 1 / brush.pixelSize, 1 / brush.pixelSize);
      cairo_matrix_translate(&m, -brush.originX, -brush.originY);
      cairo_pattern_set_matrix(pattern, &m);
      cairo_set_source(cr, pattern);
      cairo_fill(cr);
      cairo_pattern_destroy(pattern);
      break;
    }
  }
  cairo_restore(cr);
}

cairo_surface_t* PageDrawer::CellImage(const PageBrush& brush, bool grey) {
  const int w = brush.cellWidth, h = brush.cellHeight;
  if (!brush.cell || w <= 0 || h <= 0 || brush.cell->size() != static_cast<size_t>(w) * h)
    return nullptr;
  auto key = std::make_tuple(w, h, grey, *brush.cell);
  auto it = cells_.find(key);
  if (it != cells_.end()) return it->second;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return nullptr;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t rgb = (*brush.cell)[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
      row[x] = grey ? Grey(rgb) : rgb;
    }
  }
  cairo_surface_mark_dirty(image);
  cells_.emplace(std::move(key), image);
  return image;
}

void PageDrawer::PutStroke(cairo_t* cr, const PathStroke& stroke, const PagePlacement& place,
                            bool grey, bool pixels) {
  if (stroke.path.verbs.empty() || stroke.clip.empty() || stroke.width <= 0) return;
  cairo_save(cr);
  ClipTo(cr, stroke.clip, stroke.clipPaths, place);
  cairo_new_path(cr);
  AddPath(cr, stroke.path);
  cairo_set_line_width(cr, pixels ? std::max(stroke.width, place.pixelSize) : stroke.width);
  cairo_set_line_cap(cr, stroke.round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, stroke.round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  // Square corners stay square; sharper turns are cut off rather than spiking out.
  cairo_set_miter_limit(cr, 2);
  if (!stroke.dashes.empty()) {
    cairo_set_dash(cr, stroke.dashes.data(), static_cast<int>(stroke.dashes.size()),
                   stroke.dashOffset);
  }
  SetColor(cr, grey ? Grey(stroke.rgb) : stroke.rgb);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PageDrawer::PutPatch(cairo_t* cr, const PixelPatch& patch, const PagePlacement& place,
                           bool grey) {
  const gdi::Surface& s = patch.pixels;
  const int w = s.width, h = s.height;
  if (w <= 0 || h <= 0) return;
  const bool masked = !patch.shown.empty();
  cairo_surface_t* image =
      cairo_image_surface_create(masked ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < h; ++y) {
    auto* dst = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    const uint32_t* src = s.Row(y);
    const uint8_t* shown = masked ? patch.shown.data() + static_cast<size_t>(y) * w : nullptr;
    for (int x = 0; x < w; ++x) {
      const uint32_t rgb = grey ? Grey(src[x]) : (src[x] & 0xFFFFFF);
      dst[x] = masked ? (shown[x] ? 0xFF000000u | rgb : 0u) : rgb;
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_save(cr);
  // A hair inside its pixels at each edge, so that no renderer at the printer's resolution,
  // whichever way arithmetic on points falls, takes the image for a larger one and resamples
  // it.
  constexpr double hair = 1e-4;
  cairo_translate(cr, place.originX + (patch.left + hair) * place.pixelSize,
                  place.originY + (patch.top + hair) * place.pixelSize);
  cairo_scale(cr, place.pixelSize * (w - 2 * hair) / w, place.pixelSize * (h - 2 * hair) / h);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // Painted whole, with no clip of its own: a renderer draws it pixel for pixel.
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

PageDrawer::FaceEntry& PageDrawer::Face(const TextRun& run) {
  std::string key = run.file + "#" + std::to_string(run.faceIndex) + (run.embolden ? "b" : "") +
                    (run.oblique ? "i" : "");
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second;
  const std::lock_guard<std::mutex> guard(FontMaking());
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(run.file.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, run.faceIndex);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  unsigned synth = (run.embolden ? CAIRO_FT_SYNTHESIZE_BOLD : 0) |
                   (run.oblique ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0);
  if (synth) cairo_ft_font_face_set_synthesize(face, synth);
  FaceEntry& entry = faces_[key];
  entry.face = face;
  return entry;
}

cairo_scaled_font_t* PageDrawer::Scaled(cairo_font_face_t* face, const TextRun& run) {
  auto key = std::make_tuple(face, run.sizeX, run.sizeY, run.angle);
  auto it = scaled_.find(key);
  if (it != scaled_.end()) return it->second;
  const std::lock_guard<std::mutex> guard(FontMaking());
  cairo_matrix_t font, identity;
  cairo_matrix_init_rotate(&font, -run.angle);
  cairo_matrix_scale(&font, run.sizeX, run.sizeY);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &font, &identity, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(scaled);
    return nullptr;
  }
  scaled_[key] = scaled;
  return scaled;
}

void PageDrawer::PutText(cairo_t* cr, const TextRun& run, bool grey) {
  if (run.file.empty() || run.chars.empty() || run.clip.empty()) return;
  if (run.x.size() != run.chars.size() || run.y.size() != run.chars.size()) return;
  FaceEntry& face = Face(run);
  if (cairo_font_face_status(face.face) != CAIRO_STATUS_SUCCESS) return;
  cairo_scaled_font_t* scaled = Scaled(face.face, run);
  if (!scaled) return;

  // One glyph and one cluster for each character, placed where the text code measured it.
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  glyphs.reserve(run.chars.size());
  clusters.reserve(run.chars.size());
  for (size_t i = 0; i < run.chars.size(); ++i) {
    std::string one;
    AppendUtf8(one, run.chars[i]);
    auto [known, added] = face.glyphs.try_emplace(run.chars[i], 0);
    if (added) {
      cairo_glyph_t* found = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, one.c_str(), static_cast<int>(one.size()),
                                           &found, &count, nullptr, nullptr,
                                           nullptr) == CAIRO_STATUS_SUCCESS &&
          count >= 1)
        known->second = found[0].index + 1;
      cairo_glyph_free(found);
    }
    if (known->second == 0) continue;
    glyphs.push_back(cairo_glyph_t{known->second - 1, run.x[i], run.y[i]});
    clusters.push_back(cairo_text_cluster_t{static_cast<int>(one.size()), 1});
    utf8 += one;
  }
  if (glyphs.empty()) return;
  // A run whose glyphs all lie well inside its one clip rectangle (two ems round each origin
  // hold any glyph's ink) needs no clip.
  const double reach = 2 * std::max(run.sizeX, run.sizeY);
  bool inside = run.clip.size() == 1;
  for (size_t i = 0; inside && i < glyphs.size(); ++i) {
    const PointRect& r = run.clip[0];
    inside = glyphs[i].x - reach >= r.left && glyphs[i].x + reach <= r.right &&
             glyphs[i].y - reach >= r.top && glyphs[i].y + reach <= r.bottom;
  }
  cairo_save(cr);
  if (!inside) {
    cairo_new_path(cr);
    for (const PointRect& r : run.clip) {
      cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    cairo_clip(cr);
  }
  cairo_set_scaled_font(cr, scaled);
  SetColor(cr, grey ? Grey(run.rgb) : run.rgb);
  cairo_show_text_glyphs(cr, utf8.c_str(), static_cast<int>(utf8.size()), glyphs.data(),
                         static_cast<int>(glyphs.size()), clusters.data(),
                         static_cast<int>(clusters.size()),
                         static_cast<cairo_text_cluster_flags_t>(0));
  cairo_restore(cr);
}

bool PdfDocument::Finish(std::string& bytes) {
  if (finished_) return false;
  StopWriting();
  finished_ = true;
  std::vector<const std::string*> parts;
  for (auto& w : writers_) {
    if (!w) continue;
    cairo_surface_flush(w->surface);
    cairo_surface_finish(w->surface);
    if (cairo_surface_status(w->surface) != CAIRO_STATUS_SUCCESS) return false;
    parts.push_back(&w->bytes);
  }
  if (parts.empty()) return false;
  if (parts.size() == 1) {
    bytes = std::move(writers_[0]->bytes);
    return true;
  }
  return MergePdfParts(parts, owner_, bytes);
}

}  // namespace platform::printers
