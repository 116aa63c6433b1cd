// Feeds arbitrary bytes to the view file reader. Beyond "no crash, no leak, no undefined
// behaviour" it checks one property: whatever a file held, the view read from it is
// written and read again without change (writing the re-read view gives the same bytes).

#include "app/InfoJson.h"
#include "core/NMessageSink.h"
#include "views/ViewFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace
{
class CountingSink : public corvane::NMessageSink
{
  public:
    void ShowMessage(std::u16string_view text, Kind) override
    {
        messages.emplace_back(text);
    }
    corvane::NStringArray messages;
};

std::span<const uint8_t> asBytes(const std::string& bytes)
{
    return { reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() };
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    NImageList images;
    CountingSink sink;
    NViewState view;
    const Result<int32_t> version = ReadView(view, { data, size }, { -1, &images, &sink });
    if (!version.ok())
    {
        return 0;
    }
    if (sink.messages.size() > 2)
    {
        std::fprintf(stderr, "the reader reported %zu messages\n", sink.messages.size());
        std::abort();
    }
    (void)app::JsonText(app::ViewInfo(view, version.value(), sink.messages));

    const std::string first = ViewToBytes(view, images);
    NViewState again;
    if (!ReadView(again, asBytes(first), { -1, &images, nullptr }).ok())
    {
        std::abort();
    }
    if (ViewToBytes(again, images) != first)
    {
        std::fprintf(stderr, "a written view does not read back to the same bytes\n");
        std::abort();
    }
    return 0;
}
