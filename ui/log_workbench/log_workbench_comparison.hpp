// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <functional>

#include "ui/log_workbench/comparison_reading.hpp"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace tavro {

class TComparePlotView;

// The workbench's comparison of the observer with the international sunspot
// number: the observing record and SILSO's daily total file chosen (the
// hemispheric file and NOAA's monthly indices as well when wanted), the
// observer and the span of days; the files are read on a worker thread, with
// a Cancel button; then the picture of both, k with its uncertainty, k year
// by year and the months side by side. Why nothing could be compared, and
// the lines of the international files not taken, are shown above them.
//
// The controls are public so that tests can drive the tab as a user does.
class TComparisonTab : public QWidget {
    Q_OBJECT

public:
    explicit TComparisonTab(QWidget* parent = nullptr);
    // Waits for a reading under way (a few hundred milliseconds at most).
    ~TComparisonTab() override;

    // Reads the files chosen on a worker; the comparison is shown when they
    // are read (ComparisonShown).
    void CompareClick();
    bool IsReading() const;

    // How the Browse buttons ask for a file; an open dialog unless replaced.
    std::function<QString(const QString& title, const QString& filter)> ChooseOpenFile;

    QLineEdit *RecordFile = nullptr, *SilsoFile = nullptr, *HemisphericFile = nullptr, *NoaaFile = nullptr;
    QComboBox* Observer = nullptr;  // item 0: the record's only observer
    QCheckBox* DateSpan = nullptr;
    QDateEdit *FirstDate = nullptr, *LastDate = nullptr;
    QPushButton *Compare = nullptr, *CancelReading = nullptr;
    QProgressBar* ReadProgress = nullptr;
    QLabel* Message = nullptr;  // why nothing was compared
    QPlainTextEdit* StrayLines = nullptr;
    QLabel* KText = nullptr;
    TComparePlotView* Plot = nullptr;
    QTableWidget *Years = nullptr, *Months = nullptr;

signals:
    void ComparisonShown();

private:
    QWidget* BuildFiles();
    QWidget* BuildChoices();
    QWidget* BuildResults();
    void FinishReading();
    void ShowReading(const TComparisonReading& reading);
    void ShowObservers(const QStringList& observers);
    void ShowMonths(const TComparisonReading& reading);

    QFutureWatcher<TComparisonReading>* reading_ = nullptr;
    bool underway_ = false;   // from the start of a reading until the worker has ended
    bool cancelled_ = false;  // its result is not shown
    bool again_ = false;      // Compare pressed after Cancel: a new reading once the worker has ended
};

}  // namespace tavro
