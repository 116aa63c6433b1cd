#include "app/Commands.h"
#include "core/NMessageSink.h"
#include "core/Utf.h"
#include "views/NImageList.h"
#include "views/ViewFile.h"

#include <QFile>

#include <cstdio>

namespace corvane::app
{
namespace
{
// The command line shows the reader's messages ("Checksum Error", ...) on standard error.
class StderrSink : public NMessageSink
{
  public:
    void ShowMessage(std::u16string_view text, Kind) override
    {
        std::fprintf(stderr, "corvane: %s\n", toUtf8(text).c_str());
    }
};
} // namespace

// Reads a view file of any version and writes it in the current one. The output is
// replaced atomically, so converting a file onto itself is safe and a failed write
// leaves whatever was there before.
int runConvert(const QString& inputPath, const QString& outputPath)
{
    NViewState view;
    StderrSink sink;
    const std::string input = QFile::encodeName(inputPath).toStdString();
    const std::string output = QFile::encodeName(outputPath).toStdString();
    const Result<int32_t> version = LoadView(view, input, { -1, &ProgramImageList(), &sink });
    if (!version.ok())
    {
        std::fprintf(stderr, "corvane: %s\n", version.error().c_str());
        return 1;
    }
    if (const Status saved = SaveView(view, output, ProgramImageList()); !saved.ok())
    {
        std::fprintf(
          stderr, "corvane: cannot write %s: %s\n", output.c_str(), saved.error().c_str());
        return 1;
    }
    return 0;
}

} // namespace corvane::app
