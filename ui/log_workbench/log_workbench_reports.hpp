// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "reports/month_report.hpp"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tavro {

// The workbench's monthly reports to the observing networks: the observing
// record, the month, the network and the observer chosen, the report's text
// previewed as it will be written, or the reasons the month cannot be sent;
// Save replaces the chosen file whole. Where a day holds several
// observations, the one reported (the best seeing unless the observer checks
// another) is chosen in a list of them.
//
// The controls are public so that tests can drive the tab as a user does.
class TReportsTab : public QWidget {
    Q_OBJECT

public:
    explicit TReportsTab(QWidget* parent = nullptr);

    // Reads the month from the record and shows its report or why not.
    void PreviewClick();
    // Writes the report previewed; false with nothing written when cancelled
    // or when the file cannot be written (a message says why).
    bool SaveClick();

    // How Browse and Save ask for a file; file dialogs unless replaced.
    std::function<QString(const QString&title, const QString&filter)> ChooseOpenFile, ChooseSaveFile;

    QLineEdit* RecordFile = nullptr;
    QDateEdit* Month = nullptr;
    QComboBox* Network = nullptr;
    QLineEdit* Observer = nullptr;  // empty: the month's only observer
    QPushButton *Preview = nullptr, *Save = nullptr;
    QLabel* Message = nullptr;       // the reasons the month cannot be sent
    QListWidget* Choices = nullptr;  // the observations of days holding several, the reported ones checked
    QPlainTextEdit* Text = nullptr;

private:
    void ShowProblem(const QString& problem);
    void ShowChoices(const TMonthReport& report);
    void ChoiceChanged(int row);

    std::string text_;                // the report previewed, written by Save
    QString recordShown_;             // the record it was made from
    std::vector<TReportMark> marks_;  // the observations checked in Choices
};

}  // namespace tavro
