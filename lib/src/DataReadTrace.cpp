/*
 * Records which parts of the data files a run reads. While one DataReadTrace object exists,
 * DataFile notes each successful read with the file, the element's position, the attribute and the
 * kind, and each distinct read is kept once, in the order first read.
 */
#include "pelgo/DataReadTrace.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <tuple>

namespace pelgo {

namespace {

std::atomic<DataReadTrace*> openTrace{nullptr};

// The child indexes from the root down, counting element siblings only; the root gives {}, and its
// second child's third element child gives {1, 2}.
std::vector<std::size_t> positionOf(pugi::xml_node element)
{
    std::vector<std::size_t> position;
    for (pugi::xml_node node = element; node && node.parent().type() == pugi::node_element; node = node.parent()) {
        std::size_t index = 0;
        for (pugi::xml_node sibling = node.previous_sibling(); sibling; sibling = sibling.previous_sibling())
            index += sibling.type() == pugi::node_element ? 1 : 0;
        position.push_back(index);
    }
    std::reverse(position.begin(), position.end());
    return position;
}

} // namespace

DataReadTrace::DataReadTrace()
{
    DataReadTrace* none = nullptr;
    // Only one trace may be open per process; a second constructor throws.
    if (!openTrace.compare_exchange_strong(none, this))
        throw std::logic_error("a data read trace is already open");
}

DataReadTrace::~DataReadTrace()
{
    openTrace.store(nullptr);
}

std::vector<DataReadTrace::Read> DataReadTrace::reads() const
{
    const std::lock_guard lock(mutex_);
    return reads_;
}

bool DataReadTrace::isOpen()
{
    return openTrace.load(std::memory_order_acquire) != nullptr;
}

void DataReadTrace::note(const std::string& file, pugi::xml_node element, std::string_view attribute, Kind kind)
{
    if (DataReadTrace* trace = openTrace.load(std::memory_order_acquire); trace && element)
        trace->add({file, positionOf(element), std::string(attribute), kind});
}

void DataReadTrace::add(Read read)
{
    const std::lock_guard lock(mutex_);
    // Repeated reads of the same place are kept once.
    if (seen_.insert(std::tie(read.file, read.position, read.attribute, read.kind)).second)
        reads_.push_back(std::move(read));
}

} // namespace pelgo
