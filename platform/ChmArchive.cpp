// Reads a compiled help file through chmlib; the help file is outside input, so every length is checked.
#include "platform/ChmArchive.h"

#include <chm_lib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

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

bool startsWithItsf(const std::string& path, bool* exists)
{
    std::ifstream in(path, std::ios::binary);
    *exists = static_cast<bool>(in);
    char magic[4] = {};
    return in && in.read(magic, 4) && std::memcmp(magic, "ITSF", 4) == 0;
}

// ---------------------------------------------------------------------------------------------
// The raw file, checked before chmlib sees it: chmlib trusts the directory and the compression
// settings, and loops for ever or crashes on some damage to them
// ---------------------------------------------------------------------------------------------

// A damaged directory cannot be this large in a help file; it is not read.
constexpr std::uint64_t kLargestDirectory = 16u * 1024u * 1024u;

// The objects of the uncompressed section that describe the compressed one.
constexpr std::string_view kCompressedContent = "::DataSpace/Storage/MSCompressed/Content";
constexpr std::string_view kResetTable =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::int64_t chunkNumber(std::string_view bytes, std::size_t at)
{
    return static_cast<std::int32_t>(littleEndian(bytes, at, 4));
}

bool readAt(std::ifstream& in, std::uint64_t at, std::uint64_t count, std::string& out)
{
    out.assign(static_cast<std::size_t>(count), '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    return in && in.read(out.data(), static_cast<std::streamsize>(count));
}

// The directory's numbers: 7 bits a byte, most significant first, the top bit meaning "more".
bool encodedNumber(std::string_view bytes, std::size_t& at, std::size_t end, std::uint64_t& value)
{
    value = 0;
    for (int used = 0; at < end && used < 9; ++used) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        value = value << 7 | (byte & 0x7f);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

// The directory: a header, then equal chunks that list names (PMGL) or index them (PMGI).
struct Directory {
    std::string bytes;
    std::uint64_t content = 0; // where the uncompressed section starts in the file
    std::size_t headerLength = 0, chunkSize = 0, chunks = 0;
    std::int64_t root = -1, head = -1;

    std::string_view chunk(std::int64_t i) const
    {
        return std::string_view(bytes).substr(headerLength + static_cast<std::size_t>(i) * chunkSize, chunkSize);
    }
    bool isChunk(std::int64_t i, const char* kind) const
    {
        return i >= 0 && static_cast<std::size_t>(i) < chunks && chunk(i).substr(0, 4) == kind;
    }
    // Where a chunk's entries end: its free space at the end is given in its header.
    std::size_t entriesEnd(std::string_view c) const
    {
        const std::uint64_t freeSpace = littleEndian(c, 4, 4);
        return freeSpace > c.size() ? 0 : c.size() - static_cast<std::size_t>(freeSpace);
    }
};

bool readDirectory(std::ifstream& in, std::uint64_t fileSize, Directory& dir)
{
    std::string header;
    if (fileSize < 0x60 || !readAt(in, 0, 0x60, header))
        return false;
    const std::uint64_t offset = littleEndian(header, 0x48, 8), length = littleEndian(header, 0x50, 8);
    if (length < 0x54 || length > kLargestDirectory || offset > fileSize || length > fileSize - offset)
        return false;
    dir.content = littleEndian(header, 4, 4) >= 3 ? littleEndian(header, 0x58, 8) : offset + length;
    if (!readAt(in, offset, length, dir.bytes) || dir.bytes.compare(0, 4, "ITSP") != 0)
        return false;
    dir.headerLength = static_cast<std::size_t>(littleEndian(dir.bytes, 8, 4));
    dir.chunkSize = static_cast<std::size_t>(littleEndian(dir.bytes, 0x10, 4));
    if (dir.chunkSize < 0x14 || dir.headerLength > dir.bytes.size())
        return false;
    dir.chunks = (dir.bytes.size() - dir.headerLength) / dir.chunkSize;
    dir.root = chunkNumber(dir.bytes, 0x1c);
    dir.head = chunkNumber(dir.bytes, 0x20);
    return true;
}

// chmlib lists the files by following each listing chunk to the next; a chain that comes back
// on itself would be followed for ever.
bool listingChainEnds(const Directory& dir)
{
    std::int64_t i = dir.head;
    for (std::size_t steps = 0; steps <= dir.chunks; ++steps) {
        if (!dir.isChunk(i, "PMGL"))
            return true; // chmlib stops at -1 or at anything that is not a listing chunk
        i = chunkNumber(dir.chunk(i), 0x10);
    }
    return false;
}

// chmlib finds a name by descending from the root through index chunks; an index chunk that
// leads back to itself, directly or not, would be descended for ever.
bool indexIsATree(const Directory& dir)
{
    std::vector<char> state(dir.chunks, 0); // 0 unseen, 1 on the current path, 2 done
    std::vector<std::pair<std::int64_t, std::size_t>> path; // chunk, position of its next entry
    auto enter = [&](std::int64_t i) {
        if (!dir.isChunk(i, "PMGI") || state[static_cast<std::size_t>(i)] == 2)
            return true;
        if (state[static_cast<std::size_t>(i)] == 1)
            return false;
        state[static_cast<std::size_t>(i)] = 1;
        path.emplace_back(i, 8);
        return true;
    };
    if (!enter(dir.root < 0 ? dir.head : dir.root))
        return false;
    while (!path.empty()) {
        auto& [i, pos] = path.back();
        const std::string_view c = dir.chunk(i);
        std::uint64_t nameLength = 0, child = 0;
        const std::size_t end = dir.entriesEnd(c);
        if (pos < end && encodedNumber(c, pos, end, nameLength) && nameLength <= end - pos) {
            pos += static_cast<std::size_t>(nameLength);
            if (encodedNumber(c, pos, end, child) && child < dir.chunks) {
                if (!enter(static_cast<std::int64_t>(child)))
                    return false;
                continue;
            }
        }
        state[static_cast<std::size_t>(i)] = 2;
        path.pop_back();
    }
    return true;
}

// Calls `visit(name, section, offset, length)` for every entry of the listing chunks, until it
// answers false.
template <typename Visit>
void forEachEntry(const Directory& dir, Visit visit)
{
    for (std::size_t i = 0; i < dir.chunks; ++i) {
        if (!dir.isChunk(static_cast<std::int64_t>(i), "PMGL"))
            continue;
        const std::string_view c = dir.chunk(static_cast<std::int64_t>(i));
        const std::size_t end = dir.entriesEnd(c);
        std::size_t pos = 0x14;
        std::uint64_t nameLength = 0, section = 0, offset = 0, size = 0;
        while (pos < end && encodedNumber(c, pos, end, nameLength) && nameLength <= end - pos) {
            const std::string_view name = c.substr(pos, static_cast<std::size_t>(nameLength));
            pos += static_cast<std::size_t>(nameLength);
            if (!encodedNumber(c, pos, end, section) || !encodedNumber(c, pos, end, offset) ||
                !encodedNumber(c, pos, end, size))
                break;
            if (!visit(name, section, offset, size))
                return;
        }
    }
}

enum class Lookup { Found, Absent, OutsideTheFile };

// Finds an object of the uncompressed section in the listing chunks.
Lookup findUncompressed(const Directory& dir, std::uint64_t fileSize, std::string_view wanted, std::uint64_t& at,
                      std::uint64_t& length)
{
    Lookup found = Lookup::Absent;
    forEachEntry(dir, [&](std::string_view name, std::uint64_t section, std::uint64_t offset, std::uint64_t size) {
        if (name != wanted || section != 0)
            return true;
        at = dir.content + offset;
        length = size;
        found = at <= fileSize && length <= fileSize - at ? Lookup::Found : Lookup::OutsideTheFile;
        return false;
    });
    return found;
}

// A file cut short still has its directory, but the pages' bytes are gone: chmlib opens it and
// then reads nothing, so every object the directory names must lie inside the file. Objects of
// the uncompressed section are placed in the file itself; compressed ones inside the
// uncompressed length that the reset table gives, whose compressed bytes must be there whole.
bool sectionsInsideFile(std::ifstream& in, std::uint64_t fileSize, const Directory& dir)
{
    if (dir.content > fileSize)
        return false;
    bool inside = true;
    std::uint64_t largestCompressedEnd = 0;
    forEachEntry(dir, [&](std::string_view, std::uint64_t section, std::uint64_t offset, std::uint64_t size) {
        if (section == 0)
            inside = offset <= fileSize - dir.content && size <= fileSize - dir.content - offset;
        else if (section == 1)
            largestCompressedEnd = std::max(largestCompressedEnd, offset > ~size ? ~std::uint64_t{0} : offset + size);
        else
            inside = false;
        return inside;
    });
    if (!inside)
        return false;
    if (largestCompressedEnd == 0)
        return true;
    std::uint64_t at = 0, length = 0, contentAt = 0, contentLength = 0;
    std::string table;
    if (findUncompressed(dir, fileSize, kResetTable, at, length) != Lookup::Found || length < 0x28 ||
        !readAt(in, at, 0x28, table) ||
        findUncompressed(dir, fileSize, kCompressedContent, contentAt, contentLength) != Lookup::Found)
        return false;
    const std::uint64_t uncompressed = littleEndian(table, 0x10, 8), compressed = littleEndian(table, 0x18, 8);
    return largestCompressedEnd <= uncompressed && compressed <= contentLength;
}

// chmlib sets up its LZX decoder from the control data without checking it: a window it cannot
// decode with crashes it on the first compressed read, and a zero window or reset count divides
// by zero while it opens the file. LZX windows are powers of two from 2^15 to 2^21.
bool compressionSettingsUsable(std::ifstream& in, std::uint64_t fileSize, const Directory& dir)
{
    std::uint64_t at = 0, length = 0;
    std::string data;
    const Lookup found = findUncompressed(dir, fileSize, "::DataSpace/Storage/MSCompressed/ControlData", at, length);
    if (found == Lookup::Absent)
        return true; // nothing compressed, nothing to decode
    if (found != Lookup::Found || (length != 0x18 && length != 0x1c) || !readAt(in, at, length, data) ||
        data.compare(4, 4, "LZXC") != 0)
        return false;
    const std::uint64_t unit = littleEndian(data, 8, 4) == 2 ? 0x8000 : 1;
    const std::uint64_t resetInterval = littleEndian(data, 12, 4) * unit, window = littleEndian(data, 16, 4) * unit;
    if (resetInterval == 0 || littleEndian(data, 20, 4) == 0)
        return false;
    for (int bits = 15; bits <= 21; ++bits)
        if (window == (std::uint64_t{1} << bits))
            return true;
    return false;
}

bool safeForChmlib(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    Directory dir;
    return readDirectory(in, fileSize, dir) && listingChainEnds(dir) && indexIsATree(dir) &&
           compressionSettingsUsable(in, fileSize, dir) && sectionsInsideFile(in, fileSize, dir);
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
    bool exists = false;
    // chmlib itself is not told about a file that is not even a help file.
    if (path.empty() || !startsWithItsf(path, &exists)) {
        outcome = exists ? OpenResult::Damaged : OpenResult::Missing;
        return nullptr;
    }
    if (!safeForChmlib(path)) {
        outcome = OpenResult::Damaged;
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

ChmArchive::~ChmArchive()
{
    chm_close(handle_);
}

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
        return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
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
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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
        const std::string name = (closing ? "/" : "") + lower(body.substr(0, nameEnd));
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
