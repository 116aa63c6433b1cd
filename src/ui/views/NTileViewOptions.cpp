// The main view's switches of the master tool bar: label display, all labels, the
// vertical-axis drag, the label-name mode and the view's frame-all flag.
#include "ui/views/NTileView.h"
#include "views/HeaderMenus.h"
#include "views/NDocument.h"

namespace corvane::ui
{

// Copies the switches from m_settings and the view's own accessors into one value; the frame-all
// flag is not part of it.
NMainViewOptions NTileView::viewOptions() const
{
    NMainViewOptions options;
    options.labelDisplay = m_settings.labelDisplay;
    options.labelsHidden = m_settings.labelsHidden;
    options.allLabels = m_settings.drawAllLabels;
    options.verticalAxisOnly = verticalAxisOnly();
    options.labelNameMode = labelNameMode();
    return options;
}

bool NTileView::runOptionCommand(int command)
{
    // The label-name commands are tried first: a mode of 0 or above means the command was one of
    // them, and a negative value lets any other command fall through to the switch.
    const int nameMode = LabelNameModeOfCommand(command);
    if (nameMode >= 0)
    {
        setLabelNameMode(nameMode);
        emit optionsChanged();
        return true;
    }
    // Stays 0 unless one of the three display cases sets it; only those cases reach the XOR below,
    // and the other cases return inside the switch.
    uint32_t displayBit = 0;
    switch (command)
    {
        // Reports the command as handled even without a document, in which case nothing changes.
        case cmd::kAutoFocus:
            // The camera refits to the selection or to everything, in a transition.
            if (m_document != nullptr)
            {
                m_document->SetFrameAll(-1);
                animateTo(nullptr);
            }
            return true;
        case cmd::kVerticalAxisOnly:
            setVerticalAxisOnly(!verticalAxisOnly());
            emit optionsChanged();
            return true;
        case cmd::kShowAllLabels:
            m_settings.drawAllLabels = !m_settings.drawAllLabels;
            update();
            emit optionsChanged();
            return true;
        // Only labels of the ScreenOnly kind are removed, through the document; with no document
        // the command still counts as handled.
        case cmd::kDeleteComments:
            if (m_document != nullptr)
            {
                m_document->RemoveLabels(NLabelList::Which::ScreenOnly);
            }
            return true;
        case cmd::kShowOrigin:
            displayBit = labeldisplay::kOrigin;
            break;
        case cmd::kShowNerve:
            displayBit = labeldisplay::kNerve;
            break;
        case cmd::kShowActions:
            displayBit = labeldisplay::kActions;
            break;
        default:
            return false;
    }
    // XOR flips just the chosen bit, so running the same command twice restores it; e.g. a
    // labelDisplay with kNerve set loses it, and one without it gains it.
    m_settings.labelDisplay ^= displayBit;
    update();
    emit optionsChanged();
    return true;
}

} // namespace corvane::ui
