#pragma once

#include "ui/views/DlgPlayOptions.h"
#include "views/PlayViews.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QTimer;

namespace corvane
{
class NDocument;
}

namespace corvane::ui
{

class NTileView;

// Plays a list of views in the main view with the window's timers: each view goes to
// the document as the current view, rotation steps are animated by the main view and
// their cameras go to the document unrecorded. Escape and any mouse button pressed in the
// main view stop playing. It also owns the play options window.
class ViewPlayer
  : public QObject
  , public NPlayTimers
  , public NPlayTarget
{
    Q_OBJECT

  public:
    ViewPlayer(NTileView& view, NDocument& document, QObject* parent = nullptr);
    ~ViewPlayer() override;

    NPlayOptions& options()
    {
        return m_options;
    }
    // Fewer than 2 views start nothing (false).
    bool start(std::vector<NViewState> views);
    void stop();
    bool isPlaying() const
    {
        return m_player.IsPlaying();
    }
    const NPlayer& player() const
    {
        return m_player;
    }
    // The options window, created on first use; shown when hidden, hidden when shown.
    void toggleOptions(QWidget* parent);
    // Null until first shown.
    DlgPlayOptions* optionsWindow() const
    {
        return m_dialog;
    }

    void StartTimer(int timer, int milliseconds) override;
    void KillTimer(int timer) override;
    void ShowView(const NViewState& view) override;
    void ShowLabels(bool shown) override;
    NCamera Camera() const override;
    void TurnCamera(const NCamera& placement) override;
    void PlayingChanged(bool playing) override;

  signals:
    void playingChanged(bool playing);
    void optionsShownChanged(bool shown);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    NTileView& m_view;
    NDocument& m_document;
    NPlayOptions m_options;
    NPlayer m_player;
    std::map<int, QTimer*> m_timers;
    QPointer<DlgPlayOptions> m_dialog;
    // Whether the main view's labels were hidden when playing started.
    bool m_labelsHiddenBefore = false;
};

} // namespace corvane::ui
