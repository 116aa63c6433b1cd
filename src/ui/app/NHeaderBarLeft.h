#pragma once

#include <QWidget>

class QToolButton;

namespace corvane::ui
{

// The header of the left bar, 30 pixels high: the play button, which starts or stops
// playing the views of the views page (its key, Ctrl+N, is a row of the command table),
// and the play options switch. The bar only reports presses; whoever plays the views
// tells it what to show.
class NHeaderBarLeft : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kHeight = 30;

    explicit NHeaderBarLeft(QWidget* parent = nullptr);

    QToolButton* playButton() const
    {
        return m_play;
    }
    QToolButton* optionsButton() const
    {
        return m_options;
    }
    // While playing the play button shows the stop image.
    void setPlaying(bool playing);
    bool isPlaying() const
    {
        return m_playing;
    }
    // The options button is checked while the play options are shown.
    void setOptionsShown(bool shown);

  signals:
    void playPressed();
    void optionsPressed();

  private:
    QToolButton* m_play = nullptr;
    QToolButton* m_options = nullptr;
    bool m_playing = false;
};

} // namespace corvane::ui
