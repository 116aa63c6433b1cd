#pragma once

#include "views/PlayViews.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace corvane::ui
{

// The play options window: the interval each view is shown, the rotation, the loop and
// whether annotations are hidden. Every change goes into the options record at once, so
// a list that plays follows it from its next tick. The left header bar's options button
// shows and hides the window.
class DlgPlayOptions : public QDialog
{
    Q_OBJECT

  public:
    // The record must outlive the window.
    DlgPlayOptions(NPlayOptions& options, QWidget* parent = nullptr);

    QLineEdit* intervalEdit() const
    {
        return m_interval;
    }
    QCheckBox* rotateBox() const
    {
        return m_rotate;
    }
    QCheckBox* loopBox() const
    {
        return m_loop;
    }
    QCheckBox* hideAnnotationsBox() const
    {
        return m_hideAnnotations;
    }

  signals:
    void shownChanged(bool shown);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    NPlayOptions& m_options;
    QLineEdit* m_interval = nullptr;
    QCheckBox* m_rotate = nullptr;
    QCheckBox* m_loop = nullptr;
    QCheckBox* m_hideAnnotations = nullptr;
};

} // namespace corvane::ui
