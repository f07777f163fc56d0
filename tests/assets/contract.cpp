/*
 * Checks generated pictures, sprite sheets and atlases against the rules the app depends on, and
 * returns gtest results whose text says what was wrong. Paths given relative to the asset root
 * pass through asset(), and twin() derives the double-density file that goes with a picture.
 * loadDescriptor turns a sheet's JSON into a Descriptor, so it has to succeed before
 * hasFramesInOrder, frameShowsAs or textureMatches are asked about that sheet. Image sizes come
 * from file headers, and pngDecodes is the one that reads pixels. loadAtlas is a separate
 * line-by-line reader for atlas text.
 */
#include "tests/assets/contract.hpp"

#include "app/songdata/backdrops.hpp"

#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#ifndef TINSEL_ASSET_DIR
#error "TINSEL_ASSET_DIR names the generated asset tree"
#endif

namespace contract {

std::filesystem::path assetRoot() {
  return TINSEL_ASSET_DIR;
}
std::filesystem::path asset(const std::string& relative) {
  return assetRoot() / relative;
}

std::string twin(const std::string& relative) {
  const auto dot = relative.find_last_of('.');
  return relative.substr(0, dot) + "@2x" + relative.substr(dot);
}

namespace {
// Lets unique_ptr own a C file handle, so every early return closes it. unique_ptr does not call
// the deleter on a null pointer, so a failed fopen needs no extra care.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Needs just the first 24 bytes: the 8-byte signature, the IHDR chunk's length and type (4 bytes
// each), then width and height. A shorter file or another signature gives nothing, which lets
// imageSize go on to try JPEG.
std::optional<Size> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), 24)) return std::nullopt;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, h)) return std::nullopt;
  // PNG stores numbers with the highest byte first, so the bytes 00 00 04 10 at offset 16 mean a
  // width of 4 * 256 + 16 = 1040.
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return Size{be(16), be(20)};
}

struct JpegError : jpeg_error_mgr {
  bool failed = false;
};

std::optional<Size> jpegSize(const std::filesystem::path& file) {
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) return std::nullopt;
  // Files that do not begin with the JPEG start marker FF D8 are turned away here, before libjpeg
  // sees them.
  unsigned char sig[2] = {};
  if (std::fread(sig, 1, 2, f.get()) != 2 || sig[0] != 0xFF || sig[1] != 0xD8) return std::nullopt;
  // libjpeg expects to meet the start marker itself, so the two bytes already read have to be
  // given back.
  std::rewind(f.get());
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  // The error manager has to be in place before jpeg_create_decompress, because that call can
  // already report errors through it.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f.get());
  std::optional<Size> size;
  // Reading the header fills in the image size; no pixels are decompressed.
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK)
    size = Size{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
  jpeg_destroy_decompress(&cinfo);
  return size;
}
}  // namespace

// The content decides the format, not the extension: a JPEG named .png still gets its size from
// the second attempt.
std::optional<Size> imageSize(const std::filesystem::path& file) {
  if (auto s = pngSize(file)) return s;
  return jpegSize(file);
}

::testing::AssertionResult pngDecodes(const std::filesystem::path& file) {
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) return ::testing::AssertionFailure() << file << " cannot be opened";
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> row;
  // libpng reports an error in the calls below by jumping back to this point with a non-zero
  // value, so this branch is the failure exit for the header, the rows and the end of the file
  // alike.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return ::testing::AssertionFailure() << file << " does not decode";
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  // Palette and low-bit images are expanded and 16-bit channels cut to 8. These requests have to
  // come before png_read_update_info, which makes png_get_rowbytes report the converted row. A 100
  // px palette row without transparency grows from 100 bytes to 300, and a buffer of the
  // unconverted size would overflow.
  png_set_expand(png);
  png_set_strip_16(png);
  png_read_update_info(png, info);
  row.resize(png_get_rowbytes(png, info));
  const png_uint_32 h = png_get_image_height(png, info);
  for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, row.data(), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return ::testing::AssertionSuccess();
}

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Thrown outside the try block, so the message for a missing file is not wrapped a second time
  // with the file name.
  if (!in) throw std::runtime_error("missing " + file.string());
  try {
    return nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

// The result points into frames, so it holds only while the descriptor lives and that vector is
// unchanged. An unknown name gives nullptr.
const Frame* Descriptor::find(const std::string& name) const {
  for (const auto& f : frames)
    if (f.name == name) return &f;
  return nullptr;
}

::testing::AssertionResult loadDescriptor(const std::string& relative, Descriptor& out) {
  // Starts from an empty descriptor so nothing is left over from an earlier load. After a failure,
  // out may hold the part read so far.
  out = Descriptor{};
  out.path = relative;
  nlohmann::json j;
  try {
    j = readJson(asset(relative));
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << e.what();
  }
  auto fail = [&] { return ::testing::AssertionFailure() << relative << ": "; };
  if (!j.contains("sheet") || !j["sheet"].contains("frames") || !j.contains("frameIndex"))
    return fail() << "needs sheet.frames and frameIndex";
  const auto& sheet = j["sheet"];
  out.contentWidth = sheet.value("sheetContentWidth", 0);
  out.contentHeight = sheet.value("sheetContentHeight", 0);
  out.pixelsPerUnit = sheet.value("pixelsPerUnit", 1.0);
  if (!(out.pixelsPerUnit > 0 && out.pixelsPerUnit <= 1)) return fail() << "pixelsPerUnit outside (0, 1]";
  if (out.contentWidth <= 0 || out.contentHeight <= 0) return fail() << "no content size";
  const auto& frames = sheet["frames"];
  const std::size_t n = frames.size();
  // Names are gathered by frame number first, since frameIndex maps name to number while the
  // frames array has no names. With b: 1, a: 2, c: 3 this becomes b, a, c, and frames[0] is called
  // b.
  std::vector<std::string> names(n);
  std::set<int> seen;
  for (auto& [name, number] : j["frameIndex"].items()) {
    if (!number.is_number_integer()) return fail() << "frame '" << name << "' has no whole number";
    const int k = number.get<int>();
    if (k < 1 || k > static_cast<int>(n))
      return fail() << "frame '" << name << "' has number " << k << " of " << n;
    // Range and duplicates are checked here and the count after the loop. Together they prove that
    // the numbers are exactly 1..n, so no entry of names stays unset.
    if (!seen.insert(k).second) return fail() << "frame number " << k << " given twice";
    names[static_cast<std::size_t>(k - 1)] = name;
  }
  if (seen.size() != n) return fail() << seen.size() << " names for " << n << " frames";
  for (std::size_t i = 0; i < n; ++i) {
    const auto& f = frames[i];
    Frame fr{.name = names[i]};
    for (auto [key, field] :
         {std::pair{"x", &fr.x}, {"y", &fr.y}, {"width", &fr.width}, {"height", &fr.height}}) {
      if (!f.contains(key) || !f[key].is_number_integer())
        return fail() << "frame '" << fr.name << "' lacks " << key;
      *field = f[key];
    }
    // Counts the optional source fields: none means an untrimmed frame, four a trimmed one, and
    // any other count is an error.
    int sourceFields = 0;
    for (auto [key, field] : {std::pair{"sourceX", &fr.sourceX},
                              {"sourceY", &fr.sourceY},
                              {"sourceWidth", &fr.sourceWidth},
                              {"sourceHeight", &fr.sourceHeight}})
      if (f.contains(key)) {
        *field = f[key];
        ++sourceFields;
      }
    if (sourceFields != 0 && sourceFields != 4)
      return fail() << "frame '" << fr.name << "' has only some source fields";
    fr.trimmed = sourceFields == 4;
    if (fr.width <= 0 || fr.height <= 0 || fr.x < 0 || fr.y < 0 || fr.x + fr.width > out.contentWidth ||
        fr.y + fr.height > out.contentHeight)
      return fail() << "frame '" << fr.name << "' lies outside the content size";
    // The packed rectangle has to fit where it sat in the untrimmed drawing. A 12 wide frame at
    // sourceX 10 in a 50 wide source ends at 22 and passes.
    if (fr.trimmed && (fr.sourceX < 0 || fr.sourceY < 0 || fr.sourceX + fr.width > fr.sourceWidth ||
                       fr.sourceY + fr.height > fr.sourceHeight))
      return fail() << "trimmed frame '" << fr.name << "' does not fit its source box";
    out.frames.push_back(fr);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult hasFramesInOrder(const Descriptor& d, const std::vector<std::string>& names) {
  std::vector<std::string> got;
  for (const auto& f : d.frames) got.push_back(f.name);
  if (got == names) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure() << d.path << ": frames are";
  for (const auto& g : got) r << " " << g;
  r << "; expected";
  for (const auto& n : names) r << " " << n;
  return r;
}

::testing::AssertionResult frameShowsAs(const Descriptor& d, const std::string& name, int width, int height) {
  const Frame* f = d.find(name);
  if (!f) return ::testing::AssertionFailure() << d.path << " has no frame '" << name << "'";
  if (f->shownWidth() != width || f->shownHeight() != height)
    return ::testing::AssertionFailure() << d.path << " '" << name << "' shows at " << f->shownWidth() << "x"
                                         << f->shownHeight() << ", expected " << width << "x" << height;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult pictureSize(const std::string& relative, int width, int height) {
  // The plain file has to match the given size and its twin twice that: 1040x836 needs a twin of
  // 2080x1672.
  for (auto [file, k] : {std::pair{relative, 1}, {twin(relative), 2}}) {
    auto s = imageSize(asset(file));
    if (!s) return ::testing::AssertionFailure() << file << " is missing or not a PNG/JPEG";
    if (s->width != width * k || s->height != height * k)
      return ::testing::AssertionFailure() << file << " is " << s->width << "x" << s->height << ", expected "
                                           << width * k << "x" << height * k;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult backdropSize(const std::string& relative, double referenceWidth, double referenceHeight) {
  // The expected pixels come from the app's own calculation, so a change of density there changes
  // what this check demands.
  const auto size = app::songdata::backdrops::filePixels(referenceWidth, referenceHeight);
  return pictureSize(relative, size.width, size.height);
}

::testing::AssertionResult textureMatches(const std::string& texture, const Descriptor& d) {
  if (d.pixelsPerUnit == 1) return pictureSize(texture, d.contentWidth, d.contentHeight);
  for (auto [file, k] : {std::pair{texture, d.pixelsPerUnit}, {twin(texture), 2 * d.pixelsPerUnit}}) {
    const auto s = imageSize(asset(file));
    // Both sizes are rounded from content units, so the twin is not the rounded plain size
    // doubled. At 0.6 px a unit a width of 101 gives 61 px (60.6), and the twin 121 px (121.2),
    // not 122.
    const long w = std::lround(d.contentWidth * k), h = std::lround(d.contentHeight * k);
    if (!s) return ::testing::AssertionFailure() << file << " is missing or not a PNG/JPEG";
    if (s->width != w || s->height != h)
      return ::testing::AssertionFailure() << file << " is " << s->width << "x" << s->height << ", expected " << w
                                           << "x" << h << " (" << k << " px a unit)";
  }
  return ::testing::AssertionSuccess();
}

namespace {
// Removes the indent of region fields and the carriage return of Windows line ends. A line of
// blanks becomes empty, which loadAtlas takes as the end of a page.
std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Splits what follows the first colon at commas, up to four values: "size: 10, 40" gives "10" and
// "40". A line without a colon gives nothing, which is how loadAtlas notices a missing field.
std::optional<std::vector<std::string>> values(const std::string& line) {
  const auto colon = line.find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::vector<std::string> out;
  std::stringstream ss(line.substr(colon + 1));
  for (std::string v; std::getline(ss, v, ',') && out.size() < 4;) out.push_back(trimmed(v));
  return out;
}
}  // namespace

::testing::AssertionResult loadAtlas(const std::string& relative, std::vector<AtlasPage>& pages) {
  pages.clear();
  std::ifstream in(asset(relative), std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << relative << " is missing";
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(trimmed(l));
  std::size_t i = 0;
  // Moves to the following line before reading it, so i stays on the line last consumed. The
  // loop's own ++i then steps to the next name, and fail() can report i + 1 as the line number.
  auto next = [&]() -> std::optional<std::vector<std::string>> {
    if (++i >= lines.size()) return std::nullopt;
    return values(lines[i]);
  };
  auto fail = [&] { return ::testing::AssertionFailure() << relative << " line " << i + 1 << ": "; };
  // True while region names may follow. It is set after a page has been pushed, so pages.back()
  // exists whenever a region is stored.
  bool open = false;
  for (; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty()) {
      open = false;
      continue;
    }
    if (!open) {
      AtlasPage page;
      page.file = l;
      auto size = next();
      if (!size || size->size() != 2) return fail() << "page needs size: w,h";
      page.width = std::stoi((*size)[0]);
      page.height = std::stoi((*size)[1]);
      // Skips the three header lines after size (format, filter, repeat); they need a colon, but
      // their values are not checked.
      for (int k = 0; k < 3; ++k)
        if (!next()) return fail() << "page header incomplete";
      pages.push_back(page);
      open = true;
      continue;
    }
    AtlasRegion r{.name = l};
    auto rotate = next();
    auto xy = next();
    auto size = next();
    if (!rotate || !xy || !size || xy->size() != 2 || size->size() != 2)
      return fail() << "region '" << l << "' broken";
    r.rotated = (*rotate)[0] == "true";
    r.x = std::stoi((*xy)[0]);
    r.y = std::stoi((*xy)[1]);
    r.width = std::stoi((*size)[0]);
    r.height = std::stoi((*size)[1]);
    auto more = next();  // split / pad lines of four, then orig, offset, index
    // Split and pad lines carry four numbers and orig carries two, so the count tells them apart.
    // Up to two such lines are passed over, after which more should hold orig and the two next()
    // calls below take offset and index.
    if (more && more->size() == 4) {
      more = next();
      if (more && more->size() == 4) more = next();
    }
    if (!more || !next() || !next()) return fail() << "region '" << l << "' lacks orig/offset/index";
    pages.back().regions.push_back(r);
  }
  if (pages.empty()) return ::testing::AssertionFailure() << relative << " has no page";
  return ::testing::AssertionSuccess();
}

}  // namespace contract
