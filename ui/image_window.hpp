// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;

namespace tavro {

class TImageView;
class TTavroForm;

// The image window: the observer's own photo or scan, zoomable and pannable.
// It measures through the main window it was opened from.
//
// The controls are public so that tests can drive the window as a user does.
class TImageWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TImageWindow(TTavroForm* main);
    ~TImageWindow() override;

    // Reads and shows the picture at `path`. A file that cannot be read is
    // reported in a message box; false then, and the window shows what it
    // showed before.
    bool OpenFile(const QString& path);

    TImageView* View = nullptr;
    QLabel* StatusText = nullptr;
    QLabel* ScaleText = nullptr;
    QAction *ZoomInItem = nullptr, *ZoomOutItem = nullptr, *ActualSizeItem = nullptr,
            *FitItem = nullptr;

private:
    void BuildMenu();
    void ShowScale(double scale);

    QPointer<TTavroForm> Main;
};

}  // namespace tavro
