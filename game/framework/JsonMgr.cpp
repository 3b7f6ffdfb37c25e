/*
 * Does the file access and logging behind the templates of JsonMgr, which do the mapping
 * themselves. A load fetches the whole text through one of the Read functions, passes it through
 * BeginParse and ends in one of the Report functions. Nothing here keeps state between calls, and
 * failures travel back as a status or false after being logged.
 */
#include "game/framework/JsonMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileStorage.h"
#include "game/framework/json/Utf8.h"

namespace {
// The guide table's former name, under which a preview of the text is logged.
constexpr std::string_view kPreviewedTable = "tbguidetaskconfigdata";
// Counted in UTF-16 units, like the length logged by BeginParse, not in bytes of the UTF-8 text.
constexpr std::size_t kPreviewUnits = 200;
}  // namespace

std::filesystem::path JsonMgr::DataFilePath(const std::string& fileName) {
    return engine::Application::PersistentDataPath() / (fileName + ".json");
}

std::filesystem::path JsonMgr::ConfigFilePath(const std::string& fileName) {
    return engine::Application::StreamingAssetsPath() / "Json" / (fileName + ".json");
}

bool JsonMgr::WriteText(const std::filesystem::path& path, std::string_view text) {
    engine::WriteResult written = engine::FileStorage::WriteAtomic(path, text);
    // SaveData returns this false unchanged, so its caller learns of the failure.
    if (!written.Ok()) {
        engine::Log::Error("[JsonMgr] 写入文件失败: " + path.string() + ", 错误: " + written.error);
        return false;
    }
    return true;
}

engine::ReadResult JsonMgr::ReadWholeFile(const std::string& path) { return engine::FileStorage::ReadAll(path); }

engine::ReadResult JsonMgr::ReadUserFile(const std::string& path) {
    engine::ReadResult read = engine::FileStorage::ReadAll(path);
    // A missing save is logged as information, not as an error. Any other failed read gets its
    // error line later, from FromRead.
    if (read.status == engine::ReadStatus::Missing)
        engine::Log::Info("[JsonMgr] 用户存档文件不存在: " + path + ", 返回默认对象。");
    else
        engine::Log::Info("[JsonMgr] 从用户存档加载: " + path);
    return read;
}

engine::ReadResult JsonMgr::ReadConfigFile(const std::string& fileName) {
    engine::Log::Info("[JsonMgr] 开始加载配置文件: " + fileName);
    std::string address = ConfigFilePath(fileName).string();
    engine::Log::Info("[JsonMgr] 尝试加载Android平台初始文件: " + address);
    engine::ReadResult read = engine::FileStorage::ReadAll(address);
    if (read.Ok())
        engine::Log::Info("[JsonMgr] 成功加载初始文件: " + fileName);
    else
        engine::Log::Error("[JsonMgr] 初始文件加载失败: " + address + ", 错误: " + read.error);
    // The result goes back even after a failure, because TryLoadConfigData derives its load status
    // from it.
    return read;
}

bool JsonMgr::BeginParse(std::string_view text, const std::string& fileName) {
    engine::Log::Infof("[JsonMgr] 开始反序列化 {}, JSON长度: {}", fileName, jsonmap::Utf16Length(text));
    // An empty text never reaches the mapper: false makes the caller answer Unreadable with a
    // default object. That is also how a file ends that SaveData wrote with a serializer other
    // than ObjectMapper, since its text is empty.
    if (text.empty()) {
        engine::Log::Error("[JsonMgr] JSON字符串为空: " + fileName);
        return false;
    }
    if (fileName == kPreviewedTable) {
        std::string_view head = jsonmap::Utf16Prefix(text, kPreviewUnits);
        std::string preview(head);
        // The dots appear only when something was cut off: a text of 150 units is logged whole,
        // one of 500 is shortened and marked.
        if (head.size() < text.size()) preview += "...";
        engine::Log::Info("[JsonMgr] 引导配置JSON预览: " + preview);
    }
    return true;
}

void JsonMgr::ReportParsed(const std::string& fileName) { engine::Log::Info("[JsonMgr] 反序列化成功: " + fileName); }

void JsonMgr::ReportParseFault(const std::string& fileName, std::string_view message, std::string_view where) {
    engine::Log::Errorf("[JsonMgr] Json解析失败: {}, 错误: {}", fileName, message);
    engine::Log::Errorf("[JsonMgr] 错误堆栈: {}", where);
}

void JsonMgr::ReportUnreadable(const std::string& fileName, std::string_view message) {
    engine::Log::Errorf("读取文件失败: {}, 错误: {}", fileName, message);
}

void JsonMgr::ReportUnwritable(const std::string& fileName, std::string_view message) {
    engine::Log::Errorf("[JsonMgr] 无法生成 {} 的JSON文本: {}", fileName, message);
}
