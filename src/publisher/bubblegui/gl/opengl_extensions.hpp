#pragma once

#include <GLES2/gl2.h>

#include <string_view>

#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

/// Brackets the GUI's passes with debug group markers, so that a GL debugger shows them apart from the game's
/// drawing. Without the marker extension the markers cost nothing.
class OpenGLExtensions {
public:
    /// Reads the extension string once a context is current; until then each call tries again.
    static void CacheOpenGLESExtensions();
    static bool IsDebugMarkerAvailable();
    static void PushGroupMarker(std::string_view marker);
    static void PopGroupMarker();

    /// Vertex array objects, where the driver offers them; without them each draw binds its attributes
    /// itself.
    static bool IsVertexArrayObjectAvailable();
    /// 0 without the extension.
    static GLuint GenVertexArray();
    static void BindVertexArray(GLuint vertexArray);
    static void DeleteVertexArray(GLuint vertexArray);
};

/// A group marker for the length of a scope.
class GroupMarker {
public:
    explicit GroupMarker(std::string_view marker) { OpenGLExtensions::PushGroupMarker(marker); }
    GroupMarker(const GroupMarker&) = delete;
    GroupMarker& operator=(const GroupMarker&) = delete;
    ~GroupMarker() { OpenGLExtensions::PopGroupMarker(); }
};

}  // namespace bubblegui
