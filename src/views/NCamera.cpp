#include "views/NCamera.h"

namespace corvane
{

void NCamera::Reset()
{
    transform.Reset(NTransform::kResetAll);
    focusBox.Reset();
}

NCamera NCamera::Interpolate(const NCamera& a, const NCamera& b, double t)
{
    NCamera r;
    r.transform = NTransform::Interpolate(a.transform, b.transform, t);
    r.focusBox = NFocusBox::Interpolate(a.focusBox, b.focusBox, t);
    return r;
}

} // namespace corvane
