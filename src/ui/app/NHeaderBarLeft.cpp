/*
 * Builds the left bar's header: two auto-raised icon buttons side by side, with a stretch after
 * them so they sit at the left edge. Presses only leave as the playPressed and optionsPressed
 * signals; the owner then calls setPlaying and setOptionsShown, and only those calls change the
 * play icon and the options check mark.
 */
#include "ui/app/NHeaderBarLeft.h"

#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/app/NHeaderBar.h"
#include "ui/core/SharedImageList.h"
#include "ui/core/UiText.h"
#include "views/MainViewCommands.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace corvane::ui
{

namespace
{
QToolButton* makeButton(QWidget* parent, int command, int image, int toolTip)
{
    auto* button = new QToolButton(parent);
    // The object name carries the command id, so a command id of 7 gives "command7".
    button->setObjectName(QStringLiteral("command%1").arg(command));
    button->setAutoRaise(true);
    button->setIcon(SharedIcon(image));
    button->setIconSize(QSize(kSharedImageSize, kSharedImageSize));
    // The text goes through ToolTipText, which cuts it to at most 79 characters.
    button->setToolTip(ToolTipText(uiText(toolTip)));
    return button;
}
} // namespace

NHeaderBarLeft::NHeaderBarLeft(QWidget* parent)
  : QWidget(parent)
{
    setObjectName(QStringLiteral("headerBarLeft"));
    // 30 pixels, the same height NLeftBar keeps for its header (NLeftBar::kHeaderHeight).
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    m_play = makeButton(this, cmd::kPlayViews, image::kPlay, strings::kPlayViews);
    m_options = makeButton(this, cmd::kPlayOptions, image::kOptions, strings::kOptions);
    m_options->setCheckable(true);
    layout->addWidget(m_play);
    layout->addWidget(m_options);
    layout->addStretch(1);
    // The click is passed on unchanged; the icon stays as it is until setPlaying is called.
    connect(m_play, &QToolButton::clicked, this, &NHeaderBarLeft::playPressed);
    // The check mark follows what is shown, not the click: the owner answers with
    // setOptionsShown.
    connect(m_options,
            &QToolButton::clicked,
            this,
            [this]
            {
                // Qt has already toggled the checkable button when clicked arrives, so flipping it
                // again puts back the state it had before the click.
                m_options->setChecked(!m_options->isChecked());
                emit optionsPressed();
            });
}

void NHeaderBarLeft::setPlaying(bool playing)
{
    m_playing = playing;
    // m_playing is kept only so that isPlaying can report it.
    m_play->setIcon(SharedIcon(playing ? image::kStop : image::kPlay));
}

void NHeaderBarLeft::setOptionsShown(bool shown)
{
    // setChecked does not emit clicked, so this never sends optionsPressed again.
    m_options->setChecked(shown);
}

} // namespace corvane::ui
