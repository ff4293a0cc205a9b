// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "count/group_classes.hpp"
#include "count/group_edits.hpp"
#include "logbook/log_reader.hpp"
#include "observation/observation.hpp"
#include "record/record_contents.hpp"
#include "regions/regions_in_view.hpp"
#include "render/disk/group_marks.hpp"
#include "session/session.hpp"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

namespace tavro {

// The Observation panel: one observation of the day's count. The observer
// enters who observed with what and how it was seen; the groups are proposed
// from the spots of the session's log of the observation's date (and span of
// minutes), shown over the disk picture, edited and classed; a visual observer
// enters groups and spots per hemisphere instead. Saving adds the observation
// to the observing record; a record that cannot be opened or written is named
// in the panel's message line and nothing entered is lost.
//
// Spots logged while the panel is open, from either window, join its groups.
class TObservationPanel : public QDialog {
    Q_OBJECT

public:
    TObservationPanel(QWidget* parent, const TSession& session);
    ~TObservationPanel() override;

    // The groups to draw over the disk picture.
    std::vector<TGroupMark> Marks() const;
    // Told when the groups drawn change.
    std::function<void()> GroupsChanged;
    // The Solar Region Summary the main window has read, or none, and the
    // main window's observation (its ephemeris and rotation law): each group
    // takes the NOAA number of its region, shown and saved.
    std::function<const TRegionsAtValid*()> ReadRegions;
    std::function<TObservation()> WindowObservation;
    // The groups matched again, after the main window read another summary
    // or changed its rotation law.
    void RegionsChanged();

    // Reads the session's log again: spots logged since join the groups;
    // lines taken out or changed make the groups proposed again.
    void LogChanged();
    // The groups proposed afresh from the day's spots, edits forgotten.
    void ProposeGroups();
    // Merges the groups selected in the groups table into the first of them.
    void MergeSelectedGroups();
    // Adds the observation to the record named in the record box; says how it went.
    void SaveObservation();

private:
    const TSession& Session;
    TGroupEdits Edits;
    // The day's log lines held, in the order of Edits' spots.
    std::vector<TLogEntry> Lines;
    QString LogName;

    QLineEdit *ObserverBox = nullptr, *InstrumentBox = nullptr, *ApertureBox = nullptr, *SeeingBox = nullptr,
              *TransparencyBox = nullptr, *NotesBox = nullptr, *RecordFileBox = nullptr;
    QComboBox *SeeingScaleBox = nullptr, *MethodBox = nullptr;
    QDateEdit* ObservationDate = nullptr;
    QTimeEdit *ObservationTime = nullptr, *SpanFrom = nullptr, *SpanTo = nullptr;
    QCheckBox* SpanBox = nullptr;
    QDoubleSpinBox *JoinLongBox = nullptr, *JoinLatBox = nullptr;
    QTableWidget *GroupsTable = nullptr, *SpotsTable = nullptr;
    QLabel *ClassHelp = nullptr, *StatusLabel = nullptr;
    QSpinBox *NorthGroupsBox = nullptr, *NorthSpotsBox = nullptr, *SouthGroupsBox = nullptr,
             *SouthSpotsBox = nullptr;
    QLabel *CountG = nullptr, *CountS = nullptr, *CountR = nullptr, *CountNG = nullptr, *CountSG = nullptr,
           *CountNS = nullptr, *CountSS = nullptr, *CountBeck = nullptr, *CountPettis = nullptr,
           *PettisMissing = nullptr;
    QLabel* UnmatchedLine = nullptr;

    void BuildControls();
    QWidget* BuildObservationFields();
    QWidget* BuildGroupsArea();
    QWidget* BuildCountsArea();
    bool VisualCount() const;
    THemisphereCounts VisualCounts() const;
    TJoinRule JoinRule() const;
    // The day's lines of the session's log; nothing, with the reason shown,
    // when the log cannot be read.
    std::optional<std::vector<TLogEntry>> ReadDayLines();
    // Shows the groups and spots and the counts, and has the picture redrawn.
    void ShowGroups();
    void ShowCounts();
    // The NOAA number of each group's region, none for every group when no
    // summary is read; names the regions and groups left unmatched under
    // the groups table.
    std::vector<std::optional<int>> MatchRegions();
    void ShowClassHelp(int group);
    // The class the group's spots and extent suggest, penumbrae not known.
    TClassSuggestion SuggestedClass(std::size_t group) const;
    void GroupCellEdited(int row, int column);
    // Takes a group's penumbrae and spots outside them as typed in its row.
    void PenumbraeEdited(int row);
    void ClassEntered(int group, bool zurich, const QString& code);
    void ShowStatus(const QString& text, bool error);
    // The observation as entered; nothing, with the reason shown, when an
    // entry is not valid.
    std::optional<TRecordObservation> EnteredObservation();
};

}  // namespace tavro
