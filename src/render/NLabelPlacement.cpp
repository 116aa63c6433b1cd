#include "render/NLabelPlacement.h"

#include <algorithm>
#include <utility>

namespace corvane
{

void NLabelPlacements::BeginViewport(int viewport, int32_t labelCount)
{
    if (viewport < 0)
    {
        return;
    }
    const size_t index = static_cast<size_t>(viewport);
    if (index >= m_viewports.size())
    {
        m_viewports.resize(index + 1);
    }
    Viewport& v = m_viewports[index];
    const size_t count = static_cast<size_t>(std::max<int32_t>(labelCount, 0));
    v.placements.assign(count, NLabelPlacement{});
    if (v.facing.size() != count)
    {
        v.facing.assign(count, NLabelFacing{});
    }
}

void NLabelPlacements::KeepViewports(int count)
{
    if (count >= 0 && static_cast<size_t>(count) < m_viewports.size())
    {
        m_viewports.resize(static_cast<size_t>(count));
    }
}

const NLabelPlacements::Viewport* NLabelPlacements::Find(int viewport) const
{
    if (viewport < 0 || static_cast<size_t>(viewport) >= m_viewports.size())
    {
        return nullptr;
    }
    return &m_viewports[static_cast<size_t>(viewport)];
}

const NLabelPlacement* NLabelPlacements::At(int viewport, int32_t label) const
{
    const Viewport* v = Find(viewport);
    if (v == nullptr || label < 0 || static_cast<size_t>(label) >= v->placements.size())
    {
        return nullptr;
    }
    return &v->placements[static_cast<size_t>(label)];
}

NLabelPlacement* NLabelPlacements::At(int viewport, int32_t label)
{
    return const_cast<NLabelPlacement*>(std::as_const(*this).At(viewport, label));
}

NLabelFacing* NLabelPlacements::FacingAt(int viewport, int32_t label)
{
    const Viewport* v = Find(viewport);
    if (v == nullptr || label < 0 || static_cast<size_t>(label) >= v->facing.size())
    {
        return nullptr;
    }
    return &m_viewports[static_cast<size_t>(viewport)].facing[static_cast<size_t>(label)];
}

int32_t NLabelPlacements::HitTest(int viewport, int x, int y) const
{
    const Viewport* v = Find(viewport);
    if (v == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < v->placements.size(); ++i)
    {
        const NLabelPlacement& p = v->placements[i];
        if (p.boxValid && (p.visible || p.screenLabel) && p.box.Contains(x, y))
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

} // namespace corvane
