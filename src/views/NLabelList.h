#pragma once

#include "core/NStringArray.h"
#include "views/NLabel.h"

#include <cstdint>
#include <vector>

namespace corvane
{

// The ordered labels of a view, at most kCapacity of them.
class NLabelList
{
  public:
    static constexpr int32_t kCapacity = 800;

    // Which labels a removal takes.
    enum class Which
    {
        All,
        ScreenOnly,
        AllButScreen
    };
    enum class Pointer
    {
        None,
        Spot,
        Arrow
    };
    enum class Alignment
    {
        Left,
        Center,
        Right
    };

    int32_t Count() const
    {
        return static_cast<int32_t>(m_labels.size());
    }
    bool IsEmpty() const
    {
        return m_labels.empty();
    }
    bool IsFull() const
    {
        return Count() >= kCapacity;
    }
    NLabel& operator[](int32_t i);
    const NLabel& operator[](int32_t i) const;
    std::vector<NLabel>::iterator begin()
    {
        return m_labels.begin();
    }
    std::vector<NLabel>::iterator end()
    {
        return m_labels.end();
    }
    std::vector<NLabel>::const_iterator begin() const
    {
        return m_labels.begin();
    }
    std::vector<NLabel>::const_iterator end() const
    {
        return m_labels.end();
    }

    // Appends a new label of the kind and returns it. A full list refuses: it returns
    // nullptr and stays as it is (the caller places no label).
    NLabel* Add(int32_t kind);
    // Appends a copy of a label read or built elsewhere; false when the list is full.
    bool Append(const NLabel& label);

    // Removes the labels that `which` selects; returns how many were removed.
    int32_t Remove(Which which);
    // Removes the label at i; later labels move down.
    void RemoveAt(int32_t i);
    bool HasKind(Which which) const;

    // Every line of every label, in order, each distinct text once.
    NStringArray CollectTexts() const;

    void SetStyleFlag(uint32_t flag, bool on);
    void SetPointer(Pointer pointer);
    void SetAlignment(Alignment alignment);

    // Marks the label at i; i = -1 clears the mark of every label.
    void Mark(int32_t i);

    // Sets or clears kHidden on every shown and loaded screen label. Where a label's
    // box lands in a window (and which label a click hits) is the drawing's business:
    // the renderer keeps it per viewport.
    void HideScreenLabels(bool hide);

    bool operator==(const NLabelList& other) const = default;

  private:
    std::vector<NLabel> m_labels;
};

} // namespace corvane
