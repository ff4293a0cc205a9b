// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/log_addition.hpp"

#include <QMessageBox>
#include <QPushButton>

#include "ui/widgets/readout_label.hpp"

namespace tavro {

bool AddToLogAndTell(QWidget* parent, TSession& session, const TObservation& measurement,
                     const std::function<void()>& newLog) {
    return AddAllToLogAndTell(parent, session, std::span(&measurement, 1), newLog) == 1;
}

int AddAllToLogAndTell(QWidget* parent, TSession& session, std::span<const TObservation> measurements,
                       const std::function<void()>& newLog) {
    const char* const caption = "Add to Logfile";
    int added = 0;
    for (const TObservation& measurement : measurements) {
        const TLogAddResult result = session.AddToLog(measurement, WindowDecimalSeparator());
        switch (result.Status) {
            case TLogAddStatus::NoLog: {
                QMessageBox box(QMessageBox::Question, caption,
                                "The logfile is not open: press OK to open logfile.",
                                QMessageBox::Ok | QMessageBox::Cancel, parent);
                box.exec();
                if (box.clickedButton() == box.button(QMessageBox::Ok)) newLog();
                return added;
            }
            case TLogAddStatus::NoSpot:
                return added;
            case TLogAddStatus::Refused:
            case TLogAddStatus::Failed:
                QMessageBox::warning(
                    parent, caption,
                    (added > 0 ? QString("%1 measurement(s) were added; the next was not: ").arg(added)
                               : QString("The measurement was not added: ")) +
                        FromCore(result.Text) + ".");
                return added;
            case TLogAddStatus::Added:
                ++added;
                break;
        }
    }
    if (added > 0 && session.Observation().LogMessageOff == 0)
        QMessageBox::information(parent, caption,
                                 added == 1 ? QString("Measurement added to logfile.")
                                            : QString("%1 measurements added to logfile.").arg(added));
    return added;
}

}  // namespace tavro
