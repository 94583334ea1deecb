#pragma once
// Region data as GDI+ writes it: an 8-byte prefix (size, checksum), a version header (magic, node
// count), then a tree of nodes: combine nodes with two children, rectangles, paths, empty and infinite
// leaves. Wine's GDI+ crashes on a record that ends early inside a combined node, so create operations
// check the shape first and turn damaged data away.

#include <cstddef>
#include <cstdint>

// True when data (size bytes) starts with a version header and a node tree that ends within the bytes,
// each path node holding the points and types it declares.
bool is_complete_region_data(const uint8_t* data, size_t size);
