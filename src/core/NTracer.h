#pragma once

#include "core/NConfigStore.h"
#include "core/NMessageSink.h"

#include <string_view>

namespace corvane
{

// Reports start-up steps. When "layout"/"trace" is non-zero, every step shows a
// modal "TRACER: <step>" message; the value is read at every trace point, so
// tracing can be switched on in the settings file without rebuilding.
class NTracer
{
public:
    NTracer(const NConfigStore& config, NMessageSink& sink);

    void Trace(std::u16string_view step) const;

private:
    const NConfigStore& m_config;
    NMessageSink& m_sink;
};

} // namespace corvane
