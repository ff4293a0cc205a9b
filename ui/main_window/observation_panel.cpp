// SPDX-License-Identifier: GPL-3.0-or-later
// The Observation panel's fields and its saving to the observing record.
#include "ui/main_window/observation_panel.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "count/seeing_scales.hpp"
#include "record/observing_record.hpp"
#include "ui/widgets/locale_numbers.hpp"

namespace tavro {

namespace {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

std::optional<std::string> OptionalText(const QLineEdit* box) {
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

}  // namespace

TObservationPanel::TObservationPanel(QWidget* parent, const TSession& session)
    : QDialog(parent), Session(session) {
    setObjectName("ObservationPanel");
    setWindowTitle("Observation");
    BuildControls();
    ProposeGroups();
}

TObservationPanel::~TObservationPanel() {
    // Hiding the dialog as it goes moves the focus out of a picker, whose
    // signals must not reach the groups already gone.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TObservationPanel::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildObservationFields());
    left->addWidget(BuildCountsArea());
    left->addStretch();
    layout->addLayout(left);
    layout->addWidget(BuildGroupsArea(), 1);
}

QWidget* TObservationPanel::BuildObservationFields() {
    auto* fields = new QWidget(this);
    auto* form = new QFormLayout(fields);
    const TInstant instant = Session.Observation().Instant();
    ObservationDate =
        Named(new QDateEdit(QDate(instant.Year, instant.Month, instant.Day)), "ObservationDate");
    ObservationDate->setDisplayFormat("yyyy-MM-dd");
    ObservationTime =
        Named(new QTimeEdit(QTime(instant.Hour, instant.Minute, instant.Second)), "ObservationTime");
    ObservationTime->setDisplayFormat("HH:mm:ss");
    auto* when = new QHBoxLayout;
    when->addWidget(ObservationDate);
    when->addWidget(ObservationTime);
    form->addRow("Date and time (UT)", when);

    SpanBox = Named(new QCheckBox("Only spots logged from"), "SpanBox");
    SpanFrom = Named(new QTimeEdit(QTime(0, 0)), "SpanFrom");
    SpanTo = Named(new QTimeEdit(QTime(23, 59)), "SpanTo");
    for (QTimeEdit* edit : {SpanFrom, SpanTo}) edit->setDisplayFormat("HH:mm");
    auto* span = new QHBoxLayout;
    span->addWidget(SpanBox);
    span->addWidget(SpanFrom);
    span->addWidget(new QLabel("to"));
    span->addWidget(SpanTo);
    form->addRow("", span);

    ObserverBox = Named(new QLineEdit, "ObserverBox");
    form->addRow("Observer code", ObserverBox);
    InstrumentBox = Named(new QLineEdit, "InstrumentBox");
    form->addRow("Instrument", InstrumentBox);
    ApertureBox = Named(new QLineEdit, "ApertureBox");
    form->addRow("Aperture (mm)", ApertureBox);
    SeeingBox = Named(new QLineEdit, "SeeingBox");
    SeeingScaleBox = Named(new QComboBox, "SeeingScaleBox");
    SeeingScaleBox->setEditable(true);
    SeeingScaleBox->addItems({"", "AAVSO", "SPA", "INTER-SOL", "Kwasan"});
    SeeingScaleBox->setToolTip(
        "AAVSO: E G F P; SPA: 1-4, 1 best; INTER-SOL: 1-5, 1 best; Kwasan: 1-5, 5 best");
    auto* seeing = new QHBoxLayout;
    seeing->addWidget(SeeingBox);
    seeing->addWidget(new QLabel("on scale"));
    seeing->addWidget(SeeingScaleBox);
    form->addRow("Seeing", seeing);
    TransparencyBox = Named(new QLineEdit, "TransparencyBox");
    form->addRow("Transparency", TransparencyBox);
    MethodBox = Named(new QComboBox, "MethodBox");
    MethodBox->addItems({"projection", "photo", "visual"});
    MethodBox->setToolTip("visual: a count by eye, groups and spots entered per hemisphere");
    form->addRow("Method", MethodBox);
    NotesBox = Named(new QLineEdit, "NotesBox");
    form->addRow("Notes", NotesBox);

    RecordFileBox = Named(new QLineEdit(QString::fromUtf8(kDefaultRecordFileName)), "RecordFileBox");
    auto* choose = Named(new QPushButton("..."), "RecordFileButton");
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, "Observing Record", RecordFileBox->text(),
                                                          "Observing records (*.sqlite);;All files (*)",
                                                          nullptr, QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty()) RecordFileBox->setText(path);
    });
    auto* record = new QHBoxLayout;
    record->addWidget(RecordFileBox);
    record->addWidget(choose);
    form->addRow("Record file", record);

    auto* save = Named(new QPushButton("&Save to Record"), "SaveButton");
    connect(save, &QPushButton::clicked, this, &TObservationPanel::SaveObservation);
    StatusLabel = Named(new QLabel, "StatusLabel");
    StatusLabel->setWordWrap(true);
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(save, StatusLabel);

    connect(ObservationDate, &QDateEdit::dateChanged, this, &TObservationPanel::LogChanged);
    connect(SpanBox, &QCheckBox::toggled, this, &TObservationPanel::LogChanged);
    connect(SpanFrom, &QTimeEdit::timeChanged, this, &TObservationPanel::LogChanged);
    connect(SpanTo, &QTimeEdit::timeChanged, this, &TObservationPanel::LogChanged);
    // The regions are rotated to the observation's instant.
    connect(ObservationTime, &QTimeEdit::timeChanged, this, &TObservationPanel::ShowGroups);
    connect(MethodBox, &QComboBox::currentTextChanged, this, [this] {
        for (QSpinBox* box : {NorthGroupsBox, NorthSpotsBox, SouthGroupsBox, SouthSpotsBox})
            box->setEnabled(VisualCount());
        ShowGroups();
    });
    return fields;
}

bool TObservationPanel::VisualCount() const { return MethodBox->currentText() == "visual"; }

THemisphereCounts TObservationPanel::VisualCounts() const {
    return {NorthGroupsBox->value(), NorthSpotsBox->value(), SouthGroupsBox->value(), SouthSpotsBox->value()};
}

void TObservationPanel::ShowStatus(const QString& text, bool error) {
    StatusLabel->setStyleSheet(error ? "color: #b00000; font-weight: bold" : "");
    StatusLabel->setText(text);
}

std::optional<TRecordObservation> TObservationPanel::EnteredObservation() {
    TRecordObservation observation;
    const QDate date = ObservationDate->date();
    const QTime time = ObservationTime->time();
    observation.Year = date.year();
    observation.Month = date.month();
    observation.Day = date.day();
    observation.Hour = time.hour();
    observation.Minute = time.minute();
    observation.Second = time.second();
    observation.Observer = ObserverBox->text().trimmed().toStdString();
    observation.Instrument = InstrumentBox->text().trimmed().toStdString();
    if (!ApertureBox->text().trimmed().isEmpty()) {
        const std::optional<double> aperture = EnteredNumber(ApertureBox->text().trimmed());
        if (!aperture || *aperture <= 0.0) {
            ShowStatus("The aperture is not a number of millimetres: " + ApertureBox->text(), true);
            return std::nullopt;
        }
        observation.ApertureMm = aperture;
    }
    observation.Seeing = OptionalText(SeeingBox);
    const QString scale = SeeingScaleBox->currentText().trimmed();
    if (!scale.isEmpty()) observation.SeeingScale = scale.toStdString();
    if (observation.Seeing)
        if (const auto refusal = SeeingRefusal(*observation.Seeing, scale.toStdString())) {
            ShowStatus(QString::fromStdString(*refusal), true);
            return std::nullopt;
        }
    observation.Transparency = OptionalText(TransparencyBox);
    observation.Method = MethodBox->currentText().toStdString();
    observation.Notes = NotesBox->text().toStdString();

    if (VisualCount()) {
        TakeHemisphereCounts(VisualCounts(), observation);
    } else {
        const std::vector<std::optional<int>> noaa = MatchRegions();
        for (std::size_t g = 0; g < Edits.Groups().size(); ++g) {
            const TEditedGroup& edited = Edits.Groups()[g];
            std::vector<TRecordSpot> places;
            for (const std::size_t spot : edited.Spots) {
                const TLogEntry& line = Lines[spot];
                places.push_back(
                    {line.SpotLat, line.SpotLong, line.SpotArea, LogName.toStdString(), line.LineNumber});
            }
            TRecordGroup group = RecordGroupOfSpots(Edits.Described(g), edited.Label, std::move(places));
            group.Noaa = noaa[g];
            group.Zurich = edited.Zurich;
            group.McIntosh = edited.McIntosh;
            group.Penumbrae = edited.Penumbrae;
            group.SpotsOutsidePenumbrae = edited.SpotsOutsidePenumbrae;
            (group.Hemisphere == 'N' ? observation.NorthSpots : observation.SouthSpots) += *group.Spots;
            observation.Groups.push_back(std::move(group));
        }
    }
    if (const auto refusal = ObservationRefusal(observation)) {
        ShowStatus("Not saved: " + QString::fromStdString(*refusal), true);
        return std::nullopt;
    }
    return observation;
}

void TObservationPanel::SaveObservation() {
    const std::optional<TRecordObservation> observation = EnteredObservation();
    if (!observation) return;
    const QString path = RecordFileBox->text().trimmed();
    if (path.isEmpty()) {
        ShowStatus("Choose a record file to save to.", true);
        return;
    }
    try {
        TObservingRecord record(QFile::encodeName(path).toStdString());
        const long long id = record.Add(*observation);
        ShowStatus(QString("Saved as observation %1 in %2.").arg(id).arg(path), false);
    } catch (const std::exception& error) {
        ShowStatus("Not saved: " + QString::fromStdString(error.what()) +
                       "\nNothing entered here is lost: choose another record file and save again.",
                   true);
    }
}

}  // namespace tavro
