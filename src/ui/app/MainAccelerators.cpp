#include "ui/app/MainAccelerators.h"

#include "views/MainViewCommands.h"

namespace corvane::ui
{

const std::vector<MainAccelerator>& MainAccelerators()
{
    static const std::vector<MainAccelerator> table = {
        { cmd::kAnterior, QKeySequence(Qt::Key_F8) },
        { cmd::kLateralRight, QKeySequence(Qt::Key_F9) },
        { cmd::kPosterior, QKeySequence(Qt::Key_F10) },
        { cmd::kLateralLeft, QKeySequence(Qt::Key_F11) },
        { cmd::kSuperior, QKeySequence(Qt::Key_F12) },
        { cmd::kInferior, QKeySequence(Qt::Key_F2) },
        { cmd::kHome, QKeySequence(Qt::Key_Home) },
        { cmd::kToggleLabels, QKeySequence(Qt::ALT | Qt::Key_E) },
        { cmd::kColourise, QKeySequence(Qt::ALT | Qt::Key_Z) },
        { cmd::kZoomIn, QKeySequence(Qt::CTRL | Qt::Key_PageUp) },
        { cmd::kZoomOut, QKeySequence(Qt::CTRL | Qt::Key_PageDown) },
        { cmd::kPanRight, QKeySequence(Qt::CTRL | Qt::Key_Right) },
        { cmd::kPanLeft, QKeySequence(Qt::CTRL | Qt::Key_Left) },
        { cmd::kPanUp, QKeySequence(Qt::CTRL | Qt::Key_Up) },
        { cmd::kPanDown, QKeySequence(Qt::CTRL | Qt::Key_Down) },
        { cmd::kRemoveGhosts, QKeySequence(Qt::Key_Delete) },
        { cmd::kNewCommentLabel, QKeySequence(Qt::ALT | Qt::Key_O) },
        { cmd::kNewPointerLabel, QKeySequence(Qt::ALT | Qt::Key_A) },
        { cmd::kNewCircleLabel, QKeySequence(Qt::ALT | Qt::Key_Q) },
        { cmd::kDeleteLabels, QKeySequence(Qt::ALT | Qt::Key_D) },
        { cmd::kFrameAll, QKeySequence(Qt::CTRL | Qt::Key_A) },
        { cmd::kEscape, QKeySequence(Qt::Key_Escape) },
    };
    return table;
}

} // namespace corvane::ui
