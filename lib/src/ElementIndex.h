#pragma once

// Where each element name occurs in a parsed data file, so that finding the
// first element of a name below any element is a binary search instead of
// a walk over the subtree. Data files are looked up by name hundreds of
// times per sizing, many of them in the 0.5 MB motor table.

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelgo {

class ElementIndex {
public:
    explicit ElementIndex(const pugi::xml_document& document);

    // The first descendant element of `parent` named `name` in document
    // order; nothing when `parent` is not an element of this document.
    std::optional<pugi::xml_node> find(pugi::xml_node parent, std::string_view name) const;
    // The number of descendant elements of `parent` named `name`.
    std::optional<std::size_t> count(pugi::xml_node parent, std::string_view name) const;

    // The index of the document that `node` belongs to, if it has one.
    // Documents are indexed while the parsed file is kept.
    static const ElementIndex* of(pugi::xml_node node);
    static void enroll(const pugi::xml_document& document, const ElementIndex* index);

private:
    // An element's number in document order and the number of its last descendant.
    struct Span {
        std::uint32_t first = 0, last = 0;
    };
    struct NodeSpan {
        const void* node;
        Span span;
    };
    struct Occurrence {
        std::uint32_t number;
        pugi::xml_node node;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    std::optional<Span> spanOf(pugi::xml_node parent) const;
    // The occurrences of `name` numbered within `span`, as [begin, end).
    std::pair<const Occurrence*, const Occurrence*> within(Span span, std::string_view name) const;

    std::vector<NodeSpan> spans_; // sorted by node
    std::unordered_map<std::string, std::vector<Occurrence>, NameHash, std::equal_to<>> byName_;
};

} // namespace pelgo
