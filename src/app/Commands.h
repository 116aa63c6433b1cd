#pragma once

#include <QString>
#include <QStringList>

// The command-line modes. Each one runs without a window (except --render, which
// needs a display), never asks for the language, shows no message box and never
// changes the user's settings or last view. Each returns the process exit status.
namespace corvane::app
{

struct RenderOptions
{
    QString viewPath; // empty: the first-start view
    QString outputPath;
    int width = 1280;
    int height = 800;
    int direction = -1; // -1: keep the view's orientation
};

int runModelInfo();
int runViewInfo(const QString& viewPath);
// language: an interface language code for the tables that name things (tree), empty
// for English.
int runExportTable(const QString& table, const QString& language = QString());
int runConvert(const QString& inputPath, const QString& outputPath);
// Structures by name: the language of the tree texts as a code ("la" for Latin).
int runFind(const QString& text, const QString& languageCode);
int runRender(const RenderOptions& options);

// Tables exported by --export-table; each lives beside the subsystem it shows.
int runExportObjects();
int runExportStrings();
int runExportDictionary();
int runExportTree(const QString& languageCode);

} // namespace corvane::app
