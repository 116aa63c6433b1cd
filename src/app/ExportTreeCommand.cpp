#include "app/Commands.h"
#include "core/LanguageCodes.h"
#include "core/NFolders.h"
#include "core/Utf.h"
#include "model/NModel.h"
#include "model/NSystemTable.h"
#include "names/UiStrings.h"
#include "navigation/NStructureTree.h"
#include "views/CatalogStartup.h"
#include "views/NDocument.h"

#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace corvane::app
{

namespace
{
int fail(const std::string& reason)
{
    std::fprintf(stderr, "corvane: %s\n", reason.c_str());
    return 1;
}

const char* kindName(NTreeKind kind)
{
    switch (kind)
    {
        case NTreeKind::System:
            return "system";
        case NTreeKind::Group:
            return "group";
        case NTreeKind::Member:
            return "member";
    }
    return "";
}
} // namespace

// --export-table tree: the structure tree of the first-start view as tab-separated UTF-8,
// a header line and one line per entry in display order, named as the tree names them
// in the given interface language (group names translated).
int runExportTree(const QString& languageCode)
{
    int language = 0;
    if (!languageCode.isEmpty())
    {
        language = -1;
        for (int i = 0; i < kLanguageCount; ++i)
        {
            if (languageCode == QLatin1String(kLanguageCodes[static_cast<size_t>(i)]))
            {
                language = i;
            }
        }
        if (language < 0)
        {
            return fail("unknown language \"" + languageCode.toStdString() +
                        "\" (en, de, es, pt, fr or it)");
        }
    }
    SetCurrentLanguage(language);

    // The model is unpacked into a temporary folder: this mode writes nothing of the
    // user's.
    const NFolders folders(detectPlatformFolders());
    QTemporaryDir scratch;
    if (!scratch.isValid())
    {
        return fail("cannot create a temporary folder");
    }
    CatalogPaths paths;
    paths.programFolder = folders.ProgramFolder();
    paths.sourceFolder = folders.ProgramFolder();
    paths.unpackFolder = scratch.path().toStdString() + "/";
    paths.exclusionViewPath = folders.ExclusionViewPath();
    auto model = LoadCatalog(paths);
    if (!model)
    {
        return fail("cannot load the model data from " + paths.programFolder + ": " +
                    model.error());
    }
    NModel& catalog = *model.value();
    NDocument document;
    {
        NScene scene;
        OpenFirstStartView(scene, catalog);
        document.OpenScene(std::move(scene));
    }
    const NScene& scene = document.CurrentScene();
    NStructureTree tree;
    tree.Build(scene, document.GroupNumbers(), NTreeNaming{ true, language });

    std::string text = "depth\tkind\tsystem\tgroup\tobject\ttext\n";
    for (const NTreeNode& node : tree.Nodes())
    {
        const int32_t object =
          node.kind == NTreeKind::Member ? scene.CatalogIndex(node.number) : -1;
        text += std::to_string(node.depth) + '\t' + kindName(node.kind) + '\t' +
                SystemInfo(node.systemIndex).code + '\t' + std::to_string(node.group) + '\t' +
                std::to_string(object) + '\t' + toUtf8(node.text) + '\n';
    }
    const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    if (written != text.size() || std::fflush(stdout) != 0)
    {
        return fail("cannot write the tree to the standard output");
    }
    return 0;
}

} // namespace corvane::app
