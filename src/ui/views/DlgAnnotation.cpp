#include "ui/views/DlgAnnotation.h"

#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "views/NDocument.h"
#include "views/NLabel.h"
#include "views/NScene.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::ui
{

namespace
{
constexpr int kMaxCustomColours = 16;
constexpr int kMinTextWidth = 40;
constexpr int kMaxTextWidth = 600;
constexpr int kScreenMargin = 10;

QString text(int id)
{
    const std::u16string_view s = LString(id);
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The stipple box shows the pattern it draws beside its caption.
QPixmap stipplePicture()
{
    QPixmap picture(36, 8);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QPen pen(Qt::black, 2, Qt::DotLine);
    painter.setPen(pen);
    painter.drawLine(1, 4, 35, 4);
    return picture;
}

NColour& colourOf(NLabelStyle& style, DlgAnnotation::ColourRole role)
{
    switch (role)
    {
        case DlgAnnotation::ColourRole::Text:
            return style.textColour;
        case DlgAnnotation::ColourRole::Fill:
            return style.fillColour;
        case DlgAnnotation::ColourRole::Line:
            return style.lineColour;
        case DlgAnnotation::ColourRole::Border:
        default:
            return style.borderColour;
    }
}

std::optional<QColor> askColour(const QColor& current,
                                const std::vector<QColor>& custom,
                                QWidget* parent)
{
    // The labels' colours take the first custom slots; the rest keep what the user
    // put there earlier in the run.
    for (size_t i = 0; i < custom.size(); ++i)
    {
        QColorDialog::setCustomColor(static_cast<int>(i), custom[i]);
    }
    QColorDialog dialog(current, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return dialog.selectedColor();
}
} // namespace

QColor ToQColor(NColour colour)
{
    return QColor(static_cast<int>(colour & 0xFF),
                  static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

NColour FromQColor(const QColor& colour)
{
    return static_cast<NColour>(colour.red()) | (static_cast<NColour>(colour.green()) << 8) |
           (static_cast<NColour>(colour.blue()) << 16);
}

std::vector<QColor> LabelCustomColours(const NLabelList& labels)
{
    std::vector<NColour> seen;
    for (const NLabel& label : labels)
    {
        for (const NColour colour : { label.style.fillColour,
                                      label.style.textColour,
                                      label.style.borderColour,
                                      label.style.lineColour })
        {
            if (seen.size() < kMaxCustomColours &&
                std::find(seen.begin(), seen.end(), colour) == seen.end())
            {
                seen.push_back(colour);
            }
        }
    }
    std::vector<QColor> colours;
    for (const NColour colour : seen)
    {
        colours.push_back(ToQColor(colour));
    }
    return colours;
}

DlgAnnotation::DlgAnnotation(NDocument& document, int32_t index, bool isNew, QWidget* parent)
  : QDialog(parent)
  , m_document(document)
  , m_index(index)
  , m_isNew(isNew)
  , m_before(document.CurrentScene().view.labels)
{
    const NLabel& label = edited();
    m_screen =
      label.IsScreenLabel() ||
      (label.style.flags & (NLabelStyle::kScreenLabel | NLabelStyle::kShowAlwaysByProgram));
    setObjectName(QStringLiteral("DlgAnnotation"));
    setWindowTitle(text(label.IsScreenLabel() ? strings::kEditCommentLabel : strings::kEditLabel));
    buildControls();
    showLabel();
    m_document.AddObserver(this);
}

DlgAnnotation::~DlgAnnotation()
{
    m_document.RemoveObserver(this);
}

void DlgAnnotation::DocumentChanged(uint32_t flags)
{
    if ((flags & change::kViewReplaced) && !m_stale)
    {
        m_stale = true;
        // Not from inside the notification: closing may delete the dialog.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

const NLabel& DlgAnnotation::edited() const
{
    return m_document.CurrentScene().view.labels[m_index];
}

void DlgAnnotation::buildControls()
{
    const NLabel& label = edited();
    auto* layout = new QVBoxLayout(this);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTabChangesFocus(true);
    m_text->setMinimumHeight(70);
    layout->addWidget(m_text);

    // The check boxes, in two columns.
    auto* boxes = new QGridLayout;
    const auto check = [this](const char* name, const QString& caption)
    {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    m_border = check("border", text(strings::kBorder));
    m_transparent = check("transparent", text(strings::kTransparent));
    m_onTop = check("alwaysOnTop", text(strings::kAlwaysOnTop));
    m_omitLine = check("omitLine", text(strings::kOmitPointer));
    m_showAlways = check("showAlways", text(strings::kShowAlways));
    m_stipple = check("stipple", text(strings::kDottedLine));
    m_stipple->setIcon(QIcon(stipplePicture()));
    m_stipple->setIconSize(QSize(36, 8));
    boxes->addWidget(m_border, 0, 0);
    boxes->addWidget(m_transparent, 1, 0);
    boxes->addWidget(m_onTop, 2, 0);
    boxes->addWidget(m_omitLine, 0, 1);
    boxes->addWidget(m_showAlways, 1, 1);
    boxes->addWidget(m_stipple, 2, 1);
    layout->addLayout(boxes);

    // The lists and the width of a comment label's box.
    auto* lists = new QGridLayout;
    m_pointerCaption = new QLabel(text(strings::kPointer) + QLatin1Char(':'), this);
    m_pointer = new QComboBox(this);
    m_pointer->setObjectName(QStringLiteral("pointer"));
    m_pointer->addItems({ text(strings::kHeadNone), text(strings::kSpot), text(strings::kArrow) });
    m_alignment = new QComboBox(this);
    m_alignment->setObjectName(QStringLiteral("alignment"));
    m_alignment->addItems({ text(strings::kLeft), text(strings::kCenter), text(strings::kRight) });
    lists->addWidget(m_pointerCaption, 0, 0);
    lists->addWidget(m_pointer, 0, 1);
    lists->addWidget(new QLabel(text(strings::kAlignment) + QLatin1Char(':'), this), 1, 0);
    lists->addWidget(m_alignment, 1, 1);
    m_width = new QSlider(Qt::Horizontal, this);
    m_width->setObjectName(QStringLiteral("width"));
    m_width->setRange(kMinTextWidth, kMaxTextWidth);
    m_widthText = new QLabel(this);
    m_widthText->setObjectName(QStringLiteral("widthText"));
    m_widthText->setMinimumWidth(
      m_widthText->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    lists->addWidget(m_width, 2, 0);
    lists->addWidget(m_widthText, 2, 1);
    layout->addLayout(lists);

    // The colour buttons.
    auto* colours = new QHBoxLayout;
    const std::pair<const char*, std::pair<int, ColourRole>> buttons[] = {
        { "textColour", { strings::kText, ColourRole::Text } },
        { "fillColour", { strings::kLabel, ColourRole::Fill } },
        { "lineColour", { strings::kPointer, ColourRole::Line } },
        { "borderColour", { strings::kBorder, ColourRole::Border } },
    };
    for (const auto& [name, what] : buttons)
    {
        auto* button = new QPushButton(text(what.first), this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        const ColourRole role = what.second;
        connect(button, &QPushButton::clicked, this, [this, role] { chooseColour(role); });
        colours->addWidget(button);
    }
    // Model and circle labels can point at another place: the editor closes as with
    // OK and the next press on the model sets the new anchor.
    QPushButton* move = nullptr;
    if (!label.IsScreenLabel())
    {
        move = new QPushButton(text(strings::kMove), this);
        move->setObjectName(QStringLiteral("movePoint"));
        move->setAutoDefault(false);
        connect(move,
                &QPushButton::clicked,
                this,
                [this]
                {
                    const int32_t index = m_index;
                    accept();
                    emit movePointRequested(index);
                });
    }
    layout->addLayout(colours);

    m_applyAll = check("applyToAll", text(strings::kApplyToAll));
    auto* ok = new QDialogButtonBox(this);
    ok->addButton(text(strings::kOK), QDialogButtonBox::AcceptRole)
      ->setObjectName(QStringLiteral("ok"));
    ok->addButton(text(strings::kCancel), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_applyAll);
    if (move != nullptr)
    {
        bottom->addWidget(move);
    }
    bottom->addStretch();
    bottom->addWidget(ok);
    layout->addLayout(bottom);

    // What a kind of label has no use for.
    m_showAlways->setEnabled(!m_screen);
    m_omitLine->setEnabled(!m_screen);
    m_stipple->setEnabled(!label.IsScreenLabel());
    const bool pointer = label.kind == NLabel::kModel;
    m_pointerCaption->setVisible(pointer);
    m_pointer->setVisible(pointer);
    m_width->setVisible(label.IsScreenLabel());
    m_widthText->setVisible(label.IsScreenLabel());
}

void DlgAnnotation::showLabel()
{
    const NLabel& label = edited();
    QStringList lines;
    for (const std::u16string& line : label.style.textLines)
    {
        lines << QString::fromStdU16String(line);
    }
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
    m_text->selectAll();
    m_text->setFocus();

    const uint32_t flags = label.style.flags;
    const std::pair<QCheckBox*, uint32_t> boxes[] = {
        { m_border, NLabelStyle::kBorder },         { m_transparent, NLabelStyle::kTransparent },
        { m_onTop, NLabelStyle::kAlwaysOnTop },     { m_omitLine, NLabelStyle::kOmitLine },
        { m_showAlways, NLabelStyle::kShowAlways }, { m_stipple, NLabelStyle::kStipple },
    };
    for (const auto& [box, flag] : boxes)
    {
        box->setChecked((flags & flag) != 0);
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { setFlag(flag, on); });
    }
    m_pointer->setCurrentIndex((flags & NLabelStyle::kPointerArrow)  ? 2
                               : (flags & NLabelStyle::kPointerSpot) ? 1
                                                                     : 0);
    m_alignment->setCurrentIndex((flags & NLabelStyle::kRightAligned) ? 2
                                 : (flags & NLabelStyle::kCentred)    ? 1
                                                                      : 0);
    connect(m_pointer,
            &QComboBox::currentIndexChanged,
            this,
            [this](int i)
            {
                changeStyle(
                  [i](NLabel& l)
                  {
                      l.style.flags &= ~NLabelStyle::kPointerMask;
                      l.style.flags |= i == 2   ? NLabelStyle::kPointerArrow
                                       : i == 1 ? NLabelStyle::kPointerSpot
                                                : 0u;
                  });
            });
    connect(m_alignment,
            &QComboBox::currentIndexChanged,
            this,
            [this](int i)
            {
                changeStyle(
                  [i](NLabel& l)
                  {
                      l.style.flags &= ~NLabelStyle::kAlignmentMask;
                      l.style.flags |= i == 2   ? NLabelStyle::kRightAligned
                                       : i == 1 ? NLabelStyle::kCentred
                                                : 0u;
                  });
            });
    m_width->setValue(std::clamp<int>(label.textWidth, kMinTextWidth, kMaxTextWidth));
    m_widthText->setText(QString::number(label.textWidth));
    connect(m_width,
            &QSlider::valueChanged,
            this,
            [this](int width)
            {
                m_widthText->setText(QString::number(width));
                changeStyle([width](NLabel& l) { l.textWidth = static_cast<int16_t>(width); });
            });
    // Checking "Apply to all" gives every label of the kind the edited label's style.
    connect(m_applyAll,
            &QCheckBox::toggled,
            this,
            [this](bool on)
            {
                if (!on || m_stale)
                {
                    return;
                }
                const NLabelStyle style = edited().style;
                const int16_t width = edited().textWidth;
                changeStyle(
                  [&style, width](NLabel& l)
                  {
                      constexpr uint32_t own =
                        NLabelStyle::kScreenLabel | NLabelStyle::kCircleLabel |
                        NLabelStyle::kShowAlwaysByProgram | NLabelStyle::kHighlighted;
                      l.style.flags = (l.style.flags & own) | (style.flags & ~own);
                      l.style.fillColour = style.fillColour;
                      l.style.textColour = style.textColour;
                      l.style.borderColour = style.borderColour;
                      l.style.lineColour = style.lineColour;
                      if (l.IsScreenLabel())
                      {
                          l.textWidth = width;
                      }
                  });
            });
}

std::vector<int32_t> DlgAnnotation::targets() const
{
    if (!m_applyAll->isChecked())
    {
        return { m_index };
    }
    std::vector<int32_t> all;
    const NLabelList& labels = m_document.CurrentScene().view.labels;
    const bool screen = edited().IsScreenLabel();
    for (int32_t i = 0; i < labels.Count(); ++i)
    {
        if (labels[i].IsScreenLabel() == screen)
        {
            all.push_back(i);
        }
    }
    return all;
}

void DlgAnnotation::changeStyle(const std::function<void(NLabel&)>& change)
{
    if (m_stale)
    {
        return;
    }
    for (const int32_t i : targets())
    {
        NLabel label = m_document.CurrentScene().view.labels[i];
        change(label);
        m_document.PreviewLabel(i, label);
    }
}

void DlgAnnotation::setFlag(uint32_t flag, bool on)
{
    changeStyle(
      [flag, on](NLabel& l)
      {
          if (on)
          {
              l.style.flags |= flag;
          }
          else
          {
              l.style.flags &= ~flag;
          }
      });
}

void DlgAnnotation::chooseColour(ColourRole role)
{
    if (m_stale)
    {
        return;
    }
    NLabelStyle style = edited().style;
    const QColor current = ToQColor(colourOf(style, role));
    const std::vector<QColor> custom = LabelCustomColours(m_document.CurrentScene().view.labels);
    const std::optional<QColor> chosen =
      m_chooser ? m_chooser(current, custom) : askColour(current, custom, this);
    if (!chosen || !chosen->isValid())
    {
        return;
    }
    const NColour colour = FromQColor(*chosen);
    changeStyle(
      [role, colour](NLabel& l)
      {
          colourOf(l.style, role) = colour;
          // A fill colour is meant to be seen.
          if (role == ColourRole::Fill)
          {
              l.style.flags &= ~NLabelStyle::kTransparent;
          }
      });
    if (role == ColourRole::Fill)
    {
        const QSignalBlocker quiet(m_transparent);
        m_transparent->setChecked(false);
    }
}

void DlgAnnotation::placeBeside(const QWidget* window)
{
    if (window == nullptr)
    {
        return;
    }
    adjustSize();
    const QPoint topRight = window->mapToGlobal(QPoint(window->width(), 0));
    int x = topRight.x() - kScreenMargin;
    const int y = topRight.y() + (window->height() - height()) / 2;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr)
    {
        const QRect area = screen->availableGeometry();
        if (x + width() > area.right() + 1 - kScreenMargin)
        {
            x = area.right() + 1 - kScreenMargin - width();
        }
    }
    move(x, y);
}

void DlgAnnotation::accept()
{
    if (!m_stale && m_index < m_document.CurrentScene().view.labels.Count())
    {
        NStringArray lines;
        for (const QString& line : m_text->toPlainText().split(QLatin1Char('\n')))
        {
            lines.push_back(line.toStdU16String());
        }
        const bool empty = std::all_of(
          lines.begin(), lines.end(), [](const std::u16string& line) { return line.empty(); });
        NLabel label = edited();
        if (empty)
        {
            label.SetText(std::u16string(u"?"));
        }
        else
        {
            label.SetText(lines);
        }
        // One history entry for the text and every style change made while editing.
        m_document.ReplaceLabel(m_index, label);
        AdoptAsDefaultStyle(label);
    }
    QDialog::accept();
}

void DlgAnnotation::reject()
{
    if (m_stale)
    {
        QDialog::reject();
        return;
    }
    const NLabelList& labels = m_document.CurrentScene().view.labels;
    for (int32_t i = 0; i < std::min(labels.Count(), m_before.Count()); ++i)
    {
        if (!(labels[i] == m_before[i]))
        {
            m_document.PreviewLabel(i, m_before[i]);
        }
    }
    if (m_isNew && m_index < labels.Count())
    {
        m_document.RemoveLabel(m_index, false);
    }
    QDialog::reject();
}

} // namespace corvane::ui
