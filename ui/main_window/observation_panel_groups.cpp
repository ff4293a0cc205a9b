// SPDX-License-Identifier: GPL-3.0-or-later
// The Observation panel's groups: the day's spots read from the session's log,
// the groups proposed and edited, their class pickers and the counts.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "count/day_spots.hpp"
#include "count/group_classes.hpp"
#include "ui/main_window/observation_panel.hpp"
#include "ui/widgets/locale_numbers.hpp"

namespace tavro {

namespace {

enum TGroupColumn {
    Label,
    Hemisphere,
    Latitude,
    Longitude,
    Extent,
    Spots,
    Zurich,
    McIntosh,
    Penumbrae,
    OutsidePenumbrae,
    Noaa,
    GroupColumns
};
enum TSpotColumn { Line, Time, SpotLatitude, SpotLongitude, Area, Group, SpotColumns };

constexpr const char* kNewGroup = "(new group)";

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString Degrees(double value) { return OneDecimalText(value); }

QString CountText(const std::optional<int>& value) { return value ? QString::number(*value) : QString(); }

// The count typed in a penumbrae cell: nothing when the cell is empty, and
// `valid` false when the text is no whole number.
std::optional<int> TypedCount(const QString& text, bool& valid) {
    valid = true;
    if (text.trimmed().isEmpty()) return std::nullopt;
    const int value = text.trimmed().toInt(&valid);
    return valid ? std::optional(value) : std::nullopt;
}

// Whether two readings hold the same spots, so that spots after them are new.
bool SameLine(const TLogEntry& a, const TLogEntry& b) {
    return a.LineNumber == b.LineNumber && a.SpotLat == b.SpotLat && a.SpotLong == b.SpotLong &&
           a.SpotArea == b.SpotArea;
}

std::vector<TGroupingSpot> GroupingSpots(const std::vector<TLogEntry>& lines) {
    std::vector<TGroupingSpot> spots;
    for (const TLogEntry& line : lines) spots.push_back({line.SpotLat, line.SpotLong, line.SpotArea});
    return spots;
}

// The meaning of each letter of a code, one line each.
QString LetterMeanings(const std::optional<std::string>& zurich, const std::optional<std::string>& mcintosh) {
    QStringList lines;
    if (zurich)
        if (const auto meaning = ZurichMeaning(zurich->front()))
            lines << QString("Zurich %1: %2")
                         .arg(zurich->front())
                         .arg(QString::fromUtf8(meaning->data(), meaning->size()));
    if (mcintosh)
        for (int place = 0; place < 3; ++place)
            if (const auto meaning = McIntoshLetterMeaning(place, (*mcintosh)[place]))
                lines << QString("McIntosh %1: %2")
                             .arg((*mcintosh)[place])
                             .arg(QString::fromUtf8(meaning->data(), meaning->size()));
    return lines.join('\n');
}

}  // namespace

QWidget* TObservationPanel::BuildGroupsArea() {
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);

    auto* rule = new QHBoxLayout;
    JoinLongBox = new QDoubleSpinBox;
    JoinLongBox->setObjectName("JoinLongBox");
    JoinLatBox = new QDoubleSpinBox;
    JoinLatBox->setObjectName("JoinLatBox");
    const TJoinRule defaults;
    JoinLongBox->setRange(0.0, 180.0);
    JoinLongBox->setValue(defaults.Longitude);
    JoinLatBox->setRange(0.0, 90.0);
    JoinLatBox->setValue(defaults.Latitude);
    auto* propose = new QPushButton("&Propose Groups Again");
    propose->setObjectName("ProposeButton");
    propose->setToolTip("Groups the day's spots afresh with these distances; your edits are forgotten");
    connect(propose, &QPushButton::clicked, this, &TObservationPanel::ProposeGroups);
    rule->addWidget(new QLabel("Spots join a group within"));
    rule->addWidget(JoinLongBox);
    rule->addWidget(new QLabel("\u00b0 of longitude and"));
    rule->addWidget(JoinLatBox);
    rule->addWidget(new QLabel("\u00b0 of latitude"));
    rule->addWidget(propose);
    rule->addStretch();
    layout->addLayout(rule);

    GroupsTable = new QTableWidget(0, GroupColumns);
    GroupsTable->setObjectName("GroupsTable");
    GroupsTable->setHorizontalHeaderLabels({"Group", "Hem.", "Lat.", "Long.", "Extent", "Spots", "Zurich",
                                            "McIntosh", "Penumbrae", "Outside", "NOAA"});
    GroupsTable->horizontalHeaderItem(Noaa)->setToolTip(
        "The number of the nearest region of the Solar Region Summary read in the main window");
    GroupsTable->horizontalHeaderItem(Penumbrae)->setToolTip("The group's penumbrae, for Pettis' index");
    GroupsTable->horizontalHeaderItem(OutsidePenumbrae)
        ->setToolTip("The group's spots outside a penumbra, for Pettis' index");
    GroupsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    GroupsTable->verticalHeader()->hide();
    connect(GroupsTable, &QTableWidget::cellChanged, this, &TObservationPanel::GroupCellEdited);
    connect(GroupsTable, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { ShowClassHelp(row); });
    layout->addWidget(GroupsTable, 1);
    UnmatchedLine = new QLabel;
    UnmatchedLine->setObjectName("UnmatchedLine");
    UnmatchedLine->setWordWrap(true);
    UnmatchedLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    UnmatchedLine->hide();
    layout->addWidget(UnmatchedLine);

    auto* buttons = new QHBoxLayout;
    auto* merge = new QPushButton("&Merge Selected Groups");
    merge->setObjectName("MergeButton");
    connect(merge, &QPushButton::clicked, this, &TObservationPanel::MergeSelectedGroups);
    buttons->addWidget(merge);
    buttons->addWidget(
        new QLabel("Split or move a spot with its Group column below; rename a group in its cell."));
    buttons->addStretch();
    layout->addLayout(buttons);

    ClassHelp = new QLabel;
    ClassHelp->setObjectName("ClassHelp");
    ClassHelp->setWordWrap(true);
    ClassHelp->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* suggested = new QPushButton("&Use Suggested Zurich Class");
    suggested->setObjectName("UseSuggestionButton");
    connect(suggested, &QPushButton::clicked, this, [this] {
        const int group = GroupsTable->currentRow();
        if (group < 0 || static_cast<std::size_t>(group) >= Edits.Groups().size()) return;
        ClassEntered(group, true, QString(QChar(SuggestedClass(static_cast<std::size_t>(group)).Zurich)));
    });
    auto* help = new QHBoxLayout;
    help->addWidget(ClassHelp, 1);
    help->addWidget(suggested, 0, Qt::AlignTop);
    layout->addLayout(help);

    SpotsTable = new QTableWidget(0, SpotColumns);
    SpotsTable->setObjectName("SpotsTable");
    SpotsTable->setHorizontalHeaderLabels({"Log line", "UT", "Lat.", "Long.", "Area", "Group"});
    SpotsTable->verticalHeader()->hide();
    layout->addWidget(SpotsTable, 1);
    return area;
}

QWidget* TObservationPanel::BuildCountsArea() {
    auto* box = new QGroupBox("Count");
    auto* grid = new QGridLayout(box);
    const auto count = [box](const char* name) {
        auto* label = new QLabel("0", box);
        label->setObjectName(name);
        label->setMinimumWidth(36);
        return label;
    };
    CountG = count("CountG");
    CountS = count("CountS");
    CountR = count("CountR");
    CountNG = count("CountNG");
    CountSG = count("CountSG");
    CountNS = count("CountNS");
    CountSS = count("CountSS");
    CountBeck = count("CountBeck");
    CountPettis = count("CountPettis");
    const std::pair<const char*, QLabel*> cells[] = {
        {"g", CountG},           {"s", CountS},
        {"R = 10g + s", CountR}, {"ng", CountNG},
        {"sg", CountSG},         {"ns", CountNS},
        {"ss", CountSS},         {"Beck (needs Zurich classes)", CountBeck},
        {"Pettis", CountPettis}};
    int row = 0;
    for (const auto& [caption, label] : cells) {
        grid->addWidget(new QLabel(caption), row / 3, (row % 3) * 2);
        grid->addWidget(label, row / 3, (row % 3) * 2 + 1);
        ++row;
    }
    PettisMissing = new QLabel(box);
    PettisMissing->setObjectName("PettisMissing");
    PettisMissing->setWordWrap(true);
    grid->addWidget(PettisMissing, grid->rowCount(), 0, 1, 6);
    CountPettis->setToolTip("Pettis' SN = 10p + s: needs each group's penumbrae and spots outside them");

    auto* visual = new QGroupBox("Visual count: groups and spots per hemisphere");
    auto* visualGrid = new QGridLayout(visual);
    const auto spin = [visual](const char* name) {
        auto* box = new QSpinBox(visual);
        box->setObjectName(name);
        box->setRange(0, 9999);
        box->setEnabled(false);
        return box;
    };
    NorthGroupsBox = spin("NorthGroupsBox");
    NorthSpotsBox = spin("NorthSpotsBox");
    SouthGroupsBox = spin("SouthGroupsBox");
    SouthSpotsBox = spin("SouthSpotsBox");
    visualGrid->addWidget(new QLabel("North: groups"), 0, 0);
    visualGrid->addWidget(NorthGroupsBox, 0, 1);
    visualGrid->addWidget(new QLabel("spots"), 0, 2);
    visualGrid->addWidget(NorthSpotsBox, 0, 3);
    visualGrid->addWidget(new QLabel("South: groups"), 1, 0);
    visualGrid->addWidget(SouthGroupsBox, 1, 1);
    visualGrid->addWidget(new QLabel("spots"), 1, 2);
    visualGrid->addWidget(SouthSpotsBox, 1, 3);
    for (QSpinBox* spinBox : {NorthGroupsBox, NorthSpotsBox, SouthGroupsBox, SouthSpotsBox})
        connect(spinBox, &QSpinBox::valueChanged, this, &TObservationPanel::ShowCounts);

    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(visual);
    return area;
}

TJoinRule TObservationPanel::JoinRule() const { return {JoinLongBox->value(), JoinLatBox->value()}; }

std::optional<std::vector<TLogEntry>> TObservationPanel::ReadDayLines() {
    const TObservation& observation = Session.Observation();
    LogName = QString::fromStdString(observation.LogFileName);
    if (!observation.LogfileOpen) {
        ShowStatus("No log is chosen: spots logged with File > New or Open Logfile are grouped here.", false);
        return std::vector<TLogEntry>{};
    }
    TLogContents contents;
    std::string error;
    if (!ReadLogFile(observation.LogFileName, contents, error)) {
        ShowStatus("The log cannot be read: " + QString::fromStdString(error), true);
        return std::nullopt;
    }
    const QDate date = ObservationDate->date();
    TObservationWindow window{date.year(), date.month(), date.day(), std::nullopt, std::nullopt};
    if (SpanBox->isChecked()) {
        window.FirstMinute = SpanFrom->time().hour() * 60 + SpanFrom->time().minute();
        window.LastMinute = SpanTo->time().hour() * 60 + SpanTo->time().minute();
    }
    std::vector<TLogEntry> lines;
    for (const TLogEntry* line : SpotsOfObservation(contents, window).Lines) lines.push_back(*line);
    if (!contents.Problems.empty())
        ShowStatus(QString("%1 lines of the log were skipped as unreadable; their spots are missing here.")
                       .arg(contents.Problems.size()),
                   true);
    return lines;
}

void TObservationPanel::ProposeGroups() {
    std::optional<std::vector<TLogEntry>> lines = ReadDayLines();
    if (!lines) return;
    Lines = std::move(*lines);
    Edits.Propose(GroupingSpots(Lines), JoinRule());
    ShowGroups();
}

void TObservationPanel::LogChanged() {
    std::optional<std::vector<TLogEntry>> lines = ReadDayLines();
    if (!lines) return;
    const bool extends =
        lines->size() >= Lines.size() && std::equal(Lines.begin(), Lines.end(), lines->begin(), SameLine);
    if (!extends) {
        Lines = std::move(*lines);
        Edits.Propose(GroupingSpots(Lines), JoinRule());
    } else {
        const std::vector<TGroupingSpot> spots = GroupingSpots(*lines);
        Edits.AddSpots(std::span(spots).subspan(Lines.size()), JoinRule());
        Lines = std::move(*lines);
    }
    ShowGroups();
}

void TObservationPanel::MergeSelectedGroups() {
    std::set<int> rows;
    for (const QModelIndex& index : GroupsTable->selectionModel()->selectedRows()) rows.insert(index.row());
    if (rows.size() < 2) {
        ShowStatus("Select two or more groups to merge.", false);
        return;
    }
    // Merged from the last, so the rows still to merge keep their places.
    const std::size_t into = static_cast<std::size_t>(*rows.begin());
    for (auto row = rows.rbegin(); row != rows.rend() && *row != *rows.begin(); ++row)
        Edits.Merge(into, static_cast<std::size_t>(*row));
    ShowGroups();
}

void TObservationPanel::ShowGroups() {
    const std::vector<TEditedGroup>& groups = Edits.Groups();
    // A McIntosh code typed but not yet entered stays in its group's picker,
    // so a spot logged meanwhile does not drop it.
    std::map<QString, QString> typing;
    QString focused;
    for (int row = 0; row < GroupsTable->rowCount(); ++row) {
        const auto* picker = qobject_cast<QLineEdit*>(GroupsTable->cellWidget(row, McIntosh));
        if (!picker || !picker->isModified() || !GroupsTable->item(row, Label)) continue;
        typing[GroupsTable->item(row, Label)->text()] = picker->text();
        if (picker->hasFocus()) focused = GroupsTable->item(row, Label)->text();
    }
    const std::vector<std::optional<int>> noaa = MatchRegions();
    {
        const QSignalBlocker block(GroupsTable);
        GroupsTable->setRowCount(static_cast<int>(groups.size()));
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const int row = static_cast<int>(g);
            const TSpotGroup described = Edits.Described(g);
            auto* label = new QTableWidgetItem(QString::fromStdString(groups[g].Label));
            label->setForeground(GroupMarkColour(g));
            GroupsTable->setItem(row, Label, label);
            GroupsTable->setItem(row, Hemisphere, ReadOnlyItem(QString(QChar(described.Hemisphere))));
            GroupsTable->setItem(row, Latitude, ReadOnlyItem(Degrees(described.Latitude)));
            GroupsTable->setItem(row, Longitude, ReadOnlyItem(Degrees(described.Longitude)));
            GroupsTable->setItem(row, Extent, ReadOnlyItem(Degrees(described.ExtentLongitude)));
            GroupsTable->setItem(row, Spots, ReadOnlyItem(QString::number(groups[g].Spots.size())));
            GroupsTable->setItem(row, Noaa, ReadOnlyItem(CountText(noaa[g])));

            auto* zurich = new QComboBox;
            zurich->addItem("");
            for (const char letter : std::string_view("ABCDEFGHJ")) {
                zurich->addItem(QString(QChar(letter)));
                const auto meaning = ZurichMeaning(letter);
                zurich->setItemData(zurich->count() - 1, QString::fromUtf8(meaning->data(), meaning->size()),
                                    Qt::ToolTipRole);
            }
            zurich->setCurrentText(QString::fromStdString(groups[g].Zurich.value_or("")));
            connect(zurich, &QComboBox::textActivated, this,
                    [this, g](const QString& code) { ClassEntered(static_cast<int>(g), true, code); });
            GroupsTable->setCellWidget(row, Zurich, zurich);

            auto* mcintosh = new QLineEdit(QString::fromStdString(groups[g].McIntosh.value_or("")));
            mcintosh->setMaxLength(3);
            mcintosh->setPlaceholderText("Zpc");
            mcintosh->setToolTip("Z: A B C D E F H; p (penumbra): x r s a h k; c (distribution): x o i c");
            // Editing also finishes when the focus leaves, unchanged or from a
            // picker the table has just replaced: only a new code of the
            // picker shown counts.
            connect(mcintosh, &QLineEdit::editingFinished, this, [this, g, mcintosh] {
                const QString code = mcintosh->text().trimmed();
                if (GroupsTable->cellWidget(static_cast<int>(g), McIntosh) != mcintosh ||
                    code.toStdString() == Edits.Groups()[g].McIntosh.value_or(""))
                    return;
                ClassEntered(static_cast<int>(g), false, code);
            });
            GroupsTable->setCellWidget(row, McIntosh, mcintosh);
            if (const auto typed = typing.find(label->text()); typed != typing.end()) {
                mcintosh->setText(typed->second);
                mcintosh->setModified(true);
                if (focused == typed->first) mcintosh->setFocus();
            }
            GroupsTable->setItem(row, Penumbrae, new QTableWidgetItem(CountText(groups[g].Penumbrae)));
            GroupsTable->setItem(row, OutsidePenumbrae,
                                 new QTableWidgetItem(CountText(groups[g].SpotsOutsidePenumbrae)));
        }
    }
    SpotsTable->setRowCount(static_cast<int>(Lines.size()));
    for (std::size_t s = 0; s < Lines.size(); ++s) {
        const int row = static_cast<int>(s);
        const TLogEntry& line = Lines[s];
        SpotsTable->setItem(row, Line, ReadOnlyItem(QString::number(line.LineNumber)));
        SpotsTable->setItem(row, Time,
                            ReadOnlyItem(QTime(line.Hour, line.Minute, line.Second).toString("HH:mm:ss")));
        SpotsTable->setItem(row, SpotLatitude, ReadOnlyItem(Degrees(line.SpotLat)));
        SpotsTable->setItem(row, SpotLongitude, ReadOnlyItem(Degrees(line.SpotLong)));
        SpotsTable->setItem(row, Area, ReadOnlyItem(QString::number(line.SpotArea)));
        auto* group = new QComboBox;
        for (const TEditedGroup& edited : groups) group->addItem(QString::fromStdString(edited.Label));
        group->addItem(kNewGroup);
        group->setCurrentIndex(static_cast<int>(Edits.GroupOfSpot(s)));
        connect(group, &QComboBox::activated, this, [this, s, group](int index) {
            const bool newGroup = group->itemText(index) == kNewGroup;
            Edits.MoveSpot(s, newGroup ? std::nullopt : std::optional(static_cast<std::size_t>(index)));
            ShowGroups();
        });
        SpotsTable->setCellWidget(row, Group, group);
    }
    GroupsTable->resizeColumnsToContents();
    SpotsTable->resizeColumnsToContents();
    ShowClassHelp(GroupsTable->currentRow());
    ShowCounts();
    if (GroupsChanged) GroupsChanged();
}

void TObservationPanel::GroupCellEdited(int row, int column) {
    if (row < 0 || static_cast<std::size_t>(row) >= Edits.Groups().size()) return;
    if (column == Penumbrae || column == OutsidePenumbrae) {
        PenumbraeEdited(row);
        return;
    }
    if (column != Label) return;
    const std::string label = GroupsTable->item(row, column)->text().trimmed().toStdString();
    if (const auto refusal = Edits.Rename(static_cast<std::size_t>(row), label))
        ShowStatus("Not renamed: " + QString::fromStdString(*refusal), true);
    ShowGroups();
}

void TObservationPanel::PenumbraeEdited(int row) {
    bool penumbraeValid = true, outsideValid = true;
    const std::optional<int> penumbrae =
        TypedCount(GroupsTable->item(row, Penumbrae)->text(), penumbraeValid);
    const std::optional<int> outside =
        TypedCount(GroupsTable->item(row, OutsidePenumbrae)->text(), outsideValid);
    std::optional<std::string> refusal;
    if (!penumbraeValid || !outsideValid) refusal = "a count is a whole number";
    else refusal = Edits.SetPenumbrae(static_cast<std::size_t>(row), penumbrae, outside);
    if (refusal) ShowStatus("Penumbrae refused: " + QString::fromStdString(*refusal), true);
    else ShowStatus("", false);
    // The cells show what is stored, so a refused count does not stay in view.
    const TEditedGroup& stored = Edits.Groups()[static_cast<std::size_t>(row)];
    {
        const QSignalBlocker block(GroupsTable);
        GroupsTable->item(row, Penumbrae)->setText(CountText(stored.Penumbrae));
        GroupsTable->item(row, OutsidePenumbrae)->setText(CountText(stored.SpotsOutsidePenumbrae));
    }
    ShowCounts();
}

void TObservationPanel::ClassEntered(int group, bool zurich, const QString& code) {
    const std::string text = code.toStdString();
    const auto refusal = zurich ? Edits.SetZurich(static_cast<std::size_t>(group), text)
                                : Edits.SetMcIntosh(static_cast<std::size_t>(group), text);
    if (refusal) ShowStatus("Class refused: " + QString::fromStdString(*refusal), true);
    else ShowStatus("", false);
    // The pickers show what is stored, so a refused class does not stay in view.
    const QString stored = QString::fromStdString(
        (zurich ? Edits.Groups()[group].Zurich : Edits.Groups()[group].McIntosh).value_or(""));
    if (zurich) qobject_cast<QComboBox*>(GroupsTable->cellWidget(group, Zurich))->setCurrentText(stored);
    else qobject_cast<QLineEdit*>(GroupsTable->cellWidget(group, McIntosh))->setText(stored);
    GroupsTable->setCurrentCell(group, zurich ? Zurich : McIntosh);
    ShowClassHelp(group);
    ShowCounts();
}

TClassSuggestion TObservationPanel::SuggestedClass(std::size_t group) const {
    return SuggestClass({static_cast<int>(Edits.Groups()[group].Spots.size()),
                         Edits.Described(group).ExtentLongitude, TPenumbrae::Unknown});
}

void TObservationPanel::ShowClassHelp(int group) {
    if (group < 0 || static_cast<std::size_t>(group) >= Edits.Groups().size()) {
        ClassHelp->setText("Choose a group to see the class its extent suggests.");
        return;
    }
    const TEditedGroup& edited = Edits.Groups()[static_cast<std::size_t>(group)];
    const TClassSuggestion suggestion = SuggestedClass(static_cast<std::size_t>(group));
    QString text =
        QString("Group %1: suggested Zurich %2, McIntosh %3.., %4. Look at the group before you class it.")
            .arg(QString::fromStdString(edited.Label))
            .arg(suggestion.Zurich)
            .arg(suggestion.McIntoshZ)
            .arg(QString::fromStdString(suggestion.Reason));
    const QString meanings = LetterMeanings(edited.Zurich, edited.McIntosh);
    if (!meanings.isEmpty()) text += "\n" + meanings;
    ClassHelp->setText(text);
}

void TObservationPanel::ShowCounts() {
    TDayCount count;
    if (VisualCount()) {
        TRecordObservation visual;
        TakeHemisphereCounts(VisualCounts(), visual);
        count = CountOfObservation(visual);
    } else {
        count = Edits.Count();
    }
    const auto optional = [](const std::optional<int>& value) {
        return value ? QString::number(*value) : QString("\u2013");
    };
    CountG->setText(QString::number(count.G));
    CountS->setText(QString::number(count.S));
    CountR->setText(QString::number(count.R()));
    CountNG->setText(QString::number(count.NorthGroups));
    CountSG->setText(QString::number(count.SouthGroups));
    CountNS->setText(QString::number(count.NorthSpots));
    CountSS->setText(QString::number(count.SouthSpots));
    CountBeck->setText(optional(count.Beck));
    CountPettis->setText(optional(count.Pettis));
    QStringList missing;
    if (!VisualCount())
        for (const TEditedGroup& group : Edits.Groups())
            if (!group.Penumbrae || !group.SpotsOutsidePenumbrae)
                missing << QString::fromStdString(group.Label);
    PettisMissing->setText(missing.isEmpty()
                               ? QString()
                               : QString("Pettis needs the penumbrae and spots outside them of %1 %2.")
                                     .arg(missing.size() == 1 ? "group" : "groups")
                                     .arg(missing.join(", ")));
}

std::vector<TGroupMark> TObservationPanel::Marks() const {
    std::vector<TGroupMark> marks;
    if (VisualCount()) return marks;
    for (const TEditedGroup& group : Edits.Groups()) {
        TGroupMark mark{QString::fromStdString(group.Label), {}};
        for (const std::size_t spot : group.Spots)
            mark.Spots.push_back({Lines[spot].SpotLat, Lines[spot].SpotLong});
        marks.push_back(std::move(mark));
    }
    return marks;
}

}  // namespace tavro
