// A short, deterministic fuzz pass over the readers a player's files and the
// shipped templates go through: the settings reader and the template loader
// (and a table through the object mapper). The corpus is the real files,
// damaged in the ways found on players' machines and by a seeded generator;
// every input must come back as a value or a refusal, never as a crash, a
// hang or a sanitizer report. It runs in the normal test program; no fuzzing
// engine is needed.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/config/StaffConfigs.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/GameSettings.h"
#include "game/framework/JsonMgr.h"
#include "game/support/GameTest.h"

namespace {

std::string Source(const std::string& relative) { return testsupport::ReadFile(CC_SOURCE_DIR "/" + relative); }

std::string Repeat(const std::string& part, size_t n) {
    std::string out;
    out.reserve(part.size() * n);
    for (size_t i = 0; i < n; ++i) out += part;
    return out;
}

// The hand-made damage: what players, disks and older builds were seen to do.
std::vector<std::string> KnownDamage(const std::string& seed) {
    std::vector<std::string> out = {
        "",
        std::string("\0\0\0\0", 4),
        "\xEF\xBB\xBF" + seed,                       // a byte-order mark
        seed.substr(0, seed.size() / 2),              // cut off half way
        seed + seed,                                   // written twice
        "[" + seed + "]",
        Repeat("[", 60'000) + Repeat("]", 60'000),   // nested far too deep
        Repeat(R"({"a":)", 60'000) + "1" + Repeat("}", 60'000),
        Repeat("[", 129) + Repeat("]", 129),
        "{\"name\":\"\xC3\x28\xFF\xFE\"}",            // broken UTF-8
        "{\"name\":\"" + std::string(200'000, 'x') + "\"}",
    };
    // Every number of the seed replaced by values beyond every range.
    for (const char* number : {"1e10", "-1", "1e39", "-1e308", "1e400", "9223372036854775808", "-0", "0.5",
                               "99999999999999999999999", "\"7\"", "null", "true", "[]", "{}"}) {
        std::string text;
        for (size_t i = 0; i < seed.size(); ++i) {
            const char c = seed[i];
            const bool starts = (c >= '0' && c <= '9') && (i == 0 || !(std::isalnum(static_cast<unsigned char>(seed[i - 1])) ||
                                                                       seed[i - 1] == '.' || seed[i - 1] == '_'));
            if (!starts) {
                text += c;
                continue;
            }
            while (i < seed.size() && (std::isdigit(static_cast<unsigned char>(seed[i])) || seed[i] == '.' ||
                                       seed[i] == 'e' || seed[i] == 'E' || seed[i] == '-' || seed[i] == '+'))
                ++i;
            --i;
            text += number;
        }
        out.push_back(std::move(text));
    }
    return out;
}

// Seeded byte damage: flips, cuts, repeats and structural characters.
std::vector<std::string> Mutations(const std::string& seed, uint32_t salt, int count) {
    std::mt19937 random(0xC10Du + salt);
    const std::string structural = "{}[]\":,\\0123456789.eE-+ntfu";
    std::vector<std::string> out;
    for (int n = 0; n < count; ++n) {
        std::string text = seed;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            switch (random() % 5) {
                case 0: text[at] = static_cast<char>(random() & 0xFF); break;
                case 1: text[at] = structural[random() % structural.size()]; break;
                case 2: text.erase(at, 1 + random() % 16); break;
                case 3: text.insert(at, text.substr(at, 1 + random() % 32)); break;
                case 4: text.resize(at); break;
            }
        }
        out.push_back(std::move(text));
    }
    return out;
}

std::vector<std::string> Corpus(const std::string& seed, uint32_t salt, int mutations = 300) {
    std::vector<std::string> corpus = KnownDamage(seed);
    for (auto& m : Mutations(seed, salt, mutations)) corpus.push_back(std::move(m));
    return corpus;
}

class DamagedInputFuzzTest : public testsupport::GameTest {};

TEST_F(DamagedInputFuzzTest, TheSettingsReaderTakesEveryDamagedFile) {
    engine::Application::SetStreamingAssetsPath(CC_SOURCE_DIR "/assets");
    const std::string seed = R"({ "networkTimeSites": ["https://a.example", "https://b.example"],
        "fonts": { "path": "/usr/share/fonts/x.ttc", "face": 2, "fallbackFace": 0 },
        "sdk": { "clientId": "id", "region": 3, "debug": false } })";
    const auto corpus = Corpus(seed, 1);
    engine::LogCapture quiet;
    GameSettings* settings = GameSettings::Instance();
    const auto userFile = engine::Application::PersistentDataPath() / GameSettings::kFileName;
    for (size_t i = 0; i < corpus.size(); ++i) {
        SCOPED_TRACE(i);
        std::filesystem::remove(userFile);  // a new file each time: truncating one waits for the disk
        testsupport::WriteFile(userFile, corpus[i]);
        settings->Reload();
        const int32_t face = settings->GetInt("fonts.face", 2, 0, 0xFFFF);
        EXPECT_TRUE(face >= 0 && face <= 0xFFFF);
        EXPECT_TRUE(std::isfinite(settings->GetNumber("sdk.region", 1)));
        settings->GetString("fonts.path", "fallback");
        settings->GetBool("sdk.debug", true);
        settings->GetStringList("networkTimeSites");
        settings->Has("sdk.clientId");
    }
}

TEST_F(DamagedInputFuzzTest, TheTemplateLoaderTakesEveryDamagedTemplate) {
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    struct Seed {
        const char* file;
        const char* name;
    };
    const Seed seeds[] = {{"assets/Resources/UI/Canvas.json", "Canvas"},
                          {"assets/Resources/Sound/soundObj.json", "soundObj"},
                          {"assets/ui/TipsPanel.json", "TipsPanel"}};
    engine::LogCapture quiet;
    uint32_t salt = 10;
    size_t parsed = 0;
    for (const Seed& s : seeds) {
        const auto corpus = Corpus(Source(s.file), salt++, 200);
        for (size_t i = 0; i < corpus.size(); ++i) {
            SCOPED_TRACE(std::string(s.file) + " #" + std::to_string(i));
            auto asset = engine::TemplateAsset::Parse({s.name, s.file, s.file}, corpus[i]);
            if (!asset) continue;
            ++parsed;
            asset->ComponentTypes();
            if (engine::GameObject* root = asset->Instantiate()) engine::Destroy(root);
            if (i % 32 == 0) Frames(1);
        }
    }
    Frames(1);
    EXPECT_GT(parsed, 0u);  // the corpus reaches past the parser
}

TEST_F(DamagedInputFuzzTest, ATableReadThroughTheObjectMapperTakesEveryDamagedTable) {
    const auto corpus = Corpus(Source("tests/fixtures/saves/tables/Json/tbbuff.json"), 20);
    engine::LogCapture quiet;
    size_t loaded = 0;
    for (size_t i = 0; i < corpus.size(); ++i) {
        SCOPED_TRACE(i);
        auto result =
            JsonMgr::Instance()->TryDeserializeJsonString<std::vector<BuffConfig>>(corpus[i], JsonType::ObjectMapper, "tbbuff");
        if (!result.Loaded()) {
            EXPECT_TRUE(result.value.empty());
            continue;
        }
        ++loaded;
        for (const BuffConfig& row : result.value) EXPECT_FALSE(std::isinf(row.buffEffectValue));
    }
    EXPECT_GT(loaded, 0u);
}

}  // namespace
