#pragma once

// A record of what the data files were asked for while a trace is open: each
// element looked up by name and each attribute read, with its file. Tests use
// it to break exactly what a run reads. Reading costs one check of an atomic
// pointer while no trace is open.

#include <pugixml.hpp>

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace pelgo {

class DataReadTrace {
public:
    enum class Kind {
        Element, // looked up by name and required
        Text,    // an attribute read as text
        Number,  // an attribute read as a number
    };

    // One distinct read. `position` leads from the document element to the
    // element: the index among the element children at each level.
    struct Read {
        std::string file;
        std::vector<std::size_t> position;
        std::string attribute; // empty for Kind::Element
        Kind kind = Kind::Element;
        bool operator==(const Read&) const = default;
    };

    // Opens the trace; one at a time.
    DataReadTrace();
    ~DataReadTrace();
    DataReadTrace(const DataReadTrace&) = delete;
    DataReadTrace& operator=(const DataReadTrace&) = delete;

    // The distinct reads so far, in the order first made.
    std::vector<Read> reads() const;

    // Whether a trace is open (for readers that find the element only to note it).
    static bool isOpen();
    // Called by the readers; does nothing while no trace is open.
    static void note(const std::string& file, pugi::xml_node element, std::string_view attribute, Kind kind);

private:
    void add(Read read);

    mutable std::mutex mutex_;
    std::vector<Read> reads_;
    std::set<std::tuple<std::string, std::vector<std::size_t>, std::string, Kind>> seen_;
};

} // namespace pelgo
