#pragma once
// Turns an address found at run time (GetProcAddress, an export walk) into a typed function pointer.
template <typename Function, typename Address> Function function_cast(Address address) {
    return reinterpret_cast<Function>(const_cast<void*>(reinterpret_cast<const void*>(address)));
}
