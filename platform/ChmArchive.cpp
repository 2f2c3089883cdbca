// Reads a compiled help file through chmlib; the help file is outside input, so every length is checked.
#include "platform/ChmArchive.h"

#include <chm_lib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/ChmFileCheck.h"

namespace avix {

namespace {

// No page or picture of a help file comes near this; a larger length means a damaged directory.
constexpr LONGUINT64 kLargestObject = 32u * 1024u * 1024u;

bool endsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// No help file of the game comes near this size; a larger one is not read.
constexpr std::uint64_t kLargestHelpFile = 64u * 1024u * 1024u;

enum class Read { Done, Missing, Unreadable };

// The whole file. Opened without waiting, so that a pipe of that name cannot hold the game up.
Read readWhole(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Read::Missing : Read::Unreadable;
    struct stat status {};
    bool whole = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                 && static_cast<std::uint64_t>(status.st_size) <= kLargestHelpFile;
    if (whole) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        whole = got == bytes.size();
    }
    ::close(fd);
    return whole ? Read::Done : Read::Unreadable;
}

int collectFile(chmFile*, chmUnitInfo* ui, void* context)
{
    auto* files = static_cast<std::vector<std::string>*>(context);
    const std::size_t length = strnlen(ui->path, CHM_MAX_PATHLEN);
    files->emplace_back(ui->path, length);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Opening and reading
// ---------------------------------------------------------------------------------------------
std::unique_ptr<ChmArchive> ChmArchive::open(const std::string& path, OpenResult* result)
{
    OpenResult dummy;
    OpenResult& outcome = result ? *result : dummy;
    std::string bytes;
    const Read read = path.empty() ? Read::Missing : readWhole(path, bytes);
    // chmlib is told only of a file whose own numbers have all been checked: it trusts them,
    // and divides, allocates and copies by them.
    if (read != Read::Done || !chmFileIsSound(bytes)) {
        outcome = read == Read::Missing ? OpenResult::Missing : OpenResult::Damaged;
        return nullptr;
    }
    chmFile* handle = chm_open(path.c_str());
    if (!handle) {
        outcome = OpenResult::Damaged;
        return nullptr;
    }
    std::unique_ptr<ChmArchive> archive(new ChmArchive(handle));
    // A file whose directory lists no page at all is as good as damaged.
    const std::vector<std::string> files = archive->files();
    const bool hasPage = std::any_of(files.begin(), files.end(), [](const std::string& f) {
        return endsWithNoCase(f, ".html") || endsWithNoCase(f, ".htm");
    });
    if (!hasPage) {
        outcome = OpenResult::Damaged;
        return nullptr;
    }
    outcome = OpenResult::Opened;
    return archive;
}

ChmArchive::ChmArchive(chmFile* handle) : handle_(handle) {}

ChmArchive::~ChmArchive() { chm_close(handle_); }

std::vector<std::string> ChmArchive::files() const
{
    std::vector<std::string> files;
    chm_enumerate(handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &files);
    return files;
}

bool ChmArchive::contains(std::string_view path) const
{
    chmUnitInfo ui{};
    return chm_resolve_object(handle_, normalise(path).c_str(), &ui) == CHM_RESOLVE_SUCCESS;
}

std::optional<std::string> ChmArchive::read(std::string_view path) const
{
    const std::string name = normalise(path);
    chmUnitInfo ui{};
    if (name.size() >= CHM_MAX_PATHLEN || chm_resolve_object(handle_, name.c_str(), &ui) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (ui.length > kLargestObject)
        return std::nullopt;
    std::string data(static_cast<std::size_t>(ui.length), '\0');
    if (ui.length == 0)
        return data;
    const LONGINT64 got = chm_retrieve_object(handle_, &ui, reinterpret_cast<unsigned char*>(data.data()), 0,
                                              static_cast<LONGINT64>(ui.length));
    if (got != static_cast<LONGINT64>(ui.length))
        return std::nullopt;
    return data;
}

// ---------------------------------------------------------------------------------------------
// System information: a version word, then entries of a 16-bit code, a 16-bit length and data
// ---------------------------------------------------------------------------------------------
std::string ChmArchive::systemEntry(std::uint16_t code) const
{
    const std::optional<std::string> system = read("/#SYSTEM");
    if (!system)
        return {};
    const std::string& s = *system;
    auto word = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at])
                                          | static_cast<unsigned char>(s[at + 1]) << 8);
    };
    std::size_t at = 4;
    while (at + 4 <= s.size()) {
        const std::uint16_t entryCode = word(at);
        const std::size_t length = word(at + 2);
        at += 4;
        if (at + length > s.size())
            break;
        if (entryCode == code) {
            std::string value = s.substr(at, length);
            value.resize(strnlen(value.c_str(), value.size())); // stored with a closing zero
            return value;
        }
        at += length;
    }
    return {};
}

std::string ChmArchive::contentsFile() const
{
    std::string named = systemEntry(0);
    if (!named.empty() && contains(named))
        return normalise(named);
    for (const std::string& file : files())
        if (endsWithNoCase(file, ".hhc"))
            return file;
    return {};
}

std::string ChmArchive::defaultTopic() const
{
    std::string named = systemEntry(2);
    if (!named.empty() && contains(named))
        return named;
    for (const ChmContentsEntry& entry : contents())
        if (!entry.local.empty() && contains(withoutFragment(entry.local)))
            return entry.local;
    return {};
}

std::string ChmArchive::title() const
{
    std::string named = systemEntry(3);
    return named.empty() ? std::string("Help") : named;
}

std::vector<ChmContentsEntry> ChmArchive::contents() const
{
    const std::string file = contentsFile();
    if (file.empty())
        return {};
    const std::optional<std::string> text = read(file);
    return text ? parseContents(*text) : std::vector<ChmContentsEntry>{};
}

// ---------------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------------
std::string ChmArchive::withoutFragment(std::string_view link)
{
    return std::string(link.substr(0, std::min(link.find('#'), link.find('?'))));
}

std::string ChmArchive::normalise(std::string_view path)
{
    // A contents entry may name a page of this file as "avix.chm::/page.html".
    if (const std::size_t merged = path.find("::"); merged != std::string_view::npos)
        path = path.substr(merged + 2);
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : path) {
        if (c == '/' || c == '\\')
            flush();
        else
            part += c;
    }
    flush();
    std::string result;
    for (const std::string& p : parts)
        result += '/' + p;
    return result.empty() ? std::string("/") : result;
}

// ---------------------------------------------------------------------------------------------
// Contents: a small tag scanner, enough for the <UL>/<OBJECT>/<param> lists that help compilers write
// ---------------------------------------------------------------------------------------------
namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string decodeEntities(std::string_view text)
{
    static const std::pair<std::string_view, std::string_view> named[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, plain] : named) {
                if (text.substr(i, entity.size()) == entity) {
                    out += plain;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// The value of one attribute inside a tag's text, quoted or not; empty when absent.
std::string attribute(std::string_view tag, std::string_view name)
{
    const std::string lowered = lower(tag);
    std::size_t at = 0;
    while ((at = lowered.find(name, at)) != std::string::npos) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(lowered[at - 1]));
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (!startsWord || i >= tag.size() || tag[i] != '=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const char quote = tag[i];
            const std::size_t end = tag.find(quote, i + 1);
            return decodeEntities(tag.substr(i + 1, (end == std::string_view::npos ? tag.size() : end) - i - 1));
        }
        std::size_t end = i;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>')
            ++end;
        return decodeEntities(tag.substr(i, end - i));
    }
    return {};
}

} // namespace

std::vector<ChmContentsEntry> ChmArchive::parseContents(std::string_view hhc)
{
    std::vector<ChmContentsEntry> entries;
    int listDepth = 0;
    bool inObject = false;
    ChmContentsEntry current;
    std::size_t at = 0;
    while ((at = hhc.find('<', at)) != std::string_view::npos) {
        if (hhc.substr(at, 4) == "<!--") {
            const std::size_t end = hhc.find("-->", at);
            at = end == std::string_view::npos ? hhc.size() : end + 3;
            continue;
        }
        const std::size_t end = hhc.find('>', at);
        const std::string_view tag = hhc.substr(at + 1, (end == std::string_view::npos ? hhc.size() : end) - at - 1);
        at = end == std::string_view::npos ? hhc.size() : end + 1;
        std::string_view body = tag;
        const bool closing = !body.empty() && body[0] == '/';
        if (closing)
            body.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < body.size() && std::isalnum(static_cast<unsigned char>(body[nameEnd])))
            ++nameEnd;
        // Appended, not "/" + lower(...): GCC 12 at -O3 wrongly warns of an overlapping copy there (-Wrestrict).
        std::string name = closing ? "/" : "";
        name += lower(body.substr(0, nameEnd));
        if (name == "ul") {
            ++listDepth;
        } else if (name == "/ul") {
            listDepth = std::max(0, listDepth - 1);
        } else if (name == "object") {
            // Only sitemap objects are entries; a leading "text/site properties" object is not.
            inObject = lower(attribute(tag, "type")) == "text/sitemap";
            current = ChmContentsEntry{{}, {}, std::max(0, listDepth - 1)};
        } else if (name == "param" && inObject) {
            const std::string param = lower(attribute(tag, "name"));
            if (param == "name" && current.name.empty())
                current.name = attribute(tag, "value");
            else if (param == "local" && current.local.empty())
                current.local = attribute(tag, "value");
        } else if (name == "/object" && inObject) {
            inObject = false;
            if (!current.name.empty() || !current.local.empty())
                entries.push_back(current);
        }
    }
    return entries;
}

} // namespace avix
