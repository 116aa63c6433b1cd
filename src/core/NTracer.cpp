#include "core/NTracer.h"

#include "core/ConfigKeys.h"

#include <string>

namespace corvane
{

NTracer::NTracer(const NConfigStore& config, NMessageSink& sink) : m_config(config), m_sink(sink)
{
}

void NTracer::Trace(std::u16string_view step) const
{
    const auto& key = config::kTrace;
    if (m_config.GetInt(key.section, key.key, key.defaultValue) == 0)
    {
        return;
    }
    std::u16string text = u"TRACER: ";
    text += step;
    m_sink.ShowMessage(text, NMessageSink::Kind::Information);
}

} // namespace corvane
