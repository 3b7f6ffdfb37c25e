#pragma once
// JsonMgr: the only place where the game turns objects into JSON text and
// back and touches JSON files: the packaged tables ("StreamingAssets/Json/
// <name>.json", read-only) and the files of the private data folder (the save
// "gameSave" and the settings "tbsettingdata"). File names are given without
// folder and extension; ".json" is added here.
//
// Records declare their members with the macros of json/JsonRecord.h; the
// mapping rules are in json/JsonMapper.h. For example
//
//     struct SettingData {
//         int32_t id = 0;
//         float MusicVolume = 0;
//         float SoundVolume = 0;
//         bool isShakeOn = false;
//         bool hasShownStory = false;
//         CC_JSON_FIELDS(id, MusicVolume, SoundVolume, isShakeOn, hasShownStory)
//     };
//
//     JsonMgr::Instance()->SaveData(std::vector<SettingData>{current}, "tbsettingdata", JsonType::ObjectMapper);
//     auto list = JsonMgr::Instance()->LoadData<std::vector<SettingData>>("tbsettingdata", JsonType::ObjectMapper);
//
// Loads never fail towards the caller: on any fault they log and hand back a
// default object (an empty list, a freshly constructed record), and never
// change or delete the file. The Try... forms also say whether the file was
// missing or there but unreadable, so a damaged save can be kept aside.
//
// Every write replaces the file atomically (engine::FileStorage): a failed or
// interrupted write leaves the old file whole, and SaveData answers false.
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/storage/FileStorage.h"
#include "game/framework/BaseManager.h"
#include "game/framework/JsonType.h"
#include "game/framework/json/JsonLoadResult.h"
#include "game/framework/json/JsonMapper.h"

class JsonMgr : public BaseManager<JsonMgr> {
    friend class BaseManager<JsonMgr>;

public:
    // Writes `data` to "<data folder>/<fileName>.json": the object mapper's
    // text for ObjectMapper, an empty text for any other serializer. True when
    // the file now holds the new text; false (logged) when it could not be
    // written, in which case the old file is unchanged.
    template <class T>
    bool SaveData(const T& data, const std::string& fileName, JsonType type) {
        std::string text;
        if (type == JsonType::ObjectMapper) {
            std::string error;
            if (!JsonMapper::ToJson(data, text, fileName, &error)) {
                ReportUnwritable(fileName, error);
                return false;
            }
        }
        return WriteText(DataFilePath(fileName), text);
    }

    // T read from "<data folder>/<fileName>.json", or a default T.
    template <class T>
    T LoadData(const std::string& fileName, JsonType type) {
        return TryLoadData<T>(fileName, type).value;
    }
    template <class T>
    JsonLoadResult<T> TryLoadData(const std::string& fileName, JsonType type) {
        std::string path = DataFilePath(fileName).string();
        engine::ReadResult read = ReadUserFile(path);
        if (read.status == engine::ReadStatus::Missing) return Failed<T>(JsonLoadStatus::Missing, read.error);
        return FromRead<T>(read, type, fileName);
    }

    // T read from the packaged table "StreamingAssets/Json/<fileName>.json",
    // or a default T.
    template <class T>
    T LoadConfigData(const std::string& fileName, JsonType type) {
        return TryLoadConfigData<T>(fileName, type).value;
    }
    template <class T>
    JsonLoadResult<T> TryLoadConfigData(const std::string& fileName, JsonType type) {
        engine::ReadResult read = ReadConfigFile(fileName);
        if (!read.Ok())
            return Failed<T>(StatusOf(read.status), read.error);
        return TryDeserializeJsonString<T>(read.data, type, fileName);
    }

    // T read from the file at `path`, or a default T; `fileName` names it in
    // the log lines.
    template <class T>
    T DeserializeJsonFile(const std::string& path, JsonType type, const std::string& fileName) {
        return TryDeserializeJsonFile<T>(path, type, fileName).value;
    }
    template <class T>
    JsonLoadResult<T> TryDeserializeJsonFile(const std::string& path, JsonType type, const std::string& fileName) {
        return FromRead<T>(ReadWholeFile(path), type, fileName);
    }

    // T parsed from `jsonStr`, or a default T; `fileName` serves only the log lines.
    template <class T>
    T DeserializeJsonString(std::string_view jsonStr, JsonType type, const std::string& fileName) {
        return TryDeserializeJsonString<T>(jsonStr, type, fileName).value;
    }
    template <class T>
    JsonLoadResult<T> TryDeserializeJsonString(std::string_view jsonStr, JsonType type, const std::string& fileName) {
        static_assert(std::is_default_constructible_v<T>, "a type read through JsonMgr needs a parameterless constructor");
        try {
            if (!BeginParse(jsonStr, fileName)) return Failed<T>(JsonLoadStatus::Unreadable, "the text is empty");
            JsonLoadResult<T> result;
            if (type == JsonType::ObjectMapper) {
                jsonmap::ReadError error;
                if (!JsonMapper::FromJson(jsonStr, result.value, &error)) {
                    ReportParseFault(fileName, error.message, error.where);
                    return Failed<T>(JsonLoadStatus::Unreadable, std::move(error.message));
                }
                result.status = JsonLoadStatus::Loaded;
            } else {
                result.error = "no serializer for JsonType " + std::to_string(static_cast<int32_t>(type));
            }
            ReportParsed(fileName);
            return result;
        } catch (const std::exception& e) {
            ReportParseFault(fileName, e.what(), "(no position)");
            return Failed<T>(JsonLoadStatus::Unreadable, e.what());
        } catch (...) {
            ReportParseFault(fileName, "unknown fault", "(no position)");
            return Failed<T>(JsonLoadStatus::Unreadable, "unknown fault");
        }
    }

    // "<data folder>/<fileName>.json" and "<package assets>/Json/<fileName>.json".
    static std::filesystem::path DataFilePath(const std::string& fileName);
    static std::filesystem::path ConfigFilePath(const std::string& fileName);

private:
    JsonMgr() = default;

    static JsonLoadStatus StatusOf(engine::ReadStatus status) {
        switch (status) {
            case engine::ReadStatus::Missing: return JsonLoadStatus::Missing;
            case engine::ReadStatus::ReadFailed: return JsonLoadStatus::ReadFailed;
            default: return JsonLoadStatus::Unreadable;
        }
    }

    template <class T>
    static JsonLoadResult<T> Failed(JsonLoadStatus status, std::string error) {
        JsonLoadResult<T> result;
        result.status = status;
        result.error = std::move(error);
        return result;
    }

    template <class T>
    JsonLoadResult<T> FromRead(const engine::ReadResult& read, JsonType type, const std::string& fileName) {
        if (!read.Ok()) {
            ReportUnreadable(fileName, read.error);
            return Failed<T>(StatusOf(read.status), read.error);
        }
        return TryDeserializeJsonString<T>(read.data, type, fileName);
    }

    static bool WriteText(const std::filesystem::path& path, std::string_view text);
    static engine::ReadResult ReadWholeFile(const std::string& path);
    static engine::ReadResult ReadUserFile(const std::string& path);
    static engine::ReadResult ReadConfigFile(const std::string& fileName);
    static bool BeginParse(std::string_view text, const std::string& fileName);
    static void ReportParsed(const std::string& fileName);
    static void ReportParseFault(const std::string& fileName, std::string_view message, std::string_view where);
    static void ReportUnreadable(const std::string& fileName, std::string_view message);
    static void ReportUnwritable(const std::string& fileName, std::string_view message);
};
