/*
 * Adapts the shared view player to the main view. NPlayer drives playback through this object: it
 * asks for single-shot timers, for views and cameras to show and for labels to be shown or hidden,
 * and it reports when playing starts or stops. Each view goes into the document and the main view
 * redraws at once. Camera turns are animated by the main view, and the end camera is set in the
 * document. An event filter on the main view stops playing on a mouse press or Escape.
 */
#include "ui/views/ViewPlayer.h"

#include "ui/views/DlgPlayOptions.h"
#include "ui/views/NTileView.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"

#include <QKeyEvent>
#include <QTimer>

namespace corvane::ui
{

ViewPlayer::ViewPlayer(NTileView& view, NDocument& document, QObject* parent)
  : QObject(parent)
  , m_view(view)
  , m_document(document)
  , m_player(*this, *this, m_options)
{
    // The filter sees the view's events before the view does, so a click that stops playing can be
    // swallowed instead of picking.
    m_view.installEventFilter(this);
}

ViewPlayer::~ViewPlayer()
{
    // The timers go with this object; the target must not hear of a stop any more.
    for (auto& [id, timer] : m_timers)
    {
        timer->stop();
    }
}

bool ViewPlayer::start(std::vector<NViewState> views)
{
    return m_player.Start(std::move(views));
}

void ViewPlayer::stop()
{
    m_player.Stop();
}

void ViewPlayer::toggleOptions(QWidget* parent)
{
    if (m_dialog == nullptr)
    {
        m_dialog = new DlgPlayOptions(m_options, parent);
        connect(m_dialog, &DlgPlayOptions::shownChanged, this, &ViewPlayer::optionsShownChanged);
    }
    m_dialog->setVisible(!m_dialog->isVisible());
}

void ViewPlayer::StartTimer(int timer, int milliseconds)
{
    // There is one QTimer per timer number, made on first use and then reused; starting it while
    // it runs restarts it with the new interval.
    QTimer*& entry = m_timers[timer];
    if (entry == nullptr)
    {
        entry = new QTimer(this);
        entry->setSingleShot(true);
        // The timer number is captured by value, so each QTimer reports its own number back to the
        // player.
        connect(entry, &QTimer::timeout, this, [this, timer] { m_player.OnTimer(timer); });
    }
    entry->start(milliseconds);
}

void ViewPlayer::KillTimer(int timer)
{
    const auto found = m_timers.find(timer);
    if (found != m_timers.end())
    {
        found->second->stop();
    }
}

void ViewPlayer::ShowView(const NViewState& view)
{
    m_document.SetCurrentView(view);
    m_view.redrawNow();
}

void ViewPlayer::ShowLabels(bool shown)
{
    // When labelsHidden equals shown, the labels are not in the wanted state, so the toggle
    // command flips them; e.g. shown true while hidden is true toggles them visible, and otherwise
    // nothing is run.
    if (m_view.viewOptions().labelsHidden == shown)
    {
        m_view.runCommand(cmd::kToggleLabels);
    }
}

NCamera ViewPlayer::Camera() const
{
    return m_document.CurrentScene().view.camera;
}

void ViewPlayer::TurnCamera(const NCamera& placement)
{
    // Three times the frames of a command; a camera turned while playing is not recorded.
    const NCamera end = m_view.renderTransition(3 * m_view.transitionFrames(), &placement);
    m_document.SetCamera(end);
}

void ViewPlayer::PlayingChanged(bool playing)
{
    if (playing)
    {
        // Remembered at start so that, when playing stops, ShowLabels(!before) puts the labels
        // back as they were, whatever playing did with them.
        m_labelsHiddenBefore = m_view.viewOptions().labelsHidden;
    }
    else
    {
        ShowLabels(!m_labelsHiddenBefore);
        if (m_dialog != nullptr)
        {
            m_dialog->hide();
        }
    }
    emit playingChanged(playing);
}

bool ViewPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view && m_player.IsPlaying())
    {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
        {
            m_player.Stop();
            // Returning true consumes the press, so it only stops playing and never reaches the
            // view.
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        {
            m_player.Stop();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane::ui
