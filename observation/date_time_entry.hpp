#pragma once

#include "observation/observation.hpp"

namespace tavro {

// The date and time editors wrap each field on its own (day 31 of January steps
// up to day 1 of January, second 59 to second 0 of the same minute). These
// functions compare what an editor now shows with the instant before the
// change and carry such a wrap into the next larger unit. The caller shows the
// returned instant in both editors and rebuilds the year table when its year
// differs from the table's.

// The corrected instant after the date editor changed to `year`-`month`-`day`
// (a valid calendar date); the time of day is that of `previous`.
//  - from the last day of a month to day 1: forward by that month's length;
//  - otherwise from December to January: forward by the old year's length;
//  - from day 1 to the last day of the old month: back by that month's length;
//  - otherwise, if none of the above, from January to December: back by the
//    old year's length.
// February's length follows the leap rule of the old year.
TInstant CorrectDateEntry(const TInstant& previous, int year, int month, int day);

// The corrected instant after the time editor changed to `hour`:`minute`:`second`.
// A second wrapping 59->0 adds a minute and 0->59 takes one away; a minute
// wrapping 59->0 adds an hour and 0->59 takes one away (all tested on the shown
// values, within the day). Then an hour going 23->0 moves the date a day on,
// 0->23 a day back.
TInstant CorrectTimeEntry(const TInstant& previous, int hour, int minute, int second);

// Adds `days` (may be negative) to a calendar date.
void AddDays(int& year, int& month, int& day, int days);

// Enabled states of the four width commands of the Display menu. Every start
// enables all four.
struct TWidthItems {
    bool IncreaseDate = true;
    bool DecreaseDate = true;
    bool IncreaseTime = true;
    bool DecreaseTime = true;
    bool operator==(const TWidthItems&) const = default;
};

struct TWidthCommandResult {
    TPickerLayout Layout;
    TWidthItems Items;
};

// The right edge of the "Date & Time" group: its left edge (20) plus its width (325).
inline constexpr int kPickerGroupRight = 345;
// Right end allowed for the "UT" caption within the group.
inline constexpr int kPickerRightLimit = kPickerGroupRight - 35;

// Whether a layout shows the date editor, the time editor and the caption in
// this order, each at least one pixel wide, without overlapping and within the
// group's right edge. The width commands keep a layout so, and on such a
// layout they cannot overflow.
bool IsPickerLayoutInGroup(const TPickerLayout& layout);

// The width commands, applied to the layout of the current date format. Each
// returns the new layout and the enabled states it leaves; widening moves
// the date editor left and the time editor and caption right while there is
// room, then eats into the gap between the editors.
TWidthCommandResult IncreaseDateWindow(const TPickerLayout& layout, const TWidthItems& items);
TWidthCommandResult DecreaseDateWindow(const TPickerLayout& layout, const TWidthItems& items);
TWidthCommandResult IncreaseTimeWindow(const TPickerLayout& layout, const TWidthItems& items);
TWidthCommandResult DecreaseTimeWindow(const TPickerLayout& layout, const TWidthItems& items);

}  // namespace tavro
