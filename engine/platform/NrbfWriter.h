#pragma once
// Writes a Graph as the MS-NRBF stream BinaryFormatter writes for the same object graph: the same
// ids, record kinds and order, so a file we write is byte for byte the one .NET or Mono would.
#include <string>

#include "engine/platform/Nrbf.h"

namespace engine::nrbf {

// Objects are written from the root outwards, each referenced object after the one that first
// refers to it; strings stand where they are first met; value-type objects are nested wherever
// they are held (as a reference where the declared type is Object, as a boxed struct is). Class
// metadata is written once per class and then referred to.
// Throws std::logic_error for a graph that code built wrongly (an index out of range, a value
// that does not fit its declared type, a value type that holds itself); a graph from Read never is.
std::string Write(const Graph& graph);

}  // namespace engine::nrbf
