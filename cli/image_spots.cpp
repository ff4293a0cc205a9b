// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli image spots: the spots the image finder sees on a photo, each
// measured at its centre as a clicked point is, with its umbrae and areas,
// grouped by the day's-count rule and counted.
#include "cli/image_spots.hpp"

#include <cmath>
#include <stdexcept>

#include "cli/image_options.hpp"
#include "cli/join_options.hpp"
#include "cli/output.hpp"
#include "image/found_spot_groups.hpp"

namespace tavro::cli {

namespace {

// The JSON object of `fields` without its line end, to stand inside another.
std::string InnerObject(const TOutputFields& fields) {
    std::string text = JsonObject(fields);
    text.pop_back();
    return text;
}

std::string SpotObject(const TFoundSpot& spot) {
    return InnerObject({{"px", JsonNumber(spot.centroid.x)},
                        {"py", JsonNumber(spot.centroid.y)},
                        {"lat", JsonNumber(spot.position.spotLat)},
                        {"long", JsonNumber(spot.position.spotLong)},
                        {"umbrae", std::to_string(spot.umbrae)},
                        {"area", JsonNumber(spot.area.millionths)},
                        {"umbra_area", JsonNumber(spot.umbrae > 0 ? spot.umbraArea.millionths : 0.0)}});
}

// A proposed group: its place as the count gives it, its spots (umbrae, a
// pore one) and the indexes of its features in the "spots" list.
std::string GroupObject(const TSpotGroup& group, std::span<const int> spotsOfEach) {
    int spots = 0;
    std::string features;
    for (const std::size_t index : group.Spots) {
        spots += spotsOfEach[index];
        features += (features.empty() ? "" : ", ") + std::to_string(index);
    }
    return InnerObject({{"label", std::to_string(group.Label)},
                        {"hemisphere", std::string(1, group.Hemisphere), true},
                        {"lat", JsonNumber(group.Latitude)},
                        {"long", JsonNumber(group.Longitude)},
                        {"extent_long", JsonNumber(group.ExtentLongitude)},
                        {"area", std::to_string(group.Area)},
                        {"spots", std::to_string(spots)},
                        {"features", "[" + features + "]"}});
}

TSpotFinderSettings ReadSettings(const TArguments& arguments) {
    TSpotFinderSettings settings;
    if (const auto text = arguments.Value("--min-px")) {
        const double pixels = ParseNumber("--min-px", *text, 1.0, 1e6);
        if (pixels != std::floor(pixels))
            throw UsageError("invalid value for --min-px: " + QuotedText(*text) +
                             " (expected a whole number)");
        settings.leastPixels = static_cast<int>(pixels);
    }
    return settings;
}

}  // namespace

int RunImageSpots(const TArguments& arguments, const std::string& path) {
    for (const std::string option : {"--px", "--py"})
        if (arguments.Value(option)) throw UsageError(option + " is for 'image measure'");
    if (const auto format = arguments.Value("--format"); format && *format != "json")
        throw UsageError("invalid value for --format: " + QuotedText(*format) + " (expected json)");
    const TSpotFinderSettings settings = ReadSettings(arguments);
    const TJoinRule rule = ReadJoinRule(arguments);
    const TPictureToMeasure picture = ReadPictureToMeasure(arguments, path);
    const TImageKind kind = picture.given.circle ? GuessImageKind(picture.file.pixels) : picture.fit.kind;
    if (kind == TImageKind::DrawnCircle)
        throw std::runtime_error("spots are found on a photo of the bright disk, not on a card");

    const TSpotSearch search =
        FindSpots(picture.file.pixels, picture.fit.circle, picture.obs, picture.orientation, settings);
    if (!search.done) throw std::runtime_error("no spots searched: " + search.failure);
    std::string spots;
    for (const TFoundSpot& spot : search.spots) spots += (spots.empty() ? "" : ", ") + SpotObject(spot);
    // The groups are the count's proposal, for the observer to confirm: s
    // counts the umbrae found, a pore as one.
    const TFoundSpotGroups proposal = GroupFoundSpots(search.spots, rule);
    const TDayCount& count = proposal.count;
    std::string groupList;
    for (const TSpotGroup& group : proposal.groups)
        groupList += (groupList.empty() ? "" : ", ") + GroupObject(group, proposal.spotsOfEach);
    return WriteStandardOutput(JsonObject({{"instant", InstantText(picture.instant), true},
                                           {"time_source", picture.timeSource, true},
                                           {"limb", InnerObject(LimbFields(picture.given, picture.fit))},
                                           {"spots", "[" + spots + "]"},
                                           {"g", std::to_string(count.G)},
                                           {"s", std::to_string(count.S)},
                                           {"r", std::to_string(count.R())},
                                           {"ng", std::to_string(count.NorthGroups)},
                                           {"sg", std::to_string(count.SouthGroups)},
                                           {"ns", std::to_string(count.NorthSpots)},
                                           {"ss", std::to_string(count.SouthSpots)},
                                           {"groups", "[" + groupList + "]"}}));
}

}  // namespace tavro::cli
