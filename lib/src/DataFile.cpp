/*
 * Reads the XML data files. A process-wide DocumentCache parses each file once per version: it
 * tells versions apart by size, modification time, device and file number, so a replaced file is
 * parsed again. The parsed document is handed out as a shared pointer that keeps it alive while
 * any DataFile holds it. Each document gets an ElementIndex, enrolled for as long as the document
 * lives, so find and count can answer from the index and fall back to walking the tree. The
 * readers turn a missing element, a missing attribute or an unreadable number into an error naming
 * the file, and note each successful read for DataReadTrace.
 */
#include "pelgo/DataFile.h"

#include "ElementIndex.h"

#include "pelgo/DataReadTrace.h"
#include "pelgo/Numbers.h"
#include "pelgo/ProgramFolder.h"
#include "pelgo/Text.h"

#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>

namespace pelgo {

namespace {

// The parsed documents of the files loaded so far, by path, each with the
// identity of the file it was parsed from.
class DocumentCache {
public:
    // The result of one load: a document with an empty error, or a null document with the reason.
    struct Parsed {
        std::shared_ptr<const pugi::xml_document> document; // null when the file did not load
        std::string error;
    };

    // One cache per process, built on first use; its static initialisation is thread-safe, and its
    // map is guarded by mutex_.
    static DocumentCache& instance()
    {
        static DocumentCache cache;
        return cache;
    }

    // When stat fails (the file is missing or cannot be reached), the file is still parsed so that
    // pugixml reports the reason, but the result is never kept. A file whose identity matches the
    // kept entry returns the kept document without parsing.
    Parsed load(const std::string& path)
    {
        const std::optional<Identity> identity = identityOf(path);
        // A folder or a device where a data file should be: the XML reader
        // would try to read it whole.
        if (identity && !identity->regularFile)
            return {nullptr, "not a file"};
        // Checked before parsing, so an oversized file is never read into memory.
        if (identity && static_cast<std::uint64_t>(identity->size) > kLargestDataFile)
            return {nullptr, "larger than " + std::to_string(kLargestDataFile >> 20) + " MB"};
        if (identity) {
            const std::lock_guard lock(mutex_);
            // A kept document counts only when every Identity field matches; a file rewritten in
            // place with a new time, or replaced with a new file number, misses and is parsed
            // again.
            if (const auto kept = documents_.find(path); kept != documents_.end() && kept->second.identity == *identity)
                return {kept->second.document, ""};
        }
        // Parsed outside the lock, so threads loading different files do not wait on each other.
        Parsed parsed = parse(path);
        const std::lock_guard lock(mutex_);
        // A failed or unidentified load also drops any older document for that path, so a broken
        // file is never answered from the cache.
        if (!identity || !parsed.document) {
            documents_.erase(path);
            return parsed;
        }
        // At 256 kept files the whole map is emptied rather than one entry dropped; documents
        // still held by DataFile objects stay alive through their shared pointers.
        if (documents_.size() >= kMostFiles) // many folders over a long run (tests, datacheck)
            documents_.clear();
        // Replaces any entry for the path; when two threads parse the same file at once, the one
        // that stores last wins, and both documents are valid.
        documents_[path] = {*identity, parsed.document};
        return parsed;
    }

private:
    // What tells one version of a file from another: a replaced or rewritten
    // file differs in size, modification time or file number.
    struct Identity {
        std::int64_t size = 0, seconds = 0, nanoseconds = 0;
        std::uint64_t device = 0, fileNumber = 0;
        // Only a failed stat leaves no Identity, so this default is always overwritten by
        // identityOf.
        bool regularFile = true;
        // Compares all six fields, regularFile included.
        bool operator==(const Identity&) const = default;
    };
    struct Kept {
        Identity identity;
        std::shared_ptr<const pugi::xml_document> document;
    };

    static constexpr std::size_t kMostFiles = 256;

    // One stat call: a sizing loads data files dozens of times.
    static std::optional<Identity> identityOf(const std::string& path)
    {
        // stat follows links, so the identity is that of the file a link points to.
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            return std::nullopt;
        return Identity{static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
                        static_cast<std::int64_t>(status.st_mtim.tv_nsec), static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino), S_ISREG(status.st_mode)};
    }

    // A parsed file with the index of its elements, enrolled for as long as it lives.
    struct IndexedDocument {
        pugi::xml_document xml;
        std::optional<ElementIndex> index;
        IndexedDocument() = default;
        IndexedDocument(const IndexedDocument&) = delete;
        IndexedDocument& operator=(const IndexedDocument&) = delete;
        // Withdraws the enrolment before xml is destroyed, so ElementIndex::of never returns an
        // index for a freed document. Copying is deleted because the enrolment refers to this very
        // xml object.
        ~IndexedDocument()
        {
            if (index)
                ElementIndex::enroll(xml, nullptr);
        }
    };

    static Parsed parse(const std::string& path)
    {
        auto document = std::make_shared<IndexedDocument>();
        const pugi::xml_parse_result result = document->xml.load_file(path.c_str());
        // A file that parses but has no root element is a failure too; the message is "file not
        // found" only for that pugixml status, and otherwise pugixml's own description.
        if (!result || !document->xml.document_element())
            return {nullptr, result.status == pugi::status_file_not_found ? "file not found" : result.description()};
        // The index is built from the finished tree and only then enrolled, so find and count
        // never see an index that is half built.
        document->index.emplace(document->xml);
        ElementIndex::enroll(document->xml, &*document->index);
        // Aliasing pointer: it points at xml but owns the whole IndexedDocument, so the index
        // lives exactly as long as the document.
        return {std::shared_ptr<const pugi::xml_document>(document, &document->xml), ""};
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Kept> documents_;
};

// Only element nodes match, so text, comment and declaration nodes with the same name are skipped.
bool named(pugi::xml_node node, std::string_view name)
{
    return node.type() == pugi::node_element && name == node.name();
}

} // namespace

// A load failure does not throw here: loaded_ and loadError_ record it, and the error surfaces at
// the first requireRoot or require.
DataFile::DataFile(std::string fileName)
    : fileName_(std::move(fileName))
{
    load(dataFilePath(fileName_));
}

// The file is loaded from path, while displayName is what error messages and the trace use as its
// name.
DataFile DataFile::fromPath(const std::string& path, std::string displayName)
{
    DataFile file;
    file.fileName_ = std::move(displayName);
    file.load(path);
    return file;
}

void DataFile::load(const std::string& path)
{
    DocumentCache::Parsed parsed = DocumentCache::instance().load(path);
    document_ = std::move(parsed.document);
    loaded_ = document_ != nullptr;
    loadError_ = std::move(parsed.error);
}

// A null node when the file did not load, so callers that use root directly must check it.
pugi::xml_node DataFile::root() const
{
    return document_ ? document_->document_element() : pugi::xml_node();
}

pugi::xml_node DataFile::requireRoot() const
{
    if (!loaded_)
        throw error("the file does not load (" + loadError_ + ")");
    return root();
}

// Searches all descendants, not only children, and returns the first match in document order. The
// tree walk runs when there is no index or the index gives no answer, and a null parent finds
// nothing.
pugi::xml_node DataFile::find(pugi::xml_node parent, std::string_view name)
{
    if (const ElementIndex* index = ElementIndex::of(parent))
        if (const auto found = index->find(parent, name))
            return *found;
    // Depth-first over the descendants, in document order.
    return parent.find_node([name](pugi::xml_node node) { return named(node, name); });
}

// Counts matching descendants at any depth; a null parent gives 0.
std::size_t DataFile::count(pugi::xml_node parent, std::string_view name)
{
    if (const ElementIndex* index = ElementIndex::of(parent))
        if (const auto found = index->count(parent, name))
            return *found;
    struct Counter : pugi::xml_tree_walker {
        std::string_view name;
        std::size_t matches = 0;
        // Returning true lets the walk go on to the end, so every matching descendant is counted.
        bool for_each(pugi::xml_node& node) override
        {
            matches += named(node, name) ? 1 : 0;
            return true;
        }
    } counter;
    counter.name = name;
    if (parent)
        parent.traverse(counter);
    return counter.matches;
}

// The below-element part of the message is left out when parent is null or is the root, as a path
// from the root adds nothing.
pugi::xml_node DataFile::require(pugi::xml_node parent, std::string_view name) const
{
    if (!loaded_)
        throw error("the file does not load (" + loadError_ + ")");
    pugi::xml_node node = find(parent, name);
    if (!node) {
        std::string where = parent && parent != root() ? std::string(" below element ") + parent.name() : "";
        throw error("missing element " + std::string(name) + where);
    }
    // Noted only after the element was found, so the trace holds only reads that succeeded.
    DataReadTrace::note(fileName_, node, {}, DataReadTrace::Kind::Element);
    return node;
}

// Direct element children only, in document order; text and comments are skipped.
std::vector<pugi::xml_node> DataFile::children(pugi::xml_node parent)
{
    std::vector<pugi::xml_node> list;
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element)
            list.push_back(child);
    return list;
}

std::string DataFile::describe(pugi::xml_node element, std::string_view attribute) const
{
    return "attribute " + std::string(attribute) + " of element " + element.name();
}

// False for a missing attribute and for a null element, with no error either way.
bool DataFile::hasAttribute(pugi::xml_node element, std::string_view attribute) const
{
    return static_cast<bool>(element.attribute(std::string(attribute).c_str()));
}

// Makes no trace note; text, real and integer note the read themselves once the value is accepted.
std::string DataFile::attributeValue(pugi::xml_node element, std::string_view attribute) const
{
    if (!element)
        throw error("missing element (reading attribute " + std::string(attribute) + ")");
    const pugi::xml_attribute value = element.attribute(std::string(attribute).c_str());
    if (!value)
        throw error("missing " + describe(element, attribute));
    return value.value();
}

std::string DataFile::text(pugi::xml_node element, std::string_view attribute) const
{
    std::string value = attributeValue(element, attribute);
    DataReadTrace::note(fileName_, element, attribute, DataReadTrace::Kind::Text);
    return value;
}

double DataFile::real(pugi::xml_node element, std::string_view attribute) const
{
    const std::string text = attributeValue(element, attribute);
    // A number read as 0 from a word would size with a value nobody wrote.
    const std::optional<double> value = leadingReal(text);
    if (!value)
        throw error(describe(element, attribute) + ": \"" + excerpt(text) + "\" is not a number");
    DataReadTrace::note(fileName_, element, attribute, DataReadTrace::Kind::Number);
    return *value;
}

// The value must be a whole number from -32768 to 32767; anything else throws.
std::int16_t DataFile::integer(pugi::xml_node element, std::string_view attribute) const
{
    const std::string value = attributeValue(element, attribute);
    const auto number = parseRegionalInt16(value);
    if (!number)
        throw error(describe(element, attribute) + ": \"" + excerpt(value) +
                    "\" is not a whole number from -32768 to 32767");
    DataReadTrace::note(fileName_, element, attribute, DataReadTrace::Kind::Number);
    return *number;
}

// Takes whichever attribute is written first in the file, whatever its name.
std::string DataFile::firstAttribute(pugi::xml_node element) const
{
    const pugi::xml_attribute first = element.first_attribute();
    if (!first)
        throw error(std::string("element ") + element.name() + " has no attribute");
    DataReadTrace::note(fileName_, element, first.name(), DataReadTrace::Kind::Text);
    return first.value();
}

// Throws when the list has no element children, so callers can always take the first entry.
std::vector<pugi::xml_node> requireEntries(const DataFile& file, pugi::xml_node list)
{
    std::vector<pugi::xml_node> entries = DataFile::children(list);
    if (entries.empty())
        throw file.error(std::string("element ") + list.name() + " has no entries");
    return entries;
}

} // namespace pelgo
