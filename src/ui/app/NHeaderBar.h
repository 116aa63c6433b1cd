#pragma once

#include "views/NDocumentObserver.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QToolButton;

namespace corvane
{
class NConfigStore;
class NDocument;
} // namespace corvane

namespace corvane::ui
{

class NTileView;

// The master tool bar above the main view: colourise, remove ghosts, undo, redo, save,
// auto focus and the vertical-axis drag as buttons, the labels, label display, view
// direction and help menus as drop-down buttons, and the name of the standard direction
// the main view looks along. Every button and menu item is a row of the command table:
// its text, tooltip and enabled and checked state come from the row, evaluated again
// after every change of the document and of the main view's switches; pressing one
// runs its command through the given runner, which reaches the document.
//
// The label-name mode of new labels is read from the settings when the bar is made
// and written back when it goes. The document must outlive the bar.
class NHeaderBar
  : public QWidget
  , public NDocumentObserver
{
    Q_OBJECT

  public:
    using CommandRunner = std::function<void(int)>;

    NHeaderBar(NDocument& document,
               NTileView& mainView,
               NConfigStore& config,
               CommandRunner run,
               QWidget* parent = nullptr);
    ~NHeaderBar() override;

    // The command ids of the buttons, left to right.
    QList<int> buttonIds() const;
    QToolButton* button(int command) const;
    // The menu of a drop-down button filled as it is when it opens; null for a button
    // without one.
    QMenu* openMenu(int command);
    // The direction name shown (empty while the view looks along no standard direction).
    QString directionName() const;
    // Sets every button's enabled and checked state from its row.
    void refreshStates();

    void DocumentChanged(uint32_t flags) override;

  private:
    void addButton(int command, int image, int textId = -1);
    void addSeparator();
    void fillMenu(QMenu* menu, int command);
    void showDirection(int direction);

    NDocument& m_document;
    QPointer<NTileView> m_mainView;
    NConfigStore& m_config;
    CommandRunner m_run;
    QList<int> m_ids;
    QMap<int, QToolButton*> m_buttons;
    QLabel* m_direction = nullptr;
    int m_labelNameMode = 1;
};

// A tooltip as the bar shows it: at most 79 characters.
QString ToolTipText(const QString& text);

} // namespace corvane::ui
