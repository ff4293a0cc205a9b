// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// Why `code` is not a Zurich (Waldmeier) class, one of the letters A B C D E F
// G H J; nothing when it is one.
std::optional<std::string> ZurichRefusal(std::string_view code);

// Why `code` is not one of McIntosh's 60 classes Zpc, nothing when it is one.
// The letters: Z (modified Zurich class) A B C D E F H; p (penumbra of the
// largest spot) x none, r rudimentary, s small symmetric, a small asymmetric,
// h large symmetric, k large asymmetric; c (spot distribution) x a unipolar
// group, o open, i intermediate, c compact. The combinations follow McIntosh
// (1990, Solar Physics 125, 251), as the 60 classes of the flare tables: A and
// B have no penumbra (x) and every other class has one; A and H are unipolar
// (distribution x) and every bipolar class has o, i or c; a compact
// distribution only in D, E and F, and not with a rudimentary penumbra.
std::optional<std::string> McIntoshRefusal(std::string_view code);

// What a Zurich class says of a group, for the pickers; nothing for a letter
// that is no class.
std::optional<std::string_view> ZurichMeaning(char letter);

// What the letter at `position` of a McIntosh code (0 the class Z, 1 the
// penumbra p, 2 the distribution c) says; nothing for a letter that has no
// meaning there.
std::optional<std::string_view> McIntoshLetterMeaning(int position, char letter);

// Beck's weight of a Zurich class (A 4, B 4, C 8, D 18, E 25, F 36, G 50,
// H 44, J 37): the mean area per spot of a group of that class. Throws
// std::invalid_argument for a letter that is no Zurich class.
int BeckWeight(char zurichClass);

// What is known of a group when a class is suggested for it.
enum class TPenumbrae { Unknown, None, OneEnd, BothEnds };
struct TClassFacts {
    int Spots = 1;
    double ExtentLongitude = 0.0;  // degrees
    TPenumbrae Penumbrae = TPenumbrae::Unknown;
};

// A suggested class: the Zurich letter, McIntosh's first letter, and why.
struct TClassSuggestion {
    char Zurich = 'A';
    char McIntoshZ = 'A';
    std::string Reason;
};

// The class the facts point to: a group within 3 degrees is unipolar (A
// without penumbra, H with one); a longer one bipolar: B without penumbra, C
// with one at one end, and with penumbrae at both ends its extent in longitude
// decides D (under 10 degrees), E (10 to 15) and F (over 15). Penumbrae not
// known are taken as none below 10 degrees and as both ends from 10 degrees
// on, and the reason says so. The observer decides; this only proposes.
TClassSuggestion SuggestClass(const TClassFacts& facts);

}  // namespace tavro
