#include "views/NLinkList.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

NLink makeLink(std::u16string name)
{
    NLink link;
    link.identifier = 7;
    link.related = u"Anatomy";
    link.texts = { u"zero", name, u"http://example.org/x", u"tags", u"keyword", u"description" };
    return link;
}

TEST(Link, EqualInContentComparesTextsOneToFive)
{
    const NLink a = makeLink(u"Femur");
    NLink b = a;
    b.texts[0] = u"different";
    b.identifier = 1;
    b.related = u"elsewhere";
    b.group = 3;
    EXPECT_TRUE(a.SameContent(b)) << "text 0, identifier, folder and group are not compared";

    for (size_t i = 1; i < 6; ++i)
    {
        NLink c = a;
        c.texts[i] += u"!";
        EXPECT_FALSE(a.SameContent(c)) << "text " << i;
    }
}

TEST(Link, SavingGivesAnEmptyFolderTheDefaultAndIdentifierMinusOne)
{
    NLinkList list;
    NLink unfiled = makeLink(u"a");
    unfiled.related.clear();
    list.Add(unfiled);
    list.Add(makeLink(u"b"));

    EXPECT_EQ(list.ApplySaveDefaults(), 1);
    EXPECT_EQ(list[0].related, u"Allgemein");
    EXPECT_EQ(list[0].identifier, -1);
    EXPECT_EQ(list[1].related, u"Anatomy");
    EXPECT_EQ(list[1].identifier, 7);
    EXPECT_EQ(list.ApplySaveDefaults(), 0) << "a second save changes nothing";
}

TEST(Link, TheThousandAndFirstBookmarkIsNotAdded)
{
    NLinkList list;
    for (int i = 0; i < NLinkList::kCapacity; ++i)
    {
        ASSERT_NE(list.Add(makeLink(u"n")), nullptr) << i;
    }
    const NLinkList before = list;
    EXPECT_EQ(list.Add(makeLink(u"one too many")), nullptr);
    EXPECT_EQ(list, before);
}

TEST(Link, FindAndRemove)
{
    NLinkList list;
    list.Add(makeLink(u"a"));
    list.Add(makeLink(u"b"));
    list.Add(makeLink(u"c"));
    NLink probe = makeLink(u"b");
    probe.texts[0] = u"ignored";
    EXPECT_EQ(list.FindSameContent(probe), 1);
    list.RemoveAt(1);
    EXPECT_EQ(list.FindSameContent(probe), -1);
    EXPECT_EQ(list[1].texts[1], u"c");
}

} // namespace
} // namespace corvane
