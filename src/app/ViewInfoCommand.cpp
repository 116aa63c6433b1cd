#include "app/Commands.h"
#include "app/InfoJson.h"
#include "core/NMessageSink.h"
#include "views/NImageList.h"
#include "views/ViewFile.h"

#include <QFile>

#include <cstdio>

namespace corvane::app
{
namespace
{
// Keeps the reader's messages for the "messages" member instead of printing them.
class CollectingSink : public NMessageSink
{
  public:
    void ShowMessage(std::u16string_view text, Kind) override
    {
        messages.emplace_back(text);
    }
    NStringArray messages;
};
} // namespace

// Prints one JSON object describing the view file as read, with the object count the
// file itself gives. A damaged file is described as far as it could be read; only a
// file that cannot be opened or is too short to be a view fails.
int runViewInfo(const QString& viewPath)
{
    NViewState view;
    CollectingSink sink;
    const std::string path = QFile::encodeName(viewPath).toStdString();
    const Result<int32_t> version = LoadView(view, path, { -1, &ProgramImageList(), &sink });
    if (!version.ok())
    {
        std::fprintf(stderr, "corvane: %s\n", version.error().c_str());
        return 1;
    }
    const std::string json = JsonText(ViewInfo(view, version.value(), sink.messages));
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace corvane::app
