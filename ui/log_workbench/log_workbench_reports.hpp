// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavro {

// The workbench's monthly reports to the observing networks: the observing
// record, the month, the network and the observer chosen, the report's text
// previewed as it will be written, or the reasons the month cannot be sent;
// Save replaces the chosen file whole.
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
    QLabel* Message = nullptr;  // the reasons the month cannot be sent
    QPlainTextEdit* Text = nullptr;

private:
    void ShowProblem(const QString& problem);

    std::string text_;     // the report previewed, written by Save
    QString recordShown_;  // the record it was made from
};

}  // namespace tavro
