// SPDX-License-Identifier: GPL-3.0-or-later
// The keywords of tile-compressed FITS images, checked on the file's own bytes
// before cfitsio reads any header. cfitsio divides by the tile sizes as soon
// as it moves to such an HDU (even to count the HDUs), and its Rice decoder
// writes past its buffers with a block size or sample width it does not use
// itself; a file that names such values must be refused before either happens.
// Then each tile's bytes are checked (fits_tile_check). HCOMPRESS and PLIO
// tiles are not read at all: their decoders in cfitsio run on through damaged
// data as far as it leads, and their streams are not walked here.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "render/image_file/fits_tiles.hpp"
#include "render/image_file/image_file_formats.hpp"

namespace tavro {

namespace {

constexpr long long kBlockSize = 2880;
constexpr std::size_t kCardSize = 80;
// The image dimensions a compressed HDU may have (cfitsio's own limit).
constexpr long long kMaxCompressedAxes = 6;

// The keywords that describe a table's columns (TTYPE1, TFORM12, ...) and a
// compressed image (ZCMPTYPE, ZTILE1, ...): cfitsio copies their values into
// buffers of its own that bytes other than text overrun, and reads a text
// value up to a NUL where this check reads the whole card, so such a card is
// refused before cfitsio reads the header.
bool IsTableOrCompressionKeyword(std::string_view name) {
    if (name.front() == 'Z') return true;
    for (std::string_view stem :
         {"TTYPE", "TFORM", "TUNIT", "TDISP", "TNULL", "TSCAL", "TZERO", "TDIM", "TBCOL"})
        if (name.substr(0, stem.size()) == stem && name.size() > stem.size() &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    return false;
}

// The header cards of the HDU starting at `offset`, up to its END card, by
// keyword (the first card of each keyword counts, as cfitsio reads it); the
// value text without its comment. `offset` is left at the header's last
// block. Nothing when the file ends first. `notText` names the first table
// column or compression keyword whose card holds a byte that is not printable
// ASCII.
std::optional<TFitsCards> ReadHeader(int fd, long long& offset, std::string& notText) {
    TFitsCards cards;
    std::string block(kBlockSize, ' ');
    for (;; offset += kBlockSize) {
        if (::pread(fd, block.data(), block.size(), offset) != kBlockSize) return std::nullopt;
        for (std::size_t at = 0; at < block.size(); at += kCardSize) {
            const std::string_view card(block.data() + at, kCardSize);
            std::string_view keyword = card.substr(0, 8);
            // cfitsio ends the header at an END followed by blanks or NULs alike.
            while (!keyword.empty() && (keyword.back() == ' ' || keyword.back() == '\0'))
                keyword.remove_suffix(1);
            if (keyword == "END") return cards;
            // cfitsio takes a keyword's name up to the first blank or '=' and its
            // value after the '=' that follows, wherever the card puts them, so
            // "ZTILE1= = 0" names ZTILE1 with the value "= 0": read them alike.
            const std::string_view name = card.substr(0, card.find_first_of(" ="));
            std::string_view value = card.substr(name.size());
            value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
            if (name.empty() || value.empty() || value.front() != '=') continue;
            if (notText.empty() && IsTableOrCompressionKeyword(name) &&
                std::any_of(card.begin(), card.end(), [](char c) { return c < ' ' || c > '~'; }))
                notText = std::string(name);
            keyword = name;
            value.remove_prefix(1);
            if (const std::size_t start = value.find_first_not_of(' '); start != std::string_view::npos) {
                value.remove_prefix(start);
                // A quoted string runs to its closing quote; any other value ends at a slash.
                const std::size_t end = value.front() == '\'' ? value.find('\'', 1) + 1 : value.find('/');
                value = value.substr(0, end);
                while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
            } else {
                value = {};
            }
            cards.emplace(std::string(keyword), std::string(value));
        }
    }
}

// The problem of one compressed image's keywords, or an empty text.
std::string CompressedKeywordProblem(const TFitsCards& cards, int hdu) {
    const std::string where = "the compressed image in HDU " + std::to_string(hdu) + " has ";
    const auto shown = [&](const std::string& keyword) {
        return keyword + " = " + PrintableName(cards.at(keyword).substr(0, 20));
    };
    const std::optional<long long> axes = IntegerValue(cards, "ZNAXIS");
    if (!axes || *axes < 1 || *axes > kMaxCompressedAxes)
        return where + (cards.count("ZNAXIS") ? shown("ZNAXIS") : "no ZNAXIS") + ", not 1 to 6 dimensions";
    for (long long axis = 1; axis <= *axes; ++axis) {
        const std::string length = "ZNAXIS" + std::to_string(axis);
        const std::optional<long long> pixels = IntegerValue(cards, length);
        if (!pixels || *pixels < 1)
            return where + (cards.count(length) ? shown(length) : "no " + length) + ", no length of an axis";
        // A missing tile size is the whole first axis and one along the others.
        const std::string tile = "ZTILE" + std::to_string(axis);
        if (!cards.count(tile)) continue;
        const std::optional<long long> size = IntegerValue(cards, tile);
        if (!size || *size < 1) return where + shown(tile) + ", no tile size";
    }
    // cfitsio knows a method by the start of its name.
    const std::string method = StringValue(cards, "ZCMPTYPE");
    for (const char* unread : {"HCOMPRESS", "PLIO"})
        if (method.rfind(std::string(unread) + "_1", 0) == 0)
            return std::string(unread) + "-compressed FITS is not read: the image in HDU " +
                   std::to_string(hdu) +
                   " is compressed so, and damaged data of that kind is not caught before it is decoded; "
                   "save "
                   "it uncompressed or Rice- or gzip-compressed";
    if (method.rfind("RICE_1", 0) != 0 && method.rfind("RICE_ONE", 0) != 0) return "";
    const std::optional<long long> bitpix = IntegerValue(cards, "ZBITPIX");
    // Floating-point images are quantised to 4-byte integers before compression.
    const long long sampleBytes = bitpix && *bitpix > 0 ? *bitpix / 8 : 4;
    for (int parameter = 1; parameter <= 999; ++parameter) {
        const std::string name = StringValue(cards, "ZNAME" + std::to_string(parameter));
        if (name.empty()) break;
        const std::string keyword = "ZVAL" + std::to_string(parameter);
        const std::optional<long long> value = IntegerValue(cards, keyword);
        if (name == "BLOCKSIZE" && (!value || (*value != 16 && *value != 32)))
            return where + "a Rice block size " + (value ? shown(keyword) : "without a number") +
                   ", not 16 or 32";
        if (name == "BYTEPIX" &&
            (!value || (*value != 1 && *value != 2 && *value != 4) || *value > sampleBytes))
            return where + "Rice samples of " + (value ? shown(keyword) : "no number of") +
                   " bytes, not 1, 2 or 4 within its " + std::to_string(sampleBytes) + "-byte pixels";
    }
    return "";
}

}  // namespace

std::optional<long long> IntegerValue(const TFitsCards& cards, const std::string& keyword) {
    const auto card = cards.find(keyword);
    if (card == cards.end()) return std::nullopt;
    std::string_view text = card->second;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string StringValue(const TFitsCards& cards, const std::string& keyword) {
    const auto card = cards.find(keyword);
    if (card == cards.end() || card->second.size() < 2 || card->second.front() != '\'') return "";
    std::string text = card->second.substr(1, card->second.size() - 2);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::optional<long long> CompressionParameter(const TFitsCards& cards, const std::string& name) {
    for (int parameter = 1; parameter <= 999; ++parameter) {
        const std::string named = StringValue(cards, "ZNAME" + std::to_string(parameter));
        if (named.empty()) break;
        if (named == name) return IntegerValue(cards, "ZVAL" + std::to_string(parameter));
    }
    return std::nullopt;
}

bool CheckCompressedFitsKeywords(int fd, std::string& problem) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return true;
    // Every HDU starts on a block boundary; cfitsio reaches no other. Each
    // extension's header is read once (whatever its XTENSION names, so no
    // spelling of the table's type slips by): the scan goes on after its
    // last block. A last block the file cuts short is looked at too, since
    // cfitsio reads the header it starts.
    int hdu = 1;
    char start[9] = {};
    for (long long offset = kBlockSize; offset + static_cast<long long>(sizeof start) <= status.st_size;
         offset += kBlockSize) {
        if (::pread(fd, start, sizeof start, offset) != static_cast<ssize_t>(sizeof start)) break;
        if (std::string_view(start, sizeof start) != "XTENSION=") continue;
        ++hdu;
        std::string notText;
        const std::optional<TFitsCards> cards = ReadHeader(fd, offset, notText);
        if (!notText.empty()) {
            problem = "the FITS header of HDU " + std::to_string(hdu) + " is damaged: its " +
                      PrintableName(notText) + " card holds bytes that are not text";
            return false;
        }
        // cfitsio still reads a header that the file cuts short.
        if (!cards) {
            problem = "the FITS file is cut short inside the header of HDU " + std::to_string(hdu);
            return false;
        }
        const auto marked = cards->find("ZIMAGE");
        // cfitsio takes a logical value by its first letter, whatever follows.
        if (marked == cards->end() || marked->second.rfind('T', 0) != 0) continue;
        problem = CompressedKeywordProblem(*cards, hdu);
        if (problem.empty())
            problem = CompressedTilesProblem(fd, *cards, offset + kBlockSize, status.st_size, hdu);
        if (!problem.empty()) return false;
    }
    return true;
}

}  // namespace tavro
