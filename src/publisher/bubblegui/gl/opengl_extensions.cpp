/*
 * Finds out whether the driver offers debug group markers and vertex array objects, and wraps
 * their entry points so that callers need no checks of their own. The answers live in one
 * function-local static. Each wrapper goes through the caching call first, so whichever runs first
 * with a context current fills it for the rest. Without an extension its wrappers do nothing.
 */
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
    bool vertexArrays = false;
    PFNGLGENVERTEXARRAYSOESPROC genVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYOESPROC bindVertexArray = nullptr;
    PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArrays = nullptr;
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
        // Whole names are compared, since a plain substring search would also match a longer name
        // that contains this one.
        if (name == "GL_EXT_debug_marker") extensions.debugMarker = true;
        if (name == "GL_OES_vertex_array_object") extensions.vertexArrays = true;
    }
    if (extensions.debugMarker) {
        extensions.push =
            reinterpret_cast<PFNGLPUSHGROUPMARKEREXTPROC>(eglGetProcAddress("glPushGroupMarkerEXT"));
        extensions.pop =
            reinterpret_cast<PFNGLPOPGROUPMARKEREXTPROC>(eglGetProcAddress("glPopGroupMarkerEXT"));
        // The wrappers call these pointers without a null check, so the flag stays up only when
        // both were found. The extension string is read first because eglGetProcAddress may return
        // a pointer even for a function the driver does not support.
        extensions.debugMarker = extensions.push && extensions.pop;
    }
    if (extensions.vertexArrays) {
        extensions.genVertexArrays =
            reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(eglGetProcAddress("glGenVertexArraysOES"));
        extensions.bindVertexArray =
            reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES"));
        extensions.deleteVertexArrays =
            reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(eglGetProcAddress("glDeleteVertexArraysOES"));
        extensions.vertexArrays =
            extensions.genVertexArrays && extensions.bindVertexArray && extensions.deleteVertexArrays;
    }
    // Set even when neither extension was found, so the string is split only once.
    extensions.cached = true;
}

bool OpenGLExtensions::IsDebugMarkerAvailable() {
    CacheOpenGLESExtensions();
    return GetExtensions().debugMarker;
}

void OpenGLExtensions::PushGroupMarker(std::string_view marker) {
    if (!IsDebugMarkerAvailable()) return;
    // A string_view need not end in a null character, and the length 0 passed below tells GL to
    // read up to one; hence the copy.
    const std::string text(marker);
    GetExtensions().push(0, text.c_str());
}

void OpenGLExtensions::PopGroupMarker() {
    if (IsDebugMarkerAvailable()) GetExtensions().pop();
}

bool OpenGLExtensions::IsVertexArrayObjectAvailable() {
    CacheOpenGLESExtensions();
    return GetExtensions().vertexArrays;
}

GLuint OpenGLExtensions::GenVertexArray() {
    GLuint name = 0;
    if (IsVertexArrayObjectAvailable()) GetExtensions().genVertexArrays(1, &name);
    return name;
}

void OpenGLExtensions::BindVertexArray(GLuint vertexArray) {
    if (IsVertexArrayObjectAvailable()) GetExtensions().bindVertexArray(vertexArray);
}

void OpenGLExtensions::DeleteVertexArray(GLuint vertexArray) {
    // 0 is what GenVertexArray returns without the extension, so such a name can be handed back
    // here.
    if (vertexArray != 0 && IsVertexArrayObjectAvailable())
        GetExtensions().deleteVertexArrays(1, &vertexArray);
}

}  // namespace bubblegui
