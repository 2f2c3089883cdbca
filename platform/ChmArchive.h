// Reads a compiled help file (.chm) through chmlib: its file list, one file, and its table of contents.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct chmFile;

namespace avix {

// One entry of the table of contents; depth 0 is the outermost list.
struct ChmContentsEntry {
    std::string name;
    std::string local; // the page inside the file, as the contents give it ("scoring.html")
    int depth = 0;
    bool operator==(const ChmContentsEntry&) const = default;
};

class ChmArchive {
public:
    enum class OpenResult { Opened, Missing, Damaged };

    // Opens the file; a missing file, one that is not a compiled help file, or one whose
    // directory or compression settings are damaged gives no archive and says which. The raw
    // file is checked first, because chmlib crashes or loops on such damage.
    static std::unique_ptr<ChmArchive> open(const std::string& path, OpenResult* result = nullptr);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // The ordinary files, each with its leading slash ("/index.html").
    std::vector<std::string> files() const;
    bool contains(std::string_view path) const;
    // The whole file, or nothing when it is absent or cannot be read.
    std::optional<std::string> read(std::string_view path) const;

    // From the file's system information, with safe fallbacks: the first .hhc file for the
    // contents, the first contents entry for the default topic, "Help" for the title.
    std::string contentsFile() const;
    std::string defaultTopic() const;
    std::string title() const;
    std::vector<ChmContentsEntry> contents() const;

    // A path inside the file, as chmlib wants it: one leading slash, forward slashes, "." and
    // ".." folded. Names may hold '#' ("/#SYSTEM"), so a link's fragment is dropped separately.
    static std::string normalise(std::string_view path);
    // A link without its "#fragment" or "?query".
    static std::string withoutFragment(std::string_view link);
    // The <OBJECT type="text/sitemap"> entries of a contents file, nested by its <UL> lists.
    static std::vector<ChmContentsEntry> parseContents(std::string_view hhc);

private:
    explicit ChmArchive(chmFile* handle);
    std::string systemEntry(std::uint16_t code) const;

    chmFile* handle_;
};

} // namespace avix
