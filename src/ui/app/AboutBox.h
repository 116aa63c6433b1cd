#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace corvane::ui
{

// The about box's text: program, version, maker and the credits the body model and
// the anatomical terms require (authors and licences).
QString AboutText();

// A modal about box, not yet shown (the caller execs it; tests read it).
QMessageBox* MakeAboutBox(QWidget* parent);

} // namespace corvane::ui
