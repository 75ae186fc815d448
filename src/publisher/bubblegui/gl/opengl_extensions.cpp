#include "publisher/bubblegui/gl/opengl_extensions.hpp"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>

#include "base/strings.hpp"

namespace bubblegui {
namespace {

struct Extensions {
    bool cached = false;
    bool debugMarker = false;
    PFNGLPUSHGROUPMARKEREXTPROC push = nullptr;
    PFNGLPOPGROUPMARKEREXTPROC pop = nullptr;
};

// What the driver offers does not change while the program runs, so one answer serves every GUI.
Extensions& GetExtensions() {
    static Extensions extensions;
    return extensions;
}

}  // namespace

void OpenGLExtensions::CacheOpenGLESExtensions() {
    Extensions& extensions = GetExtensions();
    if (extensions.cached) return;
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!text) return;  // no context yet
    for (std::string_view name : Split(text, " ")) {
        if (name == "GL_EXT_debug_marker") extensions.debugMarker = true;
    }
    if (extensions.debugMarker) {
        extensions.push =
            reinterpret_cast<PFNGLPUSHGROUPMARKEREXTPROC>(eglGetProcAddress("glPushGroupMarkerEXT"));
        extensions.pop =
            reinterpret_cast<PFNGLPOPGROUPMARKEREXTPROC>(eglGetProcAddress("glPopGroupMarkerEXT"));
        extensions.debugMarker = extensions.push && extensions.pop;
    }
    extensions.cached = true;
}

bool OpenGLExtensions::IsDebugMarkerAvailable() {
    CacheOpenGLESExtensions();
    return GetExtensions().debugMarker;
}

void OpenGLExtensions::PushGroupMarker(std::string_view marker) {
    if (!IsDebugMarkerAvailable()) return;
    const std::string text(marker);
    GetExtensions().push(0, text.c_str());
}

void OpenGLExtensions::PopGroupMarker() {
    if (IsDebugMarkerAvailable()) GetExtensions().pop();
}

}  // namespace bubblegui
