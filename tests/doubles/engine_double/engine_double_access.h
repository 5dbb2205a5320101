// Test-side access to the engine double that the window's binding loaded:
// the library is reached by the same bare name the binding uses, so a test
// sees exactly the instance the window calls.
#pragma once

#include <cstddef>
#include <dlfcn.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/doubles/engine_double/engine_double_control.h"

namespace engine_double {

inline constexpr const char* kLibraryFile = "libOrolib.so";

struct Call {
    std::string name;
    std::vector<double> arguments;
    std::string text;
};

// Whether the library is in the process, without loading it.
inline bool isLoaded() {
    void* handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// The double's library, loaded if the binding has not loaded it yet.
inline void* library() {
    static void* handle = [] {
        void* h = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
        if (!h)
            throw std::runtime_error(std::string("engine double not found: ") + dlerror());
        return h;
    }();
    return handle;
}

template <typename Function>
Function control(const char* name) {
    void* address = dlsym(library(), name);
    if (!address)
        throw std::runtime_error(std::string("not an engine double: ") + kLibraryFile + " lacks " +
                                 name);
    return reinterpret_cast<Function>(address);
}

inline std::vector<Call> calls() {
    const auto count = control<decltype(&EngineDoubleCallCount)>("EngineDoubleCallCount");
    const auto name = control<decltype(&EngineDoubleCallName)>("EngineDoubleCallName");
    const auto argumentCount =
        control<decltype(&EngineDoubleCallArgumentCount)>("EngineDoubleCallArgumentCount");
    const auto argument = control<decltype(&EngineDoubleCallArgument)>("EngineDoubleCallArgument");
    const auto text = control<decltype(&EngineDoubleCallText)>("EngineDoubleCallText");
    std::vector<Call> result(count());
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i].name = name(i);
        result[i].text = text(i);
        for (std::size_t j = 0; j < argumentCount(i); ++j)
            result[i].arguments.push_back(argument(i, j));
    }
    return result;
}

// The calls of one function, in order.
inline std::vector<Call> callsOf(const std::string& function) {
    std::vector<Call> result;
    for (Call& call : calls())
        if (call.name == function)
            result.push_back(std::move(call));
    return result;
}

inline void clearCalls() { control<decltype(&EngineDoubleClearCalls)>("EngineDoubleClearCalls")(); }

inline void setAltitudeRule(EngineDoubleAltitudeRule rule) {
    control<decltype(&EngineDoubleSetAltitudeRule)>("EngineDoubleSetAltitudeRule")(rule);
}

}  // namespace engine_double
