#pragma once

#include "core/NMessageSink.h"

class QWidget;

namespace corvane::ui
{

// Shows core messages in modal message boxes titled with the application name.
class QtMessageSink : public NMessageSink
{
public:
    void ShowMessage(std::u16string_view text, Kind kind) override;
    void setParent(QWidget* parent)
    {
        m_parent = parent;
    }

private:
    QWidget* m_parent = nullptr;
};

} // namespace corvane::ui
