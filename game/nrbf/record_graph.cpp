/*
 * Builds the object graph of a stream in two passes: a Walker first fills the graph record by
 * record, then the references are checked against the finished graph. The check has to wait until
 * the end because a slot may name an object whose record comes later. Ids from the stream lead
 * through indexOfId to positions in objects.
 */
#include "game/nrbf/record_graph.h"

#include <optional>

#include "game/nrbf/record_walker.h"

namespace moonhop::nrbf {

// The pointer refers into the objects vector, so it goes stale once another object is added.
const GraphObject* RecordGraph::Find(std::int32_t id) const {
    const auto found = indexOfId.find(id);
    return found == indexOfId.end() ? nullptr : &objects[found->second];
}

namespace {

// The kind a slot of `holder` may refer to.
std::optional<TypeKind> SlotTarget(const GraphObject& holder, std::uint32_t slot) {
    // A class gives each slot its own target; a holder without a schema has one element kind for
    // all its slots.
    const auto schema = SchemaOf(holder.kind);
    if (!schema.empty()) return schema[slot].type.target;
    return ElementKindOf(holder.kind);
}

std::string SlotName(const GraphObject& holder, std::uint32_t slot) {
    const auto schema = SchemaOf(holder.kind);
    std::string name(DisplayName(holder.kind));
    if (!schema.empty()) return name + "." + std::string(schema[slot].name);
    return name + " slot " + std::to_string(slot);
}

// Every reference must resolve, and to an object of the kind its slot is declared with:
// a list field never takes a foreign collection.
bool CheckReferences(const RecordGraph& graph, std::string& error) {
    for (const GraphObject& holder : graph.objects) {
        const auto values = graph.ValuesOf(holder);
        for (std::uint32_t slot = 0; slot < values.size(); ++slot) {
            if (values[slot].tag != Value::Tag::Reference) continue;
            const GraphObject* target = graph.Find(values[slot].number);
            if (target == nullptr) {
                error = SlotName(holder, slot) + " refers to undefined object " + std::to_string(values[slot].number);
                return false;
            }
            if (target->kind != SlotTarget(holder, slot)) {
                error = SlotName(holder, slot) + " refers to a " + std::string(DisplayName(target->kind)) +
                        ", expected " + std::string(DisplayName(*SlotTarget(holder, slot)));
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// On failure the graph keeps whatever was read so far, so its contents mean nothing to the caller.
bool ReadRecordGraph(std::string_view bytes, const ReadLimits& limits, RecordGraph& graph, std::string& error) {
    Walker walker(bytes, limits, graph);
    if (!walker.Run()) {
        error = walker.Error();
        return false;
    }
    return CheckReferences(graph, error);
}

}  // namespace moonhop::nrbf
