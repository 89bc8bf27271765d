// The basket window's definitions and their files: loading (older files converted into the baskets
// folder), saving, exporting, removing and naming.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/cache/RecordForm.h"
#include "windows/baskets/BasketStore.h"

namespace {

void WriteUtf16(const QString& path, const QStringList& lines)
{
    ASSERT_TRUE(DataFile::WriteLines(path, lines)) << path.toStdString();
}

QStringList ReadBack(const QString& path)
{
    QStringList lines;
    EXPECT_TRUE(DataFile::ReadLines(path, BasketFile::MaxLine, lines)) << path.toStdString();
    return lines;
}

TEST(BasketStoreTest, LoadsFilesAndRefusesWhatItCannotTake)
{
    TempCwd cwd;
    QDir().mkdir("Baskets");
    WriteUtf16("Baskets/Tech.txt", {"10=Price Weighted~11=SPY~", "1=IBM~2=BUY~8=100~", "1=MSFT~8=200~"});
    WriteUtf16("Baskets/Bad.txt", {"hello", "1=IBM~8=100~"});
    WriteUtf16("Baskets/Empty.txt", {});
    WriteUtf16("Baskets/Tech.csv", {"1=GE~8=1~"});
    WriteUtf16("Baskets/NoDot", {"1=GE~8=1~"});
    using L = CBasketStore::Load;
    struct Case {
        const char* path;
        L result;
        const char* name;
    };
    const Case cases[] = {
        {"Baskets/Tech.txt", L::Loaded, "Tech"}, {"Baskets/Tech.csv", L::Duplicate, ""}, // the same name again
        {"Baskets/Bad.txt", L::Malformed, ""},   {"Baskets/Empty.txt", L::Empty, ""},
        {"Baskets/Missing.txt", L::Missing, ""}, {"Baskets/NoDot", L::Loaded, "NoDot"}, // no extension: the whole name
    };
    CBasketStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CBasketStore::CLoaded loaded = store.LoadFile(c.path);
        EXPECT_EQ(int(loaded.result), int(c.result));
        if (c.result != L::Loaded) {
            EXPECT_EQ(loaded.basket, nullptr);
            continue;
        }
        ASSERT_NE(loaded.basket, nullptr);
        EXPECT_EQ(loaded.basket->Name, QString::fromUtf8(c.name));
        EXPECT_EQ(loaded.basket->Path, QString::fromUtf8(c.path));
        EXPECT_FALSE(loaded.converted);
    }
    ASSERT_EQ(store.Templates().size(), 2u);
    EXPECT_EQ(store.Find("Tech")->Items.size(), 2u);
    EXPECT_EQ(store.Find("Tech")->IndexSymbol, "SPY");
}

TEST(BasketStoreTest, AnOlderFileIsConvertedIntoTheBasketsFolder)
{
    TempCwd cwd;
    QDir().mkdir("Baskets");
    // A folder whose name holds ".txt" and ".csv": only the file's own suffix is replaced, and the
    // new file goes to the baskets folder, not next to the older one.
    QDir().mkpath("old.csv.d/list.txt");
    const QString older = "old.csv.d/list.txt/Tech.csv";
    WriteUtf16(older, {"IBM,100,NSDQ,25.5", "MSFT\t200"});
    CBasketStore store;
    const CBasketStore::CLoaded loaded = store.LoadFile(older);
    ASSERT_EQ(int(loaded.result), int(CBasketStore::Load::Loaded));
    EXPECT_TRUE(loaded.converted);
    EXPECT_TRUE(loaded.convertedSaved);
    EXPECT_EQ(loaded.basket->Path, "Baskets/Tech.txt");
    EXPECT_EQ(ReadBack("Baskets/Tech.txt"), (QStringList{"1=IBM~4=NSDQ~6=25.5~8=100~", "1=MSFT~8=200~"}));
    EXPECT_EQ(ReadBack(older), (QStringList{"IBM,100,NSDQ,25.5", "MSFT\t200"})); // the older file stays
}

TEST(BasketStoreTest, SavesExportsRemovesAndNames)
{
    TempCwd cwd;
    CBasketStore store;
    auto basket = std::make_unique<CTemplate>();
    basket->Name = "Tech";
    auto item = std::make_unique<CTemplateItem>();
    item->Symbol = "IBM";
    item->Quantity = "100";
    item->Destination = "<Default>";
    basket->Items.push_back(std::move(item));
    CTemplate* tech = basket.get();
    ASSERT_TRUE(store.Add(std::move(basket)));

    // A fresh working folder has no baskets folder: the first save makes it.
    ASSERT_FALSE(QDir("Baskets").exists());
    ASSERT_TRUE(store.Save(*tech));
    EXPECT_TRUE(QDir("Baskets").exists());
    EXPECT_EQ(tech->Path, "Baskets/Tech.txt");
    EXPECT_EQ(ReadBack("Baskets/Tech.txt"), QStringList{"1=IBM~4=<Default>~8=100~"});
    ASSERT_TRUE(store.Export(*tech, "Baskets/Tech.csv"));
    EXPECT_EQ(ReadBack("Baskets/Tech.csv"), QStringList{"IBM,100"});

    // A temporary basket writes nothing and succeeds.
    CTemplate temporary;
    temporary.Name = "Temp";
    temporary.IsTemporary = true;
    EXPECT_TRUE(store.Save(temporary));
    EXPECT_FALSE(QFile::exists("Baskets/Temp.txt"));

    // Unsafe names are refused.
    for (const char* name : {"", "../x", "a/b", "a\\b", "x.y", "..", "a:b"}) {
        auto bad = std::make_unique<CTemplate>();
        bad->Name = name;
        EXPECT_FALSE(store.Add(std::move(bad))) << name;
        CTemplate unsaved;
        unsaved.Name = name;
        EXPECT_FALSE(store.Save(unsaved)) << name;
    }
    EXPECT_FALSE(store.Add(std::make_unique<CTemplate>(*tech))); // the name is taken

    // New names skip loaded baskets and files in the folder.
    WriteUtf16("Baskets/Basket1.txt", {"1=A~8=1~"});
    auto second = std::make_unique<CTemplate>();
    second->Name = "Basket2";
    ASSERT_TRUE(store.Add(std::move(second)));
    EXPECT_EQ(store.MakeUniqueName(), "Basket3");

    // Removing keeps the file.
    EXPECT_NE(store.Remove("Tech"), nullptr);
    EXPECT_EQ(store.Find("Tech"), nullptr);
    EXPECT_TRUE(QFile::exists("Baskets/Tech.txt"));
    EXPECT_EQ(store.Remove("Tech"), nullptr);
    EXPECT_EQ(store.Templates().size(), 1u);
}

} // namespace
