#pragma once

#include "views/NDocumentObserver.h"
#include "views/NLabelList.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace corvane
{
class NDocument;
}

namespace corvane::ui
{

// The label editor ("Edit Label", "Edit Comment Label"): the text, the style check
// boxes, the pointer and alignment lists, the width of a comment label's box and its
// four colours. Style changes show in the view at once (through the document, without
// a history entry); with "Apply to all" they go to every label of the edited label's
// kind. OK sets the text and makes one history entry for the whole edit, and the style
// becomes the default of its kind; Cancel puts every label back as it was when the
// editor opened and removes a label placed for it. When another view replaces the one
// it edits (undo, a view opened), it closes and leaves the new view alone.
class DlgAnnotation
  : public QDialog
  , public NDocumentObserver
{
    Q_OBJECT

  public:
    // The colours a colour button can set.
    enum class ColourRole
    {
        Text,
        Fill,
        Line,
        Border,
    };

    // Edits label `index` of the document's current scene. A new label was just placed
    // and is not yet a completed change: Cancel removes it.
    DlgAnnotation(NDocument& document, int32_t index, bool isNew, QWidget* parent = nullptr);
    ~DlgAnnotation() override;

    int32_t labelIndex() const
    {
        return m_index;
    }
    // Places the dialog with its left edge 10 pixels left of the window's right edge,
    // centred vertically on it, and inside the screen on the right.
    void placeBeside(const QWidget* window);
    // Replaces the colour chooser (tests); it gets the current colour and the custom
    // colours and returns the chosen colour, nothing when cancelled.
    using ColourChooser = std::function<std::optional<QColor>(const QColor& current,
                                                              const std::vector<QColor>& custom)>;
    void setColourChooser(ColourChooser chooser)
    {
        m_chooser = std::move(chooser);
    }
    // Opens the chooser for one colour and applies the colour chosen.
    void chooseColour(ColourRole role);

    void accept() override;
    void reject() override;
    void DocumentChanged(uint32_t flags) override;

  signals:
    // "Move" was chosen: the edit is confirmed and the label's anchor is to be moved to
    // another point of the model.
    void movePointRequested(int32_t index);

  private:
    void buildControls();
    void showLabel();
    // The labels a style change goes to: the edited one, or with "Apply to all" every
    // label of its kind.
    std::vector<int32_t> targets() const;
    void changeStyle(const std::function<void(NLabel&)>& change);
    void setFlag(uint32_t flag, bool on);
    const NLabel& edited() const;

    NDocument& m_document;
    int32_t m_index;
    bool m_isNew;
    bool m_screen;
    // The label edited is gone (another view replaced it): nothing is written any more.
    bool m_stale = false;
    // Every label as it was when the editor opened: what Cancel restores.
    NLabelList m_before;
    ColourChooser m_chooser;

    QPlainTextEdit* m_text = nullptr;
    QCheckBox* m_border = nullptr;
    QCheckBox* m_transparent = nullptr;
    QCheckBox* m_onTop = nullptr;
    QCheckBox* m_omitLine = nullptr;
    QCheckBox* m_showAlways = nullptr;
    QCheckBox* m_stipple = nullptr;
    QCheckBox* m_applyAll = nullptr;
    QLabel* m_pointerCaption = nullptr;
    QComboBox* m_pointer = nullptr;
    QComboBox* m_alignment = nullptr;
    QSlider* m_width = nullptr;
    QLabel* m_widthText = nullptr;
};

// The colours the chooser offers as custom colours: the fill, text, border and line
// colours of the labels, in list order, each once, at most 16.
std::vector<QColor> LabelCustomColours(const NLabelList& labels);
// Label colours are 0x00BBGGRR.
QColor ToQColor(NColour colour);
NColour FromQColor(const QColor& colour);

} // namespace corvane::ui
