#include "ElementIndex.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace pelgo {

namespace {

// The indexed documents, by the document's root node.
struct Enrolled {
    std::shared_mutex mutex;
    std::unordered_map<const void*, const ElementIndex*> indexes;
};

// Never destroyed: kept documents are released by other statics' destructors
// at exit, in an order no one controls, and each leaves the registry then.
Enrolled& enrolled()
{
    static Enrolled* const registry = new Enrolled;
    return *registry;
}

} // namespace

ElementIndex::ElementIndex(const pugi::xml_document& document)
{
    // Numbers the elements in document order (the document itself is 0) and
    // notes, for each, the number of its last descendant.
    std::uint32_t next = 0;
    std::vector<std::pair<pugi::xml_node, std::uint32_t>> open; // elements whose subtree is being numbered
    const auto close = [&](pugi::xml_node node, std::uint32_t first) {
        spans_.push_back({node.internal_object(), {first, next - 1}});
    };
    const auto occurrencesOf = [&](const char* name) -> std::vector<Occurrence>& {
        if (const auto found = byName_.find(std::string_view(name)); found != byName_.end())
            return found->second;
        return byName_.emplace(name, std::vector<Occurrence>()).first->second;
    };
    open.emplace_back(document, next++);
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            const std::uint32_t number = next++;
            occurrencesOf(node.name()).push_back({number, node});
            if (node.first_child()) {
                open.emplace_back(node, number);
                node = node.first_child();
                continue;
            }
            close(node, number);
        }
        while (!node.next_sibling() && open.size() > 1) {
            node = open.back().first;
            close(node, open.back().second);
            open.pop_back();
        }
        node = node.next_sibling();
    }
    close(document, 0);
    // Looked up by node: one sorted array instead of a hash node per element.
    std::sort(spans_.begin(), spans_.end(), [](const NodeSpan& a, const NodeSpan& b) { return a.node < b.node; });
}

std::optional<ElementIndex::Span> ElementIndex::spanOf(pugi::xml_node parent) const
{
    const void* const key = parent.internal_object();
    const auto found = std::lower_bound(spans_.begin(), spans_.end(), key,
                                        [](const NodeSpan& entry, const void* node) { return entry.node < node; });
    if (found == spans_.end() || found->node != key)
        return std::nullopt;
    return found->span;
}

std::pair<const ElementIndex::Occurrence*, const ElementIndex::Occurrence*> ElementIndex::within(Span span,
                                                                                                 std::string_view name) const
{
    const auto list = byName_.find(name);
    if (list == byName_.end())
        return {nullptr, nullptr};
    const auto byNumber = [](const Occurrence& o, std::uint32_t n) { return o.number < n; };
    const Occurrence* begin = list->second.data();
    const Occurrence* end = begin + list->second.size();
    // Descendants are numbered first + 1 .. last.
    const Occurrence* from = std::lower_bound(begin, end, span.first + 1, byNumber);
    const Occurrence* to = std::lower_bound(from, end, span.last + 1, byNumber);
    return {from, to};
}

std::optional<pugi::xml_node> ElementIndex::find(pugi::xml_node parent, std::string_view name) const
{
    const auto span = spanOf(parent);
    if (!span)
        return std::nullopt;
    const auto [from, to] = within(*span, name);
    return from == to ? pugi::xml_node() : from->node;
}

std::optional<std::size_t> ElementIndex::count(pugi::xml_node parent, std::string_view name) const
{
    const auto span = spanOf(parent);
    if (!span)
        return std::nullopt;
    const auto [from, to] = within(*span, name);
    return static_cast<std::size_t>(to - from);
}

const ElementIndex* ElementIndex::of(pugi::xml_node node)
{
    if (!node)
        return nullptr;
    Enrolled& registry = enrolled();
    const std::shared_lock lock(registry.mutex);
    const auto found = registry.indexes.find(node.root().internal_object());
    return found == registry.indexes.end() ? nullptr : found->second;
}

void ElementIndex::enroll(const pugi::xml_document& document, const ElementIndex* index)
{
    Enrolled& registry = enrolled();
    const std::lock_guard lock(registry.mutex);
    if (index)
        registry.indexes[document.internal_object()] = index;
    else
        registry.indexes.erase(document.internal_object());
}

} // namespace pelgo
