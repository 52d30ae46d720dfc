#pragma once
// The calculator's message boxes: no wider than its window, in its skin's colours, so a
// message reads as part of the calculator rather than as a dialog of the desktop's.
#include <QMessageBox>
#include <QString>

#include "ui/shell/skin.h"

namespace orvane::ui {

// Runs the box modally over `window` and returns the button chosen.
QMessageBox::StandardButton ShowMessage(QWidget* window, const Skin& skin, QMessageBox::Icon icon,
                                        const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Dresses a box in the skin's colours and holds it to the window's width (also for boxes
// made elsewhere, as the state keeper's question).
void FitToCalculator(QMessageBox& box, QWidget* window, const Skin& skin);

}  // namespace orvane::ui
