#pragma once

#include "publisher/bubblegui/gl/gl_object.hpp"

namespace bubblegui {

/// The one quad that every sprite draws: -1 to 1 on both axes, white, with the picture's top row at y = 1.
/// Its attributes are position (0), colour (1) and texture coordinates (2), bound afresh on every draw, so no
/// vertex array object is needed. The buffers are made on the first draw.
class SpriteQuad {
public:
    static constexpr GLuint kPositionAttribute = 0;
    static constexpr GLuint kColourAttribute = 1;
    static constexpr GLuint kTextureAttribute = 2;

    void Draw();

private:
    void Create();

    GlObject vertexBuffer_;
    GlObject indexBuffer_;
};

}  // namespace bubblegui
