// The label font drawn with Qt: whatever face is asked, the glyphs come from one
// scalable font, and building the whole glyph range prints nothing.
#include "ui/render/QtGlyphRasteriser.h"

#include "render/LabelLayout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

using corvane::NGlyphBitmap;
using corvane::ui::QtGlyphRasteriser;

namespace
{

// A font that exists in one size only: an 8-pixel "A" in the BDF text format.
const char kBitmapFont[] = R"(STARTFONT 2.1
FONT -Corvane-Test Bitmap-Medium-R-Normal--8-80-75-75-C-80-ISO10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 8 8 0 0
STARTPROPERTIES 7
FOUNDRY "Corvane"
FAMILY_NAME "Test Bitmap"
PIXEL_SIZE 8
FONT_ASCENT 8
FONT_DESCENT 0
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 1
STARTCHAR A
ENCODING 65
SWIDTH 1000 0
DWIDTH 8 0
BBX 8 8 0 0
BITMAP
18
24
42
42
7E
42
42
00
ENDCHAR
ENDFONT
)";

int g_warnings = 0;
QtMessageHandler g_previousHandler = nullptr;

void CountingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
    {
        ++g_warnings;
    }
    g_previousHandler(type, context, text);
}

class QtGlyphRasteriserTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        // Registered once: the font database keeps application fonts for the process.
        ASSERT_TRUE(s_folder.isValid());
        const std::string path = s_folder.filePath(QStringLiteral("bitmap.bdf")).toStdString();
        std::ofstream(path) << kBitmapFont;
        s_bitmapFamilies = QFontDatabase::applicationFontFamilies(
          QFontDatabase::addApplicationFont(QString::fromStdString(path)));
    }

    static QTemporaryDir s_folder;
    static QStringList s_bitmapFamilies;
};

QTemporaryDir QtGlyphRasteriserTest::s_folder;
QStringList QtGlyphRasteriserTest::s_bitmapFamilies;

TEST_F(QtGlyphRasteriserTest, EveryFaceIsDrawnInAScalableFont)
{
    ASSERT_EQ(s_bitmapFamilies, QStringList{ QStringLiteral("Test Bitmap") });
    // The fixture is what it claims: asked for plainly, Qt picks the bitmap font.
    QFont plain(QStringLiteral("Test Bitmap"));
    plain.setPixelSize(12);
    ASSERT_EQ(QFontInfo(plain).family(), QStringLiteral("Test Bitmap"));
    ASSERT_FALSE(QFontDatabase::isSmoothlyScalable(QStringLiteral("Test Bitmap")));

    for (const char* face : { "Arial", "Test Bitmap", "No Such Face" })
    {
        SCOPED_TRACE(face);
        QtGlyphRasteriser rasteriser(QString::fromLatin1(face), 700, -12, 1.0);
        const QString family = QFontInfo(rasteriser.Font()).family();
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(family)) << family.toStdString();
        NGlyphBitmap glyph;
        ASSERT_TRUE(rasteriser.Rasterise(u'A', glyph));
        // A 12-pixel capital, in a box that leaves a pixel or two around it.
        EXPECT_GE(glyph.width, 6);
        EXPECT_GE(glyph.height, 8);
        EXPECT_LE(glyph.height, 16);
    }
}

TEST_F(QtGlyphRasteriserTest, TheGlyphRangeIsBuiltWithoutWarnings)
{
    QtGlyphRasteriser rasteriser;
    g_warnings = 0;
    g_previousHandler = qInstallMessageHandler(&CountingHandler);
    int drawn = 0;
    NGlyphBitmap glyph;
    for (int code = 1; code <= corvane::kGlyphCount; ++code)
    {
        drawn += rasteriser.Rasterise(static_cast<char16_t>(code), glyph) ? 1 : 0;
    }
    qInstallMessageHandler(g_previousHandler);
    EXPECT_EQ(g_warnings, 0);
    // Latin, Greek and Cyrillic are in the face; Devanagari (shaped, never a single
    // glyph) is not drawn.
    EXPECT_GT(drawn, 500);
    EXPECT_TRUE(rasteriser.Rasterise(u'\u00e9', glyph));
    EXPECT_TRUE(rasteriser.Rasterise(u'\u0416', glyph));
    EXPECT_FALSE(rasteriser.Rasterise(u'\u0915', glyph));
}

} // namespace
