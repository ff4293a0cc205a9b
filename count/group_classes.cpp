// SPDX-License-Identifier: GPL-3.0-or-later
#include "count/group_classes.hpp"

#include <stdexcept>

namespace tavro {

namespace {

constexpr std::string_view kZurichLetters = "ABCDEFGHJ";
constexpr int kBeckWeights[] = {4, 4, 8, 18, 25, 36, 50, 44, 37};

constexpr std::string_view kMcIntoshZ = "ABCDEFH";
constexpr std::string_view kPenumbraLetters = "xrsahk";
constexpr std::string_view kDistributionLetters = "xoic";

// The letters and their meanings, in the order of the letters above.
constexpr std::string_view kZurichMeanings[] = {
    "unipolar: a spot or small cluster without penumbra",
    "bipolar without penumbrae",
    "bipolar, penumbra at one end",
    "bipolar, penumbrae at both ends, under 10 degrees long",
    "bipolar, penumbrae at both ends, 10 to 15 degrees long",
    "bipolar, penumbrae at both ends, over 15 degrees long",
    "large bipolar, over 10 degrees long, without small spots between",
    "unipolar with penumbra, over 2.5 degrees across",
    "unipolar with penumbra, under 2.5 degrees across",
};
constexpr std::string_view kMcIntoshZMeanings[] = {
    "unipolar without penumbra",
    "bipolar without penumbrae",
    "bipolar, penumbra at one end",
    "bipolar, penumbrae at both ends, up to 10 degrees long",
    "bipolar, penumbrae at both ends, 10 to 15 degrees long",
    "bipolar, penumbrae at both ends, over 15 degrees long",
    "unipolar with penumbra",
};
constexpr std::string_view kPenumbraMeanings[] = {
    "no penumbra",
    "rudimentary penumbra, incomplete",
    "small symmetric penumbra, up to 2.5 degrees north-south",
    "small asymmetric penumbra, up to 2.5 degrees north-south",
    "large symmetric penumbra, over 2.5 degrees north-south",
    "large asymmetric penumbra, over 2.5 degrees north-south",
};
constexpr std::string_view kDistributionMeanings[] = {
    "a single spot: no distribution",
    "open: few or no spots between leader and follower",
    "intermediate: spots between, none with a mature penumbra",
    "compact: many spots between, at least one with a mature penumbra",
};

template <std::size_t N>
std::optional<std::string_view> MeaningOf(char letter, std::string_view letters,
                                          const std::string_view (&meanings)[N]) {
    const std::size_t index = letters.find(letter);
    if (letter == '\0' || index == std::string_view::npos) return std::nullopt;
    return meanings[index];
}

// Below this extent a group is unipolar; the D/E/F bounds follow.
constexpr double kUnipolarExtent = 3.0;
constexpr double kShortBipolarExtent = 10.0;
constexpr double kLongBipolarExtent = 15.0;

std::string Quoted(std::string_view code) {
    std::string text = "'";
    for (const char c : code) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            constexpr char kHex[] = "0123456789ABCDEF";
            text += "\\x";
            text += kHex[static_cast<unsigned char>(c) >> 4];
            text += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            text += c;
        }
    }
    return text + "'";
}

}  // namespace

std::optional<std::string> ZurichRefusal(std::string_view code) {
    if (code.size() != 1 || kZurichLetters.find(code[0]) == std::string_view::npos)
        return Quoted(code) + " is not a Zurich class: one letter of A B C D E F G H J";
    return std::nullopt;
}

std::optional<std::string> McIntoshRefusal(std::string_view code) {
    const std::string name = Quoted(code);
    if (code.size() != 3) return name + " is not a McIntosh class: three letters Zpc, as Dso";
    const char z = code[0], p = code[1], c = code[2];
    if (kMcIntoshZ.find(z) == std::string_view::npos)
        return name + ": the first letter is the class, one of A B C D E F H";
    if (kPenumbraLetters.find(p) == std::string_view::npos)
        return name + ": the second letter is the largest spot's penumbra, one of x r s a h k";
    if (kDistributionLetters.find(c) == std::string_view::npos)
        return name + ": the third letter is the spot distribution, one of x o i c";
    const bool withoutPenumbra = z == 'A' || z == 'B';
    if (withoutPenumbra && p != 'x')
        return name + ": a class " + z + " group has no penumbra, so its second letter is x";
    if (!withoutPenumbra && p == 'x')
        return name + ": a class " + z + " group has a penumbra, so its second letter is one of r s a h k";
    const bool unipolar = z == 'A' || z == 'H';
    if (unipolar && c != 'x')
        return name + ": a unipolar class " + z + " group has no distribution, so its third letter is x";
    if (!unipolar && c == 'x')
        return name + ": a bipolar class " + z + " group has a distribution, one of o i c";
    if (c == 'c' && (z == 'B' || z == 'C'))
        return name + ": a compact distribution (c) occurs only in classes D, E and F";
    if (c == 'c' && p == 'r')
        return name + ": a compact distribution (c) needs a mature penumbra, not a rudimentary one (r)";
    return std::nullopt;
}

std::optional<std::string_view> ZurichMeaning(char letter) {
    return MeaningOf(letter, kZurichLetters, kZurichMeanings);
}

std::optional<std::string_view> McIntoshLetterMeaning(int position, char letter) {
    switch (position) {
        case 0:
            return MeaningOf(letter, kMcIntoshZ, kMcIntoshZMeanings);
        case 1:
            return MeaningOf(letter, kPenumbraLetters, kPenumbraMeanings);
        case 2:
            return MeaningOf(letter, kDistributionLetters, kDistributionMeanings);
        default:
            return std::nullopt;
    }
}

int BeckWeight(char zurichClass) {
    const std::size_t index = kZurichLetters.find(zurichClass);
    if (index == std::string_view::npos) throw std::invalid_argument(*ZurichRefusal({&zurichClass, 1}));
    return kBeckWeights[index];
}

TClassSuggestion SuggestClass(const TClassFacts& facts) {
    const bool unipolar = facts.Spots == 1 || facts.ExtentLongitude < kUnipolarExtent;
    TPenumbrae penumbrae = facts.Penumbrae;
    std::string assumed;
    if (penumbrae == TPenumbrae::Unknown) {
        const bool large = !unipolar && facts.ExtentLongitude >= kShortBipolarExtent;
        penumbrae = large ? TPenumbrae::BothEnds : TPenumbrae::None;
        assumed = large ? " (penumbrae not known: a group this long is taken to have them at both ends)"
                        : " (penumbrae not known: taken as none)";
    }
    if (unipolar) {
        if (penumbrae == TPenumbrae::None) return {'A', 'A', "a unipolar group without penumbra" + assumed};
        return {'H', 'H', "a unipolar group with penumbra (J when its spot is under 2.5 degrees)" + assumed};
    }
    if (penumbrae == TPenumbrae::None) return {'B', 'B', "a bipolar group without penumbra" + assumed};
    if (penumbrae == TPenumbrae::OneEnd) return {'C', 'C', "a bipolar group with penumbra at one end"};
    if (facts.ExtentLongitude < kShortBipolarExtent)
        return {'D', 'D', "penumbrae at both ends, under 10 degrees long" + assumed};
    if (facts.ExtentLongitude <= kLongBipolarExtent)
        return {'E', 'E', "penumbrae at both ends, 10 to 15 degrees long" + assumed};
    return {'F', 'F', "penumbrae at both ends, over 15 degrees long" + assumed};
}

}  // namespace tavro
