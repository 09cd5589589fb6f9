// The state's optional "info" member: read into the instrument, written back only when it holds
// something (so every other state keeps its bytes), and readers that do not know it ignore it.
#include "StateTestSupport.h"

using namespace velmora;
using namespace velmora::testing;

TEST (StateInfo, RoundTripsAndIsAbsentWhereThereIsNone)
{
    VelmoraAudioProcessor p;
    const auto fresh = stateText (p);
    EXPECT_FALSE (stateJson (p).contains ("info"));

    auto document = stateJson (p);
    document["info"] = { { "category", "Bass" }, { "description", "A low hum" }, { "modWheel", "opens the filter" },
                         { "macros", { "brightness", "", "width", "" } }, { "unknown", 1 } };
    restore (p, document);
    const auto info = p.getPresetInfo();
    EXPECT_EQ (info.category, "Bass");
    EXPECT_EQ (info.description, "A low hum");
    EXPECT_EQ (info.modWheel, "opens the filter");
    EXPECT_EQ (info.aftertouch, "");
    EXPECT_EQ (info.macros[0], "brightness");
    EXPECT_EQ (info.macros[2], "width");

    // Written back: the fields that hold something, the macros up to the last one used.
    const auto written = stateJson (p)["info"];
    EXPECT_EQ (written, nlohmann::json ({ { "category", "Bass" }, { "description", "A low hum" }, { "modWheel", "opens the filter" },
                                          { "macros", { "brightness", "", "width" } } }));

    // A state without it leaves none, and the bytes are a fresh state's again.
    document.erase ("info");
    restore (p, document);
    EXPECT_TRUE (p.getPresetInfo().isEmpty());
    EXPECT_EQ (stateText (p), fresh);

    // Members of the wrong type read as empty; the rest of the state restores as before.
    document["info"] = { { "category", 7 }, { "description", "kept" }, { "macros", "not a list" } };
    document["setting"]["MASTER_VOLUME"] = -9.0;
    restore (p, document);
    EXPECT_EQ (p.getPresetInfo().category, "");
    EXPECT_EQ (p.getPresetInfo().description, "kept");
    EXPECT_EQ (p.parameterValue (Param::masterVolume), -9.0f);
}
