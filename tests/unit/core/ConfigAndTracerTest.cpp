#include "core/ConfigKeys.h"
#include "core/MemoryConfigStore.h"
#include "core/NTracer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane
{
namespace
{

class RecordingSink : public NMessageSink
{
public:
    void ShowMessage(std::u16string_view text, Kind) override
    {
        texts.emplace_back(text);
    }
    std::vector<std::u16string> texts;
};

TEST(ConfigKeys, DefaultsMatchTheSettingsTable)
{
    const struct
    {
        config::IntKey key;
        const char* section;
        const char* name;
        uint32_t expected;
    } cases[] = {
        {config::kTrace, "layout", "trace", 0},
        {config::kSplit, "layout", "split", 76000},
        {config::kSplitMain, "layout", "splitM", 75000},
        {config::kSplitDictionary, "layout", "splitdict", 50000},
        {config::kShift, "layout", "shift", 0},
        {config::kBackGradient, "config", "BackGradient", 1},
        {config::kStatusBar, "config", "StBar", 1},
        {config::kLang, "language", "lang", 0xFFFFFFFFu},
        {config::kDirLang, "language", "dirlang", 1},
        {config::kTreeLang, "language", "treelang", 1},
        {config::kAnnoLang, "language", "annoLang", 1},
        {config::kMainViewBackGradient, "MainView", "BackGradient", 0},
        {config::kMainViewBackColor, "MainView", "BackColor", 5},
        {config::kMainViewFontSize, "MainView", "FontSize", 0},
        {config::kMainViewPng, "MainView", "png", 0},
    };
    const MemoryConfigStore empty;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.key.section, c.section);
        EXPECT_STREQ(c.key.key, c.name);
        EXPECT_EQ(empty.GetInt(c.key.section, c.key.key, c.key.defaultValue), c.expected);
    }
    EXPECT_EQ(empty.GetText(config::kZOffset.section, config::kZOffset.key,
                            config::kZOffset.defaultValue),
              u"0.0001f");
    EXPECT_EQ(static_cast<int32_t>(config::kLang.defaultValue), -1);
}

TEST(MemoryConfigStore, ValuesRoundTripAndTypesStayApart)
{
    MemoryConfigStore store;
    store.WriteInt("layout", "split", 0xFFFFFFFFu);
    store.WriteText("config", "version", u"2.3.36 \u00e9\u4e2d");
    EXPECT_EQ(store.GetInt("layout", "split", 1), 0xFFFFFFFFu);
    EXPECT_EQ(store.GetText("config", "version", u""), u"2.3.36 \u00e9\u4e2d");
    // A text read as a number (and the reverse) is absent: the default comes back.
    EXPECT_EQ(store.GetInt("config", "version", 7), 7u);
    EXPECT_EQ(store.GetText("layout", "split", u"dflt"), u"dflt");
    // Keys and sections are case-sensitive.
    EXPECT_EQ(store.GetInt("Layout", "split", 5), 5u);
}

TEST(NTracer, ShowsEveryStepInOrderOnlyWhileTracingIsOn)
{
    MemoryConfigStore store;
    RecordingSink sink;
    const NTracer tracer(store, sink);

    tracer.Trace(u"InitInstance");
    EXPECT_TRUE(sink.texts.empty());

    store.WriteInt("layout", "trace", 1);
    tracer.Trace(u"InitInstance");
    tracer.Trace(u"OnCreate Mtv...");
    store.WriteInt("layout", "trace", 0); // read again at every trace point
    tracer.Trace(u"hidden");
    store.WriteInt("layout", "trace", 2);
    tracer.Trace(u"end init instance");

    const std::vector<std::u16string> expected = {
        u"TRACER: InitInstance", u"TRACER: OnCreate Mtv...", u"TRACER: end init instance"};
    EXPECT_EQ(sink.texts, expected);
}

} // namespace
} // namespace corvane
