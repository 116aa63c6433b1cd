#pragma once

#include "core/Result.h"

#include <QImage>

#include <cstdint>
#include <string>

class QWidget;

namespace corvane
{
class NConfigStore;
}

namespace corvane::ui
{

class NTileView;

// The picture a file gets from a drawing of the main view (top row first): opaque, or,
// when transparentBackground is set, with alpha 0 on every pixel whose colour is exactly
// the background colour (0x00BBGGRR). With a gradient only the pixels that kept the
// plain colour become transparent.
QImage PrepareExportImage(const QImage& picture,
                          uint32_t backgroundColour,
                          bool transparentBackground);

// The main view's scene drawn offscreen, as the view draws it (backgrounds, settings,
// highlights), at the view's size in pixels: whatever covers the window on the screen
// is not in it. An error says why nothing could be drawn.
Result<QImage> RenderMainViewImage(NTileView& view);

// Draws the main view and writes the picture to path in the format its extension names
// (png, jpg, pcx, bmp, tga, gif). A PNG gets a transparent background when "MainView"
// "png" is non-zero. An unknown extension or a failed write leaves nothing behind.
Status ExportMainViewImage(NTileView& view, const std::string& path, const NConfigStore& config);

// "Save as Image": asks for a file (the view's name proposed, "bmp" added when no
// extension is typed, an existing file replaced only after a question) and writes the
// main view's picture there; tells the user when it cannot.
void SaveMainViewImage(QWidget* parent, NTileView& view, NConfigStore& config);

} // namespace corvane::ui
