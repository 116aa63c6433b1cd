#include "views/MainViewCommands.h"

#include "model/NModel.h"

namespace corvane
{

int OrientationOfCommand(int command)
{
    if (command >= cmd::kAnterior && command <= cmd::kInferior)
    {
        return command - cmd::kAnterior;
    }
    return -1;
}

int32_t LabelKindOfCommand(int command)
{
    switch (command)
    {
        case cmd::kNewCommentLabel:
        case cmd::kMenuCommentLabel:
            return kLabelKindComment;
        case cmd::kNewPointerLabel:
            return kLabelKindPointer;
        case cmd::kNewCircleLabel:
            return kLabelKindCircle;
        default:
            return 0;
    }
}

int TransitionFrameCount(int loadedObjectCount, bool imageView)
{
    const int n = loadedObjectCount;
    if (imageView || n <= 4)
    {
        return 80;
    }
    if (n < 10)
    {
        return 60;
    }
    if (n < 15)
    {
        return 40;
    }
    if (n < 30)
    {
        return 30;
    }
    if (n < 100)
    {
        return 20;
    }
    if (n < 300)
    {
        return 10;
    }
    if (n < 1000)
    {
        return 8;
    }
    return 5;
}

NViewState MakeFirstStartView(const NModel& model)
{
    const int32_t count = model.ObjectCount();
    NViewState view{ NStateArray(count) };
    view.camera.Reset();
    NFocusBox box = NFocusBox::Empty();
    const NStateArray& excluded = model.ExclusionMask();
    for (int32_t i = 0; i < count; ++i)
    {
        const NObjectRecord* record = model.ObjectRecord(i);
        if (record == nullptr || record->IsDeleted() || record->vertexBytes == 0 ||
            excluded.Get(i) != 0)
        {
            continue;
        }
        view.states.Set(i, kStateShown | kStateSelected);
        box.Unite(NFocusBox{ record->boxMin, record->boxMax });
    }
    if (!box.IsEmpty())
    {
        view.camera.focusBox = box;
    }
    return view;
}

PanStep PanStepOfCommand(int command)
{
    switch (command)
    {
        case cmd::kPanRight:
            return { 10, 0 };
        case cmd::kPanLeft:
            return { -10, 0 };
        case cmd::kPanUp:
            return { 0, 10 };
        case cmd::kPanDown:
            return { 0, -10 };
        default:
            return {};
    }
}

} // namespace corvane
