#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

#include "engine/web/web_store.h"

namespace {

using engine::web::StorageArea;
using engine::web::WebStore;

// localStorage as a map, which can be told to refuse as a browser does.
class FakeArea : public StorageArea {
public:
    std::map<std::string, std::string> values;
    bool refuseReads = false;
    bool refuseWrites = false;
    int writes = 0;
    int reads = 0;

    std::optional<std::string> get(const std::string& key, Outcome& outcome) override {
        ++reads;
        outcome = refuseReads ? Outcome::Refused : Outcome::Done;
        if (refuseReads) return std::nullopt;
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    Outcome set(const std::string& key, const std::string& value) override {
        ++writes;
        if (refuseWrites) return Outcome::Refused;
        values[key] = value;
        return Outcome::Done;
    }
};

struct StoreRig {
    FakeArea area;
    std::vector<std::string> log;
    WebStore store{area, [this](const std::string& line) { log.push_back(line); }};
};

TEST(WebStore, ValuesComeBackExactlyAndKeysLiveUnderThePrefix) {
    StoreRig rig;
    const std::vector<float> floats{0.0f, 0.1f, 13.0438032f, -2.5f, FLT_MAX, FLT_MIN, 1.0f / 3.0f};
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const std::string key = "f" + std::to_string(i);
        rig.store.setFloat(key, floats[i]);
        EXPECT_EQ(rig.store.getFloat(key), floats[i]) << key;
    }
    for (const std::int32_t value : {0, 1, -1, 180, INT32_MAX, INT32_MIN}) {
        rig.store.setInt("Time", value);
        EXPECT_EQ(rig.store.getInt("Time"), value);
    }
    for (const std::string value : {"", "On", "i:12", "two\nlines", "f\xC3\xA9te"}) {
        rig.store.setString("Sounds", value);
        EXPECT_EQ(rig.store.getString("Sounds"), value);
    }
    EXPECT_EQ(rig.area.values.count("quartet/Time"), 1u);
    EXPECT_EQ(rig.area.values.at("quartet/Time"), "i:-2147483648");
    EXPECT_EQ(rig.area.values.count("Time"), 0u);
    EXPECT_TRUE(rig.log.empty());
}

TEST(WebStore, AbsentOtherKindOrDamagedValuesReadAsDefaults) {
    StoreRig rig;
    rig.store.setInt("Time", 120);
    EXPECT_EQ(rig.store.getFloat("Time"), 0.0f);
    EXPECT_EQ(rig.store.getString("Time"), "");
    rig.store.setString("Sounds", "Off");
    EXPECT_EQ(rig.store.getInt("Sounds"), 0);
    EXPECT_EQ(rig.store.getInt("Nothing"), 0);
    EXPECT_EQ(rig.store.getFloat("Nothing"), 0.0f);
    EXPECT_EQ(rig.store.getString("Nothing"), "");

    // Values another page or a person put in the storage by hand (each under
    // a key of its own: a key is read from storage once).
    const std::vector<std::string> damaged{"12", "i:", "i:abc", "i:12x", "i:99999999999", "f:", "f:1.5x", "x:1", ""};
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const std::string& text = damaged[i];
        const std::string key = "Hand" + std::to_string(i);
        rig.area.values["quartet/" + key] = text;
        EXPECT_EQ(rig.store.getInt(key), 0) << '"' << text << '"';
        EXPECT_EQ(rig.store.getFloat(key), 0.0f) << '"' << text << '"';
        EXPECT_EQ(rig.store.getString(key), "") << '"' << text << '"';
    }
}

TEST(WebStore, RefusedWritesKeepTheSessionInMemoryWithOneLogLine) {
    StoreRig rig;
    rig.store.setInt("Time", 60);
    rig.area.refuseWrites = true;
    rig.store.setInt("Time", 240);
    rig.store.setFloat("1TimeRecord4min", 42.5f);
    rig.store.setString("Sounds", "Off");
    EXPECT_TRUE(rig.store.inMemory());
    EXPECT_EQ(rig.store.getInt("Time"), 240);
    EXPECT_EQ(rig.store.getFloat("1TimeRecord4min"), 42.5f);
    EXPECT_EQ(rig.store.getString("Sounds"), "Off");
    // Kinds still hold in memory.
    EXPECT_EQ(rig.store.getFloat("Time"), 0.0f);
    // What storage held before still reads where memory has nothing newer.
    rig.area.values["quartet/UnlockColors"] = "f:0.5";
    EXPECT_EQ(rig.store.getFloat("UnlockColors"), 0.5f);
    EXPECT_EQ(rig.log.size(), 1u);
    // After the first refusal the storage is not asked again.
    EXPECT_EQ(rig.area.writes, 2);
}

TEST(WebStore, StorageThatCannotBeReadFallsBackToMemory) {
    StoreRig rig;
    rig.area.values["quartet/Time"] = "i:300";
    rig.area.refuseReads = true;
    EXPECT_EQ(rig.store.getInt("Time"), 0);
    rig.store.setInt("Time", 120);
    EXPECT_EQ(rig.store.getInt("Time"), 120);
    EXPECT_EQ(rig.area.values.at("quartet/Time"), "i:300");
    EXPECT_EQ(rig.log.size(), 1u);
}

// The game reads some values every frame: storage is asked for each key
// once, and every write still reaches it at once.
TEST(WebStore, EachKeyIsReadFromStorageOnceAndEveryWriteGoesThrough) {
    StoreRig rig;
    rig.area.values["quartet/Time"] = "i:180";
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(rig.store.getInt("Time"), 180);
        EXPECT_EQ(rig.store.getFloat("UnlockColors"), 0.0f);  // absent: remembered as absent
    }
    EXPECT_EQ(rig.area.reads, 2);
    rig.store.setFloat("UnlockColors", 0.25f);
    rig.store.setInt("Time", 60);
    rig.store.setInt("Time", 60);
    EXPECT_EQ(rig.area.writes, 3);
    EXPECT_EQ(rig.area.values.at("quartet/Time"), "i:60");
    EXPECT_EQ(rig.area.values.at("quartet/UnlockColors"), "f:0.25");
    // What was written is what is read, as its own kind, without asking storage again.
    EXPECT_EQ(rig.store.getInt("Time"), 60);
    EXPECT_EQ(rig.store.getFloat("Time"), 0.0f);
    EXPECT_EQ(rig.store.getFloat("UnlockColors"), 0.25f);
    rig.store.setString("Sounds", "Off");
    EXPECT_EQ(rig.store.getString("Sounds"), "Off");
    EXPECT_EQ(rig.area.reads, 2);
}

}  // namespace
