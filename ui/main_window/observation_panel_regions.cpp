// SPDX-License-Identifier: GPL-3.0-or-later
// The Observation panel's NOAA numbers: each group matched to the nearest
// region of the summary the main window has read, rotated to the
// observation's instant with the window's rotation law.
#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>

#include "astro/instant.hpp"
#include "observation/interpolation.hpp"
#include "regions/region_matching.hpp"
#include "ui/main_window/observation_panel.hpp"

namespace tavro {

std::vector<std::optional<int>> TObservationPanel::MatchRegions() {
    const std::vector<TEditedGroup>& groups = Edits.Groups();
    std::vector<std::optional<int>> numbers(groups.size());
    const TRegionsAtValid* regions = ReadRegions ? ReadRegions() : nullptr;
    const QDate date = ObservationDate->date();
    const QTime time = ObservationTime->time();
    if (!regions || !WindowObservation || VisualCount() ||
        !IsCalendarDay(date.year(), date.month(), date.day())) {
        UnmatchedLine->hide();
        return numbers;
    }
    std::vector<std::optional<TSolarPlace>> places;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const TSpotGroup described = Edits.Described(g);
        places.push_back(TSolarPlace{described.Latitude, described.Longitude});
    }
    TObservation atInstant = WindowObservation();
    MoveToInstant(atInstant,
                  {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()});
    const TRegionMatching matching =
        MatchGroupsToRegions(places, *regions, atInstant, atInstant.RotationLaw, kDefaultMatchDistance);

    QStringList withoutGroup, withoutRegion;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (const auto region = matching.RegionOfGroup[g]) numbers[g] = regions->Regions[*region].Number;
        else withoutRegion << QString::fromStdString(groups[g].Label);
    }
    for (const std::size_t region : matching.UnmatchedRegions)
        withoutGroup << QString::number(regions->Regions[region].Number);
    const auto listed = [](const QStringList& items) {
        return items.isEmpty() ? QString("none") : items.join(", ");
    };
    UnmatchedLine->setText(QString("Regions without a group: %1; groups without a region: %2")
                               .arg(listed(withoutGroup), listed(withoutRegion)));
    UnmatchedLine->show();
    return numbers;
}

void TObservationPanel::RegionsChanged() { ShowGroups(); }

}  // namespace tavro
