#pragma once
#include <cstddef>
#include <cstdint>

namespace moonhop::nrbf {

/// Bounds that keep a hostile stream from costing more than a real progress file could.
/// A real record has a few dozen records and arrays of at most a few hundred slots.
struct ReadLimits {
    std::size_t maxRecords = 100'000;      ///< every record, member values included
    std::size_t maxDepth = 32;             ///< records written inside other records
    std::int32_t maxArrayLength = 65'536;  ///< slots of one element array
    /// Ids come from one counter over the objects, so real ones are small; the bound also
    /// keeps crafted ids from piling into one bucket of the id table.
    std::int32_t maxObjectId = 1'000'000;
    std::size_t maxTotalSlots = 1u << 20;  ///< member and array slots of all objects, and
                                           ///< list entries handed out by the mapping
};

}  // namespace moonhop::nrbf
