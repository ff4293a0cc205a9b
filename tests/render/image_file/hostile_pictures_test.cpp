// SPDX-License-Identifier: GPL-3.0-or-later
// The picture reader on files that are damaged, unusual or hostile: compressed
// FITS headers whose values would make cfitsio divide by zero or write past its
// buffers, dates without a time of day, FITS values that defeat a plain
// min-max stretch, control bytes in the file's texts and decoders that report
// damage without failing.
#include <fitsio.h>
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "image/limb_fit.hpp"
#include "render/image_file/image_file.hpp"
#include "tests/image/synthetic/synthetic_image.hpp"
#include "tests/render/image_file/writing/image_writing.hpp"
#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

using test_support::TScratchFolder;
using test_support::WriteFits;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An image of `bitpix` (a floating-point one quantised by cfitsio's
// defaults) compressed with `method` in tiles of `tile` pixels.
void WriteCompressedFits(const std::string& path, long width, long height, int bitpix, int method,
                         std::vector<long> tile, std::vector<double> values) {
    std::filesystem::remove(path);
    fitsfile* file = nullptr;
    int status = 0;
    long sizes[2] = {width, height};
    fits_create_diskfile(&file, path.c_str(), &status);
    fits_set_compression_type(file, method, &status);
    fits_set_tile_dim(file, 2, tile.data(), &status);
    fits_create_img(file, bitpix, 2, sizes, &status);
    // cfitsio compresses an image only from values of its own type.
    const auto write = [&](auto sample, int type) {
        std::vector<decltype(sample)> typed(values.begin(), values.end());
        fits_write_img(file, type, 1, static_cast<LONGLONG>(typed.size()), typed.data(), &status);
    };
    if (bitpix == BYTE_IMG) write(static_cast<unsigned char>(0), TBYTE);
    if (bitpix == SHORT_IMG) write(short{0}, TSHORT);
    if (bitpix == LONG_IMG) write(0, TINT);
    if (bitpix == FLOAT_IMG) write(0.0f, TFLOAT);
    if (bitpix == DOUBLE_IMG) write(0.0, TDOUBLE);
    fits_close_file(file, &status);
    ASSERT_EQ(status, 0);
}

// A 64 x 32 image of 16-bit values x + 100 * row, Rice-compressed in tiles of
// one row (cfitsio's defaults: block size 32, two bytes a pixel).
void WriteCompressedFits(const std::string& path) {
    std::vector<double> values(64 * 32);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 64 + 100 * (i / 64));
    WriteCompressedFits(path, 64, 32, SHORT_IMG, RICE_1, {64, 1}, values);
}

// Values of a speckled gradient in the range of `bitpix`, for width x height
// pixels: neighbours differ by a few units and sometimes by much more, so
// the Rice blocks take every kind of code. A floating-point image's first
// row is all one value, which cfitsio cannot quantise and keeps losslessly
// gzipped.
std::vector<double> SpeckledValues(int width, int height, int bitpix) {
    std::vector<double> values;
    const double scale = bitpix == BYTE_IMG ? 1.0 : bitpix == SHORT_IMG ? 100.0 : 30000.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int speckle = (x * 7919 + y * 104729) % 97;
            const double value = (x + 2 * y) % 60 + (speckle < 5 ? speckle * 30 : speckle % 9);
            if (bitpix > 0) values.push_back(value * scale);
            else values.push_back(y == 0 ? 1000.0 : value * 0.37 + 1000.0);
        }
    return values;
}

// The file with the first header card of `keyword` replaced by one holding
// `value`, or blanked when `value` is empty.
void SetCard(const std::string& path, const std::string& keyword, const std::string& value) {
    std::string bytes = ReadBytes(path);
    for (std::size_t at = 0; at + 80 <= bytes.size(); at += 80) {
        std::string name = bytes.substr(at, 8);
        name.erase(name.find_last_not_of(' ') + 1);
        if (name != keyword) continue;
        std::string card =
            value.empty() ? std::string() : (keyword + std::string(8 - keyword.size(), ' ') + "= " + value);
        card.resize(80, ' ');
        bytes.replace(at, 80, card);
        WriteBytes(path, bytes);
        return;
    }
    FAIL() << "no card " << keyword;
}

std::string ReadError(const std::string& path) {
    TImageFile file;
    std::string error;
    EXPECT_FALSE(ReadImageFile(path, file, error)) << path;
    EXPECT_TRUE(file.display.isNull());
    return error;
}

TEST(HostilePictures, CompressedFitsIsReadAndUnusableKeywordsAreRefused) {
    const TScratchFolder folder;
    const std::string path = folder.File("packed.fits");
    WriteCompressedFits(path);
    TImageFile file;
    std::string error;
    ASSERT_TRUE(ReadImageFile(path, file, error)) << error;
    ASSERT_EQ(file.pixels.width, 64);
    ASSERT_EQ(file.pixels.height, 32);
    // The 0.1 and 99.9 percentiles of the 2048 values, the third smallest
    // (2) and the third largest (3161), span the scale; the first FITS row is
    // at the bottom.
    EXPECT_EQ(file.pixels.At(0, 31), 0);
    EXPECT_EQ(file.pixels.At(63, 0), 65535);
    EXPECT_NEAR(file.pixels.At(10, 21), 65535.0 * (10 + 1000 - 2) / (3161 - 2), 0.5);

    // Values cfitsio divides by or decodes past its buffers with: each file
    // is refused with the keyword named, and the program goes on.
    struct TCase {
        const char* keyword;
        const char* value;
        const char* says;
    };
    for (const TCase& c :
         {TCase{"ZTILE1", "0", "ZTILE1 = 0, no tile size"}, TCase{"ZTILE2", "0", "ZTILE2 = 0, no tile size"},
          TCase{"ZTILE1", "-64", "ZTILE1 = -64, no tile size"},
          TCase{"ZTILE1", "'a'", "ZTILE1 = 'a', no tile size"},
          TCase{"ZVAL1", "0", "Rice block size ZVAL1 = 0, not 16 or 32"},
          TCase{"ZVAL1", "7", "Rice block size ZVAL1 = 7"},
          TCase{"ZVAL2", "8", "Rice samples of ZVAL2 = 8 bytes"},
          TCase{"ZVAL2", "4", "within its 2-byte pixels"},
          TCase{"ZNAXIS1", "0", "ZNAXIS1 = 0, no length of an axis"},
          TCase{"ZNAXIS", "9", "ZNAXIS = 9, not 1 to 6 dimensions"},
          // Compression keywords cfitsio needs and does not find.
          TCase{"ZCMPTYPE", "", "the FITS header of HDU 2 could not be read"},
          TCase{"ZBITPIX", "", "the FITS header of HDU 2 could not be read"}}) {
        SCOPED_TRACE(std::string(c.keyword) + " = " + c.value);
        WriteCompressedFits(path);
        SetCard(path, c.keyword, c.value);
        const std::string message = ReadError(path);
        EXPECT_NE(message.find("packed.fits: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

// A compressed image reads as the same values written plain: Rice at each
// sample width with tiles cut short at the image's edges, a floating-point
// image quantised by cfitsio (so within a step of its quantisation), and gzip
// with a double image's tile kept losslessly.
// HCOMPRESS and PLIO are refused by name.
TEST(HostilePictures, CompressedFitsReadsAsItsPlainCopy) {
    const TScratchFolder folder;
    struct TCase {
        long width, height;
        int bitpix, method;
        std::vector<long> tile;
        const char* refusal;  // read when empty
    };
    for (const TCase& c :
         {TCase{100, 37, BYTE_IMG, RICE_1, {32, 8}, ""}, TCase{64, 32, SHORT_IMG, RICE_1, {64, 1}, ""},
          TCase{77, 50, SHORT_IMG, RICE_1, {1000, 3}, ""}, TCase{75, 50, LONG_IMG, RICE_1, {16, 16}, ""},
          TCase{200, 3, FLOAT_IMG, RICE_1, {200, 1}, ""}, TCase{33, 47, SHORT_IMG, GZIP_1, {10, 10}, ""},
          TCase{33, 47, LONG_IMG, GZIP_2, {33, 5}, ""},
          TCase{64, 64, SHORT_IMG, HCOMPRESS_1, {16, 16}, "HCOMPRESS-compressed FITS is not read: "},
          TCase{64, 64, SHORT_IMG, PLIO_1, {64, 1}, "PLIO-compressed FITS is not read: "}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", BITPIX " +
                     std::to_string(c.bitpix) + ", method " + std::to_string(c.method));
        const std::vector<double> values = SpeckledValues(c.width, c.height, c.bitpix);
        WriteCompressedFits(folder.File("packed.fits"), c.width, c.height, c.bitpix, c.method, c.tile,
                            values);
        if (*c.refusal) {
            const std::string message = ReadError(folder.File("packed.fits"));
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
            continue;
        }
        WriteFits(folder.File("plain.fits"), static_cast<int>(c.width), static_cast<int>(c.height), 1,
                  c.bitpix, values);
        TImageFile packed, plain;
        std::string error;
        ASSERT_TRUE(ReadImageFile(folder.File("packed.fits"), packed, error)) << error;
        ASSERT_TRUE(ReadImageFile(folder.File("plain.fits"), plain, error)) << error;
        ASSERT_EQ(packed.pixels.brightness.size(), plain.pixels.brightness.size());
        int worst = 0;
        for (std::size_t i = 0; i < plain.pixels.brightness.size(); ++i)
            worst = std::max(worst, std::abs(packed.pixels.brightness[i] - plain.pixels.brightness[i]));
        // The float values span about 400 units, their noise about 2: a
        // quantisation step of some tenths of a unit is 100 of 65535.
        EXPECT_LE(worst, c.bitpix < 0 ? 200 : 0);
    }
}

// Where tile `row` (from 1) of the compressed image in HDU 2 lies: its
// descriptor's place in the file, and the first byte and count of its bytes,
// as cfitsio finds them.
struct TTilePlace {
    long long descriptor, start, count;
};
TTilePlace FindTile(const std::string& path, long long row) {
    fitsfile* file = nullptr;
    int status = 0, type = 0;
    LONGLONG header = 0, data = 0, end = 0, count = 0, offset = 0, rowBytes = 0, rows = 0;
    fits_open_diskfile(&file, path.c_str(), READONLY, &status);
    fits_movabs_hdu(file, 2, &type, &status);
    fits_get_hduaddrll(file, &header, &data, &end, &status);
    fits_read_key(file, TLONGLONG, "NAXIS1", &rowBytes, nullptr, &status);
    fits_read_key(file, TLONGLONG, "NAXIS2", &rows, nullptr, &status);
    fits_read_descriptll(file, 1, row, &count, &offset, &status);
    fits_close_file(file, &status);
    EXPECT_EQ(status, 0);
    return {data + (row - 1) * rowBytes, data + rowBytes * rows + offset, count};
}

// Puts a 32-bit big-endian number at `at`.
void SetNumber(std::string& bytes, long long at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(at + i)] = static_cast<char>(value >> (24 - 8 * i));
}

// Rice tiles whose bytes end before their pixels do, or that lie outside
// the table, are refused before cfitsio's decoder runs past them; the
// program goes on. Three were found by fuzzing: a float image whose 22nd
// tile's Rice stream runs out (cfitsio's decoder read on past it), and a
// double image whose first tile's lossless gzip copy holds floats (cfitsio
// converted them from a buffer it never made); and a gzip tile cut short,
// for whose rest cfitsio's inflater waits without end.
TEST(HostilePictures, DamagedRiceTilesAreRefused) {
    const TScratchFolder folder;
    const std::string path = folder.File("packed.fits");
    struct TCase {
        const char* name;
        void (*damage)(std::string& bytes, const TTilePlace& tile);
        const char* says;
    };
    const TCase cases[] = {
        {"count cut to 3", [](std::string& b, const TTilePlace& t) { SetNumber(b, t.descriptor, 3); },
         "the compressed data of tile 3 of HDU 2 is damaged"},
        {"count cut by half",
         [](std::string& b, const TTilePlace& t) {
             SetNumber(b, t.descriptor, static_cast<std::uint32_t>(t.count / 2));
         },
         "the compressed data of tile 3 of HDU 2 is damaged"},
        {"zeros after a split of 0",
         [](std::string& b, const TTilePlace& t) {
             b.replace(static_cast<std::size_t>(t.start + 2), static_cast<std::size_t>(t.count - 2),
                       "\x10" + std::string(static_cast<std::size_t>(t.count - 3), '\0'));
         },
         "the compressed data of tile 3 of HDU 2 is damaged"},
        {"raw blocks",
         [](std::string& b, const TTilePlace& t) {
             b.replace(static_cast<std::size_t>(t.start), static_cast<std::size_t>(t.count),
                       std::string(static_cast<std::size_t>(t.count), '\xff'));
         },
         "the compressed data of tile 3 of HDU 2 is damaged"},
        // cfitsio takes ZIMAGE as true by its first letter.
        {"count cut to 3 and ZIMAGE without its comment's slash",
         [](std::string& b, const TTilePlace& t) {
             SetNumber(b, t.descriptor, 3);
             b[b.find("ZIMAGE  =                    T /") + 31] = '.';
         },
         "the compressed data of tile 3 of HDU 2 is damaged"},
        // cfitsio ends a header at END followed by NULs too.
        {"count cut to 3 and the END card padded with NULs",
         [](std::string& b, const TTilePlace& t) {
             SetNumber(b, t.descriptor, 3);
             const std::size_t end = b.find("END" + std::string(77, ' '), 2880);
             b.replace(end + 3, 5, std::string(5, '\0'));
         },
         "the compressed data of tile 3 of HDU 2 is damaged"},
        {"offset past the heap",
         [](std::string& b, const TTilePlace& t) { SetNumber(b, t.descriptor + 4, 1u << 30); },
         "tile 3 of HDU 2 is damaged (its bytes lie outside the table)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCompressedFits(path);
        std::string bytes = ReadBytes(path);
        c.damage(bytes, FindTile(path, 3));
        WriteBytes(path, bytes);
        const std::string message = ReadError(path);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    for (const auto& [name, says] :
         {std::pair{"rice_zero_run.fits", "the compressed data of tile 22 of HDU 2 is damaged"},
          {"gzip_float_tile_in_double.fits",
           "the compressed data of tile 1 of HDU 2 is damaged (its gzip copy"},
          {"gzip_tile_cut_short.fits", "tile 7 of HDU 2 is damaged (its gzip stream is cut short"},
          // "ZTILE1= = 0": cfitsio reads a tile size of 0 from it and divides by it.
          {"tile_size_after_two_signs.fits", "the compressed image in HDU 2 has ZTILE1 = "},
          // Bytes other than text in a column's name overran cfitsio's copy of it.
          {"table_type_not_text.fits", "the FITS header of HDU 2 is damaged: its TTYPE2 card holds bytes"},
          // 'GZIP_1' and NULs: cfitsio took it for gzip and never finished a tile.
          {"compression_name_not_text.fits", "the FITS header of HDU 2 is damaged: its ZCMPTYPE card holds"},
          // A compressed image's header in a last block the file cuts short,
          // with ZTILE1 = 0: cfitsio read it and divided by the tile size.
          {"header_in_a_short_last_block.fits", "the FITS file is cut short inside the header of HDU 2"}}) {
        const std::string found = ReadError(std::string(TAVRO_TEST_DATA_DIR "/fits/") + name);
        EXPECT_NE(found.find(says), std::string::npos) << found;
    }
}

// A FITS DATE-OBS of the day alone takes its time of day from TIME-OBS, in
// both forms of the date; without one the file gives no instant (measuring at
// 0h would put a spot's longitude off by up to 13 degrees a day).
TEST(HostilePictures, FitsDayWithoutATimeOfDayGivesNoInstant) {
    const TScratchFolder folder;
    struct TCase {
        const char* date;
        const char* time;  // nothing when empty
        bool taken;
        int year, month, day, hour;
        double second;
        const char* note;
    };
    for (const TCase& c :
         {TCase{"31/12/99", "10:20:30.5", true, 1999, 12, 31, 10, 30.5, ""},
          TCase{"2020-02-03", "23:59:59", true, 2020, 2, 3, 23, 59.0, ""},
          TCase{"2020-02-03", "", false, 0, 0, 0, 0, 0.0, "'2020-02-03' gives the day but no time of day"},
          TCase{"31/12/99", "", false, 0, 0, 0, 0, 0.0, "'31/12/99' gives the day but no time of day"},
          TCase{"2020-02-03", "25:00:00", false, 0, 0, 0, 0, 0.0, "with the TIME-OBS '25:00:00' is not"},
          TCase{"2020-02-30", "10:00:00", false, 0, 0, 0, 0, 0.0, "'2020-02-30' is not a date"}}) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        std::vector<test_support::TFitsCard> cards{{"DATE-OBS", c.date}};
        if (*c.time) cards.push_back({"TIME-OBS", c.time});
        WriteFits(folder.File("dated.fits"), 2, 1, 1, SHORT_IMG, {1, 2}, cards);
        TImageFile file;
        std::string error;
        ASSERT_TRUE(ReadImageFile(folder.File("dated.fits"), file, error)) << error;
        ASSERT_EQ(file.timestamp.has_value(), c.taken) << file.timestampNote;
        if (!c.taken) {
            EXPECT_NE(file.timestampNote.find(c.note), std::string::npos) << file.timestampNote;
            continue;
        }
        EXPECT_EQ(file.timestamp->year, c.year);
        EXPECT_EQ(file.timestamp->month, c.month);
        EXPECT_EQ(file.timestamp->day, c.day);
        EXPECT_EQ(file.timestamp->hour, c.hour);
        EXPECT_DOUBLE_EQ(file.timestamp->second, c.second);
    }
}

// A limb-darkened disk drawn with known truth, its FITS values turned by
// `value(brightness, onDisk)`; the limb must be found where it was drawn.
synthetic::TScene SmallDisk() {
    synthetic::TScene scene;
    scene.width = 300;
    scene.height = 240;
    scene.centreX = 150.3;
    scene.centreY = 118.6;
    scene.radius = 90.0;
    return scene;
}

TEST(HostilePictures, FitsStretchKeepsTheLimbOnBlankSkiesAndExtremeValues) {
    const TScratchFolder folder;
    const synthetic::TScene scene = SmallDisk();
    const TPixelImage drawn = synthetic::Draw(scene);
    struct TCase {
        const char* name;
        int bitpix;
        double (*value)(double brightness, bool onDisk);
        std::vector<std::pair<std::string, double>> numbers;
    };
    const TCase cases[] = {
        {"NaN sky", DOUBLE_IMG, [](double b, bool on) { return on ? b : std::nan(""); }, {}},
        {"BLANK sky",
         SHORT_IMG,
         [](double b, bool on) { return on ? std::round(b / 4) : -32768.0; },
         {{"BLANK", -32768}}},
        {"uniform disk on a NaN sky",
         FLOAT_IMG,
         [](double, bool on) { return on ? 1000.0 : std::nan(""); },
         {}},
        {"values near the largest double",
         DOUBLE_IMG,
         [](double b, bool on) { return on ? 1e308 * (b / 65535.0) : -1.7e308; },
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        for (int row = 0; row < scene.height; ++row)
            for (int x = 0; x < scene.width; ++x) {
                const int y = scene.height - 1 - row;
                const bool onDisk =
                    std::hypot(x + 0.5 - scene.centreX, y + 0.5 - scene.centreY) < scene.radius;
                values.push_back(c.value(drawn.At(x, y), onDisk));
            }
        WriteFits(folder.File("disk.fits"), scene.width, scene.height, 1, c.bitpix, values, {}, c.numbers);
        TImageFile file;
        std::string error;
        ASSERT_TRUE(ReadImageFile(folder.File("disk.fits"), file, error)) << error;
        const TLimbFit fit = FitLimb(file.pixels, TImageKind::BrightDisk);
        ASSERT_TRUE(fit.found) << fit.failure;
        EXPECT_NEAR(fit.circle.centreX, scene.centreX, 0.5);
        EXPECT_NEAR(fit.circle.centreY, scene.centreY, 0.5);
        EXPECT_NEAR(fit.circle.radius, scene.radius, 0.5);
    }
}

// One hot pixel a thousand times brighter than the disk would squeeze the
// disk into the lowest grey levels of a min-max stretch.
TEST(HostilePictures, AHotPixelDoesNotDarkenTheDisk) {
    const TScratchFolder folder;
    const synthetic::TScene scene = SmallDisk();
    std::vector<double> values = test_support::FitsValues(synthetic::Draw(scene));
    values[5 * scene.width + 7] = 1e6 * 65535;
    WriteFits(folder.File("hot.fits"), scene.width, scene.height, 1, FLOAT_IMG, values);
    TImageFile file;
    std::string error;
    ASSERT_TRUE(ReadImageFile(folder.File("hot.fits"), file, error)) << error;
    const auto centre = file.pixels.At(static_cast<int>(scene.centreX), static_cast<int>(scene.centreY));
    EXPECT_GT(centre, 50000);
    const TLimbFit fit = FitLimb(file.pixels, TImageKind::BrightDisk);
    ASSERT_TRUE(fit.found) << fit.failure;
    EXPECT_NEAR(fit.circle.radius, scene.radius, 0.5);
}

// Control bytes in a date the file holds reach the notes shown on a terminal
// and in the window as \xNN, never as the bytes themselves.
TEST(HostilePictures, ControlBytesInTheFilesTextsAreShownEscaped) {
    const TScratchFolder folder;
    // cfitsio writes no control bytes: they are put in the file's bytes.
    WriteFits(folder.File("text.fits"), 2, 1, 1, SHORT_IMG, {1, 2}, {{"DATE-OBS", "@[2J2024#-01-01%T10"}});
    std::string bytes = ReadBytes(folder.File("text.fits"));
    for (const auto& [mark, control] : {std::pair{"@[2J", '\x1b'}, {"#-01", '\x07'}, {"%T10", '\r'}})
        bytes[bytes.find(mark)] = control;
    WriteBytes(folder.File("text.fits"), bytes);
    QImage photo(32, 16, QImage::Format_Grayscale8);
    photo.fill(10);
    photo.setPixel(3, 3, qRgb(200, 200, 200));
    test_support::WriteQtImage(photo, folder.File("text.jpg"), "jpeg", 90);
    test_support::WriteExifDate(folder.File("text.jpg"), "2024:06:01\x1b[2J10:00:0");
    for (const char* name : {"text.fits", "text.jpg"}) {
        SCOPED_TRACE(name);
        TImageFile file;
        std::string error;
        ASSERT_TRUE(ReadImageFile(folder.File(name), file, error)) << error;
        EXPECT_FALSE(file.timestamp);
        EXPECT_NE(file.timestampNote.find("\\x1b[2J"), std::string::npos) << file.timestampNote;
        for (const char byte : file.timestampNote) EXPECT_GE(static_cast<unsigned char>(byte), 0x20);
    }
}

// Damage a decoder reports without failing, and a layout it does not decode:
// each refused with what is actually wrong.
TEST(HostilePictures, DecodersThatReportAProblemSayWhatIsWrong) {
    const TScratchFolder folder;
    test_support::WriteQtImage(test_support::PatternedPicture(400, 300), folder.File("zeroed.jpg"), "jpeg",
                               80);
    test_support::ZeroMiddle(folder.File("zeroed.jpg"), 3000);
    WriteBytes(folder.File("float.tiff"), test_support::HandMadeGreyTiff(true));
    struct TCase {
        const char* name;
        const char* says;
    };
    for (const TCase& c :
         {TCase{"zeroed.jpg", "the JPEG data is corrupt (Corrupt JPEG data"},
          TCase{"float.tiff",
                "its sample format is not supported (Sorry, can not handle images with 32-bit"}}) {
        SCOPED_TRACE(c.name);
        const std::string message = ReadError(folder.File(c.name));
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace tavro
